#pragma once
// Private to the toolkit: the Qt-backed state behind Bitmap, Graphics, GraphicsPath and Region.
// Shared by the drawing sources and the Qt bridge; never include this from outside Toolkit/.
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRegion>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "Toolkit/Bitmap.h"
#include "Toolkit/Font.h"
#include "Toolkit/Graphics.h"
#include "Toolkit/GraphicsPath.h"
#include "Toolkit/Region.h"
#include "Toolkit/TextLayout.h"

namespace Toolkit {

struct Bitmap::Impl {
    QImage image;  // ARGB32_Premultiplied, or RGB32 for the opaque formats
    PixelFormat format = PixelFormat::Format32bppArgb;
    std::uint64_t id = 0;
    std::uint64_t generation = 1;
    bool locked = false;
    // IsOpaque() scans the alpha channel once per generation.
    mutable std::uint64_t opaqueGeneration = 0;
    mutable bool opaque = false;
    // Painters currently drawing into `image` (Graphics::FromImage). Ended before the image dies so
    // that a Graphics outliving its bitmap can never write into freed memory.
    std::vector<QPainter*> painters;
    // Expires with the bitmap; a Graphics checks it before touching the bitmap on disposal.
    std::shared_ptr<int> lifetime = std::make_shared<int>(0);

    ~Impl();
    bool StoresAlpha() const { return image.format() == QImage::Format_ARGB32_Premultiplied; }
};

// The only way to build a Bitmap around an existing image (the constructor taking an Impl is private).
struct BitmapAccess {
    // `image` must be non-null; it is converted to the stored format. `format` is what Format() reports.
    static std::unique_ptr<Bitmap> Create(QImage image, PixelFormat format);
    static std::unique_ptr<Bitmap> FromQImage(QImage image);  // picks the format from the alpha channel
};

struct GraphicsPath::Impl {
    QPainterPath path;
    FillMode fillMode = FillMode::Alternate;
    bool figureOpen = false;  // the next line or arc continues the current figure
};

struct Region::Impl {
    QRegion region;
    bool infinite = false;
};

// The bounds the platform reports for an infinite region; also what an infinite region becomes
// when it has to be represented by rectangles.
inline constexpr Rectangle kInfiniteRegionBounds{-4194304, -4194304, 8388608, 8388608};

// Pixels whose centres lie inside the filled path (its fill rule decides), as a canonical QRegion.
QRegion RasterizePath(const QPainterPath& path);

// A text layout kept between frames, with its lines already converted for drawing. The reference
// stays valid until the next layout call on the same thread.
struct CachedTextLayout {
    TextLayoutResult result;
    std::vector<QString> lines;
};
const CachedTextLayout& LayoutTextCached(const std::string& text, const Font& font, SizeF layoutArea,
                                         const StringFormat& format);

struct Graphics::Impl {
    QPainter* painter = nullptr;  // null once disposed
    std::unique_ptr<QPainter> ownedPainter;
    bool borrowed = false;
    Size surfaceSize;

    Bitmap::Impl* target = nullptr;  // the bitmap drawn into (FromImage)
    std::weak_ptr<int> targetLifetime;

    InterpolationMode interpolation = InterpolationMode::Bilinear;
    SmoothingMode smoothing = SmoothingMode::None;
    TextRenderingHint textHint = TextRenderingHint::SystemDefault;
    CompositingMode compositing = CompositingMode::SourceOver;

    struct SavedModes {
        InterpolationMode interpolation;
        SmoothingMode smoothing;
        TextRenderingHint textHint;
        CompositingMode compositing;
    };
    std::vector<SavedModes> saved;  // one per Save() still open

    // What the painter currently holds, so repeated draws with the same pen or font do not rebuild them.
    std::optional<Pen> lastPen;
    std::optional<Font> lastFont;
    bool lastFontAntialiased = true;
    // Scratch pixels for drawing with image attributes; reused while the size stays the same.
    QImage scratch;

    void Dispose();
};

}  // namespace Toolkit
