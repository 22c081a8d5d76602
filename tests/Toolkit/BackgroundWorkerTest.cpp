// The background worker: DoWork off the user-interface thread, completion and progress back on it,
// errors and cancellation reported, no deadlock when it is disposed while the work waits in a
// synchronous invoke. Also the replaceable sleep and random sources and the message box presenter.
#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>

#include "Toolkit/Application.h"
#include "Toolkit/BackgroundWorker.h"
#include "Toolkit/Exceptions.h"
#include "Toolkit/MessageBox.h"
#include "Toolkit/RandomSource.h"
#include "Toolkit/Sleep.h"

using namespace Toolkit;

namespace {

// Serves the user-interface queue until the condition holds (bounded; never sleeps).
bool PumpUntil(const std::function<bool()>& done) {
    // The cap of two million rounds keeps a stuck worker from hanging the test, and the false
    // return lets ASSERT fail instead; yield gives the worker thread time while the loop spins.
    for (int i = 0; i < 2000000 && !done(); ++i) {
        Application::DoEvents();
        std::this_thread::yield();
    }
    // Checked once more after the loop, so the result tells whether the condition or the cap ended
    // it.
    return done();
}

// Three cases share one setup: the result case doubles the argument 21 into 42, the error case
// throws, and the cancelled case waits for CancelAsync.
TEST(BackgroundWorkerTest, CompletesOnTheUiThreadWithResultErrorOrCancellation) {
    struct Case {
        const char* name;
        std::function<void(BackgroundWorker&, DoWorkEventArgs&)> work;
        bool cancelled;
        bool error;
    };
    const Case cases[] = {
        {"result", [](BackgroundWorker&, DoWorkEventArgs& e) { e.SetResult(std::any_cast<int>(e.Argument()) * 2); }, false, false},
        {"error", [](BackgroundWorker&, DoWorkEventArgs&) { throw std::runtime_error("broken"); }, false, true},
        {"cancelled",
         [](BackgroundWorker& w, DoWorkEventArgs& e) {
             while (!w.CancellationPending()) std::this_thread::yield();
             // Setting Cancel is what makes the completion report Cancelled; seeing the pending
             // request alone does not.
             e.SetCancel(true);
         },
         true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        BackgroundWorker worker;
        // Enabled for every case because CancelAsync throws on a worker without cancellation
        // support, as the quiet worker further down shows.
        worker.SetWorkerSupportsCancellation(true);
        std::thread::id workThread;
        worker.DoWork += [&](Object* sender, DoWorkEventArgs& e) {
            EXPECT_EQ(sender, &worker);
            // Recorded so the check after the pump can show DoWork ran on a thread other than the
            // UI thread.
            workThread = std::this_thread::get_id();
            c.work(worker, e);
        };
        int completedCount = 0;
        bool sawCancelled = false, sawError = false, onUi = false, busyInside = false;
        std::any result;
        worker.RunWorkerCompleted += [&](Object*, RunWorkerCompletedEventArgs& e) {
            ++completedCount;
            onUi = Application::IsUiThread();
            // IsBusy is read inside the completion handler and must already be false there.
            busyInside = worker.IsBusy();
            sawCancelled = e.Cancelled();
            sawError = e.Error() != nullptr;
            // Result is readable only after success; after an error or a cancellation reading it
            // must throw InvalidOperationException.
            if (!e.Cancelled() && !e.Error()) result = e.Result();
            else EXPECT_THROW(e.Result(), InvalidOperationException);
        };
        worker.RunWorkerAsync(21);
        EXPECT_TRUE(worker.IsBusy());
        // A second start while the first run is still busy must throw.
        EXPECT_THROW(worker.RunWorkerAsync(), InvalidOperationException);
        // Requested only in the cancelled case; the other cases finish without any request.
        if (c.cancelled) worker.CancelAsync();
        ASSERT_TRUE(PumpUntil([&] { return completedCount > 0; }));
        EXPECT_NE(workThread, std::this_thread::get_id());
        EXPECT_TRUE(onUi);
        EXPECT_FALSE(busyInside);
        EXPECT_FALSE(worker.IsBusy());
        EXPECT_EQ(sawCancelled, c.cancelled);
        EXPECT_EQ(sawError, c.error);
        if (!c.cancelled && !c.error) EXPECT_EQ(std::any_cast<int>(result), 42);
        // A finished worker runs again.
        worker.DoWork.Clear();
        worker.RunWorkerAsync(0);
        ASSERT_TRUE(PumpUntil([&] { return completedCount == 2; }));
    }
}

// `invoked` is 1 if the action ran on the UI thread, -1 if it ran elsewhere, and stays 0 if it
// never ran.
TEST(BackgroundWorkerTest, ProgressAndInvokeReachTheUiThreadInOrder) {
    BackgroundWorker worker;
    worker.SetWorkerReportsProgress(true);
    std::vector<int> seen;
    bool allOnUi = true;
    worker.ProgressChanged += [&](Object*, ProgressChangedEventArgs& e) {
        allOnUi = allOnUi && Application::IsUiThread();
        seen.push_back(e.ProgressPercentage());
    };
    int invoked = 0;
    worker.DoWork += [&](Object*, DoWorkEventArgs&) {
        for (int p : {10, 50, 100}) worker.ReportProgress(p, std::string("step"));
        Application::Invoke([&] { invoked = Application::IsUiThread() ? 1 : -1; });
    };
    bool done = false;
    worker.RunWorkerCompleted += [&](Object*, RunWorkerCompletedEventArgs&) { done = true; };
    worker.RunWorkerAsync();
    ASSERT_TRUE(PumpUntil([&] { return done; }));
    EXPECT_EQ(seen, (std::vector<int>{10, 50, 100}));
    EXPECT_TRUE(allOnUi);
    EXPECT_EQ(invoked, 1);

    // A worker left at its defaults, with neither progress nor cancellation enabled, rejects both
    // ReportProgress and CancelAsync.
    BackgroundWorker quiet;
    EXPECT_THROW(quiet.ReportProgress(1), InvalidOperationException);
    EXPECT_THROW(quiet.CancelAsync(), InvalidOperationException);
}

// The work loops on synchronous Invokes until cancellation is pending, so Dispose on the UI thread
// races a worker that may be blocked waiting for that same thread.
TEST(BackgroundWorkerTest, DisposeWhileTheWorkWaitsInAnInvokeDoesNotDeadlock) {
    auto worker = std::make_unique<BackgroundWorker>();
    worker->SetWorkerSupportsCancellation(true);
    std::atomic<bool> started{false};
    std::atomic<int> steps{0};
    bool completed = false;
    worker->DoWork += [&](Object*, DoWorkEventArgs& e) {
        started = true;
        // A slide-show-like loop: each step runs on the user-interface thread, synchronously.
        while (!worker->CancellationPending()) {
            Application::Invoke([&] { ++steps; });
        }
        e.SetCancel(true);
    };
    worker->RunWorkerCompleted += [&](Object*, RunWorkerCompletedEventArgs&) { completed = true; };
    worker->RunWorkerAsync();
    // More than three steps means the Invoke loop is in steady state before Dispose is called.
    ASSERT_TRUE(PumpUntil([&] { return steps > 3; }));
    worker->Dispose();  // the work is inside (or about to enter) an Invoke right now
    EXPECT_TRUE(worker->IsDisposed());
    EXPECT_FALSE(worker->IsBusy());
    // A second Dispose must not throw.
    worker->Dispose();  // idempotent
    EXPECT_THROW(worker->RunWorkerAsync(), ObjectDisposedException);
    worker.reset();
    // The queue is pumped several times, so a completion queued before disposal would have had a
    // chance to run.
    for (int i = 0; i < 10; ++i) Application::DoEvents();
    EXPECT_FALSE(completed);  // nothing is raised after disposal
}

TEST(ReplaceableSourcesTest, SleepAndRandomAreInjectable) {
    auto sleeper = std::make_shared<RecordingSleeper>();
    Sleep::Install(sleeper);
    Sleep::For(250);
    Sleep::For(0);
    Sleep::Install(nullptr);
    EXPECT_EQ(sleeper->Calls(), (std::vector<int>{250, 0}));
    EXPECT_EQ(sleeper->TotalMilliseconds(), 250);

    // The expectations show each scripted value scaled by the bound and truncated: 0.5 × 10 gives
    // 5, and 0.999999 × 10 gives 9.99999, which becomes 9.
    auto scripted = std::make_shared<ScriptedRandomSource>(std::vector<double>{0.0, 0.5, 0.999999});
    RandomSource::Install(scripted);
    auto random = RandomSource::Current();
    EXPECT_EQ(random->Next(10), 0);
    EXPECT_EQ(random->Next(10), 5);
    EXPECT_EQ(random->Next(10), 9);  // never the exclusive bound
    // Equal bounds yield the lower bound; a negative maximum, or a minimum above the maximum,
    // throws.
    EXPECT_EQ(random->Next(5, 5), 5);
    EXPECT_THROW(random->Next(-1), ArgumentOutOfRangeException);
    EXPECT_THROW(random->Next(3, 2), ArgumentOutOfRangeException);
    RandomSource::Install(nullptr);

    // Two sources with the same seed must give the same sequence, each value within [-3, 4).
    SeededRandomSource a(7), b(7);
    for (int i = 0; i < 20; ++i) {
        const int x = a.Next(-3, 4);
        EXPECT_EQ(x, b.Next(-3, 4));
        EXPECT_GE(x, -3);
        EXPECT_LT(x, 4);
    }
}

// The recorder first answers No, then OK after SetResult; the call made from another thread goes
// through it too.
TEST(MessageBoxTest, ReplaceablePresenterRecordsAndAnswers) {
    auto presenter = std::make_shared<RecordingMessageBoxPresenter>(DialogResult::No);
    {
        MessageBoxPresenterScope scope(presenter);
        EXPECT_EQ(MessageBox::Show(nullptr, "削除しますか?", "確認", MessageBoxButtons::YesNo, MessageBoxIcon::Question), DialogResult::No);
        presenter->SetResult(DialogResult::OK);
        // From a worker thread too.
        DialogResult fromThread = DialogResult::None;
        std::thread t([&] { fromThread = MessageBox::Show("done"); });
        t.join();
        EXPECT_EQ(fromThread, DialogResult::OK);
    }
    EXPECT_NE(MessageBox::Presenter(), presenter);  // the scope restored the platform's box
    const auto calls = presenter->Calls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].text, "削除しますか?");
    EXPECT_EQ(calls[0].caption, "確認");
    EXPECT_EQ(calls[0].buttons, MessageBoxButtons::YesNo);
    EXPECT_EQ(calls[0].icon, MessageBoxIcon::Question);
    // Show with text only defaults to the OK button.
    EXPECT_EQ(calls[1].buttons, MessageBoxButtons::OK);
}

}  // namespace
