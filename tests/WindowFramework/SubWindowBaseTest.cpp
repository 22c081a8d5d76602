// The sub-window frame through real Qt mouse events: the title layout fixed at load, moving and
// resizing with the pointer confined (and always freed), the cancelable state changes, closing,
// activation colours and the close button's corner.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "CommonControls/WindowFramework/SubWindowArtwork.h"
#include "CommonControls/WindowFramework/SubWindowBase.h"
#include "CommonControls/WindowFramework/SubWindowGeometry.h"
#include "EventSpy.h"
#include "Input.h"
#include "Render.h"
#include "Toolkit/Application.h"
#include "Toolkit/Cursor.h"
#include "Toolkit/Screen.h"
#include "Toolkit/SystemInformation.h"

using CommonControls::SubWindowBase;
using CommonControls::SubWindowGeometry;
using CommonControls::StateImageButtonState;
using CommonControls::WindowStateChangingEventArgs;
using TestSupport::EventSpy;
using namespace Toolkit;
namespace Input = TestSupport::Input;

namespace {

// The defaults give a control box with minimize and maximize, no help button, a shown grip and a
// non-empty title. closeF4 goes to the base constructor. The close tests show that true disposes
// the window on a user close, while false only hides it.
struct Options {
    bool controlBox = true;
    bool help = false;
    bool minimize = true;
    bool maximize = true;
    SizeGripStyle grip = SizeGripStyle::Show;
    std::string title = "情報";
    bool closeF4 = true;
};

// A derived window sets the frame's options in its constructor, as the library's dialogs do.
class TestSubWindow : public SubWindowBase {
public:
    // Options are applied in the constructor, before Show, because the title layout is fixed at
    // load. The manual start and the (120, 90) location give every test a known placement.
    explicit TestSubWindow(const Options& o = {}) : SubWindowBase(o.closeF4) {
        SetControlBox(o.controlBox);
        SetHelpButton(o.help);
        SetMinimizeBox(o.minimize);
        SetMaximizeBox(o.maximize);
        SetSizeGripStyle(o.grip);
        SetText(o.title);
        SetStartPosition(FormStartPosition::Manual);
        SetLocation({120, 90});
    }
    // The "disposed" case in the confinement test calls Dispose and then destroys the window, so
    // Dispose runs twice there.
    ~TestSubWindow() override { Dispose(); }

    using SubWindowBase::ChangeWindowStateChangeButtonImage;
};

class SubWindowBaseTest : public ::testing::Test {
protected:
    // Reset clears any simulated held button. An empty clip rectangle frees the pointer. Doing
    // both before and after each test keeps one test's unfinished drag from confining the pointer
    // in the next test.
    void SetUp() override {
        Input::Reset();
        Cursor::SetClip({});
    }
    void TearDown() override {
        Input::Reset();
        Cursor::SetClip({});
    }

    // The centre of a part of the frame in the window's client coordinates.
    static Point CenterOf(const SubWindowBase& window, const Control& part) {
        // The part's client rectangle goes to screen coordinates and its centre back into the
        // window's client coordinates, which is what the Input helpers take. Halves truncate, so a
        // 21-pixel part gives 10.
        const Rectangle r = part.RectangleToScreen(part.ClientRectangle());
        return window.PointToClient({r.X + r.Width / 2, r.Y + r.Height / 2});
    }
};

std::vector<std::string> VisibleButtons(const SubWindowBase& w) {
    std::vector<std::string> names;
    // The casts give the initializer list one element type. The fixed order (help, minimize,
    // maximize, normal, close) means a comparison checks both which buttons are visible and their
    // order.
    for (const Control* b : {static_cast<const Control*>(w.HelpBoxButton), static_cast<const Control*>(w.MinimizeButton),
                             static_cast<const Control*>(w.MaximizeButton), static_cast<const Control*>(w.NormalButton),
                             static_cast<const Control*>(w.CloseButton)})
        if (b->Visible()) names.push_back(b->Name());
    return names;
}

}  // namespace

