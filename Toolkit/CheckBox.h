#pragma once
// A check box: a click toggles it (AutoCheck), Unchecked -> Checked (-> Indeterminate when
// ThreeState) -> Unchecked. CheckedChanged follows every change of Checked, CheckStateChanged every
// change of CheckState.
#include "Toolkit/ButtonBase.h"

namespace Toolkit {

class CheckBox : public ButtonBase {
public:
    CheckBox();
    using Control::Dispose;

    // Checked is true for Checked and Indeterminate.
    bool Checked() const { return m_checkState != Toolkit::CheckState::Unchecked; }
    void SetChecked(bool value);
    Toolkit::CheckState CheckState() const { return m_checkState; }
    void SetCheckState(Toolkit::CheckState value);  // ArgumentOutOfRangeException("value")
    bool ThreeState() const { return m_threeState; }
    void SetThreeState(bool value) { m_threeState = value; }
    bool AutoCheck() const { return m_autoCheck; }
    void SetAutoCheck(bool value) { m_autoCheck = value; }

    Event<EventArgs> CheckedChanged;
    Event<EventArgs> CheckStateChanged;

protected:
    virtual void OnCheckedChanged(EventArgs& e);
    virtual void OnCheckStateChanged(EventArgs& e);
    void OnClick(EventArgs& e) override;
    void PaintStandardLook(Graphics& graphics) override;

private:
    Toolkit::CheckState m_checkState = Toolkit::CheckState::Unchecked;
    bool m_threeState = false;
    bool m_autoCheck = true;
};

}  // namespace Toolkit
