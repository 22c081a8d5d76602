#pragma once
// The arithmetic of the default layout: docking and anchoring of child rectangles inside a
// parent's display rectangle. Control::PerformLayout applies it; kept free of windows so that it can
// be reasoned about (and tested) on its own.
#include "Toolkit/ControlEnums.h"
#include "Toolkit/Geometry.h"

namespace Toolkit::LayoutEngine {

// Distances of a child's edges from the display rectangle's edges, recorded when the child's
// bounds were last set from outside the layout.
struct AnchorDistances {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;
};

AnchorDistances Measure(const Rectangle& display, const Rectangle& child);

// The child's bounds for the display rectangle: anchored to both opposite edges it stretches, to one
// edge it keeps that distance, to neither it keeps its size and moves by half the size change.
Rectangle Anchor(AnchorStyles anchor, const AnchorDistances& distances, const Rectangle& display, Size childSize);

// The bounds a docked child asks for within the remaining area (Fill takes all of it).
Rectangle Dock(DockStyle dock, const Rectangle& remaining, Size childSize);
// Shrinks the remaining area by the bounds the docked child finally took.
Rectangle Remaining(DockStyle dock, const Rectangle& remaining, const Rectangle& taken);

}  // namespace Toolkit::LayoutEngine