TEST_F(SubWindowBaseTest, TitleLayoutIsFixedAtLoadAndHiddenButtonsLeaveGaps) {
    struct Case {
        const char* name;
        Options options;
        std::vector<std::string> buttons;
        int rightX;        // where the right end piece sits
        int centerWidth;   // the middle piece after widening
        bool titleBar;
    };
    Options noBox;
    noBox.controlBox = false;
    Options noBoxNoTitle = noBox;
    noBoxNoTitle.title = "";
    Options helpNoMinimize;
    helpNoMinimize.help = true;
    helpNoMinimize.minimize = false;
    Options closeOnly;
    closeOnly.minimize = false;
    closeOnly.maximize = false;
    Options minimizeOnly;
    minimizeOnly.maximize = false;
    // Against the default, removing the control box moves the right piece 63 further right and
    // widens the middle piece by 63, the width of the three default buttons. Close only gains 42.
    // Hiding maximize, which sits between minimize and close, changes neither, so its place stays
    // empty.
    const Case cases[] = {
        {"default: minimize, maximize, close", Options{}, {"MinimizeButton", "MaximizeButton", "CloseButton"}, 305, 284, true},
        {"no control box: title across the full width", noBox, {}, 368, 347, true},
        {"no control box, no title: no title bar", noBoxNoTitle, {}, 368, 347, false},
        {"help without minimize: the minimize place stays empty", helpNoMinimize,
         {"HelpBoxButton", "MaximizeButton", "CloseButton"}, 285, 263, true},
        {"close only", closeOnly, {"CloseButton"}, 347, 326, true},
        {"maximize hidden right of minimize leaves its gap", minimizeOnly, {"MinimizeButton", "CloseButton"}, 305, 284, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestSubWindow window(c.options);
        window.Show();
        EXPECT_EQ(VisibleButtons(window), c.buttons);
        EXPECT_EQ(window.TitlePanelRight->Left(), c.rightX);
        EXPECT_EQ(window.TitlePanelCenter->Width(), c.centerWidth);
        EXPECT_GE(window.TitleLabel->Right(), c.centerWidth) << "the title runs to the end of the middle piece";
        EXPECT_EQ(window.TitlePanel->Visible(), c.titleBar);
        // The close button stays at 355 in every layout; only the title pieces move.
        EXPECT_EQ(window.CloseButton->Left(), 355) << "buttons keep their places";

        // Changing the options after load changes nothing.
        window.SetControlBox(!c.options.controlBox);
        window.SetHelpButton(true);
        window.Hide();
        window.Show();
        EXPECT_EQ(VisibleButtons(window), c.buttons);
    }
}

TEST_F(SubWindowBaseTest, GripShowsOnlyForShowUntilTheWindowIsRestored) {
    Options autoGrip;
    // With Auto, the grip is hidden after Show. It still sits 18 and 19 pixels in from 376 and
    // 359.
    autoGrip.grip = SizeGripStyle::Auto;
    TestSubWindow window(autoGrip);
    window.Show();
    EXPECT_FALSE(window.SizePanel->Visible());
    EXPECT_EQ(window.SizePanel->Location(), Point(376 - 18, 359 - 19));
    // Setting Normal explicitly shows the grip even though the window was already in that state.
    window.SetWindowState(FormWindowState::Normal);
    EXPECT_TRUE(window.SizePanel->Visible()) << "setting the normal state shows the grip anyway";
}

TEST_F(SubWindowBaseTest, BorderCountsAroundTheClientAreaButNeverACaption) {
    // The title bar is part of the client area: whatever the border and whether the platform would
    // show a caption (a title, a control box), the client area is what was asked for and the border
    // only adds its width on each side.
    struct Case {
        FormBorderStyle style;
        Size border;
    };
    // The loops build one window per combination, 7 border styles times 2 titles times 2
    // control-box settings, 28 in all. Each window starts untitled so that its size is set before
    // any title exists.
    const Case cases[] = {
        {FormBorderStyle::None, {0, 0}},
        {FormBorderStyle::FixedSingle, SystemInformation::BorderSize()},
        {FormBorderStyle::FixedToolWindow, SystemInformation::BorderSize()},
        {FormBorderStyle::Fixed3D, SystemInformation::Border3DSize()},
        {FormBorderStyle::FixedDialog, SystemInformation::FixedFrameBorderSize()},
        {FormBorderStyle::Sizable, SystemInformation::FixedFrameBorderSize()},
        {FormBorderStyle::SizableToolWindow, SystemInformation::FixedFrameBorderSize()},
    };
    for (const Case& c : cases) {
        for (const std::string title : {"", "設定"}) {
            for (const bool controlBox : {false, true}) {
                SCOPED_TRACE("border style " + std::to_string(static_cast<int>(c.style)) + ", title \"" + title +
                             "\", control box " + (controlBox ? "on" : "off"));
                Options o;
                o.title = "";
                o.controlBox = controlBox;
                TestSubWindow window(o);
                window.SetFormBorderStyle(c.style);
                window.SetClientSize({300, 200});
                window.SetText(title);  // a title after the size must not take a caption from it
                // The outer size is the client size plus the border once on each side, with no
                // caption height. For example, a 1 x 1 border gives 302 x 202.
                const Size outer(300 + 2 * c.border.Width, 200 + 2 * c.border.Height);
                EXPECT_EQ(window.FormBorderStyle(), c.style);
                EXPECT_EQ(window.ClientSize(), Size(300, 200));
                // The sizes are checked both before showing and after events have run, so neither
                // creating the window nor the platform's first layout may add a caption.
                EXPECT_EQ(window.Size(), outer);
                window.Show();
                Application::DoEvents();
                EXPECT_EQ(window.ClientSize(), Size(300, 200));
                EXPECT_EQ(window.Size(), outer);
                EXPECT_EQ(window.TitlePanel->Width(), 300);
                // Another border keeps the client area.
                window.SetFormBorderStyle(c.style == FormBorderStyle::None ? FormBorderStyle::FixedSingle : FormBorderStyle::None);
                EXPECT_EQ(window.ClientSize(), Size(300, 200));
            }
        }
    }
}

TEST_F(SubWindowBaseTest, OpensCentredOnItsOwnerWithHalvesTruncatedTowardZero) {
    Form owner;
    owner.SetStartPosition(FormStartPosition::Manual);
    owner.SetBounds(100, 100, 300, 200);
    owner.Show();
    TestSubWindow window;
    window.SetStartPosition(FormStartPosition::CenterParent);
    window.SetSize({401, 101});
    window.Show(owner);
    // x is 100 + (300 - 401) / 2 = 100 + (-50) = 50, where flooring would give 49. y is 100 + (200
    // - 101) / 2 = 100 + 49 = 149.
    EXPECT_EQ(window.Location(), Point(50, 149));
}

TEST_F(SubWindowBaseTest, FallbackMinimumComesFromTheLayout) {
    TestSubWindow window;
    window.Show();
    // Every design button shown: 32 + 63 + 2 - 355 - 21 + 23 + 263 (+21 for the hidden help) + 8,
    // plus two ideographic spaces of the title font.
    const Size fallback = window.FallbackMinimumSize();
    EXPECT_EQ(fallback.Height, 41);
    EXPECT_GT(fallback.Width, 36) << "the title adds the width of two ideographic spaces";
    Options untitled;
    untitled.controlBox = false;
    untitled.title = "";
    TestSubWindow bare(untitled);
    bare.Show();
    // With no title and no control box the fallback is exactly the 36 x 41 from the sum above, so
    // the title's spaces add nothing. The height 41 is the same as for the titled window.
    EXPECT_EQ(bare.FallbackMinimumSize(), Size(36, 41));
}

TEST_F(SubWindowBaseTest, TitleDragMovesTheWindowWithThePointerConfinedThenFreed) {
    TestSubWindow window;
    TestSupport::ShowAndExpose(window);
    const Point start = window.Location();
    const Point grab = CenterOf(window, *window.TitlePanelCenter);
    const Rectangle workingArea = Screen::FromControl(window).WorkingArea();

    // Pressing on the middle title piece starts the move and confines the pointer to the rectangle
    // the geometry helper computes from the grab point, the working area and the window size.
    Input::Press(window, grab);
    EXPECT_TRUE(window.IsMovingWindow());
    ASSERT_TRUE(Cursor::IsClipped());
    EXPECT_EQ(Cursor::Clip(), SubWindowGeometry::MoveConfinement(grab, workingArea, window.Size()));

    Input::Move(window, {grab.X + 40, grab.Y + 30});
    // The window follows the pointer one to one: moving 40 right and 30 down moves it by the same
    // amount.
    EXPECT_EQ(window.Location(), Point(start.X + 40, start.Y + 30));

    // Far beyond the working area: the window stops with half of it outside.
    const Point far = window.PointToClient({workingArea.Right() + 2000, workingArea.Bottom() + 2000});
    Input::Move(window, far);
    // The clip stops the pointer, so the window's centre, using truncated halves, lands on the
    // last column and row of the working area.
    EXPECT_EQ(window.Left() + window.Width() / 2, workingArea.Right() - 1);
    EXPECT_EQ(window.Top() + window.Height() / 2, workingArea.Bottom() - 1);

    // The release uses wherever the clipped cursor actually is, which may differ from the point
    // last requested.
    Input::Release(window, window.PointToClient(Cursor::Position()));
    EXPECT_FALSE(window.IsMovingWindow());
    EXPECT_FALSE(Cursor::IsClipped());
    const Point outside{workingArea.Right() + 500, workingArea.Bottom() + 500};
    // Moving the pointer far outside the working area succeeds only if the confinement is gone.
    Cursor::SetPosition(outside);
    EXPECT_EQ(Cursor::Position(), outside) << "the pointer is free after the release";
}

TEST_F(SubWindowBaseTest, TitleOfAMaximizedWindowDoesNotStartAMove) {
    TestSubWindow window;
    TestSupport::ShowAndExpose(window);
    window.SetWindowState(FormWindowState::Maximized);
    // When maximized, a press on the title neither starts a move nor confines the pointer.
    Input::Press(window, CenterOf(window, *window.TitlePanelCenter));
    EXPECT_FALSE(window.IsMovingWindow());
    EXPECT_FALSE(Cursor::IsClipped());
}

TEST_F(SubWindowBaseTest, GripDragResizesWithinTheFallbackOrPlatformMinimum) {
    struct Case { const char* name; Size platformMinimum; bool heightFromPlatform; };
    // In the second case the platform minimum has zero width, so the confinement ignores it and
    // uses the fallback on both axes. The window's own minimum still stops the height at 300.
    const Case cases[] = {
        {"no platform minimum: the fallback for both", {}, false},
        {"minimum (0, 300) does not count: the fallback for both", {0, 300}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestSubWindow window;
        window.SetMinimumSize(c.platformMinimum);
        TestSupport::ShowAndExpose(window);
        const Size before = window.Size();
        const Point grab = CenterOf(window, *window.SizePanel);

        // Hovering over the grip sets the diagonal sizing cursor before any button is pressed.
        Input::Move(window, grab);
        EXPECT_EQ(window.Cursor(), Cursors::SizeNWSE);
        Input::Press(window, grab);
        EXPECT_TRUE(window.IsSizeChangingWindow());
        EXPECT_TRUE(Cursor::IsClipped());
        Input::Move(window, {grab.X + 50, grab.Y + 40});
        // The size grows by exactly the pointer's movement.
        EXPECT_EQ(window.Size(), Size(before.Width + 50, before.Height + 40));

        // Far up and left: the pointer stops at the window's location plus the minimum; the window
        // keeps the grab's distance to its lower-right corner beyond that.
        const Point origin = window.Location();
        // This is the distance from the grab point to the window's lower-right corner. The resized
        // window keeps that distance beyond the clipped pointer.
        const Size grabToCorner{before.Width - grab.X, before.Height - grab.Y};
        Input::Move(window, window.PointToClient({origin.X - 500, origin.Y - 500}));
        const Size fallback = window.FallbackMinimumSize();
        // The pointer stops at the window's location plus the fallback minimum. For example, a
        // location of (120, 90) and a fallback of 60 x 41 give (180, 131).
        EXPECT_EQ(Cursor::Position(), Point(origin.X + fallback.Width, origin.Y + fallback.Height));
        EXPECT_EQ(window.Width(), fallback.Width + grabToCorner.Width);
        // The window's own minimum still holds it where it has one.
        EXPECT_EQ(window.Height(), c.heightFromPlatform ? 300 : fallback.Height + grabToCorner.Height);

        Input::Release(window, window.PointToClient(Cursor::Position()));
        EXPECT_FALSE(window.IsSizeChangingWindow());
        EXPECT_FALSE(Cursor::IsClipped());
    }
}

// The confinement must end with every way a drag can end, or the pointer stays trapped.
TEST_F(SubWindowBaseTest, ConfinementIsReleasedWheneverADragEndsWithoutItsRelease) {
    // The disposes flag skips the drag-state check, because a disposed window is not queried
    // again.
    struct Case { const char* name; bool grip; std::function<void(SubWindowBase&)> interrupt; bool disposes = false; };
    const Case cases[] = {
        {"capture lost (move)", false, [](SubWindowBase& w) { w.TitleLabel->SetCapture(false); }},
        {"capture lost (resize)", true, [](SubWindowBase& w) { w.SizePanel->SetCapture(false); }},
        {"deactivated", false, [](SubWindowBase& w) { w.SendMessage(WM_ACTIVATE, WA_INACTIVE); }},
        {"hidden", true, [](SubWindowBase& w) { w.Hide(); }},
        {"disposed", false, [](SubWindowBase& w) { w.Dispose(); }, true},
        {"button released elsewhere", false, [](SubWindowBase& w) {
             // A move that reports no button held: the release went to someone else.
             Input::Reset();
             Input::Move(*w.TitlePanelCenter, {5, 5});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each window is heap-owned so the disposed case can call Dispose while the unique_ptr
        // still owns it.
        auto window = std::make_unique<TestSubWindow>();
        TestSupport::ShowAndExpose(*window);
        // The grab is on the grip for a resize and on the middle title piece for a move. The
        // assert stops the case if no confinement started, since otherwise the later check would
        // prove nothing.
        Input::Press(*window, CenterOf(*window, c.grip ? *window->SizePanel : *window->TitlePanelCenter));
        ASSERT_TRUE(Cursor::IsClipped());
        c.interrupt(*window);
        EXPECT_FALSE(Cursor::IsClipped());
        if (!c.disposes) EXPECT_FALSE(window->IsMovingWindow() || window->IsSizeChangingWindow());
        // Clearing the input state after each case keeps a press left held from starting the next
        // case.
        Input::Reset();
    }
}

TEST_F(SubWindowBaseTest, StateChangesAskListenersFirstAndACancelChangesNothing) {
    TestSubWindow window;
    TestSupport::ShowAndExpose(window);
    bool cancel = false;
    // The spy records the requested state of every WindowStateChanging call, including calls that
    // are then cancelled.
    EventSpy<WindowStateChangingEventArgs, FormWindowState> changing(
        window.WindowStateChanging, [](const WindowStateChangingEventArgs& e) { return e.NewState(); });
    // This second handler cancels according to the local flag, so each step can decide whether the
    // change goes ahead.
    window.WindowStateChanging += [&](Object*, WindowStateChangingEventArgs& e) { e.SetCancel(cancel); };

    // Double click on the title maximizes; the restore button takes the maximize button's place.
    Input::DoubleClick(window, CenterOf(window, *window.TitlePanelCenter));
    EXPECT_EQ(window.WindowState(), FormWindowState::Maximized);
    // While maximized, the normal button appears where the maximize button was, and the grip is
    // hidden.
    EXPECT_EQ(VisibleButtons(window), (std::vector<std::string>{"MinimizeButton", "NormalButton", "CloseButton"}));
    EXPECT_FALSE(window.SizePanel->Visible());
    EXPECT_FALSE(Cursor::IsClipped());

    // A listener cancels the restoring double click: asked with Normal, nothing changes.
    cancel = true;
    Input::DoubleClick(window, CenterOf(window, *window.TitlePanelRight));
    // The cancelled request is still recorded, with Normal as its new state.
    EXPECT_EQ(changing.Last().value, FormWindowState::Normal);
    EXPECT_EQ(window.WindowState(), FormWindowState::Maximized);
    EXPECT_TRUE(window.NormalButton->Visible());

    // The buttons ask too.
    cancel = false;
    Input::Click(window, CenterOf(window, *window.NormalButton));
    EXPECT_EQ(window.WindowState(), FormWindowState::Normal);
    EXPECT_TRUE(window.MaximizeButton->Visible());
    EXPECT_TRUE(window.SizePanel->Visible());
    Input::Click(window, CenterOf(window, *window.MaximizeButton));
    EXPECT_EQ(window.WindowState(), FormWindowState::Maximized);
    Input::Click(window, CenterOf(window, *window.NormalButton));
    // There are five requests: the maximizing double click, the cancelled double click, the normal
    // button, the maximize button and the normal button again.
    EXPECT_EQ(changing.Values(), (std::vector<FormWindowState>{FormWindowState::Maximized, FormWindowState::Normal,
                                                                FormWindowState::Normal, FormWindowState::Maximized,
                                                                FormWindowState::Normal}));
    // Every request names the window itself as its sender.
    for (const auto& call : changing.Calls()) EXPECT_EQ(call.sender, &window);
}

TEST_F(SubWindowBaseTest, DoubleClickWithoutMaximizeBoxDoesNothing) {
    Options o;
    o.maximize = false;
    TestSubWindow window(o);
    TestSupport::ShowAndExpose(window);
    // Without a maximize box, a double click on the title raises no state-change request at all.
    EventSpy changing(window.WindowStateChanging);
    Input::DoubleClick(window, CenterOf(window, *window.TitleLabel));
    EXPECT_EQ(changing.Count(), 0);
    EXPECT_EQ(window.WindowState(), FormWindowState::Normal);
}

TEST_F(SubWindowBaseTest, UserCloseHidesAWindowBuiltToSurviveIt) {
    Options keep;
    keep.closeF4 = false;
    TestSubWindow window(keep);
    TestSupport::ShowAndExpose(window);
    // With closeF4 false, the close button hides the window without disposing it, so it can be
    // shown again.
    Input::Click(window, CenterOf(window, *window.CloseButton));
    EXPECT_FALSE(window.Visible());
    EXPECT_FALSE(window.IsDisposed());
    window.Show();
    EXPECT_TRUE(window.Visible());

    TestSubWindow plain;
    TestSupport::ShowAndExpose(plain);
    // With the default closeF4, the same click disposes the window.
    Input::Click(plain, CenterOf(plain, *plain.CloseButton));
    EXPECT_TRUE(plain.IsDisposed());
}

namespace {

// The button counts PerformClick calls and never reports or sets a dialog result, so any result
// the dialog ends with did not come from this button.
class CountingButton : public Control, public IButtonControl {
public:
    int clicks = 0;
    Toolkit::DialogResult DialogResult() const override { return Toolkit::DialogResult::None; }
    void SetDialogResult(Toolkit::DialogResult) override {}
    void PerformClick() override { ++clicks; }
};

}  // namespace

TEST_F(SubWindowBaseTest, CloseButtonOfAModalWindowRunsItsCancelButton) {
    // The dialog's own cancel button runs; the close button sets no result itself.
    TestSubWindow dialog;
    auto& cancel = dialog.Controls().Add(std::make_unique<CountingButton>());
    dialog.SetCancelButton(&cancel);
    // The click is posted with BeginInvoke from Shown, so it runs inside the modal loop once the
    // dialog is up. ShowDialog returns only after the handler sets OK.
    dialog.Shown += [&](Object*, EventArgs&) {
        Application::BeginInvoke([&] {
            Input::Click(dialog, CenterOf(dialog, *dialog.CloseButton));
            EXPECT_EQ(cancel.clicks, 1);
            EXPECT_EQ(dialog.DialogResult(), Toolkit::DialogResult::None);
            dialog.SetDialogResult(Toolkit::DialogResult::OK);
        });
    };
    EXPECT_EQ(dialog.ShowDialog(), Toolkit::DialogResult::OK);

    // Without another cancel button the close button ends the dialog with Cancel.
    TestSubWindow plain;
    plain.Shown += [&](Object*, EventArgs&) {
        Application::BeginInvoke([&] { Input::Click(plain, CenterOf(plain, *plain.CloseButton)); });
    };
    // With no cancel button, the close button ends the dialog with Cancel, and the window is not
    // disposed afterwards.
    EXPECT_EQ(plain.ShowDialog(), Toolkit::DialogResult::Cancel);
    EXPECT_FALSE(plain.IsDisposed());
}

TEST_F(SubWindowBaseTest, TitleColourFollowsActivation) {
    TestSubWindow window;
    TestSupport::ShowAndExpose(window);
    window.SendMessage(WM_ACTIVATE, WA_INACTIVE);
    // An inactive window shows its title in the colour (185, 186, 162); activation turns it white.
    EXPECT_EQ(window.TitleLabel->ForeColor(), Color::FromArgb(185, 186, 162));
    const auto inactive = TestSupport::RenderControl(window);
    TestSupport::SaveArtifact(*inactive, "subwindow_inactive");
    window.SendMessage(WM_ACTIVATE, WA_ACTIVE);
    EXPECT_EQ(window.TitleLabel->ForeColor(), Color::White());
    const auto active = TestSupport::RenderControl(window);
    TestSupport::SaveArtifact(*active, "subwindow_active");
    // The title text is drawn in the colour of the state.
    bool whiteText = false;
    // Any single white pixel in x 30 to 119 and y 5 to 16 is taken as the title text drawn in the
    // active colour.
    for (int x = 30; x < 120 && !whiteText; ++x)
        for (int y = 5; y < 17 && !whiteText; ++y) whiteText = active->GetPixel(x, y) == Color::White();
    EXPECT_TRUE(whiteText);
}

TEST_F(SubWindowBaseTest, CloseButtonCornerIsInScreenCoordinates) {
    TestSubWindow window;
    TestSupport::ShowAndExpose(window);
    // The corner is the client point (376, 0), the top right of the 376-wide client area, given in
    // screen coordinates. After the move to (300, 200) it becomes (676, 200).
    EXPECT_EQ(window.LinePointCloseButton(), window.PointToScreen({376, 0}));
    window.SetLocation({300, 200});
    EXPECT_EQ(window.LinePointCloseButton(), Point(300 + 376, 200));
}

TEST_F(SubWindowBaseTest, StateButtonImagesChangeOnTheButtonOfThatState) {
    TestSubWindow window;
    const auto picture = CommonControls::SubWindowArtwork::Picture("HelpNormal");
    struct Case { FormWindowState state; CommonControls::StateImageButton* button; };
    const Case cases[] = {{FormWindowState::Normal, window.NormalButton},
                          {FormWindowState::Minimized, window.MinimizeButton},
                          {FormWindowState::Maximized, window.MaximizeButton}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button->Name());
        EXPECT_NE(c.button->PushImage(), nullptr);
        // The set holds only the Normal image, so the button's other images, such as the push
        // image, become null. The tooltip is replaced as well.
        window.ChangeWindowStateChangeButtonImage(c.state, {{StateImageButtonState::Normal, picture}}, "tip");
        EXPECT_EQ(c.button->NormalImage(), picture);
        EXPECT_EQ(c.button->PushImage(), nullptr) << "a state missing from the set is cleared";
        EXPECT_EQ(window.toolTip1.GetToolTip(*c.button), "tip");
    }
    // The close button is not a state button, so it keeps its own picture and tooltip.
    EXPECT_NE(window.CloseButton->NormalImage(), picture);
    EXPECT_EQ(window.toolTip1.GetToolTip(*window.CloseButton), "閉じる");
}

TEST_F(SubWindowBaseTest, TitleButtonsAreShapedOnTheControlColour) {
    // The buttons' pictures lie on the control colour, which cuts their rounded shapes.
    TestSubWindow window;
    for (const CommonControls::StateImageButton* b : {window.MinimizeButton, window.MaximizeButton, window.CloseButton}) {
        SCOPED_TRACE(b->Name());
        ASSERT_NE(b->Region(), nullptr);
        // Each button's region leaves out the corner pixel but keeps (10, 11) on the face.
        EXPECT_FALSE(b->Region()->IsVisible(Point(0, 0))) << "corner cut";
        EXPECT_TRUE(b->Region()->IsVisible(Point(10, 11))) << "face kept";
    }
}
