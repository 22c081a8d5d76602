#pragma once
// The simple viewer the browser opens for an item (Enter or a double click): the photo as large as
// the window allows, its name and position in the title bar. Left / Right step through the photos
// it was given, Escape closes.
#include <memory>
#include <string>
#include <vector>

#include "Host/Media/MediaObjectBase.h"
#include "Toolkit/Bitmap.h"
#include "Toolkit/Form.h"
#include "ViewerPictureLoader.h"

namespace Demo {

class PhotoViewerWindow : public Toolkit::Form {
public:
    PhotoViewerWindow();
    ~PhotoViewerWindow() override;
    using Toolkit::Form::Dispose;

    // Shows photos[index]. Out-of-range indexes are clamped; an empty list shows nothing.
    void ShowPhotos(std::vector<Host::MediaObjectPtr> photos, int index);
    void Step(int delta);

    const Host::MediaObjectPtr& CurrentPhoto() const { return m_current; }
    int CurrentIndex() const { return m_index; }
    // Why the current photo shows no picture; empty when it shows one.
    const std::string& LoadError() const { return m_error; }
    const Toolkit::Bitmap* Picture() const { return m_picture.get(); }
    // True while the full picture is decoded off the interface thread; Picture() is meanwhile the
    // thumbnail (or null), drawn scaled up.
    bool IsLoadingPicture() const { return m_pictureLoader.IsLoading(); }

protected:
    void OnPaint(Toolkit::PaintEventArgs& e) override;
    void OnKeyDown(Toolkit::KeyEventArgs& e) override;
    bool IsInputKey(Toolkit::Keys keyData) override;
    void OnResize(Toolkit::EventArgs& e) override;

private:
    void LoadCurrent();
    void OnPictureLoaded(std::shared_ptr<Toolkit::Bitmap> picture, const std::string& error);

    std::vector<Host::MediaObjectPtr> m_photos;
    int m_index = -1;
    Host::MediaObjectPtr m_current;
    std::shared_ptr<Toolkit::Bitmap> m_picture;
    std::string m_error;
    bool m_showingThumbnail = false;
    ViewerPictureLoader m_pictureLoader{[this](std::shared_ptr<Toolkit::Bitmap> picture, const std::string& error) {
        OnPictureLoaded(std::move(picture), error);
    }};
};

}  // namespace Demo
