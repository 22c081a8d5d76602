// Forms: the show and close sequences, modal dialogs and their results, owned forms, the dialog
// keys, the message hook, frame arithmetic and the transparency key.
#include <gtest/gtest.h>

#include <QRegion>
#include <QWidget>
#include <memory>
#include <string>
#include <vector>

#include "EventSpy.h"
#include "Input.h"
#include "Render.h"
#include "TestClock.h"
#include "Toolkit/Application.h"
#include "Toolkit/Exceptions.h"
#include "Toolkit/Form.h"
#include "Toolkit/Internal/ControlWidget.h"
#include "Toolkit/SystemInformation.h"
#include "Toolkit/Timer.h"

using namespace Toolkit;
using TestSupport::EventSpy;

namespace {

// This button counts PerformClick calls. When its result is not None it passes that result to the
// form that contains it, and that is how it ends a modal dialog in these tests.
class TestButton : public Control, public IButtonControl {
public:
    int clicks = 0;
    Toolkit::DialogResult DialogResult() const override { return m_result; }
    void SetDialogResult(Toolkit::DialogResult value) override { m_result = value; }
    void PerformClick() override {
        ++clicks;
        if (m_result != Toolkit::DialogResult::None)
            if (Form* form = FindForm()) form->SetDialogResult(m_result);
    }

private:
    Toolkit::DialogResult m_result = Toolkit::DialogResult::None;
};

// Records its life for the ordering tests.
class LoggingForm : public Form {
public:
    std::vector<std::string> log;
    LoggingForm() {
        HandleCreated += [this](Object*, EventArgs&) { log.push_back("handle"); };
        Load += [this](Object*, EventArgs&) { log.push_back("load"); };
        VisibleChanged += [this](Object*, EventArgs&) { log.push_back(Visible() ? "visible" : "hidden"); };
        Shown += [this](Object*, EventArgs&) { log.push_back("shown"); };
        FormClosing += [this](Object*, FormClosingEventArgs&) { log.push_back("closing"); };
        FormClosed += [this](Object*, FormClosedEventArgs&) { log.push_back("closed"); };
        Disposed += [this](Object*, EventArgs&) { log.push_back("disposed"); };
    }
    // The handlers above use this class's members, so disposal must happen while they exist.
    ~LoggingForm() override { Dispose(); }
};

// This projection lets EventSpy record the reason of each closing.
CloseReason ReasonOf(const FormClosingEventArgs& e) { return e.CloseReason(); }

}  // namespace

// Handle creation and Load come only on the first Show, and Shown fires once. Hiding and showing
// again logs only the visibility changes.
TEST(FormTest, FirstShowLoadsThenShowsOnce) {
    LoggingForm form;
    form.Show();
    form.Hide();
    form.Show();
    EXPECT_EQ(form.log, (std::vector<std::string>{"handle", "load", "visible", "shown", "hidden", "visible"}));
}

// The first Close is cancelled by the handler, so the form stays visible and undisposed. The
// second is let through, and the modelessly shown form is disposed right after FormClosed. Both
// closings report UserClosing.
TEST(FormTest, CancelledClosingKeepsTheFormOpen) {
    LoggingForm form;
    EventSpy<FormClosingEventArgs, CloseReason> closing(form.FormClosing, ReasonOf);
    bool cancel = true;
    form.FormClosing += [&](Object*, FormClosingEventArgs& e) { e.SetCancel(cancel); };
    form.Show();
    form.Close();
    EXPECT_TRUE(form.Visible());
    EXPECT_FALSE(form.IsDisposed());

    cancel = false;
    form.Close();
    EXPECT_TRUE(form.IsDisposed());
    EXPECT_EQ(closing.Values(), (std::vector<CloseReason>{CloseReason::UserClosing, CloseReason::UserClosing}));
    // Only the last four entries are compared, because the earlier ones come from showing the
    // form.
    std::vector<std::string> tail(form.log.end() - 4, form.log.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"closing", "closing", "closed", "disposed"}));
}

