/*
 * Keeps one process-wide trace state, created on first use, whose mutex serialises every access to
 * the listener list and the standard-error flag. WriteLine sends each line to standard error when
 * that is on, then to the listeners in attachment order. The token that AddListener returns is the
 * only handle RemoveListener accepts.
 */
#include "Toolkit/Trace.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <utility>
#include <vector>

#include "Toolkit/Exceptions.h"

namespace Toolkit {

namespace {

struct TraceState {
    std::mutex mutex;
    std::vector<std::pair<Trace::ListenerToken, std::shared_ptr<TraceListener>>> listeners;
    // Starts at 1 and only grows, so each token is issued once.
    Trace::ListenerToken nextToken = 1;
    bool standardError = [] {
        // Only the exact value "1" turns the output on; "true" or "01" leave it off.
        const char* v = std::getenv("CC_TRACE");
        return v && std::strcmp(v, "1") == 0;
    }();
};

TraceState& State() {
    static TraceState state;
    return state;
}

}  // namespace

void Trace::WriteLine(const std::string& line) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    if (s.standardError) {
        std::fprintf(stderr, "%s\n", line.c_str());
        std::fflush(stderr);
    }
    for (auto& [token, listener] : s.listeners) listener->WriteLine(line);
}

Trace::ListenerToken Trace::AddListener(std::shared_ptr<TraceListener> listener) {
    if (!listener) throw ArgumentNullException("listener");
    auto& s = State();
    std::lock_guard lock(s.mutex);
    const ListenerToken token = s.nextToken++;
    s.listeners.emplace_back(token, std::move(listener));
    return token;
}

void Trace::RemoveListener(ListenerToken token) {
    // Declared before the lock guard, so it is destroyed after the lock is released and a
    // listener's destructor never runs under the trace's lock.
    std::shared_ptr<TraceListener> removed;  // released outside the lock
    auto& s = State();
    std::lock_guard lock(s.mutex);
    for (auto it = s.listeners.begin(); it != s.listeners.end(); ++it) {
        if (it->first == token) {
            removed = std::move(it->second);
            s.listeners.erase(it);
            break;
        }
    }
}

bool Trace::StandardErrorOutput() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    return s.standardError;
}

void Trace::SetStandardErrorOutput(bool value) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.standardError = value;
}

}  // namespace Toolkit
