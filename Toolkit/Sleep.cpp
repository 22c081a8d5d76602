/*
 * Sleep::For forwards each pause to one process-wide Sleeper. That Sleeper is created as a
 * SystemSleeper on first use and can be replaced by Install. RecordingSleeper only stores the
 * requested pauses, under its own mutex.
 */
#include "Toolkit/Sleep.h"

#include <chrono>
#include <numeric>
#include <thread>

namespace Toolkit {

namespace {
std::mutex g_mutex;
std::shared_ptr<Sleeper> g_sleeper;
}  // namespace

void SystemSleeper::Sleep(int milliseconds) {
    if (milliseconds > 0) std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

void RecordingSleeper::Sleep(int milliseconds) {
    std::lock_guard lock(m_mutex);
    m_calls.push_back(milliseconds);
}

std::vector<int> RecordingSleeper::Calls() const {
    std::lock_guard lock(m_mutex);
    return m_calls;
}

int RecordingSleeper::TotalMilliseconds() const {
    std::lock_guard lock(m_mutex);
    return std::accumulate(m_calls.begin(), m_calls.end(), 0);
}

// Current returns a shared_ptr copy, so the sleeper stays alive for the whole pause even if
// Install replaces it meanwhile.
void Sleep::For(int milliseconds) { Current()->Sleep(milliseconds); }

std::shared_ptr<Sleeper> Sleep::Current() {
    std::lock_guard lock(g_mutex);
    // Also runs after Install(nullptr), so Current never returns null.
    if (!g_sleeper) g_sleeper = std::make_shared<SystemSleeper>();
    return g_sleeper;
}

void Sleep::Install(std::shared_ptr<Sleeper> sleeper) {
    std::lock_guard lock(g_mutex);
    g_sleeper = std::move(sleeper);
}

}  // namespace Toolkit
