#pragma once
// The base of the stock controls that wrap a ready-made Qt widget (list views, trees, list boxes).
// The wrapped widget fills the control's client area and takes the keyboard focus for it; its mouse
// and key input is reported through the control's own handlers (OnMouseDown, OnKeyDown ...) in the
// control's client coordinates, so a derived class or a subscriber sees the same events as on any
// other control. A KeyDown marked handled does not reach the wrapped widget.
#include <memory>

#include "Toolkit/Control.h"

class QWidget;

namespace Toolkit {

class HostedControl : public Control {
public:
    HostedControl();
    ~HostedControl() override;
    using Control::Dispose;

protected:
    // Puts the widget (created with no parent) inside this control; the control's window owns it.
    // Called once, by the constructor of the derived control.
    void HostWidget(QWidget* widget);
    // The wrapped widget; null before HostWidget and once the control is disposed.
    QWidget* HostedWidget() const;
    // Also listen to a part of the wrapped widget that takes input itself (a view's viewport).
    void ForwardInputOf(QWidget* part);
    // Expires (or turns false) when the control is disposed: check it after raising an event.
    std::weak_ptr<bool> LifeToken() const;
    void OnFontChanged(EventArgs& e) override;
    void Dispose(bool disposing) override;

private:
    struct State;
    std::unique_ptr<State> m_state;
};

}  // namespace Toolkit
