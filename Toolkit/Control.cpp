/*
 * Implements the base control on top of a Qt widget that each control creates for itself. The
 * control keeps its own bounds, visibility, enabled flag, colours, font and ordered child list,
 * and pushes them to the widget; input and state changes come back through the On* handlers that
 * raise the public events. Child order is z-order with index 0 in front, for widget stacking, hit
 * tests and the toolkit's own painting alike. Handlers may run code that destroys the control, so
 * methods copy the shared m_alive flag first and stop once it reads false. Layout (docking, then
 * anchoring) runs in OnLayout, and handles are numbers issued on demand and registered for
 * FromHandle.
 */
#include "Toolkit/Control.h"

#include <QApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QPainter>
#include <QWidget>
#include <algorithm>
#include <unordered_map>

#include "Toolkit/Application.h"
#include "Toolkit/Bitmap.h"
#include "Toolkit/Brush.h"
#include "Toolkit/Cursor.h"
#include "Toolkit/Exceptions.h"
#include "Toolkit/Form.h"
#include "Toolkit/Graphics.h"
#include "Toolkit/Internal/ControlWidget.h"
#include "Toolkit/Internal/InputTracker.h"
#include "Toolkit/Internal/KeyMapping.h"
#include "Toolkit/Internal/QtBridge.h"
#include "Toolkit/SystemInformation.h"
#include "Toolkit/Timer.h"

