// The list box: plain and owner-drawn items of fixed or measured heights, selection in its modes,
// hit testing and scrolling; and the drop-down host window a custom combo box shows its list in.
#include <gtest/gtest.h>

#include <QApplication>
#include <QListView>
#include <memory>
#include <string>
#include <vector>

#include "EventSpy.h"
#include "HostedInput.h"
#include "Input.h"
#include "WindowSystemInput.h"
#include "Render.h"
#include "Toolkit/Application.h"
#include "Toolkit/Brush.h"
#include "Toolkit/DropDownHost.h"
#include "Toolkit/Exceptions.h"
#include "Toolkit/Form.h"
#include "Toolkit/Graphics.h"
#include "Toolkit/Internal/ControlWidget.h"
#include "Toolkit/ListBox.h"
#include "Toolkit/Screen.h"

using namespace Toolkit;
namespace HostedInput = TestSupport::HostedInput;

namespace {

// Fixture: a 200 by 160 form whose client area is filled by a bordered list box holding eight
// items. HostedInput is reset in both SetUp and TearDown, so each test starts and ends from the
// same simulated-input state.
class ListBoxTest : public ::testing::Test {
protected:
    void SetUp() override {
        HostedInput::Reset();
        form = std::make_unique<Form>();
        form->SetClientSize({200, 160});
        // Add hands back a reference to the control it now holds. `list` is a non-owning pointer
        // that stays valid only as long as `form` lives.
        list = &form->Controls().Add(std::make_unique<ListBox>());
        list->SetBounds(0, 0, 200, 160);
        list->SetBorderStyle(BorderStyle::FixedSingle);
        // The first letters mix upper and lower case, so prefix searches can show case does not
        // matter: "Apple" and "apricot" both start with "ap".
        list->Items().AddRange({"Apple", "banana", "Cherry", "apricot", "Date", "Elder", "Fig", "Grape"});
        // The form is shown and exposed before any test, so item rectangles, hit tests and
        // snapshots all see a laid-out, painted list.
        TestSupport::ShowAndExpose(*form);
    }
    void TearDown() override { HostedInput::Reset(); }
    // A point 10 pixels in from the item's left edge, at its vertical centre, in the list's client
    // coordinates. For example, an item at Y 15 with height 30 gives {r.X + 10, 30}.
    Point Middle(int index) {
        Rectangle r = list->GetItemRectangle(index);
        return {r.X + 10, r.Y + r.Height / 2};
    }

