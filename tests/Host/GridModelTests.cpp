/*
 * Tests the grid model's layout and lookups. AxisLayoutInfo maps physical positions to logical
 * ones through spans and continues one to one past its end. Tables find items by physical area, by
 * logical row or column through their group's layout, and by point, while groups and lists index
 * tables by position and depth. Other cases check that AddItem refuses cells it cannot index, that
 * a separator gets its owner table and dispose can be called twice, and that a cursor drops a
 * table once the model owning it is destroyed.
 */
#include <gtest/gtest.h>

#include "Host/GridModel/AxisLayoutInfo.h"
#include "Host/GridModel/GridView3DCursor.h"
#include "Host/GridModel/GridView3DTableGroupList.h"
#include "HostTestModel.h"
#include "Toolkit/Exceptions.h"

using Host::AxisLayoutInfo;
using Host::GridView3DLayout;
using HostTest::Cells;
using HostTest::Model;
using Toolkit::Point;
using Toolkit::Rectangle;

TEST(AxisLayoutInfoTest, MapsPhysicalToLogicalThroughSpans) {
    // With spans {1, 2, 3}, logical 0 covers physical 0, logical 1 covers physical 1 and 2, and
    // logical 2 covers physical 3 to 5, giving 6 physical and 3 logical positions.
    AxisLayoutInfo layout({1, 2, 3});
    EXPECT_EQ(layout.PhysicalCount(), 6);
    EXPECT_EQ(layout.LogicalCount(), 3);

    const int logicalOf[] = {0, 1, 1, 2, 2, 2};
    for (int physical = 0; physical < 6; ++physical) {
        SCOPED_TRACE(physical);
        EXPECT_EQ(layout.GetLogicalPosition(physical), logicalOf[physical]);
    }
    // GetRealSizeAt takes a logical index and returns its span; GetPhysicalStart returns that
    // index's first physical position.
    EXPECT_EQ(layout.GetRealSizeAt(0), 1);
    EXPECT_EQ(layout.GetRealSizeAt(2), 3);
    EXPECT_EQ(layout.GetPhysicalStart(1), 1);
    EXPECT_EQ(layout.GetPhysicalStart(2), 3);
    EXPECT_EQ(std::vector<int>(layout.begin(), layout.end()), (std::vector<int>{0, 1, 2}));
}

TEST(AxisLayoutInfoTest, ContinuesOneToOnePastItsEndAndRejectsEmptySpans) {
    // Past the end, each physical position counts as its own logical one. Physical 3 comes one
    // after physical 2 (logical 1), so it is logical 2, and logical 3 starts at physical 2 + 1 + 1
    // = 4.
    AxisLayoutInfo layout({2, 1});  // physical 0,1 -> 0; 2 -> 1
    // A larger table of the same group reads past the layout without falling off it.
    EXPECT_EQ(layout.GetLogicalPosition(3), 2);
    EXPECT_EQ(layout.GetLogicalPosition(5), 4);
    EXPECT_EQ(layout.GetPhysicalStart(3), 4);
    EXPECT_EQ(layout.GetRealSizeAt(7), 1);
    // A negative position maps to -1 and has span 0 instead of throwing.
    EXPECT_EQ(layout.GetLogicalPosition(-1), -1);
    EXPECT_EQ(layout.GetRealSizeAt(-1), 0);

    // A layout without spans maps every position to itself.
    AxisLayoutInfo empty;
    EXPECT_EQ(empty.GetLogicalPosition(4), 4);

    try {
        AxisLayoutInfo bad({1, 0, 2});
        FAIL() << "a zero span was accepted";
    } catch (const Toolkit::ArgumentOutOfRangeException& ex) {
        EXPECT_EQ(ex.ParamName(), "spans");
    }
}

class TableFinderTest : public ::testing::Test {
protected:
    // 4 x 3 cells, all filled except (3, 2); the group pairs physical columns 1 and 2.
    void SetUp() override {
        // The column spans {1, 2, 1} put physical columns 1 and 2 into logical column 1 and
        // physical column 3 into logical column 2; the rows stay one to one.
        auto& group = model.AddGroup(GridView3DLayout(AxisLayoutInfo({1, 2, 1}), AxisLayoutInfo::Uniform(3)));
        table = &model.AddTable(group, {4, 3}, Model::Filled(4, 3, 3));
    }
    Model model;
    Host::GridView3DTable* table = nullptr;
};

