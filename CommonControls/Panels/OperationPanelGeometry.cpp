/*
 * Screen arithmetic for the operation pad: the rectangle that the pointer is held to while
 * dragging, and where the depth bar and the view-area map stand, centred on the pad's top and
 * bottom edges.
 */
#include "CommonControls/Panels/OperationPanelGeometry.h"

namespace CommonControls::Panels {

Toolkit::Rectangle OperationPanelGeometry::DragConfinement(Toolkit::Point pointerInPad, const Toolkit::Rectangle& workingArea,
                                                           Toolkit::Size padSize) {
    // Take a pointer at X 40 in a pad 100 wide, over a working area at X 0. The confinement then
    // starts at -10, which puts the pad's left edge at -50.
    return {pointerInPad.X + workingArea.X - padSize.Width / 2, pointerInPad.Y + workingArea.Y - padSize.Height / 2,
            workingArea.Width, workingArea.Height};
}

Toolkit::Point OperationPanelGeometry::DepthBarLocation(const Toolkit::Rectangle& pad, Toolkit::Size bar) {
    return {pad.X + (pad.Width - bar.Width) / 2, pad.Y - bar.Height};
}

Toolkit::Point OperationPanelGeometry::MapLocation(const Toolkit::Rectangle& pad, Toolkit::Size map) {
    return {pad.X + (pad.Width - map.Width) / 2, pad.Bottom()};
}

}  // namespace CommonControls::Panels
