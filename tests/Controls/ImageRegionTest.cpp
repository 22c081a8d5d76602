// The window shape traced from a bitmap: the outline's vertices, the key compare (all four channels,
// 24-bit bitmaps read opaque), the approximations (corner cut, no holes, only the first shape) and
// walks that never come back to the start corner.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CommonControls/Controls/ImageRegion.h"
#include "StateImageTestSupport.h"
#include "Toolkit/Bitmap.h"

using CommonControls::ImageRegion;
using Toolkit::Bitmap;
using Toolkit::Color;
using Toolkit::PixelFormat;
using Toolkit::Point;

namespace {

using ControlsTest::kKey;

// A bitmap from rows of text: '#' opaque (black), '.' key colour.
Bitmap FromRows(const std::vector<std::string>& rows, PixelFormat format = PixelFormat::Format32bppArgb) {
    Bitmap bitmap(int(rows[0].size()), int(rows.size()), format);
    for (int y = 0; y < bitmap.Height(); ++y)
        for (int x = 0; x < bitmap.Width(); ++x) bitmap.SetPixel(x, y, rows[y][x] == '#' ? Color::Black() : kKey);
    return bitmap;
}

// Which pixels the region covers, as rows of text like the input.
std::vector<std::string> Covered(const Toolkit::Region& region, int width, int height) {
    std::vector<std::string> rows(height, std::string(width, '.'));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (region.IsVisible(x, y)) rows[y][x] = '#';
    return rows;
}

}  // namespace

TEST(ImageRegionTest, OpaqueSquareGivesItsOutlineWithTheSouthEastCornerCut) {
    for (PixelFormat format : {PixelFormat::Format32bppArgb, PixelFormat::Format24bppRgb}) {
        SCOPED_TRACE(int(format));
        Bitmap square = FromRows({"###", "###", "###"}, format);
        const std::vector<Point> expected{{0, 0}, {1, 0}, {2, 0}, {3, 0}, {3, 1}, {3, 2}, {1, 3}, {0, 3}, {0, 1}};
        EXPECT_EQ(ImageRegion::TraceOutline(square, kKey), expected);

        auto region = ImageRegion::GetImageRegion(nullptr, square, kKey);
        ASSERT_TRUE(region.has_value());
        EXPECT_EQ(Covered(*region, 3, 3), (std::vector<std::string>{"###", "###", "##."}));
    }
}

