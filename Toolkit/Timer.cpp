/*
 * Runs a Timer by binding it to the current TimerService while it is enabled. SetEnabled and
 * SetInterval call Bind or Unbind; Bind registers a tick callback and keeps the service weakly,
 * together with the returned id. Each tick raises Tick through OnTick. A shared flag, which the
 * destructor clears, lets a callback that outlives the timer return without touching it.
 */
#include "Toolkit/Timer.h"

#include "Toolkit/Exceptions.h"

namespace Toolkit {

Timer::Timer(int intervalMs) { SetInterval(intervalMs); }

Timer::~Timer() {
    Dispose();
    *m_alive = false;
}

void Timer::SetInterval(int intervalMs) {
    if (intervalMs <= 0)
        throw ArgumentOutOfRangeException("Interval", "Interval の値 " + std::to_string(intervalMs) +
                                                          " は無効です。Interval は 0 より大きい値である必要があります。");
    // Setting the same interval again leaves a running timer on its current schedule instead of
    // restarting it.
    if (m_interval == intervalMs) return;
    m_interval = intervalMs;
    if (m_enabled) {
        Unbind();
        Bind();
    }
}

void Timer::SetEnabled(bool value) {
    if (value && m_disposed) throw ObjectDisposedException("Timer");
    if (m_enabled == value) return;
    m_enabled = value;
    if (value) Bind();
    else Unbind();
}

void Timer::Dispose() {
    if (m_disposed) return;
    m_disposed = true;
    if (m_enabled) {
        m_enabled = false;
        Unbind();
    }
}

void Timer::Bind() {
    auto service = TimerService::Current();
    m_service = service;
    std::weak_ptr<bool> alive = m_alive;
    m_id = service->Start(m_interval, [this, alive] {
        auto token = alive.lock();
        // m_enabled is checked as well, so a callback that runs after the timer was stopped raises
        // nothing.
        if (!token || !*token || !m_enabled) return;
        OnTick(EventArgs::Empty());
    });
}

void Timer::Unbind() {
    if (auto service = m_service.lock()) service->Stop(m_id);
    m_service.reset();
    m_id = 0;
}

void Timer::OnTick(EventArgs& e) { Tick.Raise(this, e); }

}  // namespace Toolkit
