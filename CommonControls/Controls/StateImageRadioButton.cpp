/*
 * Draws a RadioButton from ten shared bitmaps in one array. Unchecked looks sit at 0 to 4 and
 * selected ones at kSelected plus the same look, driven by the same PushStateTracker protocol as
 * the image button. Only slot 0, the unchecked normal image, decides the window shape and whether
 * pictures are drawn at all.
 */
#include "CommonControls/Controls/StateImageRadioButton.h"

#include "CommonControls/Controls/ImageRegion.h"
#include "Toolkit/Graphics.h"

namespace CommonControls {

StateImageRadioButton::StateImageRadioButton() = default;

StateImageRadioButton::~StateImageRadioButton() { Dispose(); }

void StateImageRadioButton::SetNormalImage(BitmapPtr image) {
    m_images[kNormal] = std::move(image);
    UpdateShape();
    // Shows(kNormal) is true only while unchecked, because slot 0 lies in the unchecked half.
    if (Shows(kNormal)) Repaint();
}

void StateImageRadioButton::SetImage(int slot, BitmapPtr image) {
    m_images[slot] = std::move(image);
    // Other slots leave the shape alone, the selected normal slot 5 included.
    if (Shows(slot)) Repaint();
}

bool StateImageRadioButton::Shows(int slot) const {
    const bool checkedSet = slot >= kSelected;
    if (checkedSet != Checked()) return false;
    const bool enabled = Enabled(), pushed = m_state.Pushed(), mouseOn = m_state.MouseOn(), focused = Focused();
    // slot % kSelected maps a selected slot to its look; for example, slot 7 (selected push) gives
    // 2, kPush.
    switch (slot % kSelected) {
        case kNormal: return enabled && !mouseOn && !focused && !pushed;
        case kPush: return enabled && pushed;
        case kMouseOn: return enabled && mouseOn && !pushed;
        case kFocused: return enabled && !mouseOn && focused && !pushed;
        default: return !enabled;
    }
}

Toolkit::Bitmap* StateImageRadioButton::ImageToShow() const {
    if (!m_images[kNormal]) return nullptr;
    // A checked button starts at 5, so a pushed checked button looks at slot 7.
    const int base = Checked() ? kSelected : 0;
    // A checked button without a selected image has nothing of its own: it shows the unchecked one.
    Toolkit::Bitmap* fallback = m_images[base + kNormal] ? m_images[base + kNormal].get() : m_images[kNormal].get();
    auto image = [&](int look) { return m_images[base + look].get(); };
    if (!Enabled() && image(kDisabled)) return image(kDisabled);
    // Pushed wins over mouse-on and focused. A missing push image gives way to the normal
    // fallback, not to mouse-on.
    if (!m_state.Pushed()) {
        if (m_state.MouseOn() && image(kMouseOn)) return image(kMouseOn);
        if (Focused() && image(kFocused)) return image(kFocused);
        return fallback;
    }
    return image(kPush) ? image(kPush) : fallback;
}

void StateImageRadioButton::UpdateShape() {
    if (!m_images[kNormal]) {
        SetRegion(std::nullopt);
        return;
    }
    SetRegion(ImageRegion::GetImageRegion(this, *m_images[kNormal], BackColor()));
}

void StateImageRadioButton::Repaint() {
    Invalidate();
    Update();
}

void StateImageRadioButton::OnPaint(Toolkit::PaintEventArgs& e) {
    Toolkit::Bitmap* image = ImageToShow();
    if (!image) {
        RadioButton::OnPaint(e);
        return;
    }
    e.Graphics().DrawImage(*image, 0, 0);
    Control::OnPaint(e);
}

void StateImageRadioButton::OnMouseHover(Toolkit::EventArgs& e) {
    m_state.Hover();
    Repaint();
    RadioButton::OnMouseHover(e);
}

void StateImageRadioButton::OnMouseDown(Toolkit::MouseEventArgs& e) {
    m_state.MouseDown(*this, e);
    RadioButton::OnMouseDown(e);
}

void StateImageRadioButton::OnMouseMove(Toolkit::MouseEventArgs& e) {
    // Repaint only when the tracker reports an edge crossing under capture.
    if (m_state.MouseMove(*this, e)) Repaint();
    RadioButton::OnMouseMove(e);
}

void StateImageRadioButton::OnMouseLeave(Toolkit::EventArgs& e) {
    m_state.MouseLeave();
    Repaint();
    RadioButton::OnMouseLeave(e);
}

void StateImageRadioButton::OnMouseUp(Toolkit::MouseEventArgs& e) {
    m_state.MouseUp(*this, e);
    RadioButton::OnMouseUp(e);
}

void StateImageRadioButton::OnBackColorChanged(Toolkit::EventArgs& e) {
    if (m_images[kNormal]) UpdateShape();
    RadioButton::OnBackColorChanged(e);
}

void StateImageRadioButton::Dispose(bool disposing) {
    // Releases only this button's references; with disposing false nothing is dropped before the
    // base disposal.
    if (disposing)
        for (BitmapPtr& image : m_images) image.reset();
    RadioButton::Dispose(disposing);
}

}  // namespace CommonControls