namespace Toolkit {

namespace {

// Maps each issued handle to its control for FromHandle; entries are added when a handle is
// created and erased when it is destroyed.
std::unordered_map<WindowHandle, Control*>& HandleMap() {
    static std::unordered_map<WindowHandle, Control*> map;
    return map;
}
// Handles are counters, not native identifiers: the first is the starting value, and each later
// one adds 4.
WindowHandle g_nextHandle = 0x10000;
// The number of PaintControl calls currently running; Update and PresentFrame defer their
// synchronous repaint while it is above zero.
int g_paintDepth = 0;

constexpr ControlStyles kDefaultStyles = ControlStyles::UserPaint | ControlStyles::StandardClick | ControlStyles::Selectable |
                                         ControlStyles::StandardDoubleClick | ControlStyles::AllPaintingInWmPaint |
                                         ControlStyles::UseTextForAccessibility;

// Negative sizes become 0, a maximum applies only when positive, and the minimum is applied last,
// so it wins. Size (-5, 300) with minimum (10, 0) and maximum (200, 0) gives (10, 300).
Toolkit::Size Clamp(Toolkit::Size s, Toolkit::Size min, Toolkit::Size max) {
    int w = std::max(0, s.Width), h = std::max(0, s.Height);
    if (max.Width > 0) w = std::min(w, max.Width);
    if (max.Height > 0) h = std::min(h, max.Height);
    w = std::max(w, min.Width);
    h = std::max(h, min.Height);
    return {w, h};
}

}  // namespace

// ---------------------------------------------------------------- construction and lifetime

Control::Control() : m_controls(*this) { Construct(); }

// Top-level controls start hidden and get a widget without a parent.
Control::Control(TopLevelTag) : m_controls(*this) {
    m_topLevel = true;
    Construct();
}

// The alive token and paint state must exist before the widget is created, because the widget may
// call back into the control.
void Control::Construct() {
    Application::EnsureInitialized();
    Internal::InputTracker::Instance();
    m_alive = std::make_shared<bool>(true);
    m_paint = std::make_unique<Internal::PaintState>();
    m_styles = kDefaultStyles;
    if (m_topLevel) m_visible = false;
    m_widget = new Internal::ControlWidget(this, m_topLevel);
    ApplyStylesToWidget();
}

// A second DestroyWidget covers a Dispose that stopped early because a handler destroyed the
// control; the flag is cleared last so earlier checks still read true.
Control::~Control() {
    Dispose();
    DestroyWidget();  // when a Disposed handler destroyed the control mid-dispose
    *m_alive = false;
}

// m_disposing blocks re-entry from handlers, for example a child that disposes its parent.
void Control::Dispose() {
    if (m_disposed || m_disposing) return;
    m_disposing = true;
    auto alive = m_alive;
    // Iterates a copy, because a disposing child can change the collection.
    for (Control* child : m_controls.ToVector()) {
        child->Dispose();
        if (!*alive) return;
    }
    Dispose(true);
    if (!*alive) return;
    StopHoverTracking();
    m_hoverTimer.reset();
    Disposed.Raise(this, EventArgs::Empty());
    if (!*alive) return;
    DestroyWidget();
    m_disposed = true;
    m_disposing = false;
}

// Children are torn down first; each handle leaves the map before HandleDestroyed runs, so
// FromHandle no longer finds the control inside that handler.
void Control::DestroyWidget() {
    if (!m_widget) return;
    for (auto& child : m_controls.m_items) child->DestroyWidget();
    if (m_handle) {
        HandleMap().erase(m_handle);
        m_handle = 0;
        auto alive = m_alive;
        OnHandleDestroyed(EventArgs::Empty());
        if (!*alive) return;
    }
    if (m_capture) m_capture = false;
    Internal::ControlWidget* widget = m_widget;
    m_widget = nullptr;
    // The widget pointer is cleared before Abandon, so any callback from it finds no widget.
    if (widget) widget->Abandon();
}

// ---------------------------------------------------------------- tree

Form* Control::FindForm() const {
    // Starts with the control itself, so a form returns itself.
    const Control* c = this;
    while (c) {
        if (auto* form = dynamic_cast<const Form*>(c)) return const_cast<Form*>(form);
        c = c->m_parent;
    }
    return nullptr;
}

Control* Control::TopLevelControl() const {
    const Control* c = this;
    while (c->m_parent) c = c->m_parent;
    // Returns null when the root of the chain is not top-level, for example a control not yet
    // attached to a form.
    return c->m_topLevel ? const_cast<Control*>(c) : nullptr;
}

bool Control::Contains(const Control& descendant) const {
    // Starts from the descendant's parent, so a control never contains itself.
    for (const Control* c = descendant.m_parent; c; c = c->m_parent)
        if (c == this) return true;
    return false;
}

Control* Control::GetChildAtPoint(Point point) const {
    // Returns the first match, which is the front-most child because index 0 is in front. The
    // point is in this control's client coordinates, and the region test shifts it into the
    // child's.
    for (auto& child : m_controls.m_items) {
        if (child->m_disposed || !child->m_visible || !child->m_bounds.Contains(point)) continue;
        // A shaped child is only where its region is.
        if (child->m_region && !child->m_region->IsInfinite() &&
            !child->m_region->IsVisible(point.X - child->m_bounds.X, point.Y - child->m_bounds.Y))
            continue;
        return child.get();
    }
    return nullptr;
}

void Control::SetText(const std::string& text) {
    if (m_text == text) return;
    m_text = text;
    OnTextChanged(EventArgs::Empty());
}

void Control::AttachToParent(Control* parent) {
    m_parent = parent;
    if (!m_widget) return;
    m_widget->setParent(parent ? parent->m_widget : nullptr);
    if (parent) {
        // Raised only around setGeometry calls that push m_bounds to the widget.
        m_applyingBounds = true;
        m_widget->setGeometry(Internal::ToQRect(m_bounds));
        m_applyingBounds = false;
        // Re-raising every sibling keeps widget stacking equal to collection order after the new
        // widget is added.
        parent->RestackChildren();
    }
    ApplyVisibilityToWidget();
}

void Control::RestackChildren() {
    // Raises from the last child to the first, so index 0 ends up on top.
    for (int i = int(m_controls.m_items.size()) - 1; i >= 0; --i) {
        if (auto* w = m_controls.m_items[std::size_t(i)]->m_widget) w->raise();
    }
}

void Control::BringToFront() {
    // Moving a child to index 0 brings it to the front through the collection; a parentless
    // control raises its own widget.
    if (m_parent) m_parent->m_controls.SetChildIndex(*this, 0);
    else if (m_widget) m_widget->raise();
}

void Control::SendToBack() {
    if (m_parent) m_parent->m_controls.SetChildIndex(*this, m_parent->m_controls.Count() - 1);
    else if (m_widget) m_widget->lower();
}

// ---------------------------------------------------------------- geometry

Toolkit::Size Control::ClientSize() const {
    Toolkit::Size nc = NonClientSize();
    // Shrinking below the non-client size gives 0, never a negative size.
    return {std::max(0, m_bounds.Width - nc.Width), std::max(0, m_bounds.Height - nc.Height)};
}

Rectangle Control::DisplayRectangle() const {
    Rectangle r = ClientRectangle();
    // Client 100x50 with padding of 5 on the left and right and 2 on the top and bottom gives (5,
    // 2, 90, 46).
    return {r.X + m_padding.Left, r.Y + m_padding.Top, std::max(0, r.Width - m_padding.Horizontal()),
            std::max(0, r.Height - m_padding.Vertical())};
}

void Control::SetBounds(int x, int y, int width, int height) {
    Toolkit::Size s = Clamp({width, height}, MinimumSize(), MaximumSize());
    // Compares after clamping, so a request that clamps to the current bounds raises nothing.
    if (m_bounds == Rectangle(x, y, s.Width, s.Height)) return;
    SetBoundsCore(x, y, s.Width, s.Height);
}

void Control::SetBoundsCore(int x, int y, int width, int height) {
    // The widget is moved before the events fire, so handlers see both sides agree.
    if (m_widget) {
        m_applyingBounds = true;
        m_widget->setGeometry(x, y, width, height);
        m_applyingBounds = false;
    }
    UpdateBounds(x, y, width, height);
}

void Control::SetClientSizeCore(int width, int height) {
    Toolkit::Size nc = NonClientSize();
    // The non-client size is added back, so for example a border of 4 each way turns a request for
    // 100x50 into 108x58 overall.
    SetSize({width + nc.Width, height + nc.Height});
}

void Control::UpdateBounds(int x, int y, int width, int height) {
    Rectangle old = m_bounds;
    Rectangle now(x, y, width, height);
    if (old == now) return;
    // Read before m_bounds changes, so ClientSizeChanged fires only if the client area really
    // changed.
    Toolkit::Size oldClient = ClientSize();
    m_bounds = now;
    auto alive = m_alive;
    const bool moved = old.X != x || old.Y != y;
    const bool resized = old.Width != width || old.Height != height;
    // Order: LocationChanged and WM_MOVE, then SizeChanged (which runs OnResize),
    // ClientSizeChanged, and WM_SIZE with the form's window state; each step stops if the control
    // was destroyed.
    if (moved) {
        OnLocationChanged(EventArgs::Empty());
        if (!*alive) return;
        SendMessage(WM_MOVE, 0, MakeLParam(x, y));
        if (!*alive) return;
    }
    if (resized) {
        OnSizeChanged(EventArgs::Empty());
        if (!*alive) return;
        Toolkit::Size client = ClientSize();
        if (client != oldClient) {
            OnClientSizeChanged(EventArgs::Empty());
            if (!*alive) return;
        }
        std::intptr_t kind = SIZE_RESTORED;
        if (auto* form = dynamic_cast<Form*>(this)) {
            if (form->WindowState() == FormWindowState::Minimized) kind = SIZE_MINIMIZED;
            else if (form->WindowState() == FormWindowState::Maximized) kind = SIZE_MAXIMIZED;
        }
        SendMessage(WM_SIZE, kind, MakeLParam(client.Width, client.Height));
        if (!*alive) return;
    }
    // Moves made by the parent's own layout keep the recorded anchor distances; moves from outside
    // re-record them, and a docked child makes the parent lay out again.
    if (m_parent && !m_parent->m_inLayout) {
        RecordAnchorInfo();
        if (m_dock != DockStyle::None) m_parent->PerformLayout(this, "Bounds");
    }
}

void Control::SetMinimumSize(Toolkit::Size size) {
    if (m_minimumSize == size) return;
    m_minimumSize = size;
    // A positive maximum below the new minimum is raised to meet it; the current bounds are then
    // re-clamped.
    if (m_maximumSize.Width > 0 && m_maximumSize.Width < size.Width) m_maximumSize.Width = size.Width;
    if (m_maximumSize.Height > 0 && m_maximumSize.Height < size.Height) m_maximumSize.Height = size.Height;
    SetBounds(m_bounds);
}

void Control::SetMaximumSize(Toolkit::Size size) {
    if (m_maximumSize == size) return;
    m_maximumSize = size;
    // A positive maximum below the minimum lowers the minimum to match.
    if (size.Width > 0 && m_minimumSize.Width > size.Width) m_minimumSize.Width = size.Width;
    if (size.Height > 0 && m_minimumSize.Height > size.Height) m_minimumSize.Height = size.Height;
    SetBounds(m_bounds);
}

void Control::SetPadding(Toolkit::Padding padding) {
    if (m_padding == padding) return;
    m_padding = padding;
    PerformLayout(this, "Padding");
}

void Control::SetAnchor(AnchorStyles anchor) {
    // Setting an anchor always undocks the control, even when the anchor value is unchanged.
    if (m_anchor == anchor && m_dock == DockStyle::None) return;
    m_anchor = anchor;
    bool wasDocked = m_dock != DockStyle::None;
    m_dock = DockStyle::None;
    RecordAnchorInfo();
    if (wasDocked && m_parent) m_parent->PerformLayout(this, "Anchor");
}

void Control::SetDock(DockStyle dock) {
    if (m_dock == dock) return;
    m_dock = dock;
    // Docking resets the anchor; undocking records anchor distances from the current position.
    m_anchor = DefaultAnchor;
    if (dock == DockStyle::None) RecordAnchorInfo();
    if (m_parent) m_parent->PerformLayout(this, "Dock");
}

void Control::RecordAnchorInfo() {
    if (!m_parent) {
        m_anchorValid = false;
        return;
    }
    // Distances are measured from the parent's display rectangle, so padding is included.
    m_anchorDistances = LayoutEngine::Measure(m_parent->DisplayRectangle(), m_bounds);
    m_anchorValid = true;
}

void Control::PerformLayout(Control* affectedControl, const std::string& affectedProperty) {
    if (m_disposed) return;
    // While layout is suspended, requests only mark a layout as pending; ResumeLayout runs one.
    if (m_layoutSuspendCount > 0) {
        m_layoutPending = true;
        return;
    }
    m_layoutPending = false;
    LayoutEventArgs e(affectedControl, affectedProperty);
    OnLayout(e);
}

void Control::ResumeLayout(bool performLayout) {
    // The count never drops below zero, and only the outermost resume acts. Passing false records
    // anchor distances instead of laying out, and any pending layout stays marked.
    if (m_layoutSuspendCount > 0) --m_layoutSuspendCount;
    if (m_layoutSuspendCount > 0) return;
    if (!performLayout) {
        for (auto& child : m_controls.m_items) child->RecordAnchorInfo();
    } else if (m_layoutPending) {
        PerformLayout();
    }
}

void Control::LayoutChildren() {
    // Children are arranged in two passes. Docked ones go from the last child to the first, each
    // taking its side out of the remaining rectangle; anchored ones are then placed against the
    // full display rectangle. m_inLayout stops UpdateBounds from re-recording anchors for moves
    // made here.
    if (m_controls.m_items.empty()) return;
    auto alive = m_alive;
    const Rectangle display = DisplayRectangle();
    Rectangle remaining = display;
    m_inLayout = true;
    std::vector<Control*> children = m_controls.ToVector();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        Control* c = *it;
        if (c->m_disposed || !c->m_visible || c->m_dock == DockStyle::None) continue;
        // The child's current size gives its docked thickness; Fill takes whatever remains.
        Rectangle want = LayoutEngine::Dock(c->m_dock, remaining, c->Size());
        c->SetBounds(want);
        if (!*alive) return;
        // Uses the bounds after clamping, so a child limited by its minimum or maximum size takes
        // away what it really occupies.
        remaining = LayoutEngine::Remaining(c->m_dock, remaining, c->m_bounds);
    }
    for (Control* c : children) {
        if (c->m_disposed || c->m_dock != DockStyle::None) continue;
        // A child without recorded distances is measured in place rather than moved.
        if (!c->m_anchorValid) {
            c->RecordAnchorInfo();
            continue;
        }
        c->SetBounds(LayoutEngine::Anchor(c->m_anchor, c->m_anchorDistances, display, c->Size()));
        if (!*alive) return;
    }
    m_inLayout = false;
}

