#pragma once
// Runs work on a thread of its own and reports back on the user-interface thread.
//
// RunWorkerAsync raises DoWork on the worker thread; when it returns (or throws), RunWorkerCompleted
// is raised on the user-interface thread with the result, the exception (Error) or Cancelled (when
// the DoWork handler set Cancel). ReportProgress, called from DoWork, raises ProgressChanged on the
// user-interface thread. IsBusy stays true until RunWorkerCompleted is being raised.
//
// DoWork handlers that touch the user interface do so through Control::Invoke / BeginInvoke.
// Dispose() asks the work to stop (CancellationPending), and, on the user-interface thread, waits for
// the thread to end while it keeps serving the worker's Invoke calls, so that a worker blocked in a
// synchronous invoke cannot deadlock the disposal. After Dispose no event is raised any more.
#include <any>
#include <exception>
#include <memory>

#include "Toolkit/Event.h"

namespace Toolkit {

class DoWorkEventArgs : public CancelEventArgs {
public:
    explicit DoWorkEventArgs(std::any argument) : m_argument(std::move(argument)) {}
    const std::any& Argument() const { return m_argument; }
    const std::any& Result() const { return m_result; }
    void SetResult(std::any value) { m_result = std::move(value); }

private:
    std::any m_argument;
    std::any m_result;
};

class ProgressChangedEventArgs : public EventArgs {
public:
    ProgressChangedEventArgs(int progressPercentage, std::any userState)
        : m_percentage(progressPercentage), m_userState(std::move(userState)) {}
    int ProgressPercentage() const { return m_percentage; }
    const std::any& UserState() const { return m_userState; }

private:
    int m_percentage;
    std::any m_userState;
};

class RunWorkerCompletedEventArgs : public EventArgs {
public:
    RunWorkerCompletedEventArgs(std::any result, std::exception_ptr error, bool cancelled)
        : m_result(std::move(result)), m_error(std::move(error)), m_cancelled(cancelled) {}
    // The work's result. Throws InvalidOperationException when the work failed or was cancelled
    // (the result would be meaningless), as the platform's worker does.
    const std::any& Result() const;
    std::exception_ptr Error() const { return m_error; }
    bool Cancelled() const { return m_cancelled; }

private:
    std::any m_result;
    std::exception_ptr m_error;
    bool m_cancelled;
};

class BackgroundWorker : public Object {
public:
    BackgroundWorker();
    ~BackgroundWorker() override;
    BackgroundWorker(const BackgroundWorker&) = delete;
    BackgroundWorker& operator=(const BackgroundWorker&) = delete;

    // InvalidOperationException when busy; ObjectDisposedException once disposed.
    void RunWorkerAsync(std::any argument = {});
    // Sets CancellationPending. InvalidOperationException unless WorkerSupportsCancellation.
    void CancelAsync();
    // From DoWork. InvalidOperationException unless WorkerReportsProgress.
    void ReportProgress(int percentProgress, std::any userState = {});

    bool IsBusy() const;
    bool CancellationPending() const;
    bool WorkerReportsProgress() const { return m_reportsProgress; }
    void SetWorkerReportsProgress(bool value) { m_reportsProgress = value; }
    bool WorkerSupportsCancellation() const { return m_supportsCancellation; }
    void SetWorkerSupportsCancellation(bool value) { m_supportsCancellation = value; }

    // Idempotent; see above.
    void Dispose();
    bool IsDisposed() const;

    Event<DoWorkEventArgs> DoWork;
    Event<ProgressChangedEventArgs> ProgressChanged;
    Event<RunWorkerCompletedEventArgs> RunWorkerCompleted;

protected:
    virtual void OnDoWork(DoWorkEventArgs& e);
    virtual void OnProgressChanged(ProgressChangedEventArgs& e);
    virtual void OnRunWorkerCompleted(RunWorkerCompletedEventArgs& e);

private:
    struct State;
    std::shared_ptr<State> m_state;
    bool m_reportsProgress = false;
    bool m_supportsCancellation = false;
};

}  // namespace Toolkit
