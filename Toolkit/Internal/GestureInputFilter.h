#pragma once
// Private to the toolkit: watches the touch and touchpad-gesture events Qt delivers to top-level
// windows and turns them into gesture messages (GestureTracker, GestureDelivery). It only observes:
// Qt's own handling (a single finger acting as the mouse) goes on unchanged.
#include <QObject>
#include <QList>
#include <memory>
#include <unordered_map>

#include "Toolkit/GestureTracker.h"

class QWindow;
class QTouchEvent;
class QNativeGestureEvent;

namespace Toolkit::Internal {

class GestureInputFilter : public QObject {
public:
    // Installs the application-wide filter once (needs the Qt application).
    static void EnsureInstalled();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Session {
        GestureTracker tracker;
        QList<int> contactOrder;   // touch point ids in the order they came down
        WindowHandle target = 0;   // the control under the gesture's start; 0: nobody takes part
    };

    void OnTouch(QWindow* window, QTouchEvent* e);
    void OnNativeGesture(QWindow* window, QNativeGestureEvent* e);
    Session& SessionOf(QWindow* window);
    void Deliver(Session& session, QWindow* window, const std::vector<GESTUREINFO>& records);

    // Sessions stay where they are while others are added (a handler may open a window).
    std::unordered_map<QWindow*, std::unique_ptr<Session>> m_sessions;
};

}  // namespace Toolkit::Internal
