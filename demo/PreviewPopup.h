#pragma once
// The hover preview: a larger picture of the item the pointer rests on, beside that item. It never
// takes the focus (typing goes on reaching the grid) and follows the screen's edges.
//
// It opens with the thumbnail the grid shows; with a picture loader it asks the loader for a
// picture sharp at the preview's size (made off the interface thread) and swaps it in on arrival.
#include <memory>

#include "Host/Media/MediaObjectBase.h"
#include "PhotoLibrary/Thumbnails/ThumbnailLoader.h"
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
    // The picture shown: the thumbnail, then the sharp one once it has arrived (null: none yet).
    const std::shared_ptr<Toolkit::Bitmap>& Picture() const { return m_picture; }
    // True once the sharp picture replaced the thumbnail.
    bool ShowsSharpPicture() const { return m_sharp; }

    // Where sharp pictures come from; none (the default): the thumbnail stays.
    void SetPictureLoader(std::shared_ptr<PhotoLibrary::ThumbnailLoader> loader);

    // Where a popup of that size goes for an item, within the working area.
    static Toolkit::Point PlaceBeside(Toolkit::Size popup, const Toolkit::Rectangle& item, const Toolkit::Rectangle& workingArea);

protected:
    bool ShowWithoutActivation() const override { return true; }
    void OnPaint(Toolkit::PaintEventArgs& e) override;
    // The preview stands over other thumbnails: the pointer reaching it means the user is after
    // one of those, so it gets out of the way.
    void OnMouseEnter(Toolkit::EventArgs& e) override;

    void Dispose(bool disposing) override;

private:
    // Sizes the popup to the picture and puts it beside the item.
    void PlaceAndSize();
    void OnSharpPicture(std::shared_ptr<Toolkit::Bitmap> picture);

    Host::MediaObjectPtr m_object;
    std::shared_ptr<Toolkit::Bitmap> m_picture;
    bool m_sharp = false;
    Toolkit::Rectangle m_itemScreenBounds;
    std::weak_ptr<PhotoLibrary::ThumbnailLoader> m_loader;
    // Alive while the current object's picture is wanted; a late picture of another object is dropped.
    std::shared_ptr<int> m_pictureRequest;
};

}  // namespace Demo
