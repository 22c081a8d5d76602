// The operation pad: its events, the thumbnail-size rule, the drag by its background (cursors,
// confinement, satellites, the depth bar's single repaint), the lost drags that must free the
// pointer, forgotten satellites, closing, and its see-through shape.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "CommonControls/Panels/DepthScrollBar.h"
#include "CommonControls/Panels/OperationPanel.h"
#include "CommonControls/Panels/OperationPanelGeometry.h"
#include "CommonControls/Panels/TopmostViewAreaWindow.h"
#include "Toolkit/Application.h"
#include "Toolkit/Bitmap.h"
#include "Toolkit/Cursor.h"
#include "Toolkit/Screen.h"
#include "support/Input.h"
#include "support/Render.h"

namespace CommonControls::Panels {
namespace {

namespace Input = TestSupport::Input;
using Host::ThumbnailSize;
using Toolkit::Point;

// A point of the pad's background, outside every child.
constexpr Point kBackground{100, 6};

// Each test gets a fresh pad at (300, 400). Tests that move or replace the pad start again from
// that location.
class OperationPanelTest : public ::testing::Test {
public:
    void SetUp() override {
        pad = std::make_unique<OperationPanel>();
        pad->SetLocation({300, 400});
    }
    // Input state is reset before the pad goes, and the cursor clip is cleared last. A test that
    // fails in the middle of a drag therefore does not leave the pointer confined for the tests
    // after it.
    void TearDown() override {
        Input::Reset();
        pad.reset();
        Toolkit::Cursor::SetClip({});
    }
    void ShowPad() { TestSupport::ShowAndExpose(*pad); }

