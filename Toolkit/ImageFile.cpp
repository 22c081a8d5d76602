#include "Toolkit/ImageFile.h"

#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QImageReader>
#include <QImageWriter>
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <functional>
#include <mutex>
#include <system_error>

#include "Toolkit/Exceptions.h"
#include "Toolkit/Internal/DrawingImpl.h"
#include "Toolkit/PngTextChunks.h"

namespace Toolkit {

namespace {

// Bounds the read of one picture; camera files are far smaller.
constexpr qint64 kMaxReadBytes = 512LL * 1024 * 1024;
constexpr qint64 kReadChunkBytes = 1024 * 1024;

std::mutex g_hookMutex;
std::function<void(const std::string&, std::int64_t)> g_readChunkHook;

bool Fail(std::string* error, const std::string& path, const std::string& reason) {
    if (error) *error = "画像ファイルを読み込めません: " + path + ": " + reason;
    return false;
}

QSize FitWithin(QSize size, QSize bounds) {
    if (size.width() <= bounds.width() && size.height() <= bounds.height()) return size;
    const double k = std::min(double(bounds.width()) / size.width(), double(bounds.height()) / size.height());
    const int w = std::clamp(int(std::lround(size.width() * k)), 1, bounds.width());
    const int h = std::clamp(int(std::lround(size.height() * k)), 1, bounds.height());
    return {w, h};
}

// A JPEG is complete when an end-of-image marker follows its first scan. Segments before the scan
// are skipped by their lengths, so the end marker of an embedded EXIF preview does not count;
// data appended after the end marker (motion photos) is allowed. Inside entropy-coded data every
// 0xFF byte is stuffed, so FF D9 there can only be the real marker.
bool JpegIsComplete(const QByteArray& bytes) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.constData());
    const qsizetype n = bytes.size();
    if (n < 4 || p[0] != 0xFF || p[1] != 0xD8) return false;
    qsizetype i = 2;
    while (i + 4 <= n) {
        if (p[i] != 0xFF) return false;
        const unsigned char marker = p[i + 1];
        if (marker == 0xFF) {  // fill byte
            ++i;
            continue;
        }
        if (marker == 0xD9) return false;  // ends before any scan
        if ((marker >= 0xD0 && marker <= 0xD7) || marker == 0x01) {
            i += 2;
            continue;
        }
        const qsizetype length = (qsizetype(p[i + 2]) << 8) | p[i + 3];
        if (length < 2) return false;
        if (marker == 0xDA) {
            const qsizetype start = i + 2 + length;
            // Most files end with the marker: then the pixels need no walk (the walk would find
            // this marker at the latest).
            if (n - 2 >= start && p[n - 2] == 0xFF && p[n - 1] == 0xD9) return true;
            for (qsizetype k = std::max<qsizetype>(start, 0); k + 1 < n; ++k)
                if (p[k] == 0xFF && p[k + 1] == 0xD9) return true;
            return false;
        }
        i += 2 + length;
    }
    return false;
}

// True when the JPEG's frame is progressive (SOF2, SOF6, SOF10 or SOF14): its decoder keeps the
// coefficients of the whole picture and decodes every scan, whatever the output size.
bool JpegIsProgressive(const QByteArray& bytes) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.constData());
    const qsizetype n = bytes.size();
    if (n < 4 || p[0] != 0xFF || p[1] != 0xD8) return false;
    qsizetype i = 2;
    while (i + 4 <= n) {
        if (p[i] != 0xFF) return false;
        const unsigned char marker = p[i + 1];
        if (marker == 0xFF) {
            ++i;
            continue;
        }
        if ((marker >= 0xD0 && marker <= 0xD9) || marker == 0x01) {
            i += 2;
            continue;
        }
        if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC)
            return marker == 0xC2 || marker == 0xC6 || marker == 0xCA || marker == 0xCE;
        const qsizetype length = (qsizetype(p[i + 2]) << 8) | p[i + 3];
        if (length < 2) return false;
        i += 2 + length;
    }
    return false;
}

struct FileStamp {
    std::uintmax_t size = 0;
    std::filesystem::file_time_type modified{};
    bool operator==(const FileStamp&) const = default;
};

bool StampOf(const std::string& path, FileStamp* stamp) {
    std::error_code sizeError, timeError;
    stamp->size = std::filesystem::file_size(path, sizeError);
    stamp->modified = std::filesystem::last_write_time(path, timeError);
    return !sizeError && !timeError;
}

bool NotReady(std::string* error, ImageReadStatus* status, const std::string& path) {
    if (status) *status = ImageReadStatus::NotReady;
    return Fail(error, path, "読み込み中にファイルが変更されました");
}

