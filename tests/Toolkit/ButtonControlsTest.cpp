// Push buttons, check boxes and radio buttons: clicks on a release inside only, Space presses on key
// down and clicks on key up, the dialog result reaching the form, check toggling and three-state
// cycling, radio groups per parent, and the standard look painted through the style.
#include <gtest/gtest.h>

#include <memory>

#include "EventSpy.h"
#include "Input.h"
#include "Render.h"
#include "Toolkit/Button.h"
#include "Toolkit/CheckBox.h"
#include "Toolkit/Exceptions.h"
#include "Toolkit/Form.h"
#include "Toolkit/Panel.h"
#include "Toolkit/RadioButton.h"

using namespace Toolkit;
namespace Input = TestSupport::Input;
using TestSupport::EventSpy;

namespace {

// Each test starts from one borderless form at (100, 100) sized 300x200. Input::Reset runs both
// before and after each test so injected mouse and key state cannot carry over from one test to
// the next.
class ButtonControlsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Input::Reset();
        form.SetFormBorderStyle(FormBorderStyle::None);
        form.SetBounds(100, 100, 300, 200);
    }
    void TearDown() override { Input::Reset(); }
    template <typename T>
    T& Add(Rectangle bounds, Control* parent = nullptr) {
        // Builds a default T and hands it to the parent's control collection, or to the form's
        // when no parent is given. It sets the bounds in that parent's coordinates. The returned
        // reference stays good only while the collection still owns the control.
        T& c = (parent ? parent->Controls() : form.Controls()).Add(std::make_unique<T>());
        c.SetBounds(bounds);
        return c;
    }

    Form form;
};

}  // namespace

TEST_F(ButtonControlsTest, ClickComesOnReleaseInsideOnly) {
    Button& button = Add<Button>({10, 10, 80, 30});
    TestSupport::ShowAndExpose(form);
    EventSpy clicks(button.Click);

    // Press at (5,5) and release at (6,6) are both inside the 80x30 button, so the small move
    // between them still ends in a click.
    Input::Press(button, {5, 5});
    EXPECT_EQ(clicks.Count(), 0) << "nothing on the press";
    Input::Release(button, {6, 6});
    EXPECT_EQ(clicks.Count(), 1);

    Input::Press(button, {5, 5});
    // x = 200 lies past the button's 80-pixel width, so the button is released outside its bounds.
    Input::Move(button, {200, 5});
    Input::Release(button, {200, 5});
    EXPECT_EQ(clicks.Count(), 1) << "released outside: no click";

    Input::Click(button, {5, 5}, MouseButtons::Right);
    EXPECT_EQ(clicks.Count(), 1) << "only the left button clicks";

    // A shaped button takes the click only inside its shape.
    Region shape(Rectangle(0, 0, 40, 30));
    // The region covers x 0..39. A release at x = 60 is inside the 80-wide bounds but outside the
    // shape, so the count stays 1. A click at x = 30 is inside both, so it rises to 2.
    button.SetRegion(shape);
    Input::Press(button, {5, 5});
    Input::Release(button, {60, 5});
    EXPECT_EQ(clicks.Count(), 1) << "inside the rectangle, outside the shape";
    Input::Click(button, {30, 5});
    EXPECT_EQ(clicks.Count(), 2);
}

TEST_F(ButtonControlsTest, SpaceClicksOnReleaseAndNotWhileTheFocusLeaves) {
    Button& button = Add<Button>({10, 10, 80, 30});
    Button& other = Add<Button>({10, 50, 80, 30});
    TestSupport::ShowAndExpose(form);
    EventSpy clicks(button.Click);
    // Asserted rather than expected, because the key events below only mean something when the
    // button holds the focus.
    ASSERT_TRUE(button.Focus());

    Input::KeyDown(button, Keys::Space);
    EXPECT_EQ(clicks.Count(), 0);
    Input::KeyUp(button, Keys::Space);
    EXPECT_EQ(clicks.Count(), 1);

    // Space goes down on the button, then the focus moves to the other button before the key comes
    // up. The late key up must not complete the click.
    Input::KeyDown(button, Keys::Space);
    other.Focus();
    Input::KeyUp(button, Keys::Space);
    EXPECT_EQ(clicks.Count(), 1) << "a press abandoned by a focus change never clicks";
}

