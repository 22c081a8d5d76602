/*
 * Makes a check box: the standard click advances the three-valued check state, and setting the
 * state raises CheckedChanged and CheckStateChanged in that order. Painting reuses ButtonBase's
 * pressed and hot state and adds the check mark.
 */
#include "Toolkit/CheckBox.h"

#include "Toolkit/DisposalWatch.h"
#include "Toolkit/Exceptions.h"
#include "Toolkit/Internal/StandardLook.h"

namespace Toolkit {

CheckBox::CheckBox() { SetTextAlign(ContentAlignment::MiddleLeft); }

void CheckBox::SetChecked(bool value) {
    SetCheckState(value ? Toolkit::CheckState::Checked : Toolkit::CheckState::Unchecked);
}

void CheckBox::SetCheckState(Toolkit::CheckState value) {
    // The cast catches values outside the enum's three members, such as CheckState(3).
    if (int(value) < 0 || int(value) > 2) throw ArgumentOutOfRangeException("value");
    if (m_checkState == value) return;
    const bool wasChecked = Checked();
    m_checkState = value;
    Invalidate();
    // From Checked to Indeterminate, Checked() stays true, so only CheckStateChanged is raised;
    // from Unchecked to Checked, both are raised.
    if (wasChecked != Checked()) {
        DisposalWatch watch(*this);
        OnCheckedChanged(EventArgs::Empty());
        // A CheckedChanged handler that disposes the box suppresses CheckStateChanged.
        if (watch.Gone()) return;
    }
    OnCheckStateChanged(EventArgs::Empty());
}

void CheckBox::OnCheckedChanged(EventArgs& e) { CheckedChanged.Raise(this, e); }
void CheckBox::OnCheckStateChanged(EventArgs& e) { CheckStateChanged.Raise(this, e); }

void CheckBox::OnClick(EventArgs& e) {
    if (m_autoCheck) {
        DisposalWatch watch(*this);
        switch (m_checkState) {
            case Toolkit::CheckState::Unchecked: SetCheckState(Toolkit::CheckState::Checked); break;
            case Toolkit::CheckState::Checked:
                // Without ThreeState, a click on an Indeterminate box (set by code) still goes to
                // Unchecked.
                SetCheckState(m_threeState ? Toolkit::CheckState::Indeterminate : Toolkit::CheckState::Unchecked);
                break;
            case Toolkit::CheckState::Indeterminate: SetCheckState(Toolkit::CheckState::Unchecked); break;
        }
        if (watch.Gone()) return;
    }
    // The state has already changed when Click handlers run.
    ButtonBase::OnClick(e);
}

void CheckBox::PaintStandardLook(Graphics& graphics) {
    Internal::ButtonLook look = Internal::LookOf(*this, Internal::ButtonKind::Check);
    look.pressed = IsPressedLook();
    look.hot = IsHot();
    look.textAlign = TextAlign();
    look.check = m_checkState;
    Internal::DrawStandardButton(graphics, look, this);
}

}  // namespace Toolkit
