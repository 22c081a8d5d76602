// Files that change while they are read: a photo still being copied in, synced or rewritten. The
// read must neither crash (a mapped file that shrinks raises SIGBUS) nor call the file broken; it
// reports NotReady so that the caller tries again later.
#include <gtest/gtest.h>

#include <QImage>
#include <QImageWriter>
#include <chrono>
#include <filesystem>
#include <functional>
#include <random>
#include <string>

#include "Toolkit/ImageFile.h"
#include "support/UniqueTempDir.h"

using namespace Toolkit;
namespace fs = std::filesystem;

namespace {

// Noise does not compress, so the file spans several read chunks.
void WriteLargePng(const fs::path& path) {
    // 1100 by 1000 pixels of noise are enough to pass the 3 MiB check below.
    QImage image(1100, 1000, QImage::Format_RGB32);
    std::mt19937 random(7);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        // Random 24 bits of colour, with alpha forced opaque.
        for (int x = 0; x < image.width(); ++x) line[x] = 0xFF000000u | (random() & 0xFFFFFFu);
    }
    QImageWriter writer(QString::fromStdString(path.string()), "png");
    writer.setQuality(100);  // fastest: stored, not squeezed
    ASSERT_TRUE(writer.write(image));
    // 3 MiB is 3,145,728 bytes, so the read spans several chunks and the hook fires before the
    // end.
    ASSERT_GT(fs::file_size(path), std::uintmax_t(3) * 1024 * 1024);
}

class ImageFileChangingTest : public ::testing::Test {
protected:
    // Clears the hook even when a test fails before clearing it itself.
    void TearDown() override { ImageFile::SetReadChunkHookForTesting({}); }
    TestSupport::UniqueTempDir dir{"cc-changing"};
};

// A named change that is applied to the file once, during the read.
struct Change {
    const char* name;
    std::function<void(const fs::path&)> apply;
};

TEST_F(ImageFileChangingTest, AFileThatChangesDuringTheReadIsNotReadyNotBroken) {
    // Each case changes something different: size down (to 70,000 bytes or zero), size up by 4096
    // bytes, modification time moved 3 seconds with the size unchanged, and a rename that swaps in
    // a half-length copy under the same path.
    const Change changes[] = {
        {"shrinks", [](const fs::path& p) { fs::resize_file(p, 70'000); }},
        {"shrinks to nothing", [](const fs::path& p) { fs::resize_file(p, 0); }},
        {"grows", [](const fs::path& p) { fs::resize_file(p, fs::file_size(p) + 4096); }},
        {"rewritten in place",
         [](const fs::path& p) { fs::last_write_time(p, fs::last_write_time(p) + std::chrono::seconds(3)); }},
        {"replaced by a rename",
         [](const fs::path& p) {
             fs::copy_file(p, p.string() + ".new");
             fs::resize_file(p.string() + ".new", fs::file_size(p) / 2);
             fs::rename(p.string() + ".new", p);
         }},
    };
    for (const Change& change : changes) {
        for (bool withText : {false, true}) {
            // Each change is tried with both read paths.
            SCOPED_TRACE(std::string(change.name) + (withText ? ", read with text" : ", scaled decode"));
            const fs::path path = dir / "photo.png";
            // The rename case leaves a different, shorter file behind, so every case starts from a
            // fresh write.
            fs::remove(path);
            WriteLargePng(path);
            int calls = 0;
            ImageFile::SetReadChunkHookForTesting([&](const std::string& read, std::int64_t) {
                // The hook fires for each chunk; ++calls == 1 applies the change at the first
                // chunk only, after the read has begun, and the path check ignores reads of other
                // files.
                if (read == path.string() && ++calls == 1) change.apply(path);
            });
            std::string error;
            ImageReadStatus status = ImageReadStatus::Decoded;
            std::unique_ptr<Bitmap> bitmap;
            if (withText) {
                ImageTextEntries text;
                bitmap = ImageFile::ReadWithText(path.string(), &text, ImageFile::DefaultPixelLimit, &error, &status);
            } else {
                bitmap = ImageFile::DecodeScaled(path.string(), {128, 128}, ImageFile::DefaultPixelLimit, nullptr, &error,
                                                 &status);
            }
            // Cleared before the assertions, so a failing check cannot leave the change armed for
            // later reads.
            ImageFile::SetReadChunkHookForTesting({});
            // Proves the change really took place during the read.
            EXPECT_GE(calls, 1);
            EXPECT_EQ(bitmap, nullptr);
            EXPECT_EQ(status, ImageReadStatus::NotReady) << error;
            EXPECT_FALSE(error.empty());
        }
    }
}

TEST_F(ImageFileChangingTest, AQuietFileDecodesAndAQuietTruncatedOneIsBroken) {
    const fs::path path = dir / "photo.png";
    WriteLargePng(path);
    std::int64_t lastRead = 0;
    // Each call overwrites lastRead, so it ends holding the figure from the final chunk.
    ImageFile::SetReadChunkHookForTesting([&](const std::string&, std::int64_t bytesRead) { lastRead = bytesRead; });

    // Preset to the wrong answer, so the check proves the call sets status.
    ImageReadStatus status = ImageReadStatus::Failed;
    EXPECT_NE(ImageFile::DecodeScaled(path.string(), {128, 128}, ImageFile::DefaultPixelLimit, nullptr, nullptr, &status),
              nullptr);
    EXPECT_EQ(status, ImageReadStatus::Decoded);
    // The last figure equals the file size: bytesRead is a running total, and the whole file was
    // read.
    EXPECT_EQ(lastRead, std::int64_t(fs::file_size(path)));

    // Cut short before the read began and left alone since: damaged, and retrying will not help.
    fs::resize_file(path, fs::file_size(path) / 3);
    std::string error;
    EXPECT_EQ(ImageFile::DecodeScaled(path.string(), {128, 128}, ImageFile::DefaultPixelLimit, nullptr, &error, &status),
              nullptr);
    EXPECT_EQ(status, ImageReadStatus::Failed) << error;

    // Preset to Decoded, so Failed is known to come from this call on the missing file.
    status = ImageReadStatus::Decoded;
    EXPECT_EQ(ImageFile::DecodeScaled((dir / "missing.png").string(), {128, 128}, ImageFile::DefaultPixelLimit, nullptr,
                                      nullptr, &status),
              nullptr);
    // A missing file is Failed, not NotReady.
    EXPECT_EQ(status, ImageReadStatus::Failed);
}

}  // namespace
