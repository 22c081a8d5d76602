/*
 * Attaches a private listener to the trace for the recorder's lifetime and hands out copies of
 * what it collected.
 */
#include "Toolkit/TraceRecorder.h"

#include <mutex>

namespace Toolkit {

// Guards its lines with its own mutex, because the trace may call WriteLine from any thread while
// a test reads Lines or calls Clear.
class TraceRecorder::Listener : public TraceListener {
public:
    void WriteLine(const std::string& line) override {
        std::lock_guard lock(m_mutex);
        m_lines.push_back(line);
    }
    std::vector<std::string> Lines() const {
        std::lock_guard lock(m_mutex);
        return m_lines;
    }
    void Clear() {
        std::lock_guard lock(m_mutex);
        m_lines.clear();
    }

private:
    mutable std::mutex m_mutex;
    std::vector<std::string> m_lines;
};

// m_listener is declared before m_token, so the listener already exists when AddListener receives
// it.
TraceRecorder::TraceRecorder() : m_listener(std::make_shared<Listener>()), m_token(Trace::AddListener(m_listener)) {}

TraceRecorder::~TraceRecorder() { Trace::RemoveListener(m_token); }

std::vector<std::string> TraceRecorder::Lines() const { return m_listener->Lines(); }

void TraceRecorder::Clear() { m_listener->Clear(); }

}  // namespace Toolkit
