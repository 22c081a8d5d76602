#pragma once
// A window shape from a bitmap and a key colour: the interior of one polygon that follows the outer
// outline of the first shape of non-key pixels (rows from the top, each from the left). The outline
// is approximate by design: a south-east corner is cut along a diagonal, holes stay filled, and
// shapes to the right of or below the first one are left out.
//
// Pixel (x, y) covers the unit square whose top-left corner is the point (x, y); the vertices are
// such corner points. A key pixel matches the key colour in all four channels; a bitmap of 24 bits
// reads every pixel with alpha 255, so a key with alpha below 255 matches nothing in it. Our bitmaps
// keep premultiplied pixels, so every fully transparent pixel reads as transparent black
// (0x00000000): to cut those away use that colour as the key; `Color::Transparent()` (transparent
// white) matches none of them.
#include <optional>
#include <vector>

#include "Toolkit/Bitmap.h"
#include "Toolkit/Color.h"
#include "Toolkit/Geometry.h"
#include "Toolkit/Region.h"

namespace Toolkit {
class Control;
}

namespace CommonControls {

class ImageRegion {
public:
    ImageRegion() = delete;

    // The outline's vertices, in order; empty when every pixel is a key pixel. The walk stops when it
    // comes back to the start corner, and also when it would repeat a step (a one-pixel run with
    // nothing below its first pixel never returns to the start) or finds no neighbour (a lone pixel).
    static std::vector<Toolkit::Point> TraceOutline(Toolkit::Bitmap& image, Toolkit::Color colorKey);

    // The region inside the outline, or none when the bitmap has no non-key pixel. A walk too short
    // for a polygon (fewer than three vertices) gives the pixels it visited. `control` is not used.
    static std::optional<Toolkit::Region> GetImageRegion(const Toolkit::Control* control, Toolkit::Bitmap& image,
                                                         Toolkit::Color colorKey);

private:
    struct Trace {
        std::vector<Toolkit::Point> vertices;
        std::vector<Toolkit::Point> pixels;  // the pixels walked, start first
    };
    static Trace Walk(Toolkit::Bitmap& image, Toolkit::Color colorKey);
};

}  // namespace CommonControls
