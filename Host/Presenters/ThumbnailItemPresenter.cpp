/*
 * Renders one grid item as a card: background, fitted thumbnail or an empty frame, an optional
 * caption, a selection border and a command-target corner, in that order so border and mark lie
 * over the picture. Every colour is tinted through the arguments' colour matrix, and the thumbnail
 * through their image attributes. GetThumbnailBounds and FitInto compute the layout, with margin
 * and caption height scaling with item size.
 */
#include "Host/Presenters/ThumbnailItemPresenter.h"

#include <algorithm>
#include <vector>

#include "Host/GridModel/GridView3DItem.h"
#include "Host/GridModel/ItemStates.h"
#include "Host/Media/CaptionVisibility.h"
#include "Host/Presenters/ColorTint.h"
#include "Toolkit/Bitmap.h"
#include "Toolkit/Brush.h"
#include "Toolkit/Font.h"
#include "Toolkit/Graphics.h"
#include "Toolkit/ImageAttributes.h"
#include "Toolkit/Pen.h"
#include "Toolkit/StringFormat.h"

namespace Host {

using Toolkit::Color;
using Toolkit::Rectangle;
using Toolkit::Size;

namespace {

// Items lower than this get no caption.
constexpr int kMinimumCaptionItemHeight = 48;

// A 24th of the shorter side, at least 2: 120 by 160 gives 5.
int MarginFor(Size item) { return std::max(2, std::min(item.Width, item.Height) / 24); }

}  // namespace

// Negative proposed dimensions clamp to 0.
Size ThumbnailItemPresenter::GetItemSize(Size proposed) { return {std::max(0, proposed.Width), std::max(0, proposed.Height)}; }

int ThumbnailItemPresenter::CaptionHeight(int itemHeight) const {
    if (!m_showCaption || itemHeight < kMinimumCaptionItemHeight) return 0;
    // Example: height 140 gives 20; height 48 gives 6, raised to 10; any height of 196 or more
    // gives 28.
    return std::clamp(itemHeight / 7, 10, 28);
}

Rectangle ThumbnailItemPresenter::GetThumbnailBounds(Size itemSize) {
    int margin = MarginFor(itemSize);
    int width = std::max(0, itemSize.Width - 2 * margin);
    // Example: a 120 by 140 item has margin 5 and caption 20, so the thumbnail area is (5, 5, 110,
    // 110), relative to the item's top-left corner.
    int height = std::max(0, itemSize.Height - 2 * margin - CaptionHeight(itemSize.Height));
    return {margin, margin, width, height};
}

Rectangle ThumbnailItemPresenter::FitInto(Size picture, const Rectangle& bounds) {
    // An empty picture or box gives a zero-size rectangle at the box centre.
    if (picture.Width <= 0 || picture.Height <= 0 || bounds.Width <= 0 || bounds.Height <= 0)
        return {bounds.X + bounds.Width / 2, bounds.Y + bounds.Height / 2, 0, 0};
    // Example: a 400 by 300 picture in a 100 by 100 box scales by 0.25 to 100 by 75 and sits 12
    // pixels down; each side stays between 1 and the box side.
    double scale = std::min(static_cast<double>(bounds.Width) / picture.Width, static_cast<double>(bounds.Height) / picture.Height);
    int w = std::clamp(static_cast<int>(picture.Width * scale), 1, bounds.Width);
    int h = std::clamp(static_cast<int>(picture.Height * scale), 1, bounds.Height);
    return {bounds.X + (bounds.Width - w) / 2, bounds.Y + (bounds.Height - h) / 2, w, h};
}

void ThumbnailItemPresenter::Present(ItemPresentArgs& e) {
    Toolkit::Graphics& g = e.Graphics();
    const Toolkit::ColorMatrix& m = e.ColorMatrix();
    const Rectangle b = e.Bounds();
    if (b.Width <= 0 || b.Height <= 0) return;
    const int states = e.Item().States();
    const bool selected = ItemStates::IsSelected(states);
    const bool target = ItemStates::IsCommandTarget(states);
    auto tint = [&](Color c) { return ColorTint::Apply(c, m); };

    // Card.
    g.FillRectangle(Toolkit::SolidBrush(tint(selected ? SelectedBackground : NormalBackground)), b);

    // Thumbnail, fitted with its aspect kept, tinted through the image attributes.
    Rectangle thumbBounds = GetThumbnailBounds(b.GetSize());
    // The layout is relative to the item, so it is moved to the item's position.
    thumbBounds.Offset(b.X, b.Y);
    std::shared_ptr<Toolkit::Bitmap> picture;
    // GetThumbnail may load the picture now; an asynchronous source may return null, which draws
    // the empty frame until the picture arrives.
    if (const auto& obj = e.Item().MediaObject()) picture = obj->GetThumbnail();
    if (picture && thumbBounds.Width > 0 && thumbBounds.Height > 0) {
        Rectangle dest = FitInto(picture->GetSize(), thumbBounds);
        // The item is rendered once and then reused, so filtering costs little here and keeps
        // downscaled thumbnails from shimmering.
        g.SetInterpolationMode(Toolkit::InterpolationMode::HighQualityBilinear);
        g.DrawImage(*picture, dest, 0, 0, picture->Width(), picture->Height(), Toolkit::GraphicsUnit::Pixel,
                    &e.ImageAttributes());
    } else if (thumbBounds.Width > 2 && thumbBounds.Height > 2) {
        // Nothing to show yet: a quiet frame where the picture will be.
        Rectangle frame(thumbBounds.X, thumbBounds.Y, thumbBounds.Width - 1, thumbBounds.Height - 1);
        g.DrawRectangle(Toolkit::Pen(tint(Color::FromArgb(255, 90, 92, 98))), frame);
    }

    // Caption.
    int captionHeight = CaptionHeight(b.Height);
    // The caption needs a media object whose HideCaption is false.
    if (captionHeight > 0 && e.Item().MediaObject() && !Host::CaptionVisibility::HideCaption(*e.Item().MediaObject())) {
        int margin = MarginFor(b.GetSize());
        Toolkit::RectangleF captionRect(static_cast<float>(b.X + margin), static_cast<float>(b.Bottom() - margin - captionHeight),
                                        static_cast<float>(b.Width - 2 * margin), static_cast<float>(captionHeight));
        // Font size is 0.62 of the caption height, at least 7 pixels.
        Toolkit::Font font("MS UI Gothic", std::max(7.0f, captionHeight * 0.62f), Toolkit::FontStyle::Regular,
                           Toolkit::GraphicsUnit::Pixel);
        Toolkit::StringFormat format;
        format.Alignment = Toolkit::StringAlignment::Center;
        format.LineAlignment = Toolkit::StringAlignment::Center;
        format.Trimming = Toolkit::StringTrimming::EllipsisCharacter;
        format.FormatFlags = Toolkit::StringFormatFlags::NoWrap;
        g.DrawString(e.Item().MediaObject()->DisplayName(), font, Toolkit::SolidBrush(tint(CaptionText)), captionRect, &format);
    }

    // Selection border, inside the card.
    if (selected) {
        // Border width is a fortieth of the shorter side, at least 2; the inset pen keeps it
        // inside the card.
        int width = std::max(2, std::min(b.Width, b.Height) / 40);
        Toolkit::Pen pen(tint(SelectedBorder), static_cast<float>(width));
        pen.SetAlignment(Toolkit::PenAlignment::Inset);
        g.DrawRectangle(pen, b);
    }

    // Command-target mark: an orange triangle in the top-right corner.
    if (target) {
        // Triangle side is a fifth of the shorter side, at least 8: a 120 by 140 item gets 24.
        int s = std::max(8, std::min(b.Width, b.Height) / 5);
        std::vector<Toolkit::Point> corner = {{b.Right() - s, b.Y}, {b.Right(), b.Y}, {b.Right(), b.Y + s}};
        g.FillPolygon(Toolkit::SolidBrush(tint(CommandTargetMark)), corner);
    }
}

}  // namespace Host
