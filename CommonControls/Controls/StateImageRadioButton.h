#pragma once
// A radio button drawn entirely from bitmaps: five for the unchecked looks, five for the checked
// (selected) ones; the window takes the shape of NormalImage with the background colour as the key.
//
// Until NormalImage is set it paints as a standard radio button. The choice of bitmap and the mouse
// flags are the image button's (StateImageButton), with the selected images when checked; a checked
// button without a selected image shows the unchecked one. Grouping, checking on click and
// CheckedChanged are the base radio button's.
//
// Images are shared with their other owners and released, not destroyed, on disposal.
#include <memory>

#include "CommonControls/Controls/PushStateTracker.h"
#include "Toolkit/Bitmap.h"
#include "Toolkit/RadioButton.h"

namespace CommonControls {

class StateImageRadioButton : public Toolkit::RadioButton {
public:
    using BitmapPtr = std::shared_ptr<Toolkit::Bitmap>;

    StateImageRadioButton();
    ~StateImageRadioButton() override;
    using Control::Dispose;

    const BitmapPtr& NormalImage() const { return m_images[kNormal]; }
    void SetNormalImage(BitmapPtr image);
    const BitmapPtr& MouseOnImage() const { return m_images[kMouseOn]; }
    void SetMouseOnImage(BitmapPtr image) { SetImage(kMouseOn, std::move(image)); }
    const BitmapPtr& PushImage() const { return m_images[kPush]; }
    void SetPushImage(BitmapPtr image) { SetImage(kPush, std::move(image)); }
    const BitmapPtr& FocusedImage() const { return m_images[kFocused]; }
    void SetFocusedImage(BitmapPtr image) { SetImage(kFocused, std::move(image)); }
    const BitmapPtr& DisabledImage() const { return m_images[kDisabled]; }
    void SetDisabledImage(BitmapPtr image) { SetImage(kDisabled, std::move(image)); }
    const BitmapPtr& SelectedImage() const { return m_images[kSelected + kNormal]; }
    void SetSelectedImage(BitmapPtr image) { SetImage(kSelected + kNormal, std::move(image)); }
    const BitmapPtr& SelectedPushImage() const { return m_images[kSelected + kPush]; }
    void SetSelectedPushImage(BitmapPtr image) { SetImage(kSelected + kPush, std::move(image)); }
    const BitmapPtr& SelectedMouseOnImage() const { return m_images[kSelected + kMouseOn]; }
    void SetSelectedMouseOnImage(BitmapPtr image) { SetImage(kSelected + kMouseOn, std::move(image)); }
    const BitmapPtr& SelectedFocusedImage() const { return m_images[kSelected + kFocused]; }
    void SetSelectedFocusedImage(BitmapPtr image) { SetImage(kSelected + kFocused, std::move(image)); }
    const BitmapPtr& SelectedDisabledImage() const { return m_images[kSelected + kDisabled]; }
    void SetSelectedDisabledImage(BitmapPtr image) { SetImage(kSelected + kDisabled, std::move(image)); }

    bool IsMouseOn() const { return m_state.MouseOn(); }
    bool IsPushed() const { return m_state.Pushed(); }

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
    // Slots of m_images: the unchecked looks, then the same for checked at kSelected + look.
    static constexpr int kNormal = 0, kMouseOn = 1, kPush = 2, kFocused = 3, kDisabled = 4, kSelected = 5;

    bool Shows(int slot) const;
    void SetImage(int slot, BitmapPtr image);
    void UpdateShape();
    void Repaint();

    BitmapPtr m_images[10];
    PushStateTracker m_state;
};

}  // namespace CommonControls
