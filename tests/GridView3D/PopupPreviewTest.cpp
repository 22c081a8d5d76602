// The popup preview: when the pointer rests on an item the view tells the host to show its preview
// (ItemMouseEntered) and later to close it (ItemMouseLeaved). Time is the test clock.
#include "InputTestFixture.h"
#include "support/EventSpy.h"

namespace CommonControls::Testing {

namespace Input = TestSupport::Input;

// Every test starts from one 5 x 3 table filled on every cell, so each item t0:x,y can be hovered
// by its place; the two spies count the view's enter and leave events and keep the last arguments.
class PopupPreviewTest : public GridInputTest {
protected:
    using EnteredSpy = TestSupport::EventSpy<GridView3DItemClickedEventArgs, Host::GridView3DItem*>;

    // The spies subscribe only after Attach, so each test starts with both counts at zero.
    void SetUp() override {
        GridInputTest::SetUp();
        Attach({{{{5, 3}}}});
        // The enter spy stores each event's clicked item, so tests can compare it with the pointer
        // that Item(0, x, y) returns.
        entered = std::make_unique<EnteredSpy>(view->ItemMouseEntered,
                                               [](const GridView3DItemClickedEventArgs& e) { return e.ClickedItem(); });
        left = std::make_unique<TestSupport::EventSpy<Toolkit::EventArgs>>(view->ItemMouseLeaved);
    }
    // The spies are released before the base tear-down destroys the form, and with it the view
    // whose events they were given.
    void TearDown() override {
        entered.reset();
        left.reset();
        GridInputTest::TearDown();
    }
    // The times are in the manual clock's units: a preview opens after a 200-unit rest and closes
    // by itself 10000 units after it opened.
    void EnablePreview() {
        view->SetStartPopupPreviewTime(200);
        view->SetClosePopupPreviewTime(10000);
    }
    void Hover(int x, int y) { Input::Move(*view, PointOn(0, x, y)); }
    // The tests rely on client point (5, 5) hitting no item, so moving there takes the pointer off
    // every item.
    void HoverEmpty() { Input::Move(*view, {5, 5}); }

