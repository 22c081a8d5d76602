// The diagnostic trace: listeners in order, detaching, standard error only when asked, and whole
// lines from many threads.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "Toolkit/Exceptions.h"
#include "Toolkit/Trace.h"
#include "Toolkit/TraceRecorder.h"

using namespace Toolkit;

namespace {

// Prefixes each line with the listener's name in one shared log, so the order across several
// listeners can be checked.
class OrderListener : public TraceListener {
public:
    OrderListener(std::vector<std::string>& log, std::string name) : m_log(log), m_name(std::move(name)) {}
    void WriteLine(const std::string& line) override { m_log.push_back(m_name + ":" + line); }

private:
    // A reference: the log must outlive the listener for as long as the listener stays attached.
    std::vector<std::string>& m_log;
    std::string m_name;
};

}  // namespace

// AddListener returns the token that RemoveListener takes. After both are removed, "three" reaches
// nobody. A null listener is refused.
TEST(TraceTest, LinesReachListenersInAttachOrderUntilRemoved) {
    std::vector<std::string> log;
    const auto first = Trace::AddListener(std::make_shared<OrderListener>(log, "a"));
    const auto second = Trace::AddListener(std::make_shared<OrderListener>(log, "b"));
    Trace::WriteLine("×GetGestureInfo:[6]");
    Trace::RemoveListener(first);
    Trace::WriteLine("two");
    Trace::RemoveListener(second);
    Trace::RemoveListener(second);  // already gone: ignored
    Trace::WriteLine("three");
    EXPECT_EQ(log, (std::vector<std::string>{"a:×GetGestureInfo:[6]", "b:×GetGestureInfo:[6]", "b:two"}));
    EXPECT_THROW(Trace::AddListener(nullptr), ArgumentNullException);
}

// The recorder attaches on construction and detaches on destruction, so "before" and "after" are
// not in what it saw.
TEST(TraceTest, RecorderSeesOnlyItsOwnLifetime) {
    Trace::WriteLine("before");
    std::vector<std::string> lines;
    {
        TraceRecorder recorder;
        Trace::WriteLine("during");
        lines = recorder.Lines();
        recorder.Clear();
        EXPECT_TRUE(recorder.Lines().empty());
    }
    Trace::WriteLine("after");  // the recorder is detached; nothing dangles
    EXPECT_EQ(lines, std::vector<std::string>{"during"});
}

TEST(TraceTest, StandardErrorOnlyWhenAsked) {
    // The check depends on the environment: CC_TRACE must be unset for standard error output to
    // start off.
    ASSERT_FALSE(Trace::StandardErrorOutput()) << "tests run without CC_TRACE";
    testing::internal::CaptureStderr();
    Trace::WriteLine("quiet");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");

    Trace::SetStandardErrorOutput(true);
    testing::internal::CaptureStderr();
    Trace::WriteLine("×SetGestureConfig:[87]");
    const std::string out = testing::internal::GetCapturedStderr();
    // Switched off before the check, so a failing expectation cannot leave standard error output
    // on for later tests.
    Trace::SetStandardErrorOutput(false);
    EXPECT_EQ(out, "×SetGestureConfig:[87]\n");
}

// Four threads write 500 lines each, 2000 in total, while listeners come and go. Every line must
// parse whole, and each thread's line numbers must run 0, 1, 2 in order.
TEST(TraceTest, LinesFromManyThreadsArriveWhole) {
    TraceRecorder recorder;
    constexpr int kThreads = 4;
    constexpr int kLines = 500;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([t] {
            for (int i = 0; i < kLines; ++i) Trace::WriteLine("thread " + std::to_string(t) + " line " + std::to_string(i));
        });
    }
    // Attaching and detaching meanwhile must not disturb the writers.
    std::vector<std::string> churn;
    // Each listener is removed the moment it is added, so the churn log only collects whatever
    // lines slip in between.
    for (int i = 0; i < 50; ++i) Trace::RemoveListener(Trace::AddListener(std::make_shared<OrderListener>(churn, "c")));
    for (auto& th : threads) th.join();
    const auto lines = recorder.Lines();
    ASSERT_EQ(int(lines.size()), kThreads * kLines);
    std::vector<int> next(kThreads, 0);
    for (const auto& line : lines) {
        int t = -1, i = -1;
        // A line made of pieces of two writes would fail this parse or break the per-thread order
        // checked next.
        ASSERT_EQ(std::sscanf(line.c_str(), "thread %d line %d", &t, &i), 2) << line;
        // next[t] holds the line number expected next from thread t, and it advances on every
        // match.
        ASSERT_EQ(i, next[size_t(t)]++) << "lines of one thread keep their order";
    }
}