    // This can be null while a test runs, because the disposed case of the lost-drag test resets
    // it. Reset on an empty pointer does nothing, so TearDown copes with that.
    std::unique_ptr<OperationPanel> pad;
};

TEST_F(OperationPanelTest, TheButtonsRaiseTheirEvents) {
    ShowPad();
    // Each case pairs a button accessor with a pointer to the event member it must raise. The
    // event is reached through pad.get()->*event.
    struct Case { const char* name; std::function<Toolkit::Control&(OperationPanel&)> button; Toolkit::Event<Toolkit::EventArgs> OperationPanel::*event; };
    const Case cases[] = {
        {"settings", [](OperationPanel& p) -> Toolkit::Control& { return p.BtnSettings(); }, &OperationPanel::Settings},
        {"hide", [](OperationPanel& p) -> Toolkit::Control& { return p.BtnViewOperationPanel(); }, &OperationPanel::ViewOperationPanel},
        {"search", [](OperationPanel& p) -> Toolkit::Control& { return p.BtnSearch(); }, &OperationPanel::Search},
        {"tray", [](OperationPanel& p) -> Toolkit::Control& { return p.BtnSelect(); }, &OperationPanel::Select},
        {"depth panel", [](OperationPanel& p) -> Toolkit::Control& { return p.BtnViewDepthPanel(); }, &OperationPanel::ViewDepthPanel},
        {"scroll panel", [](OperationPanel& p) -> Toolkit::Control& { return p.BtnViewScrollPanel(); }, &OperationPanel::ViewScrollPanel},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int raised = 0;
        int others = 0;
        // subs is rebuilt on each pass and holds that case's six subscriptions.
        std::vector<Toolkit::Subscription> subs;
        // Every event is subscribed for every case, so a button that raises the wrong event shows
        // up in others. The flag same is fixed per subscription when the lambda is made.
        for (const Case& o : cases)
            subs.push_back((pad.get()->*o.event).Subscribe([&, same = o.event == c.event](Toolkit::Object* sender, Toolkit::EventArgs&) {
                EXPECT_EQ(sender, pad.get());
                ++(same ? raised : others);
            }));
        Toolkit::Control& button = c.button(*pad);
        // The click goes to the centre of the button in the button's own coordinates, so it lands
        // on the button wherever the pad places it.
        Input::Click(button, {button.Width() / 2, button.Height() / 2});
        EXPECT_EQ(raised, 1);
        EXPECT_EQ(others, 0);
    }
}

TEST_F(OperationPanelTest, ThumbnailSizeChecksOneButtonAndRaisesOnlyForARealChange) {
    int changes = 0;
    auto sub = pad->ThumbnailSizeChanged.Subscribe([&](Toolkit::Object*, Toolkit::EventArgs&) { ++changes; });
    // Before any size has been set, the getter reads Medium.
    EXPECT_EQ(pad->ThumbnailSize(), ThumbnailSize::Medium);  // nothing checked reads medium
    struct Case { int value; ThumbnailSize reads; int events; };
    // The rows run in order and build on each other. The second 5 finds medium already checked, so
    // it raises nothing. The 1 also reads medium and raises nothing.
    const Case cases[] = {
        {0, ThumbnailSize::Small, 1},
        {2, ThumbnailSize::Large, 1},
        {5, ThumbnailSize::Medium, 1},  // any other value: medium
        {5, ThumbnailSize::Medium, 0},  // already checked: no event
        {1, ThumbnailSize::Medium, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        changes = 0;
        // The int is cast straight into the enum, so values outside the named sizes reach the
        // setter.
        pad->SetThumbnailSize(static_cast<ThumbnailSize>(c.value));
        EXPECT_EQ(pad->ThumbnailSize(), c.reads);
        EXPECT_EQ(changes, c.events);
        // The bools are summed so that exactly one size button must be checked after every set,
        // out-of-range values included.
        const int checked = pad->ThumbnailSizeLargeRadioButton().Checked() + pad->ThumbnailSizeMediumRadioButton().Checked() +
                            pad->ThumbnailSizeSmallRadioButton().Checked();
        EXPECT_EQ(checked, 1);
    }
    // A click on a size button checks it.
    ShowPad();
    // The counter is reset because the loop left it at the last row's count.
    changes = 0;
    // The point (11, 11) is in the button's own coordinates. The loop ended on medium, so checking
    // small is a real change and raises one event.
    Input::Click(pad->ThumbnailSizeSmallRadioButton(), {11, 11});
    EXPECT_EQ(pad->ThumbnailSize(), ThumbnailSize::Small);
    EXPECT_EQ(changes, 1);
}

TEST_F(OperationPanelTest, CursorsShowWhereADragCanStart) {
    ShowPad();
    Input::Move(*pad, kBackground);
    // On the plain background the pointer shows SizeAll, marking a spot where a drag can start.
    EXPECT_EQ(pad->Cursor(), Toolkit::Cursors::SizeAll);
    // The see-through corner of the forward button belongs to the pad, inside the button's bounds.
    const Point corner = pad->BtnScrollForward().Location();
    Input::Move(*pad, corner);
    EXPECT_EQ(pad->Cursor(), Toolkit::Cursors::No);
    // Pressing on that corner starts no drag and leaves the pointer unconfined.
    Input::Press(*pad, corner);
    EXPECT_FALSE(pad->Dragging());
    EXPECT_FALSE(Toolkit::Cursor::IsClipped());
    // The release keeps the simulated press and release paired.
    Input::Release(*pad, corner);
}

TEST_F(OperationPanelTest, DraggingMovesThePadAndItsSatellitesWithinTheWorkingArea) {
    DepthScrollBar bar;
    TopmostViewAreaWindow map;
    Toolkit::Form owner;
    // The owner is shown so that it can be seen to take activation back after the drag ends.
    owner.SetBounds(0, 0, 200, 200);
    owner.Show();
    pad->SetOwner(&owner);
    pad->SetDepthScrollBarInstance(&bar);
    pad->SetTopmostViewWindowInstance(&map);
    ShowPad();
    // A move other than a drag places them too.
    pad->SetLocation({320, 420});
    // OperationPanelGeometry::DepthBarLocation computes the bar's place from the pad's bounds and
    // the bar's size.
    EXPECT_EQ(bar.Location(), OperationPanelGeometry::DepthBarLocation(pad->Bounds(), bar.Size()));
    // The map sits (182 - 152) / 2 = 15 to the right of the pad's left edge and 182 below its top.
    // With the pad at (320, 420), that puts it at (335, 602).
    EXPECT_EQ(map.Location(), Point(320 + (182 - 152) / 2, 420 + 182));

    Input::Move(*pad, kBackground);
    Input::Press(*pad, kBackground);
    ASSERT_TRUE(pad->Dragging());
    const Toolkit::Rectangle workingArea = Toolkit::Screen::FromControl(*pad).WorkingArea();
    // The clip is exactly what DragConfinement gives for this grab point, working area and pad
    // size.
    EXPECT_EQ(Toolkit::Cursor::Clip(), OperationPanelGeometry::DragConfinement(kBackground, workingArea, pad->Size()));
    Input::Move(*pad, {kBackground.X + 40, kBackground.Y + 30});
    // Moving the pointer by (40, 30) carries the pad from (320, 420) to (360, 450).
    EXPECT_EQ(pad->Location(), Point(360, 450));
    EXPECT_EQ(bar.Location(), OperationPanelGeometry::DepthBarLocation(pad->Bounds(), bar.Size()));
    // The map keeps the same offset after the drag: (360 + 15, 450 + 182).
    EXPECT_EQ(map.Location(), Point(360 + 15, 450 + 182));
    int activated = 0;
    auto sub = owner.Activated.Subscribe([&](Toolkit::Object*, Toolkit::EventArgs&) { ++activated; });
    // The release happens where the pointer actually is, read back from the cursor and converted
    // to pad coordinates.
    Input::Release(*pad, pad->PointToClient(Toolkit::Cursor::Position()));
    EXPECT_FALSE(pad->Dragging());
    EXPECT_FALSE(Toolkit::Cursor::IsClipped());
    // DoEvents lets pending messages run, so the owner's activation can be observed. Either focus
    // or an Activated event passes.
    Toolkit::Application::DoEvents();
    EXPECT_TRUE(owner.ContainsFocus() || activated > 0);
    // The owner is cleared before the local form goes out of scope, since the pad outlives it
    // until TearDown.
    pad->SetOwner(nullptr);
}

TEST_F(OperationPanelTest, WithoutSatellitesADragMovesOnlyThePad) {
    ShowPad();
    Input::Press(*pad, kBackground);
    Input::Move(*pad, {kBackground.X - 20, kBackground.Y + 10});
    // With no bar or map set, moving by (-20, +10) takes the pad from (300, 400) to (280, 410) and
    // nothing else.
    EXPECT_EQ(pad->Location(), Point(280, 410));
    Input::Release(*pad, {kBackground.X - 20, kBackground.Y + 10});
}

TEST_F(OperationPanelTest, ADragFromAboveTheScreenRepaintsTheDepthBarOnceWhenBackBelow) {
    DepthScrollBar bar;
    pad->SetDepthScrollBarInstance(&bar);
    // The pad starts 60 pixels above the top of the screen.
    pad->SetLocation({300, -60});
    ShowPad();
    TestSupport::ShowAndExpose(bar);
    Input::Press(*pad, kBackground);
    // Pressing while the pad is above the screen leaves a depth-bar repaint pending.
    EXPECT_TRUE(pad->DepthPanelRepaintPending());
    int paints = 0;
    auto sub = bar.DepthView().Paint.Subscribe([&](Toolkit::Object*, Toolkit::PaintEventArgs&) { ++paints; });
    // The pointer's screen position moves the pad by as much (the points are the pad's own, which moves).
    const Point grab = pad->PointToScreen(kBackground);
    auto dragTo = [&](int dy) { Input::Move(*pad, pad->PointToClient({grab.X, grab.Y + dy})); };
    dragTo(30);  // the pad's top at -30: still above
    // -60 + 30 = -30: still above, so there is no repaint yet.
    EXPECT_EQ(pad->Top(), -30);
    EXPECT_EQ(paints, 0);
    EXPECT_TRUE(pad->DepthPanelRepaintPending());
    dragTo(80);  // at 20: back below, the bar repainted
    // -60 + 80 = 20: the pad is back below, so exactly one repaint happens and the pending flag
    // clears.
    EXPECT_EQ(pad->Top(), 20);
    EXPECT_EQ(paints, 1);
    EXPECT_FALSE(pad->DepthPanelRepaintPending());
    dragTo(120);
    // Further moves below the top paint no more.
    EXPECT_EQ(paints, 1);
    Input::Release(*pad, pad->PointToClient({grab.X, grab.Y + 120}));
}

TEST_F(OperationPanelTest, ALostDragFreesThePointer) {
    struct Case { const char* name; std::function<void(OperationPanelTest&)> lose; };
    const Case cases[] = {
        {"hidden", [](OperationPanelTest& t) { t.pad->Hide(); }},
        {"grabbed away", [](OperationPanelTest& t) { t.pad->SetCapture(false); }},
        {"disposed", [](OperationPanelTest& t) { t.pad.reset(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The disposed case leaves pad null, so the next case makes a new one.
        if (!pad) pad = std::make_unique<OperationPanel>();
        pad->SetLocation({300, 400});
        ShowPad();
        Input::Press(*pad, kBackground);
        ASSERT_TRUE(pad->Dragging());
        ASSERT_TRUE(Toolkit::Cursor::IsClipped());
        // Each way of losing the drag must release the cursor clip on its own.
        c.lose(*this);
        EXPECT_FALSE(Toolkit::Cursor::IsClipped());
        // Dragging is only checked when the pad survives the case.
        if (pad) EXPECT_FALSE(pad->Dragging());
        // Input is reset between cases so that the next press starts from a clean state.
        Input::Reset();
    }
}

TEST_F(OperationPanelTest, SatellitesThatCloseOrAreDisposedAreForgotten) {
    auto bar = std::make_unique<DepthScrollBar>();
    auto map = std::make_unique<TopmostViewAreaWindow>();
    pad->SetDepthScrollBarInstance(bar.get());
    pad->SetTopmostViewWindowInstance(map.get());
    map->Show();
    bar->Show();
    map->Close();  // the map really closes
    // A map that closes is forgotten by the pad at once.
    EXPECT_EQ(pad->TopmostViewWindowInstance(), nullptr);
    bar->Close();  // the user's close only hides the bar
    // A closed bar stays attached, because closing it only hides it.
    EXPECT_EQ(pad->DepthScrollBarInstance(), bar.get());
    bar.reset();
    // Destroying the bar clears the pad's pointer to it.
    EXPECT_EQ(pad->DepthScrollBarInstance(), nullptr);
    map.reset();
    pad->SetLocation({10, 10});  // nothing left to place
    // The pad still moves when neither satellite is left.
    EXPECT_EQ(pad->Location(), Point(10, 10));
}

TEST_F(OperationPanelTest, TheUsersCloseHidesAndShowKeepsTheWidth) {
    ShowPad();
    // The user's close hides the pad without disposing of it.
    pad->Close();
    EXPECT_FALSE(pad->Visible());
    EXPECT_FALSE(pad->IsDisposed());
    const int width = pad->Width();
    pad->Show();
    // Showing the pad again keeps the width it had before.
    EXPECT_EQ(pad->Width(), width);
    const Toolkit::Rectangle hide = pad->BtnViewOperationPanel().Bounds();
    // LinePointCloseButton is the screen point of the hide button's top-right corner.
    EXPECT_EQ(pad->LinePointCloseButton(), pad->PointToScreen({hide.Right(), hide.Y}));
    EXPECT_EQ(pad->ToolTip().GetToolTip(pad->BtnSelect()), "コマンドトレイ");
    EXPECT_EQ(pad->ToolTip().GetToolTip(pad->BtnViewOperationPanel()), "非表示");
}

TEST_F(OperationPanelTest, ScreenshotOfThePadOnSeeThroughCorners) {
    pad->SetThumbnailSize(ThumbnailSize::Medium);
    ShowPad();
    auto shot = TestSupport::RenderControl(*pad);
    TestSupport::SaveArtifact(*shot, "operation_pad");
    // The rendered corner pixel is fully transparent.
    EXPECT_EQ(shot->GetPixel(0, 0).A(), 0);
    ASSERT_NE(pad->Region(), nullptr);
    // The window region leaves out the corner but keeps the interior points checked here.
    EXPECT_FALSE(pad->Region()->IsVisible(0, 0));
    EXPECT_TRUE(pad->Region()->IsVisible(91, 91));
    EXPECT_TRUE(pad->Region()->IsVisible(170, 170));  // the hide button's corner stays on the pad
    // Every keyed button is cut round its corners.
    for (Toolkit::Control* b : {static_cast<Toolkit::Control*>(&pad->BtnScrollUp()), static_cast<Toolkit::Control*>(&pad->BtnSearch()),
                                static_cast<Toolkit::Control*>(&pad->BtnViewOperationPanel())}) {
        SCOPED_TRACE(b->Name());
        ASSERT_NE(b->Region(), nullptr);
        // Each listed button's own region cuts away its top-left corner and keeps its centre.
        EXPECT_FALSE(b->Region()->IsVisible(0, 0));
        EXPECT_TRUE(b->Region()->IsVisible(b->Width() / 2, b->Height() / 2));
    }
}

}  // namespace
}  // namespace CommonControls::Panels
