// The frame's arithmetic: centring on the owner, the two pointer confinements, the grip's size
// clamp and the fallback minimum.
#include <gtest/gtest.h>

#include "CommonControls/WindowFramework/SubWindowGeometry.h"

using CommonControls::SubWindowGeometry;
using CommonControls::SubWindowTitleMetrics;
using Toolkit::Point;
using Toolkit::Rectangle;
using Toolkit::Size;

TEST(SubWindowGeometryTest, CentresOnOwnerWithHalvesTruncatedTowardZero) {
    struct Case { Rectangle owner; Size window; Point expected; };
    const Case cases[] = {
        {{100, 100, 300, 200}, {401, 101}, {50, 149}},    // -101/2 is -50, not -51
        {{100, 100, 300, 200}, {100, 100}, {200, 150}},
        {{0, 0, 301, 201}, {100, 100}, {100, 50}},        // 201/2 and 101/2 truncate
        {{-500, -300, 200, 100}, {403, 303}, {-601, -401}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.owner.X << "," << c.owner.Y << " " << c.window.Width << "x" << c.window.Height);
        EXPECT_EQ(SubWindowGeometry::CenterOnOwner(c.owner, c.window), c.expected);
    }
}

TEST(SubWindowGeometryTest, MoveConfinementLetsHalfTheWindowLeaveTheWorkingArea) {
    // Pointer at client (30, 10) of a 301 x 201 window, working area 1000 x 700 at (0, 40).
    const Rectangle clip = SubWindowGeometry::MoveConfinement({30, 10}, {0, 40, 1000, 700}, {301, 201});
    EXPECT_EQ(clip, Rectangle(30 - 150, 10 + 40 - 100, 1000, 700));
    // At the clip's left edge the window's centre sits on the working area's left edge.
    const int windowLeftAtEdge = clip.X - 30;
    EXPECT_EQ(windowLeftAtEdge + 301 / 2, 0);
    // At the bottom edge (the last pixel row of the clip) the centre is on the last row of the area.
    const int windowTopAtBottom = clip.Bottom() - 1 - 10;
    EXPECT_EQ(windowTopAtBottom + 201 / 2, 40 + 700 - 1);
}

TEST(SubWindowGeometryTest, ResizeConfinementTable) {
    const Rectangle wa{0, 0, 1000, 700};
    const Size fallback{60, 41};
    struct Case { const char* name; Point location; Size min; Size max; Rectangle workingArea; Rectangle expected; };
    const Case cases[] = {
        {"no limits: fallback minimum to the working area", {100, 50}, {}, {}, wa, {160, 91, 840, 609}},
        {"platform minimum counts", {100, 50}, {200, 150}, {}, wa, {300, 200, 700, 500}},
        {"half a minimum does not count", {100, 50}, {0, 300}, {}, wa, {160, 91, 840, 609}},
        {"maximum counts", {100, 50}, {200, 150}, {500, 400}, wa, {300, 200, 300, 250}},
        {"half a maximum does not count", {100, 50}, {200, 150}, {500, 0}, wa, {300, 200, 700, 500}},
        {"working area away from the origin", {2000, 100}, {}, {}, {1920, 30, 1280, 994}, {2060, 141, 1140, 883}},
        {"window past the working area: free", {990, 50}, {}, {}, wa, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SubWindowGeometry::ResizeConfinement(c.location, c.min, c.max, fallback, c.workingArea), c.expected);
    }
}

TEST(SubWindowGeometryTest, ResizeSizeFollowsThePointerWithinTheLimits) {
    const Size fallback{60, 41};
    const Point last{500, 400};
    const Size lastSize{300, 200};
    struct Case { const char* name; Point pointer; Size min; Size max; Size fallback; Size expected; };
    const Case cases[] = {
        {"grows with the pointer", {520, 430}, {}, {}, fallback, {320, 230}},
        {"shrinks to the fallback minimum", {100, 100}, {}, {}, fallback, {60, 41}},
        {"minimum (0, 300) uses the fallback for both", {100, 100}, {0, 300}, {}, fallback, {60, 41}},
        {"platform minimum", {100, 100}, {150, 120}, {}, fallback, {150, 120}},
        {"platform maximum", {900, 900}, {}, {400, 300}, fallback, {400, 300}},
        {"half a maximum is no limit", {900, 900}, {}, {400, 0}, fallback, {700, 700}},
        {"never below one pixel, whatever the fallback", {-900, -900}, {}, {}, {-20, 0}, {1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SubWindowGeometry::ResizeSize(c.pointer, last, lastSize, c.min, c.max, c.fallback), c.expected);
    }
}

TEST(SubWindowGeometryTest, FallbackMinimumFromTheDesignLayout) {
    // The design layout with every button shown: icon 32, minimize + maximize + close 63, label at 2,
    // close at 355 (21 wide), pieces 23 + 263 + 8, grip 19 high, left piece 22 high.
    SubWindowTitleMetrics m;
    m.IconWidth = 32;
    m.VisibleButtonsWidth = 63;
    m.TitleLabelX = 2;
    m.CloseButtonX = 355;
    m.CloseButtonWidth = 21;
    m.LeftWidth = 23;
    m.CenterWidth = 263;
    m.RightWidth = 8;
    m.LeftHeight = 22;
    m.GripHeight = 19;
    EXPECT_EQ(SubWindowGeometry::FallbackMinimumSize(m), Size(15, 41));
    m.TitleSpaceWidth = 24;
    EXPECT_EQ(SubWindowGeometry::FallbackMinimumSize(m), Size(39, 41));
}
