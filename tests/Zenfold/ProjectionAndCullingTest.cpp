// Where objects land on the screen, which ones are drawn at all, and in what order owners are asked.
#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "ZenfoldFixture.h"

namespace ZenfoldTest {
namespace {

using Toolkit::Rectangle;

class ProjectionTest : public SceneFixture {};

// The cases fit left = w/2 + (x - camX - width/2)*f/d and top = h/2 - (y - camY + height/2)*f/d
// with d = z - camZ; e.g. the moved camera gives 160 + (60 - 10 - 20) = 190 and 120 - (30 + 20 +
// 20) = 50.
TEST_F(ProjectionTest, ProjectedRectangleFollowsThePerspectiveFormulaAndTruncates) {
    struct Case {
        const char* name;
        Vx3DPoint camera;
        double focal;
        int w, h;
        Vx3DPoint centre;
        VxSize3D size;
        Rectangle expected;
        double depth;
    };
    const Case cases[] = {
        // At the focal distance one world unit is one pixel: centred object, centred rectangle.
        {"at focal distance", {0, 0, 0}, 2000, 320, 240, {0, 0, 2000}, {100, 50}, {110, 95, 100, 50}, 2000},
        // +Y is up on screen; the camera offset moves everything the other way.
        {"offset and camera moved", {10, -20, 0}, 2000, 320, 240, {60, 30, 2000}, {40, 40}, {190, 50, 40, 40}, 2000},
        // Twice as deep: half as large, half as far from the centre.
        {"twice the depth", {0, 0, 0}, 2000, 320, 240, {100, 0, 4000}, {100, 100}, {185, 95, 50, 50}, 4000},
        // Depth is relative to the camera.
        {"camera moved in depth", {0, 0, 1000}, 2000, 320, 240, {0, 0, 3000}, {60, 60}, {130, 90, 60, 60}, 2000},
        // Odd window sizes halve by integer division (321/2 = 160, 241/2 = 120).
        {"odd window", {0, 0, 0}, 2000, 321, 241, {0, 0, 2000}, {10, 10}, {155, 115, 10, 10}, 2000},
        // Fractions truncate toward zero: left = 160 - 170.33 = -10.33 -> -10, top 109.67 -> 109,
        // width 20.67 -> 20.
        {"negative left truncates toward zero", {0, 0, 0}, 2000, 320, 240, {-240, 0, 3000}, {31, 31}, {-10, 109, 20, 20}, 3000},
        // A longer focal length magnifies.
        {"focal length 1000", {0, 0, 0}, 1000, 320, 240, {40, 40, 2000}, {80, 40}, {160, 90, 40, 20}, 2000},
        // d = 2000.0000000000073 from rounding: 189.99999999999932 is 190 (one rounding error away).
        {"rounding error at the focal distance", {0, 0, 33200.299999999996}, 2000, 320, 240, {0, 0, 35200.3},
         {190, 190}, {65, 25, 190, 190}, 35200.3 - 33200.299999999996},
    };
    // One probe serves every case; its zero size is replaced by each case's size before rendering.
    Probe& probe = AddProbe({0, 0, 0}, {0, 0});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        camera.SetPos(c.camera);
        // The case's focal length goes into property 0, as the camera defaults show.
        camera.SetTransProperty(0, c.focal);
        probe.object.SetPos(c.centre);
        probe.object.SetSize(c.size);
        // Cleared so that draws[0] comes from this case's frame alone.
        probe.draws.clear();
        Render(c.w, c.h);
        ASSERT_EQ(probe.draws.size(), 1u);
        EXPECT_EQ(probe.draws[0].DrawRectangle, c.expected) << Toolkit::ToString(probe.draws[0].DrawRectangle);
        // ScreenSize reports the size rendered, odd sizes included.
        EXPECT_EQ(probe.draws[0].ScreenSize, Toolkit::Size(c.w, c.h));
        // The distance is depth along z from the camera, not straight-line distance: the
        // moved-camera case still gives 2000.
        EXPECT_DOUBLE_EQ(probe.draws[0].DistanceToCamera, c.depth);
    }
}

// 190 units at a depth a rounding error above 2000 give the rectangle at 160 - 95 = 65 and 120 -
// 95 = 25; the checked corner, edge and middle pixels must equal the source pixels, so that error
// must not trigger resampling.
TEST_F(ProjectionTest, APictureOfItsOwnSizeAtTheFocalDistanceIsCopiedOneToOne) {
    auto picture = Pattern(190, 190, 7);
    camera.SetPos({0, 0, 33200.299999999996});  // the depth comes out a rounding error above 2000
    AddPicture({0, 0, 35200.3}, {190, 190}, picture);
    auto frame = Render();
    for (int y : {0, 1, 94, 188, 189})
        for (int x : {0, 1, 95, 188, 189})
            ASSERT_EQ(PixelAt(*frame, 65 + x, 25 + y), PixelAt(*picture, x, y)) << x << "," << y;
}

// With hiding at 500 and range 10000, depths up to and including 500 are hidden, 10000 itself is
// drawn; a centre at x = 210 puts the left edge at 160 + 210 - 50 = 320, just outside the frame,
// and 209 leaves one column on it.
TEST_F(ProjectionTest, CulledObjectsAreNeverAskedToDraw) {
    camera.SetObjectHiddenDistance(500);
    camera.SetObjectHidden(true);
    camera.SetRange(10000);
    struct Case {
        const char* name;
        Vx3DPoint centre;
        VxSize3D size;
        int visible;
        bool drawn;
    };
    const Case cases[] = {
        {"in range", {0, 0, 2000}, {10, 10}, 1, true},
        {"invisible", {0, 0, 2000}, {10, 10}, 0, false},
        {"behind the camera", {0, 0, -100}, {10, 10}, 1, false},
        {"at the camera plane", {0, 0, 0}, {10, 10}, 1, false},
        {"nearer than the hidden distance", {0, 0, 400}, {10, 10}, 1, false},
        {"exactly at the hidden distance", {0, 0, 500}, {10, 10}, 1, false},
        {"just beyond the hidden distance", {0, 0, 500.5}, {10, 10}, 1, true},
        {"exactly at the range", {0, 0, 10000}, {10, 10}, 1, true},
        {"beyond the range", {0, 0, 10000.5}, {10, 10}, 1, false},
        {"off screen to the left", {-1000, 0, 2000}, {100, 100}, 1, false},
        {"off screen below", {0, -500, 2000}, {100, 100}, 1, false},
        {"touching the right edge from outside", {210, 0, 2000}, {100, 100}, 1, false},
        {"one pixel inside the right edge", {209, 0, 2000}, {100, 100}, 1, true},
        {"partly on screen", {-200, 0, 2000}, {100, 100}, 1, true},
        {"zero size", {0, 0, 2000}, {0, 0}, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Probe& p = AddProbe(c.centre, c.size, c.visible);
        Render();
        // A probe is asked once if drawn and never if culled.
        EXPECT_EQ(p.draws.size(), c.drawn ? 1u : 0u);
        // Disposed so that the next case renders only its own probe.
        p.object.Dispose();
    }
}

TEST_F(ProjectionTest, HidingNearObjectsCanBeSwitchedOff) {
    // Depth 300 lies inside the hidden distance of 500, so it is drawn only once hiding is off.
    Probe& p = AddProbe({0, 0, 300}, {10, 10});
    camera.SetObjectHiddenDistance(500);
    camera.SetObjectHidden(true);
    Render();
    EXPECT_TRUE(p.draws.empty());
    camera.SetObjectHidden(false);
    Render();
    EXPECT_EQ(p.draws.size(), 1u);
}

TEST_F(ProjectionTest, MovingAndShowingObjectsReachTheDepthIndex) {
    camera.SetRange(5000);
    // Starts invisible at depth 9000, beyond the range of 5000.
    Probe& p = AddProbe({0, 0, 9000}, {10, 10}, 0);
    Render();
    EXPECT_TRUE(p.draws.empty());
    p.object.SetVisible(1);
    Render();
    EXPECT_TRUE(p.draws.empty()) << "still beyond the range";
    p.object.SetPos({0, 0, 3000});
    Render();
    EXPECT_EQ(p.draws.size(), 1u);
    camera.SetPos({0, 0, 3500});  // now behind the camera
    Render();
    // The camera at 3500 puts the object 500 behind it, so the count stays 1.
    EXPECT_EQ(p.draws.size(), 1u);
    p.object.SetVisible(0);
    p.object.SetPos({0, 0, 4000});
    Render();
    // Depth 4000 - 3500 = 500 would be in front of the camera and within range, yet the invisible
    // object stays undrawn.
    EXPECT_EQ(p.draws.size(), 1u) << "invisible objects stay undrawn wherever they move";
}

// A scene that stood still is walked from a flat copy of its depth index: every change made after
// that must reach the next frame, and the frames after it.
TEST_F(ProjectionTest, ChangesAfterTheSceneStoodStillReachTheNextFrame) {
    camera.SetRange(5000);
    Probe& mover = AddProbe({0, 0, 3000}, {10, 10});
    Probe& hider = AddProbe({20, 0, 3100}, {10, 10});
    Probe& leaver = AddProbe({-20, 0, 3200}, {10, 10});
    // Set by the "added" step; the expected sets are lambdas, so the last one reads late only
    // after that step has set it.
    Probe* late = nullptr;
    // Only the last frame's callbacks are in drawOrder; a set ignores their order.
    auto drawn = [&] {
        std::set<const Probe*> s(drawOrder.begin(), drawOrder.end());
        return s;
    };
    const struct {
        const char* name;
        std::function<void()> change;
        std::function<std::set<const Probe*>()> expected;
    } steps[] = {
        {"still", [] {}, [&] { return std::set<const Probe*>{&mover, &hider, &leaver}; }},
        {"moved beyond the range", [&] { mover.object.SetPos({0, 0, 9000}); },
         [&] { return std::set<const Probe*>{&hider, &leaver}; }},
        {"hidden", [&] { hider.object.SetVisible(0); }, [&] { return std::set<const Probe*>{&leaver}; }},
        {"disposed", [&] { leaver.object.Dispose(); }, [&] { return std::set<const Probe*>{}; }},
        {"added", [&] { late = &AddProbe({0, 10, 2500}, {10, 10}); }, [&] { return std::set<const Probe*>{late}; }},
        {"moved back and shown", [&] {
             mover.object.SetPos({0, 0, 3000});
             hider.object.SetVisible(1);
         },
         [&] { return std::set<const Probe*>{&mover, &hider, late}; }},
    };
    // The steps build on each other: mover stays beyond the range until the last step brings it
    // back.
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        Render();
        Render();  // stood still since the previous frame
        step.change();
        // Three frames are checked, so the change must reach the first frame after standing still
        // and those that follow.
        for (int frame = 0; frame < 3; ++frame) {
            Render();
            EXPECT_EQ(drawn(), step.expected()) << "frame " << frame;
        }
    }
}

// A NaN or huge coordinate and a negative size are skipped; depth 1e-300 scales by 2000/1e-300 =
// 2e303, past int range, yet still yields a rectangle that holds the whole screen.
TEST_F(ProjectionTest, UnusablePositionsAreSkippedNotDrawnWithGarbage) {
    Probe& nan = AddProbe({std::nan(""), 0, 2000}, {10, 10});
    Probe& huge = AddProbe({1e300, 0, 2000}, {10, 10});
    Probe& tiny = AddProbe({0, 0, 1e-300}, {10, 10});  // projects far beyond int range
    Probe& negative = AddProbe({0, 0, 2000}, {-10, -10});
    Probe& ok = AddProbe({0, 0, 2000}, {10, 10});
    Render();
    EXPECT_TRUE(nan.draws.empty());
    EXPECT_TRUE(huge.draws.empty());
    ASSERT_EQ(tiny.draws.size(), 1u) << "covers the whole screen";
    EXPECT_TRUE(tiny.draws[0].DrawRectangle.Contains(Rectangle(0, 0, W, H)));
    EXPECT_TRUE(negative.draws.empty());
    EXPECT_EQ(ok.draws.size(), 1u);
}

class OrderTest : public SceneFixture {};

// Depths 9000, 3000, 2000 and 2000: far first, and the two at 2000 in the order they were added.
TEST_F(OrderTest, OwnersAreAskedFarToNearAndEqualDepthsInOrderOfAddition) {
    Probe& mid = AddProbe({0, 0, 3000}, {10, 10});
    Probe& nearA = AddProbe({0, 0, 2000}, {10, 10});
    Probe& far = AddProbe({0, 0, 9000}, {10, 10});
    Probe& nearB = AddProbe({0, 0, 2000}, {10, 10});
    Render();
    EXPECT_EQ(drawOrder, (std::vector<Probe*>{&far, &mid, &nearA, &nearB}));

    far.object.SetPos({0, 0, 1000});  // now the nearest
    Render();
    // Moved to depth 1000, far becomes the nearest and is asked last.
    EXPECT_EQ(drawOrder, (std::vector<Probe*>{&mid, &nearA, &nearB, &far}));
}

// Red covers 60..259 across and 20..219 down; the nearer 20x20 at 2000 spans 150..169, green on
// 150..159 painted after blue, so 155 is green and 165 blue, and (2,2) lies outside both.
TEST_F(OrderTest, LaterManagersAndNearerObjectsPaintOver) {
    auto red = Solid(8, 8, 0xFFFF0000u), blue = Solid(8, 8, 0xFF0000FFu), green = Solid(8, 8, 0xFF00FF00u);
    Probe& far = AddPicture({0, 0, 4000}, {400, 400}, red);  // 200 px at depth 4000
    Probe& nearer = AddProbe({0, 0, 2000}, {20, 20});
    nearer.draw = [&](PrepareDrawCallBackArgs& e) {
        AbstractDrawManagerCollection c;
        c.Add(DrawImageManager{blue, e.DrawRectangle});
        c.Add(DrawImageManager{green, {e.DrawRectangle.X, e.DrawRectangle.Y, 10, 20}});  // left half, later
        return c;
    };
    (void)far;
    auto frame = Render();
    EXPECT_EQ(PixelAt(*frame, 60, 120), 0xFFFF0000u);
    EXPECT_EQ(PixelAt(*frame, 155, 120), 0xFF00FF00u);
    EXPECT_EQ(PixelAt(*frame, 165, 120), 0xFF0000FFu);
    EXPECT_EQ(PixelAt(*frame, 2, 2), 0xFF000000u) << "background";
}

// The nearer object's rectangle is 160 - 100 = 60 and 120 - 100 = 20; hidden at depth 100 falls
// inside the hidden distance and is never asked, nearest is asked and declines, mid accepts.
TEST_F(OrderTest, PickTriesNearToFarAndReturnsTheFirstThatAccepts) {
    Probe& far = AddProbe({0, 0, 4000}, {200, 200});
    Probe& mid = AddProbe({0, 0, 3000}, {200, 200});
    Probe& nearest = AddProbe({0, 0, 2000}, {200, 200});
    Probe& hidden = AddProbe({0, 0, 100}, {200, 200});
    camera.SetObjectHiddenDistance(500);
    camera.SetObjectHidden(true);
    hidden.accept = true;
    far.accept = true;
    mid.accept = true;
    Render();  // the pick uses the last rendered size when the screen has no window

    EXPECT_EQ(screen.GetObjectAtPos({160, 120}, scene.GetObjectList()), &mid.object);
    EXPECT_TRUE(hidden.hits.empty()) << "hidden objects are not picked";
    ASSERT_EQ(nearest.hits.size(), 1u);
    EXPECT_EQ(nearest.hits[0].HitTestPoint, Toolkit::Point(160, 120));
    EXPECT_EQ(nearest.hits[0].DrawRectangle, Rectangle(60, 20, 200, 200));
    EXPECT_TRUE(far.hits.empty()) << "the search stops at the first acceptance";

    mid.accept = false;
    // With mid declining the search goes on to far; once every object declines the pick returns
    // null.
    EXPECT_EQ(screen.GetObjectAtPos({160, 120}, scene.GetObjectList()), &far.object);
    far.accept = false;
    EXPECT_EQ(screen.GetObjectAtPos({160, 120}, scene.GetObjectList()), nullptr);
}

}  // namespace
}  // namespace ZenfoldTest
