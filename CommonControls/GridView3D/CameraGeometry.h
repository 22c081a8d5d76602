#pragma once
// The arithmetic with which the navigation controller places the camera over the front table.
// Pure functions of the view's metrics and the camera position, so that they can be checked
// without a window.
//
// World coordinates: one unit is one pixel on the front table's plane, +X right, +Y up, +Z away from
// the camera; the camera position is the centre of the view. Cell (px, py) covers x from cw*px to
// cw*(px+1) and y from -ch*(py+1) to -ch*py; the row-label column lies at x in [-Lw, 0] and the
// column-label row at y in [0, Lh]. Those two bands are drawn pinned to the view's left and top
// edges, so the "usable" view is the view less Lw pixels at the left and Lh pixels at the top.
//
// W/2 and H/2 are integer divisions wherever they appear; "truncate" rounds toward zero. The exact
// mix of integer and floating arithmetic below is deliberate: it decides on which pixel column a
// page or a cell step ends, and the panels that mirror the camera rely on the same results.
#include <cstdint>

#include "CommonControls/GridView3D/Direction3D.h"
#include "Toolkit/Geometry.h"
#include "Toolkit/Geometry3D.h"

namespace CommonControls {

// What the camera arithmetic needs to know about the view.
struct ViewMetrics {
    int Width = 0;              // W: client width in pixels
    int Height = 0;             // H: client height in pixels
    double CellWidth = 0;       // cw: one cell, item plus padding
    double CellHeight = 0;      // ch
    int LabelWidth = 0;         // Lw: the row-label column (AxisYLabelWidth)
    int LabelHeight = 0;        // Lh: the column-label row (AxisXLabelHeight)
    double FocalLength = 2000;  // f

    int HalfWidth() const { return Width / 2; }
    int HalfHeight() const { return Height / 2; }
};

// The rectangle within which the camera's X and Y may lie. World Y grows upwards, so Y is the upper
// limit: left = X, right = X + Width, top = Y, bottom = Y - Height.
struct MovableArea {
    double X = 0;
    double Y = 0;
    double Width = 0;
    double Height = 0;

    double Left() const { return X; }
    double Right() const { return X + Width; }
    double Top() const { return Y; }
    double Bottom() const { return Y - Height; }
    friend bool operator==(const MovableArea&, const MovableArea&) = default;
};

class CameraGeometry {
public:
    // Toward zero, as a double (NaN stays NaN).
    static double Truncate(double value);
    // Toward zero into an int; NaN gives 0 and values beyond the int range saturate, so that a
    // degenerate input never becomes undefined behaviour.
    static int TruncateToInt(double value);

    // A table's world size: (cw*C + Lw, ch*R + Lh) for C columns and R rows of cells.
    static Toolkit::SizeD TableSize(const ViewMetrics& m, Toolkit::Size physicalSize);

    // The area for a front table of the given world size. At every limit at least one column and
    // one row stay in view; a table too small to scroll collapses the range to its left (top) end.
    static MovableArea ComputeMovableArea(const ViewMetrics& m, Toolkit::SizeD tableSize);

    // X into [left, right], then Y into [bottom, top]; Z untouched.
    static Toolkit::Point3D Clamp(const MovableArea& area, Toolkit::Point3D p);

    // The X and Y flags for a camera at p (Z flags come from the table stack).
    static Direction3D PlanarDirections(const MovableArea& area, Toolkit::Point3D p);

    // X at which the table's left edge (labels included) meets the view's left edge, and Y at which
    // its top edge meets the view's top edge: where paging stops once on its way back.
    static double HomeX(const ViewMetrics& m) { return m.Width * 0.5 - m.LabelWidth; }
    static double HomeY(const ViewMetrics& m) { return m.LabelHeight - m.Height * 0.5; }

    // The camera with the table's top-left corner (labels included) at the view's top-left corner,
    // for a table standing at depth tableZ.
    static Toolkit::Point3D TopLeftCameraPosition(const ViewMetrics& m, double tableZ);

    // The smallest move of p that brings cell (cell.X, cell.Y) fully into the usable view; p when it
    // is already there. A cell at least as wide (high) as the usable view puts the camera's X (Y) at
    // the cell's left (lower) edge. Not clamped.
    static Toolkit::Point3D ContainCell(const ViewMetrics& m, Toolkit::Point3D p, Toolkit::Point cell);

    // As ContainCell, except that a cell at least as wide (high) as the usable view centres the
    // camera on the item (itemPosition is the item's centre).
    static Toolkit::Point3D ContainItem(const ViewMetrics& m, Toolkit::Point3D p, Toolkit::Point cell,
                                        Toolkit::Point3D itemPosition);

    // p moved by (cellsX, cellsY) cells, then snapped so that the edge it moved towards lies on a
    // cell boundary. A zero count leaves that coordinate unsnapped; a zero cell size returns p.
    // Not clamped.
    static Toolkit::Point3D MoveByCells(const ViewMetrics& m, Toolkit::Point3D p, int cellsX, int cellsY);

    // One page sideways from x (forward = to the right): the view's left edge is cut back to a
    // column boundary that is put at the right edge of the label column; backwards the right edge
    // goes out to the next boundary. A page that crosses HomeX stops there. Not clamped.
    static double PageX(const ViewMetrics& m, double x, bool forward);
    // The same vertically (forward = downwards), stopping at HomeY.
    static double PageY(const ViewMetrics& m, double y, bool forward);

    // The cells in view for a camera at p, computed from the whole view (label bands included);
    // empty when the cell size is 0.
    static Toolkit::Rectangle VisiblePhysicalArea(const ViewMetrics& m, Toolkit::Point3D p);

    // An animation's length in 100-nanosecond ticks: duration (ms) x 10000, halved for the camera
    // and table animations, truncated to 32 bits. Negative or NaN durations give 0; durations too
    // long for 32 bits saturate (about 214 s) instead of wrapping to a negative time.
    static std::int32_t AnimationTicks(double durationMilliseconds, bool half);
};

}  // namespace CommonControls
