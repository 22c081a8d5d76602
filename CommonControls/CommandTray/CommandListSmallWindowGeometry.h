#pragma once
// The small command tray's placement arithmetic, without a window: where a stored placement puts
// it on a working area, and the rectangle the pointer is confined to while the tray is dragged.
#include "Toolkit/Geometry.h"

namespace CommonControls {

class CommandListSmallWindowGeometry {
public:
    // The desktop location for a stored location and size on the working area: centred when the
    // stored location is `invalid`; then X kept within [-(w / 2), area width - w / 2] and Y within
    // [0, area height - h / 2], both relative to the area's origin (a tray stored on a second monitor
    // stays there). When the area is too low for the bound, the top wins.
    static Toolkit::Point Placement(Toolkit::Point stored, Toolkit::Size size, Toolkit::Point invalid,
                                    const Toolkit::Rectangle& workingArea);
    // Screen rectangle for the pointer while the window is dragged from pointerInWindow (client
    // coordinates): the window can go at most half its width or height beyond each edge of the area.
    static Toolkit::Rectangle DragClip(Toolkit::Point pointerInWindow, Toolkit::Size windowSize,
                                       const Toolkit::Rectangle& workingArea);
};

}  // namespace CommonControls
