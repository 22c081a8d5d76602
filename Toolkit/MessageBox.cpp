/*
 * Sends MessageBox::Show to a process-wide presenter. The presenter is guarded by a mutex and is
 * created on first use as the native Qt presenter. The native presenter runs a QMessageBox through
 * Application::Invoke. It turns the requested buttons, icon and default button into Qt terms and
 * maps the clicked standard button back to a DialogResult. The recording presenter stores each
 * request under its own mutex and answers with a preset result.
 */
#include "Toolkit/MessageBox.h"

#include <QMessageBox>
#include <mutex>

#include "Toolkit/Application.h"
#include "Toolkit/Internal/ControlWidget.h"

namespace Toolkit {

namespace {

// Presenter and SetPresenter both lock this. Show takes a copy of the pointer under the lock and
// presents outside it, so an open box never blocks SetPresenter.
std::mutex g_presenterMutex;
std::shared_ptr<MessageBoxPresenter> g_presenter;

QMessageBox::StandardButton ToQt(DialogResult r) {
    switch (r) {
        case DialogResult::OK: return QMessageBox::Ok;
        case DialogResult::Cancel: return QMessageBox::Cancel;
        case DialogResult::Abort: return QMessageBox::Abort;
        case DialogResult::Retry: return QMessageBox::Retry;
        case DialogResult::Ignore: return QMessageBox::Ignore;
        case DialogResult::Yes: return QMessageBox::Yes;
        case DialogResult::No: return QMessageBox::No;
        // None, and any result without a Qt standard button, maps to NoButton.
        default: return QMessageBox::NoButton;
    }
}

std::vector<DialogResult> ButtonsOf(MessageBoxButtons buttons) {
    switch (buttons) {
        case MessageBoxButtons::OK: return {DialogResult::OK};
        case MessageBoxButtons::OKCancel: return {DialogResult::OK, DialogResult::Cancel};
        case MessageBoxButtons::AbortRetryIgnore: return {DialogResult::Abort, DialogResult::Retry, DialogResult::Ignore};
        case MessageBoxButtons::YesNoCancel: return {DialogResult::Yes, DialogResult::No, DialogResult::Cancel};
        case MessageBoxButtons::YesNo: return {DialogResult::Yes, DialogResult::No};
        case MessageBoxButtons::RetryCancel: return {DialogResult::Retry, DialogResult::Cancel};
    }
    // Reached only for values outside the enumerators; they fall back to a single OK.
    return {DialogResult::OK};
}

}  // namespace

struct RecordingMessageBoxPresenter::State {
    std::mutex mutex;
    std::vector<MessageBoxRequest> calls;
};

RecordingMessageBoxPresenter::RecordingMessageBoxPresenter(DialogResult result)
    : m_state(std::make_shared<State>()), m_result(result) {}

DialogResult RecordingMessageBoxPresenter::Present(const MessageBoxRequest& request) {
    // The same mutex serialises Present with SetResult and Calls, so each call is recorded and
    // answered consistently.
    std::lock_guard lock(m_state->mutex);
    m_state->calls.push_back(request);
    return m_result;
}

void RecordingMessageBoxPresenter::SetResult(DialogResult result) {
    std::lock_guard lock(m_state->mutex);
    m_result = result;
}

std::vector<MessageBoxRequest> RecordingMessageBoxPresenter::Calls() const {
    std::lock_guard lock(m_state->mutex);
    // Returns a copy, so the caller can inspect it while other threads keep presenting.
    return m_state->calls;
}

DialogResult NativeMessageBoxPresenter::Present(const MessageBoxRequest& request) {
    DialogResult result = DialogResult::Cancel;
    // A modal box belongs to the user-interface thread.
    Application::Invoke([&] {
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        switch (request.icon) {
            case MessageBoxIcon::Hand: icon = QMessageBox::Critical; break;
            case MessageBoxIcon::Question: icon = QMessageBox::Question; break;
            case MessageBoxIcon::Exclamation: icon = QMessageBox::Warning; break;
            case MessageBoxIcon::Asterisk: icon = QMessageBox::Information; break;
            default: break;
        }
        // Without an owner the box has no parent widget.
        QWidget* parent = request.owner ? Internal::WidgetOf(*request.owner) : nullptr;
        QMessageBox box(icon, QString::fromStdString(request.caption), QString::fromStdString(request.text), QMessageBox::NoButton, parent);
        const std::vector<DialogResult> buttons = ButtonsOf(request.buttons);
        for (DialogResult b : buttons) box.addButton(ToQt(b));
        // The default-button values are multiples of 256, so dividing gives the position: Button2
        // = 256 gives index 1, which is No for YesNoCancel. An index past the last button, such as
        // Button3 with OKCancel, leaves Qt's own default.
        const std::size_t defaultIndex = std::size_t(request.defaultButton) / 256;
        if (defaultIndex < buttons.size()) box.setDefaultButton(ToQt(buttons[defaultIndex]));
        // exec returns the StandardButton value of the clicked button.
        const int chosen = box.exec();
        result = DialogResult::Cancel;
        // Each listed result maps to a different Qt button, so at most one matches.
        for (DialogResult b : buttons) {
            if (chosen == int(ToQt(b))) result = b;
        }
        // With no match, result stays Cancel. If the value was not the Cancel button itself, the
        // box was closed another way: an OK-only box then answers OK, a YesNo box answers No, and
        // the others keep Cancel.
        if (chosen == int(QMessageBox::NoButton) || (result == DialogResult::Cancel && chosen != int(QMessageBox::Cancel))) {
            // Closed without a button: the box's escape answer.
            if (request.buttons == MessageBoxButtons::OK) result = DialogResult::OK;
            else if (request.buttons == MessageBoxButtons::YesNo) result = DialogResult::No;
        }
    });
    return result;
}

DialogResult MessageBox::Show(const std::string& text, const std::string& caption, MessageBoxButtons buttons, MessageBoxIcon icon,
                              MessageBoxDefaultButton defaultButton) {
    return Show(nullptr, text, caption, buttons, icon, defaultButton);
}

DialogResult MessageBox::Show(Form* owner, const std::string& text, const std::string& caption, MessageBoxButtons buttons,
                              MessageBoxIcon icon, MessageBoxDefaultButton defaultButton) {
    MessageBoxRequest request{owner, text, caption, buttons, icon, defaultButton};
    // The shared_ptr copy keeps the presenter alive through Present, even if another thread swaps
    // it meanwhile.
    return Presenter()->Present(request);
}

std::shared_ptr<MessageBoxPresenter> MessageBox::Presenter() {
    std::lock_guard lock(g_presenterMutex);
    // After SetPresenter(nullptr), the next call creates a fresh native presenter.
    if (!g_presenter) g_presenter = std::make_shared<NativeMessageBoxPresenter>();
    return g_presenter;
}

void MessageBox::SetPresenter(std::shared_ptr<MessageBoxPresenter> presenter) {
    std::lock_guard lock(g_presenterMutex);
    g_presenter = std::move(presenter);
}

}  // namespace Toolkit
