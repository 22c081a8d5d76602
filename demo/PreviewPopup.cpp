/*
 * A borderless, topmost popup that shows a larger preview beside an item's screen rectangle.
 * ShowFor takes the object and the item's bounds, shows its thumbnail at once and asks a weakly
 * held ThumbnailLoader for a sharper picture, which OnSharpPicture swaps in. PlaceAndSize sizes
 * the window to the picture plus border and caption, then PlaceBeside puts it next to the item
 * within the screen's working area. A shared token in m_pictureRequest ties each callback to the
 * current object. Moving the pointer onto the popup hides it.
 */
#include "PreviewPopup.h"

#include <algorithm>

#include "PictureLayout.h"
#include "Toolkit/Brush.h"
#include "Toolkit/Graphics.h"
#include "Toolkit/Pen.h"
#include "Toolkit/Screen.h"
#include "Toolkit/StringFormat.h"

namespace Demo {

namespace {
constexpr int kGap = 8;
}

PreviewPopup::PreviewPopup() {
    SetName("PreviewPopup");
    SetFormBorderStyle(Toolkit::FormBorderStyle::None);
    SetControlBox(false);
    SetShowInTaskbar(false);
    SetTopMost(true);
    SetStartPosition(Toolkit::FormStartPosition::Manual);
    SetBackColor(Toolkit::Color::FromArgb(30, 34, 40));
    SetForeColor(Toolkit::Color::FromArgb(236, 240, 244));
    SetFont(Toolkit::Font("MS UI Gothic", 12.0f));
    SetStyle(Toolkit::ControlStyles::AllPaintingInWmPaint | Toolkit::ControlStyles::UserPaint |
                 Toolkit::ControlStyles::OptimizedDoubleBuffer,
             true);
    // The starting size is a square picture box with borders and caption; PlaceAndSize replaces it
    // on each ShowFor.
    SetClientSize({PictureBox + 2 * Border, PictureBox + 2 * Border + CaptionHeight});
}

PreviewPopup::~PreviewPopup() { Dispose(); }

// Tries the right of the item, then the left, then pins the popup to the area's right edge over
// the item. With an area 1920 wide, an item at X 1700 and 100 wide, and a popup 300 wide, the
// right gives 1808 + 300 > 1920, so x = 1700 - 8 - 300 = 1392. The std::max keeps the clamp's
// upper bound at or above area.Y, so a popup taller than the area sits at its top.
Toolkit::Point PreviewPopup::PlaceBeside(Toolkit::Size popup, const Toolkit::Rectangle& item, const Toolkit::Rectangle& area) {
    int x = item.Right() + kGap;
    if (x + popup.Width > area.Right()) x = item.X - kGap - popup.Width;  // no room on the right
    if (x < area.X) x = std::max(area.X, area.Right() - popup.Width);     // nor on the left: overlap
    int y = item.Y + item.Height / 2 - popup.Height / 2;
    y = std::clamp(y, area.Y, std::max(area.Y, area.Bottom() - popup.Height));
    return {x, y};
}

// Only a weak reference is kept, and it is locked for each request.
void PreviewPopup::SetPictureLoader(std::shared_ptr<PhotoLibrary::ThumbnailLoader> loader) { m_loader = loader; }

void PreviewPopup::ShowFor(Host::MediaObjectPtr obj, const Toolkit::Rectangle& itemScreenBounds) {
    if (!obj) {
        HidePreview();
        return;
    }
    // Showing the same object again after its sharp picture has arrived only moves the popup;
    // otherwise the picture is fetched again.
    const bool sameObject = obj == m_object;
    m_object = std::move(obj);
    m_itemScreenBounds = itemScreenBounds;
    if (!sameObject || !m_sharp) {
        // The thumbnail in memory is what the grid shows; a picture still loading shows its name only.
        m_picture = m_object->GetThumbnail();
        m_sharp = false;
        m_pictureRequest.reset();
        const std::string path = m_object->PathText();
        if (auto loader = m_loader.lock(); loader && !path.empty()) {
            // The shared int is a token whose lifetime is all that matters. A callback acts only
            // while m_pictureRequest still owns it, so resetting the token (a new object, hiding,
            // disposal) makes earlier callbacks do nothing.
            m_pictureRequest = std::make_shared<int>(0);
            std::weak_ptr<int> request = m_pictureRequest;
            loader->RequestPicture(path, PictureBox, request, [this, request](std::shared_ptr<Toolkit::Bitmap> picture) {
                // The request dies with the popup and with every change of object.
                if (!request.expired()) OnSharpPicture(std::move(picture));
            });
        }
    }
    PlaceAndSize();
    Invalidate();
    // The popup is placed and sized first, so it first appears in its final place.
    if (!Visible()) Show();
}

void PreviewPopup::OnSharpPicture(std::shared_ptr<Toolkit::Bitmap> picture) {
    m_pictureRequest.reset();
    // A null result leaves the current picture and the unsharp state unchanged.
    if (!picture || !m_object) return;  // unreadable: the thumbnail (or placeholder) stays
    m_picture = std::move(picture);
    m_sharp = true;
    PlaceAndSize();
    Invalidate();
}

void PreviewPopup::PlaceAndSize() {
    // Without a picture, a 4:3 area PictureBox wide is reserved.
    Toolkit::Size pictureSize{PictureBox, PictureBox * 3 / 4};
    // The picture is fitted into a PictureBox square, enlarged if small, so a 1200x800 picture
    // takes the full width and two thirds of it in height. The width below is kept at 200 or more
    // so the caption has room.
    if (m_picture) pictureSize = FitPicture(m_picture->GetSize(), {0, 0, PictureBox, PictureBox}, true).GetSize();
    const Toolkit::Size size{std::max(pictureSize.Width, 200) + 2 * Border, pictureSize.Height + 2 * Border + CaptionHeight};
    SetClientSize(size);
    const Toolkit::Rectangle area = Toolkit::Screen::FromPoint(m_itemScreenBounds.Location()).WorkingArea();
    // Size() is read after SetClientSize so the whole window is placed; the screen is the one
    // holding the item's top-left corner.
    SetLocation(PlaceBeside(Size(), m_itemScreenBounds, area));
}

void PreviewPopup::HidePreview() {
    m_object.reset();
    m_picture.reset();
    m_sharp = false;
    m_pictureRequest.reset();
    // Everything is cleared, so a later ShowFor of the same object loads its picture again.
    if (Visible()) Hide();
}

void PreviewPopup::Dispose(bool disposing) {
    // Dropping the token makes any later callback ignore this popup.
    if (disposing) m_pictureRequest.reset();
    Toolkit::Form::Dispose(disposing);
}

void PreviewPopup::OnMouseEnter(Toolkit::EventArgs& e) {
    Toolkit::Form::OnMouseEnter(e);
    // The pointer reaching the popup hides it at once.
    HidePreview();
}

void PreviewPopup::OnPaint(Toolkit::PaintEventArgs& e) {
    Toolkit::Graphics& g = e.Graphics();
    const Toolkit::Rectangle area = ClientRectangle();
    g.Clear(BackColor());
    // The picture gets the client area inside the border and above the caption strip.
    const Toolkit::Rectangle pictureArea(Border, Border, area.Width - 2 * Border, area.Height - 2 * Border - CaptionHeight);
    if (m_picture) {
        g.SetInterpolationMode(Toolkit::InterpolationMode::HighQualityBilinear);
        g.DrawImage(*m_picture, FitPicture(m_picture->GetSize(), pictureArea, true));
    }
    if (m_object) {
        Toolkit::StringFormat format;
        format.Alignment = Toolkit::StringAlignment::Center;
        format.LineAlignment = Toolkit::StringAlignment::Center;
        format.Trimming = Toolkit::StringTrimming::EllipsisCharacter;
        // The name stays on one line and is cut with an ellipsis when too long.
        format.FormatFlags = Toolkit::StringFormatFlags::NoWrap;
        Toolkit::SolidBrush brush(ForeColor());
        g.DrawString(m_object->DisplayName(), Font(), brush,
                     Toolkit::RectangleF(float(Border), float(area.Height - CaptionHeight - Border / 2), float(area.Width - 2 * Border),
                                         float(CaptionHeight)),
                     &format);
    }
    Toolkit::Pen frame(Toolkit::Color::FromArgb(90, 150, 200));
    // One pixel is taken off the width and height so the right and bottom edges of the frame fall
    // inside the client area.
    g.DrawRectangle(frame, Toolkit::Rectangle(0, 0, area.Width - 1, area.Height - 1));
}

}  // namespace Demo