// ---------------------------------------------------------------- visibility, enabled, appearance

bool Control::Visible() const {
    // The effective visibility: false if this control or any ancestor is hidden.
    if (!m_visible) return false;
    return m_parent ? m_parent->Visible() : true;
}

void Control::SetVisibleCore(bool value) {
    if (m_visible == value) return;
    // VisibleChanged is raised only when the effective visibility changes; showing a child of a
    // hidden parent raises nothing.
    const bool before = Visible();
    m_visible = value;
    ApplyVisibilityToWidget();
    auto alive = m_alive;
    // A control shown inside a parent that already has a handle gets its handle at once.
    if (value && m_parent && m_parent->IsHandleCreated()) {
        CreateControl();
        if (!*alive) return;
    }
    if (before != Visible()) {
        PropagateVisibleChanged();
        if (!*alive) return;
    }
    if (m_parent) m_parent->PerformLayout(this, "Visible");
}

void Control::ApplyVisibilityToWidget() {
    // Top-level windows are shown by their own code; child widgets without a parent stay hidden.
    if (!m_widget || m_topLevel) return;
    if (!m_parent) {
        m_widget->hide();
        return;
    }
    m_widget->setVisible(m_visible);
}

void Control::PropagateVisibleChanged() {
    auto alive = m_alive;
    OnVisibleChanged(EventArgs::Empty());
    if (!*alive) return;
    for (Control* child : m_controls.ToVector()) {
        // Children hidden by their own flag are skipped, since their effective visibility did not
        // change.
        if (child->m_visible && !child->m_disposed) child->PropagateVisibleChanged();
        if (!*alive) return;
    }
}

