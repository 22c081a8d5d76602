/*
 * Fits one size, with its proportions kept, centred inside a rectangle.
 */
#include "Host/Graphics/GraphicsUtility.h"

namespace Host {

Toolkit::RectangleF GraphicsUtility::GetLettorBoxRectangle(Toolkit::SizeF size, Toolkit::RectangleF bounds) {
    const float cx = bounds.X + bounds.Width / 2.0f;
    const float cy = bounds.Y + bounds.Height / 2.0f;
    // The negated comparisons also send NaN sizes to the empty, centred result.
    if (!(size.Width > 0.0f) || !(size.Height > 0.0f) || !(bounds.Width > 0.0f) || !(bounds.Height > 0.0f))
        return {cx, cy, 0.0f, 0.0f};
    float w = bounds.Width;
    float h = bounds.Width * size.Height / size.Width;
    // Example: size 4x3 in bounds 100x50 gives h = 75, which is too tall, so h = 50 and w = 66.67.
    if (h > bounds.Height) {
        h = bounds.Height;
        w = bounds.Height * size.Width / size.Height;
    }
    return {cx - w / 2.0f, cy - h / 2.0f, w, h};
}

}  // namespace Host