TEST_F(ButtonControlsTest, DialogResultOfTheButtonReachesTheForm) {
    Button& ok = Add<Button>({10, 10, 80, 30});
    Button& plain = Add<Button>({10, 50, 80, 30});
    ok.SetDialogResult(DialogResult::OK);
    TestSupport::ShowAndExpose(form);

    // The plain button has no DialogResult set, so clicking it must leave the form's result at
    // None.
    Input::Click(plain, {5, 5});
    EXPECT_EQ(form.DialogResult(), DialogResult::None) << "a button without a result leaves the form's alone";
    Input::Click(ok, {5, 5});
    EXPECT_EQ(form.DialogResult(), DialogResult::OK);

    // The form's result is reset to None first, so that any OK seen afterwards could only come
    // from the disabled button's PerformClick.
    form.SetDialogResult(DialogResult::None);
    ok.SetEnabled(false);
    ok.PerformClick();
    EXPECT_EQ(form.DialogResult(), DialogResult::None) << "a disabled button cannot be clicked";
}

TEST_F(ButtonControlsTest, AcceptButtonIsClickedByEnter) {
    Button& ok = Add<Button>({10, 10, 80, 30});
    Button& focus = Add<Button>({10, 50, 80, 30});
    ok.SetDialogResult(DialogResult::OK);
    // Enter is sent while a different button holds the focus, so the click can only reach ok
    // through its role as the form's accept button.
    form.SetAcceptButton(&ok);
    TestSupport::ShowAndExpose(form);
    EventSpy clicks(ok.Click);
    focus.Focus();
    Input::KeyPress(focus, Keys::Enter);
    EXPECT_EQ(clicks.Count(), 1);
    EXPECT_EQ(form.DialogResult(), DialogResult::OK);
}

TEST_F(ButtonControlsTest, CheckBoxTogglesOnClickAndCyclesThroughThreeStates) {
    CheckBox& box = Add<CheckBox>({10, 10, 120, 24});
    TestSupport::ShowAndExpose(form);
    EventSpy checkedChanges(box.CheckedChanged);
    EventSpy stateChanges(box.CheckStateChanged);

    // In the default two-state mode a click checks the box and Space unchecks it. That is two
    // CheckedChanged events.
    Input::Click(box, {5, 5});
    EXPECT_TRUE(box.Checked());
    Input::KeyPress(box, Keys::Space);
    EXPECT_FALSE(box.Checked()) << "Space toggles as a click does";
    EXPECT_EQ(checkedChanges.Count(), 2);

    // Starting from Unchecked, three-state clicks go Checked, then Indeterminate, then Unchecked.
    // Checked becomes true on the first step, stays true on the second and turns false on the
    // third. So CheckedChanged goes from 2 to 4, while CheckStateChanged adds 3 to the earlier 2,
    // giving 5.
    box.SetThreeState(true);
    const CheckState cycle[] = {CheckState::Checked, CheckState::Indeterminate, CheckState::Unchecked};
    for (CheckState expected : cycle) {
        SCOPED_TRACE(int(expected));
        Input::Click(box, {5, 5});
        EXPECT_EQ(box.CheckState(), expected);
    }
    EXPECT_EQ(checkedChanges.Count(), 4) << "Checked -> Indeterminate keeps Checked true";
    EXPECT_EQ(stateChanges.Count(), 5);

    box.SetAutoCheck(false);
    Input::Click(box, {5, 5});
    EXPECT_EQ(box.CheckState(), CheckState::Unchecked) << "without AutoCheck a click changes nothing";
    // 7 is outside the CheckState enumeration, so the setter must reject it.
    EXPECT_THROW(box.SetCheckState(CheckState(7)), ArgumentOutOfRangeException);
}

