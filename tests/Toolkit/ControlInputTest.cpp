// Input dispatch of controls: mouse and wheel events reach the virtual handlers of the right control
// with client coordinates, buttons and modifiers; keys go through ProcessCmdKey, the dialog keys and
// KeyDown/KeyPress/KeyUp with the platform's key values.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EventSpy.h"
#include "Input.h"
#include "Render.h"
#include "TestClock.h"
#include "Toolkit/Application.h"
#include "Toolkit/Control.h"
#include "Toolkit/Cursor.h"
#include "Toolkit/Form.h"
#include "Toolkit/Internal/KeyMapping.h"

using namespace Toolkit;
namespace Input = TestSupport::Input;
using TestSupport::EventSpy;

namespace {

// Records the handler calls that matter for ordering, and lets a test hook the key processing.
class Probe : public Control {
public:
    // Each mouse handler appends one entry here; "down" carries the click count, so the second
    // press of a double click logs "down2".
    std::vector<std::string> log;
    std::vector<Keys> keysDown;
    std::vector<Keys> keysUp;
    // Holds the KeyChar of every KeyPress, compared against UTF-32 literals such as U"aA\r".
    std::u32string typed;
    // When set, this hook runs first in ProcessCmdKey; returning true consumes the key before it
    // reaches KeyDown.
    std::function<bool(Keys)> cmdKey;
    // When set, this hook replaces the base IsInputKey entirely; returning true for Enter keeps
    // Enter away from the form's accept button.
    std::function<bool(Keys)> inputKey;
    // Runs inside OnKeyDown before the base call, so a test can mark the key suppressed or handled
    // there.
    std::function<void(KeyEventArgs&)> onKeyDown;

protected:
    // Every override logs first and then calls the base, so the public events still fire after the
    // log entry.
    void OnMouseDown(MouseEventArgs& e) override { log.push_back("down" + std::to_string(e.Clicks())); Control::OnMouseDown(e); }
    void OnMouseUp(MouseEventArgs& e) override { log.push_back("up"); Control::OnMouseUp(e); }
    void OnClick(EventArgs& e) override { log.push_back("click"); Control::OnClick(e); }
    void OnMouseClick(MouseEventArgs& e) override { log.push_back("mouseclick"); Control::OnMouseClick(e); }
    void OnDoubleClick(EventArgs& e) override { log.push_back("dblclick"); Control::OnDoubleClick(e); }
    void OnMouseDoubleClick(MouseEventArgs& e) override { log.push_back("mousedblclick"); Control::OnMouseDoubleClick(e); }
    void OnKeyDown(KeyEventArgs& e) override {
        keysDown.push_back(e.KeyData());
        if (onKeyDown) onKeyDown(e);
        Control::OnKeyDown(e);
    }
    void OnKeyUp(KeyEventArgs& e) override {
        keysUp.push_back(e.KeyData());
        Control::OnKeyUp(e);
    }
    void OnKeyPress(KeyPressEventArgs& e) override {
        typed.push_back(e.KeyChar());
        Control::OnKeyPress(e);
    }
    // The base ProcessCmdKey runs only when there is no hook or the hook declines; the base passes
    // unconsumed keys on to the parents, as UnconsumedCommandKeysBubbleToTheParents shows.
    bool ProcessCmdKey(Keys keyData) override { return (cmdKey && cmdKey(keyData)) || Control::ProcessCmdKey(keyData); }
    bool IsInputKey(Keys keyData) override { return inputKey ? inputKey(keyData) : Control::IsInputKey(keyData); }
};

// Implements IButtonControl so that a form can use it as its AcceptButton or CancelButton; Enter
// and Escape then arrive as PerformClick calls.
class TestButton : public Control, public IButtonControl {
public:
    int clicks = 0;
    Toolkit::DialogResult DialogResult() const override { return m_result; }
    void SetDialogResult(Toolkit::DialogResult value) override { m_result = value; }
    void PerformClick() override {
        ++clicks;
        // DialogResult::None leaves the form's result alone, and FindForm returning null is
        // tolerated for a button on no form.
        if (m_result != Toolkit::DialogResult::None)
            if (Form* form = FindForm()) form->SetDialogResult(m_result);
    }

private:
    Toolkit::DialogResult m_result = Toolkit::DialogResult::None;
};

// A shown form with one probe child at (10, 20), 100 x 50.
class ControlInputTest : public ::testing::Test {
protected:
    // Input::Reset runs in SetUp and in TearDown, so that input state kept by the test input
    // helpers does not carry over from one test to the next.
    void SetUp() override {
        Input::Reset();
        // Without a border, form coordinates equal client coordinates. A press at form (15, 27)
        // therefore lands on the probe at (15 - 10, 27 - 20) = (5, 7).
        form.SetFormBorderStyle(FormBorderStyle::None);
        form.SetBounds(100, 100, 300, 200);
        probe = &form.Controls().Add(std::make_unique<Probe>());
        probe->SetBounds(10, 20, 100, 50);
        TestSupport::ShowAndExpose(form);
    }
    void TearDown() override { Input::Reset(); }

