// Drawing into bitmaps: outline pixel extents, image scaling modes, clipping and saved states.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

#include "support/Canvas.h"
#include "Toolkit/Bitmap.h"
#include "Toolkit/Exceptions.h"
#include "Toolkit/Graphics.h"
#include "Toolkit/GraphicsPath.h"
#include "Toolkit/Region.h"

using namespace Toolkit;

namespace {

using TestSupport::RenderOnWhite;

// Renders the bitmap as text, one row per line, with '.' for white and '#' for any other colour,
// so a failure message shows the drawn shape.
std::string Picture(const Bitmap& b) {
    std::string s;
    for (int y = 0; y < b.Height(); ++y) {
        for (int x = 0; x < b.Width(); ++x) s += b.GetPixel(x, y) == Color::White() ? '.' : '#';
        s += '\n';
    }
    return s;
}

// Expects exactly the pixels of `outer` minus `inner` to differ from white.
void ExpectFrame(const Bitmap& b, Rectangle outer, Rectangle inner) {
    // Stops at the first wrong pixel and reports it once, together with the whole picture, instead
    // of producing a failure for every pixel.
    for (int y = 0; y < b.Height(); ++y)
        for (int x = 0; x < b.Width(); ++x) {
            const bool expected = outer.Contains(x, y) && !inner.Contains(x, y);
            if ((b.GetPixel(x, y) != Color::White()) != expected) {
                ADD_FAILURE() << "pixel " << x << "," << y << " should " << (expected ? "" : "not ") << "be drawn\n"
                              << Picture(b);
                return;
            }
        }
}

}  // namespace

// Each case pairs a pen setup with the rectangle it strokes. outer is the area expected to be
// inked and inner the hole left unpainted. For "1px centre", x 2 with width 5 covers columns 2..7,
// which gives outer width 6. For "2px centre", the stroke straddles edges 4 and 10 and covers
// 3..10, which gives outer {3,3,8,8}.
TEST(DrawingTest, RectangleOutlinesCoverThePlatformsPixels) {
    struct Case {
        const char* name;
        float width;
        PenAlignment alignment;
        SmoothingMode smoothing;
        Rectangle rect, outer, inner;
    } cases[] = {
        // A 1-pixel pen covers x..x+w and y..y+h inclusive.
        {"1px centre", 1, PenAlignment::Center, SmoothingMode::None, {2, 3, 5, 4}, {2, 3, 6, 5}, {3, 4, 4, 3}},
        {"1px centre antialiased", 1, PenAlignment::Center, SmoothingMode::AntiAlias, {2, 3, 5, 4}, {2, 3, 6, 5}, {3, 4, 4, 3}},
        // Inset keeps the stroke inside: x..x+w-1.
        {"1px inset", 1, PenAlignment::Inset, SmoothingMode::None, {2, 3, 5, 4}, {2, 3, 5, 4}, {3, 4, 3, 2}},
        {"2px centre", 2, PenAlignment::Center, SmoothingMode::None, {4, 4, 6, 6}, {3, 3, 8, 8}, {5, 5, 4, 4}},
        {"2px inset (the key cursor frame)", 2, PenAlignment::Inset, SmoothingMode::None, {1, 1, 10, 8}, {1, 1, 10, 8}, {3, 3, 6, 4}},
        {"3px inset", 3, PenAlignment::Inset, SmoothingMode::None, {2, 2, 9, 9}, {2, 2, 9, 9}, {5, 5, 3, 3}},
        {"zero height is a line", 1, PenAlignment::Center, SmoothingMode::None, {2, 5, 6, 0}, {2, 5, 7, 1}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case draws on its own fresh 14x14 white bitmap, so no case can leave pixels behind
        // for the next.
        auto b = RenderOnWhite(14, 14, [&](Graphics& g) {
            g.SetSmoothingMode(c.smoothing);
            Pen pen(Color::Black(), c.width);
            pen.SetAlignment(c.alignment);
            g.DrawRectangle(pen, c.rect);
        });
        ExpectFrame(*b, c.outer, c.inner);
    }
}

// Draws a half-transparent 2px outline. Any pixel painted twice, such as a corner where two edges
// meet, would blend twice and give a second, darker colour, so the set of distinct ARGB values
// must hold exactly one entry.
TEST(DrawingTest, TranslucentOutlinesBlendEveryPixelOnce) {
    auto b = RenderOnWhite(10, 10, [](Graphics& g) { g.DrawRectangle(Pen(Color::FromArgb(128, 0, 0, 0), 2), Rectangle(2, 2, 5, 5)); });
    std::set<std::uint32_t> colours;
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x)
            if (b->GetPixel(x, y) != Color::White()) colours.insert(b->GetPixel(x, y).ToArgb());
    EXPECT_EQ(colours.size(), 1u) << "corners drawn twice come out darker\n" << Picture(*b);
}

