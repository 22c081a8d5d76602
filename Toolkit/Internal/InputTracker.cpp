/*
 * Keeps the input state the toolkit reports (modifiers, buttons, pointer position) current by
 * filtering every event the application object sees, and confines the pointer to an optional clip
 * rectangle. Instance creates the single tracker lazily, parents it to the application and
 * installs it as a filter there. Position reads the real cursor unless headless, where only the
 * recorded or set position counts. SetPosition and the mouse-move path move the real cursor with
 * m_warping raised around QCursor::setPos. SetCurrent keeps at most one override cursor pushed at
 * a time.
 */
#include "Toolkit/Internal/InputTracker.h"

#include <QCursor>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QWheelEvent>
#include <algorithm>

#include "Toolkit/Application.h"
#include "Toolkit/Internal/KeyMapping.h"

namespace Toolkit::Internal {

InputTracker& InputTracker::Instance() {
    // Owned by the application object, so it goes when the application does.
    static QPointer<InputTracker> tracker;
    // QPointer clears itself when the application deletes the tracker, so a later call builds a
    // fresh one.
    if (!tracker) {
        // The application object must exist before the tracker can be parented to it and installed
        // on it.
        Application::EnsureInitialized();
        tracker = new InputTracker();
        tracker->setParent(QCoreApplication::instance());
        QCoreApplication::instance()->installEventFilter(tracker);
    }
    return *tracker;
}

InputTracker::InputTracker() = default;

QPoint InputTracker::Position() const {
    // Headless runs have no real cursor, so before any event or SetPosition this returns (0,0).
    if (Application::IsHeadless()) return m_position.value_or(QPoint());
    return QCursor::pos();
}

void InputTracker::SetPosition(const QPoint& global) {
    QPoint p = Confine(global);
    m_position = p;
    if (!Application::IsHeadless()) {
        // m_warping marks this programmatic move while setPos runs, and eventFilter does not warp
        // again while it is set.
        m_warping = true;
        QCursor::setPos(p);
        m_warping = false;
    }
}

void InputTracker::SetClip(std::optional<QRect> clip) {
    // An empty rectangle is treated as no clip at all.
    if (clip && clip->isEmpty()) clip.reset();
    m_clip = clip;
    if (m_clip) {
        QPoint now = Position();
        // Passing the current position through SetPosition clamps it into the new clip. For
        // example, with a clip of (0,0)-(99,99) and the pointer at (150,40), the pointer moves to
        // (99,40).
        if (!m_clip->contains(now)) SetPosition(now);
    }
}

void InputTracker::SetCurrent(Cursors cursor) {
    if (cursor == m_current) return;
    // Each non-default cursor pushes exactly one override, so the previous one is popped before
    // another is pushed. Switching back to Default only pops.
    if (m_current != Cursors::Default) QGuiApplication::restoreOverrideCursor();
    m_current = cursor;
    if (cursor != Cursors::Default) QGuiApplication::setOverrideCursor(QCursor(CursorToQt(cursor)));
}

void InputTracker::Reset() {
    m_modifiers = Keys::None;
    m_buttons = MouseButtons::None;
}

QPoint InputTracker::Confine(const QPoint& global) const {
    if (!m_clip) return global;
    const QRect& r = *m_clip;
    // QRect's right() and bottom() are inclusive, so a 100×50 clip at the origin keeps x in 0..99
    // and y in 0..49.
    return QPoint(std::clamp(global.x(), r.left(), r.right()), std::clamp(global.y(), r.top(), r.bottom()));
}

bool InputTracker::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease: {
            auto* ke = static_cast<QKeyEvent*>(event);
            Keys mods = ModifiersFromQt(ke->modifiers());
            // The flag of a modifier key itself is in force while it is down, whatever the platform
            // reports in the event.
            Keys own = Keys::None;
            switch (ke->key()) {
                case Qt::Key_Shift: own = Keys::Shift; break;
                case Qt::Key_Control: own = Keys::Control; break;
                case Qt::Key_Alt: own = Keys::Alt; break;
                default: break;
            }
            // For example, pressing Shift while the event reports no modifier still records Shift.
            // Releasing Shift clears it even if the event still carries the flag.
            if (own != Keys::None) mods = event->type() == QEvent::KeyPress ? (mods | own) : (mods & ~own);
            m_modifiers = mods;
            break;
        }
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove: {
            auto* me = static_cast<QMouseEvent*>(event);
            m_modifiers = ModifiersFromQt(me->modifiers());
            m_buttons = ButtonsFromQt(me->buttons());
            QPoint global = me->globalPosition().toPoint();
            QPoint confined = Confine(global);
            // Only genuine moves outside the clip pull the real cursor back. Presses, releases and
            // moves made while warping are recorded confined but do not warp.
            if (confined != global && event->type() == QEvent::MouseMove && !m_warping && !Application::IsHeadless()) {
                m_warping = true;
                QCursor::setPos(confined);
                m_warping = false;
            }
            m_position = confined;
            break;
        }
        case QEvent::Wheel: {
            auto* we = static_cast<QWheelEvent*>(event);
            m_modifiers = ModifiersFromQt(we->modifiers());
            m_buttons = ButtonsFromQt(we->buttons());
            m_position = Confine(we->globalPosition().toPoint());
            break;
        }
        case QEvent::ApplicationDeactivate:
            // Keys or buttons released while another application had focus never arrive here, so
            // they are forgotten.
            Reset();
            break;
        default:
            break;
    }
    // The event always goes on, because the tracker only observes.
    return QObject::eventFilter(watched, event);
}

}  // namespace Toolkit::Internal
