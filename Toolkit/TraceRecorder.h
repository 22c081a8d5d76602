#pragma once
// Records the trace's lines while it lives (attached on construction, detached on destruction).
//
//   Toolkit::TraceRecorder trace;
//   ...;
//   EXPECT_EQ(trace.Lines(), std::vector<std::string>{"×GetGestureInfo:[6]"});
#include <memory>
#include <string>
#include <vector>

#include "Toolkit/Trace.h"

namespace Toolkit {

class TraceRecorder {
public:
    TraceRecorder();
    ~TraceRecorder();
    TraceRecorder(const TraceRecorder&) = delete;
    TraceRecorder& operator=(const TraceRecorder&) = delete;

    // A copy of the lines written since construction or the last Clear().
    std::vector<std::string> Lines() const;
    void Clear();

private:
    class Listener;
    std::shared_ptr<Listener> m_listener;
    Trace::ListenerToken m_token;
};

}  // namespace Toolkit
