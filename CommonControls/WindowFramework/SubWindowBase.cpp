/*
 * Builds and runs the skinned sub-window frame. InitializeComponent creates the title band, its
 * three pieces, the icon, label, buttons and grip at a fixed 376x359 design layout, and wires
 * their mouse events to the handlers below. OnLoad adapts that layout to the ControlBox,
 * HelpButton, MinimizeBox, MaximizeBox and SizeGripStyle flags, derives a fallback minimum size
 * and centres the window on its owner. Title and grip drags share the pointer fields and
 * m_ownsClip; the release, a lost capture, deactivation, hiding, disposal and state changes all
 * call EndDrag. The state buttons and title double clicks go through RequestWindowState, which
 * raises WindowStateChanging before SetWindowState swaps the buttons.
 */
#include "CommonControls/WindowFramework/SubWindowBase.h"

#include <initializer_list>

#include "CommonControls/WindowFramework/SubWindowArtwork.h"
#include "CommonControls/WindowFramework/SubWindowGeometry.h"
#include "Toolkit/Cursor.h"
#include "Toolkit/Graphics.h"
#include "Toolkit/Screen.h"
#include "Toolkit/SystemInformation.h"

namespace CommonControls {

using Toolkit::AnchorStyles;
using Toolkit::Color;
using Toolkit::ControlStyles;
using Toolkit::FormWindowState;
using Toolkit::MouseButtons;
using Toolkit::Point;
using Toolkit::Rectangle;


namespace {

// The buttons and the right title piece keep their distance to the right edge; the centre piece
// and the label also stretch with the width.
constexpr AnchorStyles kTopRight = AnchorStyles::Top | AnchorStyles::Right;
constexpr AnchorStyles kTopLeftRight = AnchorStyles::Top | AnchorStyles::Left | AnchorStyles::Right;

// A panel of the frame: no border, a see-through back colour unless given one.
std::unique_ptr<Toolkit::Panel> NewPanel(const std::string& name, Rectangle bounds) {
    auto panel = std::make_unique<Toolkit::Panel>();
    panel->SetName(name);
    panel->SetBounds(bounds);
    return panel;
}

// Loads the three pictures named glyph followed by Normal, Pushed and MouseOn, e.g. CloseNormal;
// an unknown glyph throws ArgumentException from Picture before the button gets its images.
StateImageSet ButtonImages(const std::string& glyph) {
    return {{StateImageButtonState::Normal, SubWindowArtwork::Picture(glyph + "Normal")},
            {StateImageButtonState::Pushed, SubWindowArtwork::Picture(glyph + "Pushed")},
            {StateImageButtonState::MouseOn, SubWindowArtwork::Picture(glyph + "MouseOn")}};
}

// True only when the event's button is exactly the left one.
bool LeftButton(const Toolkit::MouseEventArgs& e) { return e.Button() == MouseButtons::Left; }

}  // namespace

// NormalButton starts hidden because it shares the maximize button's place until SetWindowState
// shows it. The qualified SetControlBox turns off the base form's control box, while this class's
// own setter only records the flag LayoutTitleBar reads at load.
SubWindowBase::SubWindowBase(bool bCloseF4) {
    InitializeComponent();
    SetDoubleBuffered(true);
    NormalButton->Hide();
    m_bCloseAltF4 = bCloseF4;
    Toolkit::Form::SetControlBox(false);
    SetStyle(ControlStyles::UserPaint | ControlStyles::AllPaintingInWmPaint, true);
}

SubWindowBase::~SubWindowBase() { Dispose(); }

// Each part is owned by the Controls collection it is added to; the member pointers only refer to
// it, and all are set before the event wiring at the end uses them.
void SubWindowBase::InitializeComponent() {
    SuspendLayout();
    SetName("SubWindowBase");
    // No window-manager frame ever: the frame draws its own title (see SetFormBorderStyle).
    Toolkit::Form::SetFormBorderStyle(Toolkit::FormBorderStyle::None);
    SetFont(Toolkit::Font("MS UI Gothic", 12.0f, Toolkit::FontStyle::Regular, Toolkit::GraphicsUnit::Pixel));
    // The design client size: the four 21-pixel buttons at 292, 313, 334 and 355 end at 376, the
    // client width, and the grip sits in the lower-right corner.
    SetClientSize({376, 359});
    SetBackgroundImage(SubWindowArtwork::Picture("Background"));
    SetBackgroundImageLayout(Toolkit::ImageLayout::Stretch);

    // The title band is 22 pixels high, docked to the top, and holds the three pieces and all five
    // buttons.
    auto titlePanel = NewPanel("TitlePanel", {0, 0, 376, 22});
    titlePanel->SetDock(Toolkit::DockStyle::Top);
    // The title band also runs behind the buttons, whose rounded corners let it show through.
    titlePanel->SetBackgroundImage(SubWindowArtwork::Picture("TitleCenter"));
    titlePanel->SetBackgroundImageLayout(Toolkit::ImageLayout::Tile);
    TitlePanel = &Controls().Add(std::move(titlePanel));

    auto left = NewPanel("TitlePanelLeft", {0, 0, 23, 22});
    left->SetBackColor(Color::Control());
    left->SetBackgroundImage(SubWindowArtwork::Picture("TitleLeft"));
    left->SetBackgroundImageLayout(Toolkit::ImageLayout::None);
    TitlePanelLeft = &TitlePanel->Controls().Add(std::move(left));

    auto icon = std::make_unique<Toolkit::PictureBox>();
    icon->SetName("IconPictureBox");
    icon->SetBounds(4, 5, 12, 12);
    icon->SetBackColor(Color::Transparent());
    icon->SetSizeMode(Toolkit::PictureBoxSizeMode::StretchImage);
    IconPictureBox = &TitlePanelLeft->Controls().Add(std::move(icon));

    auto center = NewPanel("TitlePanelCenter", {23, 0, 263, 22});
    center->SetAnchor(kTopLeftRight);
    center->SetBackgroundImage(SubWindowArtwork::Picture("TitleCenter"));
    center->SetBackgroundImageLayout(Toolkit::ImageLayout::Tile);
    TitlePanelCenter = &TitlePanel->Controls().Add(std::move(center));

    auto label = std::make_unique<Toolkit::Label>();
    label->SetName("TitleLabel");
    // A line higher than the 12-pixel design: the desktop's substitute for the design font draws
    // taller glyphs, whose lower part a 12-pixel label cut off.
    label->SetBounds(2, 4, 267, 16);
    label->SetAnchor(kTopLeftRight);
    label->SetFont(Toolkit::Font("MS UI Gothic", 12.0f, Toolkit::FontStyle::Bold, Toolkit::GraphicsUnit::Pixel));
    label->SetForeColor(s_foreColorActive);
    label->SetBackColor(Color::Transparent());
    TitleLabel = &TitlePanelCenter->Controls().Add(std::move(label));

    // The right cap is 8 pixels wide at 285, ending at 293 beside the help button at 292;
    // LayoutTitleBar moves it right when buttons are hidden.
    auto right = NewPanel("TitlePanelRight", {285, 0, 8, 22});
    right->SetAnchor(kTopRight);
    right->SetBackgroundImage(SubWindowArtwork::Picture("TitleRight"));
    right->SetBackgroundImageLayout(Toolkit::ImageLayout::None);
    TitlePanelRight = &TitlePanel->Controls().Add(std::move(right));

    // Builds one 21x22 title button with its picture set, adds it to the title band and returns
    // the non-owning pointer; an empty tip leaves the button without a tooltip.
    auto button = [&](const std::string& name, const std::string& glyph, int x, const std::string& tip, bool tabStop) {
        auto b = std::make_unique<StateImageButton>();
        b->SetName(name);
        b->SetBounds(x, 0, 21, 22);
        b->SetAnchor(kTopRight);
        b->SetBackColor(Color::Control());
        b->ApplyImageSet(ButtonImages(glyph));
        b->SetTabStop(tabStop);
        StateImageButton* added = &TitlePanel->Controls().Add(std::move(b));
        if (!tip.empty()) toolTip1.SetToolTip(*added, tip);
        return added;
    };
    // Maximize and Normal share x 334 and only one of them is visible at a time; only the maximize
    // button is a tab stop.
    HelpBoxButton = button("HelpBoxButton", "Help", 292, "", false);
    MinimizeButton = button("MinimizeButton", "Minimize", 313, "最小化", false);
    MaximizeButton = button("MaximizeButton", "Maximize", 334, "最大化", true);
    NormalButton = button("NormalButton", "Restore", 334, "元に戻す", false);
    CloseButton = button("CloseButton", "Close", 355, "閉じる", false);
    // CloseButtonClick compares this cancel button with the sender to decide whether to hand the
    // click on or end the dialog itself.
    SetCancelButton(CloseButton);

    // Placed near the design corner only; OnLoad moves it flush to the client's lower-right corner
    // once the final size is known.
    auto grip = NewPanel("SizePanel", {359, 341, 18, 19});
    grip->SetAnchor(AnchorStyles::Bottom | AnchorStyles::Right);
    grip->SetBackColor(Color::ControlDark());
    grip->SetBackgroundImage(SubWindowArtwork::Picture("Grip"));
    grip->SetBackgroundImageLayout(Toolkit::ImageLayout::Zoom);
    SizePanel = &Controls().Add(std::move(grip));
    toolTip1.SetToolTip(*SizePanel, "サイズ変更");

    // The title's drag and double click: the left and middle pieces and the label move the window,
    // the right piece only takes the double click.
    for (Toolkit::Control* part : std::initializer_list<Toolkit::Control*>{TitlePanelLeft, TitlePanelCenter, TitleLabel}) {
        part->MouseDown += [this](Toolkit::Object*, Toolkit::MouseEventArgs& e) { TitleMouseDown(e); };
        part->MouseMove += [this](Toolkit::Object*, Toolkit::MouseEventArgs& e) { TitleMouseMove(e); };
        part->MouseUp += [this](Toolkit::Object*, Toolkit::MouseEventArgs& e) { TitleMouseUp(e); };
        part->MouseCaptureChanged += [this](Toolkit::Object*, Toolkit::EventArgs&) { EndDrag(); };
    }
    for (Toolkit::Control* part : std::initializer_list<Toolkit::Control*>{TitlePanelLeft, TitlePanelCenter, TitlePanelRight, TitleLabel})
        part->MouseDoubleClick += [this](Toolkit::Object*, Toolkit::MouseEventArgs& e) { TitleMouseDoubleClick(e); };

    // The cursor is set on the whole window while the pointer is over the grip and reset when it
    // leaves.
    SizePanel->MouseEnter += [this](Toolkit::Object*, Toolkit::EventArgs&) { SetCursor(Toolkit::Cursors::SizeNWSE); };
    SizePanel->MouseLeave += [this](Toolkit::Object*, Toolkit::EventArgs&) { SetCursor(Toolkit::Cursors::Default); };
    SizePanel->MouseDown += [this](Toolkit::Object*, Toolkit::MouseEventArgs& e) { GripMouseDown(e); };
    SizePanel->MouseMove += [this](Toolkit::Object*, Toolkit::MouseEventArgs& e) { GripMouseMove(e); };
    SizePanel->MouseUp += [this](Toolkit::Object*, Toolkit::MouseEventArgs& e) { GripMouseUp(e); };
    SizePanel->MouseCaptureChanged += [this](Toolkit::Object*, Toolkit::EventArgs&) { EndDrag(); };

    // The state buttons do not set the state directly: RequestWindowState lets WindowStateChanging
    // listeners cancel first.
    MinimizeButton->Click += [this](Toolkit::Object*, Toolkit::EventArgs&) { RequestWindowState(FormWindowState::Minimized); };
    MaximizeButton->Click += [this](Toolkit::Object*, Toolkit::EventArgs&) { RequestWindowState(FormWindowState::Maximized); };
    NormalButton->Click += [this](Toolkit::Object*, Toolkit::EventArgs&) { RequestWindowState(FormWindowState::Normal); };
    CloseButton->Click += [this](Toolkit::Object* sender, Toolkit::EventArgs&) { CloseButtonClick(sender); };

    // No layout pass runs here; OnLoad places the parts.
    ResumeLayout(false);
}

// ---------------------------------------------------------------- properties

void SubWindowBase::SetText(const std::string& text) {
    // The label shows the title inside the drawn bar; the base text is what Text() reads.
    TitleLabel->SetText(text);
    Toolkit::Form::SetText(text);
}

const std::shared_ptr<Toolkit::Bitmap>& SubWindowBase::IconImage() const { return m_iconImage; }

void SubWindowBase::SetIconImage(std::shared_ptr<Toolkit::Bitmap> image) {
    // The same pointer again changes nothing; the bitmap is shared with the caller and released on
    // Dispose.
    if (m_iconImage == image) return;
    m_iconImage = std::move(image);
    IconPictureBox->SetImage(m_iconImage);
}

void SubWindowBase::SetWindowState(FormWindowState state) {
    // The base state change comes first; if the window is disposed by the time it returns, its
    // parts are left alone.
    Toolkit::Form::SetWindowState(state);
    if (IsDisposed()) return;
    switch (state) {
        // Maximized: any move or resize ends, the restore button takes the maximize button's place
        // and the grip goes away.
        case FormWindowState::Maximized:
            EndDrag();
            MaximizeButton->Hide();
            NormalButton->Show();
            SizePanel->Hide();
            break;
        case FormWindowState::Normal:
            MaximizeButton->Show();
            NormalButton->Hide();
            SizePanel->Show();
            break;
        // Minimized only ends a running drag; the buttons stay as they are.
        case FormWindowState::Minimized:
            EndDrag();
            break;
    }
}

Point SubWindowBase::LinePointCloseButton() const {
    // The buttons are children of TitlePanel, so their bounds convert through it: in the design
    // layout the right edge is 355 + 21 = 376 at top 0.
    return TitlePanel->PointToScreen({CloseButton->Left() + CloseButton->Width(), CloseButton->Top()});
}

// Raises WindowStateChanging; an override that skips the base call silences the event but can
// still cancel through e.
void SubWindowBase::OnWindowStateChanging(WindowStateChangingEventArgs& e) { WindowStateChanging.Raise(this, e); }

void SubWindowBase::ChangeWindowStateChangeButtonImage(FormWindowState windowState,
                                                       const StateImageSet& imageSet,
                                                       const std::string& tooltipText) {
    // Normal maps to the restore button, Minimized to the minimize button and any other state to
    // the maximize button.
    StateImageButton* button = windowState == FormWindowState::Normal      ? NormalButton
                                   : windowState == FormWindowState::Minimized ? MinimizeButton
                                                                               : MaximizeButton;
    button->ApplyImageSet(imageSet);
    toolTip1.SetToolTip(*button, tooltipText);
}

void SubWindowBase::RequestWindowState(FormWindowState state) {
    // The request carries the target state for listeners to see; a cancelled request leaves the
    // state and the buttons as they were.
    WindowStateChangingEventArgs e(state);
    OnWindowStateChanging(e);
    if (IsDisposed() || e.Cancel()) return;  // a listener may have disposed the window
    SetWindowState(state);
}

// ---------------------------------------------------------------- load and layout

void SubWindowBase::OnLoad(Toolkit::EventArgs& e) {
    // The base load runs first and may dispose the window, in which case nothing is laid out.
    GestureWindowBase::OnLoad(e);
    if (IsDisposed()) return;
    // Order matters: LayoutTitleBar widens the centre piece that ComputeFallbackMinimumSize reads,
    // and centring needs the final size.
    LayoutTitleBar();
    // Moved flush to the corner and in front of any controls a derived window added; it is shown
    // only for SizeGripStyle::Show, so Auto hides it like Hide.
    SizePanel->SetLocation({ClientSize().Width - SizePanel->Width(), ClientSize().Height - SizePanel->Height()});
    SizePanel->BringToFront();
    SizePanel->SetVisible(m_sizeGripStyle == Toolkit::SizeGripStyle::Show);
    ComputeFallbackMinimumSize();
    CenterOnOwner();
}

// Closes the gaps of hidden buttons from the left. Each hidden button moves the right cap to end
// at that button's right edge and widens the centre piece and label by its width. With no help
// button the cap moves from 285 to 292 - 8 + 21 = 305, ending at 313 where the minimize button
// starts, and the centre grows from 263 to 284. A hidden button stays a gap unless every button
// left of it is hidden too.
void SubWindowBase::LayoutTitleBar() {
    auto endRightPieceAt = [this](const Toolkit::Control& button) {
        TitlePanelRight->SetLeft(button.Left() - TitlePanelRight->Width() + button.Width());
    };
    auto widen = [this](int by) {
        TitlePanelCenter->SetWidth(TitlePanelCenter->Width() + by);
        TitleLabel->SetWidth(TitleLabel->Width() + by);
    };
    // No control box: all four buttons go, the cap moves to 355 - 8 + 21 = 368, ending at the
    // design width 376, and the centre and label grow by 84.
    if (!m_controlBox) {
        HelpBoxButton->Hide();
        MinimizeButton->Hide();
        MaximizeButton->Hide();
        CloseButton->Hide();
        endRightPieceAt(*CloseButton);
        widen(CloseButton->Width() + MaximizeButton->Width() + MinimizeButton->Width() + HelpBoxButton->Width());
        // Without a title either, the whole title band is hidden.
        if (Text().empty()) {
            TitlePanel->Hide();
            TitlePanelLeft->Hide();
            TitlePanelCenter->Hide();
            TitlePanelRight->Hide();
            TitleLabel->Hide();
        }
        return;
    }
    if (!m_helpButton) {
        HelpBoxButton->Hide();
        endRightPieceAt(*HelpBoxButton);
        widen(HelpBoxButton->Width());
    }
    if (!m_minimizeBox) {
        MinimizeButton->Hide();
        if (!m_helpButton) {
            endRightPieceAt(*MinimizeButton);
            widen(MinimizeButton->Width());
        }
    }
    if (!m_maximizeBox) {
        MaximizeButton->Hide();
        if (!m_helpButton && !m_minimizeBox) {
            endRightPieceAt(*MaximizeButton);
            widen(MaximizeButton->Width());
        }
    }
}

// Sums the title's minimum width from the laid-out parts and the platform icon width, and takes as
// height the left piece's plus the grip's, 22 + 19 = 41 in the design layout; the help button's
// width is not counted.
void SubWindowBase::ComputeFallbackMinimumSize() {
    // The buttons the layout shows (their own flags: the window itself is not shown yet).
    int buttons = 0;
    if (m_controlBox) {
        buttons += CloseButton->Width();
        if (m_minimizeBox) buttons += MinimizeButton->Width();
        if (m_maximizeBox) buttons += MaximizeButton->Width();
    }
    SubWindowTitleMetrics m;
    m.IconWidth = Toolkit::SystemInformation::IconSize().Width;
    m.VisibleButtonsWidth = buttons;
    m.TitleLabelX = TitleLabel->Left();
    m.CloseButtonX = CloseButton->Left();
    m.CloseButtonWidth = CloseButton->Width();
    m.LeftWidth = TitlePanelLeft->Width();
    m.CenterWidth = TitlePanelCenter->Width();
    m.RightWidth = TitlePanelRight->Width();
    m.LeftHeight = TitlePanelLeft->Height();
    m.GripHeight = SizePanel->Height();
    // Without a title the space width stays 0.
    if (!Text().empty()) {
        // The 1x1 scratch bitmap only provides a Graphics to measure with.
        Toolkit::Bitmap scratch(1, 1);
        auto g = Toolkit::Graphics::FromImage(scratch);
        // Measured between visible characters: a measure of blanks alone drops them as trailing space.
        const Toolkit::Font font = TitleLabel->Font();
        // Subtracting the bars measured alone leaves just the width of the two spaces between
        // them.
        m.TitleSpaceWidth = int(g->MeasureString("|\u3000\u3000|", font).Width - g->MeasureString("||", font).Width);
    }
    // In the design layout the piece terms give 2 - 355 - 21 + 23 + 263 + 8 = -80, so an icon of
    // 32 and all three counted buttons (63) give 15 plus the space width.
    m_minimumSize = SubWindowGeometry::FallbackMinimumSize(m);
}

void SubWindowBase::CenterOnOwner() {
    // Only CenterParent windows with an owner move; the owner's bounds and this window's full size
    // give the location.
    if (StartPosition() != Toolkit::FormStartPosition::CenterParent || !Owner()) return;
    SetLocation(SubWindowGeometry::CenterOnOwner(Owner()->Bounds(), Size()));
}

void SubWindowBase::SetFormBorderStyle(Toolkit::FormBorderStyle style) {
    // An unchanged style is skipped; otherwise the client size from before the change is applied
    // again, so SetClientSizeCore recomputes the outer size with the new border.
    if (m_formBorderStyle == style) return;
    const Toolkit::Size client = ClientSize();
    m_formBorderStyle = style;
    SetClientSize(client);
}

// The border counts on both sides, so a 3x3 border adds 6x6; None leaves Size and ClientSize
// equal.
Toolkit::Size SubWindowBase::NonClientSize() const {
    Toolkit::Size border;
    switch (m_formBorderStyle) {
        case Toolkit::FormBorderStyle::FixedSingle:
        case Toolkit::FormBorderStyle::FixedToolWindow: border = Toolkit::SystemInformation::BorderSize(); break;
        case Toolkit::FormBorderStyle::Fixed3D: border = Toolkit::SystemInformation::Border3DSize(); break;
        case Toolkit::FormBorderStyle::FixedDialog:
        case Toolkit::FormBorderStyle::Sizable:
        case Toolkit::FormBorderStyle::SizableToolWindow: border = Toolkit::SystemInformation::FixedFrameBorderSize(); break;
        case Toolkit::FormBorderStyle::None: break;
    }
    // No caption height: the title bar is part of the client area.
    return {2 * border.Width, 2 * border.Height};
}

void SubWindowBase::SetClientSizeCore(int width, int height) {
    // The outer size is the client size plus the doubled border, e.g. 376x359 with a 3x3 border
    // gives 382x365.
    const Toolkit::Size border = NonClientSize();
    SetSize({width + border.Width, height + border.Height});
}

// ---------------------------------------------------------------- moving by the title

void SubWindowBase::TitleMouseDown(Toolkit::MouseEventArgs& e) {
    // Only a left press on a window that is not maximized starts a move; pointer and location are
    // both kept in screen coordinates for the move steps.
    if (!LeftButton(e) || WindowState() == FormWindowState::Maximized) return;
    m_movingWindow = true;
    m_titleBarMousePos = Toolkit::Cursor::Position();
    m_desktopLocation = Location();
    const Point client = PointToClient(m_titleBarMousePos);
    const Rectangle workingArea = Toolkit::Screen::FromControl(*this).WorkingArea();
    // The confinement depends on where in the window the title was grabbed; m_ownsClip tells
    // EndDrag that this window set it.
    Toolkit::Cursor::SetClip(SubWindowGeometry::MoveConfinement(client, workingArea, Size()));
    m_ownsClip = true;
}

void SubWindowBase::TitleMouseMove(Toolkit::MouseEventArgs& e) {
    if (!m_movingWindow) return;
    // The release went elsewhere (a grab taken away from us): the drag is over.
    if (!Toolkit::HasFlag(e.Button(), MouseButtons::Left)) {
        EndDrag();
        return;
    }
    const Point p = Toolkit::Cursor::Position();
    // Keeps the offset from the press: pressed at (500,300) with the window at (400,280), a
    // pointer at (600,350) puts the window at (500,330).
    SetLocation({p.X + (m_desktopLocation.X - m_titleBarMousePos.X), p.Y + (m_desktopLocation.Y - m_titleBarMousePos.Y)});
}

void SubWindowBase::TitleMouseUp(Toolkit::MouseEventArgs& e) {
    // A release without a running move does nothing.
    if (LeftButton(e) && m_movingWindow) EndDrag();
}

void SubWindowBase::TitleMouseDoubleClick(Toolkit::MouseEventArgs& e) {
    // Only windows with a maximize box toggle; the first click of the double click may have
    // started a move, which ends before the request.
    if (!LeftButton(e) || !m_maximizeBox) return;
    EndDrag();
    RequestWindowState(WindowState() == FormWindowState::Maximized ? FormWindowState::Normal : FormWindowState::Maximized);
}

// ---------------------------------------------------------------- resizing by the grip

void SubWindowBase::GripMouseDown(Toolkit::MouseEventArgs& e) {
    // Reuses m_titleBarMousePos as the grip's last pointer position; m_desktopSize is the size the
    // next step starts from.
    if (!LeftButton(e)) return;
    m_sizeChangeWindow = true;
    m_titleBarMousePos = Toolkit::Cursor::Position();
    m_desktopSize = Size();
    const Rectangle workingArea = Toolkit::Screen::FromControl(*this).WorkingArea();
    const Rectangle clip = SubWindowGeometry::ResizeConfinement(Location(), Toolkit::Form::MinimumSize(),
                                                                Toolkit::Form::MaximumSize(), m_minimumSize, workingArea);
    // An empty confinement sets no clip and leaves m_ownsClip false, so EndDrag will not clear a
    // clip it did not set.
    if (!clip.IsEmpty()) {
        Toolkit::Cursor::SetClip(clip);
        m_ownsClip = true;
    }
}

void SubWindowBase::GripMouseMove(Toolkit::MouseEventArgs& e) {
    if (!m_sizeChangeWindow) return;
    if (!Toolkit::HasFlag(e.Button(), MouseButtons::Left)) {
        EndDrag();
        return;
    }
    const Point p = Toolkit::Cursor::Position();
    // Each step is relative to the last one, not to the press: the last size plus the pointer's
    // movement, clamped to the limits.
    const Toolkit::Size size = SubWindowGeometry::ResizeSize(p, m_titleBarMousePos, m_desktopSize, Toolkit::Form::MinimumSize(),
                                                    Toolkit::Form::MaximumSize(), m_minimumSize);
    // The window may be disposed when the base setter returns; then nothing more is touched.
    Toolkit::Form::SetSize(size);
    if (IsDisposed()) return;
    // The clamped size and the current pointer become the next step's start, so a clamped step
    // carries no excess into the next.
    m_titleBarMousePos = p;
    m_desktopSize = size;
    // Repaints at once so the stretched background follows the drag.
    Invalidate();
    Update();
}

void SubWindowBase::GripMouseUp(Toolkit::MouseEventArgs& e) {
    if (LeftButton(e) && m_sizeChangeWindow) EndDrag();
}

void SubWindowBase::EndDrag() {
    // Both drag flags clear; the clip is cleared only when this window set it, so a clip set
    // elsewhere stays.
    m_movingWindow = false;
    m_sizeChangeWindow = false;
    if (m_ownsClip) {
        m_ownsClip = false;
        Toolkit::Cursor::SetClip({});
    }
}

// ---------------------------------------------------------------- closing, activation, lifetime

void SubWindowBase::CloseButtonClick(Toolkit::Object* sender) {
    // In a modal dialog a different cancel button is clicked in the close button's stead and
    // decides the result; when the close button is itself the cancel button, or there is none, the
    // dialog ends with Cancel.
    if (Modal()) {
        Toolkit::IButtonControl* cancel = CancelButton();
        if (cancel && cancel != dynamic_cast<Toolkit::IButtonControl*>(sender)) cancel->PerformClick();
        else SetDialogResult(Toolkit::DialogResult::Cancel);
        return;
    }
    // A modeless window closes, which OnFormClosing may turn into hiding.
    Close();
}

void SubWindowBase::OnFormClosing(Toolkit::FormClosingEventArgs& e) {
    GestureWindowBase::OnFormClosing(e);
    if (IsDisposed()) return;
    // Windows built with bCloseF4 false hide on a user close and stay alive; other close reasons
    // pass.
    if (!m_bCloseAltF4 && e.CloseReason() == Toolkit::CloseReason::UserClosing) {
        e.SetCancel(true);
        Hide();
    }
}

void SubWindowBase::OnActivated(Toolkit::EventArgs& e) {
    TitleLabel->SetForeColor(s_foreColorActive);
    GestureWindowBase::OnActivated(e);
}

void SubWindowBase::OnDeactivate(Toolkit::EventArgs& e) {
    EndDrag();
    TitleLabel->SetForeColor(s_foreColorInactive);
    GestureWindowBase::OnDeactivate(e);
}

void SubWindowBase::OnVisibleChanged(Toolkit::EventArgs& e) {
    if (!Visible()) EndDrag();
    GestureWindowBase::OnVisibleChanged(e);
}

void SubWindowBase::Dispose(bool disposing) {
    // EndDrag runs on both paths so no confinement outlives the window; only the disposing path
    // releases the tooltip and the icon reference, and the base is disposed last.
    EndDrag();
    if (disposing) {
        toolTip1.Dispose();
        m_iconImage.reset();
    }
    GestureWindowBase::Dispose(disposing);
}

}  // namespace CommonControls
