/*
 * Builds the view-area map from the table's cell counts and the surface size. From that map it
 * works out where the frame of the shown cells goes, how many whole cells a drag has crossed, and
 * which cell offset a click asks for. No state is kept between calls.
 */
#include "CommonControls/Panels/TopmostViewAreaGeometry.h"

#include <algorithm>
#include <cmath>

#include "Host/Graphics/GraphicsUtility.h"

namespace CommonControls::Panels {

ViewAreaMap TopmostViewAreaGeometry::Build(Toolkit::Size physicalSize, Toolkit::Size surface) {
    const int columns = physicalSize.Width;
    const int rows = physicalSize.Height;
    if (columns <= 0 || rows <= 0) return {};
    const Toolkit::RectangleF inner(static_cast<float>(s_margin), static_cast<float>(s_margin),
                                    static_cast<float>(surface.Width - 2 * s_margin),
                                    static_cast<float>(surface.Height - 2 * s_margin));
    const Toolkit::RectangleF box = Host::GraphicsUtility::GetLettorBoxRectangle(
        Toolkit::SizeF(static_cast<float>(columns), static_cast<float>(rows)), inner);
    ViewAreaMap map;
    // Columns are floored at one pixel but rows are not. With 300 columns on the 116-pixel inner
    // width, ObjectWidth becomes 1 and the table is 300 wide. Its X is then (128 - 300) / 2 = -86,
    // partly off the surface.
    map.ObjectWidth = std::max(box.Width / static_cast<float>(columns), s_minObjSize);
    map.ObjectHeight = box.Height / static_cast<float>(rows);
    const int width = static_cast<int>(static_cast<float>(columns) * map.ObjectWidth);
    const int height = static_cast<int>(static_cast<float>(rows) * map.ObjectHeight);
    map.TableArea = {(surface.Width - width) / 2, (surface.Height - height) / 2, width, height};
    // When all the rows together come to less than one pixel, the height truncates to 0 and the
    // map is returned empty.
    if (map.Empty()) return {};
    return map;
}

Toolkit::RectangleF TopmostViewAreaGeometry::Frame(const ViewAreaMap& map, const Toolkit::Rectangle& visible,
                                                   Toolkit::Size surface, bool limitHeight) {
    const float x = static_cast<float>(map.TableArea.X) + static_cast<float>(visible.X) * map.ObjectWidth;
    const float y = static_cast<float>(map.TableArea.Y) + static_cast<float>(visible.Y) * map.ObjectHeight;
    // Only the width is always capped. The painted frame's height is not, so it may run below the
    // surface when many rows are shown.
    const float w = std::min(static_cast<float>(visible.Width) * map.ObjectWidth,
                             static_cast<float>(surface.Width - 2 * s_margin));
    float h = static_cast<float>(visible.Height) * map.ObjectHeight;
    if (limitHeight) h = std::min(h, static_cast<float>(surface.Height - 2 * s_margin));
    return {x, y, w, h};
}

ViewAreaDragStep TopmostViewAreaGeometry::DragStep(const ViewAreaMap& map, Toolkit::Point anchor, Toolkit::Point pointer) {
    ViewAreaDragStep step;
    step.Anchor = anchor;
    if (map.Empty()) return step;
    // The cast truncates toward zero. With 11.6-pixel columns, a 25-pixel move steps 2 cells and
    // the 1.8 pixels left over are dropped by moving the anchor. A 10-pixel move steps none and
    // the anchor stays, so small moves add up.
    step.CellsX = static_cast<int>(static_cast<float>(pointer.X - anchor.X) / map.ObjectWidth);
    step.CellsY = static_cast<int>(static_cast<float>(pointer.Y - anchor.Y) / map.ObjectHeight);
    if (step.CellsX != 0) step.Anchor.X = pointer.X;
    if (step.CellsY != 0) step.Anchor.Y = pointer.Y;
    return step;
}

std::optional<Toolkit::Point> TopmostViewAreaGeometry::ClickScroll(const ViewAreaMap& map, Toolkit::Size physicalSize,
                                                                   const Toolkit::Rectangle& visible, Toolkit::Point click) {
    if (map.Empty() || physicalSize.Width <= 0 || physicalSize.Height <= 0) return std::nullopt;
    // The grid's first cell lies rx (ry) cells left of (above) the table, rx and ry not whole: the
    // cell holding the click is found directly instead of by walking every cell.
    const double ow = map.ObjectWidth;
    const double oh = map.ObjectHeight;
    // The grid's origin, TableArea.X - ow * rx, always works out to -ow, one cell left of the
    // surface edge. With TableArea.X 6 and ow 11.6, rx is about 1.52. A click at X 30 then gives
    // kx 3 and c about 1.48, and with visible.X 4 the result is trunc(-2.52) = -2.
    const double rx = map.TableArea.X / ow + 1.0;
    const double ry = map.TableArea.Y / oh + 1.0;
    const double kx = std::floor((click.X - (map.TableArea.X - ow * rx)) / ow);
    const double ky = std::floor((click.Y - (map.TableArea.Y - oh * ry)) / oh);
    const double c = -rx + kx;
    const double r = -ry + ky;
    if (kx < 0.0 || ky < 0.0 || !(c < physicalSize.Width + rx) || !(r < physicalSize.Height + ry)) return std::nullopt;
    return Toolkit::Point(static_cast<int>(std::trunc(c - visible.X)), static_cast<int>(std::trunc(r - visible.Y)));
}

}  // namespace CommonControls::Panels
