#pragma once
// Where the operation pad's drag may take the pointer and where its satellites stand.
#include "Toolkit/Geometry.h"

namespace CommonControls::Panels {

class OperationPanelGeometry {
public:
    OperationPanelGeometry() = delete;

    // The pointer's confinement for a drag that began at pointerInPad (pad coordinates): the pad
    // then never leaves the working area by more than half its width or height.
    static Toolkit::Rectangle DragConfinement(Toolkit::Point pointerInPad, const Toolkit::Rectangle& workingArea,
                                              Toolkit::Size padSize);
    // The depth bar centred above the pad, its bottom on the pad's top.
    static Toolkit::Point DepthBarLocation(const Toolkit::Rectangle& pad, Toolkit::Size bar);
    // The view-area map centred below the pad, its top on the pad's bottom.
    static Toolkit::Point MapLocation(const Toolkit::Rectangle& pad, Toolkit::Size map);
};

}  // namespace CommonControls::Panels