TEST_F(TableFinderTest, AreaIncludesRightAndBottomEdges) {
    struct Case {
        const char* name;
        Rectangle area;
        std::vector<Point> expected;
    };
    // Rectangles are read as x, y, width and height, with both edges included, so width 0 still
    // covers one column. Adding the huge width to x would overflow an int, yet the area must still
    // find all eleven filled cells.
    const Case cases[] = {
        {"zero size finds one cell", {2, 1, 0, 0}, {{2, 1}}},
        {"1x1 covers four cells", {1, 0, 1, 1}, {{1, 0}, {2, 0}, {1, 1}, {2, 1}}},
        {"row strip", {0, 2, 3, 0}, {{0, 2}, {1, 2}, {2, 2}}},
        {"empty cell is skipped", {2, 2, 1, 0}, {{2, 2}}},
        {"clipped at the table's edge", {3, 1, 5, 5}, {{3, 1}}},
        {"negative origin clipped", {-2, -2, 2, 2}, {{0, 0}}},
        {"entirely outside", {10, 10, 0, 0}, {}},
        {"negative width is normalised", {2, 0, -1, 0}, {{1, 0}, {2, 0}}},
        {"huge rectangle does not overflow", {0, 0, 0x7fffffff, 0x7fffffff}, Model::Filled(4, 3, 3)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Cells(table->FindItemsAtPhysicalXYArea(c.area)), c.expected);
    }
}

TEST_F(TableFinderTest, LogicalFindersCoverEverySpannedCell) {
    // Physical columns 1 and 2 form logical column 1: asking by either gives both.
    for (int physicalX : {1, 2}) {
        SCOPED_TRACE(physicalX);
        EXPECT_EQ(Cells(table->FindItemsAtLogicalXByPhysical(physicalX)),
                  (std::vector<Point>{{1, 0}, {2, 0}, {1, 1}, {2, 1}, {1, 2}, {2, 2}}));
    }
    // Logical column 2 is physical column 3 alone, and (3,2) has no item.
    EXPECT_EQ(Cells(table->FindItemsAtLogicalX(2)), (std::vector<Point>{{3, 0}, {3, 1}}));  // (3,2) is empty
    EXPECT_EQ(Cells(table->FindItemsAtLogicalYByPhysical(2)), (std::vector<Point>{{0, 2}, {1, 2}, {2, 2}}));
    // Physical (2,1) lies in logical column 1, row 1, so both (1,1) and (2,1) are returned.
    EXPECT_EQ(Cells(table->FindItemsAtLogicalXYByPhysical({2, 1})), (std::vector<Point>{{1, 1}, {2, 1}}));
    EXPECT_EQ(Cells(table->FindItemsAtLogicalXYByPhysical({0, 0})), (std::vector<Point>{{0, 0}}));

    // Outside the table: nothing, and no exception.
    EXPECT_TRUE(table->FindItemsAtLogicalXByPhysical(4).empty());
    EXPECT_TRUE(table->FindItemsAtLogicalYByPhysical(-1).empty());
    EXPECT_TRUE(table->FindItemsAtLogicalXYByPhysical({0, 3}).empty());
    EXPECT_TRUE(table->FindItemsAtLogicalX(-1).empty());
}

TEST_F(TableFinderTest, PointLookupsAndTopLeft) {
    EXPECT_EQ(table->FindItemAtPhysicalPosition({3, 2}), nullptr);
    EXPECT_EQ(table->FindItemAtPhysicalPosition({-1, 0}), nullptr);
    ASSERT_NE(table->FindItemAtPhysicalPosition({3, 1}), nullptr);
    EXPECT_EQ(table->FindItemAtPhysicalPosition({3, 1})->PhysicalPosition(), Point(3, 1));
    auto* obj = table->FindItemAtPhysicalPosition({1, 2})->MediaObject().get();
    // Looking an item up by its media object must return the item at that cell again.
    EXPECT_EQ(table->FindItemByMediaObject(obj)->PhysicalPosition(), Point(1, 2));
}

TEST(GridView3DTableTest, TopLeftItemIsSmallestYThenX) {
    Model model;
    auto& group = model.AddGroup();
    // Added out of order on purpose: the top item is not the first one added.
    auto& table = model.AddTable(group, {4, 3}, {{2, 2}, {3, 1}, {1, 1}, {0, 2}});
    ASSERT_NE(table.FindTopLeftItem(), nullptr);
    EXPECT_EQ(table.FindTopLeftItem()->PhysicalPosition(), Point(1, 1));
}

// A table created without a group uses a one-to-one layout, so logical column 1 is just physical
// column 1.
TEST(GridView3DTableTest, TableWithoutGroupMapsLogicalOneToOne) {
    Model model;
    auto table = model.view.CreateTable({3, 2}, {3, 2}, 0, nullptr);
    for (Point p : Model::Filled(3, 2)) table->AddItem(model.view.CreateItem(Host::GeneratedMediaObject::Create(1), nullptr, p));
    EXPECT_EQ(Cells(table->FindItemsAtLogicalXByPhysical(1)), (std::vector<Point>{{1, 0}, {1, 1}}));
}

