#pragma once
// The pushed and mouse-on flags of the image button and the image radio button.
//
// Mouse-on comes only from the hover notification or from a captured move back into the shape,
// never from merely entering. Pushed follows the left button: set on its press (which captures the
// pointer), cleared on its release wherever the pointer is; while captured, leaving the control's
// region clears both flags and coming back sets them. Any other button releases the capture and
// leaves the pushed flag alone. Each handler returns whether the look must be repainted now.
#include "Toolkit/Control.h"

namespace CommonControls {

class PushStateTracker {
public:
    bool Pushed() const { return m_pushed; }
    bool MouseOn() const { return m_mouseOn; }

    bool Hover();
    void MouseDown(Toolkit::Control& control, const Toolkit::MouseEventArgs& e);
    bool MouseMove(Toolkit::Control& control, const Toolkit::MouseEventArgs& e);
    bool MouseLeave();
    void MouseUp(Toolkit::Control& control, const Toolkit::MouseEventArgs& e);

private:
    bool m_pushed = false;
    bool m_mouseOn = false;
};

}  // namespace CommonControls