    Form form;
    Probe* probe = nullptr;
};

}  // namespace

// Modifiers and mouse buttons sit in the high bits and the key code in the low bits. For example,
// Alt | PageUp is 0x40000 | 0x21 = 0x40021, and Shift | Down is 0x10000 | 0x28 = 0x10028.
TEST(KeysValues, MatchThePlatformNumbers) {
    EXPECT_EQ(int(Keys::Shift), 0x10000);
    EXPECT_EQ(int(Keys::Control), 0x20000);
    EXPECT_EQ(int(Keys::Alt), 0x40000);
    EXPECT_EQ(int(MouseButtons::Left), 0x100000);
    EXPECT_EQ(int(MouseButtons::Right), 0x200000);
    EXPECT_EQ(int(Keys::Alt | Keys::PageUp), 0x40021);
    EXPECT_EQ(int(Keys::Shift | Keys::Down), 0x10028);

    // KeyEventArgs splits KeyData: KeyCode is the low part (A, value 65), and Modifiers is the
    // flag part (Control | Shift).
    KeyEventArgs e(Keys::Control | Keys::Shift | Keys::A);
    EXPECT_EQ(e.KeyCode(), Keys::A);
    EXPECT_EQ(e.KeyValue(), 65);
    EXPECT_EQ(e.Modifiers(), Keys::Control | Keys::Shift);
    EXPECT_TRUE(e.Control());
    EXPECT_TRUE(e.Shift());
    EXPECT_FALSE(e.Alt());
    e.SetSuppressKeyPress(true);
    EXPECT_TRUE(e.Handled()) << "suppressing the character marks the key handled";
}

// The keypad modifier picks the numpad codes: Key_5 with it gives NumPad5, and Key_Plus with it
// gives Add. Plain Key_Plus gives None, Backtab with Shift gives Tab, and the Alt key gives Menu.
TEST(KeyMapping, QtKeysMapToPlatformCodes) {
    struct Case {
        int qt;
        Qt::KeyboardModifiers mods;
        Keys expected;
    };
    const Case cases[] = {
        {Qt::Key_Left, {}, Keys::Left},          {Qt::Key_Up, {}, Keys::Up},
        {Qt::Key_Right, {}, Keys::Right},        {Qt::Key_Down, {}, Keys::Down},
        {Qt::Key_PageUp, {}, Keys::PageUp},      {Qt::Key_PageDown, {}, Keys::PageDown},
        {Qt::Key_Home, {}, Keys::Home},          {Qt::Key_End, {}, Keys::End},
        {Qt::Key_Return, {}, Keys::Enter},       {Qt::Key_Enter, Qt::KeypadModifier, Keys::Enter},
        {Qt::Key_Escape, {}, Keys::Escape},      {Qt::Key_Space, {}, Keys::Space},
        {Qt::Key_Tab, {}, Keys::Tab},            {Qt::Key_Backtab, Qt::ShiftModifier, Keys::Tab},
        {Qt::Key_A, {}, Keys::A},                {Qt::Key_Z, {}, Keys::Z},
        {Qt::Key_0, {}, Keys::D0},               {Qt::Key_9, {}, Keys::D9},
        {Qt::Key_5, Qt::KeypadModifier, Keys::NumPad5},
        {Qt::Key_F1, {}, Keys::F1},              {Qt::Key_F12, {}, Keys::F12},
        {Qt::Key_Delete, {}, Keys::Delete},      {Qt::Key_Menu, {}, Keys::Apps},
        {Qt::Key_Shift, {}, Keys::ShiftKey},     {Qt::Key_Control, {}, Keys::ControlKey},
        {Qt::Key_Alt, {}, Keys::Menu},           {Qt::Key_Backspace, {}, Keys::Back},
        {Qt::Key_Plus, Qt::KeypadModifier, Keys::Add},
        {Qt::Key_Plus, {}, Keys::None},
    };
    for (const Case& c : cases) {
        // The trace prints the Qt key number on failure, so a failing row can be found in the
        // table.
        SCOPED_TRACE(c.qt);
        EXPECT_EQ(Internal::KeyCodeFromQt(c.qt, c.mods), c.expected);
    }
    // ModifiersFromQt and ButtonsFromQt map combined Qt flags to combined toolkit flags, one flag
    // at a time.
    EXPECT_EQ(Internal::ModifiersFromQt(Qt::ShiftModifier | Qt::AltModifier), Keys::Shift | Keys::Alt);
    EXPECT_EQ(Internal::ButtonsFromQt(Qt::LeftButton | Qt::RightButton), MouseButtons::Left | MouseButtons::Right);
}

