/*
 * Pure placement arithmetic for the small tray. Placement centres a stored location that equals
 * `invalid` on the working area and then clamps it. DragClip shifts the working area by the
 * pointer's offset inside the window, less half the window size.
 */
#include "CommonControls/CommandTray/CommandListSmallWindowGeometry.h"

#include <algorithm>

namespace CommonControls {

Toolkit::Point CommandListSmallWindowGeometry::Placement(Toolkit::Point stored, Toolkit::Size size, Toolkit::Point invalid,
                                                         const Toolkit::Rectangle& area) {
    Toolkit::Point location = stored;
    if (stored == invalid) {
        location = {area.X + (area.Width - size.Width) / 2, area.Y + (area.Height - size.Height) / 2};
    }
    // Example: area (0,0,1920,1040), size 400×300, stored (1800,1000): X =
    // max(min(1800,1720),-200) = 1720, Y = max(min(1000,890),0) = 890.
    const int x = std::max(std::min(location.X, area.X + area.Width - size.Width / 2), area.X - size.Width / 2);
    const int y = std::max(std::min(location.Y, area.Y + area.Height - size.Height / 2), area.Y);
    return {x, y};
}

Toolkit::Rectangle CommandListSmallWindowGeometry::DragClip(Toolkit::Point pointerInWindow, Toolkit::Size windowSize,
                                                            const Toolkit::Rectangle& area) {
    return {pointerInWindow.X + area.X - windowSize.Width / 2, pointerInWindow.Y + area.Y - windowSize.Height / 2, area.Width,
            area.Height};
}

}  // namespace CommonControls
