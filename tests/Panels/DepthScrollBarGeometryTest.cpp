// The depth bar's row arithmetic: where rows stand for a given scroll range, what the pointer hits,
// how the value walks to show a row, and where keys and the wheel lead.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "CommonControls/Panels/DepthScrollBarGeometry.h"

namespace CommonControls::Panels {
namespace {

using G = DepthScrollBarGeometry;

// The design's depth view: 284 high, margins 10, gap 16 -> 16 rows a page.
constexpr int kHeight = 284;

DepthRowFrame FrameFor(int lastItemIndex, int value, int height = kHeight) {
    const int maximum = lastItemIndex - 1;
    const int minimum = std::min(0, maximum);
    const int top = G::TopValue(minimum, maximum, G::RowsPerPage(height, 10, 16));
    DepthRowFrame f;
    f.Height = height;
    f.Top = top;
    f.Value = value;
    return f;
}

TEST(DepthScrollBarGeometry, ScrollRangeFromTheLastItemBearingEntry) {
    struct Case { int last; int expectPage; int expectTop; };
    const Case cases[] = {
        {0, 1, -1},    // Maximum -1 lowers Minimum to -1; the single row still sits at the bottom
        {5, 5, 0},     // fewer rows than a page: the page shrinks, T = Minimum
        {16, 16, 0},
        {40, 16, 24},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.last);
        const int maximum = c.last - 1;
        const int minimum = std::min(0, maximum);
        EXPECT_EQ(G::RowsPerPage(kHeight, 10, 16), 16);
        EXPECT_EQ(G::PageInEffect(minimum, maximum, 16), c.expectPage);
        EXPECT_EQ(G::TopValue(minimum, maximum, 16), c.expectTop);
        // At V = T row 0 sits at H - 10 and row 1 one gap higher.
        const DepthRowFrame f = FrameFor(c.last, c.expectTop);
        EXPECT_EQ(G::RowY(f, 0), kHeight - 10);
        EXPECT_EQ(G::RowY(f, 1), kHeight - 26);
    }
    EXPECT_EQ(G::RowsPerPage(15, 10, 16), 0);  // a view lower than its margins has no page
    EXPECT_EQ(G::RowsPerPage(100, 10, 0), 0);
}

TEST(DepthScrollBarGeometry, LastItemIndexCountsEntriesWithoutItems) {
    EXPECT_EQ(G::LastItemIndex({}), 0);
    EXPECT_EQ(G::LastItemIndex({false, false}), 0);
    EXPECT_EQ(G::LastItemIndex({true, false, true, false, false}), 2);
}

TEST(DepthScrollBarGeometry, HitBandsCoverEveryPixelBetweenRowsAndTheLowerRowWinsTheSharedOne) {
    const std::vector<bool> rows = {true, true, false, true};
    const DepthRowFrame f = FrameFor(3, 0);  // Top 0, rows at 274, 258, 242, 226
    struct Case { int y; int expect; };
    const Case cases[] = {
        {282, 0}, {274, 0}, {266, 0},  // row 0's band is 266..282; 266 is shared with row 1
        {265, 1}, {250, 1},            // 250 is shared with row 2, which has no items
        {249, -1}, {242, -1}, {235, -1},  // the entry without items is never hit
        {234, 3}, {218, 3}, {217, -1},  // above the list
        {283, -1},                      // below the list
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.y);
        EXPECT_EQ(G::HitTest(f, rows, c.y), c.expect);
    }
    // Every pixel between two adjacent item-bearing rows hits one of them.
    for (int y = G::RowY(f, 1); y <= G::RowY(f, 0); ++y) EXPECT_GE(G::HitTest(f, rows, y), 0) << y;
}

TEST(DepthScrollBarGeometry, HitTestWithScrolledListAndLargeList) {
    std::vector<bool> rows(10000, true);
    DepthRowFrame f = FrameFor(9999, 0);
    f.Value = f.Top - 100;  // list moved down by 100 rows
    const int y = G::RowY(f, 150);
    EXPECT_EQ(G::HitTest(f, rows, y), 150);
    EXPECT_EQ(G::HitTest(f, rows, y + 8), 149);  // shared pixel goes to the lower row
    EXPECT_EQ(G::HitTest(f, rows, y - 8), 150);
}