// Each key in the table, with its modifiers, must show up exactly once in KeyDown and once in
// KeyUp, unchanged.
TEST_F(ControlInputTest, KeysReachKeyDownWithCodeAndModifiers) {
    const Keys cases[] = {Keys::Left,  Keys::Up | Keys::Shift, Keys::Right | Keys::Control, Keys::Down,
                          Keys::PageUp, Keys::PageDown,         Keys::Home,                 Keys::End,
                          Keys::Space, Keys::A | Keys::Control, Keys::D7,                   Keys::F5,
                          Keys::Delete, Keys::Apps,            Keys::NumPad3,              Keys::End | Keys::Alt};
    for (Keys key : cases) {
        SCOPED_TRACE(int(key));
        // Both lists are cleared for every case, so the size checks see only that one key.
        probe->keysDown.clear();
        probe->keysUp.clear();
        Input::KeyPress(*probe, key);
        ASSERT_EQ(probe->keysDown.size(), 1u);
        EXPECT_EQ(probe->keysDown[0], key);
        ASSERT_EQ(probe->keysUp.size(), 1u);
        EXPECT_EQ(probe->keysUp[0], key);
    }
}

TEST_F(ControlInputTest, ModifierKeyCarriesItsOwnFlagOnlyWhileDown) {
    // Pressing Shift itself reports the ShiftKey code together with the Shift flag. On release,
    // only ShiftKey is reported, because the flag is no longer held; ModifierKeys follows the same
    // state.
    Input::KeyDown(*probe, Keys::ShiftKey | Keys::Shift);
    EXPECT_EQ(Control::ModifierKeys(), Keys::Shift);
    Input::KeyUp(*probe, Keys::ShiftKey);
    EXPECT_EQ(Control::ModifierKeys(), Keys::None);
    ASSERT_EQ(probe->keysDown.size(), 1u);
    EXPECT_EQ(probe->keysDown[0], Keys::ShiftKey | Keys::Shift);
    ASSERT_EQ(probe->keysUp.size(), 1u);
    EXPECT_EQ(probe->keysUp[0], Keys::ShiftKey);
}

// Shift selects the case ("a" without it, "A" with it), and Enter types a carriage return.
TEST_F(ControlInputTest, CharactersFollowKeyDownUnlessSuppressed) {
    Input::KeyPress(*probe, Keys::A);
    Input::KeyPress(*probe, Keys::A | Keys::Shift);
    Input::KeyPress(*probe, Keys::Enter);
    Input::KeyPress(*probe, Keys::Left);  // no character
    EXPECT_EQ(probe->typed, U"aA\r");

    probe->typed.clear();
    // Suppressing the character in OnKeyDown drops B's KeyPress, while C still types.
    probe->onKeyDown = [](KeyEventArgs& e) {
        if (e.KeyCode() == Keys::B) e.SetSuppressKeyPress(true);
    };
    Input::KeyPress(*probe, Keys::B);
    Input::KeyPress(*probe, Keys::C);
    EXPECT_EQ(probe->typed, U"c");
}

TEST_F(ControlInputTest, ProcessCmdKeySeesEveryKeyFirstAndCanConsumeIt) {
    std::vector<Keys> seen;
    // The hook records every key but consumes only Alt+PageUp; plain PageUp is declined, so it
    // goes on to KeyDown.
    probe->cmdKey = [&](Keys k) {
        seen.push_back(k);
        return k == (Keys::Alt | Keys::PageUp);
    };
    Input::KeyPress(*probe, Keys::Alt | Keys::PageUp);
    Input::KeyPress(*probe, Keys::PageUp);
    EXPECT_EQ(seen, (std::vector<Keys>{Keys::Alt | Keys::PageUp, Keys::PageUp}));
    EXPECT_EQ(probe->keysDown, (std::vector<Keys>{Keys::PageUp})) << "the consumed key never reaches KeyDown";
}

