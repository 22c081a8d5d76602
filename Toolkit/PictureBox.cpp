/*
 * Implements the picture box: SetImage and SetSizeMode store the new value, resize the control
 * when in AutoSize, and repaint. ImageRectangle turns the mode into a destination rectangle in
 * client coordinates. OnPaint draws the picture there before the base paint, and OnResize repaints
 * only for the modes whose rectangle follows the client size.
 */
#include "Toolkit/PictureBox.h"

#include <algorithm>

#include "Toolkit/Bitmap.h"
#include "Toolkit/Exceptions.h"
#include "Toolkit/Graphics.h"

namespace Toolkit {

PictureBox::PictureBox() {
    SetStyle(ControlStyles::Selectable, false);
    SetStyle(ControlStyles::SupportsTransparentBackColor, true);
    SetTabStop(false);
}

void PictureBox::SetImage(std::shared_ptr<Bitmap> image) {
    // Setting the same pointer again does nothing: no resize and no repaint.
    if (m_image == image) return;
    m_image = std::move(image);
    ApplyAutoSize();
    Invalidate();
}

void PictureBox::SetSizeMode(PictureBoxSizeMode mode) {
    if (int(mode) < 0 || int(mode) > 4) throw ArgumentOutOfRangeException("value");
    if (m_sizeMode == mode) return;
    m_sizeMode = mode;
    ApplyAutoSize();
    Invalidate();
}

void PictureBox::ApplyAutoSize() {
    // Clearing the picture leaves the control at its last size.
    if (m_sizeMode == PictureBoxSizeMode::AutoSize && m_image) SetClientSize(m_image->GetSize());
}

Rectangle PictureBox::ImageRectangle() const {
    if (!m_image) return {};
    const Rectangle client = ClientRectangle();
    const int iw = m_image->Width(), ih = m_image->Height();
    switch (m_sizeMode) {
        case PictureBoxSizeMode::StretchImage: return client;
        // Example: client 100x80 and picture 140x40 give (-20, 20, 140, 40), so the picture
        // overhangs equally on the left and right.
        case PictureBoxSizeMode::CenterImage: return {(client.Width - iw) / 2, (client.Height - ih) / 2, iw, ih};
        case PictureBoxSizeMode::Zoom: {
            // Example: client 200x100 and picture 50x50 give scale min(4, 2) = 2, so the picture
            // is drawn 100x100 at (50, 0); sizes are truncated to int.
            const double scale = std::min(double(client.Width) / iw, double(client.Height) / ih);
            const int w = int(iw * scale), h = int(ih * scale);
            return {(client.Width - w) / 2, (client.Height - h) / 2, w, h};
        }
        case PictureBoxSizeMode::Normal:
        case PictureBoxSizeMode::AutoSize: break;
    }
    return {0, 0, iw, ih};
}

void PictureBox::OnPaint(PaintEventArgs& e) {
    if (m_image) {
        const Rectangle dest = ImageRectangle();
        // A zero-sized client area in Zoom or StretchImage gives an empty rectangle, and nothing
        // is drawn.
        if (dest.Width > 0 && dest.Height > 0) {
            Graphics& g = e.Graphics();
            if (dest.Width == m_image->Width() && dest.Height == m_image->Height())
                g.DrawImage(*m_image, dest.X, dest.Y);
            else
                g.DrawImage(*m_image, dest);
        }
    }
    Control::OnPaint(e);
}

void PictureBox::OnResize(EventArgs& e) {
    // Normal and AutoSize draw at (0, 0) in the picture's own size, so a resize does not move the
    // picture.
    if (m_sizeMode == PictureBoxSizeMode::StretchImage || m_sizeMode == PictureBoxSizeMode::Zoom ||
        m_sizeMode == PictureBoxSizeMode::CenterImage)
        Invalidate();
    Control::OnResize(e);
}

void PictureBox::Dispose(bool disposing) {
    if (disposing) m_image.reset();
    Control::Dispose(disposing);
}

}  // namespace Toolkit