// The whole file, read with ordinary reads: a mapping would turn a file that shrinks meanwhile into
// SIGBUS. Size and modification time are compared before and after, so a file that changed while
// it was read is reported NotReady rather than decoded from a mix of two versions or called broken.
bool ReadBytes(const std::string& path, QByteArray& bytes, std::string* error, ImageReadStatus* status) {
    if (status) *status = ImageReadStatus::Failed;
    std::error_code ec;
    const auto fileStatus = std::filesystem::status(std::filesystem::path(path), ec);
    if (ec || !std::filesystem::exists(fileStatus)) return Fail(error, path, "ファイルが見つかりません");
    // A FIFO or a device would block or never end.
    if (!std::filesystem::is_regular_file(fileStatus)) return Fail(error, path, "通常のファイルではありません");
    FileStamp before;
    if (!StampOf(path, &before)) return Fail(error, path, "ファイルの情報を読み取れません");
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return Fail(error, path, file.errorString().toStdString());
    const qint64 size = qint64(before.size);
    if (size <= 0) return Fail(error, path, "ファイルが空です");
    if (size > kMaxReadBytes) return Fail(error, path, "ファイルが大きすぎます");

    std::function<void(const std::string&, std::int64_t)> hook;
    {
        std::lock_guard lock(g_hookMutex);
        hook = g_readChunkHook;
    }
    bytes.resize(qsizetype(size));
    qint64 done = 0;
    while (done < size) {
        const qint64 got = file.read(bytes.data() + done, std::min(kReadChunkBytes, size - done));
        if (got <= 0) break;
        done += got;
        if (hook) hook(path, done);
    }
    FileStamp after;
    if (!StampOf(path, &after) || after != before) return NotReady(error, status, path);
    if (done != size) return Fail(error, path, "ファイルを読み取れません");
    return true;
}

bool CheckHeader(QImageReader& reader, const std::string& path, std::int64_t pixelLimit, QSize* raw, std::string* error) {
    *raw = reader.size();
    if (!raw->isValid() || raw->isEmpty())
        return Fail(error, path, "画像形式を認識できないか、ファイルが壊れています (" + reader.errorString().toStdString() + ")");
    const std::int64_t pixels = std::int64_t(raw->width()) * raw->height();
    if (pixelLimit > 0 && pixels > pixelLimit)
        return Fail(error, path, "画像が大きすぎます (" + std::to_string(raw->width()) + "x" + std::to_string(raw->height()) + ")");
    return true;
}

std::unique_ptr<Bitmap> ToBitmap(QImage image, const std::string& path, std::string* error) {
    try {
        // Opaque pictures are stored as RGB32, the fastest source for the painter.
        const PixelFormat format = image.hasAlphaChannel() ? PixelFormat::Format32bppArgb : PixelFormat::Format24bppRgb;
        return BitmapAccess::Create(std::move(image), format);
    } catch (const ArgumentException&) {
        Fail(error, path, "メモリが不足しています");
        return nullptr;
    }
}

}  // namespace

std::unique_ptr<Bitmap> ImageFile::DecodeScaled(const std::string& path, Size maxSize, std::int64_t pixelLimit,
                                                Size* originalSize, std::string* error, ImageReadStatus* status) {
    if (status) *status = ImageReadStatus::Failed;
    if (originalSize) *originalSize = {};
    if (maxSize.Width <= 0 || maxSize.Height <= 0) {
        Fail(error, path, "縮小サイズが無効です");
        return nullptr;
    }
    QByteArray bytes;
    if (!ReadBytes(path, bytes, error, status)) return nullptr;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setAutoTransform(true);
    QSize raw;
    if (!CheckHeader(reader, path, pixelLimit, &raw, error)) return nullptr;
    const bool jpeg = reader.format() == "jpeg";
    if (jpeg && !JpegIsComplete(bytes)) {
        Fail(error, path, "ファイルが途中で切れています");
        return nullptr;
    }
    // A picture read at full resolution costs in proportion to all its pixels, however small the
    // result; above the limit it is refused (the caller shows its placeholder) rather than decoded.
    const bool progressive = jpeg && JpegIsProgressive(bytes);
    const std::int64_t fullLimit = !jpeg ? FullResolutionPixelLimit : progressive ? ProgressiveJpegPixelLimit : 0;
    if (fullLimit > 0 && std::int64_t(raw.width()) * raw.height() > fullLimit) {
        Fail(error, path,
             "画像が大きすぎて縮小できません (" + std::to_string(raw.width()) + "x" + std::to_string(raw.height()) +
                 (progressive ? "、プログレッシブ JPEG" : "") + "、上限 " + std::to_string(fullLimit / 1'000'000) + " メガピクセル)");
        return nullptr;
    }

    const bool transposed = (reader.transformation() & QImageIOHandler::TransformationRotate90) != 0;
    const QSize oriented = transposed ? raw.transposed() : raw;
    if (originalSize) *originalSize = {oriented.width(), oriented.height()};
    const QSize fitted = FitWithin(oriented, QSize(maxSize.Width, maxSize.Height));
    const QSize target = transposed ? fitted.transposed() : fitted;
    if (target != raw) reader.setScaledSize(target);

    QImage image;
    if (!reader.read(&image) || image.isNull()) {
        Fail(error, path, reader.errorString().toStdString());
        return nullptr;
    }
    auto bitmap = ToBitmap(std::move(image), path, error);
    if (bitmap && status) *status = ImageReadStatus::Decoded;
    return bitmap;
}

