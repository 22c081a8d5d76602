/*
 * Turns Qt events on a control's widget into the control's mouse, key, focus, drag, form and paint
 * handlers, and delays deleting widgets of disposed controls until no dispatch is running. event()
 * counts nesting in both the widget's own depth and the shared dispatch depth, then routes each
 * event type to one of the Dispatch helpers. Every helper holds the control's alive token and
 * checks it after each handler, because a handler may dispose or detach the control. When the
 * shared depth falls back to zero, a single queued call to CollectAbandonedWidgets deletes the
 * widgets that Abandon could not delete at once.
 */
#include "Toolkit/Internal/ControlWidget.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QWheelEvent>
#include <QWindow>
#include <vector>

#include "Toolkit/Application.h"
#include "Toolkit/Control.h"
#include "Toolkit/Form.h"
#include "Toolkit/Internal/DataObjectMime.h"
#include "Toolkit/Internal/GestureInputFilter.h"
#include "Toolkit/Internal/KeyMapping.h"
#include "Toolkit/Internal/QtBridge.h"

namespace Toolkit::Internal {

namespace {

// Nesting of event() calls across all toolkit widgets plus live DispatchScopes; deletion is
// deferred while it is above zero.
int g_dispatchDepth = 0;
// Widgets constructed minus widgets destroyed, reported by LiveWidgetCount.
int g_liveWidgets = 0;
// Keeps at most one queued flush pending at a time.
bool g_flushPosted = false;

// A function-local static, so the list is built on first use.
std::vector<QPointer<ControlWidget>>& Abandoned() {
    static std::vector<QPointer<ControlWidget>> list;
    return list;
}

// Deleting a window while Qt is still delivering one of its events would pull the ground from under
// Qt's own frames, so abandoned widgets wait for the event loop.
void PostFlush() {
    // With no application object nothing is posted, and abandoned widgets stay queued until
    // CollectAbandonedWidgets is called again.
    if (g_flushPosted || !QCoreApplication::instance()) return;
    g_flushPosted = true;
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [] {
            // Cleared before collecting, so widgets abandoned during the collection can post a new
            // flush.
            g_flushPosted = false;
            CollectAbandonedWidgets();
        },
        Qt::QueuedConnection);
}

// Clears the bits of b in set, e.g. Left|Right without Left leaves Right.
MouseButtons Without(MouseButtons set, MouseButtons b) { return MouseButtons(int(set) & ~int(b)); }

}  // namespace

int DispatchDepth() { return g_dispatchDepth; }
int LiveWidgetCount() { return g_liveWidgets; }

void CollectAbandonedWidgets() {
    // Does nothing inside any dispatch; the last scope or event() to unwind posts the flush.
    if (g_dispatchDepth > 0) return;
    // The moved-from vector is in a valid but unspecified state, so it is cleared before widgets
    // that are still dispatching are pushed back for a later pass.
    auto list = std::move(Abandoned());
    Abandoned().clear();
    for (auto& w : list) {
        if (!w) continue;
        if (w->IsDispatching()) Abandoned().push_back(w);
        else delete w.data();
    }
}

// Walks up the parent chain and returns the owner of the first ControlWidget found, which is null
// for an abandoned widget.
Control* ControlOf(const QWidget* widget) {
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        if (auto* cw = dynamic_cast<const ControlWidget*>(w)) return cw->Owner();
    }
    return nullptr;
}

// Raises the same shared depth that event() raises, so Abandon queues instead of deleting while
// the scope lives.
DispatchScope::DispatchScope() { ++g_dispatchDepth; }

DispatchScope::~DispatchScope() {
    --g_dispatchDepth;
    if (g_dispatchDepth == 0 && !Abandoned().empty()) PostFlush();
}

void Guarded(const std::function<void()>& action) {
    try {
        action();
    } catch (...) {
        Application::ReportException(std::current_exception());
    }
}

