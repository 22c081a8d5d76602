/*
 * Multiplies the colour as a row vector by the matrix, reading m(i, j) as input i into output j;
 * the identity returns the colour unchanged.
 */
#include "Host/Presenters/ColorTint.h"

#include <algorithm>
#include <cmath>

namespace Host {

Toolkit::Color ColorTint::Apply(Toolkit::Color color, const Toolkit::ColorMatrix& m) {
    if (m.IsIdentity()) return color;
    const double in[5] = {color.R() / 255.0, color.G() / 255.0, color.B() / 255.0, color.A() / 255.0, 1.0};
    int out[4];
    for (int j = 0; j < 4; ++j) {
        double v = 0;
        for (int i = 0; i < 5; ++i) v += in[i] * m(i, j);
        out[j] = static_cast<int>(std::lround(std::clamp(v, 0.0, 1.0) * 255));
    }
    // Outputs are r, g, b, a; e.g. grey 128 under a 0.5 diagonal becomes 64.
    return Toolkit::Color::FromArgb(out[3], out[0], out[1], out[2]);
}

}  // namespace Host
