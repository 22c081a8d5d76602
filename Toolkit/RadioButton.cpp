#include "Toolkit/RadioButton.h"

#include "Toolkit/Internal/StandardLook.h"

namespace Toolkit {

RadioButton::RadioButton() { SetTextAlign(ContentAlignment::MiddleLeft); }

void RadioButton::SetChecked(bool value) {
    if (m_checked == value) return;
    m_checked = value;
    Invalidate();
    if (value && m_autoCheck) {
        if (Control* parent = Parent()) {
            for (Control* sibling : parent->Controls().ToVector()) {
                auto* radio = dynamic_cast<RadioButton*>(sibling);
                if (radio && radio != this && radio->m_autoCheck) radio->SetChecked(false);
                if (IsDisposed()) return;
            }
        }
    }
    OnCheckedChanged(EventArgs::Empty());
}

void RadioButton::PerformClick() {
    if (!Visible() || !Enabled() || IsDisposed()) return;
    OnClick(EventArgs::Empty());
}

void RadioButton::OnCheckedChanged(EventArgs& e) { CheckedChanged.Raise(this, e); }

void RadioButton::OnClick(EventArgs& e) {
    if (m_autoCheck) {
        SetChecked(true);
        if (IsDisposed()) return;
    }
    ButtonBase::OnClick(e);
}

void RadioButton::PaintStandardLook(Graphics& graphics) {
    Internal::ButtonLook look = Internal::LookOf(*this, Internal::ButtonKind::Radio);
    look.pressed = IsPressedLook();
    look.hot = IsHot();
    look.textAlign = TextAlign();
    look.check = m_checked ? CheckState::Checked : CheckState::Unchecked;
    Internal::DrawStandardButton(graphics, look, this);
}

}  // namespace Toolkit
