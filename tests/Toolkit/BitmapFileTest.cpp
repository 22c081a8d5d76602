// Loading and saving bitmaps: broken files must fail with IOException (never crash or hang),
// scaled loading keeps the aspect ratio, never enlarges and follows the EXIF orientation.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <cstdint>
#include <string>

#include "Toolkit/Bitmap.h"
#include "Toolkit/Exceptions.h"

using namespace Toolkit;

namespace {

// Standard reflected CRC-32 with polynomial 0xEDB88320, as PNG chunks use. `0u - (crc & 1u)` is
// all ones when the low bit is set and zero otherwise, so the polynomial is XORed in without a
// branch. The register starts at all ones and the result is inverted.
std::uint32_t Crc32(const QByteArray& bytes) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (char ch : bytes) {
        crc ^= std::uint8_t(ch);
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// Writes v most significant byte first, the byte order PNG uses for lengths, sizes and checksums.
// For example, 60000 becomes 00 00 EA 60.
void AppendBigEndian(QByteArray& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.append(char((v >> shift) & 0xFF));
}

// The length field counts only the data, while the checksum covers the four type characters plus
// the data. An empty data array therefore gives a 12-byte chunk, as used for IEND.
QByteArray PngChunk(const char* type, const QByteArray& data) {
    QByteArray chunk;
    AppendBigEndian(chunk, std::uint32_t(data.size()));
    const QByteArray body = QByteArray(type) + data;
    chunk += body;
    AppendBigEndian(chunk, Crc32(body));
    return chunk;
}

// A well-formed PNG header declaring an image far beyond the decoder's allocation limit.
QByteArray HugeDeclaredPng() {
    // IHDR holds 13 bytes: width, height, bit depth 8, colour type 6 (RGBA), then compression,
    // filter and interlace all 0. 60000 × 60000 pixels at 4 bytes each would be 14.4e9 bytes.
    QByteArray ihdr;
    AppendBigEndian(ihdr, 60000);
    AppendBigEndian(ihdr, 60000);
    ihdr.append(char(8)).append(char(6)).append(char(0)).append(char(0)).append(char(0));
    const QByteArray emptyDeflate("\x78\x9c\x03\x00\x00\x00\x00\x01", 8);
    // Every chunk carries a correct checksum, so the declared size is the only thing the loader
    // can object to.
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + PngChunk("IHDR", ihdr) + PngChunk("IDAT", emptyDeflate) + PngChunk("IEND", {});
}

// Red follows x, green follows y, and blue is the low byte of x XOR y; every pixel is opaque. For
// w = 64 and x = 63, red is 63 * 255 / 64 = 251.
QImage Gradient(int w, int h) {
    QImage image(w, h, QImage::Format_ARGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) image.setPixel(x, y, qRgba((x * 255) / w, (y * 255) / h, (x ^ y) & 255, 255));
    return image;
}

// Inserts an EXIF block with the given orientation right after the JPEG's start-of-image marker.
QByteArray WithExifOrientation(const QByteArray& jpeg, std::uint16_t orientation) {
    // Little-endian TIFF ("II") with a single IFD entry. A SHORT value sits in the first two bytes
    // of the entry's four-byte value slot.
    QByteArray tiff("II*\0", 4);
    tiff.append(char(8)).append(3, '\0');                         // first IFD at offset 8
    tiff.append(char(1)).append(char(0));                         // one entry
    tiff.append(char(0x12)).append(char(0x01));                   // tag 0x0112 Orientation
    tiff.append(char(3)).append(char(0));                         // SHORT
    tiff.append(char(1)).append(3, '\0');                         // count 1
    tiff.append(char(orientation)).append(char(0)).append(2, '\0');  // value
    tiff.append(4, '\0');                                         // no next IFD
    const QByteArray payload = QByteArray("Exif\0\0", 6) + tiff;
    QByteArray app1("\xFF\xE1", 2);
    // The APP1 length counts its own two bytes and the payload, but not the marker. The payload is
    // 6 + 26 = 32 bytes, so the length is 34.
    app1.append(char((payload.size() + 2) >> 8)).append(char((payload.size() + 2) & 0xFF));
    // The first two bytes are the JPEG start-of-image marker, and APP1 must follow it directly.
    return jpeg.left(2) + app1 + payload + jpeg.mid(2);
}

class BitmapFileTest : public ::testing::Test {
protected:
    // Every path handed out by Path lies inside this directory, which QTemporaryDir deletes
    // together with its contents when the fixture is destroyed.
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }

    std::string Path(const char* name) const { return (m_dir.path() + "/" + name).toStdString(); }

    // EXPECT rather than ASSERT means a failed open is recorded while the path is still returned.
    // The file closes when f leaves scope, before any caller reads it.
    std::string Write(const char* name, const QByteArray& bytes) const {
        QFile f(QString::fromStdString(Path(name)));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return Path(name);
    }

    std::string WriteImage(const char* name, const QImage& image, const char* format) const {
        EXPECT_TRUE(image.save(QString::fromStdString(Path(name)), format));
        return Path(name);
    }

    // Returns an empty array when the file cannot be opened.
    static QByteArray ReadAll(const std::string& path) {
        QFile f(QString::fromStdString(path));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    QTemporaryDir m_dir;
};

}  // namespace

TEST_F(BitmapFileTest, BrokenFilesFailWithAClearIOException) {
    const QByteArray png = ReadAll(WriteImage("good.png", Gradient(64, 48), "PNG"));
    // The PNG signature plus the IHDR chunk take 33 bytes. With more than 200 bytes, a cut at half
    // or 20 bytes short of the end keeps the header intact, which is why those cases expect 64x48.
    ASSERT_GT(png.size(), 200);
    QByteArray flippedData = png;
    // XOR with 0x5A flips four bits of the middle byte.
    flippedData[png.size() / 2] = char(flippedData[png.size() / 2] ^ 0x5A);
    QByteArray flippedHeader = png;
    // Changes the width from 64 to 65 without updating the IHDR checksum, so ReadImageSize is
    // expected to report an empty size.
    flippedHeader[19] = char(flippedHeader[19] ^ 0x01);  // inside the IHDR width

    struct Case {
        std::string name, path;
        Size header;  // what ReadImageSize finds without decoding
    };
    // Cases whose header is unreadable expect a default Size. Cases with an intact IHDR expect its
    // declared size, including the 60000x60000 one.
    std::vector<Case> cases = {
        {"missing", Path("does-not-exist.png"), {}},
        {"directory", m_dir.path().toStdString(), {}},
        {"empty", Write("empty.png", {}), {}},
        {"not an image", Write("text.png", "this is not an image at all\n"), {}},
        {"bit flipped header", Write("flipped-header.png", flippedHeader), {}},
        {"truncated half", Write("half.png", png.left(png.size() / 2)), {64, 48}},
        {"truncated tail", Write("tail.png", png.left(png.size() - 20)), {64, 48}},
        {"bit flipped data", Write("flipped.png", flippedData), {64, 48}},
        {"huge declared size", Write("huge.png", HugeDeclaredPng()), {60000, 60000}},
    };
    const std::string fifo = Path("fifo.png");
    // mkfifo can fail, and the case is then skipped. Opening a FIFO that has no writer blocks a
    // reader, so this case checks that loading does not wait on it.
    if (::mkfifo(fifo.c_str(), 0600) == 0) cases.push_back({"fifo (would block a reader)", fifo, {}});

    for (const auto& [name, path, header] : cases) {
        SCOPED_TRACE(name);
        // Every message must start with this fixed text, then the path, then ": ", and a reason
        // must follow.
        const std::string prefix = "画像ファイルを読み込めません: " + path + ": ";
        try {
            Bitmap::FromFile(path);
            ADD_FAILURE() << "FromFile did not throw";
        } catch (const IOException& e) {
            // rfind(prefix, 0) returns 0 only when the message begins with the prefix.
            EXPECT_EQ(std::string(e.what()).rfind(prefix, 0), 0u) << e.what();
            EXPECT_GT(std::string(e.what()).size(), prefix.size()) << "a reason follows the path";
            // Only the huge case declares a width above 10000. Its message must contain the
            // specific size phrase, showing that the header alone caused the rejection.
            if (header.Width > 10000) EXPECT_NE(std::string(e.what()).find("大きすぎます"), std::string::npos) << "rejected before decoding";
        }
        // All four loaders are checked against the same file: the throwing ones must throw
        // IOException, and the Try variants must return nullptr, with TryFromFile filling error
        // with the same prefix.
        EXPECT_THROW(Bitmap::FromFileScaled(path, {32, 32}), IOException);
        std::string error;
        EXPECT_EQ(Bitmap::TryFromFile(path, &error), nullptr);
        EXPECT_EQ(error.rfind(prefix, 0), 0u) << error;
        EXPECT_EQ(Bitmap::TryFromFileScaled(path, {16, 16}), nullptr);
        EXPECT_EQ(Bitmap::ReadImageSize(path), header);
    }
    // A control case: the intact file reports its real size.
    EXPECT_EQ(Bitmap::ReadImageSize(Path("good.png")), Size(64, 48));
}

TEST_F(BitmapFileTest, ScaledLoadingKeepsAspectAndNeverEnlarges) {
    // Worked cases below: 400x200 into 100x100 uses factor min(0.25, 0.5) and gives 100x50; into
    // 50x200, min(0.125, 1) gives 50x25; into 400x10, 0.05 gives 20x10; into 1000x1000 the factor
    // would exceed 1, so the size stays 400x200.
    const std::string png = WriteImage("wide.png", Gradient(400, 200), "PNG");
    // The JPEG is 400x300, so a 64x64 box gives factor 0.16 and 64x48.
    const std::string jpg = WriteImage("wide.jpg", Gradient(400, 300).convertToFormat(QImage::Format_RGB32), "JPEG");
    struct Case {
        std::string path;
        Size max, expected;
    } cases[] = {
        {png, {100, 100}, {100, 50}}, {png, {50, 200}, {50, 25}},    {png, {1000, 1000}, {400, 200}},
        {png, {400, 10}, {20, 10}},   {jpg, {64, 64}, {64, 48}},     {jpg, {4000, 3000}, {400, 300}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path + " into " + ToString(c.max));
        auto b = Bitmap::FromFileScaled(c.path, c.max);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->GetSize(), c.expected);
    }
    // A box with a zero side is rejected as an argument, not as an I/O error.
    EXPECT_THROW(Bitmap::FromFileScaled(png, {0, 10}), ArgumentOutOfRangeException);
}

