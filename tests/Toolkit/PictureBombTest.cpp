// Picture bombs: files of a few hundred kilobytes that declare 8,000 to 11,000 pixels a side. Each
// becomes a thumbnail or a clean refusal within a bounded amount of memory. The bombs are made and
// decoded by a probe process of its own, whose peak resident size is the decode's alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <sstream>
#include <string>

#include "Toolkit/ImageFile.h"
#include "support/ChildProcess.h"
#include "support/UniqueTempDir.h"

#ifdef CC_IMAGE_PROBE

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif

std::map<std::string, std::string> Fields(const std::string& output) {
    std::map<std::string, std::string> fields;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);)
        if (const auto eq = line.find('='); eq != std::string::npos) fields[line.substr(0, eq)] = line.substr(eq + 1);
    return fields;
}

struct Bomb {
    const char* name;
    int width, height;
    const char* kind;
    bool decodes;  // else refused before its pixels are decoded
};

TEST(PictureBombTest, EachBecomesAThumbnailOrARefusalWithinAFewHundredMegabytes) {
    TestSupport::UniqueTempDir folder("cc-bombs");
    const Bomb bombs[] = {
        {"baseline.jpg", 10000, 10000, "jpeg", true},  // shrinks while it is read
        {"progressive.jpg", 10000, 8000, "progressive-jpeg", false},
        {"rgb.png", 8000, 8000, "png", false},
        {"rgb-huge.png", 11000, 11000, "png", false},
        {"gray.png", 11000, 11000, "gray-png", false},
        {"below-the-limit.png", 7000, 7000, "png", true},
        {"progressive-below-the-limit.jpg", 6000, 4000, "progressive-jpeg", true},
    };
    for (const Bomb& bomb : bombs) {
        SCOPED_TRACE(bomb.name);
        const std::string path = (folder / bomb.name).string();
        const auto made = TestSupport::RunChild(
            {CC_IMAGE_PROBE, "make", path, std::to_string(bomb.width), std::to_string(bomb.height), bomb.kind});
        ASSERT_EQ(made.ExitCode, 0);
        const auto decoded = TestSupport::RunChild({CC_IMAGE_PROBE, "decode", path, "256"});
        ASSERT_EQ(decoded.ExitCode, 0) << decoded.Output;
        auto fields = Fields(decoded.Output);
        if (bomb.decodes) {
            EXPECT_EQ(fields["status"], "decoded") << fields["error"];
            // Fitted into the box, proportions kept.
            const int longSide = 256;
            const int shortSide = int(std::lround(256.0 * std::min(bomb.width, bomb.height) / std::max(bomb.width, bomb.height)));
            EXPECT_EQ(fields["size"], std::to_string(bomb.width >= bomb.height ? longSide : shortSide) + "x" +
                                          std::to_string(bomb.width >= bomb.height ? shortSide : longSide));
        } else {
            EXPECT_EQ(fields["status"], "failed");
            // The refusal says why, with the declared size.
            EXPECT_NE(fields["error"].find(std::to_string(bomb.width) + "x" + std::to_string(bomb.height)), std::string::npos)
                << fields["error"];
        }
        // The sanitizers' shadow memory and quarantine would count against the bound.
        if (!kSanitized) EXPECT_LT(std::stol(fields["peak-growth-kb"]), 300L * 1024) << decoded.Output;
    }
}

}  // namespace

#endif
