// The skinned combo boxes: the check combo box's text and ValueChanged rules, the drop-down's
// opening and closing (the arrow press that closed it by deactivation does not open it again), the
// selection before any choice, the editable-while-empty rule, the drop-down's row count and the
// multi-line rows.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "CommonControls/Controls/CheckComboBox.h"
#include "CommonControls/Controls/ListComboBox.h"
#include "EventSpy.h"
#include "HostedInput.h"
#include "Input.h"
#include "Render.h"
#include "Toolkit/Application.h"
#include "Toolkit/Exceptions.h"
#include "Toolkit/Form.h"
#include "support/TestClock.h"

using CommonControls::CheckComboBox;
using CommonControls::ListComboBox;
using CommonControls::MultiLineCheckedListBox;
using TestSupport::EventSpy;
using namespace Toolkit;

namespace {

// A check combo box on a shown form, with the three items of the examples: A, a two-line item whose
// first line is B, and C.
class CheckComboBoxTest : public TestSupport::ManualTimeTest {
protected:
    // Items go in before the form is shown, so each test starts with the three rows in place and
    // the control on screen. The CR-LF in the second item makes it the two-line row that the
    // height checks rely on.
    void SetUp() override {
        form.SetClientSize({300, 200});
        combo = &form.Controls().Add(std::make_unique<CheckComboBox>());
        combo->SetLocation({10, 10});
        combo->AddItems({"A", "B\r\nsecond line of B", "C"});
        TestSupport::ShowAndExpose(form);
    }
    // Input::Reset runs after every test, so no state kept by the input helper carries into the
    // next test.
    void TearDown() override { TestSupport::Input::Reset(); }

    // Checks or unchecks through the drop-down, as the user does, then closes it.
    void ToggleInDropDown(const std::vector<int>& indices) {
        // A press and a release on the arrow make one click. The assertion stops the helper before
        // it clicks rows in a list that never opened.
        TestSupport::Input::Press(combo->ArrowButton(), {5, 5});
        TestSupport::Input::Release(combo->ArrowButton(), {5, 5});
        ASSERT_TRUE(combo->IsDroppedDown());
        MultiLineCheckedListBox& list = *combo->List().checkedListBox;
        for (int i : indices) {
            // The point 20 px right of and 3 px below the row's top-left corner lies inside row i,
            // so each index in `indices` toggles that row's check once.
            const Rectangle r = list.GetItemRectangle(i);
            TestSupport::HostedInput::Click(list, {r.X + 20, r.Y + 3});
        }
        // The second arrow click closes the drop-down. The caller reads EditText and the
        // ValueChanged count only after this, so both reflect the close.
        TestSupport::Input::Press(combo->ArrowButton(), {5, 5});
        TestSupport::Input::Release(combo->ArrowButton(), {5, 5});
        ASSERT_FALSE(combo->IsDroppedDown());
    }

