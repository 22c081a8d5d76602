// The navigation controller on a real grid view: paging, depth steps, jumps, state, selection and
// the item operations.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "CommonControls/GridView3D/GridView3DState.h"
#include "CommonControls/GridView3D/GridView3DZenfoldCursor.h"
#include "ControllerTestFixture.h"
#include "Toolkit/Exceptions.h"

namespace CommonControls::Testing {
namespace {

using Toolkit::Point3D;

using ControllerTest = NavigationTest;

TEST_F(ControllerTest, ZeroPagesStillFinishButOnlyWithAFrontTable) {
    Attach({3});
    const Point3D before = CameraPosition();
    // With no front table yet, no scroll of any count moves the camera or counts toward `scrolls`,
    // and no direction is scrollable.
    Controller().ScrollX(0);
    Controller().ScrollY(0);
    Controller().ScrollZ(0);
    Controller().ScrollX(2);
    EXPECT_EQ(scrolls, 0);
    EXPECT_EQ(CameraPosition(), before);
    EXPECT_EQ(Controller().ScrollableDirections(), Direction3D::None);

    // Once a front table is placed, each zero-page scroll still finishes (three scrolls counted)
    // but leaves the camera where it was.
    Controller().JumpToInitialPosition(nullptr);
    scrolls = 0;
    const Point3D placed = CameraPosition();
    Controller().ScrollX(0);
    Controller().ScrollY(0);
    Controller().ScrollZ(0);
    EXPECT_EQ(scrolls, 3);
    EXPECT_EQ(CameraPosition(), placed);
    // Home is not the limit: the camera may go on until only the first column and row remain.
    EXPECT_EQ(Controller().ScrollableDirections(), Direction3D::X | Direction3D::Y | Direction3D::ZPlus);
}

TEST_F(ControllerTest, InitialPositionShowsTheFirstTablesTopLeftCorner) {
    Attach({2});
    Controller().JumpToInitialPosition(nullptr);
    ASSERT_EQ(Controller().FrontTable(), &Table(0));
    // The expected point puts the label bands at the view's top-left corner, matching
    // TopLeftCameraPosition in the geometry tests, with Z at table 0's front position.
    EXPECT_EQ(CameraPosition(), Point3D(W * 0.5 - Label, Label - H * 0.5, Home(0) - F));
    // The key cursor and the focus both land on table 0's first item.
    EXPECT_EQ(view->KeyCursor()->Table(), &Table(0));
    EXPECT_EQ(Controller().FocusedItem(), &Item(0, 0, 0));
}

TEST_F(ControllerTest, PagingBackFromRightOfHomeStopsAtHomeThenGoesBeyond) {
    Attach({1});
    Controller().JumpToInitialPosition(nullptr);
    const double home = CameraGeometry::HomeX(Controller().Metrics());
    ASSERT_EQ(CameraPosition().X, home);

    // One page right of home and back stops exactly on home. The next page back goes past home to
    // the movable area's left limit, after which XMinus is no longer offered.
    Controller().ScrollX(1);
    EXPECT_GT(CameraPosition().X, home);
    Controller().ScrollX(-1);
    EXPECT_EQ(CameraPosition().X, home);
    Controller().ScrollX(-1);
    EXPECT_LT(CameraPosition().X, home);
    EXPECT_EQ(CameraPosition().X, Controller().MovableAreaOfCamera().Left());
    EXPECT_FALSE(HasFlag(Controller().ScrollableDirections(), Direction3D::XMinus));

    // The same along Y, with several pages at once (messages are pumped between them).
    const double homeY = CameraGeometry::HomeY(Controller().Metrics());
    Controller().ScrollY(2);
    EXPECT_LT(CameraPosition().Y, homeY);
    scrolls = 0;
    // Five pages up from two pages down overshoot the top. The walk clamps to Top and finishes
    // only once (`scrolls` is 1).
    Controller().ScrollY(-5);
    EXPECT_EQ(scrolls, 1);
    EXPECT_EQ(CameraPosition().Y, Controller().MovableAreaOfCamera().Top());
}

TEST_F(ControllerTest, SteppingPastEitherEndOfTheStackStopsThereAndFinishesOnce) {
    Attach({3, 2});
    Controller().BringTableToFront(0);
    scrolls = 0;

    // The two groups hold 3 + 2 = 5 tables. Ten steps stop at the last one, table 4, and the
    // overrun counts as a single finished scroll.
    Controller().ScrollZ(10);
    ASSERT_EQ(Controller().FrontTable(), &Table(4));
    EXPECT_EQ(scrolls, 1);
    EXPECT_EQ(CameraPosition().Z, Home(4) - F);
    EXPECT_TRUE(HasFlag(Controller().ScrollableDirections(), Direction3D::ZMinus));
    EXPECT_FALSE(HasFlag(Controller().ScrollableDirections(), Direction3D::ZPlus));
    // Each passed table waits just behind the camera position from which it was passed.
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE("table " + std::to_string(i));
        EXPECT_DOUBLE_EQ(Table(i).Position().Z, Home(i + 1) - F - GridView3DZenfoldTable::Thickness());
        EXPECT_LT(Table(i).Position().Z, CameraPosition().Z);
    }

