/*
 * Holds one picture with its caption and selection flag, and fits the picture into a cell by
 * letter-boxing. The static rectangle helper computes the centred target, and Resize swaps in a
 * scaled copy of that size.
 */
#include "CommonControls/Controls/ImageListItem.h"

#include <algorithm>

#include "Toolkit/Exceptions.h"

namespace CommonControls {

ImageListItem::ImageListItem(std::unique_ptr<Toolkit::Bitmap> image, std::string text)
    : m_image(std::move(image)), m_text(std::move(text)) {
    if (!m_image) throw Toolkit::ArgumentNullException("image");
}

ImageListItem::ImageListItem(const std::string& imagePath, std::string text)
    : m_image(Toolkit::Bitmap::FromFile(imagePath)), m_text(std::move(text)) {}

ImageListItem::ImageListItem(const char* imagePath, std::string text)
    : ImageListItem(imagePath ? std::string(imagePath) : throw Toolkit::ArgumentNullException("imagePath"),
                    std::move(text)) {}

Toolkit::Rectangle ImageListItem::LetterBoxRectangle(Toolkit::Size picture, const Toolkit::Rectangle& bounds) {
    // If any side has no area, the result is an empty rectangle at the bounds' origin.
    if (picture.Width <= 0 || picture.Height <= 0 || bounds.Width <= 0 || bounds.Height <= 0) return {bounds.X, bounds.Y, 0, 0};
    const double sx = double(bounds.Width) / picture.Width;
    const double sy = double(bounds.Height) / picture.Height;
    int width = bounds.Width;
    int height = bounds.Height;
    // A 200 by 100 picture in 84 by 84 gives sx 0.42 < sy 0.84, so the height becomes 42, centred
    // at y 21; a side never drops below 1.
    if (sx < sy) height = std::max(1, int(picture.Height * sx));
    else width = std::max(1, int(picture.Width * sy));
    return {bounds.X + (bounds.Width - width) / 2, bounds.Y + (bounds.Height - height) / 2, width, height};
}

void ImageListItem::Resize(Toolkit::Size size) {
    const Toolkit::Rectangle target = LetterBoxRectangle(m_image->GetSize(), {0, 0, size.Width, size.Height});
    // The picture is kept as it is when the target has no area.
    if (target.Width <= 0 || target.Height <= 0) return;
    m_image = m_image->Scaled({target.Width, target.Height});
}

}  // namespace CommonControls
