// Raw pixel access behind Toolkit/PixelAccess.h.
#include <QImage>
#include <algorithm>

#include "Toolkit/Bitmap.h"
#include "Toolkit/Internal/QtBridge.h"
#include "Toolkit/PixelAccess.h"

namespace Toolkit {

// Returns the bitmap's pixels as 32-bit premultiplied ARGB. Premultiplied and RGB32 images are
// read in place; any other format is converted and copied into scratch, which must outlive the
// returned view. A null or zero-sized image gives an empty view.
ConstPixels ReadPremultipliedPixels(const Bitmap& bitmap, std::vector<std::uint32_t>& scratch) {
    const QImage& image = Internal::ImageOf(bitmap);
    ConstPixels view;
    view.Width = image.width();
    view.Height = image.height();
    if (image.isNull() || view.Width <= 0 || view.Height <= 0) return {};
    switch (image.format()) {
        case QImage::Format_ARGB32_Premultiplied:
        case QImage::Format_RGB32:
            view.Scan0 = reinterpret_cast<const std::uint32_t*>(image.constBits());
            view.Stride = image.bytesPerLine() / 4;
            // RGB32 keeps its alpha byte fixed at opaque, so readers of this view can skip alpha
            // handling.
            view.OpaqueStorage = image.format() == QImage::Format_RGB32;
            return view;
        default: {
            QImage converted = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
            scratch.resize(std::size_t(view.Width) * std::size_t(view.Height));
            for (int y = 0; y < view.Height; ++y) {
                const auto* row = reinterpret_cast<const std::uint32_t*>(converted.constScanLine(y));
                std::copy(row, row + view.Width, scratch.data() + std::size_t(y) * std::size_t(view.Width));
            }
            view.Scan0 = scratch.data();
            // Stride is counted in pixels, and the copy is packed, so rows lie exactly Width
            // apart, unlike the image's own bytesPerLine padding.
            view.Stride = view.Width;
            return view;
        }
    }
}

// Gives an empty view for null images and for any format other than the three 32-bit ones, so
// writes always land directly in the bitmap's own storage.
MutablePixels WritePremultipliedPixels(Bitmap& bitmap) {
    QImage& image = Internal::ImageOf(bitmap);
    MutablePixels view;
    if (image.isNull()) return view;
    if (image.format() != QImage::Format_ARGB32_Premultiplied && image.format() != QImage::Format_RGB32 &&
        image.format() != QImage::Format_ARGB32)
        return view;
    view.Scan0 = reinterpret_cast<std::uint32_t*>(image.bits());  // detaches a shared copy, once
    view.Width = image.width();
    view.Height = image.height();
    view.Stride = image.bytesPerLine() / 4;
    view.OpaqueStorage = image.format() != QImage::Format_ARGB32_Premultiplied;
    return view;
}

}  // namespace Toolkit
