/*
 * Decodes picture bytes into a Bitmap through QImage, and throws instead of returning an empty
 * picture.
 */
#include "Toolkit/EmbeddedBitmap.h"

#include <QImage>
#include <limits>

#include "Toolkit/Exceptions.h"
#include "Toolkit/Internal/DrawingImpl.h"

namespace Toolkit {

std::unique_ptr<Bitmap> EmbeddedBitmap::Decode(const std::uint8_t* data, std::size_t size) {
    // Null data with size 0 passes here and is rejected below as undecodable.
    if (!data && size > 0) throw ArgumentNullException("data");
    // QImage::loadFromData takes an int length.
    if (size > std::size_t(std::numeric_limits<int>::max())) throw IOException("embedded picture too large");
    QImage image;
    // Size 0 short-circuits before Qt is called.
    if (size == 0 || !image.loadFromData(reinterpret_cast<const uchar*>(data), int(size)) || image.isNull())
        throw IOException("embedded picture cannot be decoded");
    return BitmapAccess::FromQImage(std::move(image));
}

}  // namespace Toolkit
