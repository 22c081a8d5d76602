/*
 * Draws onto a Qt QPainter with the platform's drawing rules. Graphics::Impl holds the painter
 * (owned when drawing into a Bitmap, otherwise borrowed), the current modes, and caches of the
 * last pen and font, so repeated calls with equal values skip Qt state changes. Every entry point
 * reaches the painter through P, which throws once Dispose has cleared it. Strokes set the pen and
 * clear the brush through ApplyPen, and shape fills clear the pen through PrepareFill, so both
 * caches must be kept in step with any direct painter change. Save and Restore keep Qt's save
 * stack and a parallel stack of modes level.
 */
#include "Toolkit/Graphics.h"

#include <QLinearGradient>
#include <QTransform>
#include <algorithm>
#include <cmath>
#include <cstring>

#include "Toolkit/Bitmap.h"
#include "Toolkit/Exceptions.h"
#include "Toolkit/GraphicsPath.h"
#include "Toolkit/ImageAttributes.h"
#include "Toolkit/Internal/DrawingImpl.h"
#include "Toolkit/Internal/QtBridge.h"
#include "Toolkit/Region.h"
#include "Toolkit/TextLayout.h"

namespace Toolkit {

using Internal::ToQColor;

namespace {

// Only NearestNeighbor turns filtered image scaling off; every other mode smooths.
bool SmoothImages(InterpolationMode m) { return m != InterpolationMode::NearestNeighbor; }
// Only AntiAlias and HighQuality antialias shapes; every other mode draws aliased.
bool Antialiased(SmoothingMode m) { return m == SmoothingMode::AntiAlias || m == SmoothingMode::HighQuality; }
// Text is antialiased for every hint except the two single-bit ones.
bool TextAntialiased(TextRenderingHint h) {
    return h != TextRenderingHint::SingleBitPerPixel && h != TextRenderingHint::SingleBitPerPixelGridFit;
}

Qt::PenStyle ToQtDash(DashStyle d) {
    switch (d) {
        case DashStyle::Dash: return Qt::DashLine;
        case DashStyle::Dot: return Qt::DotLine;
        case DashStyle::DashDot: return Qt::DashDotLine;
        case DashStyle::DashDotDot: return Qt::DashDotDotLine;
        case DashStyle::Solid: break;
    }
    return Qt::SolidLine;
}

// Compares exactly the four properties ApplyPen turns into a QPen, which is what makes the pen
// cache valid.
bool SamePen(const Pen& a, const Pen& b) {
    return a.GetColor() == b.GetColor() && a.Width() == b.Width() && a.GetDashStyle() == b.GetDashStyle() &&
           a.Alignment() == b.Alignment();
}

// Converts the three brush kinds this file knows; any other Brush type throws ArgumentException,
// and a texture brush without an image becomes an empty QBrush, which paints nothing.
QBrush ToQBrush(const Brush& brush) {
    if (auto* solid = dynamic_cast<const SolidBrush*>(&brush)) return QBrush(ToQColor(solid->GetColor()));
    if (auto* linear = dynamic_cast<const LinearGradientBrush*>(&brush)) {
        const Rectangle r = linear->Rect();
        QPointF from(r.X, r.Y), to;
        // The gradient axis crosses the rectangle: left to right, top to bottom, top-left to
        // bottom-right, or top-right to bottom-left for BackwardDiagonal.
        switch (linear->Mode()) {
            case LinearGradientMode::Horizontal: to = QPointF(r.Right(), r.Y); break;
            case LinearGradientMode::Vertical: to = QPointF(r.X, r.Bottom()); break;
            case LinearGradientMode::ForwardDiagonal: to = QPointF(r.Right(), r.Bottom()); break;
            case LinearGradientMode::BackwardDiagonal:
                from = QPointF(r.Right(), r.Y);
                to = QPointF(r.X, r.Bottom());
                break;
        }
        QLinearGradient gradient(from, to);
        gradient.setColorAt(0, ToQColor(linear->Color1()));
        gradient.setColorAt(1, ToQColor(linear->Color2()));
        gradient.setSpread(QGradient::RepeatSpread);  // the platform tiles a gradient beyond its rectangle
        return QBrush(gradient);
    }
    if (auto* texture = dynamic_cast<const TextureBrush*>(&brush)) {
        if (!texture->Image()) return QBrush();
        return QBrush(Internal::ImageOf(*texture->Image()));
    }
    throw ArgumentException("brush");
}

const SolidBrush* AsSolid(const Brush& brush) { return dynamic_cast<const SolidBrush*>(&brush); }

// Every drawing call reaches the painter through here, so use after Dispose throws instead of
// dereferencing a null painter.
QPainter& P(Graphics::Impl& d) {
    if (!d.painter) throw ObjectDisposedException("Graphics");
    return *d.painter;
}

// The brush is cleared first so a stroke never fills; the QPen is rebuilt only when the pen
// differs from the cached one. Widths below 1 are drawn as 1.
void ApplyPen(Graphics::Impl& d, const Pen& pen) {
    QPainter& p = P(d);
    p.setBrush(Qt::NoBrush);
    if (d.lastPen && SamePen(*d.lastPen, pen)) return;
    QPen q(ToQColor(pen.GetColor()));
    const qreal width = std::max<qreal>(1.0, pen.Width());
    q.setWidthF(width);
    // Thin lines include their end point, as on the platform; wide ones end flat.
    q.setCapStyle(width <= 1.0 ? Qt::SquareCap : Qt::FlatCap);
    q.setJoinStyle(Qt::MiterJoin);
    q.setStyle(ToQtDash(pen.GetDashStyle()));
    p.setPen(q);
    d.lastPen = pen;
}

// The painter's pen is set to NoPen here, so the cached pen no longer matches and the next
// ApplyPen must rebuild it.
void PrepareFill(Graphics::Impl& d, const Brush& brush) {
    QPainter& p = P(d);
    p.setPen(Qt::NoPen);
    d.lastPen.reset();
    p.setBrush(ToQBrush(brush));
}

// The platform puts pixel centres on integer coordinates. Aliased Qt strokes already land on the
// same pixels (a 1-pixel line at x fills column x); antialiased ones need half a device pixel of
// shift to stay crisp instead of smearing over two columns.
class StrokeScope {
public:
    // The half-pixel shift is applied on top of the current transform and undone in the
    // destructor, so the scope must live exactly across one draw call.
    explicit StrokeScope(Graphics::Impl& d) : m_p(P(d)), m_shift(Antialiased(d.smoothing)) {
        if (m_shift) {
            m_saved = m_p.transform();
            m_p.setTransform(m_saved * QTransform::fromTranslate(0.5, 0.5));
        }
    }
    ~StrokeScope() {
        if (m_shift) m_p.setTransform(m_saved);
    }
    StrokeScope(const StrokeScope&) = delete;
    StrokeScope& operator=(const StrokeScope&) = delete;

private:
    QPainter& m_p;
    bool m_shift;
    QTransform m_saved;
};

// Paints a frame `stroke` wide inside `outer`: full-width top and bottom bands, then side bands
// between them. Worked: a 10x6 outer with stroke 2 gives two 10x2 bands and two 2x2 sides. When
// the frame would be solid, the rectangle is filled once.
void FillFrame(QPainter& p, const QRectF& outer, qreal stroke, const QColor& color) {
    if (outer.width() <= 2 * stroke || outer.height() <= 2 * stroke) {
        p.fillRect(outer, color);
        return;
    }
    p.fillRect(QRectF(outer.x(), outer.y(), outer.width(), stroke), color);
    p.fillRect(QRectF(outer.x(), outer.bottom() - stroke, outer.width(), stroke), color);
    p.fillRect(QRectF(outer.x(), outer.y() + stroke, stroke, outer.height() - 2 * stroke), color);
    p.fillRect(QRectF(outer.right() - stroke, outer.y() + stroke, stroke, outer.height() - 2 * stroke), color);
}

void StrokeRectangle(Graphics::Impl& d, const Pen& pen, qreal x, qreal y, qreal w, qreal h) {
    QPainter& p = P(d);
    // Negative sizes draw nothing; zero sizes still draw a frame.
    if (w < 0 || h < 0) return;
    const qreal width = std::max<qreal>(1.0, pen.Width());
    const bool inset = pen.Alignment() == PenAlignment::Inset;
    const bool aa = Antialiased(d.smoothing);
    if (pen.GetDashStyle() == DashStyle::Solid) {
        // Solid outlines are filled as four bands: exact pixels, no overlap at the corners (which
        // matters for translucent pens) and no stroker.
        QRectF outer;
        qreal stroke = width;
        if (!aa) {
            // Aliased widths round to whole pixels: 2.6 gives s = 3.
            const int s = std::max(1, int(std::lround(width)));
            stroke = s;
            // Worked, with s = 3: the frame starts at x - 1 (integer division) and is w + 3 wide,
            // so it covers columns x-1..x+1 on the left and x+w-1..x+w+1 on the right, centred on
            // both edges.
            outer = inset ? QRectF(x, y, w, h) : QRectF(x - s / 2, y - s / 2, w + s, h + s);
        } else {
            // Antialiased, the frame is centred on the pixel-centre lines x + 0.5 and x + w + 0.5,
            // with the exact width.
            outer = inset ? QRectF(x, y, w, h) : QRectF(x + 0.5 - width / 2, y + 0.5 - width / 2, w + width, h + width);
        }
        FillFrame(p, outer, stroke, ToQColor(pen.GetColor()));
        return;
    }
    // Dashed outlines go through the Qt stroker; the inset cases shrink the rectangle by about
    // half the width on each side, so the stroke stays inside the given bounds.
    ApplyPen(d, pen);
    StrokeScope scope(d);
    if (!inset) {
        p.drawRect(QRectF(x, y, w, h));
    } else if (!aa) {
        const int s = std::max(1, int(std::lround(width)));
        p.drawRect(QRectF(x + s / 2, y + s / 2, w - s, h - s));
    } else {
        p.drawRect(QRectF(x - 0.5 + width / 2, y - 0.5 + width / 2, w - width, h - width));
    }
}

void ApplyFont(Graphics::Impl& d, const Font& font) {
    const bool aa = TextAntialiased(d.textHint);
    // The cache is keyed on the antialias choice too, because the QFont's style strategy depends
    // on the text hint.
    if (d.lastFont && *d.lastFont == font && d.lastFontAntialiased == aa) return;
    QFont q = Internal::ToQFont(font);
    if (!aa) q.setStyleStrategy(QFont::NoAntialias);
    P(d).setFont(q);
    d.lastFont = font;
    d.lastFontAntialiased = aa;
}

void ApplyTextBrush(Graphics::Impl& d, const Brush& brush) {
    if (auto* solid = AsSolid(brush)) {
        ApplyPen(d, Pen(solid->GetColor()));  // only the colour matters to text; reuses the cached pen
        return;
    }
    // A non-solid brush becomes a 1-wide pen painting with that brush, which the pen cache cannot
    // describe, so the cache is cleared.
    P(d).setPen(QPen(ToQBrush(brush), 1));
    d.lastPen.reset();
}

// The offset into the spare room: Near takes none, Center half, Far all. Negative room, from text
// larger than the box, moves Center and Far text left or up.
qreal AlignOffset(StringAlignment a, qreal room) {
    switch (a) {
        case StringAlignment::Center: return room / 2;
        case StringAlignment::Far: return room;
        case StringAlignment::Near: break;
    }
    return 0;
}

// Lines start at x, aligned within `width`; with no width, aligned about x (centred on it or ending at it).
void DrawTextLines(QPainter& p, const CachedTextLayout& cached, qreal x, qreal y, qreal width, const StringFormat& format) {
    const TextLayoutResult& layout = cached.result;
    for (std::size_t i = 0; i < layout.Lines.size(); ++i) {
        const TextLine& line = layout.Lines[i];
        // Empty lines are skipped but still take their row, since each line's y comes from its
        // index.
        if (line.Text.empty()) continue;
        // Worked: width 100 and a 40-wide line with Center start at x + 30; with width 0 the same
        // line starts at x - 20.
        const qreal lx = width > 0 ? x + AlignOffset(format.Alignment, width - line.Width) : x - AlignOffset(format.Alignment, line.Width);
        // y adds the ascent to the line's top because Qt's drawText at a point places the baseline
        // there.
        p.drawText(QPointF(lx, y + i * layout.LineHeight + layout.Ascent), cached.lines[i]);
    }
}

// Pushes all four modes at once; the setters further down update one each and skip unchanged
// values, so Impl's fields must always mirror the painter.
void ApplyModes(Graphics::Impl& d) {
    QPainter& p = P(d);
    p.setRenderHint(QPainter::Antialiasing, Antialiased(d.smoothing));
    p.setRenderHint(QPainter::SmoothPixmapTransform, SmoothImages(d.interpolation));
    p.setRenderHint(QPainter::TextAntialiasing, TextAntialiased(d.textHint));
    p.setCompositionMode(d.compositing == CompositingMode::SourceCopy ? QPainter::CompositionMode_Source
                                                                      : QPainter::CompositionMode_SourceOver);
}

// Colour key, then colour matrix, on premultiplied pixels in place. A matrix that only scales red,
// green and blue works on the premultiplied values directly (through a table); any other matrix is
// applied to unpremultiplied components in 0..1 and clamped.
void ApplyAttributes(QImage& image, const ImageAttributes& attributes) {
    const bool hasKey = attributes.HasColorKey();
    const Color low = attributes.ColorKeyLow(), high = attributes.ColorKeyHigh();
    const auto& optMatrix = attributes.GetColorMatrix();
    const bool hasMatrix = optMatrix && !optMatrix->IsIdentity();
    ColorMatrix m = hasMatrix ? *optMatrix : ColorMatrix();

    // Scale-only means alpha passes through and nothing but the red, green and blue diagonal
    // entries is non-zero, the translation row included.
    bool scaleOnly = hasMatrix && m(3, 3) == 1.0f;
    for (int r = 0; r < 5 && scaleOnly; ++r)
        for (int c = 0; c < 4 && scaleOnly; ++c)
            if (r != c && m(r, c) != 0.0f) scaleOnly = false;
    // Scaling premultiplied values gives the same result, up to rounding, as scaling straight ones
    // and premultiplying, so each channel maps through a 256-entry table. Worked: factor 0.5 maps
    // 200 to 100.
    std::uint8_t table[3][256];
    if (scaleOnly) {
        for (int ch = 0; ch < 3; ++ch)
            for (int v = 0; v < 256; ++v)
                table[ch][v] = std::uint8_t(std::clamp(std::lround(v * double(m(ch, ch))), 0L, 255L));
    }

    const int w = image.width();
    for (int y = 0; y < image.height(); ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(image.scanLine(y));
        for (int x = 0; x < w; ++x) {
            std::uint32_t px = row[x];
            // The key compares unpremultiplied RGB against the inclusive low..high range on every
            // channel; a match becomes fully transparent and skips the matrix.
            if (hasKey) {
                const std::uint32_t u = qUnpremultiply(px);
                const int r = qRed(u), g = qGreen(u), b = qBlue(u);
                if (r >= low.R() && r <= high.R() && g >= low.G() && g <= high.G() && b >= low.B() && b <= high.B()) {
                    row[x] = 0;
                    continue;
                }
            }
            if (!hasMatrix) continue;
            if (scaleOnly) {
                const std::uint32_t a = px >> 24;
                // Clamping to alpha keeps a factor above 1 from producing a channel larger than a
                // premultiplied pixel allows.
                const std::uint32_t r = std::min<std::uint32_t>(a, table[0][(px >> 16) & 0xFF]);
                const std::uint32_t g = std::min<std::uint32_t>(a, table[1][(px >> 8) & 0xFF]);
                const std::uint32_t b = std::min<std::uint32_t>(a, table[2][px & 0xFF]);
                row[x] = (a << 24) | (r << 16) | (g << 8) | b;
                continue;
            }
            const std::uint32_t u = qUnpremultiply(px);
            const float in[4] = {qRed(u) / 255.0f, qGreen(u) / 255.0f, qBlue(u) / 255.0f, qAlpha(u) / 255.0f};
            int out[4];
            for (int c = 0; c < 4; ++c) {
                // General case: each output starts from the translation in row 4 and adds every
                // input component times column c, then is clamped to 0..1.
                float v = m(4, c);
                for (int k = 0; k < 4; ++k) v += in[k] * m(k, c);
                out[c] = int(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
            }
            row[x] = qPremultiply(qRgba(out[0], out[1], out[2], out[3]));
        }
    }
}

}  // namespace

// Calling it again does nothing, since painter is null after the first call.
void Graphics::Impl::Dispose() {
    if (!painter) return;
    // A borrowed painter gets one restore for each Save still open plus one more level beyond
    // them.
    if (borrowed) {
        // Hand the window's painter back as it was lent.
        for (std::size_t i = 0; i < saved.size(); ++i) painter->restore();
        painter->restore();
    } else {
        if (painter->isActive()) painter->end();
        // The bitmap may already be gone; the lifetime handle is checked before its painter list
        // is touched.
        if (!targetLifetime.expired() && target) {
            auto& list = target->painters;
            list.erase(std::remove(list.begin(), list.end(), painter), list.end());
            ++target->generation;
        }
        ownedPainter.reset();
    }
    saved.clear();
    painter = nullptr;
    target = nullptr;
}

Graphics::Graphics(std::unique_ptr<Impl> impl) : m_impl(std::move(impl)) {
    // Pushes the Impl's modes into the painter so the cached fields and Qt agree from the first
    // call.
    if (m_impl->painter) ApplyModes(*m_impl);
}

// Destruction disposes, so a Graphics that was never disposed still ends or hands back its
// painter.
Graphics::~Graphics() { Dispose(); }

void Graphics::Dispose() {
    if (m_impl) m_impl->Dispose();
}

// Only one Graphics may draw into a bitmap at a time and none while its bits are locked; both
// throw InvalidOperationException, as does a painter that cannot begin on the image. The painter
// is listed on the bitmap until Dispose removes it.
std::unique_ptr<Graphics> Graphics::FromImage(Bitmap& image) {
    Bitmap::Impl& b = image.impl();
    if (!b.painters.empty()) throw InvalidOperationException("このビットマップには既に描画中の Graphics があります。");
    if (b.locked) throw InvalidOperationException("ビットマップ領域はロックされています。");
    auto impl = std::make_unique<Impl>();
    impl->ownedPainter = std::make_unique<QPainter>();
    if (!impl->ownedPainter->begin(&b.image)) throw InvalidOperationException("ビットマップに描画できません。");
    impl->painter = impl->ownedPainter.get();
    impl->surfaceSize = {b.image.width(), b.image.height()};
    impl->target = &b;
    impl->targetLifetime = b.lifetime;
    b.painters.push_back(impl->painter);
    return std::make_unique<Graphics>(std::move(impl));
}

void Graphics::Clear(Color color) {
    Impl& d = *m_impl;
    QPainter& p = P(d);
    // Replaces every pixel inside the clip, whatever the transform and compositing mode.
    const QTransform transform = p.transform();
    const auto mode = p.compositionMode();
    p.resetTransform();
    p.setCompositionMode(QPainter::CompositionMode_Source);
    // The surface rectangle is in device pixels because the transform was reset just above.
    p.fillRect(QRect(0, 0, d.surfaceSize.Width, d.surfaceSize.Height), ToQColor(color));
    p.setCompositionMode(mode);
    p.setTransform(transform);
}

// Images: the source QImage is drawn as stored (premultiplied or RGB32, the raster engine's native
// formats), never converted or copied; the painter's hint decides fast or filtered scaling.

void Graphics::DrawImage(const Bitmap& image, int x, int y) {
    P(*m_impl).drawImage(QPoint(x, y), Internal::ImageOf(image));
}

void Graphics::DrawImage(const Bitmap& image, const Rectangle& dest) {
    // An empty destination draws nothing.
    if (dest.IsEmpty()) return;
    P(*m_impl).drawImage(QRect(dest.X, dest.Y, dest.Width, dest.Height), Internal::ImageOf(image));
}

void Graphics::DrawImage(const Bitmap& image, const RectangleF& dest) {
    if (dest.IsEmpty()) return;
    P(*m_impl).drawImage(QRectF(dest.X, dest.Y, dest.Width, dest.Height), Internal::ImageOf(image));
}

void Graphics::DrawImage(const Bitmap& image, const Rectangle& dest, const Rectangle& src, GraphicsUnit) {
    if (dest.IsEmpty() || src.IsEmpty()) return;
    P(*m_impl).drawImage(QRect(dest.X, dest.Y, dest.Width, dest.Height), Internal::ImageOf(image),
                         QRect(src.X, src.Y, src.Width, src.Height));
}

void Graphics::DrawImage(const Bitmap& image, const RectangleF& dest, const RectangleF& src, GraphicsUnit) {
    if (dest.IsEmpty() || src.IsEmpty()) return;
    P(*m_impl).drawImage(QRectF(dest.X, dest.Y, dest.Width, dest.Height), Internal::ImageOf(image),
                         QRectF(src.X, src.Y, src.Width, src.Height));
}

void Graphics::DrawImage(const Bitmap& image, const Rectangle& dest, int srcX, int srcY, int srcWidth, int srcHeight,
                         GraphicsUnit unit, const ImageAttributes* attributes) {
    // Without a non-identity matrix or a colour key this is a plain source-rectangle draw.
    const bool matrix = attributes && attributes->GetColorMatrix() && !attributes->GetColorMatrix()->IsIdentity();
    const bool key = attributes && attributes->HasColorKey();
    if (!matrix && !key) {
        DrawImage(image, dest, Rectangle(srcX, srcY, srcWidth, srcHeight), unit);
        return;
    }
    Impl& d = *m_impl;
    QPainter& p = P(d);
    if (dest.IsEmpty() || srcWidth <= 0 || srcHeight <= 0) return;
    const QImage& source = Internal::ImageOf(image);
    const QRect requested(srcX, srcY, srcWidth, srcHeight);
    // The requested source is cut to the image: (-10, 0, 50, 50) on a 40x40 image keeps (0, 0, 40,
    // 40).
    const QRect src = requested & source.rect();
    if (src.isEmpty()) return;

    // Only the source rectangle is copied and adjusted, into a scratch image kept for the next call.
    if (d.scratch.size() != src.size()) d.scratch = QImage(src.size(), QImage::Format_ARGB32_Premultiplied);
    // A scratch image that could not be allocated draws nothing.
    if (d.scratch.isNull()) return;
    for (int y = 0; y < src.height(); ++y)
        std::memcpy(d.scratch.scanLine(y), source.constScanLine(src.y() + y) + src.x() * 4, std::size_t(src.width()) * 4);
    ApplyAttributes(d.scratch, *attributes);

    // A source rectangle reaching outside the image keeps its scale: the destination shrinks alike.
    const qreal kx = qreal(dest.Width) / srcWidth, ky = qreal(dest.Height) / srcHeight;
    // Worked, continuing: a 100x100 destination for the 50-wide request gives kx = 2, so the cut
    // source, starting 10 pixels in, lands 20 pixels right and 80 wide.
    const QRectF target(dest.X + (src.x() - srcX) * kx, dest.Y + (src.y() - srcY) * ky, src.width() * kx, src.height() * ky);
    p.drawImage(target, d.scratch);
}

void Graphics::DrawLine(const Pen& pen, Point a, Point b) {
    // ApplyPen has already checked the painter through P, so the draw below uses it directly.
    ApplyPen(*m_impl, pen);
    StrokeScope scope(*m_impl);
    m_impl->painter->drawLine(QPoint(a.X, a.Y), QPoint(b.X, b.Y));
}

void Graphics::DrawLine(const Pen& pen, PointF a, PointF b) {
    ApplyPen(*m_impl, pen);
    StrokeScope scope(*m_impl);
    m_impl->painter->drawLine(QPointF(a.X, a.Y), QPointF(b.X, b.Y));
}

void Graphics::DrawLines(const Pen& pen, const std::vector<Point>& points) {
    // Fewer than two points draw nothing.
    if (points.size() < 2) return;
    ApplyPen(*m_impl, pen);
    StrokeScope scope(*m_impl);
    QPolygon polyline;
    polyline.reserve(qsizetype(points.size()));
    for (Point pt : points) polyline << QPoint(pt.X, pt.Y);
    m_impl->painter->drawPolyline(polyline);
}

void Graphics::DrawRectangle(const Pen& pen, const Rectangle& rect) {
    StrokeRectangle(*m_impl, pen, rect.X, rect.Y, rect.Width, rect.Height);
}

void Graphics::DrawRectangle(const Pen& pen, const RectangleF& rect) {
    StrokeRectangle(*m_impl, pen, rect.X, rect.Y, rect.Width, rect.Height);
}

void Graphics::DrawEllipse(const Pen& pen, const RectangleF& rect) {
    ApplyPen(*m_impl, pen);
    StrokeScope scope(*m_impl);
    m_impl->painter->drawEllipse(QRectF(rect.X, rect.Y, rect.Width, rect.Height));
}

void Graphics::DrawPolygon(const Pen& pen, const std::vector<Point>& points) {
    // Two points are enough to stroke, drawn as a closed line there and back.
    if (points.size() < 2) return;
    ApplyPen(*m_impl, pen);
    StrokeScope scope(*m_impl);
    QPolygon polygon;
    polygon.reserve(qsizetype(points.size()));
    for (Point pt : points) polygon << QPoint(pt.X, pt.Y);
    m_impl->painter->drawPolygon(polygon);
}

void Graphics::DrawPolygon(const Pen& pen, const std::vector<PointF>& points) {
    if (points.size() < 2) return;
    ApplyPen(*m_impl, pen);
    StrokeScope scope(*m_impl);
    QPolygonF polygon;
    polygon.reserve(qsizetype(points.size()));
    for (PointF pt : points) polygon << QPointF(pt.X, pt.Y);
    m_impl->painter->drawPolygon(polygon);
}

void Graphics::DrawPath(const Pen& pen, const GraphicsPath& path) {
    ApplyPen(*m_impl, pen);
    StrokeScope scope(*m_impl);
    m_impl->painter->drawPath(path.impl().path);
}

// fillRect uses neither the painter's pen nor its brush, so no PrepareFill is needed and the
// caches stay valid.
void Graphics::FillRectangle(const Brush& brush, const Rectangle& rect) {
    if (rect.IsEmpty()) return;
    QPainter& p = P(*m_impl);
    if (auto* solid = AsSolid(brush))
        p.fillRect(QRect(rect.X, rect.Y, rect.Width, rect.Height), ToQColor(solid->GetColor()));
    else
        p.fillRect(QRect(rect.X, rect.Y, rect.Width, rect.Height), ToQBrush(brush));
}

void Graphics::FillRectangle(const Brush& brush, const RectangleF& rect) {
    if (rect.IsEmpty()) return;
    QPainter& p = P(*m_impl);
    if (auto* solid = AsSolid(brush))
        p.fillRect(QRectF(rect.X, rect.Y, rect.Width, rect.Height), ToQColor(solid->GetColor()));
    else
        p.fillRect(QRectF(rect.X, rect.Y, rect.Width, rect.Height), ToQBrush(brush));
}

void Graphics::FillRectangles(const Brush& brush, const std::vector<Rectangle>& rects) {
    if (auto* solid = AsSolid(brush)) {
        QPainter& p = P(*m_impl);
        const QColor color = ToQColor(solid->GetColor());
        for (const Rectangle& r : rects)
            if (!r.IsEmpty()) p.fillRect(QRect(r.X, r.Y, r.Width, r.Height), color);
        return;
    }
    // The brush is converted once for all rectangles.
    const QBrush q = ToQBrush(brush);
    for (const Rectangle& r : rects)
        if (!r.IsEmpty()) P(*m_impl).fillRect(QRect(r.X, r.Y, r.Width, r.Height), q);
}

// Ellipse, polygon and path fills draw with the painter's pen and brush, so PrepareFill sets both
// first.
void Graphics::FillEllipse(const Brush& brush, const RectangleF& rect) {
    PrepareFill(*m_impl, brush);
    m_impl->painter->drawEllipse(QRectF(rect.X, rect.Y, rect.Width, rect.Height));
}

void Graphics::FillPolygon(const Brush& brush, const std::vector<Point>& points) {
    // Fewer than three points enclose nothing; the odd-even rule leaves doubly overlapped areas
    // unfilled.
    if (points.size() < 3) return;
    PrepareFill(*m_impl, brush);
    QPolygon polygon;
    polygon.reserve(qsizetype(points.size()));
    for (Point pt : points) polygon << QPoint(pt.X, pt.Y);
    m_impl->painter->drawPolygon(polygon, Qt::OddEvenFill);
}

void Graphics::FillPolygon(const Brush& brush, const std::vector<PointF>& points) {
    if (points.size() < 3) return;
    PrepareFill(*m_impl, brush);
    QPolygonF polygon;
    polygon.reserve(qsizetype(points.size()));
    for (PointF pt : points) polygon << QPointF(pt.X, pt.Y);
    m_impl->painter->drawPolygon(polygon, Qt::OddEvenFill);
}

void Graphics::FillPath(const Brush& brush, const GraphicsPath& path) {
    PrepareFill(*m_impl, brush);
    m_impl->painter->drawPath(path.impl().path);
}

void Graphics::FillRegion(const Brush& brush, const Region& region) {
    // An infinite region covers the surface: its rectangle is mapped back through the inverse
    // transform so the transformed fill reaches every pixel. A singular transform draws nothing.
    if (region.IsInfinite()) {
        QPainter& p = P(*m_impl);
        bool invertible = false;
        const QTransform inverse = p.transform().inverted(&invertible);
        if (!invertible) return;
        const QRectF all = inverse.mapRect(QRectF(0, 0, m_impl->surfaceSize.Width, m_impl->surfaceSize.Height));
        if (auto* solid = AsSolid(brush))
            p.fillRect(all, ToQColor(solid->GetColor()));
        else
            p.fillRect(all, ToQBrush(brush));
        return;
    }
    // A finite region is filled as its scan rectangles, through FillRectangles.
    FillRectangles(brush, region.GetRegionScans());
}

void Graphics::DrawString(const std::string& text, const Font& font, const Brush& brush, PointF origin,
                          const StringFormat* format) {
    // A point becomes a zero-sized box, which the rectangle overload aligns about.
    DrawString(text, font, brush, RectangleF(origin.X, origin.Y, 0, 0), format);
}

void Graphics::DrawString(const std::string& text, const Font& font, const Brush& brush, const RectangleF& rect,
                          const StringFormat* format) {
    static const StringFormat kDefault = StringFormat::GenericDefault();
    const StringFormat& f = format ? *format : kDefault;
    // Layout is looked up by text, font, box size and format; an empty result returns before any
    // pen or font is set.
    const CachedTextLayout& cached = LayoutTextCached(text, font, {rect.Width, rect.Height}, f);
    const TextLayoutResult& layout = cached.result;
    if (layout.Lines.empty()) return;
    Impl& d = *m_impl;
    QPainter& p = P(d);
    ApplyFont(d, font);
    ApplyTextBrush(d, brush);

    // A zero width or height means no box that way: the text is aligned about the point instead.
    const qreal height = layout.Lines.size() * layout.LineHeight;
    // Worked: two 20-high lines in a 100-high box with Center start 30 below rect.Y; with height 0
    // they centre on rect.Y, starting 20 above it.
    const qreal y = rect.Height > 0 ? rect.Y + AlignOffset(f.LineAlignment, rect.Height - height)
                                    : rect.Y - AlignOffset(f.LineAlignment, height);
    qreal widest = 0;
    for (const TextLine& line : layout.Lines) widest = std::max<qreal>(widest, line.Width);
    const bool limited = rect.Width > 0 && rect.Height > 0;
    // Only a box with both sizes positive can clip, and only when the text overflows it.
    const bool spills = limited && (widest > rect.Width || y < rect.Y || y + height > rect.Y + rect.Height);
    const bool clip = spills && !HasFlag(f.FormatFlags, StringFormatFlags::NoClip);

    if (clip) {
        p.save();
        p.setClipRect(QRectF(rect.X, rect.Y, rect.Width, rect.Height), Qt::IntersectClip);
    }
    DrawTextLines(p, cached, rect.X, y, rect.Width, f);
    if (clip) p.restore();  // pen and font were set before the save, so they survive it
}

SizeF Graphics::MeasureString(const std::string& text, const Font& font) const {
    return LayoutTextCached(text, font, {0, 0}, StringFormat::GenericDefault()).result.Size;
}

SizeF Graphics::MeasureString(const std::string& text, const Font& font, int width, const StringFormat* format) const {
    return LayoutTextCached(text, font, {float(width), 0}, format ? *format : StringFormat::GenericDefault()).result.Size;
}

SizeF Graphics::MeasureString(const std::string& text, const Font& font, SizeF layoutArea, const StringFormat* format) const {
    return LayoutTextCached(text, font, layoutArea, format ? *format : StringFormat::GenericDefault()).result.Size;
}

void Graphics::SetClip(const Rectangle& rect) {
    // Negative sizes become zero, an empty clip that hides all drawing.
    P(*m_impl).setClipRect(QRect(rect.X, rect.Y, std::max(0, rect.Width), std::max(0, rect.Height)), Qt::ReplaceClip);
}

void Graphics::SetClip(const Region& region) {
    QPainter& p = P(*m_impl);
    // An infinite region means no clip at all.
    if (region.IsInfinite())
        p.setClipping(false);
    else
        p.setClipRegion(region.impl().region, Qt::ReplaceClip);
}

void Graphics::SetClip(const GraphicsPath& path) {
    // Through the pixel rasterisation of Region, so a path clip covers whole pixels like a region.
    P(*m_impl).setClipRegion(RasterizePath(path.impl().path), Qt::ReplaceClip);
}

void Graphics::IntersectClip(const Rectangle& rect) {
    QPainter& p = P(*m_impl);
    const QRect r(rect.X, rect.Y, std::max(0, rect.Width), std::max(0, rect.Height));
    // With no clip yet, intersecting with all space gives the rectangle itself, so it replaces.
    p.setClipRect(r, p.hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
}

// An empty rectangle excludes nothing. Without a clip, the base is the whole surface in user
// coordinates, found through the inverse transform, and a singular transform leaves the clip as it
// is.
void Graphics::ExcludeClip(const Rectangle& rect) {
    if (rect.IsEmpty()) return;
    QPainter& p = P(*m_impl);
    QRegion base;
    if (p.hasClipping()) {
        base = p.clipRegion();
    } else {
        bool invertible = false;
        const QTransform inverse = p.transform().inverted(&invertible);
        if (!invertible) return;
        base = QRegion(inverse.mapRect(QRect(0, 0, m_impl->surfaceSize.Width, m_impl->surfaceSize.Height)));
    }
    p.setClipRegion(base - QRegion(rect.X, rect.Y, rect.Width, rect.Height), Qt::ReplaceClip);
}

void Graphics::ResetClip() { P(*m_impl).setClipping(false); }

Region Graphics::Clip() const {
    QPainter& p = P(*m_impl);
    if (!p.hasClipping()) return Region();
    return Internal::FromQRegion(p.clipRegion());
}

RectangleF Graphics::ClipBounds() const {
    QPainter& p = P(*m_impl);
    // With no clip the bounds are kInfiniteRegionBounds, not the surface size.
    if (!p.hasClipping()) return RectangleF(kInfiniteRegionBounds);
    const QRectF b = p.clipBoundingRect();
    return {float(b.x()), float(b.y()), float(b.width()), float(b.height())};
}

bool Graphics::IsClipEmpty() const {
    QPainter& p = P(*m_impl);
    // A Graphics without clipping is never empty; only an active clip with no pixels is.
    return p.hasClipping() && p.clipRegion().isEmpty();
}

// Each call composes with the current transform rather than replacing it.
void Graphics::TranslateTransform(float dx, float dy) { P(*m_impl).translate(dx, dy); }
void Graphics::ScaleTransform(float sx, float sy) { P(*m_impl).scale(sx, sy); }
void Graphics::RotateTransform(float angle) { P(*m_impl).rotate(angle); }
void Graphics::ResetTransform() { P(*m_impl).resetTransform(); }

InterpolationMode Graphics::GetInterpolationMode() const { return m_impl->interpolation; }

// Each mode setter stores the value and updates only its own painter setting, skipping unchanged
// values.
void Graphics::SetInterpolationMode(InterpolationMode mode) {
    if (m_impl->interpolation == mode) return;
    m_impl->interpolation = mode;
    P(*m_impl).setRenderHint(QPainter::SmoothPixmapTransform, SmoothImages(mode));
}

SmoothingMode Graphics::GetSmoothingMode() const { return m_impl->smoothing; }

void Graphics::SetSmoothingMode(SmoothingMode mode) {
    if (m_impl->smoothing == mode) return;
    m_impl->smoothing = mode;
    P(*m_impl).setRenderHint(QPainter::Antialiasing, Antialiased(mode));
}

TextRenderingHint Graphics::GetTextRenderingHint() const { return m_impl->textHint; }

void Graphics::SetTextRenderingHint(TextRenderingHint hint) {
    if (m_impl->textHint == hint) return;
    m_impl->textHint = hint;
    P(*m_impl).setRenderHint(QPainter::TextAntialiasing, TextAntialiased(hint));
}

CompositingMode Graphics::GetCompositingMode() const { return m_impl->compositing; }

void Graphics::SetCompositingMode(CompositingMode mode) {
    if (m_impl->compositing == mode) return;
    m_impl->compositing = mode;
    P(*m_impl).setCompositionMode(mode == CompositingMode::SourceCopy ? QPainter::CompositionMode_Source
                                                                     : QPainter::CompositionMode_SourceOver);
}

// The token is the new depth: the first Save returns 1.
int Graphics::Save() {
    Impl& d = *m_impl;
    P(d).save();
    d.saved.push_back({d.interpolation, d.smoothing, d.textHint, d.compositing});
    return int(d.saved.size());
}

void Graphics::Restore(int state) {
    Impl& d = *m_impl;
    QPainter& p = P(d);
    // Unknown tokens are ignored, as on the platform; a known one also drops every later save.
    if (state < 1 || std::size_t(state) > d.saved.size()) return;
    // Worked: after saves 1, 2 and 3, Restore(2) pops 3 and then 2, restores Qt twice and keeps
    // the modes recorded by save 2.
    Impl::SavedModes modes = d.saved.back();
    while (d.saved.size() >= std::size_t(state)) {
        modes = d.saved.back();
        d.saved.pop_back();
        p.restore();
    }
    d.interpolation = modes.interpolation;
    d.smoothing = modes.smoothing;
    d.textHint = modes.textHint;
    d.compositing = modes.compositing;
    // Qt's restore may have changed pen and font behind the caches, so both are dropped.
    d.lastPen.reset();
    d.lastFont.reset();
}

}  // namespace Toolkit
