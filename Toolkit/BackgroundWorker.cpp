/*
 * Runs a DoWork handler on its own std::thread and posts the completion back to the user-interface
 * thread through Application::BeginInvoke. The State object is held through a shared_ptr by the
 * worker, by the thread lambda and by every posted callback. Its atomics (busy,
 * cancellationPending, disposed) are read from any thread. threadDone, guarded by mutex and
 * signalled through finished, tells Dispose when the thread body has finished. A run goes
 * RunWorkerAsync, then OnDoWork on the worker thread, then threadDone, then a posted callback that
 * clears busy and raises RunWorkerCompleted unless the worker has been disposed.
 */
#include "Toolkit/BackgroundWorker.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "Toolkit/Application.h"
#include "Toolkit/Exceptions.h"

namespace Toolkit {

struct BackgroundWorker::State {
    std::mutex mutex;
    std::condition_variable finished;
    std::thread thread;
    std::atomic<bool> busy{false};
    std::atomic<bool> cancellationPending{false};
    std::atomic<bool> disposed{false};
    // Starts true so that, before the first run, Dispose has nothing to wait for. Unlike the flags
    // above, it is read and written only under mutex.
    bool threadDone = true;
};

const std::any& RunWorkerCompletedEventArgs::Result() const {
    // The check covers both the error and the cancelled case, so a caller must test Error() and
    // Cancelled() before asking for the result.
    if (m_error || m_cancelled) throw InvalidOperationException("操作が取り消されたか、例外で終了したため、結果を取得できません。");
    return m_result;
}

BackgroundWorker::BackgroundWorker() : m_state(std::make_shared<State>()) {}

BackgroundWorker::~BackgroundWorker() { Dispose(); }

bool BackgroundWorker::IsBusy() const { return m_state->busy; }
bool BackgroundWorker::CancellationPending() const { return m_state->cancellationPending; }
bool BackgroundWorker::IsDisposed() const { return m_state->disposed; }

void BackgroundWorker::RunWorkerAsync(std::any argument) {
    if (m_state->disposed) throw ObjectDisposedException("BackgroundWorker");
    if (m_state->busy) throw InvalidOperationException("この BackgroundWorker は現在ビジー状態であり、複数のタスクを同時に実行できません。");
    auto state = m_state;
    {
        std::lock_guard lock(state->mutex);
        // busy is false here, so the previous completion callback has run, and that callback is
        // posted only after threadDone was set. The join therefore only collects a thread whose
        // body has finished.
        if (state->thread.joinable()) state->thread.join();  // the previous run has finished its work
        state->threadDone = false;
    }
    state->busy = true;
    state->cancellationPending = false;
    // The lambda is mutable so that the captured argument can be moved into DoWorkEventArgs.
    state->thread = std::thread([this, state, argument = std::move(argument)]() mutable {
        DoWorkEventArgs e(std::move(argument));
        std::exception_ptr error;
        try {
            OnDoWork(e);
        } catch (...) {
            error = std::current_exception();
        }
        // The result is empty on cancellation or error, and Cancelled is true only without an
        // error. For example, a handler that sets Cancel and then throws yields Error set and
        // Cancelled false.
        auto completed = std::make_shared<RunWorkerCompletedEventArgs>(e.Cancel() || error ? std::any() : e.Result(), error,
                                                                       !error && e.Cancel());
        {
            std::lock_guard lock(state->mutex);
            // threadDone is set before the completion is posted, so Dispose waits only for the
            // thread body, not for the user-interface callback.
            state->threadDone = true;
        }
        state->finished.notify_all();
        Application::BeginInvoke([this, state, completed] {
            // Once disposed, the callback returns without touching busy; Dispose clears busy
            // itself.
            if (state->disposed) return;
            state->busy = false;
            OnRunWorkerCompleted(*completed);
        });
    });
}

void BackgroundWorker::CancelAsync() {
    if (!m_supportsCancellation) throw InvalidOperationException("この BackgroundWorker は取り消しをサポートしていません。");
    m_state->cancellationPending = true;
}

void BackgroundWorker::ReportProgress(int percentProgress, std::any userState) {
    if (!m_reportsProgress) throw InvalidOperationException("この BackgroundWorker は進行状況を報告しません。");
    auto state = m_state;
    auto args = std::make_shared<ProgressChangedEventArgs>(percentProgress, std::move(userState));
    auto raise = [this, state, args] {
        if (!state->disposed) OnProgressChanged(*args);
    };
    // On the user-interface thread ProgressChanged is raised synchronously; from any other thread
    // it is queued.
    if (Application::IsUiThread()) raise();
    else Application::BeginInvoke(raise);
}

void BackgroundWorker::Dispose() {
    auto state = m_state;
    // exchange makes every call after the first one a no-op.
    if (state->disposed.exchange(true)) return;
    state->cancellationPending = true;
    std::unique_lock lock(state->mutex);
    if (!state->thread.joinable()) return;
    if (Application::IsUiThread()) {
        // The worker may be waiting in a synchronous invoke: keep serving the user-interface queue
        // until it is through.
        while (!state->threadDone) {
            // The mutex is released while DoEvents runs, so the worker thread can take it to set
            // threadDone. Each round then waits at most 5 ms before serving the queue again.
            lock.unlock();
            Application::DoEvents();
            lock.lock();
            state->finished.wait_for(lock, std::chrono::milliseconds(5), [&] { return state->threadDone; });
        }
    } else {
        state->finished.wait(lock, [&] { return state->threadDone; });
    }
    lock.unlock();
    state->thread.join();
    // busy is cleared here because the posted completion callback, which would otherwise clear it,
    // returns early once the worker is disposed.
    state->busy = false;
}

void BackgroundWorker::OnDoWork(DoWorkEventArgs& e) { DoWork.Raise(this, e); }
void BackgroundWorker::OnProgressChanged(ProgressChangedEventArgs& e) { ProgressChanged.Raise(this, e); }
void BackgroundWorker::OnRunWorkerCompleted(RunWorkerCompletedEventArgs& e) { RunWorkerCompleted.Raise(this, e); }

}  // namespace Toolkit
