/*
 * Sends synthetic mouse and key events to a control's widget through QApplication::sendEvent.
 * Mouse calls share state: g_grab keeps the widget a press or double click landed on, so later
 * moves and releases go to it as under a real pointer grab. g_held tracks the held buttons that
 * each event carries. Reset clears both between tests. After each send, abandoned widgets are
 * collected, and Snapshot grabs the control's rendering as a bitmap.
 */
#include "HostedInput.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <stdexcept>

#include "Toolkit/Internal/ControlWidget.h"
#include "Toolkit/Internal/KeyMapping.h"
#include "Toolkit/Internal/QtBridge.h"

namespace TestSupport::HostedInput {

namespace {

// A QPointer turns null if the widget is destroyed while handling an event, so later events never
// reach a freed widget.
QPointer<QWidget> g_grab;
Qt::MouseButtons g_held;

QWidget* Root(Control& control) {
    QWidget* w = Toolkit::Internal::WidgetOf(control);
    if (!w) throw std::logic_error("TestSupport::HostedInput: the control is disposed");
    return w;
}

// point is in the root widget's coordinates and is mapped through global coordinates to the
// target's local and window coordinates.
void SendMouse(Control& control, QEvent::Type type, Point point, Qt::MouseButton button, Keys modifiers) {
    QWidget* root = Root(control);
    QPoint rootPoint(point.X, point.Y);
    // A press always picks the widget under the point afresh; every other event goes to the grab
    // while one is set.
    QWidget* target = (g_grab && type != QEvent::MouseButtonPress) ? g_grab.data() : WidgetAt(control, point);
    if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick) {
        g_grab = target;
        g_held |= button;
    }
    if (type == QEvent::MouseButtonRelease) g_held &= ~Qt::MouseButtons(button);
    const QPoint global = root->mapToGlobal(rootPoint);
    const QPointF local = target->mapFromGlobal(QPointF(global));
    const QPointF window = target->window()->mapFromGlobal(QPointF(global));
    QMouseEvent e(type, local, window, QPointF(global), button, g_held, Toolkit::Internal::ModifiersToQt(modifiers));
    QPointer<QWidget> guard = target;
    QApplication::sendEvent(target, &e);
    // The grab ends only with the last held button: left press, right press, left release keeps it
    // on the first widget.
    if (type == QEvent::MouseButtonRelease && g_held == Qt::NoButton) g_grab = nullptr;
    Toolkit::Internal::CollectAbandonedWidgets();
}

}  // namespace

QWidget* WidgetAt(Control& control, Point point) {
    QWidget* root = Root(control);
    // Falls back to the root when no child lies under the point.
    QWidget* child = root->childAt(QPoint(point.X, point.Y));
    return child ? child : root;
}

void Press(Control& control, Point point, MouseButtons button, Keys modifiers) {
    SendMouse(control, QEvent::MouseButtonPress, point, Toolkit::Internal::ButtonToQt(button), modifiers);
}

void Release(Control& control, Point point, MouseButtons button, Keys modifiers) {
    SendMouse(control, QEvent::MouseButtonRelease, point, Toolkit::Internal::ButtonToQt(button), modifiers);
}

void Click(Control& control, Point point, MouseButtons button, Keys modifiers) {
    Press(control, point, button, modifiers);
    Release(control, point, button, modifiers);
}

// Follows the order Qt delivers for a double click: press, release, double-click event, release.
void DoubleClick(Control& control, Point point) {
    Click(control, point);
    SendMouse(control, QEvent::MouseButtonDblClick, point, Qt::LeftButton, Keys::None);
    Release(control, point);
}

void Move(Control& control, Point point) { SendMouse(control, QEvent::MouseMove, point, Qt::NoButton, Keys::None); }

// Integer steps land the last move exactly on `to`: from x 0 to 10 in 3 steps moves to 3, 6 and
// 10.
void Drag(Control& control, Point from, Point to, int steps) {
    Press(control, from);
    for (int i = 1; i <= steps; ++i)
        Move(control, {from.X + (to.X - from.X) * i / steps, from.Y + (to.Y - from.Y) * i / steps});
    Release(control, to);
}

void KeyPress(Control& control, Keys keyData) {
    QWidget* root = Root(control);
    // Keys go to the focus proxy when the root has one, since that widget would hold keyboard
    // focus.
    QWidget* target = root->focusProxy() ? root->focusProxy() : root;
    Keys code = Toolkit::KeyCodeOf(keyData);
    int qtKey = Toolkit::Internal::KeyCodeToQt(code);
    Qt::KeyboardModifiers mods = Toolkit::Internal::ModifiersToQt(keyData);
    QString text = Toolkit::Internal::TextForKey(keyData);
    QKeyEvent down(QEvent::KeyPress, qtKey, mods, text);
    QApplication::sendEvent(target, &down);
    QKeyEvent up(QEvent::KeyRelease, qtKey, mods, text);
    QApplication::sendEvent(target, &up);
    Toolkit::Internal::CollectAbandonedWidgets();
}

std::unique_ptr<Toolkit::Bitmap> Snapshot(Control& control) {
    return Toolkit::Internal::BitmapFromQImage(Root(control)->grab().toImage());
}

void Reset() {
    g_grab = nullptr;
    g_held = Qt::NoButton;
}

}  // namespace TestSupport::HostedInput
