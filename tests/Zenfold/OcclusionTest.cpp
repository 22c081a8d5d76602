// The compositor paints only what nearer opaque pictures leave uncovered; the picture must be exactly
// the one that painting every manager far to near gives.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "ZenfoldFixture.h"

namespace ZenfoldTest {
namespace {

using Toolkit::Rectangle;

class OcclusionTest : public SceneFixture {
protected:
    // Renders the same frame with and without occlusion culling and returns both.
    std::pair<std::vector<std::uint32_t>, std::vector<std::uint32_t>> BothWays(int w = W, int h = H) {
        screen.SetOcclusionCulling(false);
        auto reference = Render(w, h);
        referenceStats = screen.GetLastFrameStatistics();
        screen.SetOcclusionCulling(true);
        auto fast = Render(w, h);
        fastStats = screen.GetLastFrameStatistics();
        return {Pixels(*reference), Pixels(*fast)};
    }

    static int FirstDifference(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b) {
        for (std::size_t i = 0; i < a.size(); ++i)
            if (a[i] != b[i]) return int(i);
        return -1;
    }

    FrameStatistics referenceStats, fastStats;
};

// Tables of opaque thumbnails one behind the other, with grid lines over them and a translucent
// highlight, seen from several places: the product's own kind of scene.
TEST_F(OcclusionTest, StackedTablesMatchTheFarToNearReferenceExactly) {
    std::vector<std::shared_ptr<Toolkit::Bitmap>> thumbs;
    for (int i = 0; i < 12; ++i) thumbs.push_back(Pattern(37 + i, 29 + (i % 3), std::uint32_t(i)));
    auto glass = Pattern(16, 16, 99, 120);
    const double cell = 40, item = 34;
    for (int t = 0; t < 6; ++t) {
        const double z = 2000 + 400 * t;
        Probe& table = AddProbe({cell * 2.5, -cell * 2, z}, {cell * 5, cell * 4});
        table.draw = [](PrepareDrawCallBackArgs& e) {
            AbstractDrawManagerCollection c;
            const Rectangle& p = e.DrawRectangle;
            for (int i = 0; i <= 5; ++i) {
                int x = p.X + p.Width * i / 5;
                c.Add(DrawLineManager{Toolkit::Color::FromArgb(255, 130, 136, 138), {x, p.Y}, {x, p.Bottom()}});
            }
            c.Add(DrawLineManager{Toolkit::Color::FromArgb(128, 255, 255, 0), {p.X, p.Y}, {p.Right(), p.Bottom()}});
            return c;
        };
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 5; ++x)
                AddPicture({cell * x + cell / 2, -(cell * y + cell / 2), z + 0.1}, {item, item},
                           thumbs[std::size_t(t * 7 + y * 5 + x) % thumbs.size()]);
        if (t == 1) AddPicture({cell * 2, -cell * 2, z + 0.05}, {cell * 3, cell}, glass);
    }
    struct View {
        const char* name;
        Vx3DPoint camera;
    };
    const View views[] = {
        {"front, table at focal distance", {100, -80, 0}},
        {"shifted so tables hang off screen", {-53.3, 41.7, 0}},
        {"between tables, strong scaling", {90, -70, 1700}},
        {"far away, tiny pictures", {100, -80, -9000}},
    };
    for (const View& v : views) {
        SCOPED_TRACE(v.name);
        camera.SetPos(v.camera);
        auto [reference, fast] = BothWays();
        EXPECT_EQ(FirstDifference(reference, fast), -1);
        EXPECT_EQ(referenceStats.ObjectsDrawn, fastStats.ObjectsDrawn);
        EXPECT_LE(fastStats.PixelsPainted, referenceStats.PixelsPainted);
    }
    camera.SetPos({100, -80, 0});
    BothWays();
    EXPECT_GT(fastStats.ManagersCulled, 0) << "hidden thumbnails are dropped whole";
    EXPECT_LT(fastStats.PixelsPainted * 3, referenceStats.PixelsPainted * 2) << "covered pixels are skipped";
}

// Random rectangles of every kind over each other: opaque and translucent pictures at 1:1, scaled
// up and down, partly off screen, lines of every slope and alpha.
TEST_F(OcclusionTest, RandomOverlapsMatchTheReferenceExactly) {
    std::mt19937 rng(1234);
    auto uni = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    std::vector<std::shared_ptr<Toolkit::Bitmap>> pictures;
    for (int i = 0; i < 10; ++i)
        pictures.push_back(Pattern(uni(1, 90), uni(1, 90), std::uint32_t(i), i % 3 == 0 ? uni(0, 254) : 255));
    for (int n = 0; n < 60; ++n) {
        Probe& p = AddProbe({double(uni(-200, 200)), double(uni(-150, 150)), double(uni(1500, 4000))},
                            {double(uni(1, 300)), double(uni(1, 300))});
        const int kind = uni(0, 9);
        auto picture = pictures[std::size_t(uni(0, 9))];
        const int dx = uni(-3, 3), dy = uni(-3, 3), lx = uni(-400, 400), ly = uni(-300, 300);
        const std::uint32_t lineColour = std::uint32_t(uni(0, 255)) << 24 | std::uint32_t(uni(0, 0xFFFFFF));
        p.draw = [=](PrepareDrawCallBackArgs& e) {
            AbstractDrawManagerCollection c;
            Rectangle r = e.DrawRectangle;
            if (kind < 7) {
                // 1:1 when the picture's own size is asked for, else scaled.
                Rectangle dest = kind == 0 ? Rectangle(r.X + dx, r.Y + dy, picture->Width(), picture->Height()) : r;
                c.Add(DrawImageManager{picture, dest});
            }
            if (kind >= 5)
                c.Add(DrawLineManager{Toolkit::Color::FromArgb(lineColour), {r.X, r.Y}, {r.X + lx, r.Y + ly}});
            return c;
        };
    }
    for (int view = 0; view < 3; ++view) {
        SCOPED_TRACE(view);
        camera.SetPos({double(view * 37), double(-view * 23), double(view * 300)});
        auto [reference, fast] = BothWays(W + view, H - view);  // odd sizes: partial edge tiles
        EXPECT_EQ(FirstDifference(reference, fast), -1);
    }
}

// Owners that promise to paint only inside their rectangle are not asked at all when nearer opaque
// pictures cover it: whole tables first, then single items.
TEST_F(OcclusionTest, CoveredObjectsAreNotAskedAndThePictureStaysExact) {
    const double cell = 40, item = 34;
    std::vector<Probe*> tables, items;
    for (int t = 0; t < 4; ++t) {
        const double z = 2000 + 400 * t;
        // The back tables are smaller, so the front one hides them whole; the second one is wider and
        // shows at the sides.
        const int columns = t == 1 ? 9 : 5 - t / 2;
        Probe& table = AddProbe({cell * columns / 2.0, -cell * 2, z}, {cell * columns, cell * 4});
        table.object.SetPaintHint(VxPaintHint::InsideBounds);
        table.draw = [](PrepareDrawCallBackArgs& e) {
            AbstractDrawManagerCollection c;
            const Rectangle& p = e.DrawRectangle;
            c.Add(DrawLineManager{Toolkit::Color::FromArgb(255, 130, 136, 138), {p.X, p.Y}, {p.Right() - 1, p.Y}});
            return c;
        };
        tables.push_back(&table);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < columns; ++x) {
                Probe& p = AddPicture({cell * x + cell / 2, -(cell * y + cell / 2), z + 0.1}, {item, item},
                                      Pattern(31 + t, 29, std::uint32_t(t * 50 + y * 10 + x)));
                p.object.SetPaintHint(VxPaintHint::FillsBounds);
                items.push_back(&p);
            }
    }
    // A solid sheet in front of the first table's cells covers the tables behind it.
    Probe& sheet = AddPicture({cell * 2.5, -cell * 2, 1999}, {cell * 5 + 4, cell * 4 + 4}, Solid(8, 8, 0xFF336699u));
    sheet.object.SetPaintHint(VxPaintHint::FillsBounds);
    camera.SetPos({cell * 2.5, -cell * 2, 0});