// No Qt parent is given here; topLevel only chooses the Qt::Window flag. Mouse tracking makes
// moves arrive even with no button held.
ControlWidget::ControlWidget(Control* owner, bool topLevel)
    : QWidget(nullptr, topLevel ? Qt::Window : Qt::Widget), m_owner(owner) {
    ++g_liveWidgets;
    setMouseTracking(true);
    // Focus moves only where the toolkit puts it (click on a selectable control, Tab, Focus()).
    setFocusPolicy(Qt::NoFocus);
    // Installs the application-wide gesture filter the first time a widget is built.
    GestureInputFilter::EnsureInstalled();
}

ControlWidget::~ControlWidget() { --g_liveWidgets; }

// Cuts the link to the control first, so event() from here on only runs plain QWidget handling,
// then drops drag data and any mouse grab before hiding.
void ControlWidget::Abandon() {
    m_owner = nullptr;
    m_dragData.reset();
    if (QWidget::mouseGrabber() == this) releaseMouse();
    hide();
    if (parentWidget()) setParent(nullptr);
    // Outside any dispatch the widget is deleted at once and must not be touched afterwards;
    // otherwise it waits in the abandoned list.
    if (g_dispatchDepth == 0) {
        delete this;
        return;
    }
    Abandoned().push_back(this);
}

// A widget with no owner behaves as a plain QWidget. A handler exception is reported and the event
// counts as handled (result stays true).
bool ControlWidget::event(QEvent* e) {
    if (!m_owner) return QWidget::event(e);
    ++m_depth;
    ++g_dispatchDepth;
    bool result = true;
    try {
        result = Dispatch(e);
    } catch (...) {
        Application::ReportException(std::current_exception());
    }
    --m_depth;
    --g_dispatchDepth;
    // The counters come down before this check, so the outermost dispatch is the one that posts
    // the flush.
    if (g_dispatchDepth == 0 && !Abandoned().empty()) PostFlush();
    return result;
}

bool ControlWidget::Dispatch(QEvent* e) {
    switch (e->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::Wheel:
        case QEvent::Enter:
        case QEvent::Leave:
            // A disabled control gets no mouse or key handlers; Qt's default handling runs
            // instead.
            if (!isEnabled()) return QWidget::event(e);
            return DispatchMouse(e);
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
            if (!isEnabled()) return QWidget::event(e);
            return DispatchKey(e);
        case QEvent::FocusIn: {
            // Qt's own focus handling runs first, so the widget's focus state is already updated
            // when the control's handler sees it.
            QWidget::event(e);
            m_owner->OnGotFocus(EventArgs::Empty());
            return true;
        }
        case QEvent::FocusOut: {
            QWidget::event(e);
            m_owner->OnLostFocus(EventArgs::Empty());
            return true;
        }
        case QEvent::Resize:
        case QEvent::Move:
            QWidget::event(e);
            // m_applyingBounds is set while the control moves its own widget, so that echo is not
            // reported back as a change by the window.
            if (m_owner && !m_owner->m_applyingBounds) BoundsChangedByWindow();
            return true;
        case QEvent::DragEnter:
        case QEvent::DragMove:
        case QEvent::DragLeave:
        case QEvent::Drop:
            return DispatchDrag(e);
        case QEvent::Close:
        case QEvent::WindowActivate:
        case QEvent::WindowDeactivate:
        case QEvent::WindowStateChange: {
            bool handled = false;
            bool result = DispatchForm(e, handled);
            // DispatchForm sets handled only when the owner is a Form; any other owner gets Qt's
            // default handling.
            return handled ? result : QWidget::event(e);
        }
        default:
            return QWidget::event(e);
    }
}