    std::unique_ptr<Form> form;
    ListBox* list = nullptr;
};

TEST_F(ListBoxTest, MeasuredItemsTakeTheirOwnHeightsAndAreDrawnByTheOwner) {
    list->SetDrawMode(DrawMode::OwnerDrawVariable);
    std::vector<int> drawn;
    // Even indices measure 15 and odd ones 30. Rows 0 to 3 are therefore 15, 30, 15 and 30 pixels
    // tall, and row 3 starts 60 pixels below row 0.
    auto m = list->MeasureItem.Subscribe([](Object*, MeasureItemEventArgs& e) { e.SetItemHeight(e.Index() % 2 ? 30 : 15); });
    auto d = list->DrawItem.Subscribe([&](Object*, DrawItemEventArgs& e) {
        drawn.push_back(e.Index());
        e.DrawBackground();
        // Only item 1 is painted solid green over its whole bounds. That gives the snapshot a
        // known colour to look for, while the other items get just their background and focus
        // rectangle.
        if (e.Index() == 1) e.Graphics().FillRectangle(SolidBrush(Color::FromArgb(0, 160, 0)), e.Bounds());
        e.DrawFocusRectangle();
    });
    // RefreshItems makes the list measure its items again under the new draw mode, and DoEvents
    // lets the resulting layout and repaint run.
    list->RefreshItems();
    Application::DoEvents();
    EXPECT_EQ(list->GetItemRectangle(0).Height, 15);
    EXPECT_EQ(list->GetItemRectangle(1).Height, 30);
    // Items stack with no gap: each one starts where the one above it ends.
    EXPECT_EQ(list->GetItemRectangle(2).Y, list->GetItemRectangle(1).Bottom());
    EXPECT_EQ(list->IndexFromPoint(Middle(3)), 3);
    // Bottom() - 1 is the last pixel row inside item 3, so it still hits item 3, which makes the
    // rectangle's bottom edge exclusive.
    EXPECT_EQ(list->IndexFromPoint({10, list->GetItemRectangle(3).Bottom() - 1}), 3);
    // A point left of the client area gives NoMatches instead of the nearest item.
    EXPECT_EQ(list->IndexFromPoint({-5, 5}), ListBox::NoMatches);

    // The snapshot is taken with item 2 selected.
    list->SetSelectedIndex(2);
    auto shot = HostedInput::Snapshot(*list);
    TestSupport::SaveArtifact(*shot, "listbox_variable");
    EXPECT_FALSE(drawn.empty());
    Point green = Middle(1);
    // Middle(1) lies inside item 1's 30 pixel tall rectangle, which the DrawItem handler filled
    // green.
    EXPECT_EQ(shot->GetPixel(green.X, green.Y), Color::FromArgb(0, 160, 0));

    // Heights are asked again when the owner says the items changed.
    m.Reset();
    // m.Reset() above removed the alternating handler, so this handler alone answers, and every
    // item must now be 20 pixels tall.
    auto m2 = list->MeasureItem.Subscribe([](Object*, MeasureItemEventArgs& e) { e.SetItemHeight(20); });
    list->RefreshItems();
    Application::DoEvents();
    EXPECT_EQ(list->GetItemRectangle(1).Height, 20);
}

TEST_F(ListBoxTest, SelectionFollowsItsMode) {
    TestSupport::EventSpy changes(list->SelectedIndexChanged);
    HostedInput::Click(*list, Middle(2));
    EXPECT_EQ(list->SelectedIndex(), 2);
    // At least one change is expected, not exactly one, because a click may raise more than one
    // change.
    EXPECT_GE(changes.Count(), 1);
    HostedInput::Click(*list, Middle(4), MouseButtons::Left, Keys::Control);
    // In the default single-selection mode a control-click replaces the selection instead of
    // adding to it.
    EXPECT_EQ(list->SelectedIndices(), (std::vector<int>{4})) << "one at a time";

    // In MultiExtended a plain click on item 1 clears item 4 and selects only item 1, and the
    // control-click then adds item 3.
    list->SetSelectionMode(SelectionMode::MultiExtended);
    HostedInput::Click(*list, Middle(1));
    HostedInput::Click(*list, Middle(3), MouseButtons::Left, Keys::Control);
    EXPECT_EQ(list->SelectedIndices(), (std::vector<int>{1, 3}));
    // With several items selected, SelectedIndex reports the lowest one, 1.
    EXPECT_EQ(list->SelectedIndex(), 1);
    list->SetSelected(1, false);
    EXPECT_EQ(list->SelectedIndices(), (std::vector<int>{3}));

    // Switching to None clears the selection, and clicks no longer select anything. Index 0 is
    // refused with ArgumentException and 8, one past the last of eight items, with
    // ArgumentOutOfRangeException, but -1 (no selection) is still accepted.
    list->SetSelectionMode(SelectionMode::None);
    EXPECT_EQ(list->SelectedIndex(), -1);
    HostedInput::Click(*list, Middle(0));
    EXPECT_EQ(list->SelectedIndex(), -1);
    EXPECT_THROW(list->SetSelectedIndex(0), ArgumentException);
    EXPECT_THROW(list->SetSelectedIndex(8), ArgumentOutOfRangeException);
    EXPECT_NO_THROW(list->SetSelectedIndex(-1));
}

// Prefix search. Matching ignores case; "apr" skips "Apple" and finds "apricot" at 3; an empty
// prefix matches the first item, 0; and "zz" gives NoMatches.
TEST_F(ListBoxTest, FindsItemsByPrefixAndScrollsThemToTheTop) {
    struct Case {
        const char* text;
        int expected;
    } cases[] = {{"ap", 0}, {"AP", 0}, {"apr", 3}, {"B", 1}, {"", 0}, {"zz", ListBox::NoMatches}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(list->FindString(c.text), c.expected);
    }
    // Forty more items bring the total to 48, far more than the 160 pixel list shows at once, so
    // it can scroll.
    for (int i = 0; i < 40; ++i) list->Items().Add("more " + std::to_string(i));
    Application::DoEvents();
    EXPECT_EQ(list->TopIndex(), 0);
    // After scrolling item 20 to the top, Middle(20) still maps back to 20. So GetItemRectangle
    // and IndexFromPoint both use the scrolled positions.
    list->SetTopIndex(20);
    EXPECT_EQ(list->TopIndex(), 20);
    EXPECT_EQ(list->IndexFromPoint(Middle(20)), 20);
    // Removing item 0 moves every later item up by one, so "banana" becomes item 0. Index 100 is
    // past the 47 remaining items and throws, as does an item height of 0.
    list->Items().RemoveAt(0);
    EXPECT_EQ(list->Items()[0], "banana");
    EXPECT_THROW(list->Items().RemoveAt(100), ArgumentOutOfRangeException);
    EXPECT_THROW(list->SetItemHeight(0), ArgumentOutOfRangeException);
}

// The drop-down host is shown at a screen location as a borderless window that stays off the
// taskbar.
TEST(DropDownHostTest, ShowsOnTheScreenAndClosesOnDeactivationOrEscape) {
    Form owner;
    owner.SetClientSize({200, 100});
    TestSupport::ShowAndExpose(owner);
    DropDownHost drop;
    drop.SetClientSize({120, 80});
    TestSupport::EventSpy closed(drop.DropDownClosed);

    drop.ShowDropDown({10, 20});
    EXPECT_TRUE(drop.IsDroppedDown());
    EXPECT_TRUE(drop.Visible());
    EXPECT_EQ(drop.Location(), (Point{10, 20}));
    EXPECT_FALSE(drop.ShowInTaskbar());
    EXPECT_EQ(drop.FormBorderStyle(), FormBorderStyle::None);

    // Closing twice raises DropDownClosed only once, because the second close finds the drop-down
    // already hidden.
    drop.CloseDropDown();
    drop.CloseDropDown();
    EXPECT_FALSE(drop.Visible());
    EXPECT_EQ(closed.Count(), 1);

    // Far off the screen it is pulled back inside the working area.
    drop.ShowDropDown({100000, 100000});
    // The working area of the screen that holds {0, 0} is the bound the far-off drop-down must fit
    // inside.
    Rectangle area = Screen::FromPoint({0, 0}).WorkingArea();
    EXPECT_LE(drop.Bounds().Right(), area.Right());
    EXPECT_LE(drop.Bounds().Bottom(), area.Bottom());
    // Escape closes the drop-down like CloseDropDown does, which raises the second closed event.
    TestSupport::Input::KeyPress(drop, Keys::Escape);
    EXPECT_FALSE(drop.IsDroppedDown());
    EXPECT_EQ(closed.Count(), 2);

    drop.ShowDropDown({10, 20});
    owner.Activate();
    // Losing activation can take several passes of the event loop to arrive, so the loop pumps
    // until the drop-down closes or 20 passes go by.
    for (int i = 0; i < 20 && drop.IsDroppedDown(); ++i) Application::DoEvents();
    EXPECT_FALSE(drop.IsDroppedDown()) << "losing activation closes it";
    EXPECT_EQ(closed.Count(), 3);

    // With AutoClose off, the same loss of activation leaves the drop-down open after five passes.
    drop.SetAutoClose(false);
    drop.ShowDropDown({10, 20});
    owner.Activate();
    for (int i = 0; i < 5; ++i) Application::DoEvents();
    EXPECT_TRUE(drop.IsDroppedDown());
}

}  // namespace