    std::unique_ptr<EnteredSpy> entered;
    std::unique_ptr<TestSupport::EventSpy<Toolkit::EventArgs>> left;
};

// No EnablePreview here, so two 1000-unit rests on two items must bring no enter event.
TEST_F(PopupPreviewTest, WithoutAStartTimeHoveringNeverPreviews) {
    Hover(1, 1);
    time.Advance(1000);
    Hover(2, 1);
    time.Advance(1000);
    EXPECT_EQ(entered->Count(), 0);
}

TEST_F(PopupPreviewTest, RestingOnAnItemStartsThePreviewOnceAfterTheStartTime) {
    EnablePreview();
    Hover(1, 1);
    time.Advance(199);
    EXPECT_EQ(entered->Count(), 0);
    // The wait counts from the first arrival: 199 + 1 = 200 units after it, the preview opens even
    // though a move came in between.
    Hover(1, 1);  // small moves on the same item do not restart the wait
    time.Advance(1);
    ASSERT_EQ(entered->Count(), 1);
    EXPECT_EQ(entered->Last().value, &Item(0, 1, 1));
    EXPECT_TRUE(view->PopupPreviewShowing());

    Hover(1, 1);
    // After 1000 more units the preview, opened at 200, is well short of its 10000-unit close
    // time, so no leave event comes yet.
    time.Advance(1000);
    EXPECT_EQ(entered->Count(), 1);
    EXPECT_EQ(left->Count(), 0);

    // Leaving the item closes the preview at once, without waiting for any timer.
    HoverEmpty();
    EXPECT_EQ(left->Count(), 1);
    EXPECT_FALSE(view->PopupPreviewShowing());
}

TEST_F(PopupPreviewTest, MovingFromOneItemToAnotherWithinTheStartTimePreviewsTheSecondOnce) {
    EnablePreview();
    Hover(1, 1);
    time.Advance(150);
    // The first item's wait would have ended 50 units after this move; the test expects that wait
    // to be dropped rather than to fire.
    Hover(2, 1);
    time.Advance(1000);
    ASSERT_EQ(entered->Count(), 1);
    EXPECT_EQ(entered->Last().value, &Item(0, 2, 1));
}

TEST_F(PopupPreviewTest, APreviewFollowsThePointerOnlyThroughACloseAndANewRest) {
    EnablePreview();
    Hover(1, 1);
    time.Advance(200);
    ASSERT_EQ(entered->Count(), 1);
    // Moving to another item while a preview shows closes it at once but does not yet start the
    // wait for the new item.
    Hover(3, 1);
    EXPECT_EQ(left->Count(), 1);
    Hover(3, 1);  // the rest on the new item starts with the next move there
    time.Advance(199);
    EXPECT_EQ(entered->Count(), 1);
    time.Advance(1);
    ASSERT_EQ(entered->Count(), 2);
    EXPECT_EQ(entered->Last().value, &Item(0, 3, 1));
}

TEST_F(PopupPreviewTest, APreviewClosedByItsTimerDoesNotReopenOnTheSameItem) {
    EnablePreview();
    Hover(1, 1);
    time.Advance(200);
    ASSERT_EQ(entered->Count(), 1);
    // The close timer counts from the opening at 200, so the leave comes exactly 10000 units later
    // and not one unit before.
    time.Advance(9999);
    EXPECT_EQ(left->Count(), 0);
    time.Advance(1);
    EXPECT_EQ(left->Count(), 1);

    Hover(1, 1);
    time.Advance(1000);
    EXPECT_EQ(entered->Count(), 1);

    // Only after the pointer was elsewhere.
    HoverEmpty();
    Hover(1, 1);
    time.Advance(200);
    EXPECT_EQ(entered->Count(), 2);
}

TEST_F(PopupPreviewTest, StartingAPreviewClosesThePopupStringAndLeavingTheViewClosesBoth) {
    EnablePreview();
    view->SetEnableThumbnailTextInfo(true);
    // A view 40 pixels narrower than the form leaves a strip of form at x 600 to 639, so the move
    // to (620, 10) leaves the view but stays on the form.
    view->SetBounds(0, 0, W - 40, H);  // leave a strip of the form to move to
    Input::Click(*view, PointOn(0, 1, 1));
    ASSERT_NE(view->CurrentPopupString(), nullptr);
    Hover(1, 1);
    time.Advance(200);
    ASSERT_EQ(entered->Count(), 1);
    EXPECT_EQ(view->CurrentPopupString(), nullptr);

    Input::Click(*view, PointOn(0, 1, 1));
    ASSERT_NE(view->CurrentPopupString(), nullptr);
    Input::Move(*form, {W - 20, 10});
    EXPECT_EQ(left->Count(), 1);
    EXPECT_EQ(view->CurrentPopupString(), nullptr);
    EXPECT_FALSE(view->PopupPreviewShowing());
}

TEST_F(PopupPreviewTest, AReplacedModelCancelsAWaitingPreview) {
    EnablePreview();
    Hover(1, 1);
    time.Advance(100);
    // The rebuilt model has the same shape and names, but its items are new objects, so the item
    // the wait belongs to is no longer in the view.
    auto rebuilt = BuildModel({{{{5, 3}}}});
    view->AttachTableGroupList(rebuilt);
    model = rebuilt;  // the item the pointer rested on is gone
    time.Advance(500);
    EXPECT_EQ(entered->Count(), 0);
}

TEST_F(PopupPreviewTest, DisposingTheViewStopsItsTimers) {
    EnablePreview();
    Hover(1, 1);
    // The count is above zero only once the hover has started the preview wait.
    ASSERT_GT(time.Timers().ActiveCount(), 0u);
    // The model is detached here because TearDown skips that step for a view that is already
    // disposed.
    view->AttachTableGroupList(nullptr);
    view->Dispose();
    time.Advance(1000);
    EXPECT_EQ(entered->Count(), 0);
}

}  // namespace CommonControls::Testing
