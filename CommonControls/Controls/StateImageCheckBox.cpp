/*
 * Draws a CheckBox from ten shared bitmaps in one array. Unchecked looks sit in slots 0 to 4, and
 * checked ones sit at kChecked plus the same look. Mouse-on and mouse-down are plain flags set
 * directly by the mouse handlers, with no capture. Hover, move and leave repaint, while press and
 * release only change the flag.
 */
#include "CommonControls/Controls/StateImageCheckBox.h"

#include "CommonControls/Controls/ImageRegion.h"
#include "Toolkit/Graphics.h"

namespace CommonControls {

StateImageCheckBox::StateImageCheckBox() = default;

StateImageCheckBox::~StateImageCheckBox() { Dispose(); }

void StateImageCheckBox::SetImage(int slot, BitmapPtr image) {
    m_images[slot] = std::move(image);
    // Slots 0 and 5 are the two normal images, since 0 % 5 and 5 % 5 both give kNormal. Either one
    // replaces the window shape, and an empty one makes the window rectangular again.
    if (slot % kChecked == kNormal) {
        const BitmapPtr& shape = m_images[slot];
        SetRegion(shape ? ImageRegion::GetImageRegion(this, *shape, BackColor()) : std::nullopt);
    }
    if (Shows(slot)) Repaint();
}

bool StateImageCheckBox::Shows(int slot) const {
    // Slots 5 to 9 belong to the checked state. A slot of the other state is not on screen, so
    // setting it needs no repaint.
    const bool checkedSet = slot >= kChecked;
    if (checkedSet != Checked()) return false;
    const bool enabled = Enabled(), focused = Focused();
    switch (slot % kChecked) {
        case kNormal: return enabled && !m_mouseOn && !focused && !m_mouseDown;
        case kMouseDown: return enabled && !m_mouseOn && !focused && m_mouseDown;
        case kMouseOn: return enabled && m_mouseOn;
        case kFocused: return enabled && !m_mouseOn && focused;
        default: return !enabled;
    }
}

Toolkit::Bitmap* StateImageCheckBox::ImageToShow() const {
    // Both normal images are required, since each check state ends at its own normal slot.
    if (!m_images[kNormal] || !m_images[kChecked + kNormal]) return nullptr;
    // Example: checked with the mouse on picks slot 5 + 1 = 6, the checked mouse-on image.
    const int base = Checked() ? kChecked : 0;
    auto image = [&](int look) { return m_images[base + look].get(); };
    if (!Enabled() && image(kDisabled)) return image(kDisabled);
    if (m_mouseOn && image(kMouseOn)) return image(kMouseOn);
    if (Focused() && image(kFocused)) return image(kFocused);
    if (m_mouseDown && image(kMouseDown)) return image(kMouseDown);
    return image(kNormal);
}

void StateImageCheckBox::Repaint() {
    Invalidate();
    Update();
}

void StateImageCheckBox::OnPaint(Toolkit::PaintEventArgs& e) {
    Toolkit::Bitmap* image = ImageToShow();
    if (!image) {
        CheckBox::OnPaint(e);
        return;
    }
    e.Graphics().DrawImage(*image, 0, 0);
    Control::OnPaint(e);
}

void StateImageCheckBox::OnMouseHover(Toolkit::EventArgs& e) {
    m_mouseOn = true;
    Repaint();
    CheckBox::OnMouseHover(e);
}

void StateImageCheckBox::OnMouseDown(Toolkit::MouseEventArgs& e) {
    m_mouseDown = true;
    CheckBox::OnMouseDown(e);
}

void StateImageCheckBox::OnMouseMove(Toolkit::MouseEventArgs& e) {
    // Every move sets the flag and repaints, even when mouse-on was already set.
    m_mouseOn = true;
    Repaint();
    CheckBox::OnMouseMove(e);
}

void StateImageCheckBox::OnMouseLeave(Toolkit::EventArgs& e) {
    m_mouseOn = false;
    Repaint();
    CheckBox::OnMouseLeave(e);
}

void StateImageCheckBox::OnMouseUp(Toolkit::MouseEventArgs& e) {
    m_mouseDown = false;
    CheckBox::OnMouseUp(e);
}

void StateImageCheckBox::OnBackColorChanged(Toolkit::EventArgs& e) {
    if (m_images[kNormal]) SetRegion(ImageRegion::GetImageRegion(this, *m_images[kNormal], BackColor()));
    CheckBox::OnBackColorChanged(e);
}

void StateImageCheckBox::Dispose(bool disposing) {
    if (disposing)
        for (BitmapPtr& image : m_images) image.reset();
    CheckBox::Dispose(disposing);
}

}  // namespace CommonControls
