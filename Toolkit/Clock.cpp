/*
 * Provides the UI time line: Clock::Now reads an installed source or falls back to the steady
 * clock, converted to milliseconds. ManualClock keeps a settable time under its own mutex; when a
 * ManualTimerService is attached, it moves time forward through SetTime. ScopedClock swaps sources
 * for its lifetime.
 */
#include "Toolkit/Clock.h"

#include <chrono>

#include "Toolkit/TimerService.h"

namespace Toolkit {

namespace {
std::mutex g_clockMutex;
std::shared_ptr<ClockSource> g_clock;

double SteadyNow() {
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}
}  // namespace

double Clock::Now() {
    std::shared_ptr<ClockSource> source;
    {
        std::lock_guard lock(g_clockMutex);
        // The source is copied under the lock and called outside it. This keeps it alive even if
        // Install replaces it meanwhile, and a source's Now never runs while g_clockMutex is held.
        source = g_clock;
    }
    return source ? source->Now() : SteadyNow();
}

std::shared_ptr<ClockSource> Clock::Current() {
    std::lock_guard lock(g_clockMutex);
    return g_clock;
}

void Clock::Install(std::shared_ptr<ClockSource> source) {
    std::lock_guard lock(g_clockMutex);
    g_clock = std::move(source);
}

double ManualClock::Now() {
    std::lock_guard lock(m_mutex);
    double t = m_now;
    // With a step of 5 and m_now 100, calls return 100, 105, 110.
    m_now += m_step;
    return t;
}

double ManualClock::Peek() const {
    std::lock_guard lock(m_mutex);
    return m_now;
}

void ManualClock::Advance(double ms) {
    ManualTimerService* timers;
    {
        std::lock_guard lock(m_mutex);
        timers = m_timers;
        if (!timers) {
            // Negative or zero amounts leave the time unchanged.
            if (ms > 0) m_now += ms;
            return;
        }
    }
    // Called without m_mutex held, because the timer service sets the time back through SetTime.
    timers->Advance(ms);
}

void ManualClock::SetAutoStep(double ms) {
    std::lock_guard lock(m_mutex);
    m_step = ms < 0 ? 0 : ms;
}

double ManualClock::AutoStep() const {
    std::lock_guard lock(m_mutex);
    return m_step;
}

void ManualClock::SetTime(double t) {
    std::lock_guard lock(m_mutex);
    // Time never moves backwards; an earlier t is ignored.
    if (t > m_now) m_now = t;
}

// The previous source is read before the new one is installed, and the destructor reinstalls it,
// so nested scopes unwind in reverse order.
ScopedClock::ScopedClock(std::shared_ptr<ClockSource> source) : m_previous(Clock::Current()) { Clock::Install(std::move(source)); }

ScopedClock::~ScopedClock() { Clock::Install(std::move(m_previous)); }

}  // namespace Toolkit
