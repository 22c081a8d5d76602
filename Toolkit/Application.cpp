/*
 * Holds the process-wide Qt state in file-local globals and drives the message loop and the calls
 * between threads. Initialize creates the single QApplication on the calling thread;
 * EnsureInitialized runs it lazily for any entry point that needs g_app. Invoke posts a queued
 * lambda to g_app and blocks on g_invokeDone until that lambda marks its task done. Shutdown sets
 * g_shuttingDown under the same mutex and wakes every waiter, so a blocked Invoke throws instead
 * of hanging. ReportException either hands an escaped exception to ThreadException subscribers or
 * terminates the process.
 */
#include "Toolkit/Application.h"

#include <QApplication>
#include <QThread>
#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <mutex>
#include <thread>
#include <vector>

#include "Toolkit/Exceptions.h"
#include "Toolkit/Font.h"
#include "Toolkit/Form.h"
#include "Toolkit/Internal/ControlWidget.h"
#include "Toolkit/Internal/ImageMessageFilter.h"
#include "Toolkit/Internal/QtBridge.h"
#include "Toolkit/TimerService.h"

namespace Toolkit {

namespace {

QApplication* g_app = nullptr;  // kept reachable for the life of the process
bool g_headless = false;
std::thread::id g_uiThread;
std::atomic<bool> g_shuttingDown{false};
std::vector<std::string> g_args;
// g_argc and g_argv point into the strings held by g_args. QApplication keeps referring to argc
// and argv for its whole life, so all three are globals rather than locals of Initialize.
std::vector<char*> g_argv;
int g_argc = 0;

std::mutex g_invokeMutex;
std::condition_variable g_invokeDone;

// Shared through a shared_ptr by the waiting caller and the queued lambda, so it stays alive
// whichever side finishes first. done is read and written only under g_invokeMutex.
struct InvokeTask {
    std::function<void()> action;
    std::exception_ptr error;
    bool done = false;
};

}  // namespace

// Rethrows the stored exception only to reach its what() text. A null exception_ptr skips the try
// and yields an empty string.
std::string ThreadExceptionEventArgs::Message() const {
    try {
        if (m_exception) std::rethrow_exception(m_exception);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown exception";
    }
    return {};
}

void Application::Initialize(int argc, char** argv) {
    if (g_app) return;
    g_uiThread = std::this_thread::get_id();
    g_shuttingDown = false;
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY") && !std::getenv("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    g_args.clear();
    for (int i = 0; i < argc; ++i)
        if (argv && argv[i]) g_args.emplace_back(argv[i]);
    // With argc 0 or a null argv this supplies a program name, so argv[0] always exists.
    if (g_args.empty()) g_args.emplace_back("commoncontrols");
    g_argv.clear();
    for (auto& a : g_args) g_argv.push_back(a.data());
    // The list ends with a null entry, as a conventional argv does; g_argc does not count it.
    g_argv.push_back(nullptr);
    g_argc = int(g_args.size());
    Internal::ImageMessageFilter::Install();
    g_app = new QApplication(g_argc, g_argv.data());
    // Closing the last window is not the end of the process: Run(form) decides that.
    QApplication::setQuitOnLastWindowClosed(false);
    QApplication::setFont(Internal::ToQFont(Font()));
    const QString platform = QGuiApplication::platformName();
    // This is decided from the platform Qt actually chose, so an explicitly requested offscreen or
    // minimal platform also counts as headless.
    g_headless = platform == QLatin1String("offscreen") || platform == QLatin1String("minimal");
}

void Application::EnsureInitialized() {
    if (!g_app) Initialize(0, nullptr);
}

bool Application::IsInitialized() { return g_app != nullptr; }
bool Application::IsHeadless() { return g_headless; }

std::string Application::PlatformName() {
    return g_app ? QGuiApplication::platformName().toStdString() : std::string();
}

int Application::Run(Form& mainForm) {
    EnsureInitialized();
    auto quit = [](Object*, EventArgs&) { QCoreApplication::exit(0); };
    // Both Subscription objects live until Run returns. The loop ends on whichever comes first,
    // FormClosed or Disposed.
    Subscription closed = mainForm.FormClosed.Subscribe([](Object*, FormClosedEventArgs&) { QCoreApplication::exit(0); });
    Subscription disposed = mainForm.Disposed.Subscribe(quit);
    mainForm.Show();
    // A form that was disposed while being shown makes Run return 0 at once, without entering the
    // loop.
    if (mainForm.IsDisposed()) return 0;
    return QApplication::exec();
}

int Application::Run() {
    EnsureInitialized();
    return QApplication::exec();
}

void Application::DoEvents() {
    EnsureInitialized();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    if (auto service = TimerService::Current()) service->ProcessDue();
    Internal::CollectAbandonedWidgets();
}

bool Application::Exit() {
    if (!g_app) return true;
    // Modal forms are closed directly with CloseCore and are not checked for cancellation. Other
    // forms go through RequestClose. alive tells whether the form object still exists after the
    // close. If a handler cancels, alive is still set and the form is not disposed, so Exit
    // returns false: later forms are not asked and the loop is not left.
    for (Form* form : Form::OpenForms()) {
        if (form->IsDisposed()) continue;
        if (form->Modal()) {
            form->CloseCore(CloseReason::ApplicationExitCall);
            continue;
        }
        auto alive = form->Alive();
        form->RequestClose(CloseReason::ApplicationExitCall);
        if (*alive && !form->IsDisposed()) return false;  // a FormClosing handler cancelled
    }
    QCoreApplication::exit(0);
    return true;
}

void Application::Shutdown() {
    {
        // The flag is set under g_invokeMutex, so a waiter in Invoke cannot check its predicate,
        // miss the change and then sleep through the notification.
        std::lock_guard lock(g_invokeMutex);
        g_shuttingDown = true;
    }
    g_invokeDone.notify_all();
    if (!g_app) return;
    Internal::CollectAbandonedWidgets();
    // When some control is still alive, g_app is kept and IsInitialized stays true.
    if (Internal::LiveWidgetCount() > 0) return;  // controls still alive: leave Qt to the process exit
    // Pending deleteLater deletions are delivered before the application object goes away.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    delete g_app;
    g_app = nullptr;
}

bool Application::IsUiThread() {
    // Before Initialize, g_uiThread is a default thread id. That id matches no running thread, so
    // every thread reports false.
    if (g_app) return QThread::currentThread() == g_app->thread();
    return std::this_thread::get_id() == g_uiThread;
}

void Application::Invoke(const std::function<void()>& action) {
    if (!action) return;
    // On the user-interface thread the action runs directly; posting it and then waiting would
    // block the very thread that has to run it.
    if (IsUiThread()) {
        action();
        return;
    }
    if (!g_app || g_shuttingDown) throw InvalidOperationException("アプリケーションが終了しているため、呼び出しを実行できません。");
    auto task = std::make_shared<InvokeTask>();
    task->action = action;
    QMetaObject::invokeMethod(
        g_app,
        [task] {
            try {
                task->action();
            } catch (...) {
                task->error = std::current_exception();
            }
            {
                std::lock_guard lock(g_invokeMutex);
                task->done = true;
            }
            g_invokeDone.notify_all();
        },
        Qt::QueuedConnection);
    std::unique_lock lock(g_invokeMutex);
    // The wait wakes either when the task is done or when Shutdown has started.
    g_invokeDone.wait(lock, [&] { return task->done || g_shuttingDown.load(); });
    // The task is still owned by the queued lambda's capture, so abandoning it here leaves no
    // dangling state.
    if (!task->done) throw InvalidOperationException("アプリケーションが終了しているため、呼び出しを実行できません。");
    lock.unlock();
    // The action's exception is rethrown only after the mutex is released.
    if (task->error) std::rethrow_exception(task->error);
}

void Application::BeginInvoke(std::function<void()> action) {
    if (!action) return;
    EnsureInitialized();
    QMetaObject::invokeMethod(
        g_app, [action = std::move(action)] { Internal::Guarded(action); }, Qt::QueuedConnection);
}

Event<ThreadExceptionEventArgs>& Application::ThreadException() {
    static Event<ThreadExceptionEventArgs> event;
    return event;
}

void Application::ReportException(std::exception_ptr exception) {
    ThreadExceptionEventArgs e(exception);
    // Subscribers are used only on the user-interface thread. On any other thread, or with no
    // subscribers, stdout is flushed first so that earlier output appears before the error
    // message, and then the process terminates.
    if (!ThreadException().Empty() && IsUiThread()) {
        ThreadException().Raise(nullptr, e);
        return;
    }
    std::fflush(stdout);
    std::cerr << "Unhandled exception in an event handler: " << e.Message() << std::endl;
    std::terminate();
}

}  // namespace Toolkit