TEST(DepthScrollBarGeometry, ValueToShowWalksUntilTheRowIsInside) {
    // 41 entries, the last with items: Maximum 39, T 24.
    std::vector<bool> rows(41, true);
    rows[30] = false;
    rows[31] = false;
    struct Case { int value; int index; int expectValue; };
    const Case cases[] = {
        {24, 3, 24},    // visible: unchanged
        {24, 20, 20},   // above the view: lowered in steps of k - j + 1 = 2 until inside
        {24, 32, 8},    // above, neighbours below without items: steps of 32 - 29 + 1 = 4
        {0, 0, 24},     // below the view: raised up to T
        {0, 40, 0},     // visible at the top already
        {5, 40, 0},     // a walk never goes below 0
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.value << " " << c.index);
        const DepthRowFrame f = FrameFor(40, c.value);
        EXPECT_EQ(f.Top, 24);
        const int v = G::ValueToShow(f, rows, c.index, 0, 39);
        EXPECT_EQ(v, c.expectValue);
        DepthRowFrame shown = f;
        shown.Value = v;
        const int y = G::RowY(shown, c.index);
        EXPECT_GE(y, 10);
        EXPECT_LE(y, kHeight - 10);
    }
}

TEST(DepthScrollBarGeometry, ValueToShowStaysInsideTheScrollRange) {
    // A single row (Maximum -1, Minimum -1) in a view too low for a page: T is Maximum + 1 = 0 and
    // the walk would end at 0, above Maximum.
    const std::vector<bool> single = {true};
    const DepthRowFrame f = FrameFor(0, -1, 12);
    EXPECT_EQ(f.Top, 0);
    EXPECT_EQ(G::ValueToShow(f, single, 0, -1, -1), -1);
    // An index past the list is clamped to the last row; an empty list keeps the value.
    std::vector<bool> rows(41, true);
    EXPECT_EQ(G::ValueToShow(FrameFor(40, 24), rows, 500, 0, 39), G::ValueToShow(FrameFor(40, 24), rows, 40, 0, 39));
    EXPECT_EQ(G::ValueToShow(FrameFor(40, 7), {}, 3, 0, 39), 7);
}

TEST(DepthScrollBarGeometry, KeysPassOverEntriesWithoutItemsButEndLands) {
    //                          0     1      2      3     4     5      6
    const std::vector<bool> rows = {true, false, false, true, true, false, false};
    struct Case { int from; DepthKey key; int page; int expect; };
    const Case cases[] = {
        {0, DepthKey::Deeper, 5, 3},
        {3, DepthKey::Deeper, 5, 4},
        {4, DepthKey::Deeper, 5, 6},          // nothing deeper has items: the walk stops at the last
        {6, DepthKey::Deeper, 5, 6},
        {3, DepthKey::Shallower, 5, 0},
        {0, DepthKey::Shallower, 5, 0},
        {0, DepthKey::PageDeeper, 2, 3},      // lands on 2 (no items), walks on to 3
        {0, DepthKey::PageDeeper, 50, 6},
        {4, DepthKey::PageShallower, 2, 0},   // lands on 2, walks down to 0
        {4, DepthKey::PageShallower, 1, 3},
        {4, DepthKey::Front, 5, 0},
        {0, DepthKey::Back, 5, 6},            // End makes an entry without items current
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " key " << static_cast<int>(c.key));
        EXPECT_EQ(G::KeyTarget(rows, c.from, c.key, c.page), c.expect);
    }
    EXPECT_EQ(G::KeyTarget({}, 0, DepthKey::Back, 5), 0);
}

TEST(DepthScrollBarGeometry, WheelSteps) {
    struct Case { int value; int delta; bool alt; int lines; int expect; };
    const Case cases[] = {
        {10, 120, false, 3, 9},   // one row deeper per message
        {10, -120, false, 3, 11},
        {10, 0, false, 3, 11},
        {10, 120, true, 3, 7},    // Alt: 3 rows deeper at three lines
        {10, -240, true, 3, 16},
        {1, 120, true, 3, 0},     // clamped to Minimum
        {23, -120, false, 3, 24}, // up to T
        {24, -120, false, 3, 24}, // never past T although Maximum is higher
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.value << " " << c.delta << " " << c.alt);
        EXPECT_EQ(G::WheelValue(c.value, c.delta, c.alt, c.lines, 0, 39, 24), c.expect);
    }
}

TEST(DepthScrollBarGeometry, RowsBetweenGivesOnlyTheRowsAPaintReaches) {
    DepthRowFrame f = FrameFor(9999, 0);
    f.Value = f.Top - 5000;
    const auto range = G::RowsBetween(f, 10000, -10, kHeight - 10);
    ASSERT_TRUE(range.has_value());
    EXPECT_LE(range->Last - range->First, 20);
    for (int i = range->First; i <= range->Last; ++i) {
        EXPECT_GE(G::RowY(f, i), -10);
        EXPECT_LE(G::RowY(f, i), kHeight - 10);
    }
    EXPECT_LT(G::RowY(f, range->Last + 1), -10);
    EXPECT_GT(G::RowY(f, range->First - 1), kHeight - 10);
    EXPECT_FALSE(G::RowsBetween(f, 0, -10, 100).has_value());
}

}  // namespace
}  // namespace CommonControls::Panels
