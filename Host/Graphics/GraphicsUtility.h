#pragma once
// Small drawing helpers of the host.
#include "Toolkit/Geometry.h"

namespace Host {

class GraphicsUtility {
public:
    GraphicsUtility() = delete;

    // The largest rectangle inside bounds with the proportions of size, centred in bounds. Empty
    // (at the centre of bounds) when size or bounds has no area.
    static Toolkit::RectangleF GetLettorBoxRectangle(Toolkit::SizeF size, Toolkit::RectangleF bounds);
};

}  // namespace Host
