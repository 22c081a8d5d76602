#pragma once
// Pictures of the command tray: the title-bar button that switches to the small tray (the frame's
// minimise button with a small tray drawn on it), in its normal, mouse-on and pushed looks.
#include "CommonControls/Controls/StateImageButtonState.h"

namespace CommonControls {

class CommandTrayArtwork {
public:
    // Made once and shared.
    static const StateImageSet& SmallTrayButtonImages();
};

}  // namespace CommonControls
