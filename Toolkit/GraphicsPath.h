/*
 * Declares a path of figures built by successive Add calls. Its state lives in an Impl reached
 * through impl(), and copying duplicates that state, so copies are independent.
 */
#pragma once
// A path of figures made of lines, rectangles, polygons, ellipses, arcs and curves.
#include <memory>
#include <vector>

#include "Toolkit/Geometry.h"

namespace Toolkit {

enum class FillMode { Alternate = 0, Winding = 1 };

class GraphicsPath {
public:
    explicit GraphicsPath(FillMode mode = FillMode::Alternate);
    GraphicsPath(const GraphicsPath&);
    GraphicsPath& operator=(const GraphicsPath&);
    ~GraphicsPath();

    void StartFigure();
    void CloseFigure();
    void AddLine(PointF a, PointF b);
    void AddLines(const std::vector<PointF>& points);
    void AddRectangle(const RectangleF& r);
    void AddPolygon(const std::vector<PointF>& points);
    void AddPolygon(const std::vector<Point>& points);
    void AddEllipse(const RectangleF& r);
    void AddArc(const RectangleF& r, float startAngle, float sweepAngle);  // degrees, clockwise, GDI convention
    void AddBezier(PointF p1, PointF p2, PointF p3, PointF p4);
    void AddPath(const GraphicsPath& other, bool connect);
    void Reset();

    FillMode GetFillMode() const;
    void SetFillMode(FillMode mode);
    RectangleF GetBounds() const;
    bool IsVisible(PointF p) const;  // inside the filled area
    // Counts stored path elements, which can differ from the number of points the caller passed
    // in.
    int PointCount() const;

    struct Impl;
    Impl& impl() const { return *m_impl; }

private:
    std::unique_ptr<Impl> m_impl;
};

}  // namespace Toolkit
