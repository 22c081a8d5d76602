#pragma once
// Where interface timers get their ticks from.
//
// The default service uses Qt timers on the user-interface thread. Tests install a
// ManualTimerService, whose ticks fire only when the test advances time, in time order, so that no
// test sleeps. Timers bind to the service that is current when they start and keep only a weak
// reference to it: replacing or destroying a service never leaves a dangling timer.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "Toolkit/Clock.h"

namespace Toolkit {

class TimerService {
public:
    using TimerId = std::uint64_t;

    virtual ~TimerService() = default;
    // Calls tick every intervalMs (> 0) until stopped. Returns a non-zero id.
    virtual TimerId Start(int intervalMs, std::function<void()> tick) = 0;
    // Unknown or already stopped ids are ignored. Safe inside the timer's own tick.
    virtual void Stop(TimerId id) = 0;
    // Fires ticks that are already due (Application::DoEvents calls it). Default: nothing.
    virtual void ProcessDue() {}

    // The service in use; the Qt service unless another was installed.
    static std::shared_ptr<TimerService> Current();
    // Null restores the Qt service.
    static void Install(std::shared_ptr<TimerService> service);
};

// Installs a service for its lifetime, restoring the previous one afterwards.
class ScopedTimerService {
public:
    explicit ScopedTimerService(std::shared_ptr<TimerService> service);
    ~ScopedTimerService();
    ScopedTimerService(const ScopedTimerService&) = delete;
    ScopedTimerService& operator=(const ScopedTimerService&) = delete;

private:
    std::shared_ptr<TimerService> m_previous;
};

// Ticks on demand. Time is that of its ManualClock: advancing either one advances both.
//
// Advance(ms) walks time forward to each due tick in order (ties in start order), sets the clock to
// the tick's time, calls it, and schedules its next tick an interval later; finally the clock
// stands at the target time. A tick may start or stop timers (itself included); a timer started
// during Advance fires within the same Advance if it falls due before the target.
class ManualTimerService : public TimerService {
public:
    // With a null clock the service makes its own, starting at 0.
    explicit ManualTimerService(std::shared_ptr<ManualClock> clock = nullptr);
    ~ManualTimerService() override;

    TimerId Start(int intervalMs, std::function<void()> tick) override;
    void Stop(TimerId id) override;
    void ProcessDue() override { Advance(0); }

    void Advance(double ms);
    void AdvanceTo(double time);
    // Advances to the next due tick and fires it (and any other tick due at the same time).
    // Returns false when no timer is running.
    bool FireNext();

    double Now() const { return m_clock->Peek(); }
    ManualClock& Clock() const { return *m_clock; }
    const std::shared_ptr<ManualClock>& ClockPtr() const { return m_clock; }
    std::size_t ActiveCount() const { return m_timers.size(); }
    bool IsActive(TimerId id) const { return m_timers.count(id) != 0; }
    // The time of the next tick, or a negative value when none is running.
    double NextDueTime() const;

private:
    struct Entry {
        int interval;
        double due;
        std::shared_ptr<std::function<void()>> tick;
    };
    bool FireOneDue(double limit);

    std::shared_ptr<ManualClock> m_clock;
    std::map<TimerId, Entry> m_timers;
    TimerId m_next = 0;
    bool m_advancing = false;
};

}  // namespace Toolkit
