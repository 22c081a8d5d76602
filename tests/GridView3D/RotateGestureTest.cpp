// The rotate gesture's geometry: quadrants, the two direction tables and the item's screen rectangle.
#include <gtest/gtest.h>

#include <optional>

#include "CommonControls/GridView3D/RotateGesture.h"

using CommonControls::DragArea;
using Host::RotateDirection;
namespace RotateGesture = CommonControls::RotateGesture;

namespace {

const DragArea kAreas[] = {DragArea::Left_Top, DragArea::Right_Top, DragArea::Left_Bottom, DragArea::Right_Bottom};

const char* NameOf(DragArea a) {
    switch (a) {
        case DragArea::Left_Top: return "Left_Top";
        case DragArea::Right_Top: return "Right_Top";
        case DragArea::Left_Bottom: return "Left_Bottom";
        default: return "Right_Bottom";
    }
}

// The centre of a quadrant of r, as a point a finger would pass through.
Toolkit::Point CentreOf(const Toolkit::Rectangle& r) { return {r.X + r.Width / 2, r.Y + r.Height / 2}; }

// The sense of a sweep from a to b round c as seen on screen (Y down): clockwise when the cross
// product is positive; nothing when the sweep passes along a line through the centre.
std::optional<RotateDirection> SenseAround(Toolkit::Point c, Toolkit::Point a, Toolkit::Point b) {
    const long long ax = a.X - c.X, ay = a.Y - c.Y, bx = b.X - c.X, by = b.Y - c.Y;
    const long long cross = ax * by - ay * bx;
    if (cross == 0) return std::nullopt;
    return cross > 0 ? RotateDirection::Clockwise : RotateDirection::CounterClockwise;
}

}  // namespace

TEST(RotateGestureTest, QuadrantsSplitAtTheIntegerCentre) {
    const Toolkit::Rectangle r(10, 20, 91, 51);  // centre column 55, centre row 45
    struct Case { Toolkit::Point p; DragArea expected; };
    const Case cases[] = {
        {{10, 20}, DragArea::Left_Top},    {{54, 44}, DragArea::Left_Top},   {{55, 44}, DragArea::Right_Top},
        {{54, 45}, DragArea::Left_Bottom}, {{55, 45}, DragArea::Right_Bottom}, {{100, 70}, DragArea::Right_Bottom},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.p.X << "," << c.p.Y);
        EXPECT_EQ(RotateGesture::GetAreaAtItem(r, c.p), c.expected);
    }
    EXPECT_EQ(RotateGesture::QuadrantRectangle(r, DragArea::Right_Bottom), Toolkit::Rectangle(55, 45, 45, 25));
}

// Every sweep between the centres of two different quadrants, and of two different sub-quadrants
// of one quadrant, must report the sense in which it turns round the item's centre, and nothing
// when it runs through the centre.
TEST(RotateGestureTest, EverySweepTurnsTheWayItGoesRoundTheItemCentre) {
    const Toolkit::Rectangle item(100, 200, 160, 120);
    const Toolkit::Point centre = CentreOf(item);
    for (DragArea a : kAreas) {
        for (DragArea b : kAreas) {
            if (a == b) continue;
            SCOPED_TRACE(testing::Message() << NameOf(a) << " -> " << NameOf(b));
            const Toolkit::Point from = CentreOf(RotateGesture::QuadrantRectangle(item, a));
            const Toolkit::Point to = CentreOf(RotateGesture::QuadrantRectangle(item, b));
            EXPECT_EQ(RotateGesture::Resolve(item, from, to), SenseAround(centre, from, to));
        }
    }
    for (DragArea outer : kAreas) {
        const Toolkit::Rectangle quadrant = RotateGesture::QuadrantRectangle(item, outer);
        for (DragArea a : kAreas) {
            for (DragArea b : kAreas) {
                if (a == b) continue;
                SCOPED_TRACE(testing::Message() << "inside " << NameOf(outer) << ": " << NameOf(a) << " -> " << NameOf(b));
                const Toolkit::Point from = CentreOf(RotateGesture::QuadrantRectangle(quadrant, a));
                const Toolkit::Point to = CentreOf(RotateGesture::QuadrantRectangle(quadrant, b));
                EXPECT_EQ(RotateGesture::Resolve(item, from, to), SenseAround(centre, from, to));
            }
        }
    }
}

TEST(RotateGestureTest, AClickWithoutMovementAndADiagonalNeverRotate) {
    const Toolkit::Rectangle item(0, 0, 100, 100);
    EXPECT_EQ(RotateGesture::Resolve(item, {20, 20}, {20, 20}), std::nullopt);
    EXPECT_EQ(RotateGesture::Resolve(item, {5, 5}, {20, 20}), std::nullopt);  // same sub-quadrant
    EXPECT_EQ(RotateGesture::Resolve(item, {20, 20}, {80, 80}), std::nullopt);
    EXPECT_EQ(RotateGesture::Resolve(item, {20, 20}, {80, 20}), RotateDirection::Clockwise);
    EXPECT_EQ(RotateGesture::Resolve(item, {80, 20}, {20, 20}), RotateDirection::CounterClockwise);
}

TEST(RotateGestureTest, ItemScreenRectangleProjectsAboutTheViewCentre) {
    // Camera 2000 in front of the item plane: 1:1. The item's centre 100 right and 50 up of the camera.
    EXPECT_EQ(RotateGesture::ItemScreenRectangle({640, 480}, {0, 0, -2000}, 2000, {100, 50, 0}, {90, 60, 0}),
              Toolkit::Rectangle(320 + 100 - 45, 240 - 50 - 30, 90, 60));
    // Twice as far: half the size, half the offset.
    EXPECT_EQ(RotateGesture::ItemScreenRectangle({640, 480}, {0, 0, -4000}, 2000, {100, 50, 0}, {90, 60, 0}),
              Toolkit::Rectangle(320 + 50 - 22, 240 - 25 - 15, 45, 30));
    // Behind the camera: nowhere.
    EXPECT_TRUE(RotateGesture::ItemScreenRectangle({640, 480}, {0, 0, 10}, 2000, {0, 0, 0}, {90, 60, 0}).IsEmpty());
}
