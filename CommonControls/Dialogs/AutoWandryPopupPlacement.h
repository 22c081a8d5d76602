#pragma once
// Where the auto-browse puts the service's popup: the item is floated in front of the camera,
// magnified so that its picture fills the popup's size (letter-boxed), with its thumbnail's centre on
// the line of sight; the popup's rectangle then lies exactly over the magnified item.
#include "Toolkit/Geometry.h"
#include "Toolkit/Geometry3D.h"

namespace CommonControls {

struct AutoWandryPopupPlacement {
    double Ratio = 2.0;
    Toolkit::Size MagnifiedSize;
    Toolkit::Point Location;  // screen
};

class AutoWandryPopupGeometry {
public:
    // The largest rectangle of size's shape inside bounds, centred (integer sizes, truncated).
    static Toolkit::Rectangle LetterBoxRectangle(Toolkit::Size size, const Toolkit::Rectangle& bounds);
    // itemSize: the grid view's item size; thumbnailBounds: where the thumbnail lies inside the item;
    // popupSize: what the service's popup wants; viewCentre: the grid view's centre on the screen.
    static AutoWandryPopupPlacement Place(const Toolkit::Size3D& itemSize, const Toolkit::Rectangle& thumbnailBounds,
                                          Toolkit::Size popupSize, Toolkit::Point viewCentre);
};

}  // namespace CommonControls
