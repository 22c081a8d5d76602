/*
 * Shows one photo of a list, fitted to the client area, with zoom and rotation applied when
 * painting. ShowPhotos and Step set m_index and call LoadCurrent. LoadCurrent resets zoom and
 * rotation, shows the thumbnail at once and asks m_pictureLoader for the full picture;
 * OnPictureLoaded swaps that picture in later. Keys and gesture messages change the view only
 * through SetZoom, SetRotation and Step, and each of these repaints only when its value really
 * changes. Without a picture, OnPaint draws the photo's name with a loading or error line.
 */
#include "PhotoViewerWindow.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "PictureLayout.h"
#include "Toolkit/Brush.h"
#include "Toolkit/Graphics.h"
#include "Toolkit/ImageFile.h"
#include "Toolkit/Screen.h"
#include "Toolkit/StringFormat.h"

namespace Demo {

PhotoViewerWindow::PhotoViewerWindow() {
    SetName("PhotoViewer");
    SetText("ビューア");
    SetBackColor(Toolkit::Color::FromArgb(12, 12, 14));
    SetForeColor(Toolkit::Color::FromArgb(220, 224, 230));
    SetFont(Toolkit::Font("MS UI Gothic", 14.0f));
    SetStyle(Toolkit::ControlStyles::AllPaintingInWmPaint | Toolkit::ControlStyles::UserPaint |
                 Toolkit::ControlStyles::OptimizedDoubleBuffer | Toolkit::ControlStyles::ResizeRedraw,
             true);
    SetClientSize({1024, 720});
    SetStartPosition(Toolkit::FormStartPosition::CenterParent);
    SetKeyPreview(true);
}

PhotoViewerWindow::~PhotoViewerWindow() {
    // The loader is disposed before the window's own Dispose. OnPictureLoaded also returns early
    // once IsDisposed() is true.
    m_pictureLoader.Dispose();
    Dispose();
}

void PhotoViewerWindow::ShowPhotos(std::vector<Host::MediaObjectPtr> photos, int index) {
    m_photos = std::move(photos);
    // With 5 photos, index 9 becomes 4 and index -2 becomes 0. An empty list gives -1, and nothing
    // is shown.
    m_index = m_photos.empty() ? -1 : std::clamp(index, 0, int(m_photos.size()) - 1);
    LoadCurrent();
}

void PhotoViewerWindow::Step(int delta) {
    if (m_photos.empty()) return;
    // Stepping stops at the ends instead of wrapping. Right on the last photo gives next ==
    // m_index, so the method returns without reloading and the zoom is kept.
    const int next = std::clamp(m_index + delta, 0, int(m_photos.size()) - 1);
    if (next == m_index) return;
    m_index = next;
    LoadCurrent();
}

void PhotoViewerWindow::SetZoom(double value) {
    // Infinite and NaN values are ignored. Others are clamped: 10 becomes 8, and 0.1 becomes 0.25.
    // Pressing + ten times from 1.0 would give about 9.31, which is held at 8.
    if (!std::isfinite(value)) return;
    value = std::clamp(value, MinimumZoom, MaximumZoom);
    if (value == m_zoom) return;
    m_zoom = value;
    Invalidate();
}

void PhotoViewerWindow::SetRotation(double value) {
    if (!std::isfinite(value)) return;
    // A turn is kept to within one full turn either way, so +400 is stored as 360.
    value = std::clamp(value, -360.0, 360.0);
    if (value == m_rotation) return;
    m_rotation = value;
    Invalidate();
}

void PhotoViewerWindow::MainWindowGestureBegin(Toolkit::Point, std::uint64_t) {
    m_gestureStartZoom = m_zoom;
    m_gestureStartRotation = m_rotation;
    // Setting the distance to 0 makes the next zoom message set the base distance again.
    m_gestureStartDistance = 0;
}

void PhotoViewerWindow::MainWindowGestureZoom(Toolkit::Point, std::uint64_t ullArguments) {
    // The first zoom of a gesture gives the distance the others are compared with.
    if (m_gestureStartDistance == 0) {
        m_gestureStartDistance = ullArguments;
        return;
    }
    // Zoom is measured against the gesture's start, not against the last message. A start zoom of
    // 2, a first distance of 200 and a current distance of 300 give 2 * 300 / 200 = 3.
    SetZoom(m_gestureStartZoom * double(ullArguments) / double(m_gestureStartDistance));
}

void PhotoViewerWindow::MainWindowGestureRotate(std::int32_t dwFlags, std::uint64_t ullArguments) {
    // The begin message only records the starting rotation. Later messages carry the angle turned
    // since the start, in radians, converted here to degrees, so a quarter turn (pi / 2) adds 90
    // to the starting rotation.
    if (dwFlags & std::int32_t(GF_BEGIN)) {
        m_gestureStartRotation = m_rotation;
        return;
    }
    const double turned = GID_ROTATE_ANGLE_FROM_ARGUMENT(std::int64_t(ullArguments)) * 180.0 / std::numbers::pi;
    SetRotation(m_gestureStartRotation + turned);
}

void PhotoViewerWindow::LoadCurrent() {
    // Every newly loaded photo starts unzoomed and unturned, and the previous picture and error
    // are dropped before anything new is chosen.
    m_zoom = 1.0;
    m_rotation = 0.0;
    m_current = m_index >= 0 ? m_photos[size_t(m_index)] : nullptr;
    m_picture.reset();
    m_error.clear();
    if (!m_current) {
        SetText("ビューア");
        Invalidate();
        return;
    }
    const std::string path = m_current->PathText();
    // Any earlier request is cancelled before a new one is made.
    m_pictureLoader.Cancel();
    m_showingThumbnail = false;
    if (!path.empty()) {
        // Decoded at the screen's size off the interface thread (a huge file would block it); the
        // thumbnail stands in meanwhile.
        const Toolkit::Rectangle screen = Toolkit::Screen::FromControl(*this).WorkingArea();
        // The decode size is the screen's working area, but at least 640 by 480. A 1366x728 area
        // gives 1366x728, and a 600x400 area gives 640x480.
        const Toolkit::Size box{std::max(screen.Width, 640), std::max(screen.Height, 480)};
        m_picture = m_current->GetThumbnail();
        // The flag marks the picture as the thumbnail, so OnPaint may enlarge it to fill the box.
        m_showingThumbnail = m_picture != nullptr;
        m_pictureLoader.Request(path, box);
    } else {
        // With no path there is nothing to load, so the thumbnail is final; if it is missing, the
        // error text is set.
        m_picture = m_current->GetThumbnail();
        if (!m_picture) m_error = "画像がありません。";
    }
    std::string title = m_current->DisplayName();
    // The position is added only for more than one photo; the third of 12 gives "  (3 / 12)".
    if (m_photos.size() > 1) title += "  (" + std::to_string(m_index + 1) + " / " + std::to_string(m_photos.size()) + ")";
    SetText(title + " ― ビューア");
    Invalidate();
}

void PhotoViewerWindow::OnPictureLoaded(std::shared_ptr<Toolkit::Bitmap> picture, const std::string& error) {
    if (IsDisposed()) return;
    m_showingThumbnail = false;
    m_picture = std::move(picture);
    // The loaded result always replaces the thumbnail, even when it is null, so a failed load
    // shows the error message instead of the thumbnail.
    m_error = m_picture ? std::string() : error;
    Invalidate();
}

void PhotoViewerWindow::OnPaint(Toolkit::PaintEventArgs& e) {
    Toolkit::Graphics& g = e.Graphics();
    const Toolkit::Rectangle area = ClientRectangle();
    g.Clear(BackColor());
    if (m_picture) {
        g.SetInterpolationMode(Toolkit::InterpolationMode::HighQualityBilinear);
        const Toolkit::Rectangle box(area.X + 8, area.Y + 8, area.Width - 16, area.Height - 16);
        // Enlarging is allowed only when the picture is a thumbnail. A decoded 400x300 picture in
        // a 1008x704 box therefore stays 400x300 and centred, whereas a thumbnail of the same size
        // is scaled by min(2.52, 2.35) to 939x704.
        const Toolkit::Rectangle fit = FitPicture(m_picture->GetSize(), box, m_showingThumbnail || !m_current || m_current->PathText().empty());
        if (m_zoom == 1.0 && m_rotation == 0.0) {
            g.DrawImage(*m_picture, fit);
            return;
        }
        // Zoomed and turned about the window's centre.
        g.TranslateTransform(float(box.X + box.Width / 2.0), float(box.Y + box.Height / 2.0));
        g.RotateTransform(float(-m_rotation));
        g.ScaleTransform(float(m_zoom), float(m_zoom));
        g.DrawImage(*m_picture, Toolkit::RectangleF(float(-fit.Width / 2.0), float(-fit.Height / 2.0), float(fit.Width),
                                                    float(fit.Height)));
        // Resetting keeps the transform from reaching anything drawn later with g.
        g.ResetTransform();
        return;
    }
    Toolkit::StringFormat format;
    format.Alignment = Toolkit::StringAlignment::Center;
    format.LineAlignment = Toolkit::StringAlignment::Center;
    Toolkit::SolidBrush brush(ForeColor());
    // While the load runs without a thumbnail, the loading text is shown; after a failed load, the
    // error is shown.
    const std::string why = IsLoadingPicture() ? std::string("読み込み中…") : m_error;
    const std::string text = m_current ? m_current->DisplayName() + "\n" + why : std::string("表示する写真がありません。");
    g.DrawString(text, Font(), brush, Toolkit::RectangleF(area), &format);
}

// Declaring Left and Right as input keys makes them reach OnKeyDown instead of moving the focus.
bool PhotoViewerWindow::IsInputKey(Toolkit::Keys keyData) {
    switch (Toolkit::KeyCodeOf(keyData)) {
        case Toolkit::Keys::Left:
        case Toolkit::Keys::Right:
            return true;
        default:
            return GestureWindowBase::IsInputKey(keyData);
    }
}

void PhotoViewerWindow::OnKeyDown(Toolkit::KeyEventArgs& e) {
    switch (e.KeyCode()) {
        case Toolkit::Keys::Escape:
        case Toolkit::Keys::Enter:
            e.SetHandled(true);
            Close();
            return;
        case Toolkit::Keys::Left:
        case Toolkit::Keys::PageUp:
            e.SetHandled(true);
            Step(-1);
            return;
        case Toolkit::Keys::Right:
        case Toolkit::Keys::PageDown:
        case Toolkit::Keys::Space:
            e.SetHandled(true);
            Step(+1);
            return;
        case Toolkit::Keys::Add:
            e.SetHandled(true);
            SetZoom(m_zoom * 1.25);
            return;
        case Toolkit::Keys::Subtract:
            e.SetHandled(true);
            SetZoom(m_zoom / 1.25);
            return;
        // 0 on either the main row or the number pad resets both zoom and rotation.
        case Toolkit::Keys::D0:
        case Toolkit::Keys::NumPad0:
            e.SetHandled(true);
            SetZoom(1.0);
            SetRotation(0.0);
            return;
        default:
            GestureWindowBase::OnKeyDown(e);
    }
}

void PhotoViewerWindow::OnResize(Toolkit::EventArgs& e) {
    GestureWindowBase::OnResize(e);
    // The fitted rectangle depends on the client size, so the whole window is repainted.
    Invalidate();
}

}  // namespace Demo
