/*
 * Adds push-button behaviour to ButtonBase. A click, whether real or from PerformClick, first
 * hands the button's DialogResult to its form unless it is None. Painting draws the standard push
 * look with the pressed, hot, alignment and default-button states.
 */
#include "Toolkit/Button.h"

#include "Toolkit/Internal/StandardLook.h"

namespace Toolkit {

Button::Button() {}

void Button::NotifyDefault(bool value) {
    if (m_isDefault == value) return;
    m_isDefault = value;
    Invalidate();
}

void Button::PerformClick() {
    // Ignored while hidden, disabled or disposed.
    if (!Visible() || !Enabled() || IsDisposed()) return;
    OnClick(EventArgs::Empty());
}

void Button::OnClick(EventArgs& e) {
    if (m_dialogResult != Toolkit::DialogResult::None)
        if (Form* form = FindForm()) form->SetDialogResult(m_dialogResult);
    ButtonBase::OnClick(e);
}

void Button::PaintStandardLook(Graphics& graphics) {
    Internal::ButtonLook look = Internal::LookOf(*this, Internal::ButtonKind::Push);
    look.pressed = IsPressedLook();
    look.hot = IsHot();
    look.textAlign = TextAlign();
    look.isDefault = m_isDefault;
    Internal::DrawStandardButton(graphics, look, this);
}

}  // namespace Toolkit
