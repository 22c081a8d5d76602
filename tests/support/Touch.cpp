/*
 * Sends touch-screen contacts through QtTest touch sequences and touchpad gestures as native
 * gesture events sent to the window. Contacts keeps the fingers currently down in one static Held
 * record, shared with Reset. Each call compares the caller's complete list with that record and
 * turns the difference into releases, moves and presses committed as one touch event. PinchAndTurn
 * computes two-finger positions from geometry and feeds them through Contacts. Touchpad builds a
 * single gesture event. Both devices are created once, on first use.
 */
#include "Touch.h"

#include <QApplication>
#include <QNativeGestureEvent>
#include <QPointer>
#include <QPointingDevice>
#include <QWidget>
#include <QWindow>
#include <QtTest/qtesttouch.h>
#include <cmath>
#include <map>
#include <numbers>

#include "Toolkit/Internal/ControlWidget.h"

namespace TestSupport::Touch {

namespace {

QPointingDevice* TouchScreen() {
    // Created on first call and reused by every later sequence.
    static QPointingDevice* device = QTest::createTouchDevice(QInputDevice::DeviceType::TouchScreen);
    return device;
}

QPointingDevice* Touchpad() {
    static QPointingDevice* device = QTest::createTouchDevice(QInputDevice::DeviceType::TouchPad);
    return device;
}

// The widget receiving contacts and the last client point of each finger down, keyed by the
// caller's id.
struct Held {
    QPointer<QWidget> widget;
    std::map<int, QPoint> points;
    // Qt's ids are offset per sequence of contacts, so that contacts Qt still believes down (their
    // window was destroyed under them) never collide with the next test's.
    int idBase = 0;
};

Held& HeldContacts() {
    static Held held;
    return held;
}

QWidget* WidgetFor(Control& control) {
    QWidget* w = Toolkit::Internal::WidgetOf(control);
    if (!w) throw std::logic_error("Touch: the control has no widget");
    return w;
}

}  // namespace

void Contacts(Control& control, const std::vector<std::pair<int, Point>>& down) {
    QWidget* widget = WidgetFor(control);
    Held& held = HeldContacts();
    // Switching to another widget while fingers are down lifts the old ones first.
    if (held.widget != widget && !held.points.empty()) Reset();
    held.widget = widget;
    // A new base is taken only when no finger is down, so caller id 1 becomes Qt id 101 in the
    // first sequence and 201 in the next.
    if (held.points.empty()) held.idBase += 100;
    const int base = held.idBase;
    // Auto-commit is off; the releases, moves and presses below go out together at commit.
    auto sequence = QTest::touchEvent(widget, TouchScreen(), false);
    std::map<int, QPoint> next;
    for (const auto& [id, p] : down) next[id] = QPoint(p.X, p.Y);
    for (const auto& [id, p] : held.points) {
        // Releases use each finger's last known point.
        if (!next.count(id)) sequence.release(base + id, p, widget);
    }
    for (const auto& [id, p] : next) {
        if (held.points.count(id)) sequence.move(base + id, p, widget);
        else sequence.press(base + id, p, widget);
    }
    held.points = next;
    sequence.commit();
    Toolkit::Internal::CollectAbandonedWidgets();
}

void PinchAndTurn(Control& control, Point centre, int startDistance, int endDistance, double turnDegrees, int steps) {
    // Finger 1 sits at the centre minus the offset and finger 2 at the centre plus it. With centre
    // (100,100), distance 100 and 90°, dx rounds to 0 and dy is -50, so finger 1 goes to (100,150)
    // and finger 2 to (100,50).
    auto contactsAt = [&](double distance, double degrees) {
        const double r = distance / 2.0;
        const double a = degrees * std::numbers::pi / 180.0;
        // Counter-clockwise as seen: screen y grows downwards.
        const double dx = r * std::cos(a), dy = -r * std::sin(a);
        return std::vector<std::pair<int, Point>>{
            {1, Point(int(std::lround(centre.X - dx)), int(std::lround(centre.Y - dy)))},
            {2, Point(int(std::lround(centre.X + dx)), int(std::lround(centre.Y + dy)))},
        };
    };
    Contacts(control, contactsAt(startDistance, 0));
    // Linear in both distance and angle; the last step has t = 1 and reaches endDistance and
    // turnDegrees exactly. With steps of 0 or less, the fingers go down and are lifted at once.
    for (int i = 1; i <= steps; ++i) {
        const double t = double(i) / steps;
        Contacts(control, contactsAt(startDistance + (endDistance - startDistance) * t, turnDegrees * t));
    }
    Contacts(control, {});
}

void Touchpad(Control& control, TouchpadStep step, double value, Point point) {
    QWidget* widget = WidgetFor(control);
    QWindow* window = widget->window()->windowHandle();
    if (!window) throw std::logic_error("Touch: the control's window is not shown");
    const QPointF global = widget->mapToGlobal(QPointF(point.X, point.Y));
    // The event is sent to the QWindow, so the client point is mapped to global and then to window
    // coordinates.
    const QPointF local = window->mapFromGlobal(global);
    Qt::NativeGestureType type = Qt::BeginNativeGesture;
    switch (step) {
        case TouchpadStep::Begin: type = Qt::BeginNativeGesture; value = 0; break;
        case TouchpadStep::Zoom: type = Qt::ZoomNativeGesture; break;
        case TouchpadStep::Rotate: type = Qt::RotateNativeGesture; break;
        case TouchpadStep::End: type = Qt::EndNativeGesture; value = 0; break;
    }
    // Sent from the touchpad device with a finger count of 2.
    QNativeGestureEvent event(type, Touchpad(), 2, local, local, global, value, QPointF());
    QCoreApplication::sendEvent(window, &event);
    Toolkit::Internal::CollectAbandonedWidgets();
}

void Reset() {
    Held& held = HeldContacts();
    // Each held finger is released at its last point with the ids it was pressed with. If the
    // widget is gone, the contacts are only forgotten. idBase is kept, so the next sequence gets
    // fresh ids.
    if (held.widget && !held.points.empty()) {
        auto sequence = QTest::touchEvent(held.widget.data(), TouchScreen(), false);
        for (const auto& [id, p] : held.points) sequence.release(held.idBase + id, p, held.widget.data());
        sequence.commit();
    }
    held.points.clear();
    held.widget = nullptr;
}

}  // namespace TestSupport::Touch