// Same rule as Visible: any disabled ancestor disables the control.
bool Control::Enabled() const {
    if (!m_enabled) return false;
    return m_parent ? m_parent->Enabled() : true;
}

void Control::SetEnabled(bool value) {
    if (m_enabled == value) return;
    const bool before = Enabled();
    m_enabled = value;
    // The widget gets only its own flag; Qt disables the widgets of children of a disabled parent
    // by itself.
    if (m_widget) m_widget->setEnabled(value);
    if (before != Enabled()) PropagateEnabledChanged();
}

void Control::PropagateEnabledChanged() {
    auto alive = m_alive;
    OnEnabledChanged(EventArgs::Empty());
    if (!*alive) return;
    for (Control* child : m_controls.ToVector()) {
        if (child->m_enabled && !child->m_disposed) child->PropagateEnabledChanged();
        if (!*alive) return;
    }
}

Color Control::BackColor() const {
    // An empty colour means inherited: the nearest ancestor with a colour set, else the system
    // control colour.
    if (!m_backColor.IsEmpty()) return m_backColor;
    if (m_parent) return m_parent->BackColor();
    return Color::Control();
}

void Control::SetBackColor(Color color) {
    // The empty colour is always allowed; a set colour with alpha below 255 needs
    // SupportsTransparentBackColor.
    if (!color.IsEmpty() && color.A() < 255 && !GetStyle(ControlStyles::SupportsTransparentBackColor))
        throw ArgumentException("value", "コントロールは透明な背景色をサポートしていません。");
    if (m_backColor == color) return;
    const Color before = BackColor();
    m_backColor = color;
    // The event follows the effective colour: setting a colour equal to the inherited one stores
    // it but raises nothing.
    if (BackColor() != before) OnBackColorChanged(EventArgs::Empty());
}

Color Control::ForeColor() const {
    if (!m_foreColor.IsEmpty()) return m_foreColor;
    if (m_parent) return m_parent->ForeColor();
    return Color::ControlText();
}

void Control::SetForeColor(Color color) {
    if (m_foreColor == color) return;
    const Color before = ForeColor();
    m_foreColor = color;
    if (ForeColor() != before) OnForeColorChanged(EventArgs::Empty());
}

Toolkit::Font Control::Font() const {
    // A control with no font of its own inherits its parent's, down to a default font at the root.
    if (m_font) return *m_font;
    if (m_parent) return m_parent->Font();
    return Toolkit::Font();
}

void Control::SetFont(const Toolkit::Font& font) {
    if (m_font && *m_font == font) return;
    const Toolkit::Font before = Font();
    m_font = font;
    if (!(Font() == before)) OnFontChanged(EventArgs::Empty());
}

// Children that take the property from their parent hear about the change too.
void Control::PropagateAmbient(int which) {
    // 0 is the back colour, 1 the fore colour, anything else the font. Only children that inherit
    // the value are told, and their handlers call this again, which reaches deeper descendants.
    auto alive = m_alive;
    for (Control* child : m_controls.ToVector()) {
        if (child->m_disposed) continue;
        switch (which) {
            case 0:
                if (child->m_backColor.IsEmpty()) child->OnBackColorChanged(EventArgs::Empty());
                break;
            case 1:
                if (child->m_foreColor.IsEmpty()) child->OnForeColorChanged(EventArgs::Empty());
                break;
            default:
                if (!child->m_font) child->OnFontChanged(EventArgs::Empty());
                break;
        }
        if (!*alive) return;
    }
}

void Control::SetBackgroundImage(std::shared_ptr<Bitmap> image) {
    if (m_backgroundImage == image) return;
    m_backgroundImage = std::move(image);
    Invalidate();
}

void Control::SetBackgroundImageLayout(ImageLayout layout) {
    if (m_backgroundImageLayout == layout) return;
    m_backgroundImageLayout = layout;
    Invalidate();
}

