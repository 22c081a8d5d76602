/*
 * Tests the controller that moves a grid cursor over a table of items. Stepwise moves along X and
 * Y stop at row and column ends and skip empty cells. Explicit placement is clamped into the table
 * but may rest on an empty cell, and switching tables keeps the cell or clamps it. The fixture
 * builds a 4 x 3 table with a short last row and a 2 x 2 table, wires the controller to a
 * recording cursor and counts PhysicalPositionChanged events, so each case checks both where the
 * cursor ends and how many events fired. Further tests cover focus following the cursor, and a
 * controller with no cursor or no table.
 */
#include <gtest/gtest.h>

#include "Host/GridModel/GridView3DCursor.h"
#include "Host/GridModel/GridView3DCursorController.h"
#include "HostTestModel.h"

using HostTest::Model;
using Toolkit::Point;

namespace {

// A cursor that records what reached its overridable hooks.
class RecordingCursor : public Host::GridView3DCursor {
public:
    // Counts OnTableChanged calls, so a test can tell a table switch apart from a position change.
    int tableChanges = 0;

protected:
    void OnTableChanged() override { ++tableChanges; }
};

class CursorControllerTest : public ::testing::Test {
protected:
    // 4 x 3; the last row holds two items (columns 0 and 1). A second, smaller table 2 x 2.
    void SetUp() override {
        auto& group = model.AddGroup();
        // Filled(4, 3, 2) leaves cells (2,2) and (3,2) empty, which gives the short last row the
        // cases rely on.
        table = &model.AddTable(group, {4, 3}, Model::Filled(4, 3, 2));
        small = &model.AddTable(group, {2, 2}, Model::Filled(2, 2));
        controller.SetCursor(&cursor);
        controller.SetTable(table);
        // Attached after SetTable, so no position change made during setup is counted; the check
        // confirms every event comes from the cursor itself.
        cursor.PhysicalPositionChanged += [this](Toolkit::Object* sender, Toolkit::EventArgs&) {
            EXPECT_EQ(sender, &cursor);
            ++changes;
        };
    }

    Model model;
    Host::GridView3DTable* table = nullptr;
    Host::GridView3DTable* small = nullptr;
    RecordingCursor cursor;
    Host::GridView3DCursorController controller;
    int changes = 0;
};

}  // namespace

