/*
 * Builds vector paths on a QPainterPath kept in an Impl together with the fill mode and a
 * figureOpen flag. Open-ended adders (lines, arcs, Béziers) go through BeginSegment, which either
 * extends the current figure with a connecting line or starts a new subpath. Closed shapes such as
 * rectangles, polygons and ellipses clear figureOpen, so the next segment starts fresh. Angles
 * arrive clockwise and are negated for Qt, and the fill mode is mirrored into Qt's fill rule
 * whenever it changes or paths merge.
 */
#include "Toolkit/GraphicsPath.h"

#include "Toolkit/Exceptions.h"
#include "Toolkit/Internal/DrawingImpl.h"

namespace Toolkit {

namespace {

// Winding maps to the nonzero rule, and Alternate, the default, maps to even-odd.
Qt::FillRule ToFillRule(FillMode mode) { return mode == FillMode::Winding ? Qt::WindingFill : Qt::OddEvenFill; }

QPointF ToQ(PointF p) { return {p.X, p.Y}; }

// Lines, arcs and curves continue the open figure (joined by a straight segment, as the platform
// does); after StartFigure, CloseFigure or a closed shape they begin a new one.
void BeginSegment(GraphicsPath::Impl& d, QPointF start) {
    if (d.figureOpen && !d.path.isEmpty()) {
        if (d.path.currentPosition() != start) d.path.lineTo(start);
    } else {
        d.path.moveTo(start);
    }
    d.figureOpen = true;
}

}  // namespace

GraphicsPath::GraphicsPath(FillMode mode) : m_impl(std::make_unique<Impl>()) {
    m_impl->fillMode = mode;
    m_impl->path.setFillRule(ToFillRule(mode));
}

GraphicsPath::GraphicsPath(const GraphicsPath& other) : m_impl(std::make_unique<Impl>(*other.m_impl)) {}

GraphicsPath& GraphicsPath::operator=(const GraphicsPath& other) {
    if (this != &other) *m_impl = *other.m_impl;
    return *this;
}

GraphicsPath::~GraphicsPath() = default;

// Only clears the flag; the next segment's moveTo then starts the new subpath.
void GraphicsPath::StartFigure() { m_impl->figureOpen = false; }

void GraphicsPath::CloseFigure() {
    // Closing draws back to the figure's start; when nothing is open it adds nothing but still
    // ends the figure.
    if (m_impl->figureOpen && !m_impl->path.isEmpty()) m_impl->path.closeSubpath();
    m_impl->figureOpen = false;
}

void GraphicsPath::AddLine(PointF a, PointF b) {
    BeginSegment(*m_impl, ToQ(a));
    m_impl->path.lineTo(ToQ(b));
}

void GraphicsPath::AddLines(const std::vector<PointF>& points) {
    if (points.empty()) throw ArgumentException("points");
    BeginSegment(*m_impl, ToQ(points.front()));
    for (std::size_t i = 1; i < points.size(); ++i) m_impl->path.lineTo(ToQ(points[i]));
}

void GraphicsPath::AddRectangle(const RectangleF& r) {
    // A zero-width or zero-height rectangle adds nothing and leaves any open figure as it was.
    if (r.Width == 0 || r.Height == 0) return;
    m_impl->path.addRect(r.X, r.Y, r.Width, r.Height);
    m_impl->figureOpen = false;
}

void GraphicsPath::AddPolygon(const std::vector<PointF>& points) {
    if (points.size() < 3) throw ArgumentException("points");
    QPolygonF polygon;
    polygon.reserve(qsizetype(points.size()));
    for (PointF p : points) polygon << ToQ(p);
    m_impl->path.addPolygon(polygon);
    m_impl->path.closeSubpath();
    m_impl->figureOpen = false;
}

void GraphicsPath::AddPolygon(const std::vector<Point>& points) {
    std::vector<PointF> converted(points.begin(), points.end());
    AddPolygon(converted);
}

void GraphicsPath::AddEllipse(const RectangleF& r) {
    m_impl->path.addEllipse(QRectF(r.X, r.Y, r.Width, r.Height));
    m_impl->figureOpen = false;
}

void GraphicsPath::AddArc(const RectangleF& r, float startAngle, float sweepAngle) {
    // The platform measures clockwise on a y-down screen; Qt counter-clockwise.
    const QRectF rect(r.X, r.Y, r.Width, r.Height);
    QPainterPath probe;
    // The probe locates the arc's start so BeginSegment can join or move there before arcTo. For
    // example, a start of 90 becomes Qt angle -90, which is the bottom of the rectangle on a
    // y-down screen.
    probe.arcMoveTo(rect, -startAngle);
    BeginSegment(*m_impl, probe.currentPosition());
    m_impl->path.arcTo(rect, -startAngle, -sweepAngle);
}

void GraphicsPath::AddBezier(PointF p1, PointF p2, PointF p3, PointF p4) {
    BeginSegment(*m_impl, ToQ(p1));
    m_impl->path.cubicTo(ToQ(p2), ToQ(p3), ToQ(p4));
}

void GraphicsPath::AddPath(const GraphicsPath& other, bool connect) {
    // Copying first keeps the source intact when other is this path, because this path is modified
    // below.
    const Impl source = *other.m_impl;  // `other` may be this path
    if (source.path.isEmpty()) return;
    // With connect, the other path's first figure is joined to this open figure by a line;
    // otherwise it is added as a separate subpath.
    if (connect && m_impl->figureOpen && !m_impl->path.isEmpty())
        m_impl->path.connectPath(source.path);
    else
        m_impl->path.addPath(source.path);
    // Reapplies this path's own mode after merging, so the rule that was added in does not take
    // over.
    m_impl->path.setFillRule(ToFillRule(m_impl->fillMode));
    // The merged path ends with the other path's last figure, so whether a figure stays open
    // follows the source.
    m_impl->figureOpen = source.figureOpen;
}

void GraphicsPath::Reset() {
    m_impl->path = QPainterPath();
    // Reset also returns the fill mode to Alternate, even for a path constructed with Winding.
    m_impl->fillMode = FillMode::Alternate;
    m_impl->path.setFillRule(Qt::OddEvenFill);
    m_impl->figureOpen = false;
}

FillMode GraphicsPath::GetFillMode() const { return m_impl->fillMode; }

void GraphicsPath::SetFillMode(FillMode mode) {
    m_impl->fillMode = mode;
    m_impl->path.setFillRule(ToFillRule(mode));
}

RectangleF GraphicsPath::GetBounds() const {
    const QRectF b = m_impl->path.boundingRect();
    return {float(b.x()), float(b.y()), float(b.width()), float(b.height())};
}

bool GraphicsPath::IsVisible(PointF p) const { return m_impl->path.contains(ToQ(p)); }

// Counts Qt path elements, not input points; for example, a cubic curve adds three elements.
int GraphicsPath::PointCount() const { return m_impl->path.elementCount(); }

}  // namespace Toolkit