void Control::SetRegion(std::optional<Toolkit::Region> region) {
    // An infinite region counts as no shape and clears the widget's mask.
    m_region = std::move(region);
    if (!m_widget) return;
    if (!m_region || m_region->IsInfinite()) m_widget->clearMask();
    else m_widget->setMask(Internal::ToQRegion(*m_region));
}

void Control::SetCursor(Cursors cursor) {
    if (m_cursor == cursor) return;
    m_cursor = cursor;
    if (!m_widget) return;
    // Default unsets the cursor so the widget shows its parent's, as Qt does.
    if (cursor == Cursors::Default) m_widget->unsetCursor();
    else m_widget->setCursor(QCursor(Internal::CursorToQt(cursor)));
}

void Control::SetTabStop(bool value) { m_tabStop = value; }

void Control::SetStyle(ControlStyles flags, bool value) {
    ControlStyles before = m_styles;
    // The widget is updated only when the flags really changed.
    m_styles = value ? (m_styles | flags) : (m_styles & ~flags);
    if (before != m_styles) ApplyStylesToWidget();
}

void Control::ApplyStylesToWidget() {
    if (!m_widget) return;
    const bool opaque = GetStyle(ControlStyles::UserPaint | ControlStyles::AllPaintingInWmPaint | ControlStyles::Opaque);
    // These Qt attributes stop Qt from clearing the background before the toolkit paints, because
    // PaintControl paints the background itself.
    m_widget->setAttribute(Qt::WA_OpaquePaintEvent, opaque);
    m_widget->setAttribute(Qt::WA_NoSystemBackground, opaque);
}

void Control::SetAllowDrop(bool value) {
    if (m_allowDrop == value) return;
    m_allowDrop = value;
    if (m_widget) m_widget->setAcceptDrops(value);
}

// ---------------------------------------------------------------- focus and capture

bool Control::CanFocus() const { return m_widget && Visible() && Enabled(); }

bool Control::CanSelect() const { return GetStyle(ControlStyles::Selectable) && CanFocus(); }

bool Control::Focus() {
    if (!CanFocus()) return false;
    m_widget->setFocus(Qt::OtherFocusReason);
    // Returns whether focus really arrived, which Qt may refuse, for example in an inactive
    // window.
    return Focused();
}

bool Control::Focused() const { return m_widget && m_widget->hasFocus(); }

bool Control::ContainsFocus() const {
    if (!m_widget) return false;
    QWidget* focus = QApplication::focusWidget();
    // True when the focused widget is this control's widget or any widget inside it.
    return focus && (focus == m_widget || m_widget->isAncestorOf(focus));
}

bool Control::Capture() const { return m_capture; }

void Control::SetCapture(bool value) {
    // Qt grabs the mouse only for a visible widget, so a hidden control records capture without
    // grabbing. Release touches the grab only when this widget holds it, and MouseCaptureChanged
    // is raised only on release.
    if (m_capture == value || !m_widget) return;
    m_capture = value;
    if (value) {
        if (m_widget->isVisible()) m_widget->grabMouse();
    } else if (QWidget::mouseGrabber() == m_widget) {
        m_widget->releaseMouse();
    }
    if (!value) OnMouseCaptureChanged(EventArgs::Empty());
}

// ---------------------------------------------------------------- painting

void Control::Invalidate() {
    if (!m_widget) return;
    // A full invalidate replaces the pending region with the whole widget.
    m_paint->invalid = QRegion(m_widget->rect());
    m_widget->update();
}

void Control::Invalidate(const Rectangle& rect) {
    if (!m_widget) return;
    // Only the part inside the widget is added; a rectangle wholly outside is ignored.
    QRect r = Internal::ToQRect(rect).intersected(m_widget->rect());
    if (r.isEmpty()) return;
    m_paint->invalid += r;
    m_widget->update(r);
}

bool Control::HasPendingPaint() const { return !m_paint->invalid.isEmpty(); }

void Control::Update() {
    if (!m_widget || m_paint->invalid.isEmpty()) return;
    // The pending region is cleared before repainting, so paint code that invalidates again starts
    // a new region.
    QRegion region = m_paint->invalid;
    m_paint->invalid = QRegion();
    // Qt cannot paint a window from inside another paint; the region stays scheduled instead.
    if (g_paintDepth > 0 || !m_widget->isVisible()) return;
    m_widget->repaint(region);
}

void Control::PresentFrame(const Bitmap& frame) {
    Internal::PaintState& ps = *m_paint;
    // Called from inside this control's OnPaint, the frame is drawn straight onto the active
    // painter.
    if (ps.activePainter) {
        ps.activePainter->drawImage(0, 0, Internal::ImageOf(frame));
        return;
    }
    if (!m_widget || !m_widget->isVisible()) return;
    // Inside another control's paint, the frame is not kept; the control is invalidated, so its
    // next paint must draw the frame again.
    if (g_paintDepth > 0) {
        Invalidate();
        return;
    }
    ps.frame = Internal::ImageOf(frame);  // shares the pixels; a later change of the bitmap detaches
    ps.presenting = true;
    // The repaint is synchronous, so the frame only needs to live until it returns; the pending
    // region is cleared because the frame covered it.
    m_widget->repaint();
    ps.presenting = false;
    ps.frame = QImage();
    ps.invalid = QRegion();
}

