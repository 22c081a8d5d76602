// Mouse gestures on the grid view: click, popup string, rotate gesture, drag-out of the selection,
// a model attached in the middle of a gesture, double click and the context menu.
#include <optional>

#include "CommonControls/GridView3D/MediaObjectCollection.h"
#include "InputTestFixture.h"
#include "support/EventSpy.h"

namespace CommonControls::Testing {

using Toolkit::Keys;
using Toolkit::MouseButtons;
namespace Input = TestSupport::Input;

namespace {

// Stands in for the platform's drag: records what would have been dragged.
class RecordingDragHandler : public Toolkit::DragDropHandler {
public:
    // Instead of starting a platform drag, this counts the call, keeps the data object and the
    // allowed effects for the test to inspect, and returns Copy at once.
    Toolkit::DragDropEffects DoDragDrop(Toolkit::Control&, std::shared_ptr<Toolkit::DataObject> data,
                                        Toolkit::DragDropEffects allowedEffects) override {
        ++drags;
        this->data = std::move(data);
        allowed = allowedEffects;
        return Toolkit::DragDropEffects::Copy;
    }
    // Tests expect 1 after a drag that leaves an item, and 0 where a gesture must not start one.
    int drags = 0;
    std::shared_ptr<Toolkit::DataObject> data;
    Toolkit::DragDropEffects allowed = Toolkit::DragDropEffects::None;
};

// Instead of showing anything, this records the control, the position and how many times the menu
// was asked to show.
class RecordingMenu : public IContextMenuStrip {
public:
    void Show(Toolkit::Control& control, Toolkit::Point position) override {
        shownOn = &control;
        shownAt = position;
        ++shows;
    }
    Toolkit::Control* shownOn = nullptr;
    Toolkit::Point shownAt;
    int shows = 0;
};

// Display names in collection order, so a dragged collection compares directly with an expected
// list of names.
std::vector<std::string> NamesOf(const ReadOnlyMediaObjectCollection& objects) {
    std::vector<std::string> names;
    for (const Host::MediaObjectPtr& object : objects) names.push_back(object->DisplayName());
    return names;
}

}  // namespace

// The spies on ItemClicked and ItemRotate are created in SetUp after the model is attached, and
// reset in TearDown before the base fixture's TearDown runs.
class InputMouseTest : public GridInputTest {
protected:
    using ClickSpy = TestSupport::EventSpy<GridView3DItemClickedEventArgs, Host::GridView3DItem*>;
    using RotateSpy = TestSupport::EventSpy<ItemRotateEventArgs, Host::RotateDirection>;

    // Table 0 (5 x 3) in front of table 1 (6 x 4), whose last column shows beside table 0.
    void SetUp() override {
        GridInputTest::SetUp();
        Attach(kModel);
        // ClickSpy keeps the clicked item of each event and RotateSpy keeps the direction, each
        // together with the sender.
        clicked = std::make_unique<ClickSpy>(view->ItemClicked,
                                             [](const GridView3DItemClickedEventArgs& e) { return e.ClickedItem(); });
        rotated = std::make_unique<RotateSpy>(view->ItemRotate, [](const ItemRotateEventArgs& e) { return e.Direction(); });
    }
    void TearDown() override {
        clicked.reset();
        rotated.reset();
        GridInputTest::TearDown();
    }
    // Builds a new model of the same shape and attaches it to the live view. The fixture's model
    // is replaced only after the attach; AttachingAModelDuringAPress uses this between press and
    // release.
    void Rebuild() {
        auto rebuilt = BuildModel(kModel);
        view->AttachTableGroupList(rebuilt);
        model = rebuilt;
    }

