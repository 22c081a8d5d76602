#pragma once
// Direct access to a bitmap's pixels for software compositors (the 3D screen draws its frames with
// its own kernels). Pixels are 32-bit words 0xAARRGGBB, premultiplied by alpha (bytes B, G, R, A in
// memory). Nothing is copied when the bitmap already keeps that layout.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace Toolkit {

class Bitmap;

struct ConstPixels {
    const std::uint32_t* Scan0 = nullptr;
    int Width = 0;
    int Height = 0;
    std::ptrdiff_t Stride = 0;  // in pixels
    // The bitmap keeps opaque RGB: its alpha bytes mean nothing and must be read as 255.
    bool OpaqueStorage = false;
};

struct MutablePixels {
    std::uint32_t* Scan0 = nullptr;
    int Width = 0;
    int Height = 0;
    std::ptrdiff_t Stride = 0;  // in pixels
    bool OpaqueStorage = false;  // write opaque pixels only
};

// Valid while the bitmap lives and its pixels do not change. A bitmap kept in another layout is
// converted into scratch, and the view points there.
ConstPixels ReadPremultipliedPixels(const Bitmap& bitmap, std::vector<std::uint32_t>& scratch);

// For writing in place: null Scan0 when the bitmap keeps a layout that is not 32 bits a pixel.
// Call bitmap.Touch() after writing, so that caches keyed by Generation() notice.
MutablePixels WritePremultipliedPixels(Bitmap& bitmap);

}  // namespace Toolkit
