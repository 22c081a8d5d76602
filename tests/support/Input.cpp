/*
 * Builds real Qt mouse, wheel, key and drag-and-drop events for a toolkit control and delivers
 * each one synchronously through Send, which runs QApplication::sendEvent and then collects
 * abandoned widgets. Mouse events find their receiver through Route. While a button is held they
 * go to the widget that took the first press (g_grab). Otherwise they go to the nearest
 * ControlWidget above the child under the point, or to the root widget. Three file-level globals
 * carry state from one call to the next: the held buttons, the grab and the hovered widget. Reset
 * clears them between tests. Key events are sent to the control's root widget.
 */
#include "Input.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QEnterEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QWheelEvent>
#include <vector>

#include "Toolkit/Internal/ControlWidget.h"
#include "Toolkit/Internal/DataObjectMime.h"
#include "Toolkit/Internal/KeyMapping.h"

namespace TestSupport::Input {

namespace {

using Toolkit::Internal::ControlWidget;

// Accumulated by Press and cleared bit by bit by Release. Every mouse and wheel event reports it
// as the button state.
MouseButtons g_held = MouseButtons::None;
// A QPointer, so if the grabbing widget is destroyed mid-gesture it reads null and Route falls
// back to hit-testing.
QPointer<QWidget> g_grab;
// The widget CrossTo last entered; a new target is compared against it to choose which leave and
// enter events to send.
QPointer<QWidget> g_hover;

// Throws std::logic_error when the control has no widget, so every entry point fails at once
// instead of sending to null.
QWidget* RootWidget(Control& control) {
    QWidget* w = Toolkit::Internal::WidgetOf(control);
    if (!w) throw std::logic_error("TestSupport::Input: the control is disposed");
    return w;
}

// Returns null when no ancestor is a ControlWidget; Route then uses the root.
QWidget* NearestControlWidget(QWidget* w) {
    while (w && !dynamic_cast<ControlWidget*>(w)) w = w->parentWidget();
    return w;
}

// The receiving widget plus the event position in the three coordinate systems a QMouseEvent
// takes.
struct Target {
    QWidget* widget;
    QPointF local;
    QPointF window;
    QPointF global;
};

// All three positions come from the same global point, so they agree with each other.
Target Locate(QWidget* widget, const QPoint& global) {
    QPoint local = widget->mapFromGlobal(global);
    QPoint window = widget->window()->mapFromGlobal(global);
    return {widget, QPointF(local), QPointF(window), QPointF(global)};
}

// Where the window system would deliver a mouse event at the point.
Target Route(Control& control, Point point, bool followGrab) {
    QWidget* root = RootWidget(control);
    // The client point is made global once. With a grab, the local position is then relative to
    // the grab widget and may lie outside it, as with real capture.
    const QPoint global = root->mapToGlobal(QPoint(point.X, point.Y));
    if (followGrab && g_grab) return Locate(g_grab, global);
    // childAt gives the deepest visible child at the point, or null when there is none.
    QWidget* child = root->childAt(QPoint(point.X, point.Y));
    QWidget* target = child ? NearestControlWidget(child) : root;
    if (!target) target = root;
    return Locate(target, global);
}

void Send(QWidget* widget, QEvent* event) {
    QApplication::sendEvent(widget, event);
    // Runs after every event, so widgets a handler let go of are gone before the next step.
    Toolkit::Internal::CollectAbandonedWidgets();
}

// The widget and each parent up to the top level, innermost first; empty for null.
std::vector<QWidget*> Chain(QWidget* w) {
    std::vector<QWidget*> chain;
    for (; w; w = w->parentWidget()) chain.push_back(w);
    return chain;
}

// Leave events for the widgets the pointer left, enter events for those it entered (as Qt does:
// entering a child is not leaving its parent).
void CrossTo(QWidget* target, const Target& t) {
    // Reads null if the hovered widget was destroyed; its chain is then empty and only enter
    // events are sent.
    QWidget* previous = g_hover;
    if (previous == target) return;
    std::vector<QWidget*> from = Chain(previous), to = Chain(target);
    QWidget* common = nullptr;
    // The first widget in the old chain that is also in the new one is the nearest shared
    // ancestor. It stays null when the two chains share nothing, and then every widget in both
    // chains gets an event.
    for (QWidget* w : from)
        if (std::find(to.begin(), to.end(), w) != to.end()) {
            common = w;
            break;
        }
    // Leave events go innermost first and stop below the shared ancestor. Moving from C (in B in
    // A) to E (in D in A) sends leave to C, then B.
    for (QWidget* w : from) {
        if (w == common) break;
        QEvent leave(QEvent::Leave);
        Send(w, &leave);
    }
    std::vector<QWidget*> entering;
    for (QWidget* w : to) {
        if (w == common) break;
        entering.push_back(w);
    }
    // The entered widgets are walked backwards so the outermost is entered first: D, then E in the
    // example above.
    for (auto it = entering.rbegin(); it != entering.rend(); ++it) {
        // Guarded because an earlier leave or enter handler may have destroyed this widget.
        QPointer<QWidget> w = *it;
        if (!w) continue;
        // Each entered widget gets its own local position from the shared global point.
        QPointF local = QPointF(w->mapFromGlobal(t.global.toPoint()));
        QEnterEvent enter(local, t.window, t.global);
        Send(w, &enter);
    }
    g_hover = target;
}

void SendMouse(QEvent::Type type, const Target& t, MouseButtons button, Keys modifiers) {
    // The buttons state is g_held at the moment of sending. Callers update it first, so a press
    // includes its own button and a release excludes it.
    QMouseEvent event(type, t.local, t.window, t.global, Toolkit::Internal::ButtonToQt(button),
                      Toolkit::Internal::ButtonsToQt(g_held), Toolkit::Internal::ModifiersToQt(modifiers));
    Send(t.widget, &event);
}

// Clears the bits of b: Left|Right without Left gives Right.
MouseButtons Without(MouseButtons set, MouseButtons b) { return MouseButtons(int(set) & ~int(b)); }

void SendKey(Control& control, QEvent::Type type, Keys keyData, bool autoRepeat = false) {
    bool keypad = false;
    // KeyCodeToQt reports through keypad whether the key lives on the numeric keypad, which adds
    // Qt::KeypadModifier.
    const int qtKey = Toolkit::Internal::KeyCodeToQt(Toolkit::KeyCodeOf(keyData), &keypad);
    Qt::KeyboardModifiers mods = Toolkit::Internal::ModifiersToQt(keyData);
    if (keypad) mods |= Qt::KeypadModifier;
    QKeyEvent event(type, qtKey, mods, Toolkit::Internal::TextForKey(keyData), autoRepeat);
    Send(RootWidget(control), &event);
}

}  // namespace

void Press(Control& control, Point point, MouseButtons button, Keys modifiers) {
    // Follows the grab, so a second button pressed while one is held goes to the widget holding
    // the grab. Enter and leave events are only sent when no button is held.
    Target t = Route(control, point, true);
    if (g_held == MouseButtons::None) CrossTo(t.widget, t);
    // Only the first press of a gesture sets the grab.
    if (!g_grab) g_grab = t.widget;
    g_held = g_held | button;
    SendMouse(QEvent::MouseButtonPress, t, button, modifiers);
}

void Release(Control& control, Point point, MouseButtons button, Keys modifiers) {
    Target t = Route(control, point, true);
    // The bit is cleared before sending, but the grab is dropped only after the last button's
    // release has been delivered to it.
    g_held = Without(g_held, button);
    SendMouse(QEvent::MouseButtonRelease, t, button, modifiers);
    if (g_held == MouseButtons::None) g_grab = nullptr;
}

void Click(Control& control, Point point, MouseButtons button, Keys modifiers) {
    Press(control, point, button, modifiers);
    Release(control, point, button, modifiers);
}

void DoubleClick(Control& control, Point point, MouseButtons button, Keys modifiers) {
    Click(control, point, button, modifiers);
    Target t = Route(control, point, true);
    // Click has already dropped the grab, so it is set again here; the double-click press and the
    // final Release then reach the same widget.
    g_grab = t.widget;
    g_held = g_held | button;
    SendMouse(QEvent::MouseButtonDblClick, t, button, modifiers);
    Release(control, point, button, modifiers);
}

void Move(Control& control, Point point, Keys modifiers) {
    Target t = Route(control, point, true);
    if (g_held == MouseButtons::None) CrossTo(t.widget, t);
    // With buttons held this goes to the grab and sends no crossing events.
    SendMouse(QEvent::MouseMove, t, MouseButtons::None, modifiers);
}

void Drag(Control& control, Point from, Point to, MouseButtons button, Keys modifiers, int steps) {
    Press(control, from, button, modifiers);
    // Steps below 1 become one move straight to `to`.
    if (steps < 1) steps = 1;
    for (int i = 1; i <= steps; ++i) {
        // Integer steps from {0,0} to {10,5} with 4 steps give {2,1}, {5,2}, {7,3}, {10,5}; the
        // last move always lands exactly on `to`.
        Point p{from.X + (to.X - from.X) * i / steps, from.Y + (to.Y - from.Y) * i / steps};
        Move(control, p, modifiers);
    }
    Release(control, to, button, modifiers);
}

void Wheel(Control& control, Point point, int delta, Keys modifiers) { Wheel(control, point, Point{0, delta}, modifiers); }

void Wheel(Control& control, Point point, Point angleDelta, Keys modifiers) {
    // Wheel ignores the grab and goes to the widget under the point even while a button is held.
    // It sends no pixel delta, no scroll phase and no inversion.
    Target t = Route(control, point, false);
    QWheelEvent event(t.local, t.global, QPoint(), QPoint(angleDelta.X, angleDelta.Y), Toolkit::Internal::ButtonsToQt(g_held),
                      Toolkit::Internal::ModifiersToQt(modifiers), Qt::NoScrollPhase, false);
    Send(t.widget, &event);
}

void HorizontalWheel(Control& control, Point point, int delta, Keys modifiers) {
    Wheel(control, point, Point{delta, 0}, modifiers);
}

void KeyDown(Control& control, Keys keyData) { SendKey(control, QEvent::KeyPress, keyData); }

void KeyUp(Control& control, Keys keyData) { SendKey(control, QEvent::KeyRelease, keyData); }

void KeyRepeat(Control& control, Keys keyData) {
    // Release first, then press, both flagged as auto-repeat.
    SendKey(control, QEvent::KeyRelease, keyData, true);
    SendKey(control, QEvent::KeyPress, keyData, true);
}

void KeyPress(Control& control, Keys keyData) {
    KeyDown(control, keyData);
    KeyUp(control, keyData);
}

Toolkit::DragDropEffects Drop(Control& control, Point point, std::shared_ptr<Toolkit::DataObject> data,
                              Toolkit::DragDropEffects allowed, Keys modifiers) {
    // Drops are hit-tested without the grab, like wheel events.
    Target t = Route(control, point, false);
    // The MIME wrapper lives on this stack frame; every drag event points to it for the duration
    // of the sequence.
    Toolkit::Internal::DataObjectMime mime(std::move(data));
    const Qt::DropActions actions = Toolkit::Internal::EffectsToQt(allowed);
    const Qt::KeyboardModifiers mods = Toolkit::Internal::ModifiersToQt(modifiers);
    const QPoint local = t.local.toPoint();
    // If a handler destroys the widget, the sequence stops with None.
    QPointer<QWidget> widget = t.widget;
    QDragEnterEvent enter(local, actions, &mime, Qt::LeftButton, mods);
    Send(widget, &enter);
    // A refused enter ends the sequence without a leave event.
    if (!widget || !enter.isAccepted()) return Toolkit::DragDropEffects::None;
    QDragMoveEvent move(local, actions, &mime, Qt::LeftButton, mods);
    Send(widget, &move);
    // A refused move gets a leave event, if the widget still exists, before returning None.
    if (!widget || !move.isAccepted()) {
        if (widget) {
            QDragLeaveEvent leave;
            Send(widget, &leave);
        }
        return Toolkit::DragDropEffects::None;
    }
    QDropEvent drop(QPointF(local), actions, &mime, Qt::LeftButton, mods);
    Send(widget, &drop);
    if (!drop.isAccepted()) return Toolkit::DragDropEffects::None;
    // The result is whatever drop action the widget set on the accepted drop event.
    return Toolkit::Internal::EffectsFromQt(drop.dropAction());
}

Toolkit::DragDropEffects DropAlong(Control& control, const std::vector<Point>& path,
                                   std::shared_ptr<Toolkit::DataObject> data, Toolkit::DragDropEffects allowed, bool drop,
                                   const std::function<void(int step)>& between) {
    if (path.empty()) return Toolkit::DragDropEffects::None;
    Target t = Route(control, path.front(), false);
    QPointer<QWidget> widget = t.widget;
    // The offset maps client points into the local coordinates of the widget found at the first
    // point. Every later point stays relative to that same widget, even over other children. For
    // example, local (5,5) at client (25,30) gives the offset (-20,-25).
    const QPoint offset = t.local.toPoint() - QPoint(path.front().X, path.front().Y);
    Toolkit::Internal::DataObjectMime mime(std::move(data));
    const Qt::DropActions actions = Toolkit::Internal::EffectsToQt(allowed);
    auto local = [&](Point p) { return QPoint(p.X, p.Y) + offset; };
    QDragEnterEvent enter(local(path.front()), actions, &mime, Qt::LeftButton, Qt::NoModifier);
    Send(widget, &enter);
    if (!widget || !enter.isAccepted()) return Toolkit::DragDropEffects::None;
    bool accepted = false;
    // The loop stops early if the widget is destroyed. `accepted` reflects only the last move.
    for (std::size_t i = 0; i < path.size() && widget; ++i) {
        QDragMoveEvent move(local(path[i]), actions, &mime, Qt::LeftButton, Qt::NoModifier);
        Send(widget, &move);
        accepted = move.isAccepted();
        if (between) between(int(i));
    }
    if (!widget) return Toolkit::DragDropEffects::None;
    // A leave event is sent when no drop was asked for or the last move was refused.
    if (!drop || !accepted) {
        QDragLeaveEvent leave;
        Send(widget, &leave);
        return Toolkit::DragDropEffects::None;
    }
    QDropEvent dropEvent(QPointF(local(path.back())), actions, &mime, Qt::LeftButton, Qt::NoModifier);
    Send(widget, &dropEvent);
    if (!dropEvent.isAccepted()) return Toolkit::DragDropEffects::None;
    return Toolkit::Internal::EffectsFromQt(dropEvent.dropAction());
}

// Leaves hover and grab null, so the next Press sends enter events afresh.
void Reset() {
    g_held = MouseButtons::None;
    g_grab = nullptr;
    g_hover = nullptr;
}

}  // namespace TestSupport::Input
