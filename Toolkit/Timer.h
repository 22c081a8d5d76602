#pragma once
// An interface timer: raises Tick on the user-interface thread every Interval milliseconds while
// enabled. Ticks come from the current TimerService (ManualTimerService in tests).
#include <memory>

#include "Toolkit/Event.h"
#include "Toolkit/Object.h"
#include "Toolkit/TimerService.h"

namespace Toolkit {

class Timer : public Object {
public:
    Timer() = default;
    explicit Timer(int intervalMs);  // ArgumentOutOfRangeException("Interval") unless > 0
    ~Timer() override;
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;

    int Interval() const { return m_interval; }
    // Must be > 0 (ArgumentOutOfRangeException "Interval"). A running timer restarts with it.
    void SetInterval(int intervalMs);
    bool Enabled() const { return m_enabled; }
    void SetEnabled(bool value);
    void Start() { SetEnabled(true); }
    void Stop() { SetEnabled(false); }
    // Stops the timer for good; idempotent. Starting a disposed timer throws ObjectDisposedException.
    void Dispose();
    bool IsDisposed() const { return m_disposed; }

    Event<EventArgs> Tick;

protected:
    virtual void OnTick(EventArgs& e);

private:
    void Bind();
    void Unbind();

    int m_interval = 100;
    bool m_enabled = false;
    bool m_disposed = false;
    std::weak_ptr<TimerService> m_service;
    TimerService::TimerId m_id = 0;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

}  // namespace Toolkit
