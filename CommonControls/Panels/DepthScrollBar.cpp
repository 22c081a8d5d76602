/*
 * Implements a borderless floating window that shows the tables of a GridView3D as one horizontal
 * row each, drawn in a custom-painted depth view next to a vertical scroll bar. SetTableInfoList
 * loads the rows and sizes the scroll bar and the window. The mouse, keys, wheel and the two end
 * buttons move m_viewPoint, the current row; MakeVisible scrolls it into view and Repaint updates
 * the info label and redraws. Jump asks the attached grid view's controller to bring the current
 * row's table to the front, and the grid's Scroll event comes back through FollowGridView to put
 * the current row on the front table. Row positions, hit tests, key targets and wheel steps all
 * come from DepthScrollBarGeometry working on the snapshot built by Frame().
 */
#include "CommonControls/Panels/DepthScrollBar.h"

#include <algorithm>
#include <cmath>

#include "CommonControls/GridView3D/GridView3D.h"
#include "CommonControls/GridView3D/GridView3DController.h"
#include "CommonControls/Panels/CommonControlsResources.h"
#include "CommonControls/Panels/PanelSkinProperties.h"
#include "CommonControls/Resources/Images.h"
#include "Host/Services/CommonSettings.h"
#include "Toolkit/Brush.h"
#include "Toolkit/Cursor.h"
#include "Toolkit/Font.h"
#include "Toolkit/Graphics.h"
#include "Toolkit/Pen.h"
#include "Toolkit/Screen.h"
#include "Toolkit/StringFormat.h"
#include "Toolkit/SystemInformation.h"