// The child's own ProcessCmdKey declines both keys, so they reach the host form's override. F2 is
// consumed there, and only F3 arrives at the child's KeyDown.
TEST_F(ControlInputTest, UnconsumedCommandKeysBubbleToTheParents) {
    struct CmdForm : Form {
        std::vector<Keys> keys;
        bool ProcessCmdKey(Keys k) override {
            keys.push_back(k);
            return k == Keys::F2;
        }
    } host;
    auto& child = host.Controls().Add(std::make_unique<Probe>());
    Input::KeyPress(child, Keys::F2);
    Input::KeyPress(child, Keys::F3);
    EXPECT_EQ(host.keys, (std::vector<Keys>{Keys::F2, Keys::F3}));
    EXPECT_EQ(child.keysDown, (std::vector<Keys>{Keys::F3}));
}

// Enter and Escape on a control that does not claim them call PerformClick on the form's
// AcceptButton and CancelButton, and never raise the control's KeyDown.
TEST_F(ControlInputTest, EnterAndEscapeGoToTheFormButtonsUnlessTheControlWantsThem) {
    auto& ok = form.Controls().Add(std::make_unique<TestButton>());
    auto& cancel = form.Controls().Add(std::make_unique<TestButton>());
    form.SetAcceptButton(&ok);
    form.SetCancelButton(&cancel);

    Input::KeyPress(*probe, Keys::Enter);
    Input::KeyPress(*probe, Keys::Escape);
    EXPECT_EQ(ok.clicks, 1);
    EXPECT_EQ(cancel.clicks, 1);
    EXPECT_TRUE(probe->keysDown.empty());

    // KeyCodeOf strips the modifiers before the comparison, so Enter with any modifier counts as
    // an input key.
    probe->inputKey = [](Keys k) { return KeyCodeOf(k) == Keys::Enter; };
    Input::KeyPress(*probe, Keys::Enter);
    EXPECT_EQ(ok.clicks, 1) << "an input key belongs to the control";
    EXPECT_EQ(probe->keysDown, (std::vector<Keys>{Keys::Enter}));
}

TEST_F(ControlInputTest, KeyPreviewLetsTheFormSeeKeysFirst) {
    // The spy subscribes before the handler that marks F9 handled, so it records both keys, while
    // the probe receives only F8.
    EventSpy<KeyEventArgs, Keys> formKeys(form.KeyDown, [](const KeyEventArgs& e) { return e.KeyData(); });
    form.SetKeyPreview(true);
    form.KeyDown += [](Object*, KeyEventArgs& e) {
        if (e.KeyCode() == Keys::F9) e.SetHandled(true);
    };
    Input::KeyPress(*probe, Keys::F9);
    Input::KeyPress(*probe, Keys::F8);
    EXPECT_EQ(formKeys.Values(), (std::vector<Keys>{Keys::F9, Keys::F8}));
    EXPECT_EQ(probe->keysDown, (std::vector<Keys>{Keys::F8}));
}

