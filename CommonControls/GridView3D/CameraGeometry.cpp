#include "CommonControls/GridView3D/CameraGeometry.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace CommonControls {

namespace {

using Toolkit::Point3D;

// Integer rectangle with long long edges, so that adding widths to far-off coordinates cannot overflow.
struct Span {
    long long Start = 0;
    long long Length = 0;
    long long End() const { return Start + Length; }
};

// Moves `coordinate` so that `cell` lies inside `view`, or puts it at the cell when the cell is not
// smaller than the view. `whenLarger` is the value used in that case.
double FitSpan(double coordinate, const Span& cell, const Span& view, double whenLarger) {
    if (cell.Length >= view.Length) return whenLarger;
    if (view.Start > cell.Start) return coordinate + double(cell.Start - view.Start);
    if (view.End() < cell.End()) return coordinate + double(cell.End() - view.End());
    return coordinate;
}

struct CellAndView {
    Span CellX, CellY, ViewX, ViewY;
};

CellAndView CellAndUsableView(const ViewMetrics& m, Point3D p, Toolkit::Point cell) {
    const double cw = m.CellWidth;
    const double ch = m.CellHeight;
    CellAndView r;
    // Y of the cell rectangle is its lower world edge.
    r.CellX = {CameraGeometry::TruncateToInt(cw * cell.X), CameraGeometry::TruncateToInt(cw)};
    r.CellY = {CameraGeometry::TruncateToInt(ch * (-1.0 - cell.Y)), CameraGeometry::TruncateToInt(ch)};
    r.ViewX = {CameraGeometry::TruncateToInt(p.X - m.HalfWidth() + m.LabelWidth), (long long)m.Width - m.LabelWidth};
    r.ViewY = {CameraGeometry::TruncateToInt(p.Y - m.HalfHeight()), (long long)m.Height - m.LabelHeight};
    return r;
}

}  // namespace

double CameraGeometry::Truncate(double value) { return std::trunc(value); }

