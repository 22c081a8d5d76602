/*
 * Implements the frame's pure geometry: centring, the pointer confinements for moving and
 * resizing, the size of each grip step and the fallback minimum, with Counts deciding which
 * platform limits apply.
 */
#include "CommonControls/WindowFramework/SubWindowGeometry.h"

#include <algorithm>

namespace CommonControls {

using Toolkit::Point;
using Toolkit::Rectangle;
using Toolkit::Size;

Point SubWindowGeometry::CenterOnOwner(const Rectangle& owner, Size window) {
    // E.g. owner (100,100,800,600) and window 400x300 give (300,250); a window larger than its
    // owner starts left of or above it.
    return {owner.X + (owner.Width - window.Width) / 2, owner.Y + (owner.Height - window.Height) / 2};
}

Rectangle SubWindowGeometry::MoveConfinement(Point clientPoint, const Rectangle& workingArea, Size window) {
    // The working area shifted by the grab point minus half the window: area (0,0,1920,1040),
    // window 400x300 and grab point (100,10) start it at (-100,-140).
    return {clientPoint.X + workingArea.X - window.Width / 2, clientPoint.Y + workingArea.Y - window.Height / 2,
            workingArea.Width, workingArea.Height};
}

Size SubWindowGeometry::EffectiveMinimum(Size platformMinimum, Size fallbackMinimum) {
    return Counts(platformMinimum) ? platformMinimum : fallbackMinimum;
}

Rectangle SubWindowGeometry::ResizeConfinement(Point windowLocation, Size platformMinimum, Size platformMaximum,
                                               Size fallbackMinimum, const Rectangle& workingArea) {
    const Size minimum = EffectiveMinimum(platformMinimum, fallbackMinimum);
    // Location (100,50) and minimum 200x150 give origin (300,200); with no maximum and a 1920x1040
    // area the size is 1620x840.
    const Point origin{windowLocation.X + minimum.Width, windowLocation.Y + minimum.Height};
    // Measured to the working area's far edges (not its size from the origin of the desktop), so a
    // window on a second screen or beside a side panel keeps its confinement.
    const Size size = Counts(platformMaximum)
                          ? Size{platformMaximum.Width - minimum.Width, platformMaximum.Height - minimum.Height}
                          : Size{workingArea.Right() - origin.X, workingArea.Bottom() - origin.Y};
    if (size.Width <= 0 || size.Height <= 0) return {};
    return {origin.X, origin.Y, size.Width, size.Height};
}

Size SubWindowGeometry::ResizeSize(Point pointer, Point lastPointer, Size lastSize, Size platformMinimum,
                                   Size platformMaximum, Size fallbackMinimum) {
    // Last size 400x300 with the pointer at (500,350), now at (520,340): 420x290 before clamping.
    int w = pointer.X + (lastSize.Width - lastPointer.X);
    int h = pointer.Y + (lastSize.Height - lastPointer.Y);
    const Size minimum = EffectiveMinimum(platformMinimum, fallbackMinimum);
    w = std::max(w, minimum.Width);
    h = std::max(h, minimum.Height);
    if (Counts(platformMaximum)) {
        w = std::min(w, platformMaximum.Width);
        h = std::min(h, platformMaximum.Height);
    }
    // A window never collapses to nothing, whatever the minimum says.
    return {std::max(w, 1), std::max(h, 1)};
}

Size SubWindowGeometry::FallbackMinimumSize(const SubWindowTitleMetrics& m) {
    const int width = m.IconWidth + m.VisibleButtonsWidth + m.TitleLabelX - m.CloseButtonX - m.CloseButtonWidth +
                      m.LeftWidth + m.CenterWidth + m.RightWidth + m.TitleSpaceWidth;
    return {width, m.GripHeight + m.LeftHeight};
}

}  // namespace CommonControls