    auto [reference, fast] = BothWays();
    EXPECT_EQ(FirstDifference(reference, fast), -1);
    EXPECT_GT(fastStats.ObjectsHidden, 0);
    EXPECT_EQ(fastStats.ObjectsDrawn + fastStats.ObjectsHidden, referenceStats.ObjectsDrawn);
    // Only the last (fast) frame's callbacks are in drawOrder: far to near, none of them hidden.
    for (std::size_t i = 1; i < drawOrder.size(); ++i)
        EXPECT_GE(drawOrder[i - 1]->draws.back().DistanceToCamera, drawOrder[i]->draws.back().DistanceToCamera);
    auto askedInFastFrame = [&](Probe* p) { return std::find(drawOrder.begin(), drawOrder.end(), p) != drawOrder.end(); };
    EXPECT_FALSE(askedInFastFrame(tables[0])) << "the front table lies wholly behind the sheet";
    EXPECT_FALSE(askedInFastFrame(tables[2])) << "a smaller table further back";
    EXPECT_FALSE(askedInFastFrame(items[0]));
    EXPECT_TRUE(askedInFastFrame(tables[1])) << "the wider table shows beside the sheet";
    EXPECT_TRUE(askedInFastFrame(&sheet));
}

// A broken promise (the picture is translucent, or nothing is painted) costs callbacks, never pixels:
// what it was taken to hide is asked after all.
TEST_F(OcclusionTest, ABrokenOpaquePromiseStillGivesTheExactPicture) {
    enum Front { Opaque, Translucent, Nothing };
    const struct {
        const char* name;
        Front front;
        bool behindAsked;
    } cases[] = {{"kept", Opaque, false}, {"translucent", Translucent, true}, {"paints nothing", Nothing, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        probes.clear();
        auto picture = c.front == Translucent ? Pattern(20, 20, 3, 120) : Pattern(20, 20, 3);
        Probe& front = AddProbe({0, 0, 2000}, {100, 100});
        front.object.SetPaintHint(VxPaintHint::FillsBounds);
        front.draw = [picture, c](PrepareDrawCallBackArgs& e) {
            AbstractDrawManagerCollection r;
            if (c.front != Nothing) r.Add(DrawImageManager{picture, e.DrawRectangle});
            return r;
        };
        Probe& behind = AddPicture({10, 0, 2400}, {60, 60}, Pattern(9, 9, 4));
        behind.object.SetPaintHint(VxPaintHint::InsideBounds);
        Probe& further = AddPicture({-10, 0, 2800}, {80, 80}, Pattern(9, 9, 5));
        further.object.SetPaintHint(VxPaintHint::FillsBounds);
        auto [reference, fast] = BothWays();
        EXPECT_EQ(FirstDifference(reference, fast), -1);
        const bool asked = std::find(drawOrder.begin(), drawOrder.end(), &behind) != drawOrder.end();
        EXPECT_EQ(asked, c.behindAsked);
        EXPECT_EQ(fastStats.ObjectsDrawn + fastStats.ObjectsHidden, 3);
    }
}

// One-pixel lines along the right and bottom edges, end points included, land one pixel beyond the
// rectangle: they count as inside, so an owner whose rectangle is covered but whose edge lines are not
// is still asked.
TEST_F(OcclusionTest, EdgeLinesJustBeyondTheRectangleKeepAnOwnerAsked) {
    const struct {
        const char* name;
        double cover;  // side of the opaque picture in front, centred on the owner (1:1 at 2000)
        bool asked;
    } cases[] = {{"cover ends at the rectangle", 50, true}, {"cover reaches over the edge lines", 54, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        probes.clear();
        // 100 units at 4000 away: 50 pixels, 135..185 x 95..145.
        Probe& owner = AddProbe({0, 0, 4000}, {100, 100});
        owner.object.SetPaintHint(VxPaintHint::InsideBounds);
        owner.draw = [](PrepareDrawCallBackArgs& e) {
            AbstractDrawManagerCollection r;
            const Rectangle& p = e.DrawRectangle;
            const Toolkit::Color yellow = Toolkit::Color::FromArgb(255, 255, 255, 0);
            r.Add(DrawLineManager{yellow, {p.Right() - 1, p.Y}, {p.Right() - 1, p.Bottom()}});
            r.Add(DrawLineManager{yellow, {p.X, p.Bottom()}, {p.Right(), p.Bottom()}});
            return r;
        };
        Probe& front = AddPicture({0, 0, 2000}, {c.cover, c.cover}, Solid(4, 4, 0xFF204060u));
        front.object.SetPaintHint(VxPaintHint::FillsBounds);
        auto [reference, fast] = BothWays();
        EXPECT_EQ(FirstDifference(reference, fast), -1);
        const bool asked = std::find(drawOrder.begin(), drawOrder.end(), &owner) != drawOrder.end();
        EXPECT_EQ(asked, c.asked);
    }
}

// A promise that changes with the owner's state is read on every frame, before the callbacks.
TEST_F(OcclusionTest, APromiseGivenByCallbackIsReadEveryFrame) {
    Probe& owner = AddPicture({0, 0, 4000}, {100, 100}, Pattern(9, 9, 7));
    VxPaintHint promise = VxPaintHint::None;
    owner.object.PaintHintCallBackDelegate = [&promise] { return promise; };
    AddPicture({0, 0, 2000}, {80, 80}, Solid(4, 4, 0xFF204060u)).object.SetPaintHint(VxPaintHint::FillsBounds);
    for (VxPaintHint hint : {VxPaintHint::None, VxPaintHint::InsideBounds, VxPaintHint::None}) {
        promise = hint;
        Render();
        const bool asked = std::find(drawOrder.begin(), drawOrder.end(), &owner) != drawOrder.end();
        EXPECT_EQ(asked, hint == VxPaintHint::None) << int(hint);
    }
}

TEST_F(OcclusionTest, BackImageAndBackgroundShowOnlyWhereNothingCovers) {
    screen.SetBackColor(VxRGB(10, 20, 30));
    auto [reference1, fast1] = BothWays();
    EXPECT_EQ(fast1[0], 0xFF0A141Eu);
    AddPicture({0, 0, 2000}, {100, 100}, Solid(5, 5, 0xFFFFFFFFu));
    AddPicture({30, 0, 1990}, {100, 100}, Pattern(7, 7, 5, 90));
    auto [reference, fast] = BothWays();
    EXPECT_EQ(FirstDifference(reference, fast), -1);
    EXPECT_EQ(fast[std::size_t(120) * W + 115], 0xFFFFFFFFu) << "opaque picture left of the translucent one";
}

}  // namespace
}  // namespace ZenfoldTest
