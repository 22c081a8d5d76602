#pragma once
// The arithmetic of the command tray, kept apart from the window so that it can be checked alone:
// where a stored placement lands, where dropped rows land, and which look the check-all header
// takes.
#include <vector>

#include "Toolkit/Geometry.h"

namespace CommonControls {

class CommandTrayGeometry {
public:
    // The window's location from the stored one: centred in the working area when the stored one is
    // `invalid`, then kept so that at least half of the window stays on the working area (top edge
    // never above it). Positions are the working area's, so a tray on a second monitor stays there.
    static Toolkit::Point RestoredLocation(Toolkit::Point stored, Toolkit::Size size, Toolkit::Point invalid,
                                           const Toolkit::Rectangle& workingArea);

    // Where the first moved row ends up: the insertion index lowered by one for each moved row that
    // stood above it.
    static int LandingIndex(int insertionIndex, const std::vector<int>& movedRows);

    enum class HeaderLook { Normal, Hot, Pressed };
    struct HeaderPointer {
        Toolkit::Point position;      // pointer in header coordinates
        bool defaultCursor = true;    // false over a column border (the resize cursor)
        bool pressed = false;         // the section is held down
    };
    // The background look of one header section (bounds) whose right neighbour is next (empty for
    // the last column); box is the check-all box, empty for other columns.
    static HeaderLook ColumnHeaderLook(const HeaderPointer& pointer, const Toolkit::Rectangle& bounds,
                                       const Toolkit::Rectangle& next, const Toolkit::Rectangle& box);
};

}  // namespace CommonControls
