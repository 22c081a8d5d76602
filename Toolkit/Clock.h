#pragma once
// The clock of the user interface: milliseconds, monotonic, as a double.
//
// Wall-clock timed animations and "within N ms" input rules read Clock::Now(). The source is
// replaceable: tests install a ManualClock (see ManualTime.h, which also ties it to a
// ManualTimerService so that both share one time line).
#include <memory>
#include <mutex>

namespace Toolkit {

class ManualTimerService;

class ClockSource {
public:
    virtual ~ClockSource() = default;
    virtual double Now() = 0;
};

class Clock {
public:
    // Milliseconds since an arbitrary start. Thread-safe.
    static double Now();
    static std::shared_ptr<ClockSource> Current();
    // Null restores the steady system clock.
    static void Install(std::shared_ptr<ClockSource> source);
};

// A clock that moves only when told to.
//
// Auto-step: every Now() returns the current time and then advances it by the step, so that loops
// that wait for the clock to pass a deadline finish in tests. Time moved by auto-step never fires
// timers by itself; the next ManualTimerService::Advance (or Application::DoEvents) fires what is due.
class ManualClock : public ClockSource {
public:
    explicit ManualClock(double start = 0.0) : m_now(start) {}

    double Now() override;
    // The current time without auto-stepping.
    double Peek() const;
    // Moves time forward (ms >= 0). When a ManualTimerService shares this clock, its due ticks fire
    // in time order on the way, exactly as ManualTimerService::Advance.
    void Advance(double ms);
    void SetAutoStep(double ms);
    double AutoStep() const;

private:
    friend class ManualTimerService;
    void SetTime(double t);

    mutable std::mutex m_mutex;
    double m_now;
    double m_step = 0.0;
    ManualTimerService* m_timers = nullptr;
};

// Installs a clock source for its lifetime, restoring the previous one afterwards.
class ScopedClock {
public:
    explicit ScopedClock(std::shared_ptr<ClockSource> source);
    ~ScopedClock();
    ScopedClock(const ScopedClock&) = delete;
    ScopedClock& operator=(const ScopedClock&) = delete;

private:
    std::shared_ptr<ClockSource> m_previous;
};

}  // namespace Toolkit
