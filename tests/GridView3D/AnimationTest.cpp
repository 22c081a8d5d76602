// The wall-clock move behind the camera, table and item animations. Time is a ManualClock that the
// "drawing" advances, as a real redraw takes time.
#include <gtest/gtest.h>

#include <vector>

#include "CommonControls/GridView3D/CameraGeometry.h"
#include "CommonControls/GridView3D/PositionAnimation.h"
#include "Toolkit/ManualTime.h"

namespace CommonControls {
namespace {

using Toolkit::Point3D;

class AnimationTest : public ::testing::Test {
protected:
    // Runs an animation whose every redraw takes frameMs of clock time.
    int Run(const Point3D& start, const Point3D& target, double durationMs, double frameMs) {
        positions.clear();
        redraws = 0;
        const auto ticks = CameraGeometry::AnimationTicks(durationMs, false);
        return PositionAnimation::Run(
            start, target, ticks, [this](const Point3D& p) { positions.push_back(p); },
            [this, frameMs] {
                ++redraws;
                // Each redraw must show the position set just before it.
                EXPECT_EQ(redraws, static_cast<int>(positions.size()));
                time.Clock().Advance(frameMs);
            });
    }

    Toolkit::ManualTime time{1000.0};
    std::vector<Point3D> positions;
    int redraws = 0;
};

TEST_F(AnimationTest, TargetEqualToStartReturnsWithoutARedraw) {
    const Point3D here{10, -20, 30};
    EXPECT_EQ(Run(here, here, 150, 10), 0);
    EXPECT_TRUE(positions.empty());
    EXPECT_EQ(redraws, 0);
}

TEST_F(AnimationTest, ZeroDurationSetsTheTargetAndRedrawsOnce) {
    const Point3D start{0, 0, 0}, target{5, 6, -7};
    EXPECT_EQ(Run(start, target, 0, 10), 1);
    ASSERT_EQ(positions.size(), 1u);
    EXPECT_EQ(positions.back(), target);
    EXPECT_EQ(redraws, 1);
}

TEST_F(AnimationTest, PositionIsLinearInElapsedTimeAndEndsExactlyOnTarget) {
    const Point3D start{100, 200, -2000}, target{500, -200, -1600};
    // Frames at 0, 25, 50 and 75 ms of 100, then the target.
    EXPECT_EQ(Run(start, target, 100, 25), 5);
    const std::vector<Point3D> expected = {start, {200, 100, -1900}, {300, 0, -1800}, {400, -100, -1700}, target};
    EXPECT_EQ(positions, expected);
}

TEST_F(AnimationTest, SlowDrawingLowersTheFrameCountNotTheTime) {
    const Point3D start{0, 0, 0}, target{300, 0, 0};
    const double before = time.Now();
    // 40 ms frames in a 100 ms animation: 0, 40, 80, then the target. Nothing beyond the target.
    EXPECT_EQ(Run(start, target, 100, 40), 4);
    ASSERT_EQ(positions.size(), 4u);
    for (const Point3D& p : positions) {
        EXPECT_GE(p.X, start.X);
        EXPECT_LE(p.X, target.X);
    }
    EXPECT_EQ(positions.back(), target);
    EXPECT_DOUBLE_EQ(time.Now() - before, 160);  // the last frame may end past the duration, no more

    // A redraw slower than the whole animation leaves the start frame and the target.
    EXPECT_EQ(Run(start, target, 100, 1000), 2);
    EXPECT_EQ(positions.front(), start);
    EXPECT_EQ(positions.back(), target);
}

}  // namespace
}  // namespace CommonControls
