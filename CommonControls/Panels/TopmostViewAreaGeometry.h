#pragma once
// The view-area map's arithmetic: the front table letterboxed onto the map surface, the frame of the
// shown cells on it, the whole-cell steps of a frame drag and the cell a click lands on. Pure
// functions, so that every case can be checked without a window.
#include <optional>

#include "Toolkit/Geometry.h"

namespace CommonControls::Panels {

// The table's place on the map. Empty (no cells, no area) when there is nothing to draw.
struct ViewAreaMap {
    float ObjectWidth = 0.0f;   // pixels per cell column, at least 1
    float ObjectHeight = 0.0f;  // pixels per cell row
    Toolkit::Rectangle TableArea;
    bool Empty() const { return TableArea.IsEmpty() || !(ObjectWidth > 0.0f) || !(ObjectHeight > 0.0f); }
};

// A drag's move turned into whole cells; the anchor moves only along an axis that stepped.
struct ViewAreaDragStep {
    int CellsX = 0;
    int CellsY = 0;
    Toolkit::Point Anchor;
};

class TopmostViewAreaGeometry {
public:
    TopmostViewAreaGeometry() = delete;

    static constexpr int s_margin = 6;
    static constexpr float s_minObjSize = 1.0f;

    // The map of a table of physicalSize (columns × rows) on a surface of that size. A table
    // without columns or rows, or one whose letterbox has no height in whole pixels, gives an
    // empty map: the cell arithmetic would divide by zero.
    static ViewAreaMap Build(Toolkit::Size physicalSize, Toolkit::Size surface);

    // The frame of the shown cells (visible: column, row, columns, rows). Its width never exceeds
    // the surface's inner width; its height is limited too when limitHeight (the drag's frame).
    static Toolkit::RectangleF Frame(const ViewAreaMap& map, const Toolkit::Rectangle& visible, Toolkit::Size surface,
                                     bool limitHeight);

    // From the anchor (the pointer at the last whole-cell step) to the pointer: whole cells toward
    // zero; what is left below a cell is dropped by moving the anchor to the pointer.
    static ViewAreaDragStep DragStep(const ViewAreaMap& map, Toolkit::Point anchor, Toolkit::Point pointer);

    // The cells to scroll by for a click: the cell grid extended over the margins around the table,
    // starting a fraction of a cell off the painted cells. None outside that grid or on an empty map.
    static std::optional<Toolkit::Point> ClickScroll(const ViewAreaMap& map, Toolkit::Size physicalSize,
                                                     const Toolkit::Rectangle& visible, Toolkit::Point click);
};

}  // namespace CommonControls::Panels
