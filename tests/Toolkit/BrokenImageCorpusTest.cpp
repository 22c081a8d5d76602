// A corpus of broken pictures made from a few good ones (truncated at many offsets, bit-flipped,
// with absurd declared sizes, under the wrong extension, empty) fed to the thumbnail decode: each
// file must become a thumbnail or a clean failure, never a crash, a hang or a huge allocation.
// Seeds are fixed, so a failing file can be made again from its name.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageWriter>
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "Toolkit/ImageFile.h"
#include "support/UniqueTempDir.h"

#ifdef CC_HAVE_LIBJPEG
#include <jpeglib.h>
#endif

using namespace Toolkit;

namespace {

// A picture with gradients, edges and some noise, so that encoders produce realistic streams.
QImage Picture(int w, int h, QImage::Format format) {
    // The fixed seed 11 gives the same noise on every run. The image is built in ARGB32 and then
    // converted, and alpha ramps left to right only for the ARGB32 and RGBA64 targets.
    QImage image(w, h, QImage::Format_ARGB32);
    std::mt19937 random(11);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int noise = int(random() % 24);
            // max(1, w - 1) avoids a division by zero at width 1. Otherwise alpha runs from 0 at x
            // = 0 to 255 at x = w - 1.
            const int alpha = (x * 255) / std::max(1, w - 1);
            // "/" binds tighter than "^", so red is the gradient XORed with noise below 24.
            image.setPixel(x, y, qRgba((x * 255) / w ^ noise, (y * 255) / h, ((x / 8 + y / 8) % 2) * 200 + noise,
                                       format == QImage::Format_ARGB32 || format == QImage::Format_RGBA64 ? alpha : 255));
        }
    return image.convertToFormat(format);
}

// Encodes into memory. A write failure is recorded, and whatever bytes were produced are still
// returned.
QByteArray Encode(const QImage& image, const char* format, bool progressive = false) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setProgressiveScanWrite(progressive);
    EXPECT_TRUE(writer.write(image)) << format;
    return bytes;
}

#ifdef CC_HAVE_LIBJPEG
// Qt cannot write CMYK; cameras and print workflows do (with an Adobe marker).
QByteArray CmykJpeg(int w, int h) {
    // jpeg_mem_dest allocates the output buffer. It is copied into the QByteArray and released
    // with free only after compression finishes.
    jpeg_compress_struct c{};
    jpeg_error_mgr errors{};
    c.err = jpeg_std_error(&errors);
    jpeg_create_compress(&c);
    unsigned char* out = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&c, &out, &size);
    c.image_width = JDIMENSION(w);
    c.image_height = JDIMENSION(h);
    c.input_components = 4;
    c.in_color_space = JCS_CMYK;
    jpeg_set_defaults(&c);
    jpeg_set_quality(&c, 85, TRUE);
    jpeg_start_compress(&c, TRUE);
    // Each row holds 4 samples per pixel: C follows x, M follows y, Y forms an 8-pixel
    // checkerboard, and K is a constant 40.
    std::vector<JSAMPLE> row(std::size_t(w) * 4);
    while (c.next_scanline < c.image_height) {
        const int y = int(c.next_scanline);
        for (int x = 0; x < w; ++x) {
            row[std::size_t(x) * 4 + 0] = JSAMPLE((x * 255) / w);
            row[std::size_t(x) * 4 + 1] = JSAMPLE((y * 255) / h);
            row[std::size_t(x) * 4 + 2] = JSAMPLE(((x / 8 + y / 8) % 2) * 200);
            row[std::size_t(x) * 4 + 3] = JSAMPLE(40);
        }
        JSAMPROW rows[] = {row.data()};
        jpeg_write_scanlines(&c, rows, 1);
    }
    jpeg_finish_compress(&c);
    jpeg_destroy_compress(&c);
    QByteArray bytes(reinterpret_cast<const char*>(out), qsizetype(size));
    std::free(out);
    return bytes;
}
#endif

