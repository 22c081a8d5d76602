// The pixel kernels and the coverage grid behind the compositor.
#include <gtest/gtest.h>

#include <cstdlib>
#include <random>

#include "Zenfold/CoverageGrid.h"
#include "Zenfold/Raster.h"

namespace Zenfold {
namespace {

using Toolkit::Rectangle;

// A w × h pixel buffer whose row pitch equals its width, filled with one colour (opaque black by
// default). The kernels draw through Target() straight into px, and At reads back row by row.
struct Canvas {
    int w, h;
    std::vector<std::uint32_t> px;
    Canvas(int width, int height, std::uint32_t fill = 0xFF000000u) : w(width), h(height), px(std::size_t(width) * height, fill) {}
    Raster::Target Target() { return {px.data(), w, h, w}; }
    std::uint32_t At(int x, int y) const { return px[std::size_t(y) * w + x]; }
};

// Deterministic pixels for a seed. Alpha is 255 when opaque and 0–255 otherwise. Each colour
// channel is rng() % (a + 1), so with a = 3 the channels fall in 0..3 and the pixel stays valid
// premultiplied.
std::vector<std::uint32_t> Noise(int w, int h, std::uint32_t seed, bool opaque) {
    std::mt19937 rng(seed);
    std::vector<std::uint32_t> v(std::size_t(w) * h);
    for (auto& p : v) {
        std::uint32_t a = opaque ? 255u : rng() % 256u;
        auto c = [&] { return a == 0 ? 0u : std::uint32_t(rng() % (a + 1)); };  // premultiplied: c <= a
        p = a << 24 | c() << 16 | c() << 8 | c();
    }
    return v;
}

// Source-over on premultiplied pixels gives src + dst × (255 − srcA) / 255. Half white over opaque
// black keeps 0x80 per colour, and alpha becomes 0x80 + 0xFF × 0x7F / 255 = 0xFF.
TEST(RasterTest, BlendingIsPremultipliedSourceOver) {
    Canvas c(4, 1, 0xFF000000u);
    Raster::Fill(c.Target(), {0, 0, 1, 1}, 0x80808080u);  // half-transparent white, premultiplied
    Raster::Fill(c.Target(), {1, 0, 1, 1}, 0x00000000u);  // fully transparent: no change
    Raster::Fill(c.Target(), {2, 0, 1, 1}, 0xFF123456u);  // opaque: replaces
    EXPECT_EQ(c.At(0, 0), 0xFF808080u);
    EXPECT_EQ(c.At(1, 0), 0xFF000000u);
    EXPECT_EQ(c.At(2, 0), 0xFF123456u);
    // Red 255 × 0x80 / 255 = 0x80; alpha is unchanged.
    EXPECT_EQ(Raster::Premultiply(0x80FF0000u), 0x80800000u);
}

TEST(RasterTest, SameSizeDrawsCopyAndUniformPicturesStayUniformWhenScaled) {
    auto src = Noise(9, 7, 1, true);
    Raster::Source s{src.data(), 9, 7, 9, 0};
    Raster::Scratch scratch;
    Canvas c(20, 20);
    // The destination is exactly the 9 × 7 source size, so every pixel must be copied unchanged.
    // The check at (2, 4) shows nothing spills left of the destination.
    Raster::DrawImage(c.Target(), s, {3, 4, 9, 7}, c.Target().Bounds(), true, scratch);
    for (int y = 0; y < 7; ++y)
        for (int x = 0; x < 9; ++x) ASSERT_EQ(c.At(3 + x, 4 + y), src[std::size_t(y) * 9 + x]);
    EXPECT_EQ(c.At(2, 4), 0xFF000000u);

    std::vector<std::uint32_t> flat(25, 0xFF336699u);
    Raster::Source f{flat.data(), 5, 5, 5, 0};
    // These scale 5 × 5 up and down, with unequal factors per axis; averaging equal pixels must
    // give the same pixel back.
    for (Rectangle dest : {Rectangle(0, 0, 17, 3), Rectangle(1, 1, 2, 19), Rectangle(0, 0, 1, 1)}) {
        Canvas d(20, 20, 0);
        Raster::DrawImage(d.Target(), f, dest, d.Target().Bounds(), true, scratch);
        for (int y = dest.Y; y < dest.Bottom(); ++y)
            for (int x = dest.X; x < dest.Right(); ++x) ASSERT_EQ(d.At(x, y), 0xFF336699u);
    }
    // Opaque RGB storage: the alpha byte is ignored.
    std::vector<std::uint32_t> rgb(4, 0x00ABCDEFu);
    Canvas d(2, 2, 0);
    // The last Source field 0xFF000000 makes the alpha byte read as 0xFF, so 0x00ABCDEF comes back
    // as 0xFFABCDEF.
    Raster::DrawImage(d.Target(), {rgb.data(), 2, 2, 2, 0xFF000000u}, {0, 0, 2, 2}, {0, 0, 2, 2}, true, scratch);
    EXPECT_EQ(d.At(1, 1), 0xFFABCDEFu);
}

// The property occlusion culling stands on: a draw cut into pieces writes exactly what one draw writes.
TEST(RasterTest, ClippedPiecesGiveExactlyTheUnclippedPixels) {
    struct Case {
        const char* name;
        int sw, sh;
        Rectangle dest;
        bool opaque;
    };
    // The translucent case starts at x −10 and runs to row 45 of a 40-row canvas, so clipping cuts
    // both edges.
    const Case cases[] = {
        {"down-scaled", 61, 47, {5, 3, 40, 30}, true},
        {"up-scaled", 7, 5, {2, 2, 50, 33}, true},
        {"one source pixel wide", 1, 9, {0, 0, 13, 20}, true},
        {"translucent, partly outside", 30, 30, {-10, 25, 45, 20}, false},
        {"same size", 20, 20, {11, 11, 20, 20}, false},
    };
    Raster::Scratch scratch;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto src = Noise(c.sw, c.sh, 7, c.opaque);
        Raster::Source s{src.data(), c.sw, c.sh, c.sw, 0};
        // Both canvases start grey so that translucent blending changes something visible.
        Canvas whole(48, 40, 0xFF202020u), pieces(48, 40, 0xFF202020u);
        Raster::DrawImage(whole.Target(), s, c.dest, whole.Target().Bounds(), c.opaque, scratch);
        // The 5 × 7 tiles cover the canvas once each, and the last column and row of tiles run
        // past its edge (45..50, 35..42). A translucent pixel is therefore blended exactly once,
        // and the kernel must clip to the target as well as to the clip.
        for (int y = 0; y < 40; y += 7)
            for (int x = 0; x < 48; x += 5)
                Raster::DrawImage(pieces.Target(), s, c.dest, {x, y, 5, 7}, c.opaque, scratch);
        EXPECT_EQ(whole.px, pieces.px);
        // Writing (the vector path for opaque pictures) and blending must agree to the bit: cached
        // copies are written, direct draws of translucent pictures blended.
        Canvas blended(48, 40, 0xFF202020u);
        // Drawing with the opacity flag false goes through blending. At alpha 255 this must equal
        // writing. For translucent cases whole was already blended, so the comparison is skipped.
        Raster::DrawImage(blended.Target(), s, c.dest, blended.Target().Bounds(), false, scratch);
        if (c.opaque) EXPECT_EQ(whole.px, blended.px);
    }
}

// The vector kernels, chosen by the processor at run time, against the scalar one on random pictures,
// sizes and clips: each channel within 1 (today they agree to the bit).
TEST(RasterTest, VectorKernelsMatchTheScalarOne) {
    // The kernel choice is process-wide. Restore's destructor puts the chosen kernel back even
    // when an ASSERT returns early, so later tests run with the processor's own kernel.
    const Raster::Kernel chosen = Raster::ActiveKernel();
    struct Restore {
        Raster::Kernel k;
        ~Restore() { Raster::UseKernel(k); }
    } restore{chosen};
    std::mt19937 rng(77);
    auto uni = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    Raster::Scratch scratch;
    int checked = 0;
    for (Raster::Kernel k : {Raster::Kernel::Sse2, Raster::Kernel::Avx2}) {
        if (!Raster::KernelSupported(k)) continue;
        SCOPED_TRACE(int(k));
        for (int n = 0; n < 40; ++n) {
            const int sw = uni(2, 120), sh = uni(1, 90);
            auto src = Noise(sw, sh, std::uint32_t(n), true);
            // Every third case sets the alpha-forcing word, so storage whose alpha is ignored is
            // compared too.
            const Raster::Source s{src.data(), sw, sh, sw, n % 3 == 0 ? 0xFF000000u : 0u};
            // Destination and clip may start negative and reach past the 128 × 96 canvas, which
            // exercises clipping at every edge.
            const Rectangle dest{uni(-20, 20), uni(-20, 20), uni(1, 150), uni(1, 110)};
            const Rectangle clip{uni(-5, 40), uni(-5, 30), uni(1, 130), uni(1, 100)};
            Canvas scalar(128, 96, 0xFF102030u), vector(128, 96, 0xFF102030u);
            ASSERT_TRUE(Raster::UseKernel(Raster::Kernel::Scalar));
            Raster::DrawImage(scalar.Target(), s, dest, clip, true, scratch);
            ASSERT_TRUE(Raster::UseKernel(k));
            Raster::DrawImage(vector.Target(), s, dest, clip, true, scratch);
            // The shifts 0, 8, 16 and 24 compare blue, green, red and alpha separately.
            for (std::size_t i = 0; i < scalar.px.size(); ++i)
                for (int shift = 0; shift < 32; shift += 8) {
                    const int a = int(scalar.px[i] >> shift & 255u), b = int(vector.px[i] >> shift & 255u);
                    ASSERT_LE(std::abs(a - b), 1) << "case " << n << " pixel " << i;
                }
            ++checked;
        }
    }
    // When neither kernel is supported, checked stays 0 and the test is reported as skipped rather
    // than passed.
    if (checked == 0) GTEST_SKIP() << "no vector kernel on this processor";
}

TEST(RasterTest, LinesIncludeBothEndsAndClipWithoutMoving) {
    const std::uint32_t red = 0xFFFF0000u;
    struct Case {
        const char* name;
        Toolkit::Point a, b;
        int pixels;
    };
    // Counts are the longer axis span plus one: 2..12 gives 11, dx 17 gives 18, and the
    // mostly-outside line shows only x 0..5, which is 6.
    const Case cases[] = {
        {"horizontal", {2, 5}, {12, 5}, 11},
        {"vertical, reversed", {7, 15}, {7, 3}, 13},
        {"diagonal", {0, 0}, {9, 9}, 10},
        {"shallow", {1, 2}, {18, 7}, 18},
        {"single point", {4, 4}, {4, 4}, 1},
        {"mostly outside", {-50, 10}, {5, 10}, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Canvas whole(20, 20, 0), pieces(20, 20, 0);
        Raster::DrawLine(whole.Target(), c.a, c.b, red, {0, 0, 20, 20});
        int count = 0;
        for (auto p : whole.px) count += p == red;
        EXPECT_EQ(count, c.pixels);
        // A start point outside the canvas cannot be read back.
        if (c.a.X >= 0) {
            EXPECT_EQ(whole.At(c.a.X, c.a.Y), red);
        }
        EXPECT_EQ(whole.At(c.b.X, c.b.Y), red);
        // The 4 × 3 pieces overrun the bottom edge (18..21). Matching the whole draw means each
        // piece steps from the true endpoints instead of restarting at its clip edge.
        for (int y = 0; y < 20; y += 3)
            for (int x = 0; x < 20; x += 4) Raster::DrawLine(pieces.Target(), c.a, c.b, red, {x, y, 4, 3});
        EXPECT_EQ(whole.px, pieces.px);
    }
}

TEST(RasterTest, HalvingAveragesTwoByTwoBlocks) {
    std::vector<std::uint32_t> src = {0xFF000000u, 0xFF040404u, 0xFF080808u,  // 3 x 2: odd width
                                      0xFF000000u, 0xFF04040Cu, 0xFF080808u};
    std::vector<std::uint32_t> out;
    int w = 0, h = 0;
    Raster::Halve({src.data(), 3, 2, 3, 0}, out, w, h);
    ASSERT_EQ(w, 1);
    ASSERT_EQ(h, 1);
    // Red and green: (0 + 4 + 0 + 4 + 2) / 4 = 2. Alpha: (4 × 255 + 2) / 4 = 255.
    EXPECT_EQ(out[0], 0xFF020204u);  // the odd last column is dropped; (0+4+0+12+2)/4 = 4 for blue
}

// The coverage grid against a pixel-by-pixel model: Uncovered must return exactly the uncovered
// pixels of the query, as rectangles that do not overlap.
TEST(CoverageGridTest, UncoveredPartsAreExactAndDisjoint) {
    std::mt19937 rng(42);
    auto uni = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    const int w = 101, h = 70;
    CoverageGrid grid;
    for (int round = 0; round < 20; ++round) {
        grid.Reset(w, h);
        // The reference model keeps one byte per pixel, set where Cover has reached.
        std::vector<char> covered(std::size_t(w) * h, 0);
        for (int step = 0; step < 30; ++step) {
            // Queries can start up to 20 pixels outside the top left, run past the right and
            // bottom, and have zero width or height.
            Rectangle q(uni(-20, w), uni(-20, h), uni(0, 60), uni(0, 60));
            std::vector<Rectangle> parts;
            grid.Uncovered(q, parts);
            std::vector<char> seen(std::size_t(w) * h, 0);
            for (const Rectangle& r : parts) {
                ASSERT_FALSE(r.IsEmpty());
                for (int y = r.Y; y < r.Bottom(); ++y)
                    for (int x = r.X; x < r.Right(); ++x) {
                        ASSERT_TRUE(q.Contains(x, y) && x >= 0 && y >= 0 && x < w && y < h);
                        ASSERT_FALSE(covered[std::size_t(y) * w + x]) << "covered pixel reported free";
                        ASSERT_FALSE(seen[std::size_t(y) * w + x]) << "overlapping parts";
                        seen[std::size_t(y) * w + x] = 1;
                    }
            }
            bool anyFree = false;
            // The walk covers the query clipped to the grid. Together with the checks above, seen
            // must equal exactly the uncovered pixels.
            for (int y = std::max(q.Y, 0); y < std::min(q.Bottom(), h); ++y)
                for (int x = std::max(q.X, 0); x < std::min(q.Right(), w); ++x) {
                    const std::size_t k = std::size_t(y) * w + x;
                    ASSERT_EQ(bool(seen[k]), !covered[k]) << "free pixel missing at " << x << "," << y;
                    anyFree = anyFree || !covered[k];
                }
            // For an empty query, or one wholly outside the grid, anyFree stays false, so
            // IsCovered must return true.
            EXPECT_EQ(grid.IsCovered(q), !anyFree);
            // Half of the queries are covered, and the model marks the same clipped area.
            if (uni(0, 1)) {
                grid.Cover(q);
                for (int y = std::max(q.Y, 0); y < std::min(q.Bottom(), h); ++y)
                    for (int x = std::max(q.X, 0); x < std::min(q.Right(), w); ++x) covered[std::size_t(y) * w + x] = 1;
            }
        }
    }
}

TEST(CoverageGridTest, AFreeRectangleComesBackWhole) {
    CoverageGrid grid;
    grid.Reset(1920, 1080);
    std::vector<Rectangle> parts;
    // Nothing is covered yet, so this query must come back as a single rectangle rather than in
    // several pieces.
    grid.Uncovered({13, 7, 190, 190}, parts);
    ASSERT_EQ(parts.size(), 1u);
    EXPECT_EQ(parts[0], Rectangle(13, 7, 190, 190));
}

}  // namespace
}  // namespace Zenfold
