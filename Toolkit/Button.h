#pragma once
// A push button. A click sets the form's DialogResult when the button has one (which ends a modal
// dialog); as the form's accept or cancel button it is clicked by Enter or Escape.
#include "Toolkit/ButtonBase.h"
#include "Toolkit/Form.h"

namespace Toolkit {

class Button : public ButtonBase, public IButtonControl {
public:
    Button();
    using Control::Dispose;

    Toolkit::DialogResult DialogResult() const override { return m_dialogResult; }
    void SetDialogResult(Toolkit::DialogResult value) override { m_dialogResult = value; }
    // Whether the button is its form's accept button (drawn with the default frame).
    bool IsDefault() const { return m_isDefault; }
    void NotifyDefault(bool value) override;
    // Clicks the button as the user would, when it is visible and enabled.
    void PerformClick() override;

protected:
    void OnClick(EventArgs& e) override;
    void PaintStandardLook(Graphics& graphics) override;

private:
    Toolkit::DialogResult m_dialogResult = Toolkit::DialogResult::None;
    bool m_isDefault = false;
};

}  // namespace Toolkit
