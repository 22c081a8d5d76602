#pragma once
// A push button drawn entirely from bitmaps, one per look, whose window takes the shape of its
// normal image (ImageRegion, with the background colour as the key colour).
//
// Until NormalImage is set it paints as a standard button. The chosen bitmap is drawn at the client
// origin in its own size, nothing else: disabled (when there is a disabled image), else pushed (push
// image, or normal), else mouse-on, focused, normal in that order of preference. Keys click the
// button without ever showing the push image.
//
// The images are shared with their other owners (an image set serves several buttons): assigning
// one does not copy it, replacing one leaves the old picture to its other owners, and disposing the
// button releases its images without destroying them.
#include <memory>

#include "CommonControls/Controls/PushStateTracker.h"
#include "CommonControls/Controls/StateImageButtonState.h"
#include "Toolkit/Bitmap.h"
#include "Toolkit/Button.h"

namespace CommonControls {

class StateImageButton : public Toolkit::Button {
public:
    using BitmapPtr = std::shared_ptr<Toolkit::Bitmap>;

    StateImageButton();
    ~StateImageButton() override;
    using Control::Dispose;

    // Setting the normal image replaces the window shape (none: rectangular again).
    const BitmapPtr& NormalImage() const { return m_normalImage; }
    void SetNormalImage(BitmapPtr image);
    const BitmapPtr& PushImage() const { return m_pushImage; }
    void SetPushImage(BitmapPtr image);
    const BitmapPtr& MouseOnImage() const { return m_mouseOnImage; }
    void SetMouseOnImage(BitmapPtr image);
    const BitmapPtr& FocusedImage() const { return m_focusedImage; }
    void SetFocusedImage(BitmapPtr image);
    const BitmapPtr& DisabledImage() const { return m_disabledImage; }
    void SetDisabledImage(BitmapPtr image);

    // Sets the five images from the set, in the order normal, push, mouse-on, focused, disabled; a
    // look missing from the set clears that image.
    void ApplyImageSet(const StateImageSet& images);

    // The pointer is considered over the button (hover, or a captured move back into its shape).
    bool IsMouseOn() const { return m_state.MouseOn(); }
    // The left button holds the button down with the pointer inside its shape.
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
    // The background colour is the key colour of the shape.
    void OnBackColorChanged(Toolkit::EventArgs& e) override;
    void Dispose(bool disposing) override;

private:
    bool Shows(StateImageButtonState look) const;
    void SetImage(BitmapPtr& field, BitmapPtr image, StateImageButtonState look);
    void UpdateShape();
    void Repaint();

    BitmapPtr m_normalImage;
    BitmapPtr m_pushImage;
    BitmapPtr m_mouseOnImage;
    BitmapPtr m_focusedImage;
    BitmapPtr m_disabledImage;
    PushStateTracker m_state;
};

}  // namespace CommonControls
