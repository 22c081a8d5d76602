// The application object: cross-thread invocation, queued calls, exceptions escaping handlers, and
// the system metrics later code computes with.
#include <gtest/gtest.h>
#include <gtest/gtest-spi.h>

#include <atomic>
#include <stdexcept>
#include <thread>

#include "Input.h"
#include "Toolkit/Application.h"
#include "Toolkit/Control.h"
#include "Toolkit/Screen.h"
#include "Toolkit/SystemInformation.h"

using namespace Toolkit;

// The worker blocks in Invoke while the UI thread spins on DoEvents; that pump is what lets the
// queued action run on the UI thread. `finished` is atomic because the UI thread polls it while
// the worker writes it, and the plain locals are read only after join.
TEST(ApplicationTest, InvokeFromAnotherThreadRunsOnTheUiThreadAndWaits) {
    std::atomic<bool> finished{false};
    bool ranOnUi = false;
    int valueSeenAfterInvoke = 0;
    int value = 0;
    std::thread worker([&] {
        EXPECT_FALSE(Application::IsUiThread());
        Application::Invoke([&] {
            ranOnUi = Application::IsUiThread();
            value = 42;
        });
        valueSeenAfterInvoke = value;  // Invoke returned only after the action ran
        finished = true;
    });
    while (!finished) Application::DoEvents();
    worker.join();
    EXPECT_TRUE(ranOnUi);
    EXPECT_EQ(valueSeenAfterInvoke, 42);
}

// The action throws on the UI thread, yet the exception must surface from Invoke inside the
// worker's try block; `caught` is compared only after join.
TEST(ApplicationTest, InvokeRethrowsTheActionsExceptionToTheCaller) {
    std::atomic<bool> finished{false};
    std::string caught;
    std::thread worker([&] {
        try {
            Application::Invoke([] { throw std::runtime_error("step failed"); });
        } catch (const std::runtime_error& e) {
            caught = e.what();
        }
        finished = true;
    });
    while (!finished) Application::DoEvents();
    worker.join();
    EXPECT_EQ(caught, "step failed");
}

// On the UI thread Invoke runs at once, taking calls from 0 to 1; BeginInvoke only queues, so
// calls stays 1 until DoEvents serves the queue and makes it 2.
TEST(ApplicationTest, InvokeOnTheUiThreadIsADirectCallAndBeginInvokeIsQueued) {
    int calls = 0;
    Application::Invoke([&] { ++calls; });
    EXPECT_EQ(calls, 1);
    Application::BeginInvoke([&] { ++calls; });
    EXPECT_EQ(calls, 1);
    Application::DoEvents();
    EXPECT_EQ(calls, 2);
}

// The action is queued against the control, and the control is destroyed before the queue is
// served, so the pending call is discarded and calls stays 0.
TEST(ApplicationTest, ControlBeginInvokeIsDroppedWhenTheControlIsGone) {
    int calls = 0;
    auto control = std::make_unique<Control>();
    control->BeginInvoke([&] { ++calls; });
    control.reset();
    Application::DoEvents();
    EXPECT_EQ(calls, 0);
}

namespace {
// Statics: the failure-catching macro below cannot see locals.
Control* g_thrower = nullptr;
void ClickThrower() { TestSupport::Input::Click(*g_thrower, {1, 1}); }
}  // namespace

// The Click handler throws; EXPECT_NONFATAL_FAILURE passes only if exactly that nonfatal failure,
// with "handler bug" in its message, is reported.
TEST(ApplicationTest, ExceptionsFromHandlersAreReportedNotPropagatedThroughQt) {
    Control thrower;
    thrower.SetSize({10, 10});
    thrower.Click += [](Object*, EventArgs&) { throw std::runtime_error("handler bug"); };
    g_thrower = &thrower;
    // The test main turns ThreadException into a test failure; here that failure is the expectation.
    EXPECT_NONFATAL_FAILURE(ClickThrower(), "handler bug");
    // Cleared so that no later code sees a pointer to the destroyed local control.
    g_thrower = nullptr;
}

// A point one pixel inside the working area's top-left corner must map to the primary screen, and
// the working area must lie within the virtual screen.
TEST(SystemInformationTest, PlatformMetrics) {
    EXPECT_EQ(SystemInformation::DragSize(), (Size{4, 4}));
    EXPECT_EQ(SystemInformation::MouseWheelScrollLines(), 3);
    EXPECT_EQ(SystemInformation::MouseWheelScrollDelta(), 120);
    EXPECT_EQ(SystemInformation::MouseHoverTime(), 400);
    EXPECT_EQ(SystemInformation::IconSize(), (Size{32, 32}));
    EXPECT_GT(SystemInformation::DoubleClickTime(), 0);
    const Rectangle wa = SystemInformation::WorkingArea();
    EXPECT_FALSE(wa.IsEmpty());
    EXPECT_TRUE(SystemInformation::VirtualScreen().Contains(wa));
    EXPECT_EQ(Screen::PrimaryScreen().WorkingArea(), wa);
    EXPECT_EQ(Screen::FromPoint({wa.X + 1, wa.Y + 1}), Screen::PrimaryScreen());
    EXPECT_TRUE(Application::IsHeadless()) << "the tests run on the offscreen platform";
}
