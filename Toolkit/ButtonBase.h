#pragma once
// The shared part of push buttons, check boxes and radio buttons: a click on a left release inside
// the control (the toolkit's standard click), Space presses on key down and clicks on key up, and
// the state the look is painted from (pressed, hot, focused, enabled).
//
// Derived classes that draw themselves (image buttons) override OnPaint and keep their own mouse
// flags; they still call the base input handlers so that the click, the events and the standard
// state stay right.
#include <string>

#include "Toolkit/ContentAlignment.h"
#include "Toolkit/Control.h"
#include "Toolkit/CheckState.h"

namespace Toolkit {

class Graphics;


class ButtonBase : public Control {
public:
    ButtonBase();
    using Control::Dispose;

    ContentAlignment TextAlign() const { return m_textAlign; }
    void SetTextAlign(ContentAlignment value);

protected:
    // The standard look's state: the left button is held on the control with the pointer inside,
    // or Space is held.
    bool IsPressedLook() const { return (m_leftDown && m_pointerInside) || m_spaceDown; }
    // The pointer is over the control.
    bool IsHot() const { return m_pointerInside; }
    // Space is held (pressed on this control and not yet released).
    bool IsSpaceDown() const { return m_spaceDown; }
    // The left button went down on the control and is still held.
    bool IsLeftDown() const { return m_leftDown; }

    // The standard look of the kind (push button here); called by OnPaint.
    virtual void PaintStandardLook(Graphics& graphics);

    void OnPaint(PaintEventArgs& e) override;
    void OnMouseDown(MouseEventArgs& e) override;
    void OnMouseMove(MouseEventArgs& e) override;
    void OnMouseUp(MouseEventArgs& e) override;
    void OnMouseEnter(EventArgs& e) override;
    void OnMouseLeave(EventArgs& e) override;
    void OnKeyDown(KeyEventArgs& e) override;
    void OnKeyUp(KeyEventArgs& e) override;
    void OnGotFocus(EventArgs& e) override;
    void OnLostFocus(EventArgs& e) override;
    void OnEnabledChanged(EventArgs& e) override;
    void OnTextChanged(EventArgs& e) override;

private:
    ContentAlignment m_textAlign = ContentAlignment::MiddleCenter;
    bool m_leftDown = false;
    bool m_pointerInside = false;
    bool m_spaceDown = false;
};

}  // namespace Toolkit
