/*
 * Turns raw mouse and key input into the button's pressed and hot state and into its clicks. A
 * left press marks the button as held, moves track whether the pointer is still inside, and the
 * release clicks only when it lands inside the client area, inside the region and on no child.
 * Space does the same from key down to key up. Each state change invalidates, so PaintStandardLook
 * redraws from IsPressedLook and IsHot, and clicks are checked with a DisposalWatch because a
 * Click handler may dispose the button.
 */
#include "Toolkit/ButtonBase.h"

#include "Toolkit/DisposalWatch.h"
#include "Toolkit/Graphics.h"
#include "Toolkit/Internal/StandardLook.h"

namespace Toolkit {


ButtonBase::ButtonBase() {
    // The button raises its own clicks: the left button only, and inside its shape only.
    SetStyle(ControlStyles::StandardClick | ControlStyles::StandardDoubleClick, false);
    // Lets SetBackColor accept colours with alpha below 255 for buttons instead of throwing.
    SetStyle(ControlStyles::SupportsTransparentBackColor, true);
}

void ButtonBase::SetTextAlign(ContentAlignment value) {
    // Setting the same alignment again skips the repaint.
    if (m_textAlign == value) return;
    m_textAlign = value;
    Invalidate();
}

void ButtonBase::PaintStandardLook(Graphics& graphics) {
    // Subclasses with another kind override this method; the base only fills in the push-button
    // state.
    Internal::ButtonLook look = Internal::LookOf(*this, Internal::ButtonKind::Push);
    look.pressed = IsPressedLook();
    look.hot = IsHot();
    look.textAlign = m_textAlign;
    Internal::DrawStandardButton(graphics, look, this);
}

void ButtonBase::OnPaint(PaintEventArgs& e) {
    PaintStandardLook(e.Graphics());
    Control::OnPaint(e);
}

void ButtonBase::OnMouseDown(MouseEventArgs& e) {
    if (e.Button() == MouseButtons::Left) {
        m_leftDown = true;
        // The press always lands on this control, but the pointer may start outside the client
        // area (for example on a shaped edge), so the flag is computed rather than set to true.
        m_pointerInside = ClientRectangle().Contains(Point{e.X(), e.Y()});
        Invalidate();
    }
    Control::OnMouseDown(e);
}

void ButtonBase::OnMouseMove(MouseEventArgs& e) {
    if (m_leftDown) {
        const bool inside = ClientRectangle().Contains(Point{e.X(), e.Y()});
        // Repaints only when the pointer crosses the edge, so a drag that stays inside or outside
        // causes no redraws.
        if (inside != m_pointerInside) {
            m_pointerInside = inside;
            Invalidate();
        }
    }
    Control::OnMouseMove(e);
}

void ButtonBase::OnMouseUp(MouseEventArgs& e) {
    // A release without a matching press on this control (pressed elsewhere and dragged in) never
    // clicks.
    if (e.Button() == MouseButtons::Left && m_leftDown) {
        m_leftDown = false;
        const Point p{e.X(), e.Y()};
        m_pointerInside = ClientRectangle().Contains(p);
        Invalidate();
        // As the window system decides where a release lands: inside the shape, not on a child.
        const Toolkit::Region* shape = Region();
        // A disabled button clears m_leftDown in OnEnabledChanged, so the Enabled test mainly
        // covers a parent that was disabled.
        if (m_pointerInside && (!shape || shape->IsVisible(p)) && !GetChildAtPoint(p) && Enabled()) {
            DisposalWatch watch(*this);
            OnClick(e);
            // Click handlers may dispose the button; after that, no member may be touched and
            // MouseClick and MouseUp are not raised.
            if (watch.Gone()) return;
            OnMouseClick(e);
            if (watch.Gone()) return;
        }
    }
    // MouseUp is raised after Click and MouseClick, and for every release, clicked or not.
    Control::OnMouseUp(e);
}

void ButtonBase::OnMouseEnter(EventArgs& e) {
    m_pointerInside = true;
    Invalidate();
    Control::OnMouseEnter(e);
}

void ButtonBase::OnMouseLeave(EventArgs& e) {
    m_pointerInside = false;
    Invalidate();
    Control::OnMouseLeave(e);
}

void ButtonBase::OnKeyDown(KeyEventArgs& e) {
    // Auto-repeated key downs while Space is held are absorbed without repainting. Only a bare
    // Space counts (KeyData includes modifiers), so Shift+Space does not press.
    if (e.KeyData() == Keys::Space && !m_spaceDown) {
        m_spaceDown = true;
        Invalidate();
        e.SetHandled(true);
    }
    Control::OnKeyDown(e);
}

void ButtonBase::OnKeyUp(KeyEventArgs& e) {
    bool click = false;
    // KeyCode ignores modifiers, so a Space pressed bare still clicks when a modifier is added
    // before release.
    if (e.KeyCode() == Keys::Space && m_spaceDown) {
        m_spaceDown = false;
        Invalidate();
        e.SetHandled(true);
        // No click while the mouse holds the button down at the same time.
        click = !m_leftDown && Enabled();
    }
    DisposalWatch watch(*this);
    Control::OnKeyUp(e);
    // KeyUp is raised before Click; the click is dropped if a KeyUp handler disposed the button.
    if (click && !watch.Gone()) OnClick(EventArgs::Empty());
}

void ButtonBase::OnGotFocus(EventArgs& e) {
    Invalidate();
    Control::OnGotFocus(e);
}

void ButtonBase::OnLostFocus(EventArgs& e) {
    // A Space held while the focus leaves never clicks.
    m_spaceDown = false;
    Invalidate();
    Control::OnLostFocus(e);
}

void ButtonBase::OnEnabledChanged(EventArgs& e) {
    // Disabling drops both held states, so a later release or key up cannot click.
    if (!Enabled()) {
        m_spaceDown = false;
        m_leftDown = false;
    }
    Invalidate();
    Control::OnEnabledChanged(e);
}

void ButtonBase::OnTextChanged(EventArgs& e) {
    Invalidate();
    Control::OnTextChanged(e);
}

}  // namespace Toolkit