TEST_F(ButtonControlsTest, RadioButtonsFormOneGroupPerParent) {
    RadioButton& a = Add<RadioButton>({10, 10, 100, 24});
    RadioButton& b = Add<RadioButton>({10, 40, 100, 24});
    Panel& panel = Add<Panel>({150, 10, 120, 100});
    RadioButton& c = Add<RadioButton>({5, 5, 100, 24}, &panel);
    RadioButton& d = Add<RadioButton>({5, 35, 100, 24}, &panel);
    TestSupport::ShowAndExpose(form);
    // c is checked before the spies attach, so the panel's group already has a checked member when
    // the form's group is clicked.
    c.SetChecked(true);
    EventSpy aChanges(a.CheckedChanged);
    EventSpy bChanges(b.CheckedChanged);

    // Clicking a raises a's first change. Clicking b then checks b (b's one change) and unchecks a
    // (a's second change).
    Input::Click(a, {5, 5});
    EXPECT_TRUE(a.Checked());
    Input::Click(b, {5, 5});
    EXPECT_TRUE(b.Checked());
    EXPECT_FALSE(a.Checked()) << "checking one unchecks its siblings";
    EXPECT_EQ(aChanges.Count(), 2);
    EXPECT_EQ(bChanges.Count(), 1);
    EXPECT_TRUE(c.Checked()) << "another parent is another group";
    EXPECT_FALSE(d.Checked());

    // Clicking the radio button that is already checked must raise no further CheckedChanged.
    Input::Click(b, {5, 5});
    EXPECT_TRUE(b.Checked()) << "clicking the checked one keeps it checked";
    EXPECT_EQ(bChanges.Count(), 1);

    // With AutoCheck off, a click does not check d. Checking d from code does not uncheck c, so d
    // no longer takes part in the group.
    d.SetAutoCheck(false);
    Input::Click(d, {5, 5});
    EXPECT_FALSE(d.Checked());
    d.SetChecked(true);
    EXPECT_TRUE(c.Checked()) << "a radio button without AutoCheck is outside the group";
}

TEST_F(ButtonControlsTest, StandardLookIsPaintedByTheStyle) {
    // Magenta serves as the background sentinel: any pixel inside a control's bounds that differs
    // from it counts as painted by that control.
    form.SetBackColor(Color::FromArgb(255, 0, 255));
    Button& button = Add<Button>({10, 10, 90, 30});
    button.SetText("OK");
    CheckBox& box = Add<CheckBox>({10, 50, 120, 24});
    box.SetText("チェック");
    box.SetChecked(true);
    RadioButton& radio = Add<RadioButton>({10, 80, 120, 24});
    radio.SetText("ラジオ");
    TestSupport::ShowAndExpose(form);
    // The loop reads the picture at each control's Bounds. This relies on the rendered image being
    // laid out in the form's client coordinates.
    auto image = TestSupport::RenderControl(form);
    TestSupport::SaveArtifact(*image, "toolkit-standard-buttons");
    // Each control painted something over its background.
    for (const Control* c : std::initializer_list<const Control*>{&button, &box, &radio}) {
        const Rectangle b = c->Bounds();
        int painted = 0;
        for (int y = b.Y; y < b.Bottom(); ++y)
            for (int x = b.X; x < b.Right(); ++x)
                if (image->GetPixel(x, y) != Color::FromArgb(255, 0, 255)) ++painted;
        // More than 20 non-background pixels are required per control. The control's text in the
        // message names the one that failed.
        EXPECT_GT(painted, 20) << c->Text();
    }
}

TEST_F(ButtonControlsTest, HandlersMayDestroyTheControlThatRaisedTheEvent) {
    // Each case destroys the control from a handler of the event its click raises; under the
    // sanitizers a touch of the freed control would fail.
    auto destroyOn = [this](Control& control, Event<EventArgs>& event) {
        // The handler removes the very control whose event is running. The test relies on this
        // removal to destroy the control while the event is still being raised.
        auto token = event += [this, &control](Object*, EventArgs&) { form.Controls().Remove(control); };
        (void)token;
    };
    Button& button = Add<Button>({10, 10, 80, 30});
    CheckBox& box = Add<CheckBox>({10, 50, 80, 24});
    RadioButton& radio = Add<RadioButton>({10, 80, 80, 24});
    // A fourth radio button, already checked, shares the form's group with radio. It is never
    // removed, so the count falls 4, 3, 2, 1 as each handler fires.
    Add<RadioButton>({10, 110, 80, 24}).SetChecked(true);
    destroyOn(button, button.Click);
    destroyOn(box, box.CheckedChanged);
    destroyOn(radio, radio.CheckedChanged);
    TestSupport::ShowAndExpose(form);

    Input::Click(button, {5, 5});
    EXPECT_EQ(form.Controls().Count(), 3);
    Input::Click(box, {5, 5});
    EXPECT_EQ(form.Controls().Count(), 2);
    // Space acts only on the focused control. Here it checks radio, which raises CheckedChanged,
    // and that handler removes radio.
    radio.Focus();
    Input::KeyPress(radio, Keys::Space);
    EXPECT_EQ(form.Controls().Count(), 1);
}