namespace {

std::unique_ptr<Bitmap> ReadWholeWithText(const std::string& path, ImageTextEntries* text, std::int64_t pixelLimit,
                                          std::string* error, ImageReadStatus* status, bool pngOnly) {
    if (status) *status = ImageReadStatus::Failed;
    if (text) text->clear();
    QByteArray bytes;
    if (!ReadBytes(path, bytes, error, status)) return nullptr;
    static constexpr char kPngSignature[] = "\x89PNG\r\n\x1a\n";
    if (pngOnly && !bytes.startsWith(QByteArrayView(kPngSignature, 8))) {
        Fail(error, path, "PNG ではありません");
        return nullptr;
    }
    // Every chunk up to the end marker must fit in the file: the decoder would otherwise allocate
    // (and wait for) whatever length a damaged chunk claims.
    if (pngOnly) {
        const auto* data = reinterpret_cast<const unsigned char*>(bytes.constData());
        const std::size_t size = std::size_t(bytes.size());
        std::size_t at = 8;
        while (at + 12 <= size) {
            const std::size_t length = (std::size_t(data[at]) << 24) | (std::size_t(data[at + 1]) << 16) |
                                       (std::size_t(data[at + 2]) << 8) | std::size_t(data[at + 3]);
            if (length > size - at - 12) {
                Fail(error, path, "PNG のチャンクがファイルに収まっていません");
                return nullptr;
            }
            const bool end = std::memcmp(data + at + 4, "IEND", 4) == 0;
            at += 12 + length;
            if (end) break;
        }
    }
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    if (pngOnly) {
        reader.setFormat("png");
        reader.setAutoDetectImageFormat(false);
    }
    QSize raw;
    if (!CheckHeader(reader, path, pixelLimit, &raw, error)) return nullptr;
    QImage image;
    if (!reader.read(&image) || image.isNull()) {
        Fail(error, path, reader.errorString().toStdString());
        return nullptr;
    }
    if (text) {
        // Text chunks after the image data are only known once the image has been read.
        for (const QString& key : image.textKeys()) text->emplace_back(key.toStdString(), image.text(key).toStdString());
    }
    auto bitmap = ToBitmap(std::move(image), path, error);
    if (bitmap && status) *status = ImageReadStatus::Decoded;
    return bitmap;
}

}  // namespace

std::unique_ptr<Bitmap> ImageFile::ReadWithText(const std::string& path, ImageTextEntries* text, std::int64_t pixelLimit,
                                                std::string* error, ImageReadStatus* status) {
    return ReadWholeWithText(path, text, pixelLimit, error, status, false);
}

std::unique_ptr<Bitmap> ImageFile::ReadPngWithText(const std::string& path, ImageTextEntries* text,
                                                   std::int64_t pixelLimit, std::string* error, ImageReadStatus* status) {
    return ReadWholeWithText(path, text, pixelLimit, error, status, true);
}

void ImageFile::SetReadChunkHookForTesting(std::function<void(const std::string& path, std::int64_t bytesRead)> hook) {
    std::lock_guard lock(g_hookMutex);
    g_readChunkHook = std::move(hook);
}

std::vector<std::uint8_t> ImageFile::EncodePng(const Bitmap& bitmap, const ImageTextEntries& text, int compressionSpeed) {
    QByteArray encoded;
    {
        QBuffer buffer(&encoded);
        buffer.open(QIODevice::WriteOnly);
        QImageWriter writer(&buffer, "png");
        writer.setQuality(std::clamp(compressionSpeed, 0, 100));
        if (!writer.write(bitmap.impl().image))
            throw IOException("PNG に変換できません: " + writer.errorString().toStdString());
    }
    std::vector<std::uint8_t> bytes(encoded.begin(), encoded.end());
    // The entries are written by hand: Qt compresses long texts into zTXt, which many readers skip.
    if (!text.empty()) bytes = PngTextChunks::Insert(bytes, text);
    return bytes;
}

}  // namespace Toolkit
