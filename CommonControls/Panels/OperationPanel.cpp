/*
 * Builds the floating operation pad: a borderless form kept out of the taskbar and shaped by its
 * background image, holding image buttons, two toggles and three thumbnail-size radios wired to
 * the pad's On... handlers. Pressing on the background starts a drag, which confines the cursor
 * and moves the pad; every move repositions the depth bar and the topmost-view window. Both of
 * those windows are held only by pointer and forgotten as soon as either their FormClosed or
 * Disposed event arrives. A close by the user only hides the pad.
 */
#include "CommonControls/Panels/OperationPanel.h"

#include <string>

#include "CommonControls/Controls/ImageRegion.h"
#include "CommonControls/Panels/DepthScrollBar.h"
#include "CommonControls/Panels/OperationPanelGeometry.h"
#include "CommonControls/Panels/PanelSkinProperties.h"
#include "CommonControls/Panels/TopmostViewAreaWindow.h"
#include "CommonControls/Resources/Images.h"
#include "Toolkit/Cursor.h"
#include "Toolkit/Screen.h"

namespace CommonControls::Panels {

namespace {

using Toolkit::Color;

// kKey serves as both the back colour and the transparency key. UpdateRegion hands that same back
// colour to ImageRegion along with the background image.
const Color kKey = Color::FromArgb(127, 0, 0);
// This is the back colour of the eight buttons in the loop below; the left and right buttons keep
// their default.
const Color kButtonKey = Color::FromArgb(11, 20, 53);

// Loads "OperationPanel/<name>.png" from the shared image resources.
std::shared_ptr<Toolkit::Bitmap> Art(const std::string& name) {
    return CommonControls::Resources::Images().GetBitmap("OperationPanel/" + name + ".png");
}

template <typename T>
T& AddChild(Toolkit::Control& parent, const char* name, Toolkit::Rectangle bounds, const char* text) {
    // The child is named, placed and given its text before ownership passes to the parent's
    // Controls collection. The result of Add is what the pad keeps as its member pointer.
    auto child = std::make_unique<T>();
    child->SetName(name);
    child->SetBounds(bounds);
    child->SetText(text);
    return parent.Controls().Add(std::move(child));
}

// When disabledLook is false no disabled image is set; the select, settings and hide buttons are
// called that way.
void ButtonArt(StateImageButton& b, const std::string& art, bool disabledLook) {
    b.SetNormalImage(Art(art + "_normal"));
    b.SetPushImage(Art(art + "_push"));
    b.SetMouseOnImage(Art(art + "_mouseon"));
    if (disabledLook) b.SetDisabledImage(Art(art + "_disabled"));
}

// Each of the six check states loads art named <art>_<checked|unchecked>_<state>.
void ToggleArt(StateImageCheckBox& b, const std::string& art) {
    b.SetCheckedNormalImage(Art(art + "_checked_normal"));
    b.SetCheckedMouseOnImage(Art(art + "_checked_mouseon"));
    b.SetCheckedMouseDownImage(Art(art + "_checked_mousedown"));
    b.SetUncheckedNormalImage(Art(art + "_unchecked_normal"));
    b.SetUncheckedMouseOnImage(Art(art + "_unchecked_mouseon"));
    b.SetUncheckedMouseDownImage(Art(art + "_unchecked_mousedown"));
}

void RadioArt(StateImageRadioButton& b, const std::string& art) {
    b.SetNormalImage(Art(art + "_normal"));
    b.SetPushImage(Art(art + "_push"));
    b.SetMouseOnImage(Art(art + "_mouseon"));
    b.SetSelectedImage(Art(art + "_selected"));
}

}  // namespace

OperationPanel::OperationPanel() {
    // The layout is built before SkinBinding so that the control list it receives holds no null
    // pointers.
    PanelSkinProperties::RegisterOnce();
    BuildLayout();
    m_skin = std::make_unique<SkinBinding>(
        *this, "OperationPanel",
        std::vector<Toolkit::Control*>{m_btnScrollRight, m_btnScrollLeft, m_btnViewDepthPanel, m_btnScrollBackward,
                                       m_btnScrollForward, m_btnScrollDown, m_btnScrollUp, m_btnSelect, m_btnSearch,
                                       m_btnViewOperationPanel, m_btnSettings, m_btnViewScrollPanel, m_sizeLarge,
                                       m_sizeMedium, m_sizeSmall},
        std::vector<Toolkit::Control*>{}, SkinChangeVariant::FloatingWindow);
    // The skin may bring another background: the shape follows it.
    m_skin->SetFixUp([this] { UpdateRegion(); });
    m_skin->Start();
    // Runs after Start so the shape matches whichever background is in effect from the beginning.
    UpdateRegion();
}

// Dispose is guarded by m_disposed, so a later second Dispose does nothing more.
OperationPanel::~OperationPanel() { Dispose(true); }

void OperationPanel::BuildLayout() {
    SetFormBorderStyle(Toolkit::FormBorderStyle::None);
    SetControlBox(false);
    SetShowInTaskbar(false);
    // The position is set manually because the pad is placed by whoever shows it and then moved by
    // dragging.
    SetStartPosition(Toolkit::FormStartPosition::Manual);
    SetText("OperationPanel");
    // Every child's bounds below are fixed coordinates inside this 182 by 182 client area.
    SetClientSize({182, 182});
    SetBackColor(kKey);
    SetTransparencyKey(kKey);
    SetBackgroundImage(Art("background"));
    SetBackgroundImageLayout(Toolkit::ImageLayout::None);

    m_btnScrollForward = &AddChild<StateImageButton>(*this, "BtnScrollForward", {61, 14, 60, 30}, "スクロール（奥）");
    m_btnScrollBackward = &AddChild<StateImageButton>(*this, "BtnScrollBackward", {61, 43, 60, 30}, "スクロール（前）");
    m_btnScrollUp = &AddChild<StateImageButton>(*this, "BtnScrollUp", {75, 75, 32, 32}, "スクロール（上）");
    m_btnScrollDown = &AddChild<StateImageButton>(*this, "BtnScrollDown", {75, 107, 32, 32}, "スクロール（下）");
    m_btnScrollLeft = &AddChild<StateImageButton>(*this, "BtnScrollLeft", {43, 75, 32, 32}, "");
    m_btnScrollRight = &AddChild<StateImageButton>(*this, "BtnScrollRight", {107, 75, 32, 32}, "");
    m_btnSearch = &AddChild<StateImageButton>(*this, "BtnSearch", {75, 144, 32, 32}, "検索");
    m_btnSelect = &AddChild<StateImageButton>(*this, "BtnSelect", {123, 123, 32, 32}, "選択リスト");
    m_btnSettings = &AddChild<StateImageButton>(*this, "BtnSettings", {144, 75, 32, 32}, "設定");
    m_btnViewOperationPanel = &AddChild<StateImageButton>(*this, "BtnViewOperationPanel", {155, 155, 22, 22}, "ビュー選択");
    // The two view toggles are StateImageCheckBox and the three size choices are
    // StateImageRadioButton, matching the art helpers they are given.
    m_btnViewDepthPanel = &AddChild<StateImageCheckBox>(*this, "BtnViewDepthPanel", {140, 12, 20, 25}, "");
    m_btnViewScrollPanel = &AddChild<StateImageCheckBox>(*this, "BtnViewScrollPanel", {22, 146, 20, 25}, "");
    m_sizeLarge = &AddChild<StateImageRadioButton>(*this, "ThumbnailSizeLargeRadioButton", {13, 58, 22, 22}, "大");
    m_sizeMedium = &AddChild<StateImageRadioButton>(*this, "ThumbnailSizeMediumRadioButton", {11, 80, 22, 22}, "標準");
    m_sizeSmall = &AddChild<StateImageRadioButton>(*this, "ThumbnailSizeSmallRadioButton", {13, 102, 22, 22}, "小");

    for (StateImageButton* b : {m_btnScrollUp, m_btnScrollDown, m_btnScrollForward, m_btnScrollBackward, m_btnSearch,
                                m_btnSelect, m_btnSettings, m_btnViewOperationPanel})
        b->SetBackColor(kButtonKey);
    ButtonArt(*m_btnScrollForward, "scroll_forward", true);
    ButtonArt(*m_btnScrollBackward, "scroll_backward", true);
    ButtonArt(*m_btnScrollUp, "scroll_up", true);
    ButtonArt(*m_btnScrollDown, "scroll_down", true);
    ButtonArt(*m_btnScrollLeft, "scroll_left", true);
    ButtonArt(*m_btnScrollRight, "scroll_right", true);
    ButtonArt(*m_btnSearch, "search", true);
    ButtonArt(*m_btnSelect, "select", false);
    ButtonArt(*m_btnSettings, "settings", false);
    ButtonArt(*m_btnViewOperationPanel, "hide", false);
    ToggleArt(*m_btnViewDepthPanel, "view_depth");
    ToggleArt(*m_btnViewScrollPanel, "view_scroll");
    RadioArt(*m_sizeLarge, "size_large");
    RadioArt(*m_sizeMedium, "size_medium");
    RadioArt(*m_sizeSmall, "size_small");
    for (StateImageRadioButton* r : {m_sizeLarge, m_sizeMedium, m_sizeSmall}) {
        r->SetBackColor(Color::Transparent());
        r->SetForeColor(Color::Red());
    }

    m_toolTip.SetToolTip(*m_btnScrollForward, "奥へ");
    m_toolTip.SetToolTip(*m_btnScrollBackward, "手前へ");
    m_toolTip.SetToolTip(*m_btnScrollUp, "上へ");
    m_toolTip.SetToolTip(*m_btnScrollDown, "下へ");
    m_toolTip.SetToolTip(*m_btnScrollLeft, "左へ");
    m_toolTip.SetToolTip(*m_btnScrollRight, "右へ");
    m_toolTip.SetToolTip(*m_btnSearch, "絞込み");
    m_toolTip.SetToolTip(*m_btnSelect, "コマンドトレイ");
    m_toolTip.SetToolTip(*m_btnSettings, "設定");
    m_toolTip.SetToolTip(*m_btnViewOperationPanel, "非表示");
    m_toolTip.SetToolTip(*m_btnViewDepthPanel, "奥行きパネル");
    m_toolTip.SetToolTip(*m_btnViewScrollPanel, "スクロールパネル");
    m_toolTip.SetToolTip(*m_sizeLarge, "大");
    m_toolTip.SetToolTip(*m_sizeMedium, "中");
    m_toolTip.SetToolTip(*m_sizeSmall, "小");

    // Each handler ignores its sender and arguments and passes EventArgs::Empty to the matching
    // On... method.
    m_btnSettings->Click += [this](Toolkit::Object*, Toolkit::EventArgs&) { OnSettings(Toolkit::EventArgs::Empty()); };
    m_btnViewOperationPanel->Click += [this](Toolkit::Object*, Toolkit::EventArgs&) {
        OnViewOperationPanel(Toolkit::EventArgs::Empty());
    };
    m_btnSearch->Click += [this](Toolkit::Object*, Toolkit::EventArgs&) { OnSearch(Toolkit::EventArgs::Empty()); };
    m_btnSelect->Click += [this](Toolkit::Object*, Toolkit::EventArgs&) { OnSelect(Toolkit::EventArgs::Empty()); };
    m_btnViewDepthPanel->Click += [this](Toolkit::Object*, Toolkit::EventArgs&) { OnViewDepthPanel(Toolkit::EventArgs::Empty()); };
    m_btnViewScrollPanel->Click += [this](Toolkit::Object*, Toolkit::EventArgs&) { OnViewScrollPanel(Toolkit::EventArgs::Empty()); };
    for (StateImageRadioButton* r : {m_sizeLarge, m_sizeMedium, m_sizeSmall}) {
        r->CheckedChanged += [this, r](Toolkit::Object*, Toolkit::EventArgs&) {
            // Only the radio that is now checked reports, so OnThumbnailSizeChanged runs once per
            // change of size.
            if (r->Checked()) OnThumbnailSizeChanged(Toolkit::EventArgs::Empty());
        };
        // Releasing the mouse on a radio hands activation back to the owner, as the pad's own
        // OnMouseUp does.
        r->MouseUp += [this](Toolkit::Object*, Toolkit::MouseEventArgs&) { ActivateOwner(); };
    }
}

void OperationPanel::UpdateRegion() {
    // Without a background image the region is cleared and the form keeps its full rectangle.
    if (const auto& image = BackgroundImage()) SetRegion(ImageRegion::GetImageRegion(this, *image, BackColor()));
    else SetRegion(std::nullopt);
}

void OperationPanel::OnBackColorChanged(Toolkit::EventArgs& e) {
    // The region is built with the back colour, so a new colour needs a new region.
    Form::OnBackColorChanged(e);
    UpdateRegion();
}

Host::ThumbnailSize OperationPanel::ThumbnailSize() const {
    if (m_sizeLarge->Checked()) return Host::ThumbnailSize::Large;
    if (m_sizeSmall->Checked()) return Host::ThumbnailSize::Small;
    // Medium is the answer when neither Large nor Small is checked, including when no radio is
    // checked at all.
    return Host::ThumbnailSize::Medium;
}

void OperationPanel::SetThumbnailSize(Host::ThumbnailSize value) {
    switch (value) {
    case Host::ThumbnailSize::Small: m_sizeSmall->SetChecked(true); break;
    case Host::ThumbnailSize::Large: m_sizeLarge->SetChecked(true); break;
    // Any value other than Small and Large selects Medium.
    default: m_sizeMedium->SetChecked(true); break;
    }
}

void OperationPanel::SetDepthScrollBarInstance(DepthScrollBar* bar) {
    // Passing the same pointer keeps the existing subscriptions. Otherwise the old ones are
    // dropped before the new bar is stored, and null simply detaches.
    if (m_depthScrollBar == bar) return;
    m_barClosed = {};
    m_barDisposed = {};
    m_depthScrollBar = bar;
    if (!bar) return;
    // Runs on whichever of FormClosed or Disposed comes first. It drops both subscriptions, the
    // pointer and any pending repaint, so the pad never touches a closed bar.
    auto forget = [this](Toolkit::Object*, auto&) {
        m_barClosed = {};
        m_barDisposed = {};
        m_depthScrollBar = nullptr;
        m_updateDepthPanel = false;
    };
    m_barClosed = bar->FormClosed.Subscribe(forget);
    m_barDisposed = bar->Disposed.Subscribe(forget);
}

void OperationPanel::SetTopmostViewWindowInstance(TopmostViewAreaWindow* window) {
    if (m_topmostViewWindow == window) return;
    m_mapClosed = {};
    m_mapDisposed = {};
    m_topmostViewWindow = window;
    if (!window) return;
    // This is the same detach rule as for the depth bar, with no repaint flag to clear.
    auto forget = [this](Toolkit::Object*, auto&) {
        m_mapClosed = {};
        m_mapDisposed = {};
        m_topmostViewWindow = nullptr;
    };
    m_mapClosed = window->FormClosed.Subscribe(forget);
    m_mapDisposed = window->Disposed.Subscribe(forget);
}

Toolkit::Point OperationPanel::LinePointCloseButton() const {
    const Toolkit::Rectangle b = m_btnViewOperationPanel->Bounds();
    // Returns the top-right corner of the hide button in screen coordinates.
    return PointToScreen({b.Right(), b.Y});
}

void OperationPanel::Show() {
    const int width = Width();
    Form::Show();
    // If Form::Show changed the width, the width the pad had before is restored.
    if (Width() != width) SetWidth(width);
}

bool OperationPanel::OverChild(Toolkit::Point p) {
    const Toolkit::ControlCollection& children = Controls();
    // Client point p hits a child only if the child is visible and p lies inside its bounds; every
    // child is checked in order.
    for (int i = 0; i < children.Count(); ++i)
        if (children[i].Visible() && children[i].Bounds().Contains(p)) return true;
    return false;
}

void OperationPanel::OnMouseEnter(Toolkit::EventArgs& e) {
    SetCursor(Toolkit::Cursors::SizeAll);
    Form::OnMouseEnter(e);
}

void OperationPanel::OnMouseLeave(Toolkit::EventArgs& e) {
    SetCursor(Toolkit::Cursors::Default);
    Form::OnMouseLeave(e);
}

void OperationPanel::OnMouseMove(Toolkit::MouseEventArgs& e) {
    if (!m_movingWindow) {
        // Over a button's see-through corner a press would reach the pad, not the button.
        if (OverChild({e.X(), e.Y()})) {
            // The base handler is skipped, so no mouse-move handling reaches the pad here.
            SetCursor(Toolkit::Cursors::No);
            return;
        }
        SetCursor(Toolkit::Cursors::SizeAll);
        Form::OnMouseMove(e);
        return;
    }
    // The release went elsewhere (a grab taken away from us): the drag is over.
    if (!Toolkit::HasFlag(e.Button(), Toolkit::MouseButtons::Left)) {
        EndDrag();
        Form::OnMouseMove(e);
        return;
    }
    const Toolkit::Point p = Toolkit::Cursor::Position();
    // The pad keeps the offset it had from the cursor at the press. For example, pressed with the
    // cursor at (500, 300) and the pad at (450, 280), a cursor at (520, 310) puts the pad at (470,
    // 290).
    const Toolkit::Point target{p.X + (m_desktopLocation.X - m_titleBarMousePos.X),
                                p.Y + (m_desktopLocation.Y - m_titleBarMousePos.Y)};
    // A move raises LocationChanged, which places the satellites; a step that moves nothing still does.
    if (target == Location()) PlaceSatellites();
    else SetLocation(target);
    // Handlers run by the move may have disposed the pad, so it stops before calling the base
    // class.
    if (IsDisposed()) return;
    Form::OnMouseMove(e);
}

void OperationPanel::OnMouseDown(Toolkit::MouseEventArgs& e) {
    // The base class runs first; only a left press on the background starts a drag. A press on a
    // child shows the No cursor and leaves the pad where it is.
    Form::OnMouseDown(e);
    if (IsDisposed() || e.Button() != Toolkit::MouseButtons::Left) return;
    if (OverChild({e.X(), e.Y()})) {
        SetCursor(Toolkit::Cursors::No);
        return;
    }
    m_movingWindow = true;
    m_titleBarMousePos = Toolkit::Cursor::Position();
    m_desktopLocation = Location();
    const Toolkit::Rectangle workingArea = Toolkit::Screen::FromControl(*this).WorkingArea();
    // The cursor is clipped according to the press point, the screen's working area and the pad's
    // size. m_ownsClip lets EndDrag clear only a clip this pad set.
    Toolkit::Cursor::SetClip(OperationPanelGeometry::DragConfinement({e.X(), e.Y()}, workingArea, Size()));
    m_ownsClip = true;
    // The pad is partly above the screen top, so the bar is flagged for a repaint once the pad
    // comes back below it.
    if (m_depthScrollBar && Top() < 0) m_updateDepthPanel = true;
}

void OperationPanel::OnMouseUp(Toolkit::MouseEventArgs& e) {
    Form::OnMouseUp(e);
    // Any button's release returns activation to the owner, but only the left button ends a drag.
    if (e.Button() == Toolkit::MouseButtons::Left) EndDrag();
    ActivateOwner();
}

void OperationPanel::OnMouseCaptureChanged(Toolkit::EventArgs& e) {
    // Losing capture in the middle of a drag ends it and releases the clip.
    if (m_movingWindow && !Capture()) EndDrag();
    Form::OnMouseCaptureChanged(e);
}

void OperationPanel::OnLocationChanged(Toolkit::EventArgs& e) {
    Form::OnLocationChanged(e);
    PlaceSatellites();
}

void OperationPanel::PlaceSatellites() {
    // Each window is placed from the pad's bounds and its own size; a window that has been
    // disposed is skipped.
    if (IsDisposed()) return;
    const Toolkit::Rectangle pad = Bounds();
    if (m_depthScrollBar && !m_depthScrollBar->IsDisposed()) {
        m_depthScrollBar->SetLocation(OperationPanelGeometry::DepthBarLocation(pad, m_depthScrollBar->Size()));
        // The flag clears only once the pad's top is back below the screen edge, so a drag that
        // stays above it keeps the repaint pending.
        if (m_updateDepthPanel && Top() > 0 && m_depthScrollBar) {
            m_updateDepthPanel = false;
            // The part of the bar that was off the screen comes back unpainted on some systems;
            // repainting the window repaints its children with it.
            m_depthScrollBar->Refresh();
        }
    }
    if (m_topmostViewWindow && !m_topmostViewWindow->IsDisposed())
        m_topmostViewWindow->SetLocation(OperationPanelGeometry::MapLocation(pad, m_topmostViewWindow->Size()));
}

void OperationPanel::EndDrag() {
    m_movingWindow = false;
    // EndDrag can be called repeatedly; the cursor clip is reset with an empty rectangle only if
    // this pad set it.
    if (m_ownsClip) {
        m_ownsClip = false;
        Toolkit::Cursor::SetClip({});
    }
}

void OperationPanel::ActivateOwner() {
    if (Toolkit::Form* owner = Owner(); owner && !owner->IsDisposed()) owner->Activate();
}

void OperationPanel::OnVisibleChanged(Toolkit::EventArgs& e) {
    // Hiding the pad mid-drag would otherwise leave the cursor confined.
    if (!Visible()) EndDrag();
    Form::OnVisibleChanged(e);
}

void OperationPanel::OnFormClosing(Toolkit::FormClosingEventArgs& e) {
    if (e.CloseReason() == Toolkit::CloseReason::UserClosing) {
        // A user close is turned into a hide; other close reasons go ahead.
        e.SetCancel(true);
        Hide();
    }
    Form::OnFormClosing(e);
    // The base class or a handler may also cancel, so the drag ends only when the close really
    // proceeds.
    if (!e.Cancel()) EndDrag();
}

void OperationPanel::Dispose(bool disposing) {
    // Runs once. The two windows are not owned, so they are only forgotten, never disposed; the
    // base Dispose always runs.
    if (!m_disposed && disposing) {
        m_disposed = true;
        EndDrag();
        if (m_skin) m_skin->Dispose();
        m_barClosed = {};
        m_barDisposed = {};
        m_mapClosed = {};
        m_mapDisposed = {};
        m_depthScrollBar = nullptr;
        m_topmostViewWindow = nullptr;
        m_toolTip.Dispose();
    }
    Form::Dispose(disposing);
}

}  // namespace CommonControls::Panels
