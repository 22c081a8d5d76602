#pragma once
// The library's default artwork of the image controls (compiled in from
// CommonControls/Resources/Images/StateImages/): a round push button, a check box and a radio
// button, each in the looks normal, push (mouse-down), mouse-on, focused and disabled. The pictures
// are drawn on KeyColor(): give the controls that background colour, so that their shape is traced
// around it and the smooth edges blend into it.
#include "CommonControls/Controls/StateImageButtonState.h"
#include "Toolkit/Color.h"

namespace CommonControls {

class StateImageCheckBox;
class StateImageRadioButton;

class DefaultStateImages {
public:
    DefaultStateImages() = delete;

    static Toolkit::Color KeyColor() { return Toolkit::Color::FromArgb(52, 61, 82); }
    // The round button's five pictures (shared by every caller).
    static StateImageSet RoundButton();
    // Sets the key colour and the ten pictures.
    static void Apply(StateImageCheckBox& checkBox);
    static void Apply(StateImageRadioButton& radioButton);
};

}  // namespace CommonControls
