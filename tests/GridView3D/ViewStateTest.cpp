// Saving and restoring where the user is, also across a rebuilt model, and the search for the
// object that should take the focus when some objects go away.
#include "InputTestFixture.h"
#include "support/EventSpy.h"

namespace CommonControls::Testing {

using Toolkit::Keys;
using Toolkit::MouseButtons;
namespace Input = TestSupport::Input;

// This fixture adds a three-table model shape and a focus-event spy to GridInputTest. Each test
// attaches its own model.
class ViewStateTest : public GridInputTest {
protected:
    // Three tables of 6 x 4 in one group.
    static std::vector<std::vector<TableShape>> ThreeTables() { return {{{{6, 4}}, {{6, 4}}, {{6, 4}}}}; }

    // The spy counts only the FocusedItemChanged notices raised after it is made, so making it
    // just before an action isolates that action's notices.
    std::unique_ptr<TestSupport::EventSpy<Toolkit::EventArgs>> SpyFocus() {
        return std::make_unique<TestSupport::EventSpy<Toolkit::EventArgs>>(view->FocusedItemChanged);
    }
};

TEST_F(ViewStateTest, SaveAndRestoreBringBackTableCursorCameraAndSelection) {
    Attach(ThreeTables());
    // Alt+PageUp brings table 1 to the front, and the selection built next lives on that table.
    Input::KeyPress(*view, Keys::PageUp | Keys::Alt);
    ASSERT_EQ(FrontIndex(), 1);
    Input::Click(*view, PointOn(1, 2, 1));
    Input::Click(*view, PointOn(1, 4, 3), MouseButtons::Left, Keys::Control);
    Input::Click(*view, PointOn(1, 0, 0), MouseButtons::Left, Keys::Control);
    // Control+Right moves the cursor to t1:1,0 without selecting it, so the saved focus and the
    // saved selection differ.
    Input::KeyPress(*view, Keys::Right | Keys::Control);
    ASSERT_EQ(Cursor(), "t1:1,0");
    // The camera is moved by hand in X and Y, keeping Z, so the restore has a position to bring
    // back that no key produced.
    view->Camera().SetPosition({300, -250, view->Camera().Position().Z});
    const Toolkit::Point3D camera = view->Camera().Position();

    Host::GridViewState state = view->SaveState();
    EXPECT_EQ(state.FrontTableIndex, 1);
    EXPECT_EQ(state.FocusedObject, Object(1, 1, 0));
    EXPECT_EQ(state.FocusedObjectZPosition, 1);
    EXPECT_EQ(state.FocusedObjectAtFrontTable, Object(1, 1, 0));
    // SelectedObjects keeps the order of the clicks, not the grid order.
    EXPECT_EQ(state.SelectedObjects, (std::vector<Host::MediaObjectPtr>{Object(1, 2, 1), Object(1, 4, 3), Object(1, 0, 0)}));

    // These keys change the front table and the cursor, so the restore has something to undo.
    Input::KeyPress(*view, Keys::Home | Keys::Alt);
    Input::KeyPress(*view, Keys::Down);
    ASSERT_EQ(FrontIndex(), 0);
    auto focus = SpyFocus();
    view->RestoreState(state);

    EXPECT_EQ(FrontIndex(), 1);
    EXPECT_EQ(Cursor(), "t1:1,0");
    EXPECT_EQ(Selected(), (std::vector<std::string>{"t1:2,1", "t1:4,3", "t1:0,0"}));
    EXPECT_DOUBLE_EQ(view->Camera().Position().X, camera.X);
    EXPECT_DOUBLE_EQ(view->Camera().Position().Y, camera.Y);
    // The restoring flag is cleared again once RestoreState returns.
    EXPECT_FALSE(view->RestoringState());
    // The cursor moves made while restoring were not followed up; one notice at the end.
    EXPECT_EQ(focus->Count(), 1);

    // The cursor continues from the restored cell.
    Input::KeyPress(*view, Keys::Down);
    EXPECT_EQ(Cursor(), "t1:1,1");
}

TEST_F(ViewStateTest, RestoreFindsTheSavedObjectsInARebuiltModelEvenOnALaterTable) {
    Attach(ThreeTables());
    Controller().BringTableToFront(1);
    Input::Click(*view, PointOn(1, 3, 2));
    const Host::GridViewState saved = view->SaveState();

    // The new model has one more table in front: every object now sits one table later.
    auto rebuilt = view->CreateTableGroupList();
    // The rebuilt model has a uniform 6 x 4 layout. Table 0 holds fresh "new" objects, and tables
    // 1 to 3 reuse the old objects of tables 0 to 2.
    auto& group = rebuilt->AddGroup(Host::GridView3DLayout(Host::AxisLayoutInfo::Uniform(6), Host::AxisLayoutInfo::Uniform(4)));
    for (int t = 0; t < 4; ++t) {
        auto table = view->CreateTable({6, 4}, {6, 4}, t, nullptr);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 6; ++x)
                table->AddItem(view->CreateItem(t == 0 ? NamedObject::Create("new", "") : Object(t - 1, x, y), presenter, {x, y}));
        group.AddTable(std::move(table));
    }
    view->AttachTableGroupList(rebuilt);
    model = rebuilt;