void Control::DrawToBitmap(Bitmap& bitmap, const Rectangle& targetBounds) {
    // The target must have a positive size and an origin inside the bitmap; it may extend past the
    // right or bottom edge. On a 100x100 bitmap, (90, 90, 50, 50) is accepted, but (100, 0, 10,
    // 10) throws.
    if (targetBounds.Width <= 0 || targetBounds.Height <= 0 || targetBounds.X < 0 || targetBounds.Y < 0 ||
        targetBounds.X >= bitmap.Width() || targetBounds.Y >= bitmap.Height())
        throw ArgumentException("targetBounds");
    if (!m_widget) throw ObjectDisposedException(m_name.empty() ? "Control" : m_name);
    {
        // The painter is scoped so it finishes before Touch marks the bitmap as changed.
        QPainter painter(&Internal::ImageOf(bitmap));
        m_widget->render(&painter, QPoint(targetBounds.X, targetBounds.Y),
                         QRegion(0, 0, targetBounds.Width, targetBounds.Height), QWidget::DrawChildren);
    }
    bitmap.Touch();
}

// ---------------------------------------------------------------- handle

WindowHandle Control::Handle() {
    // Handles are created on first request; a disposed control throws instead.
    if (m_disposed || !m_widget) throw ObjectDisposedException(m_name.empty() ? "Control" : m_name);
    if (!m_handle) CreateHandleCore();
    return m_handle;
}

void Control::CreateHandleCore() {
    if (m_handle || !m_widget) return;
    // winId forces Qt to create the native window; child controls only get a number.
    if (m_topLevel) m_widget->winId();  // a real native window for top-levels
    m_handle = g_nextHandle;
    g_nextHandle += 4;
    HandleMap()[m_handle] = this;
    OnHandleCreated(EventArgs::Empty());
}

void Control::CreateControl() {
    // Handles are created for this control and, recursively, for children whose own visible flag
    // is set.
    if (m_disposed || !m_widget) return;
    auto alive = m_alive;
    if (!m_handle) {
        CreateHandleCore();
        if (!*alive) return;
    }
    for (Control* child : m_controls.ToVector()) {
        if (child->m_visible) child->CreateControl();
        if (!*alive) return;
    }
}

Control* Control::FromHandle(WindowHandle handle) {
    auto it = HandleMap().find(handle);
    return it == HandleMap().end() ? nullptr : it->second;
}

// ---------------------------------------------------------------- coordinates and input state

Point Control::PointToScreen(Point p) const {
    // Without a widget, points pass through unchanged.
    if (!m_widget) return p;
    return Internal::FromQPoint(m_widget->mapToGlobal(Internal::ToQPoint(p)));
}

Point Control::PointToClient(Point p) const {
    if (!m_widget) return p;
    return Internal::FromQPoint(m_widget->mapFromGlobal(Internal::ToQPoint(p)));
}

Rectangle Control::RectangleToScreen(const Rectangle& r) const {
    // Only the origin is mapped; the size stays the same.
    Point p = PointToScreen({r.X, r.Y});
    return {p.X, p.Y, r.Width, r.Height};
}

Rectangle Control::RectangleToClient(const Rectangle& r) const {
    Point p = PointToClient({r.X, r.Y});
    return {p.X, p.Y, r.Width, r.Height};
}

Point Control::MousePosition() { return Cursor::Position(); }

MouseButtons Control::MouseButtonsState() { return Internal::InputTracker::Instance().Buttons(); }

Keys Control::ModifierKeys() { return Internal::InputTracker::Instance().Modifiers(); }

// ---------------------------------------------------------------- drag, threads, messages

DragDropEffects Control::DoDragDrop(std::shared_ptr<DataObject> data, DragDropEffects allowedEffects) {
    if (!data) throw ArgumentNullException("data");
    if (m_disposed) throw ObjectDisposedException(m_name.empty() ? "Control" : m_name);
    return DragDropHandler::Current().DoDragDrop(*this, std::move(data), allowedEffects);
}

bool Control::InvokeRequired() const { return !Application::IsUiThread(); }

void Control::Invoke(const std::function<void()>& action) { Application::Invoke(action); }

void Control::BeginInvoke(std::function<void()> action) {
    // The action is dropped if the control is destroyed before it runs; the weak token keeps the
    // control from being held alive.
    std::weak_ptr<bool> alive = m_alive;
    Application::BeginInvoke([alive, action = std::move(action)] {
        auto token = alive.lock();
        if (token && *token) action();
    });
}

// Runs synchronously through WndProc; Result starts at 0.
std::intptr_t Control::SendMessage(int msg, std::intptr_t wParam, std::intptr_t lParam) {
    Message m{msg, wParam, lParam, 0};
    WndProc(m);
    return m.Result;
}

void Control::WndProc(Message& m) {
    // By default, hit tests report the client area and every other message returns 0.
    m.Result = m.Msg == WM_NCHITTEST ? HTCLIENT : 0;
}

// ---------------------------------------------------------------- hover tracking

void Control::StartHoverTracking() {
    // Hover fires at most once per stay: once it has fired, later moves do not restart the timer
    // until StopHoverTracking resets the flag.
    if (m_hoverFired || m_disposed) return;
    if (!m_hoverTimer) {
        m_hoverTimer = std::make_unique<Timer>(SystemInformation::MouseHoverTime());
        // The timer belongs to the control and is destroyed in Dispose, so the captured this stays
        // valid while it can tick.
        m_hoverTimer->Tick += [this](Object*, EventArgs&) {
            m_hoverTimer->Stop();
            if (!m_mouseInside || m_hoverFired || m_disposed) return;
            m_hoverFired = true;
            OnMouseHover(EventArgs::Empty());
        };
    }
    m_hoverTimer->Stop();
    // Stop then Start restarts the full hover delay on each call.
    m_hoverTimer->Start();
}