TEST(DrawingTest, LinesIncludeBothEndPointsAndDashesLeaveGaps) {
    // Both end points are inked: the line from x 1 to 6 fills six columns on row 1 only.
    auto solid = RenderOnWhite(10, 3, [](Graphics& g) { g.DrawLine(Pen(Color::Black()), 1, 1, 6, 1); });
    ExpectFrame(*solid, {1, 1, 6, 1}, {});

    auto dashed = RenderOnWhite(40, 3, [](Graphics& g) {
        Pen pen(Color::Black());
        pen.SetDashStyle(DashStyle::Dash);
        g.DrawLine(pen, 0, 1, 39, 1);
    });
    // More than 10 inked pixels on the 40-pixel row means dashes were drawn, and fewer than 40
    // means gaps exist. Row 0 must stay white, so the 1px pen does not spread vertically.
    int drawn = 0;
    for (int x = 0; x < 40; ++x) drawn += dashed->GetPixel(x, 1) != Color::White();
    EXPECT_GT(drawn, 10);
    EXPECT_LT(drawn, 40);
    for (int x = 0; x < 40; ++x) EXPECT_EQ(dashed->GetPixel(x, 0), Color::White());
}

TEST(DrawingTest, NearestNeighbourScalingKeepsHardEdgesAndTheDefaultFilters) {
    // Stretching this black/white pair to 16 pixels with nearest neighbour gives each source pixel
    // exactly 8 columns, with no grey in between.
    Bitmap source(2, 1, PixelFormat::Format32bppRgb);
    source.SetPixel(0, 0, Color::Black());
    source.SetPixel(1, 0, Color::White());

    auto nearest = RenderOnWhite(16, 1, [&](Graphics& g) {
        g.SetInterpolationMode(InterpolationMode::NearestNeighbor);
        g.DrawImage(source, Rectangle(0, 0, 16, 1));
    });
    for (int x = 0; x < 16; ++x) EXPECT_EQ(nearest->GetPixel(x, 0), x < 8 ? Color::Black() : Color::White()) << x;

    Color middle;
    auto smooth = RenderOnWhite(16, 1, [&](Graphics& g) {
        // A new Graphics defaults to bilinear interpolation. The stretch must then give a red
        // channel that never decreases from left to right and at least two mid-grey pixels, with
        // red between 11 and 244.
        EXPECT_EQ(g.GetInterpolationMode(), InterpolationMode::Bilinear);
        g.DrawImage(source, Rectangle(0, 0, 16, 1));
    });
    int greys = 0;
    for (int x = 0; x < 16; ++x) {
        const int v = smooth->GetPixel(x, 0).R();
        greys += v > 10 && v < 245;
        if (x > 0) EXPECT_GE(v, smooth->GetPixel(x - 1, 0).R()) << "a smooth ramp from black to white";
    }
    EXPECT_GE(greys, 2);
}

TEST(DrawingTest, UnscaledImagesArePixelExactAndSourceRectanglesSelect) {
    Bitmap source(4, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) source.SetPixel(x, y, Color::FromArgb(255, 60 * x, 60 * y, 7));
    const auto generation = source.Generation();
    auto b = RenderOnWhite(8, 8, [&](Graphics& g) {
        g.DrawImage(source, 1, 1);
        // Copies the 2x2 block at (2,2) of the source to (6,6) at the same size. (6,6) receives
        // source (2,2) and (7,7) receives source (3,3).
        g.DrawImage(source, Rectangle(6, 6, 2, 2), Rectangle(2, 2, 2, 2));
    });
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) EXPECT_EQ(b->GetPixel(1 + x, 1 + y), source.GetPixel(x, y));
    EXPECT_EQ(b->GetPixel(6, 6), source.GetPixel(2, 2));
    EXPECT_EQ(b->GetPixel(7, 7), source.GetPixel(3, 3));
    EXPECT_EQ(source.Generation(), generation) << "drawing from a bitmap does not change it";
}