namespace CommonControls::Panels {

namespace {

using Toolkit::AnchorStyles;
using Toolkit::Color;

// kKey is both the form's back colour and its transparency key, so every panel and button given
// this colour shows through wherever the skin pictures leave it uncovered.
const Color kKey = Color::FromArgb(127, 0, 0);
const Color kViewBack = Color::FromArgb(0, 47, 76);
const Color kBar = Color::FromArgb(69, 162, 248);
const Color kSelectedBar = Color::FromArgb(201, 248, 255);
const Color kRange = Color::FromArgb(127, 255, 212);
const Color kCurrent = Color::FromArgb(37, 179, 255);

// Loads a picture from the DepthScrollBar folder of the Images store, e.g. Art("upper.png") asks
// for "DepthScrollBar/upper.png".
std::shared_ptr<Toolkit::Bitmap> Art(const char* name) {
    return CommonControls::Resources::Images().GetBitmap(std::string("DepthScrollBar/") + name);
}

// Creates a T, names and places it, moves ownership into the parent's control collection and
// returns the added control, so callers keep only a non-owning pointer to it.
template <typename T>
T& AddChild(Toolkit::Control& parent, const char* name, Toolkit::Rectangle bounds) {
    auto child = std::make_unique<T>();
    child->SetName(name);
    child->SetBounds(bounds);
    return parent.Controls().Add(std::move(child));
}

}  // namespace

DepthScrollBar::DepthScrollBar() {
    PanelSkinProperties::RegisterOnce();
    BuildLayout();
    m_skin = std::make_unique<SkinBinding>(
        *this, "DepthScrollBar",
        std::vector<Toolkit::Control*>{m_bottomMostButton, m_topMostButton, m_dateShowButton, m_dummyPanel,
                                       m_vscrollBar, m_infoLabel, m_upperPanel, m_sizeChangePanel,
                                       m_lowerPanel, m_centerPanel},
        std::vector<Toolkit::Control*>{m_upperPanel, m_lowerPanel, m_centerPanel}, SkinChangeVariant::FloatingWindow);
    // The depth view is created after the skin starts, so the null check covers any run of the
    // fix-up before SetUpDepthView; after that it copies the dummy panel's bounds, which the skin
    // can move, onto the view that stands in its place.
    m_skin->SetFixUp([this] {
        if (m_zplaneViewArea) m_zplaneViewArea->SetBounds(m_dummyPanel->Bounds());
    });
    m_skin->Start();

    // The field is set before the button is checked, so the CheckedChanged handler finds both
    // equal and returns without repainting.
    m_viewDateOnDepthPanel = Host::CommonSettings::Instance().ViewDateOnDepthPanel();
    m_dateShowButton->SetChecked(m_viewDateOnDepthPanel);
    // Either marker picture can be null for an unknown name; PaintDepthView checks each before
    // drawing.
    m_leftFrontImage = CommonControlsResources::GetBitmapResource("zp-curmkl");
    m_rightFrontImage = CommonControlsResources::GetBitmapResource("zp-curmkr");
    SetUpDepthView();
    // The bar colours and the date text depend on the selection, so any selection change repaints;
    // the subscription is cleared in Dispose.
    m_selectionChanged = m_serviceManager.SelectedObjectsChanged.Subscribe(
        [this](Toolkit::Object*, Host::SelectedObjectsChangedEventArgs&) { Repaint(); });
}

// Dispose guards itself with m_disposed, so a later explicit Dispose does not release anything
// twice.
DepthScrollBar::~DepthScrollBar() { Dispose(true); }

void DepthScrollBar::BuildLayout() {
    SetFormBorderStyle(Toolkit::FormBorderStyle::None);
    SetControlBox(false);
    SetShowInTaskbar(false);
    SetStartPosition(Toolkit::FormStartPosition::Manual);
    SetText("DepthScrollBar");
    SetFont(Toolkit::Font("MS UI Gothic", 12.0f, Toolkit::FontStyle::Regular, Toolkit::GraphicsUnit::Pixel));
    SetBackColor(kKey);
    SetTransparencyKey(kKey);
    // The upper (0–100), centre (100–250) and lower (251–350) panels stack to the 351-pixel client
    // height; only the centre is anchored top and bottom, so a height change stretches its tiled
    // background while the lower panel follows the bottom edge.
    SetClientSize({152, 351});

    m_dummyPanel = &AddChild<Toolkit::Panel>(*this, "DummyPanel", {26, 21, 114, 284});
    m_upperPanel = &AddChild<Toolkit::Panel>(*this, "UpperPanel", {0, 0, 152, 101});
    m_upperPanel->SetBackColor(kKey);
    m_upperPanel->SetBackgroundImage(Art("upper.png"));
    m_upperPanel->SetBackgroundImageLayout(Toolkit::ImageLayout::None);
    m_bottomMostButton = &AddChild<StateImageButton>(*m_upperPanel, "BottomMostButton", {12, 21, 14, 18});
    m_bottomMostButton->SetBackColor(kKey);
    m_bottomMostButton->SetNormalImage(Art("backmost_normal.png"));
    m_bottomMostButton->SetPushImage(Art("backmost_push.png"));
    m_bottomMostButton->SetMouseOnImage(Art("backmost_mouseon.png"));
    // This transparent 20-pixel strip along the top of the upper panel is the grip that resizes
    // the window from its top edge.
    m_sizeChangePanel = &AddChild<Toolkit::Panel>(*m_upperPanel, "SizeChangePanel", {10, 0, 132, 20});
    m_sizeChangePanel->SetBackColor(Color::Transparent());

    m_centerPanel = &AddChild<Toolkit::Panel>(*this, "CenterPanel", {0, 100, 152, 151});
    m_centerPanel->SetAnchor(AnchorStyles::Top | AnchorStyles::Bottom | AnchorStyles::Left);
    m_centerPanel->SetBackgroundImage(Art("center.png"));
    m_centerPanel->SetBackgroundImageLayout(Toolkit::ImageLayout::Tile);

    m_lowerPanel = &AddChild<Toolkit::Panel>(*this, "LowerPanel", {0, 251, 152, 100});
    m_lowerPanel->SetAnchor(AnchorStyles::Bottom | AnchorStyles::Left);
    m_lowerPanel->SetBackColor(kKey);
    m_lowerPanel->SetBackgroundImage(Art("lower.png"));
    m_lowerPanel->SetBackgroundImageLayout(Toolkit::ImageLayout::None);
    m_topMostButton = &AddChild<StateImageButton>(*m_lowerPanel, "TopMostButton", {12, 36, 14, 18});
    m_topMostButton->SetAnchor(AnchorStyles::Bottom | AnchorStyles::Left);
    m_topMostButton->SetBackColor(kKey);
    m_topMostButton->SetNormalImage(Art("frontmost_normal.png"));
    m_topMostButton->SetPushImage(Art("frontmost_push.png"));
    m_topMostButton->SetMouseOnImage(Art("frontmost_mouseon.png"));
    m_dateShowButton = &AddChild<StateImageCheckBox>(*m_lowerPanel, "DateShowButton", {132, 60, 16, 35});
    m_dateShowButton->SetBackColor(kKey);
    m_dateShowButton->SetUncheckedNormalImage(Art("date_unchecked_normal.png"));
    m_dateShowButton->SetUncheckedMouseOnImage(Art("date_unchecked_mouseon.png"));
    m_dateShowButton->SetUncheckedMouseDownImage(Art("date_unchecked_mousedown.png"));
    m_dateShowButton->SetUncheckedDisabledImage(Art("date_unchecked_disabled.png"));
    m_dateShowButton->SetCheckedNormalImage(Art("date_checked_normal.png"));
    m_dateShowButton->SetCheckedMouseOnImage(Art("date_checked_mouseon.png"));
    m_dateShowButton->SetCheckedMouseDownImage(Art("date_checked_mousedown.png"));
    m_dateShowButton->SetCheckedDisabledImage(Art("date_checked_disabled.png"));
    m_infoLabel = &AddChild<Toolkit::Label>(*m_lowerPanel, "InfoLabel", {24, 65, 104, 27});
    m_infoLabel->SetAnchor(AnchorStyles::Bottom | AnchorStyles::Left);
    m_infoLabel->SetBackColor(Color::Transparent());
    m_infoLabel->SetForeColor(kBar);
    m_infoLabel->SetTextAlign(Toolkit::ContentAlignment::MiddleCenter);

    m_vscrollBar = &AddChild<Toolkit::VScrollBar>(*this, "VscrollBar", {12, 39 + 0, 14, 248});
    m_vscrollBar->SetAnchor(AnchorStyles::Top | AnchorStyles::Bottom | AnchorStyles::Left);
    // The scroll bar is brought in front of the panels so the skin backgrounds do not cover it.
    m_vscrollBar->BringToFront();

    m_toolTip.SetToolTip(*m_bottomMostButton, "最背面");
    m_toolTip.SetToolTip(*m_topMostButton, "最前面");
    m_toolTip.SetToolTip(*m_dateShowButton, "月日表示");

    // With rows present this moves to the last row and jumps to it; the owner is reactivated even
    // when the list is empty, so the keyboard returns to it.
    m_bottomMostButton->Click += [this](Toolkit::Object*, Toolkit::EventArgs&) {
        if (!m_allTableInfoList.empty()) {
            m_viewPoint = RowCount() - 1;
            Jump();
        }
        ActivateOwner();
    };
    m_topMostButton->Click += [this](Toolkit::Object*, Toolkit::EventArgs&) {
        if (!m_allTableInfoList.empty()) {
            m_viewPoint = 0;
            Jump();
        }
        ActivateOwner();
    };
    // The guard skips the repaint when the field already matches, as after the constructor's
    // SetChecked.
    m_dateShowButton->CheckedChanged += [this](Toolkit::Object*, Toolkit::EventArgs&) {
        if (m_dateShowButton->Checked() == m_viewDateOnDepthPanel) return;
        m_viewDateOnDepthPanel = m_dateShowButton->Checked();
        Repaint();
    };
    m_vscrollBar->ValueChanged += [this](Toolkit::Object*, Toolkit::EventArgs&) {
        // Scrolling only changes which rows the paint reaches, so nothing is redrawn when there
        // are no rows.
        if (!m_allTableInfoList.empty()) Repaint();
    };
    // The three background panels cover most of the window, so releases and wheel turns on them
    // behave as they do on the form itself.
    for (Toolkit::Control* background : {static_cast<Toolkit::Control*>(m_upperPanel), static_cast<Toolkit::Control*>(m_lowerPanel),
                                         static_cast<Toolkit::Control*>(m_centerPanel)}) {
        background->MouseUp += [this](Toolkit::Object*, Toolkit::MouseEventArgs&) { ActivateOwner(); };
        // The wheel goes to the control under the pointer: every part of the window scrolls the list.
        background->MouseWheel += [this](Toolkit::Object*, Toolkit::MouseEventArgs& e) { ScrollByWheel(e); };
    }
    m_sizeChangePanel->MouseEnter += [this](Toolkit::Object*, Toolkit::EventArgs&) {
        m_sizeChangePanel->SetCursor(Toolkit::Cursors::SizeNS);
    };
    m_sizeChangePanel->MouseLeave += [this](Toolkit::Object*, Toolkit::EventArgs&) {
        m_sizeChangePanel->SetCursor(Toolkit::Cursors::Default);
    };
    m_sizeChangePanel->MouseDown += [this](Toolkit::Object*, Toolkit::MouseEventArgs& e) { OnSizeStripMouseDown(e); };
    m_sizeChangePanel->MouseMove += [this](Toolkit::Object*, Toolkit::MouseEventArgs& e) { OnSizeStripMouseMove(e); };
    m_sizeChangePanel->MouseUp += [this](Toolkit::Object*, Toolkit::MouseEventArgs& e) { OnSizeStripMouseUp(e); };
}

// Builds the double-buffered depth view over the dummy panel's place and hides the dummy panel;
// the keys OnDepthViewKeyDown handles are registered as input keys of the view, and TabStop lets
// Jump give it the focus.
void DepthScrollBar::SetUpDepthView() {
    auto view = std::make_unique<DoubleBufferedControl>();
    view->SetName("DepthView");
    view->SetBounds(m_dummyPanel->Bounds());
    view->SetAnchor(AnchorStyles::Top | AnchorStyles::Bottom | AnchorStyles::Left);
    view->SetBackColor(kViewBack);
    view->SetTabStop(true);
    view->SetInputKeys({Toolkit::Keys::Up, Toolkit::Keys::Down, Toolkit::Keys::Left, Toolkit::Keys::Right,
                        Toolkit::Keys::PageUp, Toolkit::Keys::PageDown, Toolkit::Keys::Home, Toolkit::Keys::End,
                        Toolkit::Keys::Enter});
    m_zplaneViewArea = &Controls().Add(std::move(view));
    m_zplaneViewArea->BringToFront();
    m_zplaneViewArea->Paint += [this](Toolkit::Object*, Toolkit::PaintEventArgs& e) { PaintDepthView(e); };
    m_zplaneViewArea->Resize += [this](Toolkit::Object*, Toolkit::EventArgs&) { OnDepthViewResize(); };
    m_zplaneViewArea->MouseClick += [this](Toolkit::Object*, Toolkit::MouseEventArgs& e) { OnDepthViewMouseClick(e); };
    m_zplaneViewArea->MouseMove += [this](Toolkit::Object*, Toolkit::MouseEventArgs& e) { OnDepthViewMouseMove(e); };
    // The view keeps the focus inside the bar, but the keyboard goes back to the owner after a
    // click, as after any release over the floating window.
    m_zplaneViewArea->MouseUp += [this](Toolkit::Object*, Toolkit::MouseEventArgs&) { ActivateOwner(); };
    m_zplaneViewArea->MouseWheel += [this](Toolkit::Object*, Toolkit::MouseEventArgs& e) { ScrollByWheel(e); };
    m_zplaneViewArea->KeyDown += [this](Toolkit::Object*, Toolkit::KeyEventArgs& e) { OnDepthViewKeyDown(e); };
    m_dummyPanel->SetVisible(false);
}

// The horizontal margin only changes painting, whereas the vertical margin and gap below change
// how many rows fit a page and so go through the resize path.
void DepthScrollBar::SetHorizontalMargin(int value) {
    if (m_horizontalMargin == value) return;
    m_horizontalMargin = value;
    Repaint();
}

void DepthScrollBar::SetVerticalMargin(int value) {
    if (m_verticalMargin == value) return;
    m_verticalMargin = value;
    OnDepthViewResize();
}

void DepthScrollBar::SetVerticalGap(int value) {
    if (m_verticalGap == value) return;
    m_verticalGap = value;
    OnDepthViewResize();
}

// The old grid's subscriptions are cleared before the pointer changes; the Disposed handler drops
// the pointer and both subscriptions, so later calls find null instead of a destroyed view.
void DepthScrollBar::SetGridView3D(CommonControls::GridView3D* view) {
    if (m_gridView == view) return;
    m_gridScroll = {};
    m_gridDisposed = {};
    m_gridView = view;
    if (!view) return;
    m_gridScroll = view->Scroll.Subscribe([this](Toolkit::Object*, Toolkit::EventArgs&) { FollowGridView(); });
    m_gridDisposed = view->Disposed.Subscribe([this](Toolkit::Object*, Toolkit::EventArgs&) {
        m_gridScroll = {};
        m_gridView = nullptr;
        m_gridDisposed = {};
    });
}

// Snapshot the geometry helpers work on: the view height (0 before the view exists), the margins,
// the scroll bar's UserMaximum as Top and its current Value.
DepthRowFrame DepthScrollBar::Frame() const {
    DepthRowFrame f;
    f.Height = m_zplaneViewArea ? m_zplaneViewArea->Height() : 0;
    f.VerticalMargin = m_verticalMargin;
    f.VerticalGap = m_verticalGap;
    f.Top = m_vscrollBar->UserMaximum();
    f.Value = m_vscrollBar->Value();
    return f;
}

// Clamps UserMaximum into the scroll range, e.g. Minimum 0, Maximum 5, UserMaximum 7 gives 5; with
// Maximum −1 the upper bound becomes 0, so the result is 0.
int DepthScrollBar::ReachableTop() const {
    // A view too low for a page has no page (LargeChange 0), which puts T above Maximum.
    const int high = std::max(m_vscrollBar->Minimum(), m_vscrollBar->Maximum());
    return std::clamp(m_vscrollBar->UserMaximum(), m_vscrollBar->Minimum(), high);
}

int DepthScrollBar::RowY(int index) const { return DepthScrollBarGeometry::RowY(Frame(), index); }

void DepthScrollBar::SetTableInfoList(const Host::GridView3DContents& contents) {
    m_showDateView = contents.ShowDateOnDepthPanel();
    m_dateShowButton->SetEnabled(m_showDateView);
    m_allTableInfoList = contents.AllTableInfo();
    // m_hasItem mirrors the list one entry per row and is false for a null entry, so the loops
    // that check it first skip such rows.
    m_hasItem.assign(m_allTableInfoList.size(), false);
    for (std::size_t i = 0; i < m_allTableInfoList.size(); ++i)
        m_hasItem[i] = m_allTableInfoList[i] && m_allTableInfoList[i]->HasItem();
    if (m_allTableInfoList.empty()) m_infoLabel->SetText("");
    m_viewPoint = 0;
    const int last = DepthScrollBarGeometry::LastItemIndex(m_hasItem);
    m_vscrollBar->SetMinimum(0);
    // The maximum is one below the last row with an item, and the page size is how many rows fit
    // the view; the value then starts at the highest reachable position.
    m_vscrollBar->SetMaximum(last - 1);
    m_vscrollBar->SetLargeChange(DepthScrollBarGeometry::RowsPerPage(m_zplaneViewArea->Height(), m_verticalMargin, m_verticalGap));
    m_vscrollBar->SetValue(ReachableTop());

    // The window may not be lower than the upper and lower panels together, and not higher than
    // half the working area (or that minimum if larger). A window that is too high shrinks with
    // its bottom edge kept, e.g. Top 100, Height 600, limit 500 gives Top 200, Height 500.
    const int minimumHeight = m_lowerPanel->Height() + m_upperPanel->Height();
    SetMinimumSize({0, minimumHeight});
    const int h = std::max(Toolkit::Screen::PrimaryScreen().WorkingArea().Height / 2, minimumHeight);
    if (h < Height()) {
        const int bottom = Top() + Height();
        SetBounds(Left(), bottom - h, Width(), h);
    }
    SetMaximumSize({Width(), h});

    if (m_allTableInfoList.empty()) Repaint();
    else MakeVisible(m_viewPoint);
}

// Looks for the first row with an item whose table has the front table's physical Z position and
// group, and returns its description and item count separated by a space; any missing piece gives
// "".
std::string DepthScrollBar::GetTopmostZInfo() const {
    if (m_allTableInfoList.empty() || !m_gridView) return "";
    const Host::GridView3DTable* front = m_gridView->Controller().FrontTable();
    if (!front) return "";
    for (std::size_t i = 0; i < m_allTableInfoList.size(); ++i) {
        if (!m_hasItem[i]) continue;
        const Host::GridView3DTable* table = m_allTableInfoList[i]->Table();
        if (table && table->PhysicalZPosition() == front->PhysicalZPosition() && table->Group() == front->Group())
            return m_allTableInfoList[i]->Description() + " " + m_allTableInfoList[i]->ItemCountText();
    }
    return "";
}

// If Form::Show leaves the window with a different width, the width from before the call is put
// back.
void DepthScrollBar::Show() {
    const int width = Width();
    Form::Show();
    if (Width() != width) SetWidth(width);
}

// Clamps the index into the rows, e.g. 12 with 10 rows becomes 9, and only sets a scroll value
// that differs, to avoid a second repaint through ValueChanged.
void DepthScrollBar::MakeVisible(int index) {
    if (m_allTableInfoList.empty()) return;
    m_viewPoint = std::clamp(index, 0, RowCount() - 1);
    const int v = DepthScrollBarGeometry::ValueToShow(Frame(), m_hasItem, m_viewPoint, m_vscrollBar->Minimum(),
                                                      m_vscrollBar->Maximum());
    if (v != m_vscrollBar->Value()) m_vscrollBar->SetValue(v);
    Repaint();
}

void DepthScrollBar::Repaint() {
    UpdateInfoLabel();
    if (m_zplaneViewArea) m_zplaneViewArea->Refresh();
}

void DepthScrollBar::UpdateInfoLabel() {
    // An empty list or an out-of-range current row leaves the label's text as it was.
    if (m_allTableInfoList.empty() || m_viewPoint < 0 || m_viewPoint >= RowCount()) return;
    const auto& info = m_allTableInfoList[static_cast<std::size_t>(m_viewPoint)];
    m_infoLabel->SetText(info->Description() + "\n" + info->ItemCountText());
}

// The table is brought to the front only for a row in range whose table still exists and has
// items; the view is focused in every case so the keys keep working.
void DepthScrollBar::Jump() {
    if (m_gridView && !m_allTableInfoList.empty() && m_viewPoint >= 0 && m_viewPoint < RowCount()) {
        const auto& info = m_allTableInfoList[static_cast<std::size_t>(m_viewPoint)];
        // A row of a replaced model has lost its table and is left alone.
        if (Host::GridView3DTable* table = info->Table(); table && info->HasItem())
            m_gridView->Controller().BringTableToFront(table);
    }
    m_zplaneViewArea->Focus();
}

void DepthScrollBar::ActivateOwner() {
    if (Toolkit::Form* owner = Owner()) owner->Activate();
}

// Matches the front table by physical Z position and group, and moves the current row to the first
// match; without rows, a grid view or a front table nothing changes.
void DepthScrollBar::FollowGridView() {
    if (m_allTableInfoList.empty() || !m_gridView) return;
    const Host::GridView3DTable* front = m_gridView->Controller().FrontTable();
    if (!front) return;
    for (std::size_t i = 0; i < m_allTableInfoList.size(); ++i) {
        if (!m_hasItem[i]) continue;
        const Host::GridView3DTable* table = m_allTableInfoList[i]->Table();
        if (table && table->PhysicalZPosition() == front->PhysicalZPosition() && table->Group() == front->Group()) {
            MakeVisible(static_cast<int>(i));
            return;
        }
    }
}

// A column counts as selected when any item at that logical column carries a media object the
// active service's library reports as selected.
bool DepthScrollBar::IsSelected(const Host::GridView3DTable& table, int logicalColumn) const {
    const Host::MediaObjectLibrary& library = Host::ServiceManager::ActiveService().ObjectLibrary();
    for (const Host::GridView3DItem* item : table.FindItemsAtLogicalX(logicalColumn))
        if (item->MediaObject() && library.IsSelected(item->MediaObject().get())) return true;
    return false;
}

// Paints black side strips of the horizontal margin, a range frame around the rows the 3D view
// shows, one bar per occupied column of each reachable row, the front table's markers and the
// frame of the current row.
void DepthScrollBar::PaintDepthView(Toolkit::PaintEventArgs& e) {
    if (m_allTableInfoList.empty()) return;
    Toolkit::Graphics& g = e.Graphics();
    const int w = m_zplaneViewArea->Width();
    const int h = m_zplaneViewArea->Height();
    const int hm = m_horizontalMargin;
    const int vm = m_verticalMargin;
    const int vg = m_verticalGap;
    const DepthRowFrame frame = Frame();
    const bool dates = DatesShown();
    Toolkit::SolidBrush black(Color::Black());
    g.FillRectangle(black, Toolkit::Rectangle{0, 0, hm, h});
    g.FillRectangle(black, Toolkit::Rectangle{w - hm, 0, hm, h});

    // Rows whose tables the 3D view shows: from the first visible row up to the last of its run.
    std::optional<int> a, b;
    const int count = RowCount();
    // a is the first visible row's y and b the y of the last row in the same run; rows without
    // items are skipped without ending the run, and the first row whose table is hidden or gone
    // ends it.
    for (int i = 0; i < count; ++i) {
        if (!m_hasItem[static_cast<std::size_t>(i)]) continue;
        const Host::GridView3DTable* table = m_allTableInfoList[static_cast<std::size_t>(i)]->Table();
        if (table && table->Visible()) {
            if (!a) a = DepthScrollBarGeometry::RowY(frame, i);
            else b = DepthScrollBarGeometry::RowY(frame, i);
        } else if (b) {
            break;
        }
    }
    // Later rows lie higher, so the frame runs from b − vg/2 down to a + vg/2, e.g. a 200, b 150,
    // vg 10 gives top 145 and height 60; with one visible row b equals a and the height is vg.
    if (a && !b) b = a;
    // E.g. a view 114 wide with a margin of 10 leaves 89 pixels for the frame, less the date
    // column when dates are shown.
    int rangeWidth = w - 5 - 2 * hm;
    if (dates) rangeWidth -= s_dateWidth;
    const int rangeX = hm + 2;
    if (a && b) {
        Toolkit::Pen pen(kRange, 1.0f);
        g.DrawRectangle(pen, Toolkit::Rectangle{rangeX, static_cast<int>(*b - vg / 2), rangeWidth, static_cast<int>(*a - *b + vg)});
    }
    const int dateX = rangeX + rangeWidth + 2;

    Toolkit::Pen barPen(kBar, s_lineWidth);
    Toolkit::Pen selectedPen(kSelectedBar, s_lineWidth);
    Toolkit::SolidBrush barBrush(kBar);
    Toolkit::SolidBrush selectedBrush(kSelectedBar);
    // The date font is one pixel smaller than a bar line is thick.
    const Toolkit::Font dateFont("MS UI Gothic", s_lineWidth - 1.0f, Toolkit::FontStyle::Regular, Toolkit::GraphicsUnit::Pixel);
    Toolkit::StringFormat centred;
    centred.Alignment = Toolkit::StringAlignment::Center;
    centred.LineAlignment = Toolkit::StringAlignment::Center;
    const Host::GridView3DTable* front = m_gridView ? m_gridView->Controller().FrontTable() : nullptr;
    std::optional<Toolkit::Rectangle> marker;
    // Only the rows a paint can reach are walked.
    if (const auto rows = DepthScrollBarGeometry::RowsBetween(frame, count, -10, h - vm)) {
        for (int i = rows->First; i <= rows->Last; ++i) {
            if (!m_hasItem[static_cast<std::size_t>(i)]) continue;
            const auto& info = m_allTableInfoList[static_cast<std::size_t>(i)];
            const Host::GridView3DTable* table = info->Table();
            if (!table) continue;
            const int columns = table->PhysicalSize().Width;
            float usable = static_cast<float>(w - 2 * hm - 8 - (dates ? s_dateWidth : 0));
            // k is the pixel width of one physical column, e.g. 80 usable pixels over 4 columns
            // gives 20; a table with no columns gives 0.
            const float k = columns > 0 ? usable / static_cast<float>(columns) : 0.0f;
            const int y = DepthScrollBarGeometry::RowY(frame, i);
            bool anySelected = false;
            float x = static_cast<float>(hm + 5);
            const Host::AxisLayoutInfo& layout = table->Layout().XAxisLayoutInfo();
            // Each column takes span·k pixels with a 2-pixel gap, e.g. from x 15 with k 20 a
            // one-column span draws 15–33 and the next starts at 35; x advances even for empty
            // columns, so bars stay aligned with their columns.
            auto drawColumn = [&](int c, int span) {
                const float xEnd = x + static_cast<float>(span) * k - 2.0f;
                if (!table->FindItemsAtLogicalX(c).empty()) {
                    const bool selected = IsSelected(*table, c);
                    anySelected = anySelected || selected;
                    g.DrawLine(selected ? selectedPen : barPen, Toolkit::PointF{x, static_cast<float>(y)},
                               Toolkit::PointF{xEnd, static_cast<float>(y)});
                    // The marker follows the front table by pointer identity and, centred on the
                    // row's line, is placed only when that table has at least one drawn column.
                    if (table == front) marker = Toolkit::Rectangle{1, static_cast<int>(y - 5) + 1, 8, 8};
                }
                x = xEnd + 2.0f;
            };
            // A layout with logical columns gives each its real width; otherwise every physical
            // column spans one.
            if (layout.LogicalCount() > 0) {
                for (int c : layout) drawColumn(c, layout.GetRealSizeAt(c));
            } else {
                for (int c = 0; c < columns; ++c) drawColumn(c, 1);
            }
            if (dates) {
                g.DrawString(info->MonthDay(), dateFont, anySelected ? selectedBrush : barBrush,
                             Toolkit::RectangleF{static_cast<float>(dateX), static_cast<float>(y - 5), 27.0f, 10.0f}, &centred);
            }
        }
    }
    // The markers are drawn only if their 8-pixel box overlaps the view vertically; the right one
    // is moved to the right edge.
    if (marker && marker->Y + marker->Height >= 0 && marker->Y < h) {
        if (m_leftFrontImage) g.DrawImage(*m_leftFrontImage, *marker);
        Toolkit::Rectangle right = *marker;
        right.X = w + 3 - (3 * hm) / 2;
        if (m_rightFrontImage) g.DrawImage(*m_rightFrontImage, right);
    }
    // The current row gets an outline across the view and two filled tabs, e.g. with a margin of 8
    // the outline starts at x 4 and is w − 9 wide, and the tabs are 5 wide at x 2 and at w − 7.
    const int y = DepthScrollBarGeometry::RowY(frame, m_viewPoint);
    const int top = static_cast<int>(y - vg / 2 + 1);
    Toolkit::Pen currentPen(kCurrent, 1.0f);
    g.DrawRectangle(currentPen, Toolkit::Rectangle{(3 * hm) / 4 - 2, top, w + 3 - (3 * hm) / 2, vg - 3});
    Toolkit::SolidBrush currentBrush(kCurrent);
    g.FillRectangle(currentBrush, Toolkit::Rectangle{hm / 4, top, hm / 2 + 1, vg - 2});
    g.FillRectangle(currentBrush, Toolkit::Rectangle{w - 2 - (2 * hm) / 3, top, hm / 2 + 1, vg - 2});
}

// Hovering moves the current row and its label without jumping; a negative hit means no row under
// the pointer.
void DepthScrollBar::OnDepthViewMouseMove(Toolkit::MouseEventArgs& e) {
    if (m_allTableInfoList.empty()) return;
    const int hit = DepthScrollBarGeometry::HitTest(Frame(), m_hasItem, e.Y());
    if (hit < 0 || hit == m_viewPoint) return;
    m_viewPoint = hit;
    Repaint();
}

// A click on a row makes it current and then brings its table to the front.
void DepthScrollBar::OnDepthViewMouseClick(Toolkit::MouseEventArgs& e) {
    if (m_allTableInfoList.empty()) return;
    const int hit = DepthScrollBarGeometry::HitTest(Frame(), m_hasItem, e.Y());
    if (hit < 0) return;
    m_viewPoint = hit;
    Repaint();
    Jump();
}

void DepthScrollBar::OnDepthViewKeyDown(Toolkit::KeyEventArgs& e) {
    if (m_allTableInfoList.empty()) return;
    using Toolkit::Keys;
    const Keys code = Toolkit::KeyCodeOf(e.KeyData());
    // Enter jumps to the current row without moving it; the other handled keys only move it, and
    // unlisted keys are ignored.
    if (code == Keys::Enter) {
        Jump();
        return;
    }
    std::optional<DepthKey> key;
    switch (code) {
    case Keys::Up: case Keys::Right: key = DepthKey::Deeper; break;
    case Keys::Down: case Keys::Left: key = DepthKey::Shallower; break;
    case Keys::PageUp: key = DepthKey::PageDeeper; break;
    case Keys::PageDown: key = DepthKey::PageShallower; break;
    case Keys::Home: key = DepthKey::Front; break;
    case Keys::End: key = DepthKey::Back; break;
    default: return;
    }
    // Page keys move by the scroll bar's page size; MakeVisible then scrolls the new row into
    // view.
    m_viewPoint = DepthScrollBarGeometry::KeyTarget(m_hasItem, m_viewPoint, *key, m_vscrollBar->PageSize());
    MakeVisible(m_viewPoint);
}

// Both guards cover calls made before the view and the scroll bar exist. A view that grew can
// leave the value above UserMaximum, so it is pulled back to the highest reachable position before
// the current row is shown again.
void DepthScrollBar::OnDepthViewResize() {
    if (!m_zplaneViewArea || !m_vscrollBar) return;
    m_vscrollBar->SetLargeChange(DepthScrollBarGeometry::RowsPerPage(m_zplaneViewArea->Height(), m_verticalMargin, m_verticalGap));
    if (m_vscrollBar->Value() > m_vscrollBar->UserMaximum()) m_vscrollBar->SetValue(ReachableTop());
    MakeVisible(m_viewPoint);
}

// Wheel turns over the form itself scroll too, before the base class handles them.
void DepthScrollBar::OnMouseWheel(Toolkit::MouseEventArgs& e) {
    ScrollByWheel(e);
    Form::OnMouseWheel(e);
}

// Alt, the value, the system's scroll-line count and the scroll limits go to the geometry; the
// scroll bar is only set when the value changes.
void DepthScrollBar::ScrollByWheel(const Toolkit::MouseEventArgs& e) {
    const bool alt = (Toolkit::Control::ModifierKeys() & Toolkit::Keys::Alt) == Toolkit::Keys::Alt;
    const int v = DepthScrollBarGeometry::WheelValue(m_vscrollBar->Value(), e.Delta(), alt,
                                                     Toolkit::SystemInformation::MouseWheelScrollLines(),
                                                     m_vscrollBar->Minimum(), m_vscrollBar->Maximum(),
                                                     m_vscrollBar->UserMaximum());
    if (v != m_vscrollBar->Value()) m_vscrollBar->SetValue(v);
}

void DepthScrollBar::OnMouseUp(Toolkit::MouseEventArgs& e) {
    Form::OnMouseUp(e);
    ActivateOwner();
}

// Only the left button starts a resize, which records the cursor's screen position and the
// window's location and size at the press.
void DepthScrollBar::OnSizeStripMouseDown(Toolkit::MouseEventArgs& e) {
    if (e.Button() != Toolkit::MouseButtons::Left) return;
    m_titleBarMousePos = Toolkit::Cursor::Position();
    m_desktopLocation = Location();
    m_desktopSize = Size();
    m_sizeChangeWindow = true;
}

void DepthScrollBar::OnSizeStripMouseMove(Toolkit::MouseEventArgs&) {
    if (!m_sizeChangeWindow) return;
    const Toolkit::Point p = Toolkit::Cursor::Position();
    // The height grows by as much as the cursor rises and the top follows it, so the bottom edge
    // stays, e.g. height 300 pressed at Y 400 and now at 350 gives 350; a height at or beyond
    // either limit is not applied.
    const int h = m_desktopSize.Height - p.Y + m_titleBarMousePos.Y;
    if (MinimumSize().Height < h && h < MaximumSize().Height)
        SetBounds(m_desktopLocation.X, p.Y + m_desktopLocation.Y - m_titleBarMousePos.Y, m_desktopSize.Width, h);
}

void DepthScrollBar::OnSizeStripMouseUp(Toolkit::MouseEventArgs& e) {
    // Only the left button ends the drag; any release returns activation to the owner.
    if (e.Button() == Toolkit::MouseButtons::Left) m_sizeChangeWindow = false;
    ActivateOwner();
}

void DepthScrollBar::OnFormClosing(Toolkit::FormClosingEventArgs& e) {
    // A close by the user only hides the window; the cancel is set before the base call, so
    // listeners see it. Only a close that stays uncancelled releases the skin and saves the date
    // setting.
    if (e.CloseReason() == Toolkit::CloseReason::UserClosing) {
        e.SetCancel(true);
        Hide();
    }
    Form::OnFormClosing(e);
    if (!e.Cancel()) {
        m_skin->Dispose();
        Host::CommonSettings::Instance().SetViewDateOnDepthPanel(m_dateShowButton->Checked());
        Host::CommonSettings::Instance().Save();
    }
}

void DepthScrollBar::Dispose(bool disposing) {
    // Runs once; it releases the skin, all three subscriptions, the grid pointer and the tooltips,
    // while the base call is made every time.
    if (!m_disposed && disposing) {
        m_disposed = true;
        if (m_skin) m_skin->Dispose();
        m_gridScroll = {};
        m_gridDisposed = {};
        m_selectionChanged = {};
        m_gridView = nullptr;
        m_toolTip.Dispose();
    }
    Form::Dispose(disposing);
}

}  // namespace CommonControls::Panels