void Control::StopHoverTracking() {
    if (m_hoverTimer) m_hoverTimer->Stop();
    m_hoverFired = false;
}

// ---------------------------------------------------------------- default handlers

void Control::OnClick(EventArgs& e) { Click.Raise(this, e); }
void Control::OnDoubleClick(EventArgs& e) { DoubleClick.Raise(this, e); }
void Control::OnMouseClick(MouseEventArgs& e) { MouseClick.Raise(this, e); }
void Control::OnMouseDoubleClick(MouseEventArgs& e) { MouseDoubleClick.Raise(this, e); }
void Control::OnMouseDown(MouseEventArgs& e) { MouseDown.Raise(this, e); }
void Control::OnMouseUp(MouseEventArgs& e) { MouseUp.Raise(this, e); }
void Control::OnMouseMove(MouseEventArgs& e) { MouseMove.Raise(this, e); }
void Control::OnMouseWheel(MouseEventArgs& e) { MouseWheel.Raise(this, e); }
void Control::OnMouseWheelHorizontal(MouseEventArgs& e) { MouseWheelHorizontal.Raise(this, e); }
void Control::OnMouseEnter(EventArgs& e) { MouseEnter.Raise(this, e); }
void Control::OnMouseLeave(EventArgs& e) { MouseLeave.Raise(this, e); }
void Control::OnMouseHover(EventArgs& e) { MouseHover.Raise(this, e); }
void Control::OnMouseCaptureChanged(EventArgs& e) { MouseCaptureChanged.Raise(this, e); }
void Control::OnKeyDown(KeyEventArgs& e) { KeyDown.Raise(this, e); }
void Control::OnKeyUp(KeyEventArgs& e) { KeyUp.Raise(this, e); }
void Control::OnKeyPress(KeyPressEventArgs& e) { KeyPress.Raise(this, e); }
// By default, no key is claimed as input.
bool Control::IsInputKey(Keys keyData) { return false; }
// Command and dialog keys bubble up the parent chain until some ancestor handles them; the root
// returns false.
bool Control::ProcessCmdKey(Keys keyData) { return m_parent ? m_parent->ProcessCmdKey(keyData) : false; }
bool Control::ProcessDialogKey(Keys keyData) { return m_parent ? m_parent->ProcessDialogKey(keyData) : false; }
void Control::OnGotFocus(EventArgs& e) { GotFocus.Raise(this, e); }
void Control::OnLostFocus(EventArgs& e) { LostFocus.Raise(this, e); }

void Control::OnPaintBackground(PaintEventArgs& e) {
    Toolkit::Graphics& g = e.Graphics();
    const Rectangle client = ClientRectangle();
    const Color back = BackColor();
    // A fully transparent back colour paints nothing, leaving what the painter already holds.
    if (back.A() > 0) g.FillRectangle(SolidBrush(back), client);
    if (!m_backgroundImage) return;
    const Bitmap& image = *m_backgroundImage;
    const int iw = image.Width(), ih = image.Height();
    switch (m_backgroundImageLayout) {
        case ImageLayout::None:
            g.DrawImage(image, Rectangle(0, 0, iw, ih));
            break;
        case ImageLayout::Tile:
            // Tiles start at the client origin and the last row and column are cut off at the
            // edge.
            for (int y = 0; y < client.Height; y += ih)
                for (int x = 0; x < client.Width; x += iw) g.DrawImage(image, Rectangle(x, y, iw, ih));
            break;
        case ImageLayout::Center:
            // An image larger than the client gets a negative offset, so it is cropped evenly on
            // both sides.
            g.DrawImage(image, Rectangle((client.Width - iw) / 2, (client.Height - ih) / 2, iw, ih));
            break;
        case ImageLayout::Stretch:
            g.DrawImage(image, client);
            break;
        case ImageLayout::Zoom: {
            // Prevents a division by zero for an empty image.
            if (iw <= 0 || ih <= 0) break;
            // The smaller scale keeps the whole image visible: a 50x50 image in a 200x100 client
            // scales by 2 to 100x100 and is drawn at (50, 0).
            double scale = std::min(double(client.Width) / iw, double(client.Height) / ih);
            int w = int(iw * scale), h = int(ih * scale);
            g.DrawImage(image, Rectangle((client.Width - w) / 2, (client.Height - h) / 2, w, h));
            break;
        }
    }
}

void Control::OnPaint(PaintEventArgs& e) { Paint.Raise(this, e); }

// Layout handlers run before children are arranged and may dispose the control.
void Control::OnLayout(LayoutEventArgs& e) {
    auto alive = m_alive;
    Layout.Raise(this, e);
    if (!*alive) return;
    LayoutChildren();
}

// ResizeRedraw repaints the whole control; layout runs before Resize is raised.
void Control::OnResize(EventArgs& e) {
    auto alive = m_alive;
    if (GetStyle(ControlStyles::ResizeRedraw)) Invalidate();
    PerformLayout(this, "Bounds");
    if (!*alive) return;
    Resize.Raise(this, e);
}

// Resize is raised before SizeChanged.
void Control::OnSizeChanged(EventArgs& e) {
    auto alive = m_alive;
    OnResize(EventArgs::Empty());
    if (!*alive) return;
    SizeChanged.Raise(this, e);
}

void Control::OnClientSizeChanged(EventArgs& e) { ClientSizeChanged.Raise(this, e); }
void Control::OnLocationChanged(EventArgs& e) { LocationChanged.Raise(this, e); }

