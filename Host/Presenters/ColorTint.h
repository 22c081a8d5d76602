#pragma once
// Applies a 5x5 colour matrix to a plain colour, as image attributes do to pixels, so that drawn
// shapes and text darken with depth together with the pictures.
#include "Toolkit/Color.h"
#include "Toolkit/ColorMatrix.h"

namespace Host {

class ColorTint {
public:
    // [r g b a 1] x M with channels in 0..1, clamped, rounded to the nearest 8-bit value.
    static Toolkit::Color Apply(Toolkit::Color color, const Toolkit::ColorMatrix& matrix);
};

}  // namespace Host
