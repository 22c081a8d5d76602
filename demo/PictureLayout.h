#pragma once
// Where a picture goes inside a box: as large as fits, proportions kept, centred. Pictures smaller
// than the box are enlarged only when allowed (a viewer does not blow small photos up into mush).
#include <algorithm>

#include "Toolkit/Geometry.h"

namespace Demo {

inline Toolkit::Rectangle FitPicture(Toolkit::Size picture, const Toolkit::Rectangle& box, bool enlarge) {
    if (picture.Width <= 0 || picture.Height <= 0 || box.Width <= 0 || box.Height <= 0) return {box.X, box.Y, 0, 0};
    double scale = std::min(double(box.Width) / picture.Width, double(box.Height) / picture.Height);
    if (!enlarge) scale = std::min(scale, 1.0);
    const int w = std::max(1, int(picture.Width * scale + 0.5));
    const int h = std::max(1, int(picture.Height * scale + 0.5));
    return {box.X + (box.Width - w) / 2, box.Y + (box.Height - h) / 2, w, h};
}

}  // namespace Demo