// The form hit-tests the pointer and raises MouseDown on the child under it, in the child's client
// coordinates; the form raises nothing itself.
TEST_F(ControlInputTest, MouseEventsReachTheChildUnderThePointerInClientCoordinates) {
    EventSpy<MouseEventArgs, MouseEventArgs> downs(probe->MouseDown, [](const MouseEventArgs& e) { return e; });
    EventSpy<MouseEventArgs> formDowns(form.MouseDown);
    Keys modifiersInHandler = Keys::None;
    MouseButtons buttonsInHandler = MouseButtons::None;
    // Inside the handler, the static ModifierKeys and MouseButtonsState already reflect the press
    // being delivered.
    probe->MouseDown += [&](Object*, MouseEventArgs&) {
        modifiersInHandler = Control::ModifierKeys();
        buttonsInHandler = Control::MouseButtonsState();
    };

    Input::Press(form, {15, 27}, MouseButtons::Right, Keys::Shift | Keys::Control);
    Input::Release(form, {15, 27}, MouseButtons::Right, Keys::Shift | Keys::Control);

    ASSERT_EQ(downs.Count(), 1);
    EXPECT_EQ(downs[0].sender, probe);
    EXPECT_EQ(downs[0].value.Location(), (Point{5, 7}));
    EXPECT_EQ(downs[0].value.Button(), MouseButtons::Right);
    EXPECT_EQ(downs[0].value.Clicks(), 1);
    EXPECT_EQ(modifiersInHandler, Keys::Shift | Keys::Control);
    EXPECT_EQ(buttonsInHandler, MouseButtons::Right);
    EXPECT_EQ(formDowns.Count(), 0);
    // MousePosition is in screen coordinates: the last pointer position converted through the
    // form.
    EXPECT_EQ(Control::MousePosition(), form.PointToScreen({15, 27}));

    // (200, 150) lies right of the probe's right edge at 110 and below its bottom edge at 70.
    Input::Click(form, {200, 150});
    EXPECT_EQ(formDowns.Count(), 1) << "outside the child the form itself is hit";
}

// A press and a release inside the control give MouseDown, Click, MouseClick and then MouseUp, so
// click handlers run before MouseUp.
TEST_F(ControlInputTest, ClickNeedsPressAndReleaseInsideAndPrecedesMouseUp) {
    Input::Click(*probe, {5, 5});
    EXPECT_EQ(probe->log, (std::vector<std::string>{"down1", "click", "mouseclick", "up"}));

    probe->log.clear();
    Input::Press(*probe, {5, 5});
    // x = 150 is past the probe's width of 100, so the release happens outside it.
    Input::Move(*probe, {150, 5});
    Input::Release(*probe, {150, 5});
    EXPECT_EQ(probe->log, (std::vector<std::string>{"down1", "up"})) << "released outside: no click";
}

// The second press reports Clicks() == 2, and DoubleClick and MouseDoubleClick take the place of
// Click and MouseClick.
TEST_F(ControlInputTest, DoubleClickSequence) {
    Input::DoubleClick(*probe, {5, 5});
    EXPECT_EQ(probe->log, (std::vector<std::string>{"down1", "click", "mouseclick", "up", "down2", "dblclick",
                                                    "mousedblclick", "up"}));
}

// The press at form (20, 30) hits the probe and captures the mouse. The move to form (250, 10)
// still goes to the probe, at (250 - 10, 10 - 20) = (240, -10), with Left held, and the form sees
// no move.
TEST_F(ControlInputTest, PressedControlKeepsTheMouseWhileTheButtonIsHeld) {
    EventSpy<MouseEventArgs, MouseEventArgs> moves(probe->MouseMove, [](const MouseEventArgs& e) { return e; });
    EventSpy<MouseEventArgs> formMoves(form.MouseMove);
    Input::Press(form, {20, 30});
    EXPECT_TRUE(probe->Capture());
    Input::Move(form, {250, 10});
    Input::Release(form, {250, 10});
    EXPECT_FALSE(probe->Capture());

    ASSERT_EQ(moves.Count(), 1);
    EXPECT_EQ(moves[0].value.Location(), (Point{240, -10}));
    EXPECT_EQ(moves[0].value.Button(), MouseButtons::Left);
    EXPECT_EQ(formMoves.Count(), 0);
}

// Deltas pass through as given, including negative ones, and the modifiers passed to Wheel are
// visible through ModifierKeys inside the handler.
TEST_F(ControlInputTest, WheelDeltaAndModifiersPassThrough) {
    EventSpy<MouseEventArgs, int> wheels(probe->MouseWheel, [](const MouseEventArgs& e) { return e.Delta(); });
    Keys modifiers = Keys::None;
    probe->MouseWheel += [&](Object*, MouseEventArgs&) { modifiers = Control::ModifierKeys(); };
    Input::Wheel(form, {20, 30}, 120);
    Input::Wheel(form, {20, 30}, -240, Keys::Alt);
    EXPECT_EQ(wheels.Values(), (std::vector<int>{120, -240}));
    EXPECT_EQ(modifiers, Keys::Alt);
}