    // Two tables, each a list of one TableShape: 5 x 3 in front and 6 x 4 behind.
    inline static const std::vector<std::vector<TableShape>> kModel = {{{{5, 3}}}, {{{6, 4}}}};
    std::unique_ptr<ClickSpy> clicked;
    std::unique_ptr<RotateSpy> rotated;
};

// A single left click gives one ItemClicked for the item with the view as sender, no rotation,
// that item alone selected, a popup string owned by the form, and the focus on the view.
TEST_F(InputMouseTest, AClickOnAnItemRaisesItemClickedAndShowsItsPopupStringWithoutRotating) {
    view->SetEnableThumbnailTextInfo(true);
    Input::Click(*view, PointOn(0, 1, 1));

    ASSERT_EQ(clicked->Count(), 1);
    EXPECT_EQ(clicked->Last().value, &Item(0, 1, 1));
    EXPECT_EQ(clicked->Last().sender, view);
    EXPECT_EQ(rotated->Count(), 0);
    EXPECT_EQ(Selected(), (std::vector<std::string>{"t0:1,1"}));
    ASSERT_NE(view->CurrentPopupString(), nullptr);
    EXPECT_EQ(view->CurrentPopupString()->MainText(), "名前: t0:1,1");
    EXPECT_EQ(view->CurrentPopupString()->Owner(), form.get());
    EXPECT_TRUE(view->Focused());

    // Keys, presses and turning the texts off close it.
    Input::KeyPress(*view, Keys::Down);
    // The arrow key closed the popup opened by the first click.
    EXPECT_EQ(view->CurrentPopupString(), nullptr);
    Input::Click(*view, PointOn(0, 2, 1));
    ASSERT_NE(view->CurrentPopupString(), nullptr);
    // The popup is open again after the click on t0:2,1, so turning the texts off is what closes
    // it.
    view->SetEnableThumbnailTextInfo(false);
    EXPECT_EQ(view->CurrentPopupString(), nullptr);
    // With the texts off, a click shows no popup at all.
    Input::Click(*view, PointOn(0, 3, 1));
    EXPECT_EQ(view->CurrentPopupString(), nullptr);
}

// Every drag stays inside one item; fromX, fromY, toX and toY are fractions of the item's width
// and height passed to PointOn. For example, 0.25,0.25 to 0.75,0.25 crosses the top half from left
// to right and expects Clockwise, while a diagonal through the centre expects no event.
TEST_F(InputMouseTest, ADragInsideAnItemRotatesByTheWayItGoesRoundTheCentre) {
    struct Case {
        const char* name;
        int table;
        double fromX, fromY, toX, toY;
        std::optional<Host::RotateDirection> expected;
    };
    const Case cases[] = {
        {"top-left to top-right", 0, 0.25, 0.25, 0.75, 0.25, Host::RotateDirection::Clockwise},
        {"top-right to top-left", 0, 0.75, 0.25, 0.25, 0.25, Host::RotateDirection::CounterClockwise},
        {"top-left to bottom-right", 0, 0.25, 0.25, 0.75, 0.75, std::nullopt},
        {"along the top edge of one quadrant", 0, 0.1, 0.1, 0.4, 0.1, Host::RotateDirection::Clockwise},
        {"down the left edge of one quadrant", 0, 0.1, 0.1, 0.1, 0.4, Host::RotateDirection::CounterClockwise},
        {"on the back table", 1, 0.75, 0.25, 0.75, 0.75, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        rotated->Clear();
        // On the back table the item is 5,0, in the last column that shows beside table 0, so the
        // pointer can reach it.
        const int x = c.table == 0 ? 1 : 5, y = c.table == 0 ? 1 : 0;
        Input::Drag(*view, PointOn(c.table, x, y, c.fromX, c.fromY), PointOn(c.table, x, y, c.toX, c.toY));
        // An empty optional means the drag must raise no ItemRotate.
        if (c.expected) {
            ASSERT_EQ(rotated->Count(), 1);
            EXPECT_EQ(rotated->Last().value, *c.expected);
        } else {
            EXPECT_EQ(rotated->Count(), 0);
        }
    }
}

TEST_F(InputMouseTest, PressingOnOneOfThreeSelectedItemsAndDraggingDragsAllThree) {
    struct Case {
        bool canCopy;
        std::vector<std::string> files;
    };
    const Case cases[] = {
        {true, {"/photos/t0_1_1.jpg", "/photos/t0_2_1.jpg", "/photos/t0_3_2.jpg"}},
        {false, {}},
    };
    // The service's copy permission is saved before the loop and put back after it.
    Host::ServiceBase& service = Host::ServiceManager::ActiveService();
    const bool couldCopy = service.CanCopyMediaObjects();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.canCopy ? "copy allowed" : "copy not allowed");
        service.SetCanCopyMediaObjects(c.canCopy);
        auto handler = std::make_shared<RecordingDragHandler>();
        // A new recorder for each case, installed by this scope only, so drags starts at zero.
        Toolkit::ScopedDragDropHandler scope(handler);
        Library().ClearSelectedObjectSet();
        Input::Click(*view, PointOn(0, 1, 1));
        // Each Control + click adds an item, building three selected items with the cursor ending
        // on t0:3,2.
        Input::Click(*view, PointOn(0, 2, 1), MouseButtons::Left, Keys::Control);
        Input::Click(*view, PointOn(0, 3, 2), MouseButtons::Left, Keys::Control);
        ASSERT_EQ(Selected(), (std::vector<std::string>{"t0:1,1", "t0:2,1", "t0:3,2"}));
        // Clicks from building the selection are cleared, so the count checked below holds only
        // the drag's own events.
        clicked->Clear();

        const Toolkit::Point from = PointOn(0, 2, 1);
        // Pressing on the selected t0:2,1 and moving 200 right and 120 down starts a drag of the
        // whole selection.
        Input::Drag(*view, from, {from.X + 200, from.Y + 120});

        ASSERT_EQ(handler->drags, 1);
        const auto* dragged = handler->data->GetData<ReadOnlyMediaObjectCollection>();
        ASSERT_NE(dragged, nullptr);
        EXPECT_EQ(NamesOf(*dragged), (std::vector<std::string>{"t0:1,1", "t0:2,1", "t0:3,2"}));
        // The file drop list is present only when the service allows copying, with one path per
        // dragged item in selection order; otherwise it is empty.
        EXPECT_EQ(handler->data->ContainsFileDropList(), c.canCopy);
        EXPECT_EQ(handler->data->GetFileDropList(), c.files);
        // Copy is the effect offered in both cases.
        EXPECT_EQ(handler->allowed, Toolkit::DragDropEffects::Copy);
        // The release that ends the drag is no click and no drag-scroll.
        EXPECT_EQ(Selected(), (std::vector<std::string>{"t0:1,1", "t0:2,1", "t0:3,2"}));
        EXPECT_EQ(clicked->Count(), 0);
        // The press moved the cursor to t0:2,1 without dropping the other two from the selection.
        EXPECT_EQ(Cursor(), "t0:2,1");
    }
    service.SetCanCopyMediaObjects(couldCopy);
}