// Each case sets a clip, fills the whole 12x12 canvas black, and checks every pixel against its
// predicate. For the triangle with corners (0,0), (10,0) and (0,10), a pixel's centre lies inside
// when x+0.5 + y+0.5 < 10, that is, when x+y < 9.
TEST(DrawingTest, ClipsRestrictDrawing) {
    GraphicsPath triangle;
    triangle.AddPolygon(std::vector<PointF>{{0, 0}, {10, 0}, {0, 10}});
    struct Case {
        const char* name;
        std::function<void(Graphics&)> clip;
        std::function<bool(int, int)> inside;
    } cases[] = {
        {"rectangle", [](Graphics& g) { g.SetClip(Rectangle(2, 3, 4, 5)); }, [](int x, int y) { return x >= 2 && x < 6 && y >= 3 && y < 8; }},
        {"intersected", [](Graphics& g) { g.SetClip(Rectangle(0, 0, 6, 6)); g.IntersectClip(Rectangle(3, 3, 10, 10)); },
         [](int x, int y) { return x >= 3 && x < 6 && y >= 3 && y < 6; }},
        {"excluded hole", [](Graphics& g) { g.ExcludeClip(Rectangle(4, 4, 2, 2)); },
         [](int x, int y) { return !(x >= 4 && x < 6 && y >= 4 && y < 6); }},
        {"region", [](Graphics& g) { Region r(Rectangle(0, 0, 2, 2)); r.Union(Rectangle(8, 8, 2, 2)); g.SetClip(r); },
         [](int x, int y) { return (x < 2 && y < 2) || (x >= 8 && x < 10 && y >= 8 && y < 10); }},
        {"path", [&](Graphics& g) { g.SetClip(triangle); }, [](int x, int y) { return x + y < 9; }},
        {"translated rectangle", [](Graphics& g) { g.TranslateTransform(5, 5); g.SetClip(Rectangle(0, 0, 2, 2)); g.ResetTransform(); },
         [](int x, int y) { return x >= 5 && x < 7 && y >= 5 && y < 7; }},
        {"reset", [](Graphics& g) { g.SetClip(Rectangle(0, 0, 1, 1)); g.ResetClip(); }, [](int, int) { return true; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto b = RenderOnWhite(12, 12, [&](Graphics& g) {
            c.clip(g);
            g.FillRectangle(SolidBrush(Color::Black()), Rectangle(0, 0, 12, 12));
        });
        for (int y = 0; y < 12; ++y)
            for (int x = 0; x < 12; ++x)
                ASSERT_EQ(b->GetPixel(x, y) != Color::White(), c.inside(x, y)) << x << "," << y << "\n" << Picture(*b);
    }
}

TEST(DrawingTest, ClipQueriesAndSavedStates) {
    Bitmap canvas(20, 20);
    auto g = Graphics::FromImage(canvas);
    // Without SetClip the clip is infinite, reports huge bounds, and is not empty.
    EXPECT_TRUE(g->Clip().IsInfinite());
    EXPECT_GT(g->ClipBounds().Width, 1e6f);
    EXPECT_FALSE(g->IsClipEmpty());

    g->SetClip(Rectangle(2, 2, 10, 10));
    // Save records the clip (2,2,10,10) and the default modes, which are all changed below and
    // must come back on Restore.
    const int state = g->Save();
    g->IntersectClip(Rectangle(5, 5, 20, 20));
    g->TranslateTransform(3, 0);
    g->SetInterpolationMode(InterpolationMode::NearestNeighbor);
    g->SetSmoothingMode(SmoothingMode::AntiAlias);
    // On the canvas the clip is now 5..11 on both axes, the intersection of 2..11 with 5..24. With
    // the transform shifting x by 3, world x is canvas x minus 3, which gives 2..8, width 7. y
    // stays 5 with height 7.
    EXPECT_EQ(g->ClipBounds(), RectangleF(2, 5, 7, 7)) << "clip bounds are in world coordinates";
    // A 1x1 rectangle at (100,100) shares nothing with the clip, so the clip becomes empty.
    g->IntersectClip(Rectangle(100, 100, 1, 1));
    EXPECT_TRUE(g->IsClipEmpty());

    g->Restore(state);
    EXPECT_EQ(g->Clip(), Region(Rectangle(2, 2, 10, 10)));
    EXPECT_EQ(g->GetInterpolationMode(), InterpolationMode::Bilinear);
    EXPECT_EQ(g->GetSmoothingMode(), SmoothingMode::None);
    g->Restore(state);  // already restored: ignored
    g->FillRectangle(SolidBrush(Color::Red()), Rectangle(0, 0, 1, 20));
    // Column 0 lies outside the restored clip, which starts at 2, so nothing is drawn there and
    // the untouched canvas pixel keeps alpha 0.
    EXPECT_EQ(canvas.GetPixel(0, 0).A(), 0) << "no transform left after Restore, clip still applies";
    g->FillRectangle(SolidBrush(Color::Red()), Rectangle(2, 2, 1, 1));
    g->Dispose();
    EXPECT_EQ(canvas.GetPixel(2, 2), Color::Red());
}

// Clear ignores the transform, so after TranslateTransform(100,100) it still fills canvas columns
// 0..2 within the clip. It also writes its colour outright instead of blending over the blue, so
// (1,1) gets alpha 64. Red may differ from 255 by up to 2, and (4,1), outside the clip, stays
// opaque blue.
TEST(DrawingTest, ClearReplacesPixelsInsideTheClipWhateverTheTransform) {
    Bitmap canvas(6, 6);
    auto g = Graphics::FromImage(canvas);
    g->Clear(Color::FromArgb(255, 0, 0, 255));
    g->SetClip(Rectangle(0, 0, 3, 6));
    g->TranslateTransform(100, 100);
    g->Clear(Color::FromArgb(64, 255, 0, 0));  // replaces, does not blend
    g->Dispose();
    EXPECT_EQ(canvas.GetPixel(1, 1).A(), 64);
    EXPECT_NEAR(canvas.GetPixel(1, 1).R(), 255, 2);
    EXPECT_EQ(canvas.GetPixel(4, 1), Color::FromArgb(255, 0, 0, 255));
}

TEST(DrawingTest, FillsCoverPixelsAndRegionsAndPathsAgree) {
    // With the alternate fill mode the inner rectangle 3..6 lies inside the outer one, 1..8, and
    // is left as a hole. Filling the path directly and filling a region built from it must ink the
    // same ring.
    GraphicsPath ring(FillMode::Alternate);
    ring.AddRectangle(RectangleF(1, 1, 8, 8));
    ring.AddRectangle(RectangleF(3, 3, 4, 4));
    auto filledPath = RenderOnWhite(10, 10, [&](Graphics& g) { g.FillPath(SolidBrush(Color::Black()), ring); });
    auto filledRegion = RenderOnWhite(10, 10, [&](Graphics& g) { g.FillRegion(SolidBrush(Color::Black()), Region(ring)); });
    ExpectFrame(*filledPath, {1, 1, 8, 8}, {3, 3, 4, 4});
    ExpectFrame(*filledRegion, {1, 1, 8, 8}, {3, 3, 4, 4});

    // A horizontal gradient over 10 pixels has its left end near black (red below 40) and its
    // right end near white (red above 215).
    auto gradient = RenderOnWhite(10, 1, [](Graphics& g) {
        g.FillRectangle(LinearGradientBrush(Rectangle(0, 0, 10, 1), Color::Black(), Color::White(), LinearGradientMode::Horizontal),
                        Rectangle(0, 0, 10, 1));
    });
    EXPECT_LT(gradient->GetPixel(0, 0).R(), 40);
    EXPECT_GT(gradient->GetPixel(9, 0).R(), 215);
}

// A bitmap accepts only one Graphics at a time. A second FromImage throws while the first lives, a
// new one can be made once the first is disposed, and the disposed one throws when used.
TEST(DrawingTest, OnlyOneGraphicsDrawsIntoABitmapAtATime) {
    Bitmap canvas(4, 4);
    auto first = Graphics::FromImage(canvas);
    EXPECT_THROW(Graphics::FromImage(canvas), InvalidOperationException);
    first->Dispose();
    first->Dispose();  // idempotent
    EXPECT_NO_THROW(Graphics::FromImage(canvas));
    EXPECT_THROW(first->Clear(Color::Red()), ObjectDisposedException);
}
