#pragma once
// Procedural pictures of the host: the placeholder card for pictures that cannot be loaded and the
// sample artwork of generated objects. Drawn with shapes only (digits as seven-segment figures), so
// no font and no application object are needed.
#include <memory>

#include "Toolkit/Bitmap.h"
#include "Toolkit/Color.h"
#include "Toolkit/Geometry.h"

namespace Toolkit {
class Graphics;
}

namespace Host {

class ThumbnailArt {
public:
    // A grey card with a broken-picture mark (a torn frame with a mountain and a crack).
    static std::unique_ptr<Toolkit::Bitmap> CreatePlaceholder(Toolkit::Size size);
    // The sample picture of object `number`: background hue, shape and the number differ per object.
    static std::unique_ptr<Toolkit::Bitmap> CreateSample(int number, Toolkit::Size size);
    // The distinct base colour of sample `number` (golden-angle hue walk).
    static Toolkit::Color SampleColor(int number);
    // Draws a non-negative number as seven-segment digits fitted into bounds.
    static void DrawDigits(Toolkit::Graphics& g, int number, const Toolkit::Rectangle& bounds, Toolkit::Color color);
};

}  // namespace Host
