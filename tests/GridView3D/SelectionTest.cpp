// The selection rules of the key cursor, driven by real keys and clicks: the rule table (front table
// or not, Control, Shift), Shift ranges from the anchor, Control moves and Space, clicks on empty
// space, the way back to the front table, and switching the follow-up off.
#include <functional>
#include <typeinfo>

#include "Host/Media/InternalMetadataClassNames.h"
#include "InputTestFixture.h"
#include "support/EventSpy.h"

namespace CommonControls::Testing {

using Toolkit::Keys;
using Toolkit::MouseButtons;
namespace Input = TestSupport::Input;

namespace {

// Table 0 (3 x 2) in front of table 1 (6 x 4): the right part of table 1 shows beside table 0.
const std::vector<std::vector<TableShape>> kFrontAndBack = {{{{3, 2}}}, {{{6, 4}}}};

}  // namespace

class SelectionTest : public GridInputTest {
protected:
    // Front table 0 with t0:0,0 selected alone, the anchor and the cursor on it, and t0:2,1 added
    // to the selection without moving anything.
    void StartRow() {
        Attach(kFrontAndBack);
        Input::KeyPress(*view, Keys::Right);
        Input::KeyPress(*view, Keys::Left);
        ASSERT_EQ(Selected(), (std::vector<std::string>{"t0:0,0"}));
        Select(0, 2, 1);
    }
};

TEST_F(SelectionTest, CursorMovesChangeTheSelectionByTheRuleTable) {
    struct Row {
        const char* name;
        std::function<void()> act;
        std::string cursor;
        std::vector<std::string> selected;
    };
    const Row rows[] = {
        {"front, plain: the item alone", [this] { Input::KeyPress(*view, Keys::Right); },
         "t0:1,0", {"t0:1,0"}},
        {"front, Shift: the range from the anchor",
         [this] { Input::KeyPress(*view, Keys::Right | Keys::Shift); }, "t0:1,0", {"t0:0,0", "t0:1,0"}},
        {"front, Control: unchanged", [this] { Input::KeyPress(*view, Keys::Right | Keys::Control); },
         "t0:1,0", {"t0:0,0", "t0:2,1"}},
        {"front, Control + Shift: the range",
         [this] { Input::KeyPress(*view, Keys::Right | Keys::Control | Keys::Shift); }, "t0:1,0",
         {"t0:0,0", "t0:1,0"}},
        {"back, plain: the item alone", [this] { Input::Click(*view, PointOn(1, 4, 0)); },
         "t1:4,0", {"t1:4,0"}},
        {"back, Shift: the item alone",
         [this] {
             const Toolkit::Point p = PointOn(1, 4, 0);
             Input::Press(*view, p, MouseButtons::Left, Keys::Control);  // a Control press moves nothing
             Input::Release(*view, p, MouseButtons::Left, Keys::Shift);
         },
         "t1:4,0", {"t1:4,0"}},
        {"back, Control: only the click's own toggle",
         [this] { Input::Click(*view, PointOn(1, 4, 0), MouseButtons::Left, Keys::Control); },
         "t1:4,0", {"t0:0,0", "t0:2,1", "t1:4,0"}},
        {"back, Control + Shift: the front table's range up to the cursor's cell",
         [this] {
             Input::Click(*view, PointOn(1, 4, 0), MouseButtons::Left, Keys::Control | Keys::Shift);
         },
         "t1:4,0", {"t0:0,0", "t0:1,0", "t0:2,0"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        StartRow();
        row.act();
        EXPECT_EQ(Cursor(), row.cursor);
        EXPECT_EQ(SelectedSorted(), row.selected);
    }
}

TEST_F(SelectionTest, ShiftRangeRunsFromTheAnchorAndDropsEverythingElse) {
    Attach({{{{6, 4}}}});
    Input::Click(*view, PointOn(0, 2, 1));
    ASSERT_EQ(Selected(), (std::vector<std::string>{"t0:2,1"}));
    Select(0, 0, 0);
    Select(0, 5, 3);

    Input::KeyPress(*view, Keys::Down | Keys::Shift);
    Input::KeyPress(*view, Keys::Down | Keys::Shift);
    EXPECT_EQ(SelectedSorted(), (std::vector<std::string>{"t0:2,1", "t0:2,2", "t0:2,3"}));

    // The anchor stays at the click: going left widens the range to two columns.
    Input::KeyPress(*view, Keys::Left | Keys::Shift);
    EXPECT_EQ(SelectedSorted(), (std::vector<std::string>{"t0:1,1", "t0:1,2", "t0:1,3", "t0:2,1", "t0:2,2", "t0:2,3"}));
}

TEST_F(SelectionTest, ControlArrowsMoveWithoutSelectingSpaceAddsControlSpaceToggles) {
    Attach({{{{6, 4}}}});
    Input::KeyPress(*view, Keys::Right);
    Input::KeyPress(*view, Keys::Left);
    Input::KeyPress(*view, Keys::Right | Keys::Control);
    Input::KeyPress(*view, Keys::Right | Keys::Control);
    EXPECT_EQ(Cursor(), "t0:2,0");
    EXPECT_EQ(Selected(), (std::vector<std::string>{"t0:0,0"}));

    Input::KeyPress(*view, Keys::Space);
    EXPECT_EQ(Selected(), (std::vector<std::string>{"t0:0,0", "t0:2,0"}));
    Input::KeyPress(*view, Keys::Space);  // adding twice keeps it
    EXPECT_EQ(Selected(), (std::vector<std::string>{"t0:0,0", "t0:2,0"}));
    Input::KeyPress(*view, Keys::Space | Keys::Control);
    EXPECT_EQ(Selected(), (std::vector<std::string>{"t0:0,0"}));
    Input::KeyPress(*view, Keys::Space | Keys::Control);
    EXPECT_EQ(Selected(), (std::vector<std::string>{"t0:0,0", "t0:2,0"}));
}

TEST_F(SelectionTest, SelectionChangesMakeTheItemsDrawAnew) {
    Attach({{{{6, 4}}}});
    constexpr auto cache = Host::InternalMetadataClassNames::GridView3DItemVisualCache;
    // A marker in place of a picture: an item that draws itself anew replaces it, a removal drops it.
    auto mark = [&](int x, int y) { Object(0, x, y)->AddMetadata(cache, 1); };
    auto marked = [&](int x, int y) { return Object(0, x, y)->GetMetadata(cache).type() == typeid(int); };
    mark(1, 0);
    mark(2, 0);
    Input::KeyPress(*view, Keys::Right);  // selects t0:1,0
    EXPECT_FALSE(marked(1, 0));
    EXPECT_TRUE(marked(2, 0));
    mark(1, 0);
    Input::KeyPress(*view, Keys::Right);  // deselects t0:1,0, selects t0:2,0
    EXPECT_FALSE(marked(1, 0));
    EXPECT_FALSE(marked(2, 0));
}

TEST_F(SelectionTest, AClickOnEmptySpaceClearsTheSelectionUnlessControlIsHeld) {
    struct Case {
        Keys modifiers;
        std::vector<std::string> selected;
    };
    const Case cases[] = {{Keys::None, {}}, {Keys::Control, {"t0:1,1", "t0:2,2"}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.modifiers));
        Attach({{{{6, 4}}}});
        Select(0, 1, 1);
        Select(0, 2, 2);
        const Toolkit::Point corner(5, 5);  // the corner where the label bands meet
        ASSERT_EQ(view->GetItemAt(corner), nullptr);
        Input::Click(*view, corner, MouseButtons::Left, c.modifiers);
        EXPECT_EQ(Selected(), c.selected);
    }
}

TEST_F(SelectionTest, AnArrowOnABackTableOnlyBringsTheCursorBack) {
    Attach(kFrontAndBack);
    Input::KeyPress(*view, Keys::Right);
    Input::Click(*view, PointOn(1, 4, 0));
    ASSERT_EQ(Cursor(), "t1:4,0");

    Input::KeyPress(*view, Keys::Right);
    EXPECT_EQ(Cursor(), "t0:1,0");
    EXPECT_EQ(Selected(), (std::vector<std::string>{"t0:1,0"}));
    Input::KeyPress(*view, Keys::Right);
    EXPECT_EQ(Cursor(), "t0:2,0");
}

TEST_F(SelectionTest, WithoutFollowUpArrowsOnlyMoveTheCursor) {
    Attach({{{{10, 4}}}});
    view->SetSelectObjectOnCursorMove(false);
    Select(0, 3, 3);
    TestSupport::EventSpy focused(view->FocusedItemChanged);
    const Toolkit::Point3D camera = view->Camera().Position();

    for (int i = 0; i < 8; ++i) Input::KeyPress(*view, Keys::Right);
    EXPECT_EQ(Cursor(), "t0:8,0");  // far right of the view
    EXPECT_EQ(Selected(), (std::vector<std::string>{"t0:3,3"}));
    EXPECT_EQ(focused.Count(), 0);
    EXPECT_EQ(view->Camera().Position(), camera);

    view->SetSelectObjectOnCursorMove(true);
    Input::KeyPress(*view, Keys::Right);
    EXPECT_EQ(Selected(), (std::vector<std::string>{"t0:9,0"}));
    EXPECT_EQ(focused.Count(), 1);
    EXPECT_GT(view->Camera().Position().X, camera.X);  // brought into view
}

}  // namespace CommonControls::Testing
