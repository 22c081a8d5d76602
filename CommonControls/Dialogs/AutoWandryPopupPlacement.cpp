/*
 * Works out where the auto-browse's popup goes. LetterBoxRectangle fits a shape into bounds. Place
 * uses it to find the magnification at which the item fills the popup's size, then derives the
 * magnified size and the screen location at which the thumbnail's centre meets the view's centre.
 */
#include "CommonControls/Dialogs/AutoWandryPopupPlacement.h"

#include <algorithm>

namespace CommonControls {

Toolkit::Rectangle AutoWandryPopupGeometry::LetterBoxRectangle(Toolkit::Size size, const Toolkit::Rectangle& bounds) {
    if (size.Width <= 0 || size.Height <= 0 || bounds.Width <= 0 || bounds.Height <= 0) return {bounds.X, bounds.Y, 0, 0};
    // The smaller of the two axis scales keeps the whole shape inside; e.g. size 200×100 in bounds
    // 0,0,400,400 gives scale 2, a 400×200 result at x 0, y (400-200)/2 = 100.
    const double scale = std::min(double(bounds.Width) / size.Width, double(bounds.Height) / size.Height);
    const int width = int(size.Width * scale);
    const int height = int(size.Height * scale);
    return {bounds.X + (bounds.Width - width) / 2, bounds.Y + (bounds.Height - height) / 2, width, height};
}

AutoWandryPopupPlacement AutoWandryPopupGeometry::Place(const Toolkit::Size3D& itemSize,
                                                        const Toolkit::Rectangle& thumbnailBounds, Toolkit::Size popupSize,
                                                        Toolkit::Point viewCentre) {
    AutoWandryPopupPlacement placement;
    const double iw = itemSize.X;
    const double ih = itemSize.Y;
    const Toolkit::Rectangle r = LetterBoxRectangle({int(iw), int(ih)}, {0, 0, popupSize.Width, popupSize.Height});
    // An empty item or popup leaves the default magnification rather than a ratio of 0 or infinity.
    if (iw > 0 && r.Width > 0) placement.Ratio = r.Width / iw;
    const double ratio = placement.Ratio;
    placement.MagnifiedSize = {int(iw * ratio), int(ih * ratio)};
    // The thumbnail's centre, not the item's, is put on the line of sight.
    const int offset = int((ih - (thumbnailBounds.Bottom() + thumbnailBounds.Y)) * -0.5 * ratio);
    // Centred across the view; vertically the offset (the thumbnail centre's distance below the
    // item's centre, magnified) moves the top up. E.g. ih 100, thumbnail Y 50 and Bottom 90, ratio
    // 2: offset = (100-140)×-0.5×2 = 40.
    placement.Location = {viewCentre.X - placement.MagnifiedSize.Width / 2,
                          viewCentre.Y + (placement.MagnifiedSize.Height / -2 - offset)};
    return placement;
}

}  // namespace CommonControls
