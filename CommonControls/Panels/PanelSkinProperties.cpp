/*
 * Fills a skin property registry with setters, each named by a control type and a property name.
 * Image properties turn the skin value into a picture and pass it to the control's setter. The
 * depth bar's two margins and its gap go through a strict whole-number parse instead. RegisterOnce
 * runs Register on the process-wide registry the first time it is reached, and later calls do
 * nothing.
 */
#include "CommonControls/Panels/PanelSkinProperties.h"

#include <charconv>

#include "CommonControls/Controls/StateImageButton.h"
#include "CommonControls/Controls/StateImageCheckBox.h"
#include "CommonControls/Controls/StateImageRadioButton.h"
#include "CommonControls/Panels/DepthScrollBar.h"
#include "Host/Skins/SkinPropertyRegistry.h"
#include "Toolkit/PictureBox.h"

namespace CommonControls::Panels {

namespace {

using Host::SkinValue;

// A margin or gap in pixels: a whole number from 0 to 1000.
int AsPixels(const SkinValue& v) {
    const std::string& text = v.Text();
    int value = 0;
    // std::from_chars accepts a minus sign but no leading whitespace or plus sign, and comparing
    // end with the text's end rejects anything left over. So "12" gives 12, "12px" and " 12" fail,
    // and "-3" and "1001" parse but fail the range check. An empty text, or one too large for an
    // int, fails with an error code.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < 0 || value > 1000)
        throw Host::SkinValueException("\"" + text + "\": not a number of pixels from 0 to 1000");
    return value;
}

// Wraps a member-function setter into a registry handler. The lambda keeps its own copy of the
// member pointer, so the handler stays usable after Picture returns.
template <typename T, typename Setter>
void Picture(Host::SkinPropertyRegistry& r, const char* property, Setter set) {
    r.Register<T>(property, [set](T& c, const SkinValue& v) { (c.*set)(v.AsPicture()); });
}

}  // namespace

void PanelSkinProperties::Register(Host::SkinPropertyRegistry& r) {
    // The same image names come back below under StateImageRadioButton. Each Register<T> call
    // names its own control type.
    Picture<StateImageButton>(r, "NormalImage", &StateImageButton::SetNormalImage);
    Picture<StateImageButton>(r, "PushImage", &StateImageButton::SetPushImage);
    Picture<StateImageButton>(r, "MouseOnImage", &StateImageButton::SetMouseOnImage);
    Picture<StateImageButton>(r, "FocusedImage", &StateImageButton::SetFocusedImage);
    Picture<StateImageButton>(r, "DisabledImage", &StateImageButton::SetDisabledImage);

    // The check box has no PushImage; its pressed look is named MouseDown, once for each checked
    // state.
    Picture<StateImageCheckBox>(r, "UncheckedNormalImage", &StateImageCheckBox::SetUncheckedNormalImage);
    Picture<StateImageCheckBox>(r, "UncheckedMouseOnImage", &StateImageCheckBox::SetUncheckedMouseOnImage);
    Picture<StateImageCheckBox>(r, "UncheckedMouseDownImage", &StateImageCheckBox::SetUncheckedMouseDownImage);
    Picture<StateImageCheckBox>(r, "UncheckedFocusedImage", &StateImageCheckBox::SetUncheckedFocusedImage);
    Picture<StateImageCheckBox>(r, "UncheckedDisabledImage", &StateImageCheckBox::SetUncheckedDisabledImage);
    Picture<StateImageCheckBox>(r, "CheckedNormalImage", &StateImageCheckBox::SetCheckedNormalImage);
    Picture<StateImageCheckBox>(r, "CheckedMouseOnImage", &StateImageCheckBox::SetCheckedMouseOnImage);
    Picture<StateImageCheckBox>(r, "CheckedMouseDownImage", &StateImageCheckBox::SetCheckedMouseDownImage);
    Picture<StateImageCheckBox>(r, "CheckedFocusedImage", &StateImageCheckBox::SetCheckedFocusedImage);
    Picture<StateImageCheckBox>(r, "CheckedDisabledImage", &StateImageCheckBox::SetCheckedDisabledImage);

    Picture<StateImageRadioButton>(r, "NormalImage", &StateImageRadioButton::SetNormalImage);
    Picture<StateImageRadioButton>(r, "PushImage", &StateImageRadioButton::SetPushImage);
    Picture<StateImageRadioButton>(r, "MouseOnImage", &StateImageRadioButton::SetMouseOnImage);
    Picture<StateImageRadioButton>(r, "FocusedImage", &StateImageRadioButton::SetFocusedImage);
    Picture<StateImageRadioButton>(r, "DisabledImage", &StateImageRadioButton::SetDisabledImage);
    Picture<StateImageRadioButton>(r, "SelectedImage", &StateImageRadioButton::SetSelectedImage);
    Picture<StateImageRadioButton>(r, "SelectedPushImage", &StateImageRadioButton::SetSelectedPushImage);
    Picture<StateImageRadioButton>(r, "SelectedMouseOnImage", &StateImageRadioButton::SetSelectedMouseOnImage);
    Picture<StateImageRadioButton>(r, "SelectedFocusedImage", &StateImageRadioButton::SetSelectedFocusedImage);
    Picture<StateImageRadioButton>(r, "SelectedDisabledImage", &StateImageRadioButton::SetSelectedDisabledImage);

    Picture<Toolkit::PictureBox>(r, "Image", &Toolkit::PictureBox::SetImage);

    // A value that is not a whole number from 0 to 1000 throws Host::SkinValueException from the
    // handler, so it never reaches the bar.
    r.Register<DepthScrollBar>("HorizontalMargin", [](DepthScrollBar& b, const SkinValue& v) { b.SetHorizontalMargin(AsPixels(v)); });
    r.Register<DepthScrollBar>("VerticalMargin", [](DepthScrollBar& b, const SkinValue& v) { b.SetVerticalMargin(AsPixels(v)); });
    r.Register<DepthScrollBar>("VerticalGap", [](DepthScrollBar& b, const SkinValue& v) { b.SetVerticalGap(AsPixels(v)); });
}

void PanelSkinProperties::RegisterOnce() {
    // A function-local static is initialised once, even with concurrent callers. If Register
    // throws, the initialisation does not complete and the next RegisterOnce tries again.
    static const bool registered = [] {
        Register(Host::SkinPropertyRegistry::Instance());
        return true;
    }();
    (void)registered;
}

}  // namespace CommonControls::Panels
