#include "CommonControls/Dialogs/CaptionedStateImages.h"

#include <memory>

#include "Toolkit/Bitmap.h"
#include "Toolkit/Brush.h"
#include "Toolkit/Graphics.h"
#include "Toolkit/StringFormat.h"

namespace CommonControls {

StateImageSet CaptionedStateImages::Make(const StateImageSet& shapes, Toolkit::Size size, const std::string& text,
                                         const Toolkit::Font& font, Toolkit::Color textColor) {
    StateImageSet result;
    if (size.Width <= 0 || size.Height <= 0) return result;
    Toolkit::StringFormat centred;
    centred.Alignment = Toolkit::StringAlignment::Center;
    centred.LineAlignment = Toolkit::StringAlignment::Center;
    const Toolkit::SolidBrush brush(textColor);
    for (const auto& [state, shape] : shapes) {
        if (!shape) continue;
        auto picture = std::make_shared<Toolkit::Bitmap>(size.Width, size.Height);
        auto g = Toolkit::Graphics::FromImage(*picture);
        g->SetInterpolationMode(Toolkit::InterpolationMode::NearestNeighbor);
        g->DrawImage(*shape, Toolkit::Rectangle(0, 0, size.Width, size.Height));
        g->DrawString(text, font, brush, Toolkit::RectangleF(0, 0, float(size.Width), float(size.Height)), &centred);
        result[state] = std::move(picture);
    }
    return result;
}

}  // namespace CommonControls