TEST_F(BitmapFileTest, ExifOrientationTurnsTheImageAndItsSize) {
    QImage landscape = Gradient(400, 200).convertToFormat(QImage::Format_RGB32);
    const std::string plain = WriteImage("plain.jpg", landscape, "JPEG");
    // EXIF orientation 6 turns the picture a quarter turn for display, so 400x200 becomes 200x400.
    const std::string rotated = Write("rotated.jpg", WithExifOrientation(ReadAll(plain), 6));

    // ReadImageSize must apply the orientation too, not only report the stored frame size.
    EXPECT_EQ(Bitmap::ReadImageSize(rotated), Size(200, 400));
    EXPECT_EQ(Bitmap::FromFile(rotated)->GetSize(), Size(200, 400));
    // The bounding box applies to the turned picture: 200x400 into 100x100 is 50x100.
    EXPECT_EQ(Bitmap::FromFileScaled(rotated, {100, 100})->GetSize(), Size(50, 100));
}

TEST_F(BitmapFileTest, SavedFilesLoadBackWithTheirPixelsAndFormat) {
    // The default format keeps alpha, so the untouched pixel (2,2) is expected to load back with
    // alpha 0.
    Bitmap b(5, 4);
    b.SetPixel(0, 0, Color::FromArgb(255, 10, 20, 30));
    b.SetPixel(4, 3, Color::FromArgb(128, 200, 100, 50));
    const std::string path = Path("saved.png");
    b.Save(path);
    auto loaded = Bitmap::FromFile(path);
    EXPECT_EQ(loaded->GetSize(), Size(5, 4));
    EXPECT_EQ(loaded->Format(), PixelFormat::Format32bppArgb);
    EXPECT_EQ(loaded->GetPixel(0, 0), Color::FromArgb(255, 10, 20, 30));
    const Color translucent = loaded->GetPixel(4, 3);
    EXPECT_EQ(translucent.A(), 128);
    // Only red is compared, with a tolerance of 2, because a half-transparent colour can lose
    // precision between storage and file.
    EXPECT_NEAR(translucent.R(), 200, 2);
    EXPECT_EQ(loaded->GetPixel(2, 2).A(), 0);

    Bitmap rgb(8, 8, PixelFormat::Format24bppRgb);
    rgb.Save(Path("photo.jpg"));
    // FF D8 is the JPEG start-of-image marker, which shows that the .jpg extension selected JPEG.
    // The 24bpp format is expected to come back as 24bpp.
    EXPECT_TRUE(ReadAll(Path("photo.jpg")).startsWith("\xFF\xD8"));
    EXPECT_EQ(Bitmap::FromFile(Path("photo.jpg"))->Format(), PixelFormat::Format24bppRgb);
    // An unrecognised extension is expected to fall back to PNG, whose signature starts with byte
    // 0x89 followed by "PNG".
    rgb.Save(Path("unknown.xyz"));
    EXPECT_TRUE(ReadAll(Path("unknown.xyz")).startsWith("\x89PNG"));
}

TEST_F(BitmapFileTest, SaveFailuresThrow) {
    Bitmap b(2, 2);
    // Both a missing parent directory and a target that is itself a directory must throw
    // IOException.
    EXPECT_THROW(b.Save(Path("no-such-dir/x.png")), IOException);
    EXPECT_THROW(b.Save(m_dir.path().toStdString()), IOException);
}