    Host::GridViewState state = saved;
    view->RestoreState(state);
    // The saved front index 1 is not taken as is. The focused object Object(1, 3, 2) now sits on
    // table 2, and the front table follows it there.
    EXPECT_EQ(FrontIndex(), 2);
    EXPECT_EQ(view->GetItemOnKeyCursor()->MediaObject(), Object(1, 3, 2));
    EXPECT_EQ(Selected(), (std::vector<std::string>{"t1:3,2"}));
}

TEST_F(ViewStateTest, SaveWithoutSelectionOrFrontTableLeavesThoseEmpty) {
    // The model is attached directly rather than through Attach, so no table is at the front and
    // nothing is selected.
    auto list = BuildModel(ThreeTables());
    view->AttachTableGroupList(list);
    model = list;
    const Host::GridViewState state = view->SaveState();
    EXPECT_EQ(state.FrontTableIndex, -1);
    EXPECT_TRUE(state.SelectedObjects.empty());
    EXPECT_EQ(state.FocusedObject, nullptr);
    EXPECT_EQ(state.FocusedObjectAtFrontTable, nullptr);
}

TEST_F(ViewStateTest, AFrontTableIndexBeyondTheModelIsLoweredToTheLastTable) {
    Attach({{{{4, 3}}, {{4, 3}}, {{4, 3}}, {{4, 3}}, {{4, 3}}}});
    Host::GridViewState state;
    // Both indices point past the five tables 0 to 4. RestoreState lowers them inside the state it
    // is given, which is why state is not const.
    state.FrontTableIndex = 7;
    state.FocusedObjectZPosition = 9;
    view->RestoreState(state);
    EXPECT_EQ(FrontIndex(), 4);
    EXPECT_EQ(state.FrontTableIndex, 4);
    EXPECT_EQ(state.FocusedObjectZPosition, 4);
    // With no saved objects, the cursor lands on the top-left cell of the lowered table.
    EXPECT_EQ(Cursor(), "t4:0,0");
}

TEST_F(ViewStateTest, WhenBothSavedObjectsAreGoneTheCursorGoesToTheTopLeftItem) {
    // Table 1's first row holds one item, at column 2; the row below is full.
    Attach({{{{4, 3}}, {{4, 3}, {{2, 0}, {0, 1}, {1, 1}, {2, 1}, {3, 1}}}}});
    Host::GridViewState state;
    state.FrontTableIndex = 1;
    state.FocusedObjectZPosition = 1;
    // No table holds "gone", so both saved focus objects are missing.
    state.FocusedObject = NamedObject::Create("gone", "");
    state.FocusedObjectAtFrontTable = state.FocusedObject;
    view->RestoreState(state);
    EXPECT_EQ(FrontIndex(), 1);
    EXPECT_EQ(Cursor(), "t1:2,0");
}