    // Stepping all the way back returns every table to its home depth and the camera to table 0.
    Controller().ScrollZ(-10);
    ASSERT_EQ(Controller().FrontTable(), &Table(0));
    EXPECT_EQ(scrolls, 2);
    EXPECT_EQ(CameraPosition().Z, Home(0) - F);
    for (int i = 0; i < 5; ++i) EXPECT_DOUBLE_EQ(Table(i).Position().Z, Home(i)) << "table " << i;
    EXPECT_FALSE(HasFlag(Controller().ScrollableDirections(), Direction3D::ZMinus));
    EXPECT_TRUE(HasFlag(Controller().ScrollableDirections(), Direction3D::ZPlus));
}

TEST_F(ControllerTest, BringTableToFrontPutsEveryEarlierTableBehindTheCamera) {
    Attach({2, 3});
    // The case k = 2 crosses from the first group (tables 0..1) into the second, and k = 4 is the
    // last table.
    for (int k : {0, 1, 2, 4}) {
        SCOPED_TRACE("front table " + std::to_string(k));
        scrolls = 0;
        Controller().BringTableToFront(k);
        ASSERT_EQ(Controller().FrontTable(), &Table(k));
        EXPECT_EQ(scrolls, 1);
        EXPECT_EQ(CameraPosition().Z, Home(k) - F);
        for (int i = 0; i < 5; ++i) {
            // Tables before the front one sit one thickness behind the camera position that would
            // put them in front. The rest stay at home.
            const double expected = i < k ? Home(i) - (F + GridView3DZenfoldTable::Thickness()) : Home(i);
            EXPECT_DOUBLE_EQ(Table(i).Position().Z, expected) << "table " << i;
        }
    }
}

TEST_F(ControllerTest, BringTableToFrontOutsideTheStackLeavesNoFrontTable) {
    Attach({2, 3});
    Controller().BringTableToFront(2);
    scrolls = 0;

    // Index -1 leaves no front table and counts no scroll.
    Controller().BringTableToFront(-1);
    EXPECT_EQ(Controller().FrontTable(), nullptr);
    EXPECT_EQ(scrolls, 0);

    // Index 99 also leaves no front table, but it counts a scroll, pushes every table behind, and
    // leaves no direction scrollable.
    Controller().BringTableToFront(99);
    EXPECT_EQ(Controller().FrontTable(), nullptr);
    EXPECT_EQ(scrolls, 1);
    EXPECT_EQ(Controller().ScrollableDirections(), Direction3D::None);
    for (int i = 0; i < 5; ++i) {
        EXPECT_DOUBLE_EQ(Table(i).Position().Z, Home(i) - (F + GridView3DZenfoldTable::Thickness())) << "table " << i;
    }
    // The cast picks the Host::GridView3DTable* overload, and a null table throws
    // ArgumentNullException.
    EXPECT_THROW(Controller().BringTableToFront(static_cast<Host::GridView3DTable*>(nullptr)),
                 Toolkit::ArgumentNullException);
}

TEST_F(ControllerTest, JumpsGoToTheFirstAndTheLastTable) {
    // The empty third group adds no tables, so the five tables are 0..4 and the end is table 4.
    Attach({2, 3, 0});  // an empty last group: the end is the last table there is
    Controller().JumpToEndTable();
    EXPECT_EQ(Controller().FrontTable(), &Table(4));
    Controller().JumpToStartTable();
    EXPECT_EQ(Controller().FrontTable(), &Table(0));
    // ScrollToTable works in both directions: forward to table 3, then back to table 1.
    Controller().ScrollToTable(&Table(3));
    EXPECT_EQ(Controller().FrontTable(), &Table(3));
    Controller().ScrollToTable(&Table(1));
    EXPECT_EQ(Controller().FrontTable(), &Table(1));
}

TEST_F(ControllerTest, GroupsShowAndHideAsTheFrontTableCrossesThem) {
    auto visible = [this](int table) { return Table(table).Visible(); };
    Attach({2, 2});

    // Separators shown: only the front table's group is visible.
    view->SetIgnoreTableGroupSeparator(false);
    // With separators shown, only the front table's group is visible. Crossing into the next group
    // hides the first one, and stepping back shows it again.
    Controller().BringTableToFront(1);
    EXPECT_TRUE(visible(0) && visible(1));
    EXPECT_FALSE(visible(2) || visible(3));
    Controller().ScrollZ(1);
    EXPECT_FALSE(visible(0) || visible(1));
    EXPECT_TRUE(visible(2) && visible(3));
    Controller().ScrollZ(-1);
    EXPECT_TRUE(visible(0) && visible(1));
    EXPECT_FALSE(visible(2) || visible(3));

    // Separators ignored: the stack is one run; a passed group is hidden behind the camera.
    view->SetIgnoreTableGroupSeparator(true);
    // With separators ignored, all four tables show from table 0. Two steps hide the passed tables
    // 0 and 1 behind the camera.
    Controller().BringTableToFront(0);
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(visible(i)) << "table " << i;
    Controller().ScrollZ(2);
    EXPECT_FALSE(visible(0) || visible(1));
    EXPECT_TRUE(visible(2) && visible(3));
}

TEST_F(ControllerTest, RestoreReturnsToTheSavedFrontTableAndCamera) {
    Attach({3});
    Controller().BringTableToFront(2);
    Controller().ScrollCells(2, 1);
    const GridView3DState state = Controller().Save();
    EXPECT_EQ(state.FrontTable(), &Table(2));
    EXPECT_EQ(state.TableGroupList(), model);
    const Point3D saved = CameraPosition();

    Controller().JumpToStartTable();
    // Restore brings back the camera and also re-parks the passed table 1 behind it.
    Controller().Restore(state);
    EXPECT_EQ(Controller().FrontTable(), &Table(2));
    EXPECT_EQ(CameraPosition(), saved);
    EXPECT_DOUBLE_EQ(Table(1).Position().Z, Home(1) - (F + GridView3DZenfoldTable::Thickness()));
}

TEST_F(ControllerTest, RestoreOfAnotherListsStateFailsAndChangesNothing) {
    Attach({3});
    Controller().BringTableToFront(2);
    const GridView3DState other = Controller().Save();

    // Re-attaching drops the first model, so the saved state no longer matches the current list.
    Attach({2});  // the first model is dropped: its state must not match anything any more
    Controller().BringTableToFront(1);
    Controller().ScrollCells(1, 1);
    const Point3D camera = CameraPosition();
    scrolls = 0;

    // Restore must throw InvalidOperationException with this message and change nothing: same
    // front table, same camera, no scroll counted.
    try {
        Controller().Restore(other);
        FAIL() << "Restore accepted a state of another table group list";
    } catch (const Toolkit::InvalidOperationException& e) {
        EXPECT_EQ(e.Message(), "TableGroupListが一致しないと復元できない。");
    }
    EXPECT_EQ(Controller().FrontTable(), &Table(1));
    EXPECT_EQ(CameraPosition(), camera);
    EXPECT_EQ(scrolls, 0);
    // The stale state's FrontTable now reads null.
    EXPECT_EQ(other.FrontTable(), nullptr);  // its list is gone: no dangling table escapes

    // A state saved without a model does not match a model either, nor the reverse.
    view->AttachTableGroupList(nullptr);
    const GridView3DState empty = Controller().Save();
    view->AttachTableGroupList(model);
    EXPECT_THROW(Controller().Restore(empty), Toolkit::InvalidOperationException);
}

TEST_F(ControllerTest, FocusedItemAcceptsOnlyItemsOfTheFrontTable) {
    Attach({2});
    Controller().BringTableToFront(0);

    // A null item throws ArgumentNullException naming "value".
    try {
        Controller().SetFocusedItem(nullptr);
        FAIL();
    } catch (const Toolkit::ArgumentNullException& e) {
        EXPECT_EQ(e.ParamName(), "value");
    }
    // An item of table 1 is out of range while table 0 is in front.
    try {
        Controller().SetFocusedItem(&Item(1, 0, 0));
        FAIL();
    } catch (const Toolkit::ArgumentOutOfRangeException& e) {
        EXPECT_EQ(e.ParamName(), "value");
        EXPECT_EQ(e.Message(), "最前面のテーブルに含まれるアイテムしか設定できません。");
    }

    // A valid focus also moves the key cursor to that item's table and cell, (5, 3).
    Controller().SetFocusedItem(&Item(0, 5, 3));
    EXPECT_EQ(Controller().FocusedItem(), &Item(0, 5, 3));
    EXPECT_EQ(view->KeyCursor()->Table(), &Table(0));
    EXPECT_EQ(view->KeyCursor()->PhysicalPosition(), Toolkit::Point(5, 3));
}

TEST_F(ControllerTest, SelectionAddsTheRowColumnDepthTableOrAll) {
    // The expected counts give 4 columns by 3 rows: a row holds 4 items, a column 3, a table 12,
    // and the four tables 48.
    Attach({3, 1}, 4, 3);
    Controller().BringTableToFront(0);
    Controller().SetFocusedItem(&Item(0, 2, 1));

    auto objectsOf = [this](std::vector<std::pair<int, Toolkit::Point>> cells) {
        std::vector<Host::MediaObjectPtr> objects;
        for (auto& [table, cell] : cells) objects.push_back(Item(table, cell.X, cell.Y).MediaObject());
        return objects;
    };
    struct Case {
        const char* name;
        // A pointer to a member function, called through `(Controller().*c.select)()` below.
        void (GridView3DController::*select)();
        std::vector<Host::MediaObjectPtr> expected;
    };
    const Case cases[] = {
        {"row", &GridView3DController::SelectRow, objectsOf({{0, {0, 1}}, {0, {1, 1}}, {0, {2, 1}}, {0, {3, 1}}})},
        {"column", &GridView3DController::SelectColumn, objectsOf({{0, {2, 0}}, {0, {2, 1}}, {0, {2, 2}}})},
        // Depth: the same cell on every table of the group from the front table back.
        {"depth", &GridView3DController::SelectDepth, objectsOf({{0, {2, 1}}, {1, {2, 1}}, {2, {2, 1}}})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Selection only adds, so each case starts from a cleared set.
        Library().ClearSelectedObjectSet();
        (Controller().*c.select)();
        const auto& selected = Library().SelectedObjectSet();
        ASSERT_EQ(selected.Count(), c.expected.size());
        for (const auto& object : c.expected) EXPECT_TRUE(selected.Contains(object.get()));
    }

    // Selection adds: the table then everything.
    Library().ClearSelectedObjectSet();
    // The row already lies inside the table, so row plus table is 12 with no duplicates. SelectAll
    // then reaches 48.
    Controller().SelectRow();
    Controller().SelectTable();
    EXPECT_EQ(Library().SelectedObjectSet().Count(), 12u);
    Controller().SelectAll();
    EXPECT_EQ(Library().SelectedObjectSet().Count(), 48u);
}

TEST_F(ControllerTest, SelectionNeedsAnItemUnderTheKeyCursor) {
    Attach({2});
    // With no front table and no key-cursor table, every Can* is false and every Select* adds
    // nothing.
    Controller().BringTableToFront(-1);
    view->KeyCursor()->SetTable(nullptr);
    EXPECT_FALSE(Controller().CanSelectRow());
    EXPECT_FALSE(Controller().CanSelectColumn());
    EXPECT_FALSE(Controller().CanSelectDepth());
    EXPECT_FALSE(Controller().CanSelectTable());
    EXPECT_FALSE(Controller().CanSelectAll());
    Controller().SelectRow();
    Controller().SelectTable();
    Controller().SelectAll();
    EXPECT_EQ(Library().SelectedObjectSet().Count(), 0u);
}

TEST_F(ControllerTest, AnimationToTheCurrentPositionDrawsNothingAndZeroDurationDrawsOnce) {
    Attach({1});
    Controller().JumpToInitialPosition(nullptr);
    const auto frames = Controller().AnimationFrameCount();

    // Clamped at the top-left limit already: the move is empty.
    Controller().ScrollCells(-3, -3);
    // Two calls bring the camera to the top-left limit, since home is not that limit. From there
    // the third call is an empty move and adds no frame.
    Controller().ScrollCells(-3, -3);
    const auto afterFirst = Controller().AnimationFrameCount();
    Controller().ScrollCells(-3, -3);
    EXPECT_EQ(Controller().AnimationFrameCount(), afterFirst);
    EXPECT_GE(afterFirst, frames);

    // With a zero duration, a move draws exactly one frame and lands two cells to the right.
    Controller().SetAnimationSettings(GridView3DAnimationSettings(GridView3DAnimationSettings::Duration_t(0)));
    const Point3D before = CameraPosition();
    Controller().ScrollCells(2, 0);
    EXPECT_EQ(Controller().AnimationFrameCount(), afterFirst + 1);
    EXPECT_EQ(CameraPosition().X, before.X + 2 * Cell);
}

TEST_F(ControllerTest, MoveCameraToClampsAndFinishes) {
    Attach({2});
    Controller().BringTableToFront(0);
    scrolls = 0;
    // An out-of-range target is clamped to Left and Top and finishes once. At that corner, with
    // table 0 in front, only XPlus, YPlus and ZPlus remain.
    Controller().MoveCameraTo({-10000, 10000, CameraPosition().Z});
    const MovableArea& area = Controller().MovableAreaOfCamera();
    EXPECT_EQ(CameraPosition().X, area.Left());
    EXPECT_EQ(CameraPosition().Y, area.Top());
    EXPECT_EQ(scrolls, 1);
    EXPECT_EQ(Controller().ScrollableDirections(), Direction3D::XPlus | Direction3D::YPlus | Direction3D::ZPlus);
}

TEST_F(ControllerTest, ResizingTheViewReclampsTheCamera) {
    Attach({1});
    Controller().BringTableToFront(0);
    Controller().MoveCameraTo({10000, -10000, CameraPosition().Z});
    const double before = CameraPosition().X;
    scrolls = 0;
    // Shrinking the view makes the movable area reclamp the camera to its new Right and Bottom,
    // and that counts as at least one scroll.
    view->SetBounds(0, 0, 400, 300);  // a narrower view reaches the last column sooner
    EXPECT_LT(CameraPosition().X, before);
    EXPECT_EQ(CameraPosition().X, Controller().MovableAreaOfCamera().Right());
    EXPECT_EQ(CameraPosition().Y, Controller().MovableAreaOfCamera().Bottom());
    EXPECT_GE(scrolls, 1);
}

// A view smaller than a cell and its label bands cannot contain the key cursor's cell: following the
// cursor it still keeps within the movable area (it used to leave the table behind).
TEST_F(ControllerTest, FollowingTheKeyCursorInAViewSmallerThanACellStaysInTheMovableArea) {
    Attach({1});
    Controller().JumpToInitialPosition(nullptr);
    // Each size is smaller than a cell plus its label bands in at least one direction. For every
    // cursor cell the camera must equal its own clamp inside the movable area.
    for (const Toolkit::Size size : {Toolkit::Size{598, 20}, Toolkit::Size{60, 300}, Toolkit::Size{40, 40}}) {
        view->SetBounds(0, 0, size.Width, size.Height);
        for (const Toolkit::Point cell : {Toolkit::Point{0, 0}, Toolkit::Point{7, 5}, Toolkit::Point{3, 2}, Toolkit::Point{0, 5}}) {
            SCOPED_TRACE(std::to_string(size.Width) + "x" + std::to_string(size.Height) + " cell " +
                         std::to_string(cell.X) + "," + std::to_string(cell.Y));
            view->KeyCursorController().MoveToPhysicalPosition(cell);
            Controller().JumpToKeyCursorPosition();
            EXPECT_EQ(CameraPosition(), CameraGeometry::Clamp(Controller().MovableAreaOfCamera(), CameraPosition()));
        }
    }
    // In a view of the usual size the cursor's cell is shown whole, as before.
    view->SetBounds(0, 0, W, H);
    view->KeyCursorController().MoveToPhysicalPosition({7, 5});
    Controller().JumpToKeyCursorPosition();
    const Toolkit::Rectangle visible = Controller().GetVisibilityPhysicalArea();
    EXPECT_TRUE(visible.Contains(Toolkit::Point{7, 5})) << visible.X << "," << visible.Y << " " << visible.Width << "x" << visible.Height;
}

TEST_F(ControllerTest, ZoomAndMagnifyMoveCameraOrItemAndComeBack) {
    Attach({1});
    Controller().JumpToInitialPosition(nullptr);
    GridView3DZenfoldItem& item = Item(0, 1, 1);
    const Point3D cell = item.Position();

    Controller().ZoomToItem(&item, 2.0);
    // The camera moves over the item's cell, and its Z offset from the item is divided by the zoom
    // factor of 2.
    EXPECT_EQ(CameraPosition(), Point3D(cell.X, cell.Y, cell.Z - F / 2.0));
    Controller().ZoomOutFromItem(&item);
    // Zooming out puts Z back at the front table's camera depth, inside the movable area.
    EXPECT_EQ(CameraPosition().Z, Home(0) - F);
    EXPECT_EQ(CameraPosition(), CameraGeometry::Clamp(Controller().MovableAreaOfCamera(), CameraPosition()));

    const Point3D camera = CameraPosition();
    const Toolkit::Rectangle t = view->ItemThumbnailBounds();
    Controller().MagnifyItem(&item, 4.0);
    // Magnifying moves the item, not the camera. It goes to the camera's X, with Y offset by the
    // thumbnail bounds' middle less the item height, and sits in front of the camera by a quarter
    // of the offset.
    EXPECT_EQ(item.Position(),
              Point3D(camera.X, camera.Y + ((t.Bottom() + t.Top()) - view->ItemSize().Y) * 0.5, camera.Z + F / 4.0));
    Controller().ResetItemMagnification(&item);
    // Resetting the magnification returns the item exactly to its cell.
    EXPECT_EQ(item.Position(), cell);

    // A null item with MagnifyItem is ignored. ZoomToItem throws instead: out of range for a zero
    // factor, null argument for a null item.
    Controller().MagnifyItem(nullptr, 2.0);  // nothing
    EXPECT_THROW(Controller().ZoomToItem(&item, 0.0), Toolkit::ArgumentOutOfRangeException);
    EXPECT_THROW(Controller().ZoomToItem(nullptr, 1.0), Toolkit::ArgumentNullException);
}

TEST_F(ControllerTest, ItemInfoIsTheItemsCentreOnScreen) {
    Attach({1});
    Controller().JumpToInitialPosition(nullptr);
    // At home the first cell starts right of and below the label bands.
    const Toolkit::Point origin = view->PointToScreen({0, 0});
    const Toolkit::Point info = Controller().GetItemInfo(&Item(0, 2, 1));
    // Measured from the view's origin: the label band plus 2.5 cells across and 1.5 cells down,
    // which is the centre of cell (2, 1), truncated to int.
    EXPECT_EQ(info - origin, Toolkit::Point(Label + int(2.5 * Cell), Label + int(1.5 * Cell)));
}

TEST_F(ControllerTest, ScrollToItemBringsItsCellIntoView) {
    // A 20 x 12 table, so cell (15, 9) is outside the home view.
    Attach({1}, 20, 12);
    Controller().JumpToInitialPosition(nullptr);
    GridView3DZenfoldItem& item = Item(0, 15, 9);
    Controller().ScrollToItem(&item);
    const Toolkit::Rectangle visible = Controller().GetVisibilityPhysicalArea();
    EXPECT_TRUE(visible.Contains(15, 9)) << Toolkit::ToString(visible);
    // Already in view: nothing moves.
    const Point3D camera = CameraPosition();
    // A second call finds the cell already visible and leaves the camera untouched.
    Controller().ScrollToItem(&item);
    EXPECT_EQ(CameraPosition(), camera);
}

TEST_F(ControllerTest, InitialPositionOnAnObjectShowsItsTableAndCell) {
    Attach({2, 2}, 20, 12);
    struct Case {
        const char* name;
        int table;
        Toolkit::Point cell;
    };
    // The second target lies on the cell the cursor already stands on: the cursor raises no event.
    const Case cases[] = {{"far cell of a deep table", 3, {17, 10}}, {"same cell of another table", 1, {17, 10}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case first parks the camera at the top-left limit, so the jump must really move it.
        Controller().MoveCameraTo({-10000, 10000, CameraPosition().Z});
        GridView3DZenfoldItem& item = Item(c.table, c.cell.X, c.cell.Y);
        scrolls = 0;
        Controller().JumpToInitialPosition(item.MediaObject());
        ASSERT_EQ(Controller().FrontTable(), &Table(c.table));
        EXPECT_EQ(Controller().FocusedItem(), &item);
        EXPECT_EQ(CameraPosition().Z, Home(c.table) - F);
        EXPECT_TRUE(Controller().GetVisibilityPhysicalArea().Contains(c.cell));
        // At least one scroll is counted, even in the case where the key cursor raises no event.
        EXPECT_GE(scrolls, 1);
    }
}

}  // namespace
}  // namespace CommonControls::Testing