int CameraGeometry::TruncateToInt(double value) {
    if (std::isnan(value)) return 0;
    if (value >= 2147483647.0) return std::numeric_limits<int>::max();
    if (value <= -2147483648.0) return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

Toolkit::SizeD CameraGeometry::TableSize(const ViewMetrics& m, Toolkit::Size physicalSize) {
    return {m.CellWidth * physicalSize.Width + m.LabelWidth, m.CellHeight * physicalSize.Height + m.LabelHeight};
}

MovableArea CameraGeometry::ComputeMovableArea(const ViewMetrics& m, Toolkit::SizeD tableSize) {
    const double cw = m.CellWidth;
    const double ch = m.CellHeight;
    const double w = tableSize.Width;
    const double h = tableSize.Height;
    const int lw = m.LabelWidth;
    const int lh = m.LabelHeight;

    // Leftmost: the view's right edge meets the right edge of the first column. Rightmost: the
    // usable view's left edge meets the left edge of the last column.
    const double left = cw - m.HalfWidth();
    const double right = m.HalfWidth() + (w - 2 * lw - cw);
    // Highest: the view's bottom edge meets the bottom of the first row. Lowest: the usable view's
    // top edge meets the top of the last row.
    const double top = m.HalfHeight() - ch;
    const double bottom = ((ch - (h - lh)) + lh) - m.HalfHeight();

    MovableArea area;
    area.X = left;
    area.Y = top;
    area.Width = std::max(0.0, right - left);
    area.Height = std::max(0.0, top - bottom);
    return area;
}

Point3D CameraGeometry::Clamp(const MovableArea& area, Point3D p) {
    if (p.X < area.Left()) p.X = area.Left();
    if (p.X > area.Left() + area.Width) p.X = area.Left() + area.Width;
    if (p.Y > area.Top()) p.Y = area.Top();
    if (p.Y < area.Top() - area.Height) p.Y = area.Top() - area.Height;
    return p;
}

Direction3D CameraGeometry::PlanarDirections(const MovableArea& area, Point3D p) {
    Direction3D d = Direction3D::None;
    if (p.X > area.Left()) d |= Direction3D::XMinus;
    if (p.X < area.Right()) d |= Direction3D::XPlus;
    if (p.Y < area.Top()) d |= Direction3D::YMinus;
    if (p.Y > area.Bottom()) d |= Direction3D::YPlus;
    return d;
}

Point3D CameraGeometry::TopLeftCameraPosition(const ViewMetrics& m, double tableZ) {
    return {m.Width * 0.5 - m.LabelWidth, m.LabelHeight - m.Height * 0.5, tableZ - m.FocalLength};
}

Point3D CameraGeometry::ContainCell(const ViewMetrics& m, Point3D p, Toolkit::Point cell) {
    const CellAndView r = CellAndUsableView(m, p, cell);
    p.X = FitSpan(p.X, r.CellX, r.ViewX, double(r.CellX.Start));
    p.Y = FitSpan(p.Y, r.CellY, r.ViewY, double(r.CellY.Start));
    return p;
}

Point3D CameraGeometry::ContainItem(const ViewMetrics& m, Point3D p, Toolkit::Point cell, Point3D itemPosition) {
    const CellAndView r = CellAndUsableView(m, p, cell);
    p.X = FitSpan(p.X, r.CellX, r.ViewX, itemPosition.X);
    p.Y = FitSpan(p.Y, r.CellY, r.ViewY, itemPosition.Y);
    return p;
}

Point3D CameraGeometry::MoveByCells(const ViewMetrics& m, Point3D p, int cellsX, int cellsY) {
    const double cw = m.CellWidth;
    const double ch = m.CellHeight;
    if (cw == 0 || ch == 0) return p;
    const int halfW = m.HalfWidth();
    const int halfH = m.HalfHeight();

    p.X = p.X + cw * cellsX;
    if (cellsX > 0) {
        // The view's right edge snaps back to a column boundary.
        const double r = p.X + halfW;
        p.X = r >= 0 ? Truncate(r / cw) * cw - halfW : Truncate((r - (cw - 1)) / cw) * cw - halfW;
    } else if (cellsX < 0) {
        // The usable view's left edge snaps forward to a column boundary.
        const int offset = m.LabelWidth - halfW;
        const double v = cw + (p.X - halfW + m.LabelWidth) - 1;
        p.X = v >= 0 ? Truncate(v / cw) * cw - offset : Truncate((v - (cw - 1)) / cw) * cw - offset;
    }

    p.Y = p.Y - ch * cellsY;
    if (cellsY > 0) {
        // The view's bottom edge snaps up to a row boundary.
        const double b = p.Y - halfH;
        p.Y = b <= 0 ? halfH + Truncate(b / ch) * ch : halfH + Truncate((ch + b - 1) / ch) * ch;
    } else if (cellsY < 0) {
        // The usable view's top edge snaps down to a row boundary.
        const int offset = halfH - m.LabelHeight;
        const double v = (p.Y + halfH - m.LabelHeight) - ch + 1;
        p.Y = v <= 0 ? Truncate(v / ch) * ch - offset : Truncate((ch + v - 1) / ch) * ch - offset;
    }
    return p;
}

double CameraGeometry::PageX(const ViewMetrics& m, double x, bool forward) {
    const double cw = m.CellWidth;
    const double home = HomeX(m);
    const double x0 = x;
    const int halfW = m.HalfWidth();
    x = forward ? x + m.Width : x - m.Width;
    if (cw != 0) {
        if (forward) {
            x = Truncate((x - halfW) / cw) * cw + halfW - m.LabelWidth;
        } else {
            x = Truncate((m.LabelWidth + x + halfW + cw - 1) / cw) * cw - halfW;
        }
    }
    if ((x0 < home && home < x) || (x0 > home && home > x)) x = home;
    return x;
}

double CameraGeometry::PageY(const ViewMetrics& m, double y, bool forward) {
    const double ch = m.CellHeight;
    const double home = HomeY(m);
    const double y0 = y;
    const int halfH = m.HalfHeight();
    y = forward ? y - m.Height : y + m.Height;
    if (ch != 0) {
        if (forward) {
            y = Truncate((halfH + y) / ch) * ch - halfH + m.LabelHeight;
        } else {
            y = halfH + Truncate((y - halfH - ch + 1 - m.LabelHeight) / ch) * ch;
        }
    }
    if ((y0 < home && home < y) || (y0 > home && home > y)) y = home;
    return y;
}

Toolkit::Rectangle CameraGeometry::VisiblePhysicalArea(const ViewMetrics& m, Point3D p) {
    const double cw = m.CellWidth;
    const double ch = m.CellHeight;
    if (cw == 0 || ch == 0) return {};
    const int halfW = m.HalfWidth();
    const int halfH = m.HalfHeight();
    const long long x = TruncateToInt((p.X - halfW) / cw);
    const long long y = TruncateToInt(-(halfH + p.Y) / ch);
    const long long width = TruncateToInt((p.X + halfW + cw - 1) / cw) - x;
    const long long height = -(y + TruncateToInt((p.Y - halfH - ch + 1) / ch));
    auto toInt = [](long long v) { return TruncateToInt(double(v)); };
    return {toInt(x), toInt(y), toInt(width), toInt(height)};
}

std::int32_t CameraGeometry::AnimationTicks(double durationMilliseconds, bool half) {
    double ticks = durationMilliseconds * 10000.0;
    if (half) ticks *= 0.5;
    if (!(ticks > 0)) return 0;
    return TruncateToInt(ticks);
}

}  // namespace CommonControls
