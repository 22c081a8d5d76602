/*
 * Works only on the values it is given and keeps no state, so each result follows from its
 * arguments alone.
 */
#include "CommonControls/CommandTray/CommandTrayGeometry.h"

#include <algorithm>

namespace CommonControls {

using Toolkit::Point;
using Toolkit::Rectangle;

Point CommandTrayGeometry::RestoredLocation(Point stored, Toolkit::Size size, Point invalid, const Rectangle& area) {
    int x = stored.X;
    int y = stored.Y;
    // Centring example: with a working area of (0, 0, 1920, 1080) and a window of 400 by 300, the
    // window goes to (760, 390).
    if (stored == invalid) {
        x = area.X + (area.Width - size.Width) / 2;
        y = area.Y + (area.Height - size.Height) / 2;
    }
    // Written as two steps, not std::clamp: a window larger than the area has max < min, and then
    // the upper bound wins as it did for the single-monitor arithmetic.
    x = std::min(std::max(x, area.X - size.Width / 2), area.X + area.Width - size.Width / 2);
    // The lower bound is area.Y, but the upper one lets half the height hang below. With the area
    // above, a 300-high window gets y from 0 to 930.
    y = std::min(std::max(y, area.Y), area.Y + area.Height - size.Height / 2);
    return {x, y};
}

int CommandTrayGeometry::LandingIndex(int insertionIndex, const std::vector<int>& movedRows) {
    int landing = insertionIndex;
    // Example: insertion 5 with moved rows {1, 3, 6} goes 5 to 4 (row 1), then 4 to 3 (row 3); row
    // 6 is below the insertion point, so the result is 3.
    for (int row : movedRows)
        if (landing > row) --landing;
    return landing;
}

CommandTrayGeometry::HeaderLook CommandTrayGeometry::ColumnHeaderLook(const HeaderPointer& pointer, const Rectangle& bounds,
                                                                      const Rectangle& next, const Rectangle& box) {
    const Point p = pointer.position;
    // While pressed, a section other than the check-all one has an empty box and always shows
    // Pressed.
    if (pointer.pressed) return !box.IsEmpty() && box.Contains(p) ? HeaderLook::Hot : HeaderLook::Pressed;
    const bool inside = bounds.Contains(p);
    if (inside && pointer.defaultCursor) return HeaderLook::Hot;
    // With the resize cursor, only the right half is Hot. For bounds X 0 and width 100, that means
    // p.X of 50 or more.
    if (inside) return p.X >= bounds.X + bounds.Width / 2 ? HeaderLook::Hot : HeaderLook::Normal;
    // A resize cursor over the left half of the right neighbour also lights this section.
    if (!pointer.defaultCursor && !next.IsEmpty() && next.Contains(p) && p.X < next.X + next.Width / 2)
        return HeaderLook::Hot;
    return HeaderLook::Normal;
}

}  // namespace CommonControls
