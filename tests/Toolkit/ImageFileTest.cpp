// The thumbnail pipeline's file operations: the guarded scaled decode (truncated JPEGs, declared
// sizes over the limit, orientation) and PNG text entries.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QImageWriter>
#include <QTemporaryDir>
#include <algorithm>
#include <string>

#include "Toolkit/Bitmap.h"
#include "Toolkit/ImageFile.h"

using namespace Toolkit;

namespace {

// Red ramps across, green ramps down, and blue is the low byte of x XOR y, so the picture is never
// flat.
QImage Pattern(int w, int h) {
    QImage image(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) image.setPixel(x, y, qRgb((x * 255) / w, (y * 255) / h, (x ^ y) & 255));
    return image;
}

// Encodes into memory; nothing reaches the disk until Write.
QByteArray Jpeg(const QImage& image, bool progressive = false) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setProgressiveScanWrite(progressive);
    EXPECT_TRUE(writer.write(image));
    return bytes;
}

// An APP1 segment right after the start marker: EXIF with the given orientation, followed by bytes
// of an embedded preview, whose own end marker (FF D9) sits inside the segment.
QByteArray WithExif(const QByteArray& jpeg, std::uint16_t orientation) {
    QByteArray tiff("II*\0", 4);
    tiff.append(char(8)).append(3, '\0');
    tiff.append(char(1)).append(char(0));
    tiff.append(char(0x12)).append(char(0x01));
    tiff.append(char(3)).append(char(0));
    tiff.append(char(1)).append(3, '\0');
    tiff.append(char(orientation)).append(char(0)).append(2, '\0');
    tiff.append(4, '\0');
    tiff.append("\xFF\xD8\xFF\xD9", 4);  // the tail of an embedded preview
    const QByteArray payload = QByteArray("Exif\0\0", 6) + tiff;
    QByteArray app1("\xFF\xE1", 2);
    // The JPEG segment length is big-endian and counts its own two bytes but not the FF E1 marker,
    // hence payload size plus 2.
    app1.append(char((payload.size() + 2) >> 8)).append(char((payload.size() + 2) & 0xFF));
    // Spliced in right after the two-byte start marker.
    return jpeg.left(2) + app1 + payload + jpeg.mid(2);
}

class ImageFileTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }
    // Writes into the temporary folder and returns the full path; a repeated name overwrites the
    // earlier file.
    std::string Write(const std::string& name, const QByteArray& bytes) const {
        const QString path = m_dir.path() + "/" + QString::fromStdString(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path.toStdString();
    }
    QTemporaryDir m_dir;
};

}  // namespace

