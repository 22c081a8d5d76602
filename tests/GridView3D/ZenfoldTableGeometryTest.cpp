// The table's screen geometry without a window: grid lines, label runs, label bands, the visibility of
// labels by distance and the grid-line colour under a light.
#include <gtest/gtest.h>

#include <variant>
#include <vector>

#include "CommonControls/GridView3D/GridView3DZenfoldTable.h"

using CommonControls::GridView3DZenfoldTable;
using Frame = GridView3DZenfoldTable::Frame;
using LabelRun = GridView3DZenfoldTable::LabelRun;

namespace {

// A table of `columns` x `rows` cells of 200 x 200 with 30-pixel label bands, seen at scale 1 with its
// projected rectangle at (x, y).
Frame MakeFrame(int x, int y, int columns, int rows, Toolkit::Size screen = {1280, 800}) {
    Frame f;
    f.CellSize = {200, 200};
    f.LabelWidth = 30;
    f.LabelHeight = 30;
    f.Columns = columns;
    f.Rows = rows;
    f.DrawRectangle = {x, y, 200 * columns + 30, 200 * rows + 30};
    f.ScreenSize = screen;
    return f;
}

struct Line {
    Toolkit::Point Start, End;
    friend bool operator==(const Line&, const Line&) = default;
};

std::ostream& operator<<(std::ostream& os, const Line& l) {
    return os << "(" << l.Start.X << "," << l.Start.Y << ")-(" << l.End.X << "," << l.End.Y << ")";
}

std::vector<Line> Vertical(const Zenfold::AbstractDrawManagerCollection& c) {
    std::vector<Line> out;
    for (const auto& m : c)
        if (auto* l = std::get_if<Zenfold::DrawLineManager>(&m);
            l && l->StartPoint.X == l->EndPoint.X && l->StartPoint.Y != l->EndPoint.Y)
            out.push_back({l->StartPoint, l->EndPoint});
    return out;
}

std::vector<Line> Horizontal(const Zenfold::AbstractDrawManagerCollection& c) {
    std::vector<Line> out;
    for (const auto& m : c)
        if (auto* l = std::get_if<Zenfold::DrawLineManager>(&m); l && l->StartPoint.Y == l->EndPoint.Y)
            out.push_back({l->StartPoint, l->EndPoint});
    return out;
}

Host::GridView3DLayout SpanLayout(std::vector<int> columnSpans, std::vector<int> rowSpans) {
    return Host::GridView3DLayout(Host::AxisLayoutInfo(std::move(columnSpans)), Host::AxisLayoutInfo(std::move(rowSpans)));
}

}  // namespace

