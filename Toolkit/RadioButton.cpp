/*
 * Implements a radio button whose checking clears every other AutoCheck radio button directly
 * under the same parent. SetChecked stores the value and repaints, then unchecks those siblings
 * one by one, each raising its own CheckedChanged, before raising this button's. A DisposalWatch
 * stops the rest if a handler destroys this button.
 */
#include "Toolkit/RadioButton.h"

#include "Toolkit/DisposalWatch.h"
#include "Toolkit/Internal/StandardLook.h"

namespace Toolkit {

RadioButton::RadioButton() { SetTextAlign(ContentAlignment::MiddleLeft); }

void RadioButton::SetChecked(bool value) {
    if (m_checked == value) return;
    m_checked = value;
    Invalidate();
    DisposalWatch watch(*this);
    if (value && m_autoCheck) {
        if (Control* parent = Parent()) {
            // Working on a copy lets handlers add or remove controls without breaking the loop.
            for (Control* sibling : parent->Controls().ToVector()) {
                // A handler may have removed (or destroyed) a later sibling of the snapshot.
                if (sibling == this || !parent->Controls().Contains(*sibling)) continue;
                auto* radio = dynamic_cast<RadioButton*>(sibling);
                // Unchecking a sibling passes false, so it does not start another pass over the
                // group.
                if (radio && radio->m_autoCheck) radio->SetChecked(false);
                if (watch.Gone()) return;
            }
        }
    }
    OnCheckedChanged(EventArgs::Empty());
}

void RadioButton::PerformClick() {
    // A hidden, disabled or disposed button ignores the call.
    if (!Visible() || !Enabled() || IsDisposed()) return;
    OnClick(EventArgs::Empty());
}

void RadioButton::OnCheckedChanged(EventArgs& e) { CheckedChanged.Raise(this, e); }

void RadioButton::OnClick(EventArgs& e) {
    if (m_autoCheck) {
        DisposalWatch watch(*this);
        SetChecked(true);
        if (watch.Gone()) return;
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