// Closing the Qt widget directly must raise FormClosing just once, with UserClosing, and then
// dispose the form.
TEST(FormTest, WindowManagerCloseRunsTheSameSequence) {
    LoggingForm form;
    TestSupport::ShowAndExpose(form);
    EventSpy<FormClosingEventArgs, CloseReason> closing(form.FormClosing, ReasonOf);
    Internal::WidgetOf(form)->close();  // what the title bar's close button does
    EXPECT_EQ(closing.Values(), (std::vector<CloseReason>{CloseReason::UserClosing}));
    EXPECT_TRUE(form.IsDisposed());
}

// A form that was never shown raises no closing events; Close only disposes it.
TEST(FormTest, NeverShownFormIsDisposedSilentlyByClose) {
    LoggingForm form;
    form.Close();
    EXPECT_TRUE(form.IsDisposed());
    EXPECT_EQ(form.log, (std::vector<std::string>{"disposed"}));
}

// Closing the owner first asks each owned form, with reason FormOwnerClosing. A veto there leaves
// the owner open, and the owner's own FormClosing then arrives with Cancel already true. Without a
// veto both forms are disposed.
TEST(FormTest, OwnedFormsCloseWithTheirOwnerAndCanVetoIt) {
    Form owner;
    Form owned;
    owned.Show(owner);
    owner.Show();
    EXPECT_EQ(owned.Owner(), &owner);
    EXPECT_EQ(owner.OwnedForms(), (std::vector<Form*>{&owned}));

    EventSpy<FormClosingEventArgs, CloseReason> ownedClosing(owned.FormClosing, ReasonOf);
    EventSpy<FormClosingEventArgs, bool> ownerClosing(owner.FormClosing, [](const FormClosingEventArgs& e) { return e.Cancel(); });
    bool veto = true;
    owned.FormClosing += [&](Object*, FormClosingEventArgs& e) { e.SetCancel(veto); };
    owner.Close();
    EXPECT_FALSE(owner.IsDisposed());
    EXPECT_EQ(ownedClosing.Values(), (std::vector<CloseReason>{CloseReason::FormOwnerClosing}));
    EXPECT_EQ(ownerClosing.Values(), (std::vector<bool>{true})) << "the owner starts out cancelled";

    veto = false;
    owner.Close();
    EXPECT_TRUE(owner.IsDisposed());
    EXPECT_TRUE(owned.IsDisposed());
    // A form may not own itself; this throws ArgumentException even on a disposed form.
    EXPECT_THROW(owned.SetOwner(&owned), ArgumentException);
}

// BeginInvoke queues the result, so it is set only once the modal loop of ShowDialog is running.
// Setting it closes the dialog with reason None and hides it. The dialog is not disposed and is no
// longer Modal.
TEST(FormTest, ShowDialogReturnsTheResultSetByAHandler) {
    Form dialog;
    EventSpy<FormClosingEventArgs, CloseReason> closing(dialog.FormClosing, ReasonOf);
    dialog.Shown += [&](Object*, EventArgs&) {
        Application::BeginInvoke([&] { dialog.SetDialogResult(DialogResult::OK); });
    };
    EXPECT_EQ(dialog.ShowDialog(), DialogResult::OK);
    EXPECT_FALSE(dialog.Visible());
    EXPECT_FALSE(dialog.IsDisposed()) << "a modal form survives its closing";
    EXPECT_FALSE(dialog.Modal());
    EXPECT_EQ(closing.Values(), (std::vector<CloseReason>{CloseReason::None}));

    // It can be shown again; Close() ends it with Cancel.
    Application::BeginInvoke([&] { dialog.Close(); });
    EXPECT_EQ(dialog.ShowDialog(), DialogResult::Cancel);
}

// The 500 ms timer starts in Load, and the queued callback moves the test clock forward. After 499
// ms there is no tick yet and the dialog is still shown. The last millisecond fires the tick,
// which stops the timer and sets Yes, so the clock ends at exactly 500.
TEST(FormTest, ShowDialogDrivenByATimerTick) {
    TestSupport::TestClock time;
    Form dialog;
    Timer timer(500);
    timer.Tick += [&](Object*, EventArgs&) {
        timer.Stop();
        dialog.SetDialogResult(DialogResult::Yes);
    };
    dialog.Load += [&](Object*, EventArgs&) {
        timer.Start();
        Application::BeginInvoke([&] {
            time.Advance(499);
            EXPECT_TRUE(dialog.Visible());
            time.Advance(1);
        });
    };
    EXPECT_EQ(dialog.ShowDialog(), DialogResult::Yes);
    EXPECT_EQ(time.Now(), 500);
}

