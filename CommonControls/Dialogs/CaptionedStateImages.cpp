/*
 * Builds captioned pictures for a StateImageButton. Make draws each state's picture into a new
 * bitmap of the given size and centres the text on top. Caption passes the button's five current
 * pictures through Make and sets the results back on the button.
 */
#include "CommonControls/Dialogs/CaptionedStateImages.h"

#include <memory>

#include "CommonControls/Controls/StateImageButton.h"
#include "Toolkit/Bitmap.h"
#include "Toolkit/Brush.h"
#include "Toolkit/Graphics.h"
#include "Toolkit/StringFormat.h"

namespace CommonControls {

StateImageSet CaptionedStateImages::Make(const StateImageSet& shapes, Toolkit::Size size, const std::string& text,
                                         const Toolkit::Font& font, Toolkit::Color textColor) {
    StateImageSet result;
    // A zero or negative size gives an empty set, so Caption then changes none of the button's
    // pictures.
    if (size.Width <= 0 || size.Height <= 0) return result;
    Toolkit::StringFormat centred;
    centred.Alignment = Toolkit::StringAlignment::Center;
    centred.LineAlignment = Toolkit::StringAlignment::Center;
    const Toolkit::SolidBrush brush(textColor);
    for (const auto& [state, shape] : shapes) {
        // States without a picture are left out of the result, so Caption leaves those states of
        // the button as they were instead of giving them a bare caption.
        if (!shape) continue;
        auto picture = std::make_shared<Toolkit::Bitmap>(size.Width, size.Height);
        auto g = Toolkit::Graphics::FromImage(*picture);
        g->SetInterpolationMode(Toolkit::InterpolationMode::NearestNeighbor);
        // The shape is stretched over the whole size, whatever its own size is.
        g->DrawImage(*shape, Toolkit::Rectangle(0, 0, size.Width, size.Height));
        g->DrawString(text, font, brush, Toolkit::RectangleF(0, 0, float(size.Width), float(size.Height)), &centred);
        result[state] = std::move(picture);
    }
    return result;
}

void CaptionedStateImages::Caption(StateImageButton& button, const Toolkit::Font& font) {
    const StateImageSet shapes{{StateImageButtonState::Normal, button.NormalImage()},
                               {StateImageButtonState::MouseOn, button.MouseOnImage()},
                               {StateImageButtonState::Pushed, button.PushImage()},
                               {StateImageButtonState::Focused, button.FocusedImage()},
                               {StateImageButtonState::Disabled, button.DisabledImage()}};
    // The pictures are read from the button as they are now, so a second Caption draws the text
    // again over pictures that already carry it.
    const StateImageSet captioned = Make(shapes, button.Size(), button.Text(), font, button.ForeColor());
    for (const auto& [state, picture] : captioned) {
        switch (state) {
            case StateImageButtonState::Normal: button.SetNormalImage(picture); break;
            case StateImageButtonState::MouseOn: button.SetMouseOnImage(picture); break;
            case StateImageButtonState::Pushed: button.SetPushImage(picture); break;
            case StateImageButtonState::Focused: button.SetFocusedImage(picture); break;
            case StateImageButtonState::Disabled: button.SetDisabledImage(picture); break;
            default: break;
        }
    }
}

}  // namespace CommonControls
