#pragma once
// A borderless top-level window that drops down below a control (a custom combo box's list): not in
// the taskbar, placed by its owner, kept on the screen, and closed again when it loses activation or
// Escape is pressed. It is shown and hidden, never closed, so it lives as long as its owner wants.
#include "Toolkit/Form.h"

namespace Toolkit {

class DropDownHost : public Form {
public:
    DropDownHost();
    ~DropDownHost() override;
    using Form::Dispose;

    // Shows the window with its top-left corner at the screen point, moved up or left as needed to
    // stay within the working area of that screen, and activates it.
    void ShowDropDown(Point screenLocation);
    // Hides the window (nothing when it is hidden) and raises DropDownClosed.
    void CloseDropDown();
    bool IsDroppedDown() const { return m_droppedDown; }
    // Whether losing activation or Escape closes the drop-down. Default: true.
    bool AutoClose() const { return m_autoClose; }
    void SetAutoClose(bool value) { m_autoClose = value; }

    Event<EventArgs> DropDownClosed;

protected:
    virtual void OnDropDownClosed(EventArgs& e);
    void OnDeactivate(EventArgs& e) override;
    bool ProcessDialogKey(Keys keyData) override;

private:
    bool m_droppedDown = false;
    bool m_autoClose = true;
};

}  // namespace Toolkit
