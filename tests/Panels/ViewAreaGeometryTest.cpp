// The view-area map's arithmetic: the letterboxed table, the frame, whole-cell drag steps and the
// cell a click lands on, with the tables that have no area.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "CommonControls/Panels/TopmostViewAreaGeometry.h"
#include "Host/Graphics/GraphicsUtility.h"

namespace CommonControls::Panels {
namespace {

using Map = TopmostViewAreaGeometry;
using Toolkit::Point;
using Toolkit::Rectangle;
using Toolkit::Size;

constexpr Size kSurface{128, 128};

TEST(ViewAreaGeometry, TheTableIsLetterboxedAndCentredOnTheSurface) {
    struct Case { Size table; float cellWidth; float cellHeight; Rectangle area; };
    const Case cases[] = {
        {{10, 4}, 11.6f, 11.6f, {6, 41, 116, 46}},    // letterbox 116 wide, 46.4 high
        {{4, 10}, 11.6f, 11.6f, {41, 6, 46, 116}},
        {{1, 1}, 116.0f, 116.0f, {6, 6, 116, 116}},
        {{200, 2}, 1.0f, 0.58f, {-36, 63, 200, 1}},  // cells raised to 1 px wide: wider than the surface
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Toolkit::ToString(c.table));
        const ViewAreaMap map = Map::Build(c.table, kSurface);
        EXPECT_FALSE(map.Empty());
        EXPECT_NEAR(map.ObjectWidth, c.cellWidth, 1e-4);
        EXPECT_NEAR(map.ObjectHeight, c.cellHeight, 1e-4);
        EXPECT_EQ(map.TableArea, c.area);
    }
}

TEST(ViewAreaGeometry, TablesWithoutAreaGiveAnEmptyMap) {
    const Size cases[] = {{0, 4}, {10, 0}, {0, 0}, {-3, 5}, {100000, 1}};
    for (const Size& table : cases) {
        SCOPED_TRACE(Toolkit::ToString(table));
        const ViewAreaMap map = Map::Build(table, kSurface);
        EXPECT_TRUE(map.Empty());
        // Nothing divides by the missing cells: no step, no click target.
        const ViewAreaDragStep step = Map::DragStep(map, {0, 0}, {500, 500});
        EXPECT_EQ(step.CellsX, 0);
        EXPECT_EQ(step.CellsY, 0);
        EXPECT_FALSE(Map::ClickScroll(map, table, {0, 0, 1, 1}, {60, 60}).has_value());
    }
    EXPECT_TRUE(Map::Build({10, 4}, {10, 10}).Empty());  // a surface inside its margins
}

TEST(ViewAreaGeometry, TheFrameIsLimitedToTheSurfacesInnerWidth) {
    const ViewAreaMap tenByFour = Map::Build({10, 4}, kSurface);
    const Toolkit::RectangleF f = Map::Frame(tenByFour, {2, 1, 3, 2}, kSurface, false);
    EXPECT_NEAR(f.X, 6 + 2 * 11.6f, 1e-3);
    EXPECT_NEAR(f.Y, 41 + 11.6f, 1e-3);
    EXPECT_NEAR(f.Width, 3 * 11.6f, 1e-3);
    EXPECT_NEAR(f.Height, 2 * 11.6f, 1e-3);

    const ViewAreaMap wide = Map::Build({200, 2}, kSurface);
    const Toolkit::RectangleF wideFrame = Map::Frame(wide, {0, 0, 150, 40}, kSurface, false);
    EXPECT_FLOAT_EQ(wideFrame.Width, 116.0f);
    EXPECT_NEAR(wideFrame.Height, 40 * 0.58f, 1e-3);  // the painted frame's height is not limited
    EXPECT_FLOAT_EQ(Map::Frame(wide, {0, 0, 150, 400}, kSurface, true).Height, 116.0f);
}

TEST(ViewAreaGeometry, DragStepsByWholeCellsAndDropsTheRemainder) {
    const ViewAreaMap map = Map::Build({10, 4}, kSurface);  // 11.6 px cells
    struct Move { Point pointer; int cellsX; int cellsY; Point anchor; };
    // One drag from (100, 100): each move starts from the anchor the step before left.
    const Move moves[] = {
        {{117, 100}, 1, 0, {117, 100}},   // 1.5 cells: one step, the half cell is dropped
        {{123, 100}, 0, 0, {117, 100}},   // the next half cell: nothing (the call still happens)
        {{129, 100}, 1, 0, {129, 100}},   // a whole cell from the step's position
        {{129, 124}, 0, 2, {129, 124}},   // 24 px down: two rows
        {{110, 124}, -1, 0, {110, 124}},  // back to the left, toward zero
        {{110, 124}, 0, 0, {110, 124}},   // no move: (0, 0)
    };
    Point anchor{100, 100};
    for (const Move& m : moves) {
        SCOPED_TRACE(Toolkit::ToString(m.pointer));
        const ViewAreaDragStep step = Map::DragStep(map, anchor, m.pointer);
        EXPECT_EQ(step.CellsX, m.cellsX);
        EXPECT_EQ(step.CellsY, m.cellsY);
        EXPECT_EQ(step.Anchor, m.anchor);
        anchor = step.Anchor;
    }
}

// The click rule written as a walk over every cell of the extended grid, as slow as it reads.
std::optional<Point> WalkedClick(const ViewAreaMap& map, Size table, const Rectangle& vis, Point click) {
    const float ry = map.TableArea.Y / map.ObjectHeight + 1.0f;
    const float rx = map.TableArea.X / map.ObjectWidth + 1.0f;
    for (float r = -ry; r < table.Height + ry; r += 1.0f)
        for (float c = -rx; c < table.Width + rx; c += 1.0f) {
            const Toolkit::RectangleF cell(map.TableArea.X + map.ObjectWidth * c, map.TableArea.Y + map.ObjectHeight * r,
                                           map.ObjectWidth, map.ObjectHeight);
            if (cell.Contains(float(click.X), float(click.Y)))
                return Point(int(std::trunc(c - vis.X)), int(std::trunc(r - vis.Y)));
        }
    return std::nullopt;
}

TEST(ViewAreaGeometry, ClickLandsOnTheGridExtendedOverTheMargins) {
    const ViewAreaMap map = Map::Build({10, 4}, kSurface);
    const Rectangle vis{2, 0, 4, 2};
    // In the margin left of the table c is about -0.52: two columns back.
    EXPECT_EQ(Map::ClickScroll(map, {10, 4}, vis, {3, 60}), std::optional<Point>(Point(-2, 1)));
    struct Case { Size table; Rectangle vis; };
    const Case cases[] = {{{10, 4}, {2, 0, 4, 2}}, {{4, 10}, {1, 3, 2, 4}}, {{200, 2}, {50, 0, 80, 2}}, {{3, 3}, {0, 0, 3, 3}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(Toolkit::ToString(c.table));
        const ViewAreaMap m = Map::Build(c.table, kSurface);
        for (int y = -4; y < 132; y += 3)
            for (int x = -4; x < 132; x += 3) {
                // On a cell's edge the walk's rounding decides; elsewhere both must agree.
                const double fx = (x - (m.TableArea.X - m.ObjectWidth * (m.TableArea.X / m.ObjectWidth + 1.0))) / m.ObjectWidth;
                const double fy = (y - (m.TableArea.Y - m.ObjectHeight * (m.TableArea.Y / m.ObjectHeight + 1.0))) / m.ObjectHeight;
                auto onEdge = [](double f) { return std::abs(f - std::round(f)) < 1e-3; };
                if (onEdge(fx) || onEdge(fy)) continue;
                const auto expected = WalkedClick(m, c.table, c.vis, {x, y});
                const auto got = Map::ClickScroll(m, c.table, c.vis, {x, y});
                ASSERT_EQ(got.has_value(), expected.has_value()) << x << "," << y;
                if (got) {
                    EXPECT_EQ(got->X, expected->X) << x << "," << y;
                    EXPECT_EQ(got->Y, expected->Y) << x << "," << y;
                }
            }
    }
}

TEST(ViewAreaGeometry, LetterboxKeepsTheProportionsInsideTheBounds) {
    using Host::GraphicsUtility;
    const Toolkit::RectangleF wide = GraphicsUtility::GetLettorBoxRectangle({10, 4}, {6, 6, 116, 116});
    EXPECT_FLOAT_EQ(wide.Width, 116.0f);
    EXPECT_NEAR(wide.Height, 46.4f, 1e-4);
    EXPECT_NEAR(wide.Y, 6 + (116 - 46.4f) / 2, 1e-4);
    const Toolkit::RectangleF tall = GraphicsUtility::GetLettorBoxRectangle({1, 2}, {0, 0, 100, 50});
    EXPECT_FLOAT_EQ(tall.Width, 25.0f);
    EXPECT_FLOAT_EQ(tall.Height, 50.0f);
    EXPECT_TRUE(GraphicsUtility::GetLettorBoxRectangle({0, 4}, {0, 0, 100, 100}).IsEmpty());
    EXPECT_TRUE(GraphicsUtility::GetLettorBoxRectangle({4, 4}, {0, 0, -5, 100}).IsEmpty());
}

}  // namespace
}  // namespace CommonControls::Panels
