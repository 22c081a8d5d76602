#pragma once
// A check box drawn entirely from bitmaps: five for the unchecked looks, five for the checked ones.
// The window takes the shape of the normal image set last (unchecked or checked), with the
// background colour as the key; a new background colour retraces the unchecked normal image.
//
// Until both normal images are set it paints as a standard check box. For the current check state
// the first of these shows: disabled, mouse-on, focused, mouse-down (each when its image is there),
// normal. Mouse-on comes before mouse-down, so the pointer over the box hides the mouse-down look.
// Any move over the box sets mouse-on (no capture, no shape test); any button sets mouse-down.
//
// Images are shared with their other owners and released, not destroyed, on disposal.
#include <memory>

#include "Toolkit/Bitmap.h"
#include "Toolkit/CheckBox.h"

namespace CommonControls {

class StateImageCheckBox : public Toolkit::CheckBox {
public:
    using BitmapPtr = std::shared_ptr<Toolkit::Bitmap>;

    StateImageCheckBox();
    ~StateImageCheckBox() override;
    using Control::Dispose;

    const BitmapPtr& UncheckedNormalImage() const { return m_images[kNormal]; }
    void SetUncheckedNormalImage(BitmapPtr image) { SetImage(kNormal, std::move(image)); }
    const BitmapPtr& UncheckedMouseOnImage() const { return m_images[kMouseOn]; }
    void SetUncheckedMouseOnImage(BitmapPtr image) { SetImage(kMouseOn, std::move(image)); }
    const BitmapPtr& UncheckedMouseDownImage() const { return m_images[kMouseDown]; }
    void SetUncheckedMouseDownImage(BitmapPtr image) { SetImage(kMouseDown, std::move(image)); }
    const BitmapPtr& UncheckedFocusedImage() const { return m_images[kFocused]; }
    void SetUncheckedFocusedImage(BitmapPtr image) { SetImage(kFocused, std::move(image)); }
    const BitmapPtr& UncheckedDisabledImage() const { return m_images[kDisabled]; }
    void SetUncheckedDisabledImage(BitmapPtr image) { SetImage(kDisabled, std::move(image)); }
    const BitmapPtr& CheckedNormalImage() const { return m_images[kChecked + kNormal]; }
    void SetCheckedNormalImage(BitmapPtr image) { SetImage(kChecked + kNormal, std::move(image)); }
    const BitmapPtr& CheckedMouseOnImage() const { return m_images[kChecked + kMouseOn]; }
    void SetCheckedMouseOnImage(BitmapPtr image) { SetImage(kChecked + kMouseOn, std::move(image)); }
    const BitmapPtr& CheckedMouseDownImage() const { return m_images[kChecked + kMouseDown]; }
    void SetCheckedMouseDownImage(BitmapPtr image) { SetImage(kChecked + kMouseDown, std::move(image)); }
    const BitmapPtr& CheckedFocusedImage() const { return m_images[kChecked + kFocused]; }
    void SetCheckedFocusedImage(BitmapPtr image) { SetImage(kChecked + kFocused, std::move(image)); }
    const BitmapPtr& CheckedDisabledImage() const { return m_images[kChecked + kDisabled]; }
    void SetCheckedDisabledImage(BitmapPtr image) { SetImage(kChecked + kDisabled, std::move(image)); }

    bool IsMouseOn() const { return m_mouseOn; }
    bool IsMouseDown() const { return m_mouseDown; }

protected:
    // The bitmap the current state shows (null: the standard look).
    Toolkit::Bitmap* ImageToShow() const;

    void OnPaint(Toolkit::PaintEventArgs& e) override;
    void OnMouseHover(Toolkit::EventArgs& e) override;
    void OnMouseDown(Toolkit::MouseEventArgs& e) override;
    void OnMouseMove(Toolkit::MouseEventArgs& e) override;
    void OnMouseLeave(Toolkit::EventArgs& e) override;
    void OnMouseUp(Toolkit::MouseEventArgs& e) override;
    void OnBackColorChanged(Toolkit::EventArgs& e) override;
    void Dispose(bool disposing) override;

private:
    // Slots of m_images: the unchecked looks, then the same for checked at kChecked + look.
    static constexpr int kNormal = 0, kMouseOn = 1, kMouseDown = 2, kFocused = 3, kDisabled = 4, kChecked = 5;

    bool Shows(int slot) const;
    void SetImage(int slot, BitmapPtr image);
    void Repaint();

    BitmapPtr m_images[10];
    bool m_mouseOn = false;
    bool m_mouseDown = false;
};

}  // namespace CommonControls
