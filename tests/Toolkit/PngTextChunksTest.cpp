// Text entries written into encoded PNGs by hand: where they go, which chunk type, valid CRCs.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "PngChunkList.h"
#include "Toolkit/Bitmap.h"
#include "Toolkit/Exceptions.h"
#include "Toolkit/ImageFile.h"
#include "Toolkit/PngTextChunks.h"

using Toolkit::PngTextChunks;

namespace {

// An 8x6 bitmap with one coloured pixel, encoded so every test starts from a real PNG.
std::vector<std::uint8_t> SmallPng() {
    Toolkit::Bitmap bitmap(8, 6);
    bitmap.SetPixel(2, 3, Toolkit::Color::FromArgb(255, 9, 180, 40));
    return Toolkit::ImageFile::EncodePng(bitmap);
}

// A PNG chunk's CRC covers its type bytes followed by its data, not its length, so the two are
// joined before hashing.
std::uint32_t CrcOf(const TestSupport::PngChunk& chunk) {
    std::vector<std::uint8_t> typeAndData(chunk.Type.begin(), chunk.Type.end());
    typeAndData.insert(typeAndData.end(), chunk.Data.begin(), chunk.Data.end());
    return PngTextChunks::Crc32(typeAndData.data(), typeAndData.size());
}

}  // namespace

TEST(PngTextChunksTest, CrcMatchesThePngCheckValues) {
    const std::string check = "123456789";
    // 0xCBF43926 is the published CRC-32 check value for the ASCII digits "123456789".
    EXPECT_EQ(PngTextChunks::Crc32(reinterpret_cast<const std::uint8_t*>(check.data()), check.size()), 0xCBF43926u);
    const std::string iend = "IEND";  // every PNG ends with this chunk and its CRC
    EXPECT_EQ(PngTextChunks::Crc32(reinterpret_cast<const std::uint8_t*>(iend.data()), iend.size()), 0xAE426082u);
}

TEST(PngTextChunksTest, EntriesArePlainTextChunksBeforeTheImageData) {
    // The URI runs past 200 characters, to show that length alone does not move ASCII text into
    // another chunk type.
    const std::string longUri = "file:///home/user/Pictures/" + std::string(200, 'a') + "/My%20Photo%20(1).jpg";
    const std::vector<std::pair<std::string, std::string>> text{
        {"Thumb::URI", longUri}, {"Thumb::MTime", "1700000000"}, {"Comment", "写真"}};
    const auto png = PngTextChunks::Insert(SmallPng(), text);

    const auto chunks = TestSupport::PngChunkList(png);
    // At least IHDR, the three text chunks, one IDAT and IEND: six chunks.
    ASSERT_GE(chunks.size(), 6u);
    EXPECT_EQ(chunks.front().Type, "IHDR");
    EXPECT_EQ(chunks.back().Type, "IEND");
    for (const auto& chunk : chunks) EXPECT_EQ(chunk.Crc, CrcOf(chunk)) << chunk.Type;

    // Straight after IHDR, in the given order: ASCII as tEXt (however long), other text as
    // uncompressed UTF-8 iTXt.
    EXPECT_EQ(chunks[1].Type, "tEXt");
    EXPECT_EQ(std::string(chunks[1].Data.begin(), chunks[1].Data.end()), "Thumb::URI" + std::string(1, '\0') + longUri);
    EXPECT_EQ(chunks[2].Type, "tEXt");
    EXPECT_EQ(TestSupport::PngTextKey(chunks[2]), "Thumb::MTime");
    EXPECT_EQ(chunks[3].Type, "iTXt");
    // The iTXt data holds the keyword and a NUL, compression flag 0, method 0, an empty language
    // tag and its NUL, an empty translated keyword and its NUL, then the UTF-8 text: 7 + 5 + 6 =
    // 18 bytes.
    EXPECT_EQ(std::string(chunks[3].Data.begin(), chunks[3].Data.end()), std::string("Comment\0\0\0\0\0写真", 18));
    // Matches tEXt, iTXt and zTXt alike, so no text chunk may follow the inserted ones.
    for (std::size_t i = 4; i < chunks.size(); ++i) EXPECT_NE(chunks[i].Type.substr(1), "TXt") << i;
    EXPECT_TRUE(std::any_of(chunks.begin() + 4, chunks.end(), [](const auto& c) { return c.Type == "IDAT"; }));
    // (ImageFileTest reads such a file back with its entries.)
}

TEST(PngTextChunksTest, RejectsWhatIsNotAPngAndKeysPngDoesNotAllow) {
    EXPECT_THROW(PngTextChunks::Insert({}, {}), Toolkit::ArgumentException);
    auto notPng = SmallPng();
    // Changing the second signature byte turns the data into something that is not a PNG.
    notPng[1] = 'Q';
    EXPECT_THROW(PngTextChunks::Insert(notPng, {}), Toolkit::ArgumentException);
    // Keys that are empty, longer than 79 bytes, or that hold a newline or a leading or trailing
    // space are refused; the 79-byte key below is the longest accepted.
    const std::string badKeys[] = {"", std::string(80, 'k'), std::string("a\nb"), " lead", "trail "};
    for (const auto& key : badKeys) {
        SCOPED_TRACE(key);
        try {
            PngTextChunks::Insert(SmallPng(), {{key, "v"}});
            ADD_FAILURE() << "accepted";
        } catch (const Toolkit::ArgumentException& e) {
            // Every refusal names the "text" parameter.
            EXPECT_EQ(e.ParamName(), "text");
        }
    }
    EXPECT_NO_THROW(PngTextChunks::Insert(SmallPng(), {{std::string(79, 'k'), "v"}}));
}
