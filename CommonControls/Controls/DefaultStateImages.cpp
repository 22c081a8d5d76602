/*
 * Builds the default state pictures from the resource images by name and hands them to buttons,
 * check boxes and radio buttons. Every picture is looked up through one path helper, and each
 * Apply sets the background colour before it sets the images.
 */
#include "CommonControls/Controls/DefaultStateImages.h"

#include <string>

#include "CommonControls/Controls/StateImageCheckBox.h"
#include "CommonControls/Controls/StateImageRadioButton.h"
#include "CommonControls/Resources/Images.h"

namespace CommonControls {

namespace {

// The path is "StateImages/<name>_<look>.png"; for example, name "check" with look "push" gives
// "StateImages/check_push.png".
std::shared_ptr<Toolkit::Bitmap> Picture(const std::string& name, const char* look) {
    return Resources::Images().GetBitmap("StateImages/" + name + "_" + look + ".png");
}

}  // namespace

// Each of the five states maps to the "round" picture of the matching look, and the Pushed state
// uses the "push" look.
StateImageSet DefaultStateImages::RoundButton() {
    return {
        {StateImageButtonState::Normal, Picture("round", "normal")},
        {StateImageButtonState::Pushed, Picture("round", "push")},
        {StateImageButtonState::MouseOn, Picture("round", "mouseon")},
        {StateImageButtonState::Focused, Picture("round", "focused")},
        {StateImageButtonState::Disabled, Picture("round", "disabled")},
    };
}

void DefaultStateImages::Apply(StateImageCheckBox& box) {
    box.SetBackColor(KeyColor());
    // Unchecked states use the "check" pictures and checked states use the "check_checked" ones,
    // with mouse-down taking the "push" look.
    box.SetUncheckedNormalImage(Picture("check", "normal"));
    box.SetUncheckedMouseOnImage(Picture("check", "mouseon"));
    box.SetUncheckedMouseDownImage(Picture("check", "push"));
    box.SetUncheckedFocusedImage(Picture("check", "focused"));
    box.SetUncheckedDisabledImage(Picture("check", "disabled"));
    box.SetCheckedNormalImage(Picture("check_checked", "normal"));
    box.SetCheckedMouseOnImage(Picture("check_checked", "mouseon"));
    box.SetCheckedMouseDownImage(Picture("check_checked", "push"));
    box.SetCheckedFocusedImage(Picture("check_checked", "focused"));
    box.SetCheckedDisabledImage(Picture("check_checked", "disabled"));
}

void DefaultStateImages::Apply(StateImageRadioButton& radio) {
    radio.SetBackColor(KeyColor());
    radio.SetNormalImage(Picture("radio", "normal"));
    radio.SetMouseOnImage(Picture("radio", "mouseon"));
    radio.SetPushImage(Picture("radio", "push"));
    radio.SetFocusedImage(Picture("radio", "focused"));
    radio.SetDisabledImage(Picture("radio", "disabled"));
    // The selected states take the "radio_selected" pictures in the same five looks as the plain
    // ones.
    radio.SetSelectedImage(Picture("radio_selected", "normal"));
    radio.SetSelectedMouseOnImage(Picture("radio_selected", "mouseon"));
    radio.SetSelectedPushImage(Picture("radio_selected", "push"));
    radio.SetSelectedFocusedImage(Picture("radio_selected", "focused"));
    radio.SetSelectedDisabledImage(Picture("radio_selected", "disabled"));
}

}  // namespace CommonControls