TEST_F(ImageFileTest, JpegsCutShortAreRefusedAndCompleteOnesLoad) {
    const QByteArray plain = Jpeg(Pattern(320, 240));
    const QByteArray exif = WithExif(plain, 1);
    const QByteArray progressive = Jpeg(Pattern(320, 240), true);
    struct Case {
        const char* name;
        QByteArray bytes;
        bool loads;
    } cases[] = {
        {"complete", plain, true},
        {"progressive", progressive, true},
        {"data appended after the end (motion photo)", plain + QByteArray(5000, '\x42'), true},
        {"with EXIF preview", exif, true},
        {"cut in the scan", plain.left(plain.size() / 2), false},
        {"cut just before the end marker", plain.left(plain.size() - 2), false},
        {"progressive cut between scans", progressive.left(progressive.size() * 2 / 3), false},
        // The preview's end marker inside the EXIF segment must not pass for the image's own.
        {"EXIF preview, cut in the scan", exif.left(exif.size() / 2), false},
        {"cut in the header", plain.left(100), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        // "p.jpg" is rewritten for each case, so each decode sees only its own bytes.
        auto bitmap = ImageFile::DecodeScaled(Write("p.jpg", c.bytes), {128, 128}, ImageFile::DefaultPixelLimit, nullptr, &error);
        EXPECT_EQ(bitmap != nullptr, c.loads) << error;
        if (bitmap) {
            // 320 by 240 fitted into 128 by 128 scales by 0.4, giving 128 by 96.
            EXPECT_EQ(bitmap->GetSize(), Size(128, 96));
        } else {
            // Every refusal carries a message.
            EXPECT_FALSE(error.empty());
        }
    }
}

TEST_F(ImageFileTest, ScaledDecodeFollowsOrientationAndReportsTheFullSize) {
    const std::string path = Write("turned.jpg", WithExif(Jpeg(Pattern(400, 200)), 6));
    Size original;
    auto bitmap = ImageFile::DecodeScaled(path, {100, 100}, ImageFile::DefaultPixelLimit, &original);
    ASSERT_NE(bitmap, nullptr);
    // Orientation 6 turns the stored 400 by 200 into 200 wide and 400 tall; fitting that into 100
    // by 100 scales by 0.25, giving 50 by 100.
    EXPECT_EQ(bitmap->GetSize(), Size(50, 100));
    // The reported full size is the turned one, not the stored 400 by 200.
    EXPECT_EQ(original, Size(200, 400));
    // Small pictures are never enlarged.
    auto small = ImageFile::DecodeScaled(Write("small.jpg", Jpeg(Pattern(40, 30))), {256, 256});
    ASSERT_NE(small, nullptr);
    EXPECT_EQ(small->GetSize(), Size(40, 30));
}

TEST_F(ImageFileTest, RefusalsComeWithAReason) {
    const std::string good = Write("good.jpg", Jpeg(Pattern(400, 300)));
    // 400 by 300 declares 120,000 pixels, so the limit of 119,999 in the first case is one short.
    struct Case {
        const char* name;
        std::string path;
        Size maxSize;
        std::int64_t limit;
    } cases[] = {
        {"declared size over the limit", good, {64, 64}, 400 * 300 - 1},
        {"no size to fit", good, {0, 64}, ImageFile::DefaultPixelLimit},
        {"folder", m_dir.path().toStdString(), {64, 64}, ImageFile::DefaultPixelLimit},
        {"missing", m_dir.path().toStdString() + "/none.jpg", {64, 64}, ImageFile::DefaultPixelLimit},
        {"empty", Write("empty.png", QByteArray()), {64, 64}, ImageFile::DefaultPixelLimit},
        {"text", Write("text.png", "hello"), {64, 64}, ImageFile::DefaultPixelLimit},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        Size original{1, 1};
        EXPECT_EQ(ImageFile::DecodeScaled(c.path, c.maxSize, c.limit, &original, &error), nullptr);
        // Each reason names the file it refers to.
        EXPECT_NE(error.find(c.path), std::string::npos) << error;
    }
    // A limit of exactly 120,000 passes: a picture whose pixel count equals the limit is decoded.
    EXPECT_NE(ImageFile::DecodeScaled(good, {64, 64}, 400 * 300), nullptr);
}

TEST_F(ImageFileTest, PngTextEntriesRoundTrip) {
    Bitmap bitmap(16, 12, PixelFormat::Format24bppRgb);
    // One known pixel checks that pixel data survives the encode and the read.
    bitmap.SetPixel(1, 2, Color::FromArgb(255, 10, 200, 30));
    // A percent-escaped URI, a non-ASCII comment and a 3000-byte value; each must come back byte
    // for byte.
    const ImageTextEntries text{{"Thumb::URI", "file:///tmp/a%20b.jpg"},
                                {"Thumb::MTime", "1700000000"},
                                {"Comment", "写真のサムネイル"},
                                {"Long", std::string(3000, 'x')}};
    const auto bytes = ImageFile::EncodePng(bitmap, text);
    const std::string path = Write("t.png", QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size())));
    ImageTextEntries read;
    auto loaded = ImageFile::ReadWithText(path, &read);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->GetPixel(1, 2), Color::FromArgb(255, 10, 200, 30));
    for (const auto& entry : text) {
        SCOPED_TRACE(entry.first);
        // Entries are looked up by key, so the order in which they are read back does not matter.
        auto it = std::find_if(read.begin(), read.end(), [&](const auto& e) { return e.first == entry.first; });
        ASSERT_NE(it, read.end());
        EXPECT_EQ(it->second, entry.second);
    }
}

// A file that must be a PNG is refused unread when it is another picture, even a valid one, and
// a PNG under any name is read with its text.
TEST_F(ImageFileTest, PngOnlyReadRefusesOtherFormatsBeforeDecoding) {
    // A valid JPEG under a .png name.
    const std::string jpeg = Write("entry.png", Jpeg(Pattern(40, 30)));
    std::string error;
    ImageReadStatus status = ImageReadStatus::Decoded;
    EXPECT_EQ(ImageFile::ReadPngWithText(jpeg, nullptr, ImageFile::DefaultPixelLimit, &error, &status), nullptr);
    EXPECT_EQ(status, ImageReadStatus::Failed);
    // The reason names the expected format.
    EXPECT_NE(error.find("PNG"), std::string::npos) << error;
    // The general reader accepts the same file, so the refusal comes from the format check and not
    // from damage to the file.
    EXPECT_NE(ImageFile::ReadWithText(jpeg, nullptr), nullptr);

    Bitmap bitmap(8, 6, PixelFormat::Format24bppRgb);
    const auto bytes = ImageFile::EncodePng(bitmap, {{"Thumb::URI", "file:///a.jpg"}});
    // A PNG under a .dat name: the content decides, not the extension.
    const std::string png = Write("entry.dat", QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size())));
    ImageTextEntries text;
    auto read = ImageFile::ReadPngWithText(png, &text);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->Width(), 8);
    ASSERT_EQ(text.size(), 1u);
    EXPECT_EQ(text[0].second, "file:///a.jpg");

    // A chunk that claims more bytes than the file holds is refused before the decoder allocates it.
    QByteArray damaged(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()));
    // A chunk's four-byte big-endian length sits right before its type, so this index is the
    // length's first, most significant byte.
    const qsizetype textChunk = damaged.indexOf("tEXt") - 4;
    ASSERT_GT(textChunk, 0);
    // With that byte set to 0x6C, the declared length is at least 0x6C000000, about 1.8 GB, far
    // more than the file holds.
    damaged[textChunk] = char(0x6C);
    error.clear();
    EXPECT_EQ(ImageFile::ReadPngWithText(Write("damaged.png", damaged), nullptr, ImageFile::DefaultPixelLimit, &error), nullptr);
    EXPECT_NE(error.find("チャンク"), std::string::npos) << error;
}
