// The camera arithmetic, checked against what it is for: which table edge meets which view edge,
// which cell boundary a move snaps to, which cells are in view.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "CommonControls/GridView3D/CameraGeometry.h"

namespace CommonControls {
namespace {

using Toolkit::Point3D;

// A 1920 x 1080 view with 200 x 200 cells and 30-pixel label bands.
ViewMetrics StandardMetrics() {
    ViewMetrics m;
    m.Width = 1920;
    m.Height = 1080;
    m.CellWidth = 200;
    m.CellHeight = 200;
    m.LabelWidth = 30;
    m.LabelHeight = 30;
    m.FocalLength = 2000;
    return m;
}

// View edges for a camera at p.
double ViewLeft(const ViewMetrics& m, const Point3D& p) { return p.X - m.HalfWidth(); }
double ViewRight(const ViewMetrics& m, const Point3D& p) { return p.X + m.HalfWidth(); }
double UsableLeft(const ViewMetrics& m, const Point3D& p) { return p.X - m.HalfWidth() + m.LabelWidth; }
double ViewBottom(const ViewMetrics& m, const Point3D& p) { return p.Y - m.HalfHeight(); }
double UsableTop(const ViewMetrics& m, const Point3D& p) { return p.Y + m.HalfHeight() - m.LabelHeight; }

TEST(CameraGeometryTest, MovableAreaKeepsOneColumnAndOneRowInViewAtEveryLimit) {
    struct Case {
        const char* name;
        int columns, rows;
    };
    const Case cases[] = {{"wide and deep table", 8, 6}, {"table narrower than the view", 2, 1}, {"one cell", 1, 1},
                          {"long single row", 30, 1}};
    const ViewMetrics m = StandardMetrics();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const MovableArea area = CameraGeometry::ComputeMovableArea(m, CameraGeometry::TableSize(m, {c.columns, c.rows}));
        const Point3D leftTop{area.Left(), area.Top(), 0};
        const Point3D rightBottom{area.Right(), area.Bottom(), 0};
        // Leftmost: the view's right edge meets the end of the first column.
        EXPECT_DOUBLE_EQ(ViewRight(m, leftTop), m.CellWidth);
        // Highest: the view's bottom edge meets the bottom of the first row.
        EXPECT_DOUBLE_EQ(ViewBottom(m, leftTop), -m.CellHeight);
        // Rightmost: the usable left edge meets the start of the last column.
        EXPECT_DOUBLE_EQ(UsableLeft(m, rightBottom), m.CellWidth * (c.columns - 1));
        // Lowest: the usable top edge meets the top of the last row.
        EXPECT_DOUBLE_EQ(UsableTop(m, rightBottom), -m.CellHeight * (c.rows - 1));
    }
}

TEST(CameraGeometryTest, MovableAreaCollapsesWhenOneCellFillsTheUsableView) {
    ViewMetrics m = StandardMetrics();
    m.CellWidth = 2000;   // wider than the usable 1890
    m.CellHeight = 1100;  // higher than the usable 1050
    const MovableArea area = CameraGeometry::ComputeMovableArea(m, CameraGeometry::TableSize(m, {1, 1}));
    EXPECT_DOUBLE_EQ(area.Width, 0.0);
    EXPECT_DOUBLE_EQ(area.X, m.CellWidth - m.HalfWidth());
    EXPECT_DOUBLE_EQ(area.Height, 0.0);
    EXPECT_DOUBLE_EQ(area.Y, m.HalfHeight() - m.CellHeight);

    // Whatever the camera asks for, it ends on that single position.
    const Point3D clamped = CameraGeometry::Clamp(area, {-5000, 5000, 7});
    EXPECT_EQ(clamped, Point3D(m.CellWidth - m.HalfWidth(), m.HalfHeight() - m.CellHeight, 7));
    EXPECT_EQ(CameraGeometry::PlanarDirections(area, clamped), Direction3D::None);
}

TEST(CameraGeometryTest, ClampAndDirectionsFollowTheArea) {
    const MovableArea area{-100, 50, 300, 400};  // x in [-100, 200], y in [-350, 50]
    struct Case {
        const char* name;
        Point3D in;
        Point3D clamped;
        Direction3D directions;
    };
    const Case cases[] = {
        {"inside", {0, 0, 3}, {0, 0, 3}, Direction3D::X | Direction3D::Y},
        {"beyond the top-left", {-500, 900, 3}, {-100, 50, 3}, Direction3D::XPlus | Direction3D::YPlus},
        {"beyond the bottom-right", {900, -900, 3}, {200, -350, 3}, Direction3D::XMinus | Direction3D::YMinus},
        {"on the left edge, below", {-100, -400, 3}, {-100, -350, 3}, Direction3D::XPlus | Direction3D::YMinus},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Point3D p = CameraGeometry::Clamp(area, c.in);
        EXPECT_EQ(p, c.clamped);
        EXPECT_EQ(CameraGeometry::PlanarDirections(area, p), c.directions);
    }
}

TEST(CameraGeometryTest, TopLeftPositionShowsTheLabelsAtTheViewsCorner) {
    const ViewMetrics m = StandardMetrics();
    const Point3D p = CameraGeometry::TopLeftCameraPosition(m, 800);
    EXPECT_DOUBLE_EQ(ViewLeft(m, p), -m.LabelWidth);
    EXPECT_DOUBLE_EQ(p.Y + m.HalfHeight(), m.LabelHeight);
    EXPECT_DOUBLE_EQ(p.Z, 800 - m.FocalLength);
}

// After ContainCell the cell lies inside the usable view, and asking again moves nothing.
TEST(CameraGeometryTest, ContainCellBringsEveryCellIntoTheUsableView) {
    const ViewMetrics m = StandardMetrics();
    const Point3D starts[] = {{930, -510, -2000}, {4000, -3000, -2000}, {-1200, 900, 0}, {1040.5, -660.25, 5}};
    for (const Point3D& start : starts) {
        for (int px = 0; px < 25; px += 4) {
            for (int py = 0; py < 12; py += 3) {
                SCOPED_TRACE("start " + std::to_string(start.X) + "," + std::to_string(start.Y) + " cell " +
                             std::to_string(px) + "," + std::to_string(py));
                const Point3D p = CameraGeometry::ContainCell(m, start, {px, py});
                EXPECT_EQ(p.Z, start.Z);
                const double usableLeft = std::trunc(UsableLeft(m, p));
                const double viewBottom = std::trunc(ViewBottom(m, p));
                EXPECT_LE(usableLeft, m.CellWidth * px);
                EXPECT_GE(usableLeft + (m.Width - m.LabelWidth), m.CellWidth * (px + 1));
                EXPECT_LE(viewBottom, -m.CellHeight * (py + 1));
                EXPECT_GE(viewBottom + (m.Height - m.LabelHeight), -m.CellHeight * py);
                EXPECT_EQ(CameraGeometry::ContainCell(m, p, {px, py}), p);
            }
        }
    }
}

TEST(CameraGeometryTest, ContainCellMovesOnlyAsFarAsNeeded) {
    const ViewMetrics m = StandardMetrics();
    const Point3D home{930, -510, -2000};  // usable view x 0..1890, y -1050..0
    struct Case {
        const char* name;
        Toolkit::Point cell;
        Point3D expected;
    };
    const Case cases[] = {
        {"already in view", {3, 2}, home},
        {"partly beyond the right edge", {9, 0}, {1040, -510, -2000}},   // right edges meet at 2000
        {"partly below the bottom edge", {0, 5}, {930, -660, -2000}},     // bottom edges meet at -1200
        {"far to the right and down", {20, 10}, {3240, -1660, -2000}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CameraGeometry::ContainCell(m, home, c.cell), c.expected);
    }
}

TEST(CameraGeometryTest, CellAsLargeAsTheViewPutsTheCameraOnTheCellOrItem) {
    ViewMetrics m = StandardMetrics();
    m.CellWidth = 1890;  // exactly the usable width
    m.CellHeight = 1050;
    const Point3D start{100, -100, 0};
    EXPECT_EQ(CameraGeometry::ContainCell(m, start, {2, 1}), Point3D(3780, -2100, 0));
    // Scrolling to an item centres the camera on the item instead.
    EXPECT_EQ(CameraGeometry::ContainItem(m, start, {2, 1}, {4725, -1575, 0.1}), Point3D(4725, -1575, 0));
}

// A move by cells snaps the edge it moved towards onto a cell boundary: the view's right edge back,
// the usable left edge forward, the view's bottom edge up, the usable top edge down.
TEST(CameraGeometryTest, MovingByCellsSnapsTheLeadingEdgeToACellBoundary) {
    const ViewMetrics m = StandardMetrics();
    const double cw = m.CellWidth, ch = m.CellHeight;
    const Point3D starts[] = {{930, -510, 1}, {1013, -777, 1}, {-1500, 2000, 1}, {-3333, -4321, 1}, {0, 0, 1}};
    const int counts[] = {1, 3, -1, -4};
    for (const Point3D& start : starts) {
        for (int n : counts) {
            SCOPED_TRACE("start " + std::to_string(start.X) + "," + std::to_string(start.Y) + " n " + std::to_string(n));
            const Point3D px = CameraGeometry::MoveByCells(m, start, n, 0);
            Point3D moved = start;
            moved.X += cw * n;
            if (n > 0) EXPECT_DOUBLE_EQ(ViewRight(m, px), std::floor(ViewRight(m, moved) / cw) * cw);
            if (n < 0) EXPECT_DOUBLE_EQ(UsableLeft(m, px), std::ceil(UsableLeft(m, moved) / cw) * cw);
            EXPECT_EQ(px.Y, start.Y);  // no count, no snap
            EXPECT_EQ(px.Z, start.Z);

            const Point3D py = CameraGeometry::MoveByCells(m, start, 0, n);
            moved = start;
            moved.Y -= ch * n;
            if (n > 0) EXPECT_DOUBLE_EQ(ViewBottom(m, py), std::ceil(ViewBottom(m, moved) / ch) * ch);
            if (n < 0) EXPECT_DOUBLE_EQ(UsableTop(m, py), std::floor(UsableTop(m, moved) / ch) * ch);
            EXPECT_EQ(py.X, start.X);
        }
    }
}

TEST(CameraGeometryTest, MovingByCellsWithoutACellSizeChangesNothing) {
    ViewMetrics m = StandardMetrics();
    m.CellWidth = 0;
    const Point3D p{12.5, -7.25, 3};
    EXPECT_EQ(CameraGeometry::MoveByCells(m, p, 2, -3), p);
    EXPECT_EQ(CameraGeometry::MoveByCells(StandardMetrics(), p, 0, 0), p);
}

TEST(CameraGeometryTest, PagingSidewaysStopsOnceAtHome) {
    const ViewMetrics m = StandardMetrics();
    const double home = CameraGeometry::HomeX(m);  // 930: the table's left edge at the view's left edge
    ASSERT_DOUBLE_EQ(home, 930);

    // Forwards the column cut by the right edge becomes the first usable column.
    const double next = CameraGeometry::PageX(m, home, true);
    EXPECT_DOUBLE_EQ(UsableLeft(m, {next, 0, 0}), 1800);
    // Backwards from there the page would overshoot home; it stops on it.
    EXPECT_DOUBLE_EQ(CameraGeometry::PageX(m, next, false), home);
    // The next page backwards leaves home behind.
    EXPECT_LT(CameraGeometry::PageX(m, home, false), home - m.CellWidth);
    // From left of home a forward page stops at home too.
    EXPECT_DOUBLE_EQ(CameraGeometry::PageX(m, home - 700, true), home);
}

TEST(CameraGeometryTest, PagingVerticallyStopsOnceAtHome) {
    const ViewMetrics m = StandardMetrics();
    const double home = CameraGeometry::HomeY(m);  // -510: the table's top edge at the view's top edge
    ASSERT_DOUBLE_EQ(home, -510);

    // Forwards (down) the row cut by the bottom edge becomes the first usable row.
    const double next = CameraGeometry::PageY(m, home, true);
    EXPECT_DOUBLE_EQ(UsableTop(m, {0, next, 0}), -1000);
    EXPECT_DOUBLE_EQ(CameraGeometry::PageY(m, next, false), home);
    EXPECT_GT(CameraGeometry::PageY(m, home, false), home + m.CellHeight);
    EXPECT_DOUBLE_EQ(CameraGeometry::PageY(m, home + 600, true), home);
}

TEST(CameraGeometryTest, VisibleAreaCountsEveryCellTouchedByTheView) {
    const ViewMetrics m = StandardMetrics();
    // At home the view covers x -30..1890 and y -1050..30: columns 0..9 and rows 0..5, the last of
    // each only in part.
    EXPECT_EQ(CameraGeometry::VisiblePhysicalArea(m, {930, -510, 0}), Toolkit::Rectangle(0, 0, 10, 6));
    // Four cells further right and two further down, on exact boundaries.
    EXPECT_EQ(CameraGeometry::VisiblePhysicalArea(m, {1760, -940, 0}), Toolkit::Rectangle(4, 2, 10, 6));

    ViewMetrics noCells = m;
    noCells.CellHeight = 0;
    EXPECT_EQ(CameraGeometry::VisiblePhysicalArea(noCells, {930, -510, 0}), Toolkit::Rectangle());
}

TEST(CameraGeometryTest, AnimationTicksHalveAndSaturate) {
    struct Case {
        const char* name;
        double ms;
        bool half;
        std::int32_t ticks;
    };
    const Case cases[] = {
        {"item, 300 ms", 300, false, 3'000'000},
        {"camera, 300 ms", 300, true, 1'500'000},
        {"odd tick truncated", 0.00015, true, 0},
        {"zero", 0, true, 0},
        {"negative", -20, false, 0},
        {"NaN", std::numeric_limits<double>::quiet_NaN(), false, 0},
        {"too long for 32 bits", 1e9, false, std::numeric_limits<std::int32_t>::max()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CameraGeometry::AnimationTicks(c.ms, c.half), c.ticks);
    }
}

}  // namespace
}  // namespace CommonControls