TEST_F(CursorControllerTest, MovesRaiseOneChangeEachAndStopAtTheEnds) {
    enum Axis { X, Y };
    struct Case {
        const char* name;
        Point start;
        Axis axis;
        int n;
        Point expected;
    };
    // "down into a short row" starts at (3,1): row 2 has items only in columns 0 and 1, so the
    // cursor lands on (1,2) rather than on the empty (3,2).
    const Case cases[] = {
        {"one step right", {0, 0}, X, 1, {1, 0}},
        {"one step left", {2, 1}, X, -1, {1, 1}},
        {"several steps", {0, 1}, X, 3, {3, 1}},
        {"stops at the row's last cell", {1, 0}, X, 10, {3, 0}},
        {"row end: stays", {3, 0}, X, 1, {3, 0}},
        {"row start: stays", {0, 2}, X, -1, {0, 2}},
        {"short last row ends at its last item", {1, 2}, X, 1, {1, 2}},
        {"down", {2, 0}, Y, 1, {2, 1}},
        {"down into a short row lands on its last item", {3, 1}, Y, 1, {1, 2}},
        {"up", {1, 2}, Y, -1, {1, 1}},
        {"top: stays", {2, 0}, Y, -1, {2, 0}},
        {"bottom: stays", {0, 2}, Y, 1, {0, 2}},
        {"zero moves nothing", {1, 1}, X, 0, {1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        controller.MoveToPhysicalPosition(c.start);
        // Placement can raise its own event, so the count is reset only after it, leaving just the
        // move under test.
        changes = 0;
        if (c.axis == X)
            controller.MoveX(c.n);
        else
            controller.MoveY(c.n);
        EXPECT_EQ(cursor.PhysicalPosition(), c.expected);
        // A move that leaves the cursor where it was must raise no event, and a move of several
        // steps must still raise exactly one.
        EXPECT_EQ(changes, c.expected == c.start ? 0 : 1);
    }
}

TEST_F(CursorControllerTest, RowEndIsRecognisedByTheItemUnderTheCursor) {
    // The way the grid view scans a row: step until the item under the cursor stops changing.
    controller.MoveToPhysicalPosition({1, 1});
    std::vector<Point> visited;
    Host::GridView3DItem* previous = nullptr;
    Host::GridView3DItem* current = cursor.Item();
    // The loop also ends on a null item, so a scan that starts on an empty cell stops at once.
    while (current && current != previous) {
        visited.push_back(current->PhysicalPosition());
        controller.MoveX(1);
        previous = current;
        // At (3,1) MoveX(1) cannot go further, so the same item comes back and the loop stops
        // after three cells.
        current = cursor.Item();
    }
    EXPECT_EQ(visited, (std::vector<Point>{{1, 1}, {2, 1}, {3, 1}}));
}

// In a 5 x 1 table with items only at x 0 and 3, a step right from 0 jumps the empty cells 1 and
// 2.
TEST_F(CursorControllerTest, EmptyCellsAreSkippedButMayBeRestedOnWhenPlaced) {
    Model holes;
    auto& sparse = holes.AddTable(holes.AddGroup(), {5, 1}, {{0, 0}, {3, 0}});
    controller.SetTable(&sparse);
    controller.MoveToPhysicalPosition({0, 0});
    controller.MoveX(1);
    EXPECT_EQ(cursor.PhysicalPosition(), Point(3, 0));  // over the gap, not into it

    controller.MoveToPhysicalPosition({4, 0});  // explicit placement may land on an empty cell
    EXPECT_EQ(cursor.PhysicalPosition(), Point(4, 0));
    EXPECT_EQ(cursor.Item(), nullptr);
    // (9,3) is clamped to x = width - 1 = 4 and y = height - 1 = 0.
    controller.MoveToPhysicalPosition({9, 3});  // and is clamped into the table
    EXPECT_EQ(cursor.PhysicalPosition(), Point(4, 0));
}

// (1,1) fits inside the 2 x 2 table, so switching keeps the cell: no position event, but one
// table-change hook call.
TEST_F(CursorControllerTest, ChangingTablesKeepsTheCellOrClampsIt) {
    controller.MoveToPhysicalPosition({1, 1});
    changes = 0;
    cursor.tableChanges = 0;
    controller.SetTable(small);
    EXPECT_EQ(cursor.Table(), small);
    EXPECT_EQ(cursor.PhysicalPosition(), Point(1, 1));
    EXPECT_EQ(changes, 0);  // same cell, no position event
    EXPECT_EQ(cursor.tableChanges, 1);

    controller.SetTable(table);
    controller.MoveToPhysicalPosition({3, 2});
    changes = 0;
    // (3,2) does not fit in the 2 x 2 table and is clamped to (1,1), which raises one position
    // event.
    controller.SetTable(small);
    EXPECT_EQ(cursor.PhysicalPosition(), Point(1, 1));
    EXPECT_EQ(changes, 1);

    // The grid view may put the cursor on another table directly; setting the controller's table
    // again brings it back even though the controller's own table did not change.
    cursor.SetTable(table);
    controller.SetTable(small);
    EXPECT_EQ(cursor.Table(), small);
}

// The items sit at (2,2), (1,1) and (2,1); ordering by smallest Y and then X picks (1,1).
TEST_F(CursorControllerTest, InitializeCursorTakesTheTopLeftItem) {
    Model other;
    auto& t = other.AddTable(other.AddGroup(), {3, 3}, {{2, 2}, {1, 1}, {2, 1}});
    controller.SetTable(&t);
    controller.InitializeCursor();
    EXPECT_EQ(cursor.Table(), &t);
    EXPECT_EQ(cursor.PhysicalPosition(), Point(1, 1));

    auto& empty = other.AddTable(other.AddGroup(), {3, 3}, {});
    controller.SetTable(&empty);
    controller.InitializeCursor();
    // A table with no items leaves the cursor at the origin.
    EXPECT_EQ(cursor.PhysicalPosition(), Point(0, 0));
}

// Focus must follow the cursor whether it is moved through the controller, by a direct
// SetPhysicalPosition or SetTable on the cursor, and it must be cleared when the cursor is
// disposed.
TEST_F(CursorControllerTest, FocusedFollowsTheCursorWhoeverMovesIt) {
    controller.MoveToPhysicalPosition({2, 1});
    auto* focused = table->FindItemAtPhysicalPosition({2, 1});
    auto* other = table->FindItemAtPhysicalPosition({1, 1});
    EXPECT_TRUE(focused->Focused());
    EXPECT_FALSE(other->Focused());

    cursor.SetPhysicalPosition({1, 1});  // a direct move, bypassing the controller
    EXPECT_FALSE(focused->Focused());
    EXPECT_TRUE(other->Focused());

    cursor.SetTable(small);
    EXPECT_FALSE(other->Focused());
    EXPECT_TRUE(small->FindItemAtPhysicalPosition({1, 1})->Focused());

    cursor.Dispose();
    EXPECT_FALSE(small->FindItemAtPhysicalPosition({1, 1})->Focused());
}

// With no cursor, every call has to return quietly. With a cursor but no table, moves raise no
// events and the cursor's table stays null.
TEST(GridView3DCursorControllerTest, WithoutCursorOrTableNothingHappens) {
    Host::GridView3DCursorController controller;
    controller.MoveX(1);
    controller.MoveY(-1);
    controller.InitializeCursor();
    controller.MoveToPhysicalPosition({1, 1});

    Host::GridView3DCursor cursor;
    int changes = 0;
    cursor.PhysicalPositionChanged += [&](Toolkit::Object*, Toolkit::EventArgs&) { ++changes; };
    controller.SetCursor(&cursor);
    controller.MoveX(1);
    controller.MoveToPhysicalPosition({1, 1});
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(cursor.Table(), nullptr);
}
