#pragma once
// The notification a sub-window raises before it minimizes, maximizes or restores itself; a listener
// that sets Cancel keeps the window as it is.
#include "Toolkit/Event.h"
#include "Toolkit/Form.h"

namespace CommonControls {

class WindowStateChangingEventArgs : public Toolkit::CancelEventArgs {
public:
    WindowStateChangingEventArgs(Toolkit::FormWindowState newState, bool cancel)
        : Toolkit::CancelEventArgs(cancel), m_newState(newState) {}
    explicit WindowStateChangingEventArgs(Toolkit::FormWindowState newState)
        : WindowStateChangingEventArgs(newState, false) {}

    Toolkit::FormWindowState NewState() const { return m_newState; }

private:
    Toolkit::FormWindowState m_newState;
};

}  // namespace CommonControls