bool ControlWidget::DispatchMouse(QEvent* e) {
    Control* c = m_owner;
    auto alive = c->AliveToken();
    // True once the control is destroyed, has been detached from this widget or is disposed; every
    // handler call is followed by this check.
    auto gone = [&] { return !*alive || m_owner != c || c->m_disposed; };
    e->accept();
    switch (e->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick: {
            auto* me = static_cast<QMouseEvent*>(e);
            const MouseButtons b = ButtonFromQt(me->button());
            const Point p = FromQPoint(me->position().toPoint());
            // Without the StandardDoubleClick style, a Qt double click is treated as a plain press
            // with a click count of 1.
            const bool dbl = e->type() == QEvent::MouseButtonDblClick && c->GetStyle(ControlStyles::StandardDoubleClick);
            // A left press on a top-level window first asks WndProc for a hit test at the screen
            // point. HTCAPTION starts a system move, an edge or corner code starts a system
            // resize, HTTRANSPARENT swallows the press, and any other result falls through to a
            // normal press.
            if (c->m_topLevel && b == MouseButtons::Left) {
                const QPoint g = me->globalPosition().toPoint();
                Message m{WM_NCHITTEST, 0, MakeLParam(g.x(), g.y()), 0};
                c->WndProc(m);
                if (gone()) return true;
                Qt::Edges edges;
                switch (m.Result) {
                    case HTTRANSPARENT: return true;
                    case HTCAPTION:
                        if (windowHandle()) windowHandle()->startSystemMove();
                        return true;
                    case HTLEFT: edges = Qt::LeftEdge; break;
                    case HTRIGHT: edges = Qt::RightEdge; break;
                    case HTTOP: edges = Qt::TopEdge; break;
                    case HTBOTTOM: edges = Qt::BottomEdge; break;
                    case HTTOPLEFT: edges = Qt::TopEdge | Qt::LeftEdge; break;
                    case HTTOPRIGHT: edges = Qt::TopEdge | Qt::RightEdge; break;
                    case HTBOTTOMLEFT: edges = Qt::BottomEdge | Qt::LeftEdge; break;
                    case HTBOTTOMRIGHT: edges = Qt::BottomEdge | Qt::RightEdge; break;
                    default: break;
                }
                // A default-constructed Qt::Edges is empty, so only the edge and corner results
                // reach here.
                if (edges) {
                    if (windowHandle()) windowHandle()->startSystemResize(edges);
                    return true;
                }
            }
            c->m_pressedButtons = c->m_pressedButtons | b;
            c->m_capture = true;
            // A left press focuses a Selectable control before OnMouseDown runs.
            if (b == MouseButtons::Left && c->GetStyle(ControlStyles::Selectable) && !hasFocus()) {
                c->Focus();
                if (gone()) return true;
            }
            // The flag makes the matching release raise DoubleClick instead of Click.
            if (dbl) c->m_doubleClickPending = true;
            MouseEventArgs args(b, dbl ? 2 : 1, p.X, p.Y, 0);
            c->OnMouseDown(args);
            return true;
        }
        case QEvent::MouseButtonRelease: {
            auto* me = static_cast<QMouseEvent*>(e);
            const MouseButtons b = ButtonFromQt(me->button());
            const Point p = FromQPoint(me->position().toPoint());
            // A release whose press was never recorded raises no click.
            const bool wasPressed = HasFlag(c->m_pressedButtons, b);
            c->m_pressedButtons = Without(c->m_pressedButtons, b);
            // Capture ends only when the last button comes up, e.g. with Left and Right held,
            // releasing Left keeps capture.
            if (c->m_pressedButtons == MouseButtons::None && c->m_capture) {
                c->m_capture = false;
                if (QWidget::mouseGrabber() == this) releaseMouse();
            }
            // A release over a child control does not count as inside.
            const bool inside = c->ClientRectangle().Contains(p) && !c->GetChildAtPoint(p);
            const bool dbl = c->m_doubleClickPending;
            c->m_doubleClickPending = false;
            MouseEventArgs args(b, 1, p.X, p.Y, 0);
            // Order: Click then MouseClick, or DoubleClick then MouseDoubleClick, and then
            // MouseUp, which still runs when no click applies.
            if (wasPressed && inside && c->GetStyle(ControlStyles::StandardClick)) {
                if (dbl) {
                    c->OnDoubleClick(args);
                    if (gone()) return true;
                    c->OnMouseDoubleClick(args);
                } else {
                    c->OnClick(args);
                    if (gone()) return true;
                    c->OnMouseClick(args);
                }
                if (gone()) return true;
            }
            c->OnMouseUp(args);
            return true;
        }
        case QEvent::MouseMove: {
            auto* me = static_cast<QMouseEvent*>(e);
            const Point p = FromQPoint(me->position().toPoint());
            // Moving with no button held while inside restarts hover tracking.
            if (c->m_mouseInside && me->buttons() == Qt::NoButton) c->StartHoverTracking();
            MouseEventArgs args(ButtonsFromQt(me->buttons()), 0, p.X, p.Y, 0);
            c->OnMouseMove(args);
            return true;
        }
        case QEvent::Wheel: {
            auto* we = static_cast<QWheelEvent*>(e);
            // Each non-zero axis raises its own event, vertical first; the horizontal one is
            // skipped if the vertical handler disposed the control.
            const WheelDeltas delta = WheelDeltasFromQt(we->angleDelta(), we->modifiers());
            const Point p = FromQPoint(we->position().toPoint());
            const MouseButtons buttons = ButtonsFromQt(we->buttons());
            if (delta.Vertical != 0) {
                MouseEventArgs args(buttons, 0, p.X, p.Y, delta.Vertical);
                c->OnMouseWheel(args);
                if (gone()) return true;
            }
            if (delta.Horizontal != 0) {
                MouseEventArgs args(buttons, 0, p.X, p.Y, delta.Horizontal);
                c->OnMouseWheelHorizontal(args);
            }
            return true;
        }
        case QEvent::Enter:
            c->m_mouseInside = true;
            c->OnMouseEnter(EventArgs::Empty());
            // Hover tracking starts only if OnMouseEnter left the control alive.
            if (!gone()) c->StartHoverTracking();
            return true;
        case QEvent::Leave:
            c->m_mouseInside = false;
            // Tracking stops before OnMouseLeave runs.
            c->StopHoverTracking();
            c->OnMouseLeave(EventArgs::Empty());
            return true;
        default:
            return QWidget::event(e);
    }
}

