/*
 * Geometry helpers for anchoring and docking. Measure records a child's distance from each edge of
 * the display rectangle. Anchor applies those distances to a new display rectangle, one axis at a
 * time. Dock places one docked child in the space still free, and Remaining returns what is left
 * after it. Calling the two in turn for each docked child lays them out one after another.
 */
#include "Toolkit/Layout.h"

#include <algorithm>

namespace Toolkit::LayoutEngine {

AnchorDistances Measure(const Rectangle& display, const Rectangle& child) {
    return {child.X - display.X, child.Y - display.Y, display.Right() - child.Right(), display.Bottom() - child.Bottom()};
}

namespace {
// One axis: start and length of the child along it.
void AnchorAxis(bool nearEdge, bool farEdge, int nearDist, int farDist, int displayStart, int displayLength,
                int childLength, int& start, int& length) {
    // Anchored to both edges, the child stretches. For example, with a 300 length and distances 10
    // and 20, it starts 10 in and is 270 long.
    length = childLength;
    if (nearEdge && farEdge) {
        start = displayStart + nearDist;
        // A display shorter than both distances gives length 0, never a negative one.
        length = std::max(0, displayLength - nearDist - farDist);
    } else if (farEdge) {
        start = displayStart + displayLength - farDist - childLength;
    } else if (nearEdge) {
        start = displayStart + nearDist;
    } else {
        // Unanchored, the child keeps its length and shares the extra space evenly. For example,
        // 300 - (10 + 100 + 20) = 170 gives a start 95 in. Integer halving rounds toward zero, and
        // a negative slack moves the child back toward the near side.
        int slack = displayLength - (nearDist + childLength + farDist);
        start = displayStart + nearDist + slack / 2;
    }
}
}  // namespace

Rectangle Anchor(AnchorStyles anchor, const AnchorDistances& d, const Rectangle& display, Size childSize) {
    Rectangle r;
    AnchorAxis(HasFlag(anchor, AnchorStyles::Left), HasFlag(anchor, AnchorStyles::Right), d.Left, d.Right, display.X,
               display.Width, childSize.Width, r.X, r.Width);
    AnchorAxis(HasFlag(anchor, AnchorStyles::Top), HasFlag(anchor, AnchorStyles::Bottom), d.Top, d.Bottom, display.Y,
               display.Height, childSize.Height, r.Y, r.Height);
    return r;
}

Rectangle Dock(DockStyle dock, const Rectangle& rem, Size s) {
    switch (dock) {
        case DockStyle::Top: return {rem.X, rem.Y, rem.Width, s.Height};
        case DockStyle::Bottom: return {rem.X, rem.Bottom() - s.Height, rem.Width, s.Height};
        case DockStyle::Left: return {rem.X, rem.Y, s.Width, rem.Height};
        case DockStyle::Right: return {rem.Right() - s.Width, rem.Y, s.Width, rem.Height};
        case DockStyle::Fill: return rem;
        case DockStyle::None: break;
    }
    // DockStyle::None keeps the child's own size at the top-left of the remaining area.
    return {rem.X, rem.Y, s.Width, s.Height};
}

Rectangle Remaining(DockStyle dock, const Rectangle& rem, const Rectangle& taken) {
    Rectangle r = rem;
    switch (dock) {
        case DockStyle::Top:
            // The free area starts below the taken rectangle, but never past the bottom of the
            // remaining area, so its height is at least 0.
            r.Y = std::min(rem.Bottom(), taken.Bottom());
            r.Height = std::max(0, rem.Bottom() - r.Y);
            break;
        case DockStyle::Bottom:
            r.Height = std::max(0, std::max(rem.Y, taken.Y) - rem.Y);
            break;
        case DockStyle::Left:
            r.X = std::min(rem.Right(), taken.Right());
            r.Width = std::max(0, rem.Right() - r.X);
            break;
        case DockStyle::Right:
            // Right and Bottom docking only shrink the free area, up to where the taken rectangle
            // starts.
            r.Width = std::max(0, std::max(rem.X, taken.X) - rem.X);
            break;
        case DockStyle::Fill:
        // Fill and None take no space, so any child docked after a Fill child still gets the same
        // area.
        case DockStyle::None:
            break;
    }
    return r;
}

}  // namespace Toolkit::LayoutEngine
