#pragma once
// A top-level window.
//
// Lifecycle: the first Show() creates the window, raises Load, shows it, then raises Shown (at once,
// not queued). Close() sends WM_CLOSE through WndProc; the base WndProc raises FormClosing (owned
// forms first, with CloseReason::FormOwnerClosing; any Cancel keeps every window open), then
// FormClosed, and disposes a non-modal form. A form that was never shown is just disposed.
//
// ShowDialog() runs a local event loop until DialogResult is set to anything but None, or the form is
// closed (which sets Cancel); then it raises FormClosing (reason None when a result ended it) and, if
// not cancelled, FormClosed, hides the form and returns the result. A cancelled closing resets
// DialogResult to None and the dialog stays. A modal form is not disposed by closing.
#include <memory>
#include <vector>

#include "Toolkit/Control.h"

namespace Toolkit {

enum class FormBorderStyle { None = 0, FixedSingle = 1, Fixed3D = 2, FixedDialog = 3, Sizable = 4, FixedToolWindow = 5, SizableToolWindow = 6 };
enum class FormStartPosition { Manual = 0, CenterScreen = 1, WindowsDefaultLocation = 2, WindowsDefaultBounds = 3, CenterParent = 4 };
enum class FormWindowState { Normal = 0, Minimized = 1, Maximized = 2 };
enum class DialogResult { None = 0, OK = 1, Cancel = 2, Abort = 3, Retry = 4, Ignore = 5, Yes = 6, No = 7 };
enum class CloseReason { None = 0, WindowsShutDown = 1, MdiFormClosing = 2, UserClosing = 3, TaskManagerClosing = 4, FormOwnerClosing = 5, ApplicationExitCall = 6 };

class FormClosingEventArgs : public CancelEventArgs {
public:
    FormClosingEventArgs(Toolkit::CloseReason reason, bool cancel) : CancelEventArgs(cancel), m_reason(reason) {}
    Toolkit::CloseReason CloseReason() const { return m_reason; }

private:
    Toolkit::CloseReason m_reason;
};

class FormClosedEventArgs : public EventArgs {
public:
    explicit FormClosedEventArgs(Toolkit::CloseReason reason) : m_reason(reason) {}
    Toolkit::CloseReason CloseReason() const { return m_reason; }

private:
    Toolkit::CloseReason m_reason;
};

// A control that can act as a form's accept (Enter) or cancel (Escape) button.
class IButtonControl {
public:
    virtual ~IButtonControl() = default;
    virtual Toolkit::DialogResult DialogResult() const = 0;
    virtual void SetDialogResult(Toolkit::DialogResult value) = 0;
    virtual void NotifyDefault(bool value) {}
    virtual void PerformClick() = 0;
};

class Form : public Control {
public:
    Form();
    ~Form() override;
    using Control::Dispose;

    Toolkit::FormBorderStyle FormBorderStyle() const { return m_borderStyle; }
    void SetFormBorderStyle(Toolkit::FormBorderStyle style);
    bool ControlBox() const { return m_controlBox; }
    void SetControlBox(bool value);
    bool MinimizeBox() const { return m_minimizeBox; }
    void SetMinimizeBox(bool value);
    bool MaximizeBox() const { return m_maximizeBox; }
    void SetMaximizeBox(bool value);
    bool ShowInTaskbar() const { return m_showInTaskbar; }
    void SetShowInTaskbar(bool value);
    FormStartPosition StartPosition() const { return m_startPosition; }
    void SetStartPosition(FormStartPosition value) { m_startPosition = value; }
    bool TopMost() const { return m_topMost; }
    void SetTopMost(bool value);
    // Clicks, wheel and keys pass through the window to whatever lies below it (status windows).
    bool InputTransparent() const { return m_inputTransparent; }
    void SetInputTransparent(bool value);
    // The form sees key events before the focused control.
    bool KeyPreview() const { return m_keyPreview; }
    void SetKeyPreview(bool value) { m_keyPreview = value; }
    // Pixels of this colour are see-through (the window's shape follows them). Empty: none.
    Color TransparencyKey() const { return m_transparencyKey; }
    void SetTransparencyKey(Color key);
    // Rebuilds the window shape from the rendered form now (otherwise done after each paint).
    void UpdateTransparencyMask();
    // 0.0 (invisible) .. 1.0 (opaque); values outside are clamped.
    double Opacity() const { return m_opacity; }
    void SetOpacity(double value);
    FormWindowState WindowState() const;
    void SetWindowState(FormWindowState state);
    Toolkit::Size MinimumSize() const override { return Control::MinimumSize(); }
    void SetMinimumSize(Toolkit::Size size) override;
    Toolkit::Size MaximumSize() const override { return Control::MaximumSize(); }
    void SetMaximumSize(Toolkit::Size size) override;