    // The form owns the combo box. `combo` is a non-owning pointer to the control returned by
    // Controls().Add, and it stays valid as long as the fixture's form does.
    Form form;
    CheckComboBox* combo = nullptr;
};

// Each step is one open-toggle-close session. In the fourth step, C A B start checked; toggling 2,
// 0, 1 unchecks all three, and toggling 1, 0, 2 checks them again as B, A, C. Six toggles in one
// session still raise ValueChanged once, and the new order alone counts as a change. The third
// step shows that a session with no toggles raises nothing.
TEST_F(CheckComboBoxTest, TextFollowsTheCheckOrderAndEachChangeRaisesValueChangedOnce) {
    EventSpy changed(combo->ValueChanged);
    struct Step {
        const char* what;
        std::vector<int> toggle;
        const char* text;
        int events;  // ValueChanged raised by this step
    };
    const Step steps[] = {
        {"check C, then A", {2, 0}, "C A", 1},
        {"check B (two lines) too", {1}, "C A B", 1},
        {"close without a change", {}, "C A B", 0},
        {"the same items in another order", {2, 0, 1, 1, 0, 2}, "B A C", 1},
        {"uncheck everything", {2, 0, 1}, "", 1},
        {"check again after nothing", {1, 2}, "B C", 1},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        // Counting from `before` makes each step's expectation independent of the events raised by
        // earlier steps.
        const int before = changed.Count();
        ToggleInDropDown(s.toggle);
        EXPECT_EQ(combo->EditText(), s.text);
        EXPECT_EQ(changed.Count() - before, s.events);
    }
    // The last event's sender must be the combo box itself, not its inner list.
    EXPECT_EQ(changed.Last().sender, combo);
}

// Index 1 is checked first, so checking everything leaves it at the front and appends 0 and 2
// without a second entry for 1. That order gives the text "B A C".
TEST_F(CheckComboBoxTest, SetAllItemCheckedKeepsOneEntryPerIndex) {
    combo->SetSelect(1, true);
    combo->SetAllItemChecked(true);
    EXPECT_EQ(combo->List().checkedListBox->CheckedIndices(), (std::vector<int>{1, 0, 2}));
    EXPECT_EQ(combo->EditText(), "B A C");
    // The spy is attached only after the checks are set up, so the single expected event comes
    // from unchecking everything.
    EventSpy changed(combo->ValueChanged);
    combo->SetAllItemChecked(false);
    EXPECT_EQ(combo->EditText(), "");
    EXPECT_EQ(changed.Count(), 1);
    // After unchecking everything, SelectedIndeices holds an empty vector rather than no value,
    // unlike the fresh control below that was never selected.
    EXPECT_EQ(*combo->SelectedIndeices(), std::vector<int>{});
}

// A control that never had a selection reports no SelectedIndeices value at all and a
// SelectedIndex of -1.
TEST_F(CheckComboBoxTest, SelectedIndexIsMinusOneBeforeAnySelectionAndSettingItShowsTheText) {
    CheckComboBox fresh;
    EXPECT_FALSE(fresh.SelectedIndeices().has_value());
    EXPECT_EQ(fresh.SelectedIndex(), -1);

    // Setting index 2 shows that item's text. Setting -1 clears both the text and the index. With
    // three items, 3 is one past the last valid index, so it throws.
    combo->SetSelectedIndex(2);
    EXPECT_EQ(combo->SelectedIndex(), 2);
    EXPECT_EQ(combo->EditText(), "C");
    combo->SetSelectedIndex(-1);
    EXPECT_EQ(combo->EditText(), "");
    EXPECT_EQ(combo->SelectedIndex(), -1);
    EXPECT_THROW(combo->SetSelectedIndex(3), ArgumentOutOfRangeException);
    fresh.SetSelectedIndex(-1);  // no items: empty text, no error
    EXPECT_EQ(fresh.EditText(), "");
}

// A deactivation closes the drop-down and shows the checked items ("A", since B was unchecked
// again before the close). The arrow press that arrives right after must not reopen it. A second
// press opens it normally. After another deactivation, a press one test-clock second later also
// opens it, so only the press that immediately follows the close is swallowed.
TEST_F(CheckComboBoxTest, ArrowPressThatDeactivatedTheDropDownDoesNotReopenIt) {
    TestSupport::Input::Press(combo->ArrowButton(), {5, 5});
    TestSupport::Input::Release(combo->ArrowButton(), {5, 5});
    ASSERT_TRUE(combo->IsDroppedDown());
    combo->SetSelect(0, true);
    combo->SetSelect(1, true);
    // The snapshot of the open list is saved under the name "check_combo_dropdown" for inspection,
    // with A and B both checked.
    TestSupport::SaveArtifact(*TestSupport::HostedInput::Snapshot(*combo->List().checkedListBox), "check_combo_dropdown");
    combo->SetSelect(1, false);

    // The platform deactivates the drop-down first, then delivers the press on the arrow.
    form.Activate();
    // The close arrives through queued events, so they are pumped up to 20 times. The bound keeps
    // the test from spinning forever if the close never comes, and the assertion below then
    // reports it.
    for (int i = 0; i < 20 && combo->IsDroppedDown(); ++i) Application::DoEvents();
    ASSERT_FALSE(combo->IsDroppedDown()) << "losing activation closes the drop-down";
    EXPECT_EQ(combo->EditText(), "A") << "closing shows the checked items";
    TestSupport::Input::Press(combo->ArrowButton(), {5, 5});
    TestSupport::Input::Release(combo->ArrowButton(), {5, 5});
    EXPECT_FALSE(combo->IsDroppedDown()) << "the press that closed it must not open it again";

    // A later press opens it as usual.
    TestSupport::Input::Press(combo->ArrowButton(), {5, 5});
    TestSupport::Input::Release(combo->ArrowButton(), {5, 5});
    EXPECT_TRUE(combo->IsDroppedDown());
    form.Activate();
    for (int i = 0; i < 20 && combo->IsDroppedDown(); ++i) Application::DoEvents();
    // The test clock moves on, so this press is not taken as the one that belongs to the
    // deactivation.
    time.Advance(1000);  // the user clicks the arrow again a second later
    TestSupport::Input::Press(combo->ArrowButton(), {5, 5});
    TestSupport::Input::Release(combo->ArrowButton(), {5, 5});
    EXPECT_TRUE(combo->IsDroppedDown());
}

// While the text box is editable, a press on it leaves the drop-down closed. Once it is read-only,
// a press toggles the drop-down open and then closed again. When open, the drop-down's top-left
// corner sits at the text box's bottom-left corner in screen coordinates.
TEST_F(CheckComboBoxTest, PressOnTheTextBoxOpensOnlyWhenItIsReadOnly) {
    TestSupport::Input::Press(combo->TextBoxPart(), {3, 3});
    TestSupport::Input::Release(combo->TextBoxPart(), {3, 3});
    EXPECT_FALSE(combo->IsDroppedDown()) << "an editable text box is for typing";
    combo->SetEditReadOnly(true);
    TestSupport::Input::Press(combo->TextBoxPart(), {3, 3});
    TestSupport::Input::Release(combo->TextBoxPart(), {3, 3});
    EXPECT_TRUE(combo->IsDroppedDown());
    EXPECT_EQ(combo->DropDown().Location(), combo->TextBoxPart().PointToScreen({0, combo->TextBoxPart().Height()}));
    TestSupport::Input::Press(combo->TextBoxPart(), {3, 3});
    TestSupport::Input::Release(combo->TextBoxPart(), {3, 3});
    EXPECT_FALSE(combo->IsDroppedDown());
}

// With CanEditNoSelection on, the text is read-only while any item is checked and becomes editable
// again once nothing is checked.
TEST_F(CheckComboBoxTest, CanEditNoSelectionMakesTheTextReadOnlyWhileSomethingIsChecked) {
    combo->SetCanEditNoSelection(true);
    combo->SetSelect(1, true);
    EXPECT_TRUE(combo->EditReadOnly());
    combo->SetSelect(1, false);
    EXPECT_FALSE(combo->EditReadOnly());
}

// Five rows of 12 px give a list client height of 5 × 12 = 60. A new control's drop-down width
// equals the control's own width.
TEST_F(CheckComboBoxTest, DropDownRowsAndMultiLineItemHeights) {
    CheckComboBox box;
    box.List().checkedListBox->SetItemHeight(12);
    box.SetMaxDropDownItems(5);
    EXPECT_EQ(box.List().checkedListBox->ClientSize().Height, 60);
    EXPECT_EQ(box.MaxDropDownItems(), 5);
    EXPECT_EQ(box.DropDownWidth(), box.Width()) << "the drop-down starts as wide as the control";

    // A two-line item is two font lines high, a one-line item never lower than its check box.
    MultiLineCheckedListBox& list = *combo->List().checkedListBox;
    // Each row is the larger of its text height and 12, plus 4. For example, a font 15 px high
    // gives 15 + 4 = 19 for a one-line row and 30 + 4 = 34 for the two-line row.
    const int font = list.Font().Height();
    EXPECT_EQ(list.GetItemRectangle(0).Height, std::max(font, 12) + 4);
    EXPECT_EQ(list.GetItemRectangle(1).Height, std::max(2 * font, 12) + 4);
    // A trailing CR-LF yields a final empty line, so "x\r\ny\r\n" splits into three entries.
    EXPECT_EQ(MultiLineCheckedListBox::SplitLines("x\r\ny\r\n"), (std::vector<std::string>{"x", "y", ""}));
}

// An 18 × 19 image makes the arrow button that size, flush with the right edge (x = Width − 18, y
// = 0). The text box narrows to the width that remains, and NormalImage returns the same shared
// bitmap.
TEST_F(CheckComboBoxTest, NormalImageSizesTheArrowAndNarrowsTheText) {
    auto arrow = std::make_shared<Bitmap>(18, 19);
    combo->SetNormalImage(arrow);
    EXPECT_EQ(combo->ArrowButton().Bounds(), (Rectangle{combo->Width() - 18, 0, 18, 19}));
    EXPECT_EQ(combo->TextBoxPart().Width(), combo->Width() - 18);
    EXPECT_EQ(combo->NormalImage(), arrow);
}

// Nothing is selected before the first choice. A press on the text part opens this drop-down, and
// one click on the third row closes it, selects index 2, shows that row's text and raises
// ValueChanged exactly once. The spy is attached after the form is shown, so setup events are not
// counted.
TEST(ListComboBoxTest, ChoosingAnItemShowsItAndRaisesValueChanged) {
    Form form;
    form.SetClientSize({200, 100});
    auto& combo = form.Controls().Add(std::make_unique<ListComboBox>());
    combo.AddItems({"遅い", "標準", "速い"});
    TestSupport::ShowAndExpose(form);
    EXPECT_EQ(combo.SelectedIndex(), -1);
    EventSpy changed(combo.ValueChanged);
    TestSupport::Input::Press(combo.TextBoxPart(), {3, 3});
    TestSupport::Input::Release(combo.TextBoxPart(), {3, 3});
    ASSERT_TRUE(combo.IsDroppedDown());
    Toolkit::ListBox& list = combo.List().List();
    const Rectangle r = list.GetItemRectangle(2);
    TestSupport::HostedInput::Click(list, {r.X + 5, r.Y + 3});
    EXPECT_FALSE(combo.IsDroppedDown());
    EXPECT_EQ(combo.SelectedIndex(), 2);
    EXPECT_EQ(combo.EditText(), "速い");
    EXPECT_EQ(changed.Count(), 1);
}

}  // namespace