bool ControlWidget::DispatchKey(QEvent* e) {
    Control* c = m_owner;
    auto alive = c->AliveToken();
    auto gone = [&] { return !*alive || m_owner != c || c->m_disposed; };
    auto* ke = static_cast<QKeyEvent*>(e);
    e->accept();
    const bool press = e->type() == QEvent::KeyPress;
    const Keys code = KeyCodeFromQt(ke->key(), ke->modifiers());
    Keys modifiers = ModifiersFromQt(ke->modifiers());
    // A modifier key's own flag is set while it goes down and cleared when it comes up.
    const Keys own = code == Keys::ShiftKey ? Keys::Shift : code == Keys::ControlKey ? Keys::Control : code == Keys::Menu ? Keys::Alt : Keys::None;
    if (own != Keys::None) modifiers = press ? (modifiers | own) : (modifiers & ~own);
    // E.g. Ctrl+A gives A|Control.
    const Keys keyData = code | modifiers;
    Form* form = c->FindForm();
    // A Form with KeyPreview sees each key before the control, unless the control is that form
    // itself.
    Control* preview = (form && form != c && form->KeyPreview()) ? form : nullptr;
    // Tracked separately because the preview handler may dispose the form.
    auto previewAlive = preview ? preview->AliveToken() : nullptr;

    if (!press) {
        // An unmapped key raises no KeyUp.
        if (code == Keys::None) return true;
        KeyEventArgs args(keyData, ke->isAutoRepeat());
        if (preview) {
            preview->OnKeyUp(args);
            if (gone() || !*previewAlive) return true;
        }
        if (!args.Handled()) c->OnKeyUp(args);
        return true;
    }

    bool suppress = false;
    if (code != Keys::None) {
        // The ResetRepeat destructor clears the flag on every return below, but only while the
        // control still exists.
        c->m_keyAutoRepeat = ke->isAutoRepeat();
        struct ResetRepeat {
            Control* c;
            std::shared_ptr<bool> alive;
            ~ResetRepeat() { if (*alive) c->m_keyAutoRepeat = false; }
        } resetRepeat{c, alive};
        // Order: ProcessCmdKey, then ProcessDialogKey for keys the control does not take as input,
        // then KeyDown. A true result from either Process call ends handling with no KeyDown or
        // KeyPress.
        if (c->ProcessCmdKey(keyData)) return true;
        if (gone()) return true;
        if (!c->IsInputKey(keyData)) {
            if (c->ProcessDialogKey(keyData)) return true;
            if (gone()) return true;
        }
        KeyEventArgs args(keyData, ke->isAutoRepeat());
        if (preview) {
            preview->OnKeyDown(args);
            if (gone() || !*previewAlive) return true;
        }
        if (!args.Handled()) {
            c->OnKeyDown(args);
            if (gone()) return true;
        }
        // SuppressKeyPress set during KeyDown stops the character events below.
        suppress = args.SuppressKeyPress();
    }
    // Characters typed with Alt are menu mnemonics on the platform, never text.
    if (suppress || HasFlag(modifiers, Keys::Alt) || ke->text().isEmpty()) return true;
    // One KeyPress per UTF-32 code point of the text. These are raised even for an unmapped key
    // code, since that case skips only the KeyDown stage.
    for (char32_t ch : ke->text().toStdU32String()) {
        KeyPressEventArgs args(ch);
        if (preview) {
            preview->OnKeyPress(args);
            if (gone() || !*previewAlive) return true;
        }
        if (!args.Handled()) {
            c->OnKeyPress(args);
            if (gone()) return true;
        }
    }
    return true;
}