TEST(DropDownHostTest, TakesTheUsersClickWhenDroppedDownFromAModalDialog) {
    // A modal dialog (as ShowDialog makes it) blocks the pointer of every window not its own; a list
    // dropped down from a combo box in it must still take the click that chooses an item.
    Form dialog;
    dialog.SetClientSize({300, 200});
    QWidget* dialogWidget = Internal::WidgetOf(dialog);
    // Modality is set on the underlying widget before it is shown, and the ASSERT below checks
    // that the dialog really became the application's active modal widget.
    dialogWidget->setWindowModality(Qt::ApplicationModal);
    TestSupport::ShowAndExpose(dialog);
    ASSERT_EQ(QApplication::activeModalWidget(), dialogWidget);

    DropDownHost drop;
    drop.SetClientSize({120, 80});
    int presses = 0;
    drop.MouseDown += [&](Object*, MouseEventArgs&) { ++presses; };
    // The second round checks that a drop-down shown again still takes the click, not only the
    // first one.
    for (int round = 0; round < 2; ++round) {  // also when shown again
        SCOPED_TRACE(round == 0 ? "first drop-down" : "dropped down again");
        // PointToScreen turns the dialog's client point {10, 10} into the screen location
        // ShowDropDown takes.
        drop.ShowDropDown(dialog.PointToScreen({10, 10}));
        // Through the window system, which drops the input of blocked windows.
        TestSupport::WindowSystemInput::Click(drop, {20, 20});
        // Each round must add exactly one MouseDown, which proves the modal dialog did not swallow
        // the click.
        EXPECT_EQ(presses, round + 1);
        drop.CloseDropDown();
    }
    // The dialog's modality is cleared before it goes out of scope.
    dialogWidget->setWindowModality(Qt::NonModal);
}
