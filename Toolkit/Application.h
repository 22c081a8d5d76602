#pragma once
// The process-wide user-interface state: the Qt application, the message loop, cross-thread calls.
//
// Initialize() once, on the thread that is to be the user-interface thread. Without a display (no
// DISPLAY, no WAYLAND_DISPLAY and no QT_QPA_PLATFORM) the offscreen platform is used; IsHeadless()
// then reports true (it also does for an explicitly requested offscreen or minimal platform).
//
// Exceptions thrown by event handlers never cross Qt's event loop: the toolkit catches them at the
// dispatch and raises ThreadException with the exception; without subscribers it writes the message
// to standard error and terminates, as an unhandled exception would.
#include <exception>
#include <functional>
#include <string>

#include "Toolkit/Event.h"

namespace Toolkit {

class Form;

class ThreadExceptionEventArgs : public EventArgs {
public:
    explicit ThreadExceptionEventArgs(std::exception_ptr exception) : m_exception(std::move(exception)) {}
    const std::exception_ptr& Exception() const { return m_exception; }
    std::string Message() const;

private:
    std::exception_ptr m_exception;
};

class Application {
public:
    // Creates the Qt application (once; later calls do nothing) and sets the default font to the
    // Japanese UI font. The arguments are copied.
    static void Initialize(int argc, char** argv);
    // Initialize with no arguments unless already initialized.
    static void EnsureInitialized();
    static bool IsInitialized();
    static bool IsHeadless();
    static std::string PlatformName();

    // Shows the form and runs the loop until the form is closed or Exit() is called.
    static int Run(Form& mainForm);
    // Runs the loop until Exit().
    static int Run();
    // Processes the pending events once (and fires due ticks of a manual timer service).
    static void DoEvents();
    // Closes every open form (CloseReason::ApplicationExitCall; a form may cancel, which cancels the
    // exit) and leaves every running loop. Returns false when cancelled.
    static bool Exit();
    // Destroys the Qt application if no control is alive any more. For the end of main().
    static void Shutdown();

    static bool IsUiThread();
    // Runs the action on the user-interface thread and waits for it; a direct call when already
    // there. An exception thrown by the action is rethrown to the caller. If the application shuts
    // down while the call waits, InvalidOperationException is thrown instead of hanging.
    static void Invoke(const std::function<void()>& action);
    // Queues the action to run on the user-interface thread and returns at once.
    static void BeginInvoke(std::function<void()> action);

    // Raised (on the user-interface thread) for exceptions that escaped an event handler.
    static Event<ThreadExceptionEventArgs>& ThreadException();
    // Used by the toolkit's dispatch: reports the exception currently being handled.
    static void ReportException(std::exception_ptr exception);
};

}  // namespace Toolkit