TEST(ImageRegionTest, RegionFollowsTheFirstShapeOnlyAndFillsItsHoles) {
    struct Case {
        const char* name;
        std::vector<std::string> bitmap;
        std::vector<std::string> region;
    };
    const Case cases[] = {
        {"a ring keeps its hole filled",
         {"......", ".####.", ".#..#.", ".#..#.", ".####.", "......"},
         {"......", ".####.", ".####.", ".####.", ".###..", "......"}},
        {"a second shape to the right is left out (and the first loses its corner)",
         {"##..##", "##..##", "......"},
         {"##....", "#.....", "......"}},
        {"a second shape below is left out",
         {".##.", ".##.", "....", "####"},
         {".##.", ".#..", "....", "...."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bitmap bitmap = FromRows(c.bitmap);
        auto region = ImageRegion::GetImageRegion(nullptr, bitmap, kKey);
        ASSERT_TRUE(region.has_value());
        EXPECT_EQ(Covered(*region, bitmap.Width(), bitmap.Height()), c.region);
    }
}

TEST(ImageRegionTest, DiagonalMovesFollowTheTable) {
    // A diamond walks south-east, south-west, north-west and north-east.
    Bitmap diamond = FromRows({"..#..", ".###.", "#####", ".###.", "..#.."});
    const std::vector<Point> expected{{2, 0}, {3, 0}, {4, 1}, {4, 3}, {3, 4}, {1, 3}, {0, 2}, {1, 1}};
    EXPECT_EQ(ImageRegion::TraceOutline(diamond, kKey), expected);
}

TEST(ImageRegionTest, BitmapOfKeyPixelsOnlyHasNoRegion) {
    Bitmap empty = FromRows({"....", "...."});
    EXPECT_TRUE(ImageRegion::TraceOutline(empty, kKey).empty());
    EXPECT_FALSE(ImageRegion::GetImageRegion(nullptr, empty, kKey).has_value());
}

TEST(ImageRegionTest, KeyCompareIncludesAlpha) {
    // A key colour no pixel has: the whole bitmap is the shape.
    Bitmap plain = FromRows({"...", "...", "..."});
    EXPECT_EQ(ImageRegion::TraceOutline(plain, Color::Red()).size(), 9u);

    // Read as 24 bits every pixel has alpha 255: a translucent key matches nothing.
    Bitmap rgb(3, 3, PixelFormat::Format24bppRgb);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x) rgb.SetPixel(x, y, Color::White());
    EXPECT_EQ(ImageRegion::TraceOutline(rgb, Color::FromArgb(128, 255, 255, 255)).size(), 9u);
    EXPECT_TRUE(ImageRegion::TraceOutline(rgb, Color::White()).empty());

    // 32 bits: the alpha channel takes part, a translucent pixel is not the opaque key.
    Bitmap argb = FromRows({"...", "...", "..."});
    argb.SetPixel(1, 1, Color::FromArgb(128, 255, 0, 255));
    EXPECT_EQ(ImageRegion::TraceOutline(argb, kKey).front(), (Point{1, 1}));
}

TEST(ImageRegionTest, TransparentKeyAgainstStoredPixels) {
    // Our bitmaps keep premultiplied pixels: a fully transparent pixel has no colour left and reads
    // as transparent black, whatever colour it was given. The key `Transparent` (transparent white)
    // therefore matches none of them, and transparent black matches them all.
    Bitmap argb(3, 3, PixelFormat::Format32bppArgb);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x) argb.SetPixel(x, y, Color::FromArgb(0, 255, 255, 255));
    argb.SetPixel(2, 2, Color::Black());
    EXPECT_EQ(argb.GetPixel(0, 0).ToArgb(), 0u);
    EXPECT_EQ(ImageRegion::TraceOutline(argb, Color::Transparent()).size(), 9u);
    EXPECT_EQ(ImageRegion::TraceOutline(argb, Color::FromArgb(0, 0, 0, 0)).front(), (Point{2, 2}));

    // Read as 24 bits nothing is transparent: no pixel is a key pixel.
    Bitmap rgb(3, 3, PixelFormat::Format24bppRgb);
    EXPECT_EQ(ImageRegion::TraceOutline(rgb, Color::Transparent()).size(), 9u);
}

TEST(ImageRegionTest, WalksThatNeverReachTheStartCornerEnd) {
    // A lone pixel has no neighbour: its own square.
    Bitmap lone = FromRows({"...", ".#.", "..."});
    auto loneRegion = ImageRegion::GetImageRegion(nullptr, lone, kKey);
    ASSERT_TRUE(loneRegion.has_value());
    EXPECT_EQ(Covered(*loneRegion, 3, 3), (std::vector<std::string>{"...", ".#.", "..."}));

    // A one-pixel-high run with nothing below its first pixel never returns to the start corner.
    Bitmap run = FromRows({"####", "...."});
    const std::vector<Point> expected{{0, 0}, {1, 0}, {2, 0}, {3, 0}, {2, 1}, {1, 1}, {0, 1}};
    EXPECT_EQ(ImageRegion::TraceOutline(run, kKey), expected);
    auto runRegion = ImageRegion::GetImageRegion(nullptr, run, kKey);
    ASSERT_TRUE(runRegion.has_value());
    EXPECT_TRUE(runRegion->IsVisible(0, 0));
    EXPECT_TRUE(runRegion->IsVisible(1, 0));
    EXPECT_FALSE(runRegion->IsVisible(3, 0));
    EXPECT_FALSE(runRegion->IsVisible(0, 1));

    // Two diagonal pixels: a walk of two vertices gives the pixels it visited.
    Bitmap diagonal = FromRows({"#..", ".#.", "..."});
    auto diagonalRegion = ImageRegion::GetImageRegion(nullptr, diagonal, kKey);
    ASSERT_TRUE(diagonalRegion.has_value());
    EXPECT_EQ(Covered(*diagonalRegion, 3, 3), (std::vector<std::string>{"#..", ".#.", "..."}));
}
