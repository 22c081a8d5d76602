#pragma once
// An area of the plane made of rectangles (pixel precision), used for window shapes and clipping.
#include <memory>
#include <vector>

#include "Toolkit/Geometry.h"

namespace Toolkit {

class GraphicsPath;

class Region {
public:
    Region();  // infinite
    explicit Region(const Rectangle& rect);
    explicit Region(const GraphicsPath& path);  // the pixels the filled path covers
    Region(const Region&);
    Region& operator=(const Region&);
    Region(Region&&) noexcept;
    Region& operator=(Region&&) noexcept;
    ~Region();

    static Region Empty();
    void MakeEmpty();
    void MakeInfinite();
    bool IsInfinite() const;
    bool IsEmpty() const;

    void Union(const Rectangle& r);
    void Union(const Region& r);
    void Intersect(const Rectangle& r);
    void Intersect(const Region& r);
    void Exclude(const Rectangle& r);
    void Exclude(const Region& r);
    void Xor(const Region& r);
    void Translate(int dx, int dy);

    bool IsVisible(Point p) const;
    bool IsVisible(int x, int y) const { return IsVisible(Point{x, y}); }
    bool IsVisible(const Rectangle& r) const;  // any overlap
    Rectangle GetBounds() const;                // of a finite region
    std::vector<Rectangle> GetRegionScans() const;
    friend bool operator==(const Region& a, const Region& b);

    struct Impl;
    Impl& impl() const { return *m_impl; }

private:
    std::unique_ptr<Impl> m_impl;
};

}  // namespace Toolkit
