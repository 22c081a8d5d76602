/*
 * Shows one grid item's thumbnail, fitted and centred, with the item's display name in a strip of
 * CaptionHeight pixels below it. Show takes the item's media object and thumbnail, places and
 * sizes the window, and paints at once. Close hides the window and drops both references. OnPaint
 * draws whatever those two references hold at that moment. A null object gives a null picture, so
 * the popup paints only its background.
 */
#include "AutoBrowsePopup.h"

#include <algorithm>

#include "Host/GridModel/GridView3DItem.h"
#include "Toolkit/Brush.h"
#include "Toolkit/Font.h"
#include "Toolkit/Graphics.h"
#include "Toolkit/StringFormat.h"

namespace Demo {

AutoBrowsePopup::AutoBrowsePopup() {
    SetName("AutoBrowsePopup");
    SetFormBorderStyle(Toolkit::FormBorderStyle::None);
    SetShowInTaskbar(false);
    SetStartPosition(Toolkit::FormStartPosition::Manual);
    SetBackColor(Toolkit::Color::FromArgb(16, 18, 24));
    SetText("オートワンドリのプレビュー");
}

AutoBrowsePopup::~AutoBrowsePopup() { Dispose(); }

void AutoBrowsePopup::Show(Host::GridView3DItem& item, Toolkit::Size size, Toolkit::Point location, Toolkit::Form* owner,
                           double) {
    // After disposal, Show and Close do nothing, so late calls from the service are harmless.
    if (IsDisposed()) return;
    m_object = item.MediaObject();
    m_picture = m_object ? m_object->GetThumbnail() : nullptr;
    ++m_shows;
    // The caption strip is added below the requested size, so the picture area keeps that size.
    // The max(1, ...) keeps the window from collapsing when a zero or negative size is passed.
    SetBounds(location.X, location.Y, std::max(1, size.Width), std::max(1, size.Height) + CaptionHeight);
    // Only the first call opens the window; later calls just move, resize and repaint it. The
    // owner != this check stops the form being made its own owner.
    if (!Visible()) {
        if (owner && owner != this) Toolkit::Form::Show(*owner);
        else Toolkit::Form::Show();
    }
    // Invalidate followed by Update repaints now rather than on the next idle pass, so the new
    // photo appears at once.
    Invalidate();
    Update();
}

void AutoBrowsePopup::Close() {
    if (IsDisposed()) return;
    Hide();
    // Both references are released so the closed popup does not keep the media object or bitmap
    // alive. ShowCount is kept across closes.
    m_object.reset();
    m_picture.reset();
}

void AutoBrowsePopup::OnPaint(Toolkit::PaintEventArgs& e) {
    Toolkit::Graphics& g = e.Graphics();
    const Toolkit::Size client = ClientSize();
    const Toolkit::Rectangle area(0, 0, client.Width, std::max(0, client.Height - CaptionHeight));
    if (m_picture && m_picture->Width() > 0 && m_picture->Height() > 0 && area.Height > 0) {
        // The smaller ratio fits the whole picture inside the area. For example, a 400x800 picture
        // in a 480x360 area gives min(1.2, 0.45) = 0.45, so it is drawn at 180x360 starting at x =
        // 150.
        const double scale = std::min(double(area.Width) / m_picture->Width(), double(area.Height) / m_picture->Height());
        const int w = int(m_picture->Width() * scale);
        const int h = int(m_picture->Height() * scale);
        g.DrawImage(*m_picture, Toolkit::Rectangle((area.Width - w) / 2, (area.Height - h) / 2, w, h));
    }
    if (m_object) {
        Toolkit::Font font("MS UI Gothic", 13.0f, Toolkit::FontStyle::Regular, Toolkit::GraphicsUnit::Pixel);
        Toolkit::StringFormat format;
        format.Alignment = Toolkit::StringAlignment::Center;
        format.LineAlignment = Toolkit::StringAlignment::Center;
        const Toolkit::SolidBrush brush(Toolkit::Color::FromArgb(230, 232, 238));
        // The name is centred in the strip that starts where the picture area ends.
        g.DrawString(m_object->DisplayName(), font, brush,
                     Toolkit::RectangleF(0.0f, float(area.Height), float(client.Width), float(CaptionHeight)), &format);
    }
    Toolkit::Form::OnPaint(e);
}

}  // namespace Demo