// Wheel events shaped as the platforms deliver them. On X11, Qt turns a wheel turned with Alt held
// into a horizontal turn ({120, 0} for a turn away from the user); it must still reach the control
// as the vertical wheel with Alt, and a real tilt wheel as the horizontal one.
TEST_F(ControlInputTest, WheelTurnsArriveAsVerticalOrHorizontalWheel) {
    struct Case {
        const char* name;
        Point angleDelta;
        Keys modifiers;
        std::vector<int> vertical;
        std::vector<int> horizontal;
    };
    // With Alt held, an x-only turn is read as the vertical wheel with the same value. Without
    // Alt, x goes to the horizontal wheel with its sign flipped: tilt left {120, 0} gives -120. A
    // diagonal {-30, 60} raises vertical 60 and horizontal 30, and a zero turn raises nothing.
    const std::vector<Case> cases = {
        {"X11 Alt + wheel away", {120, 0}, Keys::Alt, {120}, {}},
        {"X11 Alt + wheel toward", {-240, 0}, Keys::Alt, {-240}, {}},
        {"X11 Alt + Shift + wheel", {-120, 0}, Keys::Alt | Keys::Shift, {-120}, {}},
        {"Alt + wheel where it stays vertical", {0, 120}, Keys::Alt, {120}, {}},
        {"tilt left", {120, 0}, Keys::None, {}, {-120}},
        {"tilt right with Control", {-120, 0}, Keys::Control, {}, {120}},
        {"diagonal touchpad scroll", {-30, 60}, Keys::None, {60}, {30}},
        {"no turn", {0, 0}, Keys::Alt, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The spies are created inside the loop, so each case counts only the events of its own
        // turn.
        EventSpy<MouseEventArgs, int> vertical(probe->MouseWheel, [](const MouseEventArgs& e) { return e.Delta(); });
        EventSpy<MouseEventArgs, int> horizontal(probe->MouseWheelHorizontal, [](const MouseEventArgs& e) { return e.Delta(); });
        std::vector<Keys> modifiers;
        auto seen = [&](Object*, MouseEventArgs& e) {
            modifiers.push_back(Control::ModifierKeys());
            // Form (20, 30) minus the probe's location (10, 20) gives (10, 10).
            EXPECT_EQ(e.Location(), (Point{10, 10}));
        };
        // The values returned by Subscribe are held in a and b for the rest of the iteration.
        auto a = probe->MouseWheel.Subscribe(seen);
        auto b = probe->MouseWheelHorizontal.Subscribe(seen);
        Input::Wheel(form, {20, 30}, c.angleDelta, c.modifiers);
        EXPECT_EQ(vertical.Values(), c.vertical);
        EXPECT_EQ(horizontal.Values(), c.horizontal);
        for (Keys m : modifiers) EXPECT_EQ(m, c.modifiers);
    }
}

// A diagonal turn raises the vertical wheel first. Its handler disposes the form, so the
// horizontal part of the same turn is not delivered.
TEST_F(ControlInputTest, AControlDisposedByItsWheelHandlerGetsNoMoreOfTheTurn) {
    EventSpy<MouseEventArgs> horizontal(probe->MouseWheelHorizontal);
    probe->MouseWheel += [&](Object*, MouseEventArgs&) { form.Dispose(); };
    Input::Wheel(form, {20, 30}, Point{-30, 60}, Keys::None);
    EXPECT_TRUE(form.IsDisposed());
    EXPECT_EQ(horizontal.Count(), 0);
}

// A left press focuses the selectable probe and raises GotFocus once.
TEST_F(ControlInputTest, LeftPressFocusesASelectableControl) {
    EventSpy gotFocus(probe->GotFocus);
    Input::Click(*probe, {5, 5});
    EXPECT_TRUE(probe->Focused());
    EXPECT_EQ(gotFocus.Count(), 1);

    auto& panel = form.Controls().Add(std::make_unique<Probe>());
    // Placed at x = 150, this control lies clear of the probe, which spans 10 to 110.
    panel.SetBounds(150, 20, 50, 50);
    panel.SetStyle(ControlStyles::Selectable, false);
    Input::Click(panel, {5, 5});
    EXPECT_TRUE(probe->Focused()) << "a non-selectable control does not take the focus";
}

// The TabIndex values give the order first (0), second (1), probe (2). Tab moves forward along it,
// and Shift+Tab moves back.
TEST_F(ControlInputTest, TabMovesTheFocusInTabIndexOrder) {
    auto& first = form.Controls().Add(std::make_unique<Probe>());
    auto& second = form.Controls().Add(std::make_unique<Probe>());
    probe->SetTabIndex(2);
    first.SetTabIndex(0);
    second.SetTabIndex(1);
    first.Focus();
    Input::KeyPress(first, Keys::Tab);
    EXPECT_TRUE(second.Focused());
    Input::KeyPress(second, Keys::Tab);
    EXPECT_TRUE(probe->Focused());
    Input::KeyPress(*probe, Keys::Tab | Keys::Shift);
    EXPECT_TRUE(second.Focused());
}

// Hover fires after 400 ms at rest: 300 ms pass, the move restarts the wait, 399 ms is not yet
// enough, and 1 ms more fires it. Leaving and re-entering starts a new visit, and the hover fires
// again.
TEST_F(ControlInputTest, HoverFiresOnceAfterTheHoverTimeAtRest) {
    TestSupport::TestClock time;
    EventSpy hovers(probe->MouseHover);
    EventSpy enters(probe->MouseEnter);
    EventSpy leaves(probe->MouseLeave);

    Input::Move(form, {20, 30});
    EXPECT_EQ(enters.Count(), 1);
    time.Advance(300);
    Input::Move(form, {21, 30});  // moving restarts the wait
    time.Advance(399);
    EXPECT_EQ(hovers.Count(), 0);
    time.Advance(1);
    EXPECT_EQ(hovers.Count(), 1);
    Input::Move(form, {22, 31});
    time.Advance(1000);
    EXPECT_EQ(hovers.Count(), 1) << "once per visit";

    Input::Move(form, {250, 150});
    EXPECT_EQ(leaves.Count(), 1);
    Input::Move(form, {20, 30});
    time.Advance(400);
    EXPECT_EQ(hovers.Count(), 2);
    Input::Move(form, {250, 150});
}

// The disabled probe receives no mouse handler calls and no KeyDown.
TEST_F(ControlInputTest, DisabledControlsGetNoInput) {
    probe->SetEnabled(false);
    EXPECT_FALSE(probe->Enabled());
    Input::Click(*probe, {5, 5});
    Input::KeyPress(*probe, Keys::A);
    EXPECT_TRUE(probe->log.empty());
    EXPECT_TRUE(probe->keysDown.empty());

    form.SetEnabled(false);
    probe->SetEnabled(true);
    EXPECT_FALSE(probe->Enabled()) << "a child of a disabled parent is disabled";
}

TEST_F(ControlInputTest, HandlerMayDisposeOrDestroyTheControlItIsRaisedOn) {
    bool laterHandlerRan = false;
    // The Click handler disposes the whole form, and the MouseUp that would follow it is not
    // raised.
    probe->Click += [&](Object*, EventArgs&) { form.Dispose(); };
    probe->MouseUp += [&](Object*, MouseEventArgs&) { laterHandlerRan = true; };
    Input::Click(*probe, {5, 5});
    EXPECT_TRUE(form.IsDisposed());
    EXPECT_FALSE(laterHandlerRan);
    // DoEvents then runs any pending work after the disposal within this test.
    Application::DoEvents();

    Form other;
    TestSupport::ShowAndExpose(other);
    auto& victim = other.Controls().Add(std::make_unique<Probe>());
    victim.SetBounds(0, 0, 50, 50);
    victim.MouseDown += [&](Object*, MouseEventArgs&) {
        // Remove hands ownership back as a unique_ptr. Resetting it destroys the control while its
        // own MouseDown is running, and dispatch must then leave it alone.
        std::unique_ptr<Control> owned = other.Controls().Remove(victim);
        owned.reset();  // destroyed inside its own handler
    };
    Input::Click(other, {5, 5});
    EXPECT_EQ(other.Controls().Count(), 0);
    Application::DoEvents();
}

// SetClip confines the recorded pointer to the clip rectangle, whose Right and Bottom are
// exclusive, so a point beyond it is clamped to (Right - 1, Bottom - 1). An empty rectangle
// removes the clip.
TEST_F(ControlInputTest, ClipConfinesTheRecordedPointer) {
    const Rectangle clip = form.RectangleToScreen({0, 0, 50, 40});
    Cursor::SetClip(clip);
    Input::Move(form, {200, 150});
    EXPECT_EQ(Cursor::Position(), (Point{clip.Right() - 1, clip.Bottom() - 1}));
    Cursor::SetClip({});
    EXPECT_FALSE(Cursor::IsClipped());
    Input::Move(form, {200, 150});
    EXPECT_EQ(Cursor::Position(), form.PointToScreen({200, 150}));
}
