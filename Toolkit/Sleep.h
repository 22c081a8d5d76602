#pragma once
// Pausing the calling thread, replaceable in tests. Code that waits between steps (a worker thread
// pacing a slide show) calls Sleep::For; tests install a Sleeper that returns at once and records
// the pauses, or advances a manual clock, so that no test ever really sleeps.
#include <memory>
#include <mutex>
#include <vector>

namespace Toolkit {

class Sleeper {
public:
    virtual ~Sleeper() = default;
    virtual void Sleep(int milliseconds) = 0;
};

// Blocks the thread (std::this_thread::sleep_for).
class SystemSleeper : public Sleeper {
public:
    void Sleep(int milliseconds) override;
};

// Returns at once and remembers the requested pauses (thread-safe).
class RecordingSleeper : public Sleeper {
public:
    void Sleep(int milliseconds) override;
    std::vector<int> Calls() const;
    int TotalMilliseconds() const;

private:
    mutable std::mutex m_mutex;
    std::vector<int> m_calls;
};

class Sleep {
public:
    // Pauses for the time (nothing for 0 or less). Thread-safe.
    static void For(int milliseconds);
    static std::shared_ptr<Sleeper> Current();
    // Null restores the system's sleep.
    static void Install(std::shared_ptr<Sleeper> sleeper);
};

}  // namespace Toolkit