// The first closing is cancelled. That resets DialogResult to None and keeps the dialog visible,
// which the nested callback checks before it sets Abort. The second closing is accepted, so
// FormClosing runs twice in all.
TEST(FormTest, CancelledClosingOfADialogResetsTheResultAndKeepsItOpen) {
    Form dialog;
    int closings = 0;
    dialog.FormClosing += [&](Object*, FormClosingEventArgs& e) { e.SetCancel(++closings == 1); };
    dialog.Shown += [&](Object*, EventArgs&) {
        Application::BeginInvoke([&] {
            dialog.SetDialogResult(DialogResult::Retry);
            Application::BeginInvoke([&] {
                EXPECT_EQ(dialog.DialogResult(), DialogResult::None);
                EXPECT_TRUE(dialog.Visible());
                dialog.SetDialogResult(DialogResult::Abort);
            });
        });
    };
    EXPECT_EQ(dialog.ShowDialog(), DialogResult::Abort);
    EXPECT_EQ(closings, 2);
}

// Escape in a modal dialog performs a click on CancelButton, and that button's Cancel result ends
// the dialog. The accept button is never clicked.
TEST(FormTest, EscapeInADialogClicksTheCancelButton) {
    Form dialog;
    auto& cancel = dialog.Controls().Add(std::make_unique<TestButton>());
    cancel.SetDialogResult(DialogResult::Cancel);
    auto& ok = dialog.Controls().Add(std::make_unique<TestButton>());
    ok.SetDialogResult(DialogResult::OK);
    dialog.SetCancelButton(&cancel);
    dialog.SetAcceptButton(&ok);
    dialog.Shown += [&](Object*, EventArgs&) {
        Application::BeginInvoke([&] { TestSupport::Input::KeyPress(dialog, Keys::Escape); });
    };
    EXPECT_EQ(dialog.ShowDialog(), DialogResult::Cancel);
    EXPECT_EQ(cancel.clicks, 1);
    EXPECT_EQ(ok.clicks, 0);
}

// A form that is already visible cannot be shown modally. After Close the modeless form is
// disposed, so the same call then throws ObjectDisposedException instead.
TEST(FormTest, ShowDialogRefusesAVisibleOrDisposedForm) {
    Form form;
    form.Show();
    EXPECT_THROW(form.ShowDialog(), InvalidOperationException);
    form.Close();
    EXPECT_THROW(form.ShowDialog(), ObjectDisposedException);
}

// The override records every message number and drops WM_CLOSE until allowClose is set, so Close
// leaves the form alive. Other messages, such as the hit test and WM_SIZE from SetSize, still
// reach the base handler.
TEST(FormTest, WndProcCanSwallowTheCloseMessage) {
    struct StubbornForm : Form {
        std::vector<int> messages;
        bool allowClose = false;
        void WndProc(Message& m) override {
            messages.push_back(m.Msg);
            if (m.Msg == WM_CLOSE && !allowClose) return;
            Form::WndProc(m);
        }
    } form;
    form.Show();
    form.SetSize({200, 150});
    form.Close();
    EXPECT_FALSE(form.IsDisposed());
    EXPECT_EQ(form.SendMessage(WM_NCHITTEST, 0, MakeLParam(1, 1)), HTCLIENT);
    form.allowClose = true;
    form.Close();
    EXPECT_TRUE(form.IsDisposed());
    EXPECT_NE(std::find(form.messages.begin(), form.messages.end(), WM_SIZE), form.messages.end())
        << "size changes are announced through the hook";
}