bool ControlWidget::DispatchDrag(QEvent* e) {
    Control* c = m_owner;
    // Without AllowDrop the control's drag handlers are never called and Qt's default handling
    // runs.
    if (!c->m_allowDrop) return QWidget::event(e);
    auto alive = c->AliveToken();
    switch (e->type()) {
        case QEvent::DragEnter:
        case QEvent::DragMove: {
            auto* de = static_cast<QDragMoveEvent*>(e);
            const bool enter = e->type() == QEvent::DragEnter;
            // The DataObject is built on enter and reused for every move, and rebuilt only if it
            // is missing.
            if (enter || !m_dragData) m_dragData = DataObjectFromMime(de->mimeData());
            const QPoint g = mapToGlobal(de->position().toPoint());
            const DragDropEffects allowed = EffectsFromQt(de->possibleActions());
            // Coordinates are in screen space. A move starts from the previous effect, an enter
            // from None.
            DragEventArgs args(m_dragData, DragKeyStateFromQt(de->buttons(), de->modifiers()), g.x(), g.y(), allowed,
                               enter ? DragDropEffects::None : m_lastDragEffect);
            if (enter) c->OnDragEnter(args);
            else c->OnDragOver(args);
            if (!*alive) return true;
            // The handler's effect is masked by what the source allows, e.g. Copy|Move against a
            // source allowing only Copy gives Copy.
            m_lastDragEffect = args.Effect() & allowed;
            de->setDropAction(EffectToQt(m_lastDragEffect));
            // The enter is always accepted so that the moves keep coming: a target may change its
            // mind as the pointer moves over it.
            if (enter || m_lastDragEffect != DragDropEffects::None) de->accept();
            else de->ignore();
            return true;
        }
        case QEvent::DragLeave:
            m_dragData.reset();
            m_lastDragEffect = DragDropEffects::None;
            c->OnDragLeave(EventArgs::Empty());
            return true;
        case QEvent::Drop: {
            auto* de = static_cast<QDropEvent*>(e);
            if (!m_dragData) m_dragData = DataObjectFromMime(de->mimeData());
            const DragDropEffects allowed = EffectsFromQt(de->possibleActions());
            // A drop is refused without calling OnDragDrop when the last effect chosen during the
            // moves is not allowed for the drop.
            if ((m_lastDragEffect & allowed) == DragDropEffects::None) {
                m_dragData.reset();
                de->ignore();
                return true;
            }
            const QPoint g = mapToGlobal(de->position().toPoint());
            DragEventArgs args(m_dragData, DragKeyStateFromQt(de->buttons(), de->modifiers()), g.x(), g.y(), allowed,
                               m_lastDragEffect);
            // The widget's drag state is reset before the handler runs; args still holds the
            // DataObject.
            m_dragData.reset();
            m_lastDragEffect = DragDropEffects::None;
            c->OnDragDrop(args);
            if (!*alive) return true;
            de->setDropAction(EffectToQt(args.Effect() & allowed));
            de->accept();
            return true;
        }
        default:
            return QWidget::event(e);
    }
}

