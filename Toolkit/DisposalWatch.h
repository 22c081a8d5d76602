#pragma once
// Notices, during a call into handlers, whether one of them disposed the control (destroying a
// control disposes it first), so that the caller stops touching it:
//
//   DisposalWatch watch(*this);
//   OnCheckedChanged(args);
//   if (watch.Gone()) return;
#include "Toolkit/Control.h"

namespace Toolkit {

class DisposalWatch {
public:
    explicit DisposalWatch(Control& control)
        : m_gone(control.IsDisposed()),
          m_subscription(control.Disposed.Subscribe([this](Object*, EventArgs&) { m_gone = true; })) {}
    DisposalWatch(const DisposalWatch&) = delete;
    DisposalWatch& operator=(const DisposalWatch&) = delete;
    bool Gone() const { return m_gone; }

private:
    bool m_gone;
    Subscription m_subscription;
};

}  // namespace Toolkit