// The same CRC-32 as in the PNG chunk helper elsewhere, but computed over a pointer and a length.
std::uint32_t Crc32(const char* data, qsizetype size) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (qsizetype i = 0; i < size; ++i) {
        crc ^= std::uint8_t(data[i]);
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// Overwrites width bytes in place, most significant first. at + width must lie within bytes.
void PutBigEndian(QByteArray& bytes, qsizetype at, std::uint32_t value, int width) {
    for (int i = 0; i < width; ++i) bytes[at + i] = char((value >> (8 * (width - 1 - i))) & 0xFF);
}
void PutLittleEndian(QByteArray& bytes, qsizetype at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes[at + i] = char((value >> (8 * i)) & 0xFF);
}

// The JPEG's frame header with the given declared size (0 height: "defined later", which never comes).
QByteArray JpegDeclaring(QByteArray jpeg, std::uint16_t width, std::uint16_t height) {
    // Scans past the start-of-image marker for the first SOF0, SOF1 or SOF2 marker. Height sits at
    // +5 and width at +7, after the length and precision fields, and i + 9 < size keeps both width
    // bytes in range.
    for (qsizetype i = 2; i + 9 < jpeg.size(); ++i) {
        const auto marker = std::uint8_t(jpeg[i + 1]);
        if (std::uint8_t(jpeg[i]) == 0xFF && (marker == 0xC0 || marker == 0xC1 || marker == 0xC2)) {
            PutBigEndian(jpeg, i + 5, height, 2);
            PutBigEndian(jpeg, i + 7, width, 2);
            return jpeg;
        }
    }
    // Without a frame header, the failure is recorded and the bytes are returned unchanged.
    ADD_FAILURE() << "no frame header";
    return jpeg;
}

// The PNG's header chunk with the given declared size; its checksum fixed, so that only the size is wrong.
QByteArray PngDeclaring(QByteArray png, std::uint32_t width, std::uint32_t height, bool fixChecksum = true) {
    // After the 8-byte signature and the IHDR length and type, width and height sit at 16 and 20.
    // The checksum at 29 covers the 17 bytes from offset 12: the type plus 13 data bytes.
    PutBigEndian(png, 16, width, 4);
    PutBigEndian(png, 20, height, 4);
    if (fixChecksum) PutBigEndian(png, 29, Crc32(png.constData() + 12, 17), 4);
    return png;
}

QByteArray BmpDeclaring(QByteArray bmp, std::uint32_t width, std::uint32_t height) {
    // After the 14-byte BMP file header and the 4-byte info size, width and height sit at 18 and
    // 22, little-endian.
    PutLittleEndian(bmp, 18, width);
    PutLittleEndian(bmp, 22, height);
    return bmp;
}

struct CorpusFile {
    std::string name;
    QByteArray bytes;
};

struct Source {
    std::string name;
    std::string extension;
    QByteArray bytes;
};

// Eight sources always, plus the CMYK JPEG when libjpeg is available. The extension has no dot and
// drives the damage chosen in Corpus.
std::vector<Source> Sources() {
    std::vector<Source> sources = {
        {"baseline", "jpg", Encode(Picture(200, 150, QImage::Format_RGB32), "jpeg")},
        {"progressive", "jpg", Encode(Picture(200, 150, QImage::Format_RGB32), "jpeg", true)},
        {"gray", "jpg", Encode(Picture(120, 90, QImage::Format_Grayscale8), "jpeg")},
        {"rgba8", "png", Encode(Picture(160, 120, QImage::Format_ARGB32), "png")},
        {"rgba16", "png", Encode(Picture(160, 120, QImage::Format_RGBA64), "png")},
        {"gray16", "png", Encode(Picture(100, 80, QImage::Format_Grayscale16), "png")},
        {"indexed", "png", Encode(Picture(100, 80, QImage::Format_RGB32).convertToFormat(QImage::Format_Indexed8), "png")},
        {"bitmap", "bmp", Encode(Picture(90, 70, QImage::Format_RGB32), "bmp")},
    };
#ifdef CC_HAVE_LIBJPEG
    sources.push_back({"cmyk", "jpg", CmykJpeg(180, 120)});
#endif
    return sources;
}

std::vector<CorpusFile> Corpus(const std::vector<Source>& sources) {
    std::vector<CorpusFile> corpus;
    // Three files depend on no source: empty, a single byte, and 4096 bytes from a fixed seed.
    corpus.push_back({"empty.jpg", QByteArray()});
    corpus.push_back({"one-byte.png", QByteArray(1, '\x89')});
    std::mt19937 noise(99);
    QByteArray garbage(4096, '\0');
    for (char& c : garbage) c = char(noise());
    corpus.push_back({"garbage.jpg", garbage});

    for (std::size_t s = 0; s < sources.size(); ++s) {
        const Source& source = sources[s];
        const QByteArray& bytes = source.bytes;
        const std::string stem = source.name + "-";
        const qsizetype n = bytes.size();
        // Every cut in the headers, then cuts spread over the rest.
        for (qsizetype cut = 1; cut < std::min<qsizetype>(n, 96); ++cut)
            corpus.push_back({stem + "cut" + std::to_string(cut) + "." + source.extension, bytes.left(cut)});
        for (int k = 1; k < 40; ++k) {
            // The 39 spread cuts run from 96 towards the end. For n = 2096, k = 1 cuts at 96 +
            // 2000 / 40 = 146.
            const qsizetype cut = 96 + (n - 96) * k / 40;
            corpus.push_back({stem + "cut" + std::to_string(cut) + "." + source.extension, bytes.left(cut)});
        }
        corpus.push_back({stem + "cut-last." + source.extension, bytes.left(n - 1)});
        // Bit flips: a few bits each, anywhere, and in the first bytes where the headers are.
        for (int v = 0; v < 48; ++v) {
            // The seed depends only on the source index and the variant (source 2, variant 5 gives
            // 1205), so each flip file can be rebuilt from its name.
            std::mt19937 random(std::uint32_t(1000 + s * 100 + std::size_t(v)));
            QByteArray flipped = bytes;
            const int flips = 1 + int(random() % 8);
            // Odd variants flip only within the first 256 bytes; even ones flip anywhere. Two
            // flips of the same bit cancel, so a variant can equal its source.
            const qsizetype span = v % 2 ? std::min<qsizetype>(n, 256) : n;
            for (int f = 0; f < flips; ++f) flipped[qsizetype(random() % std::uint32_t(span))] ^= char(1 << (random() % 8));
            corpus.push_back({stem + "flip" + std::to_string(v) + "." + source.extension, flipped});
        }
        // The wrong extension: the content decides.
        corpus.push_back({stem + "named-wrong." + (source.extension == "png" ? "jpg" : "png"), bytes});
        corpus.push_back({stem + "no-extension", bytes});

        if (source.extension == "jpg") {
            // 65535 is the largest value a 16-bit size field holds. A 0 width or height tests the
            // decoder's handling of an empty dimension.
            corpus.push_back({stem + "declares-65535x65535.jpg", JpegDeclaring(bytes, 65535, 65535)});
            corpus.push_back({stem + "declares-height-0.jpg", JpegDeclaring(bytes, 200, 0)});
            corpus.push_back({stem + "declares-width-0.jpg", JpegDeclaring(bytes, 0, 150)});
            // Under the pixel limit but far beyond the data: decoded scaled, with what there is.
            corpus.push_back({stem + "declares-10000x8000.jpg", JpegDeclaring(bytes, 10000, 8000)});
        } else if (source.extension == "png") {
            // The largest signed and unsigned 32-bit widths, with the checksum recomputed so that
            // only the size is implausible.
            corpus.push_back({stem + "declares-2147483647x2147483647.png", PngDeclaring(bytes, 0x7FFFFFFF, 0x7FFFFFFF)});
            corpus.push_back({stem + "declares-4294967295x1.png", PngDeclaring(bytes, 0xFFFFFFFF, 1)});
            corpus.push_back({stem + "declares-100000x100000.png", PngDeclaring(bytes, 100000, 100000)});
            corpus.push_back({stem + "declares-10000x10000.png", PngDeclaring(bytes, 10000, 10000)});
            corpus.push_back({stem + "declares-0x0.png", PngDeclaring(bytes, 0, 0)});
            // The checksum is left stale here, so the header is both huge and corrupt.
            corpus.push_back({stem + "declares-big-bad-checksum.png", PngDeclaring(bytes, 60000, 60000, false)});
        } else if (source.extension == "bmp") {
            corpus.push_back({stem + "declares-2147483647x2147483647.bmp", BmpDeclaring(bytes, 0x7FFFFFFF, 0x7FFFFFFF)});
            // Read as a signed 32-bit value, 0x80000001 is negative, which BMP treats as a
            // top-down image of enormous height.
            corpus.push_back({stem + "declares-top-down-huge.bmp", BmpDeclaring(bytes, 90, 0x80000001u)});
            corpus.push_back({stem + "declares-10000x10000.bmp", BmpDeclaring(bytes, 10000, 10000)});
            corpus.push_back({stem + "declares-0x70.bmp", BmpDeclaring(bytes, 0, 70)});
        }
    }
    return corpus;
}

// Unbroken sources must decode with status Decoded and fit the 64x64 box. nullptr skips reporting
// the original size.
TEST(BrokenImageCorpusTest, GoodSourcesMakeThumbnails) {
    TestSupport::UniqueTempDir dir("cc-corpus");
    for (const Source& source : Sources()) {
        SCOPED_TRACE(source.name);
        const auto path = dir.WriteFile(source.name + "." + source.extension, source.bytes.toStdString());
        std::string error;
        ImageReadStatus status = ImageReadStatus::Failed;
        auto bitmap = ImageFile::DecodeScaled(path.string(), {64, 64}, ImageFile::DefaultPixelLimit, nullptr, &error, &status);
        ASSERT_NE(bitmap, nullptr) << error;
        EXPECT_EQ(status, ImageReadStatus::Decoded);
        EXPECT_LE(bitmap->Width(), 64);
        EXPECT_LE(bitmap->Height(), 64);
    }
}

TEST(BrokenImageCorpusTest, EveryBrokenFileBecomesAThumbnailOrACleanFailure) {
    TestSupport::UniqueTempDir dir("cc-corpus");
    const std::vector<CorpusFile> corpus = Corpus(Sources());
    const Size box{160, 160};
    int decoded = 0, failed = 0;
    double slowest = 0;
    std::string slowestName;
    for (const CorpusFile& file : corpus) {
        SCOPED_TRACE(file.name);
        const auto path = dir.WriteFile(file.name, file.bytes.toStdString());
        std::string error;
        Size original;
        // Starting from NotReady means a decoder that never sets the status fails the check below.
        ImageReadStatus status = ImageReadStatus::NotReady;
        const auto start = std::chrono::steady_clock::now();
        auto bitmap = ImageFile::DecodeScaled(path.string(), box, ImageFile::DefaultPixelLimit, &original, &error, &status);
        // Each decode is timed, but the slowest file is only reported, never asserted.
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        // The comma operator updates both the time and the name together.
        if (seconds > slowest) slowest = seconds, slowestName = file.name;
        if (bitmap) {
            ++decoded;
            EXPECT_EQ(status, ImageReadStatus::Decoded);
            EXPECT_GT(bitmap->Width(), 0);
            EXPECT_GT(bitmap->Height(), 0);
            EXPECT_LE(bitmap->Width(), box.Width);
            EXPECT_LE(bitmap->Height(), box.Height);
        } else {
            ++failed;
            // A file nobody touches is broken, not "still being written".
            EXPECT_EQ(status, ImageReadStatus::Failed) << error;
            EXPECT_FALSE(error.empty());
        }
    }
    // RecordProperty adds these counts to the gtest XML report.
    RecordProperty("files", int(corpus.size()));
    RecordProperty("decoded", decoded);
    RecordProperty("failed", failed);
    // The summary goes to stderr so it shows in the test log whether the test passes or fails.
    std::fprintf(stderr, "broken-image corpus: %zu files, %d thumbnails, %d failures; slowest %.3f s (%s)\n",
                 corpus.size(), decoded, failed, slowest, slowestName.c_str());
}

}  // namespace
