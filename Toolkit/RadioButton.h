#pragma once
// A radio button. The radio buttons with AutoCheck directly inside one parent form a group:
// checking one unchecks the others. A click checks it (AutoCheck); CheckedChanged follows every
// change of Checked, the unchecked sibling's included.
#include "Toolkit/ButtonBase.h"

namespace Toolkit {

class RadioButton : public ButtonBase {
public:
    RadioButton();
    using Control::Dispose;

    bool Checked() const { return m_checked; }
    void SetChecked(bool value);
    bool AutoCheck() const { return m_autoCheck; }
    void SetAutoCheck(bool value) { m_autoCheck = value; }
    // Clicks the button as the user would, when it is visible and enabled.
    void PerformClick();

    Event<EventArgs> CheckedChanged;

protected:
    virtual void OnCheckedChanged(EventArgs& e);
    void OnClick(EventArgs& e) override;
    void PaintStandardLook(Graphics& graphics) override;

private:
    bool m_checked = false;
    bool m_autoCheck = true;
};

}  // namespace Toolkit