    // Ownership between windows (not memory): owned forms stay above their owner and close with it.
    Form* Owner() const { return m_owner; }
    void SetOwner(Form* owner);  // ArgumentException("value") for itself or a form it owns
    void AddOwnedForm(Form& form) { form.SetOwner(this); }
    void RemoveOwnedForm(Form& form);
    const std::vector<Form*>& OwnedForms() const { return m_ownedForms; }

    void Show() { SetVisible(true); }
    void Show(Form& owner);
    Toolkit::DialogResult ShowDialog(Form* owner = nullptr);
    Toolkit::DialogResult ShowDialog(Form& owner) { return ShowDialog(&owner); }
    bool Modal() const { return m_modal; }
    void Close();
    void Activate();
    static Form* ActiveForm();

    // Setting anything but None on a modal form ends its dialog.
    Toolkit::DialogResult DialogResult() const { return m_dialogResult; }
    void SetDialogResult(Toolkit::DialogResult value);
    IButtonControl* AcceptButton() const { return m_acceptButton; }
    void SetAcceptButton(IButtonControl* button);
    IButtonControl* CancelButton() const { return m_cancelButton; }
    void SetCancelButton(IButtonControl* button);

    // Moves the focus to the next (or previous) selectable control in tab order after `start`.
    bool SelectNextControl(Control* start, bool forward, bool tabStopOnly, bool wrap);

    // Forms that have been shown and are not disposed, in creation order.
    static std::vector<Form*> OpenForms();

    Event<EventArgs> Load;
    Event<EventArgs> Shown;
    Event<FormClosingEventArgs> FormClosing;
    Event<FormClosedEventArgs> FormClosed;
    Event<EventArgs> Activated;
    Event<EventArgs> Deactivate;

protected:
    virtual void OnLoad(EventArgs& e);
    virtual void OnShown(EventArgs& e);
    virtual void OnFormClosing(FormClosingEventArgs& e);
    virtual void OnFormClosed(FormClosedEventArgs& e);
    virtual void OnActivated(EventArgs& e);
    virtual void OnDeactivate(EventArgs& e);
    // True: showing the window does not take the focus from the active window.
    virtual bool ShowWithoutActivation() const { return false; }

    void WndProc(Message& m) override;
    bool ProcessDialogKey(Keys keyData) override;
    void SetVisibleCore(bool value) override;
    void SetBoundsCore(int x, int y, int width, int height) override;
    Toolkit::Size NonClientSize() const override;
    void OnTextChanged(EventArgs& e) override;
    void Dispose(bool disposing) override;

private:
    friend class Internal::ControlWidget;
    friend class Application;

    std::shared_ptr<bool> Alive() const { return m_alive; }
    void ApplyWindowFlags();
    void ApplySizeLimits();
    void ApplyStartPosition();
    void ApplyWindowStateToWidget();
    void RequestClose(Toolkit::CloseReason reason);
    void CloseCore(Toolkit::CloseReason reason);
    void ApplyOwnerLink();
    bool RaiseClosing(Toolkit::CloseReason reason);   // true when cancelled
    void RaiseClosed(Toolkit::CloseReason reason);
    void WindowStateChangedByUser(FormWindowState newState, FormWindowState oldState);
    void ScheduleTransparencyMask();
    void DetachOwner();

    Toolkit::FormBorderStyle m_borderStyle = Toolkit::FormBorderStyle::Sizable;
    bool m_controlBox = true;
    bool m_minimizeBox = true;
    bool m_maximizeBox = true;
    bool m_showInTaskbar = true;
    bool m_topMost = false;
    bool m_inputTransparent = false;
    bool m_keyPreview = false;
    FormStartPosition m_startPosition = FormStartPosition::WindowsDefaultLocation;
    Color m_transparencyKey;
    bool m_maskScheduled = false;
    double m_opacity = 1.0;
    FormWindowState m_windowState = FormWindowState::Normal;
    bool m_applyingState = false;
    bool m_sysCommandAccepted = false;

    Form* m_owner = nullptr;
    std::vector<Form*> m_ownedForms;

    bool m_loaded = false;
    bool m_closing = false;
    bool m_modal = false;
    bool m_closeRequested = false;
    Toolkit::CloseReason m_closeReason = Toolkit::CloseReason::None;    // what ended the modal loop
    Toolkit::CloseReason m_pendingReason = Toolkit::CloseReason::None;  // carried by WM_CLOSE
    Toolkit::DialogResult m_dialogResult = Toolkit::DialogResult::None;
    void* m_modalLoop = nullptr;  // the QEventLoop of ShowDialog
    IButtonControl* m_acceptButton = nullptr;
    IButtonControl* m_cancelButton = nullptr;
    Subscription m_acceptButtonGone;
    Subscription m_cancelButtonGone;
};

}  // namespace Toolkit
