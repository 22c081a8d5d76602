#pragma once
// The simple viewer the browser opens for an item (Enter or a double click): the photo as large as
// the window allows, its name and position in the title bar. Left / Right step through the photos
// it was given, Escape closes. A pinch (touch screen or touchpad) zooms the photo and a turn rotates
// it; + and - zoom by steps, 0 puts the photo back as it was. Another photo starts unzoomed.
#include <memory>
#include <string>
#include <vector>

#include "CommonControls/WindowFramework/GestureWindowBase.h"
#include "Host/Media/MediaObjectBase.h"
#include "Toolkit/Bitmap.h"
#include "Toolkit/Form.h"
#include "ViewerPictureLoader.h"

namespace Demo {

class PhotoViewerWindow : public CommonControls::GestureWindowBase {
public:
    static constexpr double MinimumZoom = 0.25;
    static constexpr double MaximumZoom = 8.0;

    PhotoViewerWindow();
    ~PhotoViewerWindow() override;
    using CommonControls::GestureWindowBase::Dispose;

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

    // Magnification over the fitted size (1: fitted), kept within MinimumZoom..MaximumZoom.
    double Zoom() const { return m_zoom; }
    void SetZoom(double value);
    // Degrees, counter-clockwise as seen, kept within -360..360.
    double Rotation() const { return m_rotation; }
    void SetRotation(double value);

protected:
    void OnPaint(Toolkit::PaintEventArgs& e) override;
    void OnKeyDown(Toolkit::KeyEventArgs& e) override;
    bool IsInputKey(Toolkit::Keys keyData) override;
    void OnResize(Toolkit::EventArgs& e) override;
    void MainWindowGestureBegin(Toolkit::Point gestureLocation, std::uint64_t ullArguments) override;
    void MainWindowGestureZoom(Toolkit::Point gestureLocation, std::uint64_t ullArguments) override;
    void MainWindowGestureRotate(std::int32_t dwFlags, std::uint64_t ullArguments) override;

private:
    void LoadCurrent();
    void OnPictureLoaded(std::shared_ptr<Toolkit::Bitmap> picture, const std::string& error);

    std::vector<Host::MediaObjectPtr> m_photos;
    int m_index = -1;
    Host::MediaObjectPtr m_current;
    std::shared_ptr<Toolkit::Bitmap> m_picture;
    std::string m_error;
    double m_zoom = 1.0;
    double m_rotation = 0.0;
    // The running gesture: the zoom and rotation it started from and the contacts' first distance
    // (0 until the gesture's first zoom message, which carries it).
    double m_gestureStartZoom = 1.0;
    double m_gestureStartRotation = 0.0;
    std::uint64_t m_gestureStartDistance = 0;
    bool m_showingThumbnail = false;
    ViewerPictureLoader m_pictureLoader{[this](std::shared_ptr<Toolkit::Bitmap> picture, const std::string& error) {
        OnPictureLoaded(std::move(picture), error);
    }};
};

}  // namespace Demo
