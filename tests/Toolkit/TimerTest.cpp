// Interface timers driven by the test clock, and the manual clock itself.
#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <vector>

#include "TestClock.h"
#include "Toolkit/Application.h"
#include "Toolkit/Clock.h"
#include "Toolkit/Exceptions.h"
#include "Toolkit/Timer.h"

using namespace Toolkit;

namespace {

// Fixture built on ManualTimeTest, whose time member is the manual clock that these tests advance,
// read and query for active timers.
class TimerTest : public TestSupport::ManualTimeTest {
protected:
    // Records Clock::Now() at every tick of the timer.
    void Record(Timer& timer) {
        // A deque keeps earlier logs in place when a new one is appended, so the pointer captured
        // by an earlier timer's handler stays valid; a vector could reallocate and leave it
        // dangling.
        auto* log = &m_logs.emplace_back();
        timer.Tick += [log](Object*, EventArgs&) { log->push_back(Clock::Now()); };
    }
    // Index i is the order of the Record calls: the first recorded timer is Log(0). There is no
    // bounds check.
    const std::vector<double>& Log(std::size_t i) { return m_logs[i]; }

private:
    std::deque<std::vector<double>> m_logs;
};

}  // namespace

// The clock starts at 0 here, so 100 per tick gives 100, 200 and 300 within 350. After Stop and
// 1000 more the clock reads 1350, and a restart then first fires at 1350 + 100 = 1450.
TEST_F(TimerTest, TicksAtEveryIntervalUntilStopped) {
    Timer timer(100);
    Record(timer);
    timer.Start();
    time.Advance(350);
    EXPECT_EQ(Log(0), (std::vector<double>{100, 200, 300}));
    EXPECT_EQ(time.Now(), 350);
    timer.Stop();
    time.Advance(1000);
    EXPECT_EQ(Log(0).size(), 3u);
    timer.Start();  // restarting counts from now
    time.Advance(100);
    EXPECT_EQ(Log(0).back(), 1450);
}

// A rejected interval must leave the default of 100 in place, and the constructor must refuse the
// same values.
TEST_F(TimerTest, IntervalMustBePositive) {
    for (int bad : {0, -5}) {
        SCOPED_TRACE(bad);
        Timer timer;
        try {
            timer.SetInterval(bad);
            ADD_FAILURE() << "no exception";
        } catch (const ArgumentOutOfRangeException& e) {
            EXPECT_EQ(e.ParamName(), "Interval");
        }
        EXPECT_EQ(timer.Interval(), 100);
        EXPECT_THROW(Timer{bad}, ArgumentOutOfRangeException);
    }
}

// a and c fall due together at 50, 100 and 150, and fire in the order they were started; b at 120
// falls between the ticks at 100 and 150.
TEST_F(TimerTest, SeveralTimersFireInTimeOrder) {
    Timer a(50), b(120), c(50);
    std::vector<std::pair<char, double>> ticks;
    a.Tick += [&](Object*, EventArgs&) { ticks.push_back({'a', Clock::Now()}); };
    b.Tick += [&](Object*, EventArgs&) { ticks.push_back({'b', Clock::Now()}); };
    c.Tick += [&](Object*, EventArgs&) { ticks.push_back({'c', Clock::Now()}); };
    a.Start();
    b.Start();
    c.Start();
    time.Advance(150);
    const std::vector<std::pair<char, double>> expected{{'a', 50},  {'c', 50},  {'a', 100},
                                                        {'c', 100}, {'b', 120}, {'a', 150}, {'c', 150}};
    EXPECT_EQ(ticks, expected);
}

// At 80 the interval becomes 50 and counting restarts from 80, so the ticks come at 130 and 180
// and none at 100.
TEST_F(TimerTest, ChangingTheIntervalRestartsARunningTimer) {
    Timer timer(100);
    Record(timer);
    timer.Start();
    time.Advance(80);
    timer.SetInterval(50);
    time.Advance(100);
    EXPECT_EQ(Log(0), (std::vector<double>{130, 180}));
}

// The first handler destroys the timer it is ticking for, so nothing may touch that timer after
// the handler returns; no timer may stay active afterwards.
TEST_F(TimerTest, ATickMayStopOrDestroyItsTimer) {
    auto timer = std::make_unique<Timer>(10);
    int ticks = 0;
    timer->Tick += [&](Object*, EventArgs&) {
        if (++ticks == 2) timer.reset();
    };
    timer->Start();
    time.Advance(100);
    EXPECT_EQ(ticks, 2);
    EXPECT_EQ(time.Timers().ActiveCount(), 0u);

    Timer once(10);
    int onceTicks = 0;
    once.Tick += [&](Object*, EventArgs&) {
        ++onceTicks;
        // Stopping from inside the only handler turns the timer into a one-shot: ten intervals
        // pass, but there is just one tick.
        once.Stop();
    };
    once.Start();
    time.Advance(100);
    EXPECT_EQ(onceTicks, 1);
}

TEST_F(TimerTest, DisposedTimerStopsAndRefusesToStart) {
    Timer timer(10);
    timer.Start();
    timer.Dispose();
    // A second Dispose is allowed and does nothing more.
    timer.Dispose();
    EXPECT_FALSE(timer.Enabled());
    EXPECT_EQ(time.Timers().ActiveCount(), 0u);
    EXPECT_THROW(timer.Start(), ObjectDisposedException);
}

TEST_F(TimerTest, ClockAndTimersShareOneTimeLine) {
    Timer timer(100);
    Record(timer);
    timer.Start();
    // Advancing the clock directly fires the same timers as time.Advance.
    time.Clock().Advance(250);  // advancing the clock fires what falls due on the way
    EXPECT_EQ(Log(0), (std::vector<double>{100, 200}));
    EXPECT_EQ(Clock::Now(), 250);
}

// With an auto step of 10 the clock moves while the loop spins, so the loop ends; the three ticks
// due by 300 are held until Application::DoEvents runs them.
TEST_F(TimerTest, AutoStepEndsWallClockLoopsAndDueTicksWaitForThePump) {
    Timer timer(100);
    Record(timer);
    timer.Start();
    time.SetAutoStep(10);
    const double start = Clock::Now();
    int frames = 0;
    while (Clock::Now() - start < 300) ++frames;  // an animation loop that pumps no messages
    EXPECT_GT(frames, 5);
    EXPECT_TRUE(Log(0).empty()) << "a loop that pumps nothing sees no ticks";
    time.SetAutoStep(0);
    Application::DoEvents();
    EXPECT_EQ(Log(0).size(), 3u);
}

// The timer outlives the TestClock it was started on; after the block, Stop and Start must not
// reach the destroyed service.
TEST(TimerServiceTest, TimerOutlivingItsServiceIsHarmless) {
    Timer timer(10);
    {
        TestSupport::TestClock time;
        timer.Start();
        time.Advance(5);
    }
    timer.Stop();
    timer.Start();  // now on the Qt service
    timer.Stop();
    SUCCEED();
}

TEST(ManualClockTest, ScopedInstallRestoresThePreviousClock) {
    const double before = Clock::Now();
    {
        TestSupport::TestClock time(1000);
        EXPECT_EQ(Clock::Now(), 1000);
    }
    // Only GE can be checked, because the restored clock is real time and may have moved on.
    EXPECT_GE(Clock::Now(), before);
}