// The press keeps a multiple selection in case a drag follows; a plain click leaves the clicked item
// alone selected, whether or not the key cursor was on it already.
TEST_F(InputMouseTest, AClickWithoutDraggingOnOneOfSeveralSelectedItemsSelectsItAlone) {
    // t0:2,1 is selected but not under the cursor; t0:3,2 is where the last Control + click left
    // the cursor.
    for (const char* target : {"t0:2,1", "t0:3,2"}) {
        SCOPED_TRACE(target);
        Library().ClearSelectedObjectSet();
        Input::Click(*view, PointOn(0, 1, 1));
        Input::Click(*view, PointOn(0, 2, 1), MouseButtons::Left, Keys::Control);
        Input::Click(*view, PointOn(0, 3, 2), MouseButtons::Left, Keys::Control);
        ASSERT_EQ(Selected().size(), 3u);
        const bool onCursor = std::string(target) == "t0:3,2";
        Input::Click(*view, onCursor ? PointOn(0, 3, 2) : PointOn(0, 2, 1));
        EXPECT_EQ(Selected(), std::vector<std::string>{target});
        EXPECT_EQ(Cursor(), target);
    }
    // With Shift the click extends from the anchor as before, and Control still toggles.
    Input::Click(*view, PointOn(0, 2, 2), MouseButtons::Left, Keys::Control);
    // The Control + click adds t0:2,2 to the single item the loop left selected, giving 2.
    EXPECT_EQ(Selected().size(), 2u);
}

// A Control press on the unselected t0:4,2 adds it to t0:1,1 before the drag starts, so both are
// dragged.
TEST_F(InputMouseTest, ControlDragAddsThePressedItemBeforeDragging) {
    auto handler = std::make_shared<RecordingDragHandler>();
    Toolkit::ScopedDragDropHandler scope(handler);
    Input::Click(*view, PointOn(0, 1, 1));
    const Toolkit::Point from = PointOn(0, 4, 2);
    Input::Drag(*view, from, {from.X - 150, from.Y}, MouseButtons::Left, Keys::Control);
    ASSERT_EQ(handler->drags, 1);
    EXPECT_EQ(NamesOf(*handler->data->GetData<ReadOnlyMediaObjectCollection>()),
              (std::vector<std::string>{"t0:1,1", "t0:4,2"}));
}

TEST_F(InputMouseTest, DraggingOnEmptySpaceMovesTheViewWithThePointer) {
    // The prior selection shows that a press on empty space clears it.
    Select(0, 1, 1);
    const Toolkit::Point3D before = view->Camera().Position();
    const Toolkit::Point start(5, 5);
    ASSERT_EQ(view->GetItemAt(start), nullptr);
    Input::Drag(*view, start, {45, 25}, MouseButtons::Left, Keys::None, 2);
    EXPECT_TRUE(Selected().empty());
    // The first move beyond the drag size starts the scroll; the content then follows the pointer.
    EXPECT_DOUBLE_EQ(view->Camera().Position().X, before.X - 20);
    EXPECT_DOUBLE_EQ(view->Camera().Position().Y, before.Y + 10);
}

