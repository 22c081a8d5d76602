/*
 * Supplies tick sources: a Qt-timer service with a pool of reusable timers used by default, a
 * process-wide slot for an installed replacement guarded by a mutex, a scope guard that swaps a
 * service in and back out, and a manual service that fires ticks only when asked. Timers call
 * Current when they start. The manual service shares its ManualClock: it registers itself on the
 * clock under the clock's mutex and moves the clock to each tick's due time before calling it.
 */
#include "Toolkit/TimerService.h"

#include <QCoreApplication>
#include <QTimer>
#include <limits>
#include <mutex>

#include "Toolkit/Application.h"
#include "Toolkit/Internal/ControlWidget.h"

namespace Toolkit {

namespace {

// Ticks from Qt timers on the user-interface thread. Stopped timers are kept for reuse rather than
// deleted, because a timer is often stopped from inside its own timeout.
class QtTimerService : public TimerService {
public:
    TimerId Start(int intervalMs, std::function<void()> tick) override {
        Application::EnsureInitialized();
        QTimer* timer;
        if (!m_pool.empty()) {
            timer = m_pool.back();
            m_pool.pop_back();
        } else {
            timer = new QTimer(QCoreApplication::instance());
            timer->setTimerType(Qt::PreciseTimer);
        }
        timer->setInterval(intervalMs);
        // The connection's context is the timer itself, and Stop disconnects all of the timer's
        // signals, so a pooled timer never carries an earlier callback into its next use.
        QObject::connect(timer, &QTimer::timeout, timer, [tick = std::move(tick)] { Internal::Guarded(tick); });
        timer->start();
        // Pre-increment keeps ids non-zero; the first id is 1.
        TimerId id = ++m_next;
        m_timers[id] = timer;
        return id;
    }

    void Stop(TimerId id) override {
        auto it = m_timers.find(id);
        if (it == m_timers.end()) return;
        QTimer* timer = it->second;
        m_timers.erase(it);
        timer->stop();
        timer->disconnect();
        m_pool.push_back(timer);
    }

private:
    std::map<TimerId, QTimer*> m_timers;
    std::vector<QTimer*> m_pool;
    TimerId m_next = 0;
};

std::mutex g_serviceMutex;
std::shared_ptr<TimerService> g_service;

std::shared_ptr<TimerService> QtService() {
    // Created on first use and shared by every caller; Current falls back to it whenever nothing
    // is installed, including after Install(nullptr).
    static std::shared_ptr<TimerService> service = std::make_shared<QtTimerService>();
    return service;
}

}  // namespace

std::shared_ptr<TimerService> TimerService::Current() {
    std::lock_guard lock(g_serviceMutex);
    return g_service ? g_service : QtService();
}

void TimerService::Install(std::shared_ptr<TimerService> service) {
    std::lock_guard lock(g_serviceMutex);
    g_service = std::move(service);
}

ScopedTimerService::ScopedTimerService(std::shared_ptr<TimerService> service) {
    {
        std::lock_guard lock(g_serviceMutex);
        // The previous value may be null, and restoring null brings back the Qt service.
        m_previous = g_service;
    }
    TimerService::Install(std::move(service));
}

ScopedTimerService::~ScopedTimerService() { TimerService::Install(std::move(m_previous)); }

// ---------------------------------------------------------------- ManualTimerService

ManualTimerService::ManualTimerService(std::shared_ptr<ManualClock> clock)
    : m_clock(clock ? std::move(clock) : std::make_shared<ManualClock>()) {
    std::lock_guard lock(m_clock->m_mutex);
    m_clock->m_timers = this;
}

ManualTimerService::~ManualTimerService() {
    std::lock_guard lock(m_clock->m_mutex);
    // Clears the clock's pointer only if it still names this service, so a newer service on the
    // same clock keeps its registration.
    if (m_clock->m_timers == this) m_clock->m_timers = nullptr;
}

TimerService::TimerId ManualTimerService::Start(int intervalMs, std::function<void()> tick) {
    TimerId id = ++m_next;
    // The first tick falls due one interval after the clock's current time: started at 40 with
    // 100, it is due at 140.
    m_timers[id] = Entry{intervalMs, m_clock->Peek() + intervalMs, std::make_shared<std::function<void()>>(std::move(tick))};
    return id;
}

void ManualTimerService::Stop(TimerId id) { m_timers.erase(id); }

double ManualTimerService::NextDueTime() const {
    // -1 means no timer is running; due times are never negative because time only moves forward
    // from 0.
    double best = -1;
    for (const auto& [id, e] : m_timers)
        if (best < 0 || e.due < best) best = e.due;
    return best;
}

// Fires the earliest tick due at or before the limit (ties: the one started first). False if none.
bool ManualTimerService::FireOneDue(double limit) {
    auto best = m_timers.end();
    for (auto it = m_timers.begin(); it != m_timers.end(); ++it)
        if (it->second.due <= limit && (best == m_timers.end() || it->second.due < best->second.due)) best = it;
    if (best == m_timers.end()) return false;
    m_clock->SetTime(best->second.due);
    // Copying the shared_ptr keeps the function alive even if the tick stops its own timer and the
    // entry is erased.
    auto tick = best->second.tick;
    best->second.due += best->second.interval;  // scheduled before the call: the tick may stop or restart it
    (*tick)();
    return true;
}

void ManualTimerService::AdvanceTo(double time) {
    // Each call fires one tick and then rescans, so timers started or stopped by a tick are taken
    // into account. Example: a 100 ms timer started at 0, AdvanceTo(250) fires at 100 and at 200,
    // then leaves the clock at 250.
    while (FireOneDue(time)) {
    }
    m_clock->SetTime(time);
}

// A negative amount becomes 0, so the target is never before the current time.
void ManualTimerService::Advance(double ms) { AdvanceTo(m_clock->Peek() + (ms > 0 ? ms : 0)); }

bool ManualTimerService::FireNext() {
    double due = NextDueTime();
    if (due < 0) return false;
    // The target is never earlier than the current time.
    AdvanceTo(std::max(due, m_clock->Peek()));
    return true;
}

}  // namespace Toolkit
