/*
 * Installs one application-wide event filter that reads touch and native gesture events from each
 * QWindow, turns them into GESTUREINFO records through a per-window tracker, and hands those
 * records to the control under the gesture's starting point. Each window has its own Session,
 * created on first use and erased when the window is destroyed. The target is stored as a window
 * handle and looked up again for every record, so a target destroyed mid-gesture only drops the
 * rest of that gesture. Delivery runs inside a DispatchScope, so widgets disposed by handlers are
 * deleted later.
 */
#include "Toolkit/Internal/GestureInputFilter.h"

#include <QApplication>
#include <QNativeGestureEvent>
#include <QTouchEvent>
#include <QWidget>
#include <QWindow>

#include "Toolkit/GestureDelivery.h"
#include "Toolkit/Internal/ControlWidget.h"

namespace Toolkit::Internal {

namespace {

// The control under the screen point of the window, or the window's own control.
Control* ControlAt(QWindow* window, QPoint global) {
    // Matches the top-level widget whose native window is this one and takes its deepest child at
    // the point, falling back to the top-level widget.
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (top->windowHandle() != window) continue;
        QWidget* child = top->childAt(top->mapFromGlobal(global));
        return ControlOf(child ? child : top);
    }
    return nullptr;
}

}  // namespace

void GestureInputFilter::EnsureInstalled() {
    // Parented to the application so it is destroyed with it; with no application yet nothing is
    // installed, and a later widget construction tries again.
    static GestureInputFilter* filter = nullptr;
    if (filter || !QCoreApplication::instance()) return;
    filter = new GestureInputFilter;
    filter->setParent(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(filter);
}

bool GestureInputFilter::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
        case QEvent::TouchCancel:
        case QEvent::NativeGesture:
            break;
        default:
            return false;
    }
    // Qt hands these to the window first, then to its widgets; the window's copy is the one to read.
    auto* window = qobject_cast<QWindow*>(watched);
    if (!window) return false;
    Guarded([&] {
        if (event->type() == QEvent::NativeGesture) OnNativeGesture(window, static_cast<QNativeGestureEvent*>(event));
        else OnTouch(window, static_cast<QTouchEvent*>(event));
    });
    // Always returns false, so Qt keeps delivering the event to the window and its widgets.
    return false;
}

GestureInputFilter::Session& GestureInputFilter::SessionOf(QWindow* window) {
    // operator[] creates an empty slot on first use; the destroyed connection is made once per
    // window.
    auto& slot = m_sessions[window];
    if (!slot) {
        slot = std::make_unique<Session>();
        QObject::connect(window, &QObject::destroyed, this, [this, window] { m_sessions.erase(window); });
    }
    return *slot;
}

void GestureInputFilter::OnTouch(QWindow* window, QTouchEvent* e) {
    Session& session = SessionOf(window);
    if (e->type() == QEvent::TouchCancel) {
        // A cancel drops every contact and ends whatever the tracker was following.
        session.contactOrder.clear();
        Deliver(session, window, session.tracker.End());
        return;
    }
    QHash<int, QPointF> down;
    for (const QEventPoint& p : e->points()) {
        if (p.state() == QEventPoint::Released) continue;
        down.insert(p.id(), p.globalPosition());
    }
    // TouchEnd counts all contacts as lifted.
    if (e->type() == QEvent::TouchEnd) down.clear();
    // contactOrder keeps the order contacts went down: lifted ids are removed and new ones
    // appended, e.g. [3,5] with 3 lifted and 7 new becomes [5,7].
    session.contactOrder.removeIf([&](int id) { return !down.contains(id); });
    for (auto it = down.cbegin(); it != down.cend(); ++it) {
        if (!session.contactOrder.contains(it.key())) session.contactOrder.append(it.key());
    }
    std::vector<PointF> contacts;
    for (int id : session.contactOrder) {
        const QPointF p = down.value(id);
        contacts.emplace_back(float(p.x()), float(p.y()));
    }
    Deliver(session, window, session.tracker.UpdateContacts(contacts));
}

void GestureInputFilter::OnNativeGesture(QWindow* window, QNativeGestureEvent* e) {
    Session& session = SessionOf(window);
    const QPoint g = e->globalPosition().toPoint();
    const Point location(g.x(), g.y());
    switch (e->gestureType()) {
        case Qt::BeginNativeGesture:
            Deliver(session, window, session.tracker.TouchpadBegin(location));
            break;
        case Qt::ZoomNativeGesture:
            Deliver(session, window, session.tracker.TouchpadZoom(e->value(), location));
            break;
        case Qt::RotateNativeGesture:
            Deliver(session, window, session.tracker.TouchpadRotate(e->value(), location));
            break;
        case Qt::EndNativeGesture:
            Deliver(session, window, session.tracker.TouchpadEnd(location));
            break;
        default:
            break;
    }
}

void GestureInputFilter::Deliver(Session& session, QWindow* window, const std::vector<GESTUREINFO>& records) {
    // A handler may dispose its window while Qt is still delivering this event to it.
    DispatchScope scope;
    for (const GESTUREINFO& info : records) {
        // On GID_BEGIN the control under the point is offered the gesture, and its handle is kept
        // only if Notify accepts it; the handle is read before Notify runs.
        if (info.dwID == GID_BEGIN) {
            session.target = 0;
            if (Control* under = ControlAt(window, QPoint(info.ptsLocation.x, info.ptsLocation.y))) {
                const WindowHandle underHandle = under->Handle();
                if (GestureDelivery::Notify(*under, info.ptsLocation, info.dwInstanceID)) session.target = underHandle;
            }
        }
        if (!session.target) continue;
        // The handle is resolved for each record; once the control is gone, the target is cleared
        // and the remaining records are skipped.
        Control* target = Control::FromHandle(session.target);
        if (!target) {
            session.target = 0;
            continue;
        }
        GestureDelivery::Deliver(*target, info);
    }
}

}  // namespace Toolkit::Internal
