/*
 * Implements Bitmap over a QImage held in an Impl, together with the requested PixelFormat. The
 * two RGB formats are stored as RGB32 and the others as premultiplied ARGB32. Every bitmap passes
 * through MakeImpl, which converts the storage and assigns a process-wide id, whether it is
 * created empty, loaded from a file, cloned or scaled. SetPixel, MakeTransparent, a write-mode
 * UnlockBits and Touch each bump the Impl's generation, and IsOpaque uses that counter to reuse
 * its cached scan. LockBits and UnlockBits must come in pairs: the Impl's locked flag refuses a
 * second lock and refuses an unlock without a lock. File loading checks that the path is a regular
 * file and that the header size fits the limits before any pixel is decoded.
 */
#include "Toolkit/Bitmap.h"
#include "Toolkit/ImageFile.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>
#include <algorithm>
#include <atomic>
#include <climits>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <optional>

#include "Toolkit/AtomicFileWriter.h"
#include "Toolkit/Exceptions.h"
#include "Toolkit/Internal/DrawingImpl.h"

namespace Toolkit {

namespace {

// Starts at 1 and is only ever advanced by fetch_add, so each MakeImpl call gets a distinct id.
// Relaxed ordering is enough because the counter only has to hand out distinct values.
std::atomic<std::uint64_t> s_nextId{1};

// The two formats without alpha; their storage keeps the alpha byte at 0xFF.
bool IsRgbFormat(PixelFormat f) { return f == PixelFormat::Format24bppRgb || f == PixelFormat::Format32bppRgb; }

// Guards the constructor and LockBits against values outside the four declared formats, such as a
// cast integer, which fall through the switch to false.
bool IsKnownFormat(PixelFormat f) {
    switch (f) {
        case PixelFormat::Format24bppRgb:
        case PixelFormat::Format32bppRgb:
        case PixelFormat::Format32bppArgb:
        case PixelFormat::Format32bppPArgb:
            return true;
    }
    return false;
}

// Only two storage layouts exist, so pixel code reads one 32-bit word per pixel for every format,
// 24bpp included.
QImage::Format StorageFor(PixelFormat f) {
    return IsRgbFormat(f) ? QImage::Format_RGB32 : QImage::Format_ARGB32_Premultiplied;
}

// Converts only when the storage differs. A null result, for example from a failed allocation,
// becomes ArgumentException, which FromLoaded maps to an out-of-memory message.
std::unique_ptr<Bitmap::Impl> MakeImpl(QImage image, PixelFormat format) {
    const QImage::Format storage = StorageFor(format);
    if (image.format() != storage) image = std::move(image).convertToFormat(storage);
    if (image.isNull()) throw ArgumentException("image", "画像を変換できません。");
    auto impl = std::make_unique<Bitmap::Impl>();
    impl->image = std::move(image);
    impl->format = format;
    impl->id = s_nextId.fetch_add(1, std::memory_order_relaxed);
    return impl;
}

// The message shared by every load failure: a fixed prefix, then the path, then the reason.
std::string LoadError(const std::string& path, const std::string& reason) {
    return "画像ファイルを読み込めません: " + path + ": " + reason;
}


// Opens a reader for a regular file only: a FIFO or device would block or never end.
std::optional<std::string> CheckFile(const std::string& path) {
    // The error_code overload keeps status from throwing; any error is reported as a missing file.
    std::error_code ec;
    const auto status = std::filesystem::status(std::filesystem::path(path), ec);
    if (ec || !std::filesystem::exists(status)) return std::string("ファイルが見つかりません");
    if (!std::filesystem::is_regular_file(status)) return std::string("通常のファイルではありません");
    return std::nullopt;
}

// Tells whether the auto-applied orientation swaps width and height, so a header size can be
// transposed to the shown size.
bool Rotates90(const QImageReader& reader) {
    return (reader.transformation() & QImageIOHandler::TransformationRotate90) != 0;
}

// What a file decode yields: the image, and a format chosen from whether it has alpha.
struct Loaded {
    QImage image;
    PixelFormat format = PixelFormat::Format32bppArgb;
};

// Decodes a file; the header is checked (size, decoder limit) before any pixel is decoded.
std::optional<Loaded> Load(const std::string& path, std::string* error) {
    // Writes the reason only when the caller passed an error string, and always yields nullopt, so
    // each check can return through it.
    auto fail = [&](const std::string& reason) -> std::optional<Loaded> {
        if (error) *error = LoadError(path, reason);
        return std::nullopt;
    };
    if (auto problem = CheckFile(path)) return fail(*problem);

    QImageReader reader(QString::fromStdString(path));
    // Content-based detection lets a file with a misleading extension still decode; autoTransform
    // applies the EXIF orientation while reading.
    reader.setDecideFormatFromContent(true);
    reader.setAutoTransform(true);
    // size() reads only the header; an invalid or empty size means the format is unknown or the
    // header is damaged.
    const QSize raw = reader.size();
    if (!raw.isValid() || raw.isEmpty())
        return fail("画像形式を認識できないか、ファイルが壊れています (" + reader.errorString().toStdString() + ")");

    const QSize target = raw;
    // Four stored bytes per pixel. For example, 20000 x 30000 needs 2 400 000 000 bytes, which is
    // over INT_MAX (2 147 483 647), so the file is refused. allocationLimit is in megabytes, and
    // zero means no limit, hence the limit > 0 test.
    const qint64 bytes = qint64(target.width()) * target.height() * 4;
    const qint64 limit = qint64(QImageReader::allocationLimit()) * 1024 * 1024;
    if ((limit > 0 && bytes > limit) || bytes > qint64(INT_MAX))
        return fail("画像が大きすぎます (" + std::to_string(target.width()) + "x" + std::to_string(target.height()) + ")");

    QImage image;
    // Only here are the pixels decoded; a failed read or a null image reports the reader's error.
    if (!reader.read(&image) || image.isNull()) return fail(reader.errorString().toStdString());
    Loaded result;
    // Files without alpha get Format24bppRgb and so are stored as RGB32.
    result.format = image.hasAlphaChannel() ? PixelFormat::Format32bppArgb : PixelFormat::Format24bppRgb;
    result.image = std::move(image);
    return result;
}

// Turns the ArgumentException from MakeImpl into a null result with an out-of-memory reason, so
// the Try loaders return null instead of throwing on that path.
std::unique_ptr<Bitmap> FromLoaded(Loaded loaded, const std::string& path, std::string* error) {
    try {
        return BitmapAccess::Create(std::move(loaded.image), loaded.format);
    } catch (const ArgumentException&) {
        if (error) *error = LoadError(path, "メモリが不足しています");
        return nullptr;
    }
}

// Converts premultiplied storage back to straight ARGB wherever callers see colours.
inline std::uint32_t Unpremultiply(std::uint32_t p) { return qUnpremultiply(p); }

}  // namespace

// Ends each painter in the list that is still active before the image it paints into is destroyed.
Bitmap::Impl::~Impl() {
    for (QPainter* painter : painters)
        if (painter->isActive()) painter->end();
}

// A null image is rejected with ArgumentNullException before any conversion.
std::unique_ptr<Bitmap> BitmapAccess::Create(QImage image, PixelFormat format) {
    if (image.isNull()) throw ArgumentNullException("image");
    return std::unique_ptr<Bitmap>(new Bitmap(MakeImpl(std::move(image), format)));
}

// Images without alpha get Format32bppRgb and are stored as RGB32.
std::unique_ptr<Bitmap> BitmapAccess::FromQImage(QImage image) {
    const PixelFormat format = image.hasAlphaChannel() ? PixelFormat::Format32bppArgb : PixelFormat::Format32bppRgb;
    return Create(std::move(image), format);
}

Bitmap::Bitmap(int width, int height, PixelFormat format) {
    if (width <= 0) throw ArgumentException("width");
    if (height <= 0) throw ArgumentException("height");
    if (!IsKnownFormat(format)) throw ArgumentException("format");
    // The platform caps a bitmap at what a 32-bit stride times height can address.
    if (qint64(width) * height * 4 > qint64(INT_MAX)) throw ArgumentException("width");
    QImage image(width, height, StorageFor(format));
    // QImage comes back null when it cannot allocate; that is reported against width.
    if (image.isNull()) throw ArgumentException("width");
    // New RGB bitmaps start opaque black, because their alpha byte must stay 0xFF; alpha formats
    // start fully transparent (all zero).
    image.fill(IsRgbFormat(format) ? 0xFF000000u : 0u);
    m_impl = MakeImpl(std::move(image), format);
}

Bitmap::Bitmap(std::unique_ptr<Impl> impl) : m_impl(std::move(impl)) {}
Bitmap::Bitmap(Bitmap&&) noexcept = default;
Bitmap& Bitmap::operator=(Bitmap&&) noexcept = default;
Bitmap::~Bitmap() = default;

// Turns the null result of TryFromFile into an IOException that carries the collected reason.
std::unique_ptr<Bitmap> Bitmap::FromFile(const std::string& path) {
    std::string error;
    auto bitmap = TryFromFile(path, &error);
    if (!bitmap) throw IOException(error);
    return bitmap;
}

std::unique_ptr<Bitmap> Bitmap::FromFileScaled(const std::string& path, Size maxSize) {
    // Non-positive bounds are rejected here, before any file access.
    if (maxSize.Width <= 0 || maxSize.Height <= 0) throw ArgumentOutOfRangeException("maxSize");
    std::string error;
    auto bitmap = TryFromFileScaled(path, maxSize, &error);
    if (!bitmap) throw IOException(error);
    return bitmap;
}

std::unique_ptr<Bitmap> Bitmap::TryFromFile(const std::string& path, std::string* error) {
    auto loaded = Load(path, error);
    return loaded ? FromLoaded(std::move(*loaded), path, error) : nullptr;
}

std::unique_ptr<Bitmap> Bitmap::TryFromFileScaled(const std::string& path, Size maxSize, std::string* error) {
    // One scaled decoder for the whole toolkit: it also refuses truncated JPEGs and absurd sizes.
    return ImageFile::DecodeScaled(path, maxSize, ImageFile::DefaultPixelLimit, nullptr, error);
}

Size Bitmap::ReadImageSize(const std::string& path) {
    // Returns an empty Size, without decoding, for a missing or non-regular file or an unreadable
    // header. A 90-degree orientation transposes the size, so a 4000x3000 header reports
    // 3000x4000.
    if (CheckFile(path)) return {};
    QImageReader reader(QString::fromStdString(path));
    reader.setDecideFormatFromContent(true);
    reader.setAutoTransform(true);
    QSize size = reader.size();
    if (!size.isValid() || size.isEmpty()) return {};
    if (Rotates90(reader)) size.transpose();
    return {size.width(), size.height()};
}

std::unique_ptr<Bitmap> Bitmap::Clone() const {
    // Implicitly shared: the pixels are copied only when either side writes (or is being painted).
    return std::unique_ptr<Bitmap>(new Bitmap(MakeImpl(m_impl->image, m_impl->format)));
}

std::unique_ptr<Bitmap> Bitmap::Scaled(Size size) const {
    if (size.Width <= 0 || size.Height <= 0) throw ArgumentOutOfRangeException("size");
    // Stretches to exactly the given size, ignoring aspect ratio; the format is kept and the copy
    // gets a new Id.
    QImage scaled = m_impl->image.scaled(size.Width, size.Height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return std::unique_ptr<Bitmap>(new Bitmap(MakeImpl(std::move(scaled), m_impl->format)));
}

void Bitmap::Save(const std::string& path) const {
    const QString qpath = QString::fromStdString(path);
    // The encoder comes from the lower-cased extension. "a.JPG" writes jpg; a missing or
    // unsupported extension such as "a.xyz" writes PNG under that name.
    QByteArray format = QFileInfo(qpath).suffix().toLower().toLatin1();
    if (format.isEmpty() || !QImageWriter::supportedImageFormats().contains(format)) format = "png";

    // The whole image is encoded into memory before anything touches the disk.
    QByteArray encoded;
    {
        QBuffer buffer(&encoded);
        buffer.open(QIODevice::WriteOnly);
        QImageWriter writer(&buffer, format);
        if (!writer.write(m_impl->image))
            throw IOException("画像ファイルを保存できません: " + path + ": " + writer.errorString().toStdString());
    }
    // The old file survives any failure; a missing folder is an error, as for any other writer.
    const SaveResult saved = AtomicFileWriter().Write(path, std::string_view(encoded.constData(), std::size_t(encoded.size())));
    // Step names the stage that failed, and Error is an errno value passed to strerror.
    if (!saved)
        throw IOException("画像ファイルを保存できません: " + path + ": " + saved.Step + ": " + std::strerror(saved.Error));
}

int Bitmap::Width() const { return m_impl->image.width(); }
int Bitmap::Height() const { return m_impl->image.height(); }
PixelFormat Bitmap::Format() const { return m_impl->format; }

bool Bitmap::IsOpaque() const {
    const Impl& d = *m_impl;
    // RGB storage is opaque by construction. The cache is valid only while opaqueGeneration equals
    // generation; otherwise the scan stops at the first alpha byte below 0xFF and stores the
    // result for this generation. Since they are written through a const Impl, those cache fields
    // must be mutable.
    if (!d.StoresAlpha()) return true;
    if (d.opaqueGeneration == d.generation) return d.opaque;
    bool opaque = true;
    const int w = d.image.width();
    for (int y = 0; y < d.image.height() && opaque; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(d.image.constScanLine(y));
        for (int x = 0; x < w; ++x) {
            if ((row[x] >> 24) != 0xFFu) {
                opaque = false;
                break;
            }
        }
    }
    d.opaque = opaque;
    d.opaqueGeneration = d.generation;
    return opaque;
}

Color Bitmap::GetPixel(int x, int y) const {
    if (x < 0 || x >= Width()) throw ArgumentOutOfRangeException("x");
    if (y < 0 || y >= Height()) throw ArgumentOutOfRangeException("y");
    // Alpha storage is unpremultiplied back to straight ARGB; RGB storage gets alpha 0xFF.
    const std::uint32_t raw = reinterpret_cast<const std::uint32_t*>(m_impl->image.constScanLine(y))[x];
    return Color::FromArgb(m_impl->StoresAlpha() ? Unpremultiply(raw) : (raw | 0xFF000000u));
}

void Bitmap::SetPixel(int x, int y, Color c) {
    if (x < 0 || x >= Width()) throw ArgumentOutOfRangeException("x");
    if (y < 0 || y >= Height()) throw ArgumentOutOfRangeException("y");
    Impl& d = *m_impl;
    const std::uint32_t argb = c.ToArgb();
    // Alpha storage keeps premultiplied values, so 0x80FF0000 is stored as about 0x80800000. RGB
    // storage drops the alpha to 0xFF. The generation bump lets IsOpaque and caches see the
    // change.
    reinterpret_cast<std::uint32_t*>(d.image.scanLine(y))[x] = d.StoresAlpha() ? qPremultiply(argb) : (argb | 0xFF000000u);
    ++d.generation;
}

void Bitmap::MakeTransparent(Color key) {
    Impl& d = *m_impl;
    // Transparency needs alpha, so RGB storage is first converted and the format becomes
    // Format32bppArgb.
    if (!d.StoresAlpha()) {
        d.image.convertTo(QImage::Format_ARGB32_Premultiplied);
        d.format = PixelFormat::Format32bppArgb;
    }
    // Matched like a colour key: red, green and blue equal, whatever the pixel's alpha.
    const std::uint32_t keyRgb = key.ToArgb() & 0x00FFFFFFu;
    const int w = d.image.width();
    for (int y = 0; y < d.image.height(); ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(d.image.scanLine(y));
        for (int x = 0; x < w; ++x)
            if (row[x] != 0 && (Unpremultiply(row[x]) & 0x00FFFFFFu) == keyRgb) row[x] = 0;
    }
    ++d.generation;
}

BitmapData Bitmap::LockBits(const Rectangle& rect, ImageLockMode mode, PixelFormat format) {
    Impl& d = *m_impl;
    // Every check (bounds, mode 1 to 3, format, single lock) runs before any state changes.
    if (rect.Width <= 0 || rect.Height <= 0 || rect.X < 0 || rect.Y < 0 || rect.Right() > Width() ||
        rect.Bottom() > Height())
        throw ArgumentException("rect");
    if (int(mode) < 1 || int(mode) > 3) throw ArgumentException("flags");
    if (!IsKnownFormat(format)) throw ArgumentException("format");
    if (d.locked) throw InvalidOperationException("ビットマップ領域は既にロックされています。");

    BitmapData data;
    data.Width = rect.Width;
    data.Height = rect.Height;
    data.Format = format;
    data.Rect = rect;
    data.Mode = mode;
    const bool read = (int(mode) & int(ImageLockMode::ReadOnly)) != 0;
    const bool write = (int(mode) & int(ImageLockMode::WriteOnly)) != 0;

    // Premultiplied storage serves PArgb as is; opaque storage (0xFFRRGGBB) is already valid
    // PArgb, Argb and 32bppRgb. Everything else goes through a converted copy.
    const bool direct = format != PixelFormat::Format24bppRgb && (!d.StoresAlpha() || format == PixelFormat::Format32bppPArgb);
    // Scan0 points into the image itself at the rectangle's top-left, with the image's stride. For
    // write access bits() is used, which detaches pixels shared with a clone before the caller
    // writes.
    if (direct) {
        uchar* base = write ? d.image.bits() : const_cast<uchar*>(d.image.constBits());
        data.Stride = int(d.image.bytesPerLine());
        data.Scan0 = base + qsizetype(rect.Y) * d.image.bytesPerLine() + qsizetype(rect.X) * 4;
        data.Direct = true;
    } else {
        const bool packed = format == PixelFormat::Format24bppRgb;
        // Width 5 at 24bpp gives 15 bytes, rounded up to 16; the 32-bit formats use width times 4.
        data.Stride = packed ? (rect.Width * 3 + 3) & ~3 : rect.Width * 4;  // rows padded to 4 bytes
        data.Buffer.assign(std::size_t(data.Stride) * rect.Height, 0);
        // The buffer is zero-filled and copied from the image only for read access; a write-only
        // lock starts from zeros.
        if (read) {
            for (int y = 0; y < rect.Height; ++y) {
                const auto* src = reinterpret_cast<const std::uint32_t*>(d.image.constScanLine(rect.Y + y)) + rect.X;
                std::uint8_t* dst = data.Buffer.data() + std::size_t(y) * data.Stride;
                for (int x = 0; x < rect.Width; ++x) {
                    const std::uint32_t argb = d.StoresAlpha() ? Unpremultiply(src[x]) : (src[x] | 0xFF000000u);
                    if (packed) {
                        // Packed pixels hold the B, G and R bytes, the low three bytes of the ARGB
                        // word.
                        dst[x * 3 + 0] = std::uint8_t(argb);
                        dst[x * 3 + 1] = std::uint8_t(argb >> 8);
                        dst[x * 3 + 2] = std::uint8_t(argb >> 16);
                    } else {
                        // 32bppRgb copies get alpha 0xFF; Argb keeps straight alpha.
                        const std::uint32_t v = format == PixelFormat::Format32bppRgb ? (argb | 0xFF000000u) : argb;
                        std::memcpy(dst + x * 4, &v, 4);
                    }
                }
            }
        }
        data.Scan0 = data.Buffer.data();
    }
    // The lock is set only once every step has succeeded.
    d.locked = true;
    return data;
}

void Bitmap::UnlockBits(BitmapData& data) {
    Impl& d = *m_impl;
    if (!d.locked) throw InvalidOperationException("ビットマップはロックされていません。");
    const Rectangle& rect = data.Rect;
    // The data's rectangle is checked again against the bitmap's size.
    if (rect.Width <= 0 || rect.Height <= 0 || rect.X < 0 || rect.Y < 0 || rect.Right() > Width() ||
        rect.Bottom() > Height())
        throw ArgumentException("bitmapdata");
    const bool write = (int(data.Mode) & int(ImageLockMode::WriteOnly)) != 0;

    if (write) {
        if (data.Direct) {
            // Opaque storage must keep 0xFF in the alpha byte whatever the caller wrote there.
            if (!d.StoresAlpha()) {
                for (int y = 0; y < rect.Height; ++y) {
                    auto* row = reinterpret_cast<std::uint32_t*>(d.image.scanLine(rect.Y + y)) + rect.X;
                    for (int x = 0; x < rect.Width; ++x) row[x] |= 0xFF000000u;
                }
            }
        } else if (data.Buffer.size() >= std::size_t(data.Stride) * rect.Height) {
            const bool packed = data.Format == PixelFormat::Format24bppRgb;
            for (int y = 0; y < rect.Height; ++y) {
                auto* dst = reinterpret_cast<std::uint32_t*>(d.image.scanLine(rect.Y + y)) + rect.X;
                const std::uint8_t* src = data.Buffer.data() + std::size_t(y) * data.Stride;
                for (int x = 0; x < rect.Width; ++x) {
                    std::uint32_t argb;
                    if (packed) {
                        // Rebuilt from the B, G, R bytes as an opaque word.
                        argb = 0xFF000000u | (std::uint32_t(src[x * 3 + 2]) << 16) | (std::uint32_t(src[x * 3 + 1]) << 8) |
                               src[x * 3 + 0];
                    } else {
                        std::memcpy(&argb, src + x * 4, 4);
                        if (data.Format == PixelFormat::Format32bppRgb) argb |= 0xFF000000u;
                    }
                    // Written back in storage form: premultiplied, or with alpha forced to 0xFF.
                    dst[x] = d.StoresAlpha() ? qPremultiply(argb) : (argb | 0xFF000000u);
                }
            }
        }
        // Any write-mode unlock bumps the generation, even a direct one with no loop, since the
        // caller may have written through Scan0.
        ++d.generation;
    }
    // Releasing also clears Scan0 and frees the copy buffer, so a stale BitmapData points at no
    // pixels.
    d.locked = false;
    data.Scan0 = nullptr;
    data.Buffer.clear();
    data.Buffer.shrink_to_fit();
}

std::uint64_t Bitmap::Id() const { return m_impl->id; }
std::uint64_t Bitmap::Generation() const { return m_impl->generation; }
// Lets code that changed pixels outside these methods invalidate caches keyed by Generation.
void Bitmap::Touch() { ++m_impl->generation; }

}  // namespace Toolkit
