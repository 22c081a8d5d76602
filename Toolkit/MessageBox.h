#pragma once
// Message boxes: MessageBox::Show asks the current presenter, which by default shows the platform's
// modal message box. Tests install a presenter that records the calls and answers at once, so that
// no test ever waits on a modal box:
//
//   auto presenter = std::make_shared<RecordingMessageBoxPresenter>(DialogResult::Yes);
//   MessageBoxPresenterScope scope(presenter);
//   ... code under test calls MessageBox::Show ...
//   EXPECT_EQ(presenter->Calls().size(), 1u);
#include <memory>
#include <string>
#include <vector>

#include "Toolkit/Form.h"

namespace Toolkit {

enum class MessageBoxButtons { OK = 0, OKCancel = 1, AbortRetryIgnore = 2, YesNoCancel = 3, YesNo = 4, RetryCancel = 5 };
enum class MessageBoxIcon { None = 0, Hand = 16, Question = 32, Exclamation = 48, Asterisk = 64,
                            Stop = Hand, Error = Hand, Warning = Exclamation, Information = Asterisk };
enum class MessageBoxDefaultButton { Button1 = 0, Button2 = 256, Button3 = 512 };

struct MessageBoxRequest {
    Form* owner = nullptr;
    std::string text;
    std::string caption;
    MessageBoxButtons buttons = MessageBoxButtons::OK;
    MessageBoxIcon icon = MessageBoxIcon::None;
    MessageBoxDefaultButton defaultButton = MessageBoxDefaultButton::Button1;
};

class MessageBoxPresenter {
public:
    virtual ~MessageBoxPresenter() = default;
    // Shows the box and returns the button chosen (Cancel, or No for YesNo, when the box is closed).
    virtual DialogResult Present(const MessageBoxRequest& request) = 0;
};

// The platform's modal message box.
class NativeMessageBoxPresenter : public MessageBoxPresenter {
public:
    DialogResult Present(const MessageBoxRequest& request) override;
};

// Records each request and answers with a chosen result (thread-safe).
class RecordingMessageBoxPresenter : public MessageBoxPresenter {
public:
    explicit RecordingMessageBoxPresenter(DialogResult result = DialogResult::OK);
    DialogResult Present(const MessageBoxRequest& request) override;
    void SetResult(DialogResult result);
    std::vector<MessageBoxRequest> Calls() const;

private:
    struct State;
    std::shared_ptr<State> m_state;  // made where State is complete (the .cpp)
    DialogResult m_result;
};

class MessageBox {
public:
    static DialogResult Show(const std::string& text, const std::string& caption = std::string(),
                             MessageBoxButtons buttons = MessageBoxButtons::OK, MessageBoxIcon icon = MessageBoxIcon::None,
                             MessageBoxDefaultButton defaultButton = MessageBoxDefaultButton::Button1);
    static DialogResult Show(Form* owner, const std::string& text, const std::string& caption = std::string(),
                             MessageBoxButtons buttons = MessageBoxButtons::OK, MessageBoxIcon icon = MessageBoxIcon::None,
                             MessageBoxDefaultButton defaultButton = MessageBoxDefaultButton::Button1);

    static std::shared_ptr<MessageBoxPresenter> Presenter();
    // Null restores the platform's box.
    static void SetPresenter(std::shared_ptr<MessageBoxPresenter> presenter);
};

// Installs a presenter for a scope and restores the previous one.
class MessageBoxPresenterScope {
public:
    explicit MessageBoxPresenterScope(std::shared_ptr<MessageBoxPresenter> presenter)
        : m_previous(MessageBox::Presenter()) {
        MessageBox::SetPresenter(std::move(presenter));
    }
    ~MessageBoxPresenterScope() { MessageBox::SetPresenter(m_previous); }
    MessageBoxPresenterScope(const MessageBoxPresenterScope&) = delete;
    MessageBoxPresenterScope& operator=(const MessageBoxPresenterScope&) = delete;

private:
    std::shared_ptr<MessageBoxPresenter> m_previous;
};

}  // namespace Toolkit
