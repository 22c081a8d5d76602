#pragma once
// Test time for a scope: a ManualClock and a ManualTimerService sharing one time line, both
// installed while this object lives (the previous clock and timer service come back afterwards).
//
//   Toolkit::ManualTime time;        // Clock::Now() == 0, no timer ticks on its own
//   timer.Start();
//   time.Advance(250);               // fires every tick due up to 250 ms, in order
#include <memory>

#include "Toolkit/Clock.h"
#include "Toolkit/TimerService.h"

namespace Toolkit {

class ManualTime {
public:
    explicit ManualTime(double start = 0.0)
        : m_clock(std::make_shared<ManualClock>(start)),
          m_timers(std::make_shared<ManualTimerService>(m_clock)),
          m_clockScope(m_clock),
          m_timerScope(m_timers) {}

    ManualClock& Clock() { return *m_clock; }
    ManualTimerService& Timers() { return *m_timers; }
    double Now() const { return m_clock->Peek(); }
    void Advance(double ms) { m_timers->Advance(ms); }
    void SetAutoStep(double ms) { m_clock->SetAutoStep(ms); }

private:
    std::shared_ptr<ManualClock> m_clock;
    std::shared_ptr<ManualTimerService> m_timers;
    ScopedClock m_clockScope;
    ScopedTimerService m_timerScope;
};

}  // namespace Toolkit
