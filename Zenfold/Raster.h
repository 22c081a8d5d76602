#pragma once
// The compositor's pixel kernels over premultiplied ARGB words (0xAARRGGBB).
//
// Every kernel takes a clip rectangle and writes only inside it, and what it writes at a pixel depends
// only on the pixel's position and the primitive, never on the clip: drawing a primitive in several
// clipped pieces gives exactly the pixels of one unclipped draw. The occlusion culling relies on it.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "Toolkit/Geometry.h"

namespace Zenfold::Raster {

struct Target {
    std::uint32_t* Pixels = nullptr;
    int Width = 0;
    int Height = 0;
    std::ptrdiff_t Stride = 0;  // in pixels
    Toolkit::Rectangle Bounds() const { return {0, 0, Width, Height}; }
};

struct Source {
    const std::uint32_t* Pixels = nullptr;
    int Width = 0;
    int Height = 0;
    std::ptrdiff_t Stride = 0;     // in pixels
    std::uint32_t AlphaOr = 0;     // 0xFF000000 for sources whose alpha byte is meaningless (opaque RGB)
    bool IsValid() const { return Pixels && Width > 0 && Height > 0; }
};

// Reused per-draw tables, so that a frame allocates nothing once warm.
struct Scratch {
    std::vector<std::int32_t> ColumnIndex;
    std::vector<std::uint32_t> ColumnWeight;
    std::vector<std::uint64_t> ColumnWeight4;  // the weight once per channel, for the vector path
    std::vector<std::uint32_t> Rows[2];        // two source rows filtered across, for the vector path
};

// 0xAARRGGBB straight colour to premultiplied.
std::uint32_t Premultiply(std::uint32_t argb);
// Blends premultiplied src over dst.
inline std::uint32_t BlendOver(std::uint32_t src, std::uint32_t dst) {
    std::uint32_t inv = 255u - (src >> 24);
    if (inv == 0) return src;
    // Per channel dst * inv / 255 with exact rounding, two channels a time.
    std::uint32_t rb = (dst & 0x00FF00FFu) * inv + 0x00800080u;
    rb = ((rb + ((rb >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
    std::uint32_t ag = ((dst >> 8) & 0x00FF00FFu) * inv + 0x00800080u;
    ag = (ag + ((ag >> 8) & 0x00FF00FFu)) & 0xFF00FF00u;
    return src + (rb | ag);
}

// Fills clip ∩ target with a premultiplied colour (blended when translucent).
void Fill(const Target& target, const Toolkit::Rectangle& clip, std::uint32_t premultiplied);

// The bilinear row kernels of opaque draws. The vector ones give the scalar one's pixels (each channel
// at most 1 apart); the best one the processor runs is chosen on first use.
enum class Kernel : std::uint8_t { Scalar, Sse2, Avx2 };
Kernel ActiveKernel();
// Whether this processor (and this build) can run k.
bool KernelSupported(Kernel k);
// Uses k for later draws (for tests and benchmarks); false, and no change, when it is not supported.
bool UseKernel(Kernel k);

// Draws source scaled into dest, only inside clip ∩ target: 1:1 when the sizes match, else bilinear
// with pixel-centre sampling and clamped edges. opaque: every source pixel has alpha 255, so pixels
// are written instead of blended.
void DrawImage(const Target& target, const Source& source, const Toolkit::Rectangle& dest,
               const Toolkit::Rectangle& clip, bool opaque, Scratch& scratch);

// A one-pixel line, both end pixels included (Bresenham), only inside clip ∩ target.
void DrawLine(const Target& target, Toolkit::Point a, Toolkit::Point b, std::uint32_t premultiplied,
              const Toolkit::Rectangle& clip);

// The next smaller level: half the size (at least 1), each pixel the rounded mean of a 2x2 block.
// Returns the new width and height through w and h.
void Halve(const Source& source, std::vector<std::uint32_t>& out, int& w, int& h);

// Counts the pixels a primitive writes inside clip (for the frame statistics).
inline std::int64_t Area(const Toolkit::Rectangle& r) { return r.IsEmpty() ? 0 : std::int64_t(r.Width) * r.Height; }

}  // namespace Zenfold::Raster
