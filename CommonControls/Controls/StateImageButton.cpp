/*
 * Draws a Button from five shared bitmaps, chosen by the enabled and focused flags and by the
 * PushStateTracker. Each mouse handler updates the tracker before the base handler runs. A
 * repaint, meaning an invalidate plus an immediate update, follows the hover and leave events and
 * any move the tracker reports as a change. Setters store the bitmap and repaint only when their
 * look matches the current flags. The normal image also rebuilds the window region, and
 * OnBackColorChanged rebuilds it again because the background colour is its key.
 */
#include "CommonControls/Controls/StateImageButton.h"

#include "CommonControls/Controls/ImageRegion.h"
#include "Toolkit/Graphics.h"

namespace CommonControls {

StateImageButton::StateImageButton() = default;

StateImageButton::~StateImageButton() { Dispose(); }

void StateImageButton::SetNormalImage(BitmapPtr image) {
    m_normalImage = std::move(image);
    UpdateShape();
    // The shape is replaced before any repaint, so that repaint already uses the new region.
    if (Shows(StateImageButtonState::Normal)) Repaint();
}

void StateImageButton::SetPushImage(BitmapPtr image) { SetImage(m_pushImage, std::move(image), StateImageButtonState::Pushed); }
void StateImageButton::SetMouseOnImage(BitmapPtr image) { SetImage(m_mouseOnImage, std::move(image), StateImageButtonState::MouseOn); }
void StateImageButton::SetFocusedImage(BitmapPtr image) { SetImage(m_focusedImage, std::move(image), StateImageButtonState::Focused); }
void StateImageButton::SetDisabledImage(BitmapPtr image) { SetImage(m_disabledImage, std::move(image), StateImageButtonState::Disabled); }

void StateImageButton::ApplyImageSet(const StateImageSet& images) {
    auto get = [&](StateImageButtonState look) {
        auto it = images.find(look);
        return it == images.end() ? BitmapPtr() : it->second;
    };
    SetNormalImage(get(StateImageButtonState::Normal));
    SetPushImage(get(StateImageButtonState::Pushed));
    SetMouseOnImage(get(StateImageButtonState::MouseOn));
    SetFocusedImage(get(StateImageButtonState::Focused));
    SetDisabledImage(get(StateImageButtonState::Disabled));
}

void StateImageButton::SetImage(BitmapPtr& field, BitmapPtr image, StateImageButtonState look) {
    field = std::move(image);
    if (Shows(look)) Repaint();
}

// Uses the precedence of ImageToShow on the flags alone: disabled overrides all, then pushed,
// mouse-on, focused, normal. Example: enabled, not pushed, mouse on and focused gives MouseOn true
// and Focused false.
bool StateImageButton::Shows(StateImageButtonState look) const {
    const bool enabled = Enabled(), pushed = m_state.Pushed(), mouseOn = m_state.MouseOn(), focused = Focused();
    switch (look) {
        case StateImageButtonState::Normal: return enabled && !pushed && !mouseOn && !focused;
        case StateImageButtonState::Pushed: return enabled && pushed;
        case StateImageButtonState::MouseOn: return enabled && !pushed && mouseOn;
        case StateImageButtonState::Focused: return enabled && !pushed && !mouseOn && focused;
        case StateImageButtonState::Disabled: return !enabled;
    }
    return false;
}

Toolkit::Bitmap* StateImageButton::ImageToShow() const {
    // Without a normal image nothing is drawn from bitmaps, even if other looks are set.
    if (!m_normalImage) return nullptr;
    if (!Enabled() && m_disabledImage) return m_disabledImage.get();
    // A disabled button without a disabled image carries on here, so its mouse-on, focused or push
    // picture can still show. Each missing picture gives way to the normal one.
    if (!m_state.Pushed()) {
        if (m_state.MouseOn() && m_mouseOnImage) return m_mouseOnImage.get();
        if (Focused() && m_focusedImage) return m_focusedImage.get();
        return m_normalImage.get();
    }
    return m_pushImage ? m_pushImage.get() : m_normalImage.get();
}

void StateImageButton::UpdateShape() {
    if (!m_normalImage) {
        SetRegion(std::nullopt);
        return;
    }
    SetRegion(ImageRegion::GetImageRegion(this, *m_normalImage, BackColor()));
}

void StateImageButton::Repaint() {
    // Update paints at once, so the new look shows during the event that caused it rather than at
    // the next idle paint.
    Invalidate();
    Update();
}

void StateImageButton::OnPaint(Toolkit::PaintEventArgs& e) {
    Toolkit::Bitmap* image = ImageToShow();
    if (!image) {
        Button::OnPaint(e);
        return;
    }
    e.Graphics().DrawImage(*image, 0, 0);
    // Calling Control::OnPaint instead of Button::OnPaint keeps the standard button drawing off
    // the picture.
    Control::OnPaint(e);
}

void StateImageButton::OnMouseHover(Toolkit::EventArgs& e) {
    // Hover always reports a change, so the repaint is unconditional.
    m_state.Hover();
    Repaint();
    Button::OnMouseHover(e);
}

void StateImageButton::OnMouseDown(Toolkit::MouseEventArgs& e) {
    // The tracker is updated before the base handler, so whatever the base does already sees the
    // new pushed flag and capture.
    m_state.MouseDown(*this, e);
    Button::OnMouseDown(e);
}

void StateImageButton::OnMouseMove(Toolkit::MouseEventArgs& e) {
    // Ordinary moves cost no painting; only an edge crossing under capture repaints.
    if (m_state.MouseMove(*this, e)) Repaint();
    Button::OnMouseMove(e);
}

void StateImageButton::OnMouseLeave(Toolkit::EventArgs& e) {
    m_state.MouseLeave();
    Repaint();
    Button::OnMouseLeave(e);
}

void StateImageButton::OnMouseUp(Toolkit::MouseEventArgs& e) {
    // Releasing the left button clears pushed and the capture; no repaint is requested here.
    m_state.MouseUp(*this, e);
    Button::OnMouseUp(e);
}

void StateImageButton::OnBackColorChanged(Toolkit::EventArgs& e) {
    // With no normal image there is no shape to retrace.
    if (m_normalImage) UpdateShape();
    Button::OnBackColorChanged(e);
}

void StateImageButton::Dispose(bool disposing) {
    // Only this button's references are dropped; a bitmap lives on while another owner holds it.
    // With disposing false nothing is released here.
    if (disposing) {
        m_normalImage.reset();
        m_pushImage.reset();
        m_mouseOnImage.reset();
        m_focusedImage.reset();
        m_disabledImage.reset();
    }
    Button::Dispose(disposing);
}

}  // namespace CommonControls