TEST_F(ViewStateTest, RestoringNothingLeavesNoFrontTableAndNoSelection) {
    Attach(ThreeTables());
    Select(0, 1, 1);
    auto focus = SpyFocus();
    // Restoring from null clears the front table and the selection, and it still raises exactly
    // one focus notice.
    view->RestoreState(nullptr);
    EXPECT_EQ(FrontIndex(), -1);
    EXPECT_TRUE(Selected().empty());
    EXPECT_EQ(focus->Count(), 1);
    EXPECT_FALSE(view->RestoringState());
}

TEST_F(ViewStateTest, TheExclusionSearchWalksTheRowThenTheTablesBehindThenThoseInFront) {
    // Three tables of 4 x 3; the search starts on table 1 at its cell (1, 2).
    struct Case {
        const char* name;
        std::vector<std::string> excluded;
        std::string found;
    };
    std::vector<std::string> allOfRow2OfTable1 = {"t1:0,2", "t1:1,2", "t1:2,2", "t1:3,2"};
    std::vector<std::string> everything;
    for (int t = 0; t < 3; ++t)
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 4; ++x) everything.push_back(Name(t, x, y));
    std::vector<std::string> rowsOfTables1And2 = allOfRow2OfTable1;
    for (int x = 0; x < 4; ++x) rowsOfTables1And2.push_back(Name(2, x, 0));
    // The search tries the cursor's cell, then the cells to its right, then those to its left.
    // After that it tries the table behind and then the one in front. On another table, the first
    // candidate is column 0 of the same row, 2, which is why t2:0,2 and t0:0,2 are found.
    const Case cases[] = {
        {"nothing excluded: the cursor's own", {}, "t1:1,2"},
        {"second and third of four: the fourth", {"t1:1,2", "t1:2,2"}, "t1:3,2"},
        {"rightwards exhausted: leftwards", {"t1:1,2", "t1:2,2", "t1:3,2"}, "t1:0,2"},
        {"whole row: the table behind, where the cursor landed", allOfRow2OfTable1, "t2:0,2"},
        {"all of table 2 as well: the table in front",
         [&] {
             std::vector<std::string> v = allOfRow2OfTable1;
             for (int y = 0; y < 3; ++y)
                 for (int x = 0; x < 4; ++x) v.push_back(Name(2, x, y));
             return v;
         }(),
         "t0:0,2"},
        {"everything: nothing", everything, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Attach({{{{4, 3}}, {{4, 3}}, {{4, 3}}}});
        Controller().BringTableToFront(1);
        Input::Click(*view, PointOn(1, 1, 2));
        ASSERT_EQ(Cursor(), "t1:1,2");
        std::vector<Host::MediaObjectPtr> excluded;
        // The objects map translates each item name into its media object.
        for (const std::string& name : c.excluded) excluded.push_back(objects.at(name));
        auto focus = SpyFocus();

        // The search moves the key cursor onto what it finds, but it raises no focus notice and
        // leaves the selection alone.
        const Host::MediaObjectPtr found = view->GetFocusedObjectExcludeObjects(excluded);
        EXPECT_EQ(found ? found->DisplayName() : "", c.found);
        if (found) EXPECT_EQ(view->GetItemOnKeyCursor()->MediaObject(), found);  // the cursor stays on it
        EXPECT_EQ(focus->Count(), 0);
        EXPECT_EQ(Selected(), (std::vector<std::string>{"t1:1,2"}));
    }
}

TEST_F(ViewStateTest, TheExclusionSearchWithoutAFrontTableFindsNothing) {
    auto list = BuildModel(ThreeTables());
    view->AttachTableGroupList(list);
    model = list;
    // With no front table there is no starting cell, so even an empty exclusion list gives null.
    EXPECT_EQ(view->GetFocusedObjectExcludeObjects({}), nullptr);
}

}  // namespace CommonControls::Testing