bool ControlWidget::DispatchForm(QEvent* e, bool& handled) {
    auto* form = dynamic_cast<Form*>(m_owner);
    // Leaves handled false, so Dispatch falls back to Qt's default handling.
    if (!form) return false;
    handled = true;
    switch (e->type()) {
        case QEvent::Close:
            // The toolkit decides what closing means (events, hiding, disposal); Qt never closes.
            e->ignore();
            form->RequestClose(CloseReason::UserClosing);
            return true;
        case QEvent::WindowActivate:
        case QEvent::WindowDeactivate: {
            QWidget::event(e);
            // Activation reaches the form as a WM_ACTIVATE message.
            form->SendMessage(WM_ACTIVATE, e->type() == QEvent::WindowActivate ? WA_ACTIVE : WA_INACTIVE);
            return true;
        }
        case QEvent::WindowStateChange: {
            QWidget::event(e);
            // A change the form is applying itself is not reported back as a user change.
            if (form->m_applyingState) return true;
            const Qt::WindowStates s = windowState();
            // Minimized takes precedence when Qt reports minimized and maximized together.
            FormWindowState now = s.testFlag(Qt::WindowMinimized)   ? FormWindowState::Minimized
                                  : s.testFlag(Qt::WindowMaximized) ? FormWindowState::Maximized
                                                                    : FormWindowState::Normal;
            // Reported only on a real change, with the new state and the old one.
            if (now != form->m_windowState) form->WindowStateChangedByUser(now, form->m_windowState);
            return true;
        }
        default:
            handled = false;
            return false;
    }
}

void ControlWidget::BoundsChangedByWindow() {
    Control* c = m_owner;
    // For a top-level window, pos() is taken as the control's location and the non-client size is
    // added to the client size, e.g. 800x600 with a 16x39 frame gives 816x639.
    if (c->m_topLevel) {
        const Toolkit::Size nc = c->NonClientSize();
        c->UpdateBounds(pos().x(), pos().y(), width() + nc.Width, height() + nc.Height);
    } else {
        // For a child, the geometry is already in the parent's coordinates.
        const QRect g = geometry();
        c->UpdateBounds(g.x(), g.y(), g.width(), g.height());
    }
}

void ControlWidget::paintEvent(QPaintEvent* e) {
    Control* c = m_owner;
    if (!c) return;
    PaintState& ps = ControlAccess::Paint(*c);
    // The painted area is removed from the pending invalid region.
    ps.invalid -= e->region();
    QPainter painter(this);
    // While a frame is being presented, that image is drawn instead of running the paint handlers.
    if (ps.presenting) {
        painter.drawImage(0, 0, ps.frame);
        return;
    }
    auto alive = c->AliveToken();
    PaintControl(*c, painter, e->rect());
    // A paint handler may dispose or detach the control.
    if (!*alive || m_owner != c) return;
    // A form with a transparency key has its window mask recomputed after each paint.
    if (Form* form = c->FindForm(); form && !form->m_transparencyKey.IsEmpty()) form->ScheduleTransparencyMask();
}

}  // namespace Toolkit::Internal