void Control::OnVisibleChanged(EventArgs& e) {
    // Becoming effectively hidden cancels a pending hover.
    if (!Visible()) StopHoverTracking();
    VisibleChanged.Raise(this, e);
}

void Control::OnEnabledChanged(EventArgs& e) {
    Invalidate();
    EnabledChanged.Raise(this, e);
}

void Control::OnParentChanged(EventArgs& e) { ParentChanged.Raise(this, e); }

void Control::OnTextChanged(EventArgs& e) { TextChanged.Raise(this, e); }

// The change reaches inheriting children after this control's own handlers, unless a handler
// destroyed the control.
void Control::OnBackColorChanged(EventArgs& e) {
    auto alive = m_alive;
    Invalidate();
    BackColorChanged.Raise(this, e);
    if (*alive) PropagateAmbient(0);
}

void Control::OnForeColorChanged(EventArgs& e) {
    auto alive = m_alive;
    Invalidate();
    ForeColorChanged.Raise(this, e);
    if (*alive) PropagateAmbient(1);
}

void Control::OnFontChanged(EventArgs& e) {
    auto alive = m_alive;
    Invalidate();
    FontChanged.Raise(this, e);
    if (*alive) PropagateAmbient(2);
}

void Control::OnHandleCreated(EventArgs& e) { HandleCreated.Raise(this, e); }
void Control::OnHandleDestroyed(EventArgs& e) { HandleDestroyed.Raise(this, e); }
void Control::OnControlAdded(ControlEventArgs& e) { ControlAdded.Raise(this, e); }
void Control::OnControlRemoved(ControlEventArgs& e) { ControlRemoved.Raise(this, e); }
void Control::OnDragEnter(DragEventArgs& e) { DragEnter.Raise(this, e); }
void Control::OnDragOver(DragEventArgs& e) { DragOver.Raise(this, e); }
void Control::OnDragLeave(EventArgs& e) { DragLeave.Raise(this, e); }
void Control::OnDragDrop(DragEventArgs& e) { DragDrop.Raise(this, e); }
void Control::OnGiveFeedback(GiveFeedbackEventArgs& e) { GiveFeedback.Raise(this, e); }
void Control::OnQueryContinueDrag(QueryContinueDragEventArgs& e) { QueryContinueDrag.Raise(this, e); }

// ---------------------------------------------------------------- internal access

QWidget* Internal::ControlAccess::Widget(const Control& control) { return control.m_widget; }
Internal::PaintState& Internal::ControlAccess::Paint(Control& control) { return *control.m_paint; }
void Internal::ControlAccess::GiveFeedback(Control& control, GiveFeedbackEventArgs& e) { control.OnGiveFeedback(e); }
void Internal::ControlAccess::QueryContinueDrag(Control& control, QueryContinueDragEventArgs& e) {
    control.OnQueryContinueDrag(e);
}

// Paints one control, the background then OnPaint, with the painter set as active so PresentFrame
// inside OnPaint draws onto it. Restore lowers the paint depth even when painting throws, and it
// puts back the previous painter only if the control still exists.
void Internal::ControlAccess::PaintControl(Control& control, QPainter& painter, const QRect& clip) {
    PaintState& ps = *control.m_paint;
    auto alive = control.AliveToken();
    auto graphics = GraphicsForPainter(painter, control.ClientSize());
    PaintEventArgs args(*graphics, FromQRect(clip));
    QPainter* previous = ps.activePainter;
    ps.activePainter = &painter;
    ++g_paintDepth;
    struct Restore {
        std::shared_ptr<bool> alive;
        PaintState* ps;
        QPainter* previous;
        ~Restore() {
            --g_paintDepth;
            if (*alive) ps->activePainter = previous;
        }
    } restore{alive, &ps, previous};
    // An Opaque control skips the background. Graphics state is saved around OnPaintBackground so
    // OnPaint starts with a clean state.
    if (!control.GetStyle(ControlStyles::Opaque)) {
        int state = graphics->Save();
        control.OnPaintBackground(args);
        if (!*alive) return;
        graphics->Restore(state);
    }
    control.OnPaint(args);
}

// Paints a control and then its children onto one painter, clipped to each control's client area
// and region. Children go from last to first, so index 0 is drawn last and appears in front.
void Internal::ControlAccess::PaintControlTree(Control& control, QPainter& painter) {
    if (control.IsDisposed()) return;
    const Toolkit::Size size = control.ClientSize();
    painter.save();
    painter.setClipRect(QRect(0, 0, size.Width, size.Height), Qt::IntersectClip);
    if (const Toolkit::Region* shape = control.Region(); shape && !shape->IsInfinite())
        painter.setClipRegion(ToQRegion(*shape), Qt::IntersectClip);
    auto alive = control.AliveToken();
    PaintControl(control, painter, QRect(0, 0, size.Width, size.Height));
    if (*alive) {
        std::vector<Control*> children = control.Controls().ToVector();
        for (auto it = children.rbegin(); it != children.rend(); ++it) {
            Control* child = *it;
            // Uses each child's own visible flag; its parent is already being painted.
            if (child->IsDisposed() || !child->m_visible) continue;
            painter.save();
            // Translation moves the painter to the child's origin, so each control paints in its
            // own client coordinates.
            painter.translate(child->Left(), child->Top());
            PaintControlTree(*child, painter);
            painter.restore();
            if (!*alive) break;
        }
    }
    painter.restore();
}

}  // namespace Toolkit