TEST(GridView3DTableTest, AddItemRejectsCellsItCannotIndex) {
    Model model;
    auto& table = model.AddTable(model.AddGroup(), {2, 2}, {{0, 0}});
    auto make = [&](Point p) { return model.view.CreateItem(Host::GeneratedMediaObject::Create(9), nullptr, p); };

    EXPECT_THROW(table.AddItem(nullptr), Toolkit::ArgumentNullException);
    // The table is 2 x 2, so x = 2 is one past the last column.
    EXPECT_THROW(table.AddItem(make({2, 0})), Toolkit::ArgumentOutOfRangeException);
    EXPECT_THROW(table.AddItem(make({0, -1})), Toolkit::ArgumentOutOfRangeException);
    // A second item in an occupied cell would make the finders lie about the first.
    EXPECT_THROW(table.AddItem(make({0, 0})), Toolkit::ArgumentException);
    EXPECT_EQ(table.Items().size(), 1u);
    EXPECT_EQ(table.Items()[0]->OwnerTable(), &table);

    // A negative size is rejected when the table is created, not when items are added.
    EXPECT_THROW(model.view.CreateTable({1, 1}, {-1, 2}, 0, nullptr), Toolkit::ArgumentOutOfRangeException);
}

// nextZ gives the four tables depths 0 to 3. The middle table is the second one in the second
// group, so its GroupIndex is 1, and GetTable(4) is one past the four tables, so it returns null.
TEST(GridView3DTableGroupTest, IndexesTablesAndFindsTheDepthColumn) {
    Model model;
    auto& first = model.AddGroup();
    auto& second = model.AddGroup();
    model.AddTable(first, {1, 1}, {{0, 0}});               // z 0
    model.AddTable(second, {1, 1}, {{0, 0}});              // z 1
    auto& middle = model.AddTable(second, {1, 1}, {{0, 0}});  // z 2
    model.AddTable(second, {1, 1}, {{0, 0}});              // z 3

    EXPECT_EQ(middle.Group(), &second);
    EXPECT_EQ(middle.GroupIndex(), 1);
    EXPECT_EQ(second.IndexInList(), 1);
    EXPECT_EQ(model.list->GetTable(2), &middle);
    EXPECT_EQ(model.list->GetTable(4), nullptr);
    EXPECT_EQ(model.list->TableCount(), 4u);

    // Searching from depth 2 returns that table and the depth-3 table behind it. Depth 0 belongs
    // to the first group, so searching the second group from there finds nothing.
    auto rear = second.FindTablesRearOfLogicalZByPhysical(2);
    ASSERT_EQ(rear.size(), 2u);  // the table itself, then the one behind it; never another group's
    EXPECT_EQ(rear[0], &middle);
    EXPECT_EQ(rear[1]->PhysicalZPosition(), 3);
    EXPECT_TRUE(second.FindTablesRearOfLogicalZByPhysical(0).empty());
}

// Setting a separator makes the table its owner. Disposing the table twice must not throw, and
// afterwards the separator must be disposed.
TEST(GridView3DTableTest, SeparatorIsOwnedAndReplacedSafely) {
    Model model;
    auto& table = model.AddTable(model.AddGroup(), {1, 1}, {});
    auto first = std::make_unique<Host::GridView3DGroupSeparator>();
    auto* firstRaw = first.get();
    table.SetSeparator(std::move(first));
    EXPECT_EQ(table.Separator(), firstRaw);
    EXPECT_EQ(firstRaw->OwnerTable(), &table);

    table.SetSeparator(std::make_unique<Host::GridView3DGroupSeparator>());
    EXPECT_NE(table.Separator(), firstRaw);

    table.Dispose();
    table.Dispose();  // idempotent
    EXPECT_TRUE(table.Separator()->IsDisposed());
}

// The cursor is declared outside the block, so it outlives the model and must let go of the table
// and its item.
TEST(GridView3DTableTest, CursorForgetsATableThatIsDestroyed) {
    Host::GridView3DCursor cursor;
    {
        Model model;
        auto& table = model.AddTable(model.AddGroup(), {2, 2}, Model::Filled(2, 2));
        cursor.SetTable(&table);
        ASSERT_EQ(cursor.Table(), &table);
    }
    // The model died first: the cursor must not keep a dangling table.
    EXPECT_EQ(cursor.Table(), nullptr);
    EXPECT_EQ(cursor.Item(), nullptr);
}

// Constructing a list without a view throws, naming the parameter "view".
TEST(GridView3DTableGroupListTest, NeedsAView) {
    try {
        Host::GridView3DTableGroupList list(nullptr);
        FAIL();
    } catch (const Toolkit::ArgumentNullException& ex) {
        EXPECT_EQ(ex.ParamName(), "view");
    }
}