TEST_F(InputMouseTest, AttachingAModelDuringAPressMakesTheRestOfTheGestureDoNothing) {
    view->SetEnableThumbnailTextInfo(true);
    auto handler = std::make_shared<RecordingDragHandler>();
    Toolkit::ScopedDragDropHandler scope(handler);
    struct Case {
        const char* name;
        bool moveOut;
    };
    for (const Case c : {Case{"press, attach, release", false}, Case{"press, attach, move out, release", true}}) {
        SCOPED_TRACE(c.name);
        // Each case starts from the initial position, so the camera check compares against the
        // same place.
        Controller().JumpToInitialPosition(Object(0, 0, 0));
        const Toolkit::Point p = PointOn(0, 1, 1);
        // The press alone selects the item; the model is attached between press and release.
        Input::Press(*view, p);
        ASSERT_EQ(Selected(), (std::vector<std::string>{"t0:1,1"}));
        const Toolkit::Point3D camera = view->Camera().Position();
        clicked->Clear();
        Rebuild();
        if (c.moveOut) {
            Input::Move(*view, {p.X + 150, p.Y + 100});  // far outside the item: no drag, no scroll
            Input::Move(*view, {p.X + 250, p.Y + 150});
        }
        // The release comes far from the press point, where an ordinary gesture would have ended a
        // drag or a scroll.
        Input::Release(*view, {p.X + 250, p.Y + 150});
        EXPECT_EQ(handler->drags, 0);
        EXPECT_EQ(clicked->Count(), 0);
        EXPECT_EQ(Selected(), (std::vector<std::string>{"t0:1,1"}));
        // An unchanged camera shows that no drag-scroll ran.
        EXPECT_EQ(view->Camera().Position(), camera);
        EXPECT_EQ(view->CurrentPopupString(), nullptr);
    }
    // The next gesture is an ordinary one again.
    Input::Click(*view, {5, 5});
    // A click on empty space clears the selection, so the view again handles an ordinary gesture.
    EXPECT_TRUE(Selected().empty());
}

// A double click leaves the cursor on t0:2,1, so Right then Enter reports t0:3,1 as the second
// event.
TEST_F(InputMouseTest, DoubleClickAndEnterRaiseItemDoubleClicked) {
    TestSupport::EventSpy<GridView3DItemClickedEventArgs, Host::GridView3DItem*> doubled(
        view->ItemDoubleClicked, [](const GridView3DItemClickedEventArgs& e) { return e.ClickedItem(); });
    Input::DoubleClick(*view, PointOn(0, 2, 1));
    ASSERT_EQ(doubled.Count(), 1);
    EXPECT_EQ(doubled.Last().value, &Item(0, 2, 1));

    Input::KeyPress(*view, Keys::Right);
    Input::KeyPress(*view, Keys::Enter);
    ASSERT_EQ(doubled.Count(), 2);
    EXPECT_EQ(doubled.Last().value, &Item(0, 3, 1));

    // A double click on empty space raises nothing, so the count stays 2.
    Input::DoubleClick(*view, {5, 5});
    EXPECT_EQ(doubled.Count(), 2);
}

TEST_F(InputMouseTest, EnterWithoutAnItemUnderTheCursorDoesNothing) {
    // A single 3 x 2 table with the extra list {{1, 0}, {0, 1}}; the assert below confirms that
    // cell 0,0 then holds no item.
    Attach({{{{3, 2}, {{1, 0}, {0, 1}}}}});
    TestSupport::EventSpy doubled(view->ItemDoubleClicked);
    // The cursor is placed by its physical position directly, not through input.
    view->KeyCursor()->SetPhysicalPosition({0, 0});
    ASSERT_EQ(view->GetItemOnKeyCursor(), nullptr);
    Input::KeyPress(*view, Keys::Enter);
    EXPECT_EQ(doubled.Count(), 0);
}

// A right click selects and clicks the item like a left click, and also shows the menu on the view
// at the pointer's position.
TEST_F(InputMouseTest, ARightClickOnAnItemClicksItAndOpensTheContextMenuAtThePointer) {
    auto menu = std::make_shared<RecordingMenu>();
    view->SetContextMenuStrip(menu);
    view->SetEnableThumbnailTextInfo(true);
    const Toolkit::Point p = PointOn(0, 2, 2);
    Input::Click(*view, p, MouseButtons::Right);
    EXPECT_EQ(clicked->Count(), 1);
    EXPECT_EQ(Selected(), (std::vector<std::string>{"t0:2,2"}));
    EXPECT_EQ(view->CurrentPopupString(), nullptr);  // only a left click shows texts
    EXPECT_EQ(menu->shows, 1);
    EXPECT_EQ(menu->shownOn, view);
    EXPECT_EQ(menu->shownAt, p);

    // With Shift, a right press leaves the cursor and the selection alone.
    Input::Click(*view, PointOn(0, 4, 2), MouseButtons::Right, Keys::Shift);
    EXPECT_EQ(Cursor(), "t0:2,2");
    EXPECT_EQ(Selected(), (std::vector<std::string>{"t0:2,2"}));
    // The Shift right press still opened the menu, a second time.
    EXPECT_EQ(menu->shows, 2);
}

}  // namespace CommonControls::Testing
