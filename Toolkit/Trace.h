#pragma once
// The diagnostic trace: one-line messages about failures that are worth knowing but not worth
// raising (a platform call that refused). Lines go to every attached listener, in attachment order.
//
// Nothing is written anywhere unless asked: the standard-error output is off unless the environment
// sets CC_TRACE=1 (or SetStandardErrorOutput(true) is called), and tests attach a TraceRecorder to
// read what was written. Every member is safe to call from any thread; a listener is called under
// the trace's lock, one line at a time, so it never sees two lines interleaved (and so it must not
// use the trace itself).
#include <cstdint>
#include <memory>
#include <string>

namespace Toolkit {

class TraceListener {
public:
    virtual ~TraceListener() = default;
    virtual void WriteLine(const std::string& line) = 0;
};

class Trace {
public:
    using ListenerToken = std::uint64_t;

    static void WriteLine(const std::string& line);

    // Attaches the listener until RemoveListener with the token it returned. ArgumentNullException
    // ("listener") for null.
    static ListenerToken AddListener(std::shared_ptr<TraceListener> listener);
    // Unknown or already removed tokens are ignored.
    static void RemoveListener(ListenerToken token);

    // Whether lines are also written to standard error (initially: CC_TRACE=1 in the environment).
    static bool StandardErrorOutput();
    static void SetStandardErrorOutput(bool value);
};

}  // namespace Toolkit
