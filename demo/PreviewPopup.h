#pragma once
// The hover preview: a larger picture of the item the pointer rests on, beside that item. It never
// takes the focus (typing goes on reaching the grid) and follows the screen's edges.
#include <memory>

#include "Host/Media/MediaObjectBase.h"
#include "Toolkit/Bitmap.h"
#include "Toolkit/Form.h"

namespace Demo {

class PreviewPopup : public Toolkit::Form {
public:
    static constexpr int PictureBox = 360;
    static constexpr int Border = 6;
    static constexpr int CaptionHeight = 24;

    PreviewPopup();
    ~PreviewPopup() override;
    using Toolkit::Form::Dispose;

    // Shows obj's picture next to itemScreenBounds (right of it, else left; clamped to the working
    // area of that screen).
    void ShowFor(Host::MediaObjectPtr obj, const Toolkit::Rectangle& itemScreenBounds);
    void HidePreview();
    const Host::MediaObjectPtr& Object() const { return m_object; }

    // Where a popup of that size goes for an item, within the working area.
    static Toolkit::Point PlaceBeside(Toolkit::Size popup, const Toolkit::Rectangle& item, const Toolkit::Rectangle& workingArea);

protected:
    bool ShowWithoutActivation() const override { return true; }
    void OnPaint(Toolkit::PaintEventArgs& e) override;
    // The preview stands over other thumbnails: the pointer reaching it means the user is after
    // one of those, so it gets out of the way.
    void OnMouseEnter(Toolkit::EventArgs& e) override;

private:
    Host::MediaObjectPtr m_object;
    std::shared_ptr<Toolkit::Bitmap> m_picture;
};

}  // namespace Demo
