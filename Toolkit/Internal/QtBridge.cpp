#include "Toolkit/Internal/QtBridge.h"

#include <algorithm>
#include <cmath>

#include "Toolkit/Internal/DrawingImpl.h"

namespace Toolkit::Internal {

QImage& ImageOf(const Bitmap& bitmap) { return bitmap.impl().image; }

std::unique_ptr<Bitmap> BitmapFromQImage(QImage image) { return BitmapAccess::FromQImage(std::move(image)); }

QFont ToQFont(const Font& font) {
    QFont q(QString::fromStdString(font.ResolvedFamily()));
    // Pixel sizes keep rendering independent of the screen's dpi (9 pt is 12 px, as at 96 dpi).
    q.setPixelSize(std::max(1, int(std::lround(font.SizeInPixels()))));
    q.setBold(font.Bold());
    q.setItalic(font.Italic());
    q.setUnderline(font.Underline());
    q.setStrikeOut(HasFlag(font.Style(), FontStyle::Strikeout));
    return q;
}

QPainterPath ToQPainterPath(const GraphicsPath& path) { return path.impl().path; }

QRegion ToQRegion(const Region& region) {
    if (region.IsInfinite()) return QRegion(ToQRect(kInfiniteRegionBounds));
    return region.impl().region;
}

Region FromQRegion(const QRegion& region) {
    Region result = Region::Empty();
    result.impl().region = region;
    return result;
}

std::unique_ptr<Graphics> GraphicsForPainter(QPainter& painter, Size surfaceSize) {
    auto impl = std::make_unique<Graphics::Impl>();
    // Whatever the Graphics changes (clip, transform, hints) is undone when it is disposed.
    painter.save();
    impl->painter = &painter;
    impl->borrowed = true;
    impl->surfaceSize = surfaceSize;
    return std::make_unique<Graphics>(std::move(impl));
}

}  // namespace Toolkit::Internal