TEST(ZenfoldTableGridLines, SeparateLogicalColumnsOnlyAndAlwaysCloseTheRightEdge) {
    struct Case {
        const char* name;
        int columns;
        std::vector<int> spans;
        std::vector<int> xs;
    };
    // Cell area from x = 130 (100 + label column) to the last pixel 929.
    const Case cases[] = {
        {"distinct logical columns: C + 1 lines", 4, {1, 1, 1, 1}, {130, 330, 530, 730, 929}},
        {"two physical per logical: C/2 + 1 lines", 4, {2, 2}, {130, 530, 929}},
        {"mixed spans", 4, {1, 2, 1}, {130, 330, 730, 929}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Zenfold::AbstractDrawManagerCollection out;
        GridView3DZenfoldTable::AddGridLines(out, MakeFrame(100, 50, c.columns, 3), SpanLayout(c.spans, {1, 1, 1}),
                                             Toolkit::Color::Red());
        std::vector<Line> expected;
        for (int x : c.xs) expected.push_back({{x, 80}, {x, 680}});
        EXPECT_EQ(Vertical(out), expected);
    }
}

TEST(ZenfoldTableGridLines, HorizontalLinesLieOnePixelBelowTheirBoundary) {
    Zenfold::AbstractDrawManagerCollection out;
    GridView3DZenfoldTable::AddGridLines(out, MakeFrame(100, 50, 4, 3), SpanLayout({1, 1, 1, 1}, {1, 1, 1}),
                                         Toolkit::Color::Red());
    // Boundaries at 80, 280, 480 and the bottom pixel 679; lines run from the cell area's left to one
    // past its last pixel.
    const std::vector<Line> expected = {
        {{130, 81}, {930, 81}}, {{130, 281}, {930, 281}}, {{130, 481}, {930, 481}}, {{130, 680}, {930, 680}}};
    EXPECT_EQ(Horizontal(out), expected);
    for (const auto& m : out) EXPECT_EQ(std::get<Zenfold::DrawLineManager>(m).Color, Toolkit::Color::Red());
}

TEST(ZenfoldTableGridLines, OnlyWhatLiesOnScreenIsEmittedAndLinesAreClippedToIt) {
    struct Case {
        const char* name;
        Frame frame;
        std::vector<Line> vertical;
        std::vector<Line> horizontal;
    };
    const Case cases[] = {
        // Left part off screen: boundaries at -470, -270, -70 are skipped; the walk starts at 130.
        {"left part off screen", MakeFrame(-500, 50, 4, 1),
         {{{130, 80}, {130, 280}}, {{329, 80}, {329, 280}}},
         {{{0, 81}, {330, 81}}, {{0, 280}, {330, 280}}}},
        // Right part off screen: the walk stops at x = 530 >= 500; lines end at the screen's last pixel + 1.
        {"right part off screen", MakeFrame(100, 50, 4, 1, {500, 800}),
         {{{130, 80}, {130, 280}}, {{330, 80}, {330, 280}}},
         {{{130, 81}, {500, 81}}, {{130, 280}, {500, 280}}}},
        // Bottom below the screen: vertical lines end one pixel below the clipped bottom (399 + 1); the
        // boundary at y = 480 >= 400 stops the horizontal walk.
        {"bottom off screen", MakeFrame(100, 50, 1, 3, {1280, 400}),
         {{{130, 80}, {130, 400}}, {{329, 80}, {329, 400}}},
         {{{130, 81}, {330, 81}}, {{130, 281}, {330, 281}}}},
        // Top above the screen: vertical lines start at 0, row boundaries at -220 and -20 are skipped.
        {"top off screen", MakeFrame(100, -250, 1, 3),
         {{{130, 0}, {130, 380}}, {{329, 0}, {329, 380}}},
         {{{130, 181}, {330, 181}}, {{130, 380}, {330, 380}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Zenfold::AbstractDrawManagerCollection out;
        GridView3DZenfoldTable::AddGridLines(out, c.frame, Host::GridView3DLayout(), Toolkit::Color::Red());
        EXPECT_EQ(Vertical(out), c.vertical);
        EXPECT_EQ(Horizontal(out), c.horizontal);
    }
}

TEST(ZenfoldTableGridLines, TableWithoutColumnsHasOneVerticalLineAtItsRightEdge) {
    Frame f = MakeFrame(100, 50, 0, 2);
    ASSERT_EQ(f.DrawRectangle.Width, 30);
    Zenfold::AbstractDrawManagerCollection out;
    GridView3DZenfoldTable::AddGridLines(out, f, Host::GridView3DLayout(), Toolkit::Color::Red());
    EXPECT_EQ(Vertical(out), (std::vector<Line>{{{129, 80}, {129, 480}}}));
}

TEST(ZenfoldTableGridLines, ScaleFollowsTheProjectedWidth) {
    // The same 4 x 1 table seen at half size: 415 pixels for 830 world units.
    Frame f = MakeFrame(0, 0, 4, 1);
    f.DrawRectangle = {10, 10, 415, 115};
    Zenfold::AbstractDrawManagerCollection out;
    GridView3DZenfoldTable::AddGridLines(out, f, Host::GridView3DLayout(), Toolkit::Color::Red());
    std::vector<int> xs;
    for (const Line& l : Vertical(out)) xs.push_back(l.Start.X);
    EXPECT_EQ(xs, (std::vector<int>{25, 125, 225, 325, 424}));  // left 10 + (int)(30 * 0.5)
}

TEST(ZenfoldTableLabels, RunsCoverLogicalPositionsAndTheLastStopsShortOfTheBandEnd) {
    struct Case {
        const char* name;
        std::vector<int> spans;
        int count;
        int bandStart;
        int bandEnd;
        int screen;
        std::vector<LabelRun> expected;
    };
    const Case cases[] = {
        {"one run per column", {1, 1, 1, 1}, 4, 130, 930, 1280,
         {{0, 130, 200}, {1, 330, 200}, {2, 530, 200}, {3, 730, 199}}},
        {"spanning columns share one label", {2, 1, 1}, 4, 130, 930, 1280,
         {{0, 130, 400}, {1, 530, 200}, {2, 730, 199}}},
        // The runs ending before 0 are skipped: the first label is the first run reaching x >= 0.
        {"band starting off screen", {1, 1, 1, 1}, 4, -470, 330, 1280, {{2, -70, 200}, {3, 130, 199}}},
        // The walk stops at the first run starting beyond the screen.
        {"band running off screen", {1, 1, 1, 1}, 4, 130, 930, 400, {{0, 130, 200}, {1, 330, 200}}},
        // Physical positions past the layout continue one-to-one.
        {"table larger than its layout", {2}, 4, 0, 800, 1280, {{0, 0, 400}, {1, 400, 200}, {2, 600, 199}}},
        {"no positions", {}, 0, 0, 800, 1280, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<LabelRun> runs;
        GridView3DZenfoldTable::CollectLabelRuns(Host::AxisLayoutInfo(c.spans), c.count, 200.0, c.bandStart, c.bandEnd,
                                                 c.screen, runs);
        EXPECT_EQ(runs, c.expected);
    }
}

TEST(ZenfoldTableLabels, BandsPinToTheWindowEdgeWithinTheTable) {
    struct Case {
        const char* name;
        double distance;
        int start, end;
        int expected;
    };
    // Screen 800 high, focal length 2000, label 30 thick. At distance 2000 the window's top edge is
    // at 0; at 4000 it projects to 200.
    const Case cases[] = {
        {"table top below the window edge: band at the table's top", 2000, 50, 680, 50},
        {"table scrolled up: band stays at the window's top", 2000, -250, 380, 0},
        {"table almost gone: band stops at the table's bottom", 2000, -600, 20, -10},
        {"deeper table: the window edge projects further in", 4000, 100, 500, 200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(GridView3DZenfoldTable::LabelBandPosition(800, 2000, c.distance, c.start, c.end, 30), c.expected);
    }
}

TEST(ZenfoldTableLabels, VisibleOnlyInFrontOfTheCameraAndNearerThanTheLabelRange) {
    struct Case {
        double distance;
        int count;
        bool expected;
    };
    // f = 2000, D = 400.
    const Case cases[] = {
        {2000, 1, true}, {2399.999, 1, true}, {2400, 1, false}, {2800, 2, false}, {2799, 2, true},
        {0, 1, false},   {-10, 1, false},     {0.001, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.distance << " n=" << c.count);
        EXPECT_EQ(GridView3DZenfoldTable::AxisLabelsVisible(c.distance, 2000, c.count, 400), c.expected);
    }
}

TEST(ZenfoldTableColor, AppliesTheMatrixPerChannelClampsAndTruncates) {
    const Toolkit::Color grid = Toolkit::Color::FromArgb(255, 131, 137, 139);
    struct Case {
        const char* name;
        Toolkit::ColorMatrix matrix;
        Toolkit::Color expected;
    };
    Toolkit::ColorMatrix half;
    half(0, 0) = half(1, 1) = half(2, 2) = 0.5f;
    Toolkit::ColorMatrix offset;  // adds 0.6 of full scale to red and swaps green into blue
    offset(4, 0) = 0.6f;
    offset(1, 1) = 0;
    offset(2, 2) = 0;
    offset(1, 2) = 1;
    Toolkit::ColorMatrix translucent;
    translucent(3, 3) = 0.3f;
    Toolkit::ColorMatrix negative;
    negative(0, 0) = -1;
    const Case cases[] = {
        {"identity", Toolkit::ColorMatrix(), grid},
        {"half brightness truncates", half, Toolkit::Color::FromArgb(255, 65, 68, 69)},
        {"translation and mixing, clamped at 255", offset, Toolkit::Color::FromArgb(255, 255, 0, 137)},
        {"alpha column", translucent, Toolkit::Color::FromArgb(76, 131, 137, 139)},
        {"negative clamps at 0", negative, Toolkit::Color::FromArgb(255, 0, 137, 139)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(GridView3DZenfoldTable::AdjustColor(grid, c.matrix), c.expected);
    }
}
