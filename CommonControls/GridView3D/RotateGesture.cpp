/*
 * Turns a press point and a release point on an item into a rotate direction, or none. Resolve
 * sorts both points into quadrants with GetAreaAtItem. Points in different quadrants are looked up
 * in kBetweenQuadrants. Points in the same quadrant are sorted again inside that quadrant's
 * QuadrantRectangle and looked up in kInsideQuadrant. ItemScreenRectangle projects the item
 * through the camera to give the rectangle those functions work on, and Truncate keeps that
 * projection inside int.
 */
#include "CommonControls/GridView3D/RotateGesture.h"

#include <cmath>
#include <limits>

namespace CommonControls::RotateGesture {

namespace {

using Host::RotateDirection;

// -1: no rotation; 0: counter-clockwise; 1: clockwise (the values of RotateDirection).
constexpr int N = -1;

// [start][end], quadrants in DragArea order.
constexpr int kBetweenQuadrants[4][4] = {
    {N, 1, 0, N},  // Left_Top
    {0, N, N, 1},  // Right_Top
    {1, N, N, 0},  // Left_Bottom
    {N, 0, 1, N},  // Right_Bottom
};

// [outer][start][end]. Inside a quadrant the sense follows the centre of the whole item, so a
// stroke along the quadrant's outer edge and one along its inner edge agree.
constexpr int kInsideQuadrant[4][4][4] = {
    {   // outer Left_Top
        {N, 1, 0, N},
        {0, N, 0, 0},
        {1, 1, N, 1},
        {N, 1, 0, N},
    },
    {   // outer Right_Top
        {N, 1, 1, 1},
        {0, N, N, 1},
        {0, N, N, 1},
        {0, 0, 0, N},
    },
    {   // outer Left_Bottom
        {N, 0, 0, 0},
        {1, N, N, 0},
        {1, N, N, 0},
        {1, 1, 1, N},
    },
    {   // outer Right_Bottom
        {N, 0, 1, N},
        {1, N, 1, 1},
        {0, 0, N, 0},
        {N, 0, 1, N},
    },
};

// Table cells hold N for no rotation, so any negative value becomes an empty result, while 0 and 1
// are cast straight to the enum.
std::optional<RotateDirection> ToDirection(int value) {
    if (value < 0) return std::nullopt;
    return static_cast<RotateDirection>(value);
}

// Masking with 3 keeps every index in 0..3, so a table lookup never leaves its arrays, whatever
// value the enum carries.
int Index(DragArea area) { return static_cast<int>(area) & 3; }

// Truncates toward zero, saturating far outside any screen instead of overflowing.
int Truncate(double value) {
    // Clamping to 2^30 leaves headroom, so adding half a client width or subtracting half an item
    // width afterwards cannot overflow int; 1e12 comes out as 1073741824, and NaN as 0.
    constexpr double limit = 1073741824.0;  // 2^30
    if (!std::isfinite(value)) return value > 0 ? static_cast<int>(limit) : value < 0 ? -static_cast<int>(limit) : 0;
    if (value >= limit) return static_cast<int>(limit);
    if (value <= -limit) return -static_cast<int>(limit);
    return static_cast<int>(value);
}

}  // namespace

DragArea GetAreaAtItem(const Toolkit::Rectangle& rectangle, Toolkit::Point point) {
    // Integer division puts the centre column on the right: for X 10 and Width 5, cx is 12, so a
    // point at x 12 counts as right.
    const int cx = rectangle.Width / 2 + rectangle.X;
    const int cy = rectangle.Height / 2 + rectangle.Y;
    const bool left = point.X < cx;
    const bool top = point.Y < cy;
    if (top) return left ? DragArea::Left_Top : DragArea::Right_Top;
    return left ? DragArea::Left_Bottom : DragArea::Right_Bottom;
}

Toolkit::Rectangle QuadrantRectangle(const Toolkit::Rectangle& rectangle, DragArea area) {
    // For odd sizes the two halves drop the last column or row: Width 5 gives two quadrants 2
    // wide, leaving column X+4 in neither.
    const int halfWidth = rectangle.Width / 2;
    const int halfHeight = rectangle.Height / 2;
    const bool right = area == DragArea::Right_Top || area == DragArea::Right_Bottom;
    const bool bottom = area == DragArea::Left_Bottom || area == DragArea::Right_Bottom;
    return Toolkit::Rectangle(rectangle.X + (right ? halfWidth : 0), rectangle.Y + (bottom ? halfHeight : 0), halfWidth,
                              halfHeight);
}

std::optional<RotateDirection> SweepBetweenQuadrants(DragArea start, DragArea end) {
    return ToDirection(kBetweenQuadrants[Index(start)][Index(end)]);
}

std::optional<RotateDirection> SweepInsideQuadrant(DragArea outer, DragArea start, DragArea end) {
    return ToDirection(kInsideQuadrant[Index(outer)][Index(start)][Index(end)]);
}

std::optional<RotateDirection> Resolve(const Toolkit::Rectangle& itemRectangle, Toolkit::Point start, Toolkit::Point end) {
    const DragArea a = GetAreaAtItem(itemRectangle, start);
    const DragArea b = GetAreaAtItem(itemRectangle, end);
    if (a != b) return SweepBetweenQuadrants(a, b);
    const Toolkit::Rectangle quadrant = QuadrantRectangle(itemRectangle, a);
    const DragArea subStart = GetAreaAtItem(quadrant, start);
    const DragArea subEnd = GetAreaAtItem(quadrant, end);
    // A press and release in the same sub-quadrant, including a click with no movement, never
    // rotates.
    if (subStart == subEnd) return std::nullopt;
    return SweepInsideQuadrant(a, subStart, subEnd);
}

Toolkit::Rectangle ItemScreenRectangle(Toolkit::Size clientSize, const Toolkit::Point3D& camera, double focalLength,
                                       const Toolkit::Point3D& itemCentre, const Toolkit::Size3D& itemSize) {
    const double dz = itemCentre.Z - camera.Z;
    // Written as !(dz > 0) so that NaN, like an item level with or behind the camera, gives an
    // empty rectangle before any division.
    if (!(dz > 0)) return {};
    // Perspective projection: a client of 800x600, a camera at the origin, focal length 2000, an
    // item centre of (100, 50, 1000) and a size of (200, 100) give a centre of (600, 200), a size
    // of 400x200 and the rectangle (400, 100, 400, 200).
    const int centreX = clientSize.Width / 2 + Truncate(focalLength * (itemCentre.X - camera.X) / dz);
    const int centreY = clientSize.Height / 2 - Truncate(focalLength * (itemCentre.Y - camera.Y) / dz);
    const int width = Truncate(focalLength * itemSize.X / dz);
    const int height = Truncate(focalLength * itemSize.Y / dz);
    return Toolkit::Rectangle(centreX - width / 2, centreY - height / 2, width, height);
}

}  // namespace CommonControls::RotateGesture