// A sizable frame adds two border widths to the width, and two border heights plus the caption to
// the height. For instance, a 4 by 4 border and a 23 px caption would give 384 by 390.
TEST(FormTest, SizeIncludesTheFrameOfTheBorderStyle) {
    Form form;
    form.SetFormBorderStyle(FormBorderStyle::Sizable);
    form.SetClientSize({376, 359});
    const Size frame = SystemInformation::FrameBorderSize();
    EXPECT_EQ(form.Size(), (Size{376 + 2 * frame.Width, 359 + 2 * frame.Height + SystemInformation::CaptionHeight()}));
    form.SetFormBorderStyle(FormBorderStyle::None);
    EXPECT_EQ(form.ClientSize(), (Size{376, 359})) << "changing the border keeps the client size";
    EXPECT_EQ(form.Size(), (Size{376, 359}));
}

// CenterScreen centres within the working area, not the whole screen, using integer halves. For
// instance, a 0, 0, 1920 by 1040 area would place the form at 860, 470.
TEST(FormTest, StartPositionCenterScreenUsesTheWorkingArea) {
    Form form;
    form.SetFormBorderStyle(FormBorderStyle::None);
    form.SetSize({200, 100});
    form.SetStartPosition(FormStartPosition::CenterScreen);
    form.Show();
    const Rectangle wa = SystemInformation::WorkingArea();
    EXPECT_EQ(form.Location(), (Point{wa.X + (wa.Width - 200) / 2, wa.Y + (wa.Height - 100) / 2}));
}

// The background colour equals the transparency key, so the form's own surface is cut away. Only
// the blue child's rectangle, in form coordinates, is left in the widget mask.
TEST(FormTest, TransparencyKeyCutsTheWindowShapeFromTheRenderedPixels) {
    Form form;
    form.SetFormBorderStyle(FormBorderStyle::None);
    form.SetSize({100, 80});
    form.SetBackColor(Color::FromArgb(127, 0, 0));
    form.SetTransparencyKey(Color::FromArgb(127, 0, 0));
    Control& body = form.Controls().Add(std::make_unique<Control>());
    body.SetBounds(10, 20, 30, 40);
    body.SetBackColor(Color::Blue());
    TestSupport::ShowAndExpose(form);
    form.UpdateTransparencyMask();
    EXPECT_EQ(Internal::WidgetOf(form)->mask(), QRegion(10, 20, 30, 40));

    body.SetBounds(0, 0, 50, 50);  // repainting reshapes the window once the events are processed
    Application::DoEvents();
    Application::DoEvents();
    EXPECT_EQ(Internal::WidgetOf(form)->mask(), QRegion(0, 0, 50, 50));
}

// One activation may raise more than one event, so the counts are checked as at least one.
// Activating the second form must deactivate the first.
TEST(FormTest, ActivationRaisesActivatedAndDeactivate) {
    Form first, second;
    EventSpy activated(first.Activated);
    EventSpy deactivated(first.Deactivate);
    TestSupport::ShowAndExpose(first);
    first.Activate();
    Application::DoEvents();
    EXPECT_EQ(Form::ActiveForm(), &first);
    EXPECT_GE(activated.Count(), 1);
    TestSupport::ShowAndExpose(second);
    second.Activate();
    Application::DoEvents();
    EXPECT_EQ(Form::ActiveForm(), &second);
    EXPECT_GE(deactivated.Count(), 1);
}

// Input transparency is a window flag that must survive the recreation caused by other flag
// changes. Clearing it removes only that flag.
TEST(FormTest, AnInputTransparentWindowKeepsThatThroughOtherFlagChanges) {
    Form form;
    form.SetFormBorderStyle(FormBorderStyle::None);
    form.SetInputTransparent(true);
    form.Show();
    auto flags = [&] { return Internal::WidgetOf(form)->windowFlags(); };
    EXPECT_TRUE(flags().testFlag(Qt::WindowTransparentForInput));
    // Setting another window flag recreates the native window; input must still pass through.
    form.SetTopMost(true);
    form.SetShowInTaskbar(false);
    EXPECT_TRUE(flags().testFlag(Qt::WindowTransparentForInput));
    EXPECT_TRUE(flags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(form.Visible());
    form.SetInputTransparent(false);
    EXPECT_FALSE(flags().testFlag(Qt::WindowTransparentForInput));
}
