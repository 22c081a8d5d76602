/*
 * Implements the raster kernels: solid fills, image draws that copy 1:1 or scale bilinearly,
 * one-pixel lines and 2x2 reduction. A scaled draw asks Sample once for every destination column's
 * left source index and weight, which are kept in Scratch. It then asks once per destination row
 * for the source row and vertical weight. Opaque draws from sources wider than one pixel run the
 * SSE2 or AVX2 row kernels unless Scalar is selected; these filter each source row across once,
 * then blend rows down, while everything else runs a scalar per-pixel loop. The kernel in use is
 * one process-wide atomic, set by a processor check on first use.
 */
#include "Zenfold/Raster.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include <atomic>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
// Marks only that the AVX2 functions are compiled, each with its own target attribute; BestKernel
// decides at run time whether they are used.
#define ZENFOLD_HAVE_AVX2_KERNEL 1
#endif

namespace Zenfold::Raster {

namespace {

using Toolkit::Rectangle;

// a * (256 - w) + b * w, per channel, w in 0..256; two channels a time in 16-bit lanes.
inline std::uint32_t Lerp(std::uint32_t a, std::uint32_t b, std::uint32_t w) {
    std::uint32_t iw = 256u - w;
    // Each 16-bit lane holds one channel and peaks at 255 * 256 = 65280, so red never carries into
    // blue's lane. The result truncates: a = 0, b = 255, w = 128 gives 127.
    std::uint32_t rb = ((a & 0x00FF00FFu) * iw + (b & 0x00FF00FFu) * w) >> 8;
    // Alpha and green are left unshifted; the 0xFF00FF00 mask keeps each lane's high byte, which
    // is the same as >> 8 then << 8.
    std::uint32_t ag = ((a >> 8) & 0x00FF00FFu) * iw + ((b >> 8) & 0x00FF00FFu) * w;
    return (rb & 0x00FF00FFu) | (ag & 0xFF00FF00u);
}

#if defined(__SSE2__)
// The same arithmetic as Lerp, two pixels at a time in 16-bit lanes (bit-identical results).
inline __m128i Widen2(std::uint32_t p0, std::uint32_t p1) {
    return _mm_unpacklo_epi8(_mm_unpacklo_epi32(_mm_cvtsi32_si128(int(p0)), _mm_cvtsi32_si128(int(p1))),
                             _mm_setzero_si128());
}
// mullo keeps the low 16 bits, which lose nothing since the sum peaks at 65280, and the logical
// shift matches Lerp's >> 8, hence identical bits. w = 256 fits a lane and yields b.
inline __m128i Lerp2(__m128i a, __m128i b, __m128i w) {
    const __m128i iw = _mm_sub_epi16(_mm_set1_epi16(256), w);
    return _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(a, iw), _mm_mullo_epi16(b, w)), 8);
}

// The across half of an opaque bilinear draw, for one source row: out[x] = Lerp(row[cx[x]], row[cx[x] + 1],
// weight x), written, not blended. w4 holds each column's weight four times (one per channel). Needs
// xStep == 1: each left sample and its neighbour load as one pair.
void HorizontalRow(std::uint32_t* out, int count, const std::int32_t* cx, const std::uint64_t* w4,
                   const std::uint32_t* row, std::uint32_t ao) {
    const __m128i vao = _mm_set1_epi32(int(ao));
    const __m128i zero = _mm_setzero_si128();
    int x = 0;
    for (; x + 1 < count; x += 2) {
        const __m128i w = _mm_loadu_si128(reinterpret_cast<const __m128i*>(w4 + x));
        // Each 64-bit load takes a left sample and its neighbour; interleaving the two gives [L0
        // L1 R0 R1], so the low widening yields both left pixels and the high one both right
        // pixels, in the order of the weights at w4 + x.
        const __m128i t = _mm_or_si128(_mm_unpacklo_epi32(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(row + cx[x])),
                                                          _mm_loadl_epi64(reinterpret_cast<const __m128i*>(row + cx[x + 1]))),
                                       vao);
        const __m128i p = Lerp2(_mm_unpacklo_epi8(t, zero), _mm_unpackhi_epi8(t, zero), w);
        _mm_storel_epi64(reinterpret_cast<__m128i*>(out + x), _mm_packus_epi16(p, p));
    }
    // An odd count leaves one column for the scalar Lerp; the low 16 bits of w4 hold the plain
    // weight.
    for (; x < count; ++x) out[x] = Lerp(row[cx[x]] | ao, row[cx[x] + 1] | ao, std::uint32_t(w4[x] & 0xFFFFu));
}

// The down half: d[x] = Lerp(a[x], b[x], wy), four pixels at a time.
void VerticalRow(std::uint32_t* d, int count, const std::uint32_t* a, const std::uint32_t* b, std::uint32_t wy) {
    const __m128i vy = _mm_set1_epi16(short(wy));
    const __m128i zero = _mm_setzero_si128();
    int x = 0;
    for (; x + 3 < count; x += 4) {
        const __m128i va = _mm_loadu_si128(reinterpret_cast<const __m128i*>(a + x));
        const __m128i vb = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + x));
        // unpacklo widens pixels 0-1, unpackhi pixels 2-3, and packus(lo, hi) restores that order
        // without a reshuffle.
        const __m128i lo = Lerp2(_mm_unpacklo_epi8(va, zero), _mm_unpacklo_epi8(vb, zero), vy);
        const __m128i hi = Lerp2(_mm_unpackhi_epi8(va, zero), _mm_unpackhi_epi8(vb, zero), vy);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + x), _mm_packus_epi16(lo, hi));
    }
    for (; x < count; ++x) d[x] = Lerp(a[x], b[x], wy);
}
#endif

#if defined(ZENFOLD_HAVE_AVX2_KERNEL)
// Only the marked functions are built for AVX2, so the rest of the file still runs on processors
// without it; these must run only once BestKernel has reported AVX2.
#define ZENFOLD_AVX2 __attribute__((target("avx2")))
// Lerp2 on four pixels: the same 16-bit lane arithmetic in both 128-bit halves.
ZENFOLD_AVX2 inline __m256i Lerp4(__m256i a, __m256i b, __m256i w) {
    const __m256i iw = _mm256_sub_epi16(_mm256_set1_epi16(256), w);
    return _mm256_srli_epi16(_mm256_add_epi16(_mm256_mullo_epi16(a, iw), _mm256_mullo_epi16(b, w)), 8);
}
// The two samples of four columns as 64-bit words, [L0 R0 L1 R1 | L2 R2 L3 R3], regrouped to
// [L0 L1 R0 R1 | L2 L3 R2 R3] so that each half widens into a left pair and a right pair.
// Four plain loads: cheaper than a gather on the processors measured.
ZENFOLD_AVX2 inline __m256i Pairs4(const std::uint32_t* row, const std::int32_t* cx, __m256i ao) {
    auto pair = [row](std::int32_t i) { return _mm_loadl_epi64(reinterpret_cast<const __m128i*>(row + i)); };
    const __m128i lo = _mm_unpacklo_epi64(pair(cx[0]), pair(cx[1]));
    const __m128i hi = _mm_unpacklo_epi64(pair(cx[2]), pair(cx[3]));
    const __m256i v = _mm256_inserti128_si256(_mm256_castsi128_si256(lo), hi, 1);
    // _MM_SHUFFLE(3, 1, 2, 0) takes 32-bit elements 0, 2, 1, 3 within each half; the alpha OR
    // covers all eight samples at once.
    return _mm256_or_si256(_mm256_shuffle_epi32(v, _MM_SHUFFLE(3, 1, 2, 0)), ao);
}
ZENFOLD_AVX2 inline __m256i Horizontal4(__m256i t, __m256i w) {
    const __m256i zero = _mm256_setzero_si256();
    // The 256-bit unpacks work per half: low gives L0 L1 | L2 L3, high R0 R1 | R2 R3, lining up
    // with the four weights loaded from w4.
    return Lerp4(_mm256_unpacklo_epi8(t, zero), _mm256_unpackhi_epi8(t, zero), w);
}

// HorizontalRow four pixels at a time.
ZENFOLD_AVX2 void HorizontalRowAvx2(std::uint32_t* out, int count, const std::int32_t* cx, const std::uint64_t* w4,
                                    const std::uint32_t* row, std::uint32_t ao) {
    const __m256i vao = _mm256_set1_epi32(int(ao));
    int x = 0;
    for (; x + 3 < count; x += 4) {
        const __m256i w = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(w4 + x));
        const __m256i p = Horizontal4(Pairs4(row, cx + x, vao), w);
        // Packing per half leaves 64-bit elements [p01, p01, p23, p23]; the permute moves element
        // 2 into slot 1, so the low 128 bits hold pixels 0 to 3 in order.
        const __m256i packed = _mm256_permute4x64_epi64(_mm256_packus_epi16(p, p), _MM_SHUFFLE(3, 1, 2, 0));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x), _mm256_castsi256_si128(packed));
    }
    for (; x < count; ++x) out[x] = Lerp(row[cx[x]] | ao, row[cx[x] + 1] | ao, std::uint32_t(w4[x] & 0xFFFFu));
}

// VerticalRow eight pixels at a time.
ZENFOLD_AVX2 void VerticalRowAvx2(std::uint32_t* d, int count, const std::uint32_t* a, const std::uint32_t* b,
                                  std::uint32_t wy) {
    const __m256i vy = _mm256_set1_epi16(short(wy));
    const __m256i zero = _mm256_setzero_si256();
    int x = 0;
    for (; x + 7 < count; x += 8) {
        const __m256i va = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(a + x));
        const __m256i vb = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(b + x));
        // Per-half unpacks put pixels 0-1 and 4-5 in lo, 2-3 and 6-7 in hi; packus also works per
        // half, so the store receives pixels 0 to 7 in order.
        const __m256i lo = Lerp4(_mm256_unpacklo_epi8(va, zero), _mm256_unpacklo_epi8(vb, zero), vy);
        const __m256i hi = Lerp4(_mm256_unpackhi_epi8(va, zero), _mm256_unpackhi_epi8(vb, zero), vy);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + x), _mm256_packus_epi16(lo, hi));
    }
    for (; x < count; ++x) d[x] = Lerp(a[x], b[x], wy);
}
#endif

// AVX2 needs both the compiled functions and the processor's report; otherwise SSE2 when the build
// targets it, else scalar. KernelSupported calls this too.
Kernel BestKernel() {
#if defined(ZENFOLD_HAVE_AVX2_KERNEL)
    __builtin_cpu_init();
    if (__builtin_cpu_supports("avx2")) return Kernel::Avx2;
#endif
#if defined(__SSE2__)
    return Kernel::Sse2;
#else
    return Kernel::Scalar;
#endif
}

std::atomic<Kernel>& Selected() {
    // A function-local static: BestKernel runs once, on the first call from any thread. Loads and
    // stores are relaxed since only this enum value is shared.
    static std::atomic<Kernel> kernel{BestKernel()};
    return kernel;
}

// Alpha 255 overwrites, the all-zero word leaves d unchanged, and anything else blends over d.
inline void Put(std::uint32_t& d, std::uint32_t s) {
    std::uint32_t a = s >> 24;
    if (a == 255u)
        d = s;
    else if (s != 0)
        d = BlendOver(s, d);
}

// Source sample positions for the destination pixels first..first+count-1 of a span of destLength
// pixels mapped onto sourceLength pixels, pixel centres to pixel centres, edges clamped. Writes the
// left index and the weight (0..256) of the right neighbour; the neighbour is index + step.
void Sample(int first, int count, int destLength, int sourceLength, std::int32_t* index, std::uint32_t* weight,
            int& step) {
    // With one source pixel there is no neighbour, so step and last are 0; otherwise last is the
    // highest left index whose neighbour exists.
    step = sourceLength > 1 ? 1 : 0;
    const int last = sourceLength - 1 - step;
    const std::int64_t num = std::int64_t(sourceLength) << 16;
    const std::int64_t den = std::int64_t(destLength) * 2;
    for (int k = 0; k < count; ++k) {
        std::int64_t i = first + k;
        // f = (i + 0.5) * sourceLength / destLength - 0.5 in 16.16, and the weight keeps the top 8
        // fraction bits (0..255). Example, destLength 4, sourceLength 2: i = 0 gives -16384 (index
        // 0, weight 0), i = 1 gives 16384 (index 0, weight 64), i = 2 gives 49152 (index 0, weight
        // 192), i = 3 gives 81920 (index 1, past last).
        std::int64_t f = ((2 * i + 1) * num) / den - 32768;  // 16.16 source position
        std::int32_t x;
        std::uint32_t w;
        if (f < 0) {
            x = 0;
            w = 0;
        } else {
            x = std::int32_t(f >> 16);
            w = std::uint32_t((f >> 8) & 0xFF);
            if (x > last) {
                x = last < 0 ? 0 : last;
                // Past the last pair, the index is pinned to last and weight 256 selects its
                // neighbour, the final source pixel: i = 3 above becomes index 0, weight 256. With
                // no neighbour the weight is 0.
                w = step ? 256u : 0u;
            }
        }
        index[k] = x;
        weight[k] = w;
    }
}

}  // namespace

Kernel ActiveKernel() { return Selected().load(std::memory_order_relaxed); }

bool KernelSupported(Kernel k) {
    switch (k) {
    case Kernel::Scalar:
        return true;
    case Kernel::Sse2:
#if defined(__SSE2__)
        return true;
#else
        return false;
#endif
    case Kernel::Avx2:
        // Re-runs the processor check instead of reading the selection, so it answers the same
        // after UseKernel picks a lesser kernel.
        return BestKernel() == Kernel::Avx2;
    }
    return false;
}

bool UseKernel(Kernel k) {
    if (!KernelSupported(k)) return false;
    // A DrawImage already running keeps the kernel it loaded at its start.
    Selected().store(k, std::memory_order_relaxed);
    return true;
}

std::uint32_t Premultiply(std::uint32_t argb) {
    std::uint32_t a = argb >> 24;
    if (a == 255u) return argb;
    if (a == 0) return 0;
    auto mul = [a](std::uint32_t c) {
        // Rounded c * a / 255 without dividing. Example c = 255, a = 128: t = 32768, and (32768 +
        // 128) >> 8 = 128.
        std::uint32_t t = c * a + 128u;
        return (t + (t >> 8)) >> 8;
    };
    return (a << 24) | (mul((argb >> 16) & 255u) << 16) | (mul((argb >> 8) & 255u) << 8) | mul(argb & 255u);
}

void Fill(const Target& target, const Rectangle& clip, std::uint32_t color) {
    Rectangle r = Rectangle::Intersect(clip, target.Bounds());
    if (r.IsEmpty()) return;
    for (int y = r.Y; y < r.Bottom(); ++y) {
        std::uint32_t* row = target.Pixels + y * target.Stride + r.X;
        // Opaque colours are stored directly, the all-zero colour leaves the row alone, and others
        // blend per pixel.
        if ((color >> 24) == 255u)
            std::fill(row, row + r.Width, color);
        else if (color != 0)
            for (int x = 0; x < r.Width; ++x) row[x] = BlendOver(color, row[x]);
    }
}

void DrawImage(const Target& target, const Source& source, const Rectangle& dest, const Rectangle& clip, bool opaque,
               Scratch& scratch) {
    if (!source.IsValid() || dest.IsEmpty()) return;
    Rectangle r = Rectangle::Intersect(Rectangle::Intersect(clip, target.Bounds()), dest);
    if (r.IsEmpty()) return;
    const std::uint32_t alphaOr = source.AlphaOr;

    // Equal sizes copy pixel for pixel, the source offset being the clipped rectangle's offset
    // within dest.
    if (source.Width == dest.Width && source.Height == dest.Height) {
        for (int y = r.Y; y < r.Bottom(); ++y) {
            const std::uint32_t* s = source.Pixels + std::ptrdiff_t(y - dest.Y) * source.Stride + (r.X - dest.X);
            std::uint32_t* d = target.Pixels + std::ptrdiff_t(y) * target.Stride + r.X;
            // memcpy only when no alpha has to be forced; otherwise AlphaOr is ORed into each
            // pixel before it is written or blended.
            if (opaque && !alphaOr)
                std::memcpy(d, s, std::size_t(r.Width) * 4);
            else if (opaque)
                for (int x = 0; x < r.Width; ++x) d[x] = s[x] | alphaOr;
            else
                for (int x = 0; x < r.Width; ++x) Put(d[x], s[x] | alphaOr);
        }
        return;
    }

    // Columns are sampled once per draw; starting at r.X - dest.X makes each sample depend on the
    // column's place in dest, not on the clip.
    scratch.ColumnIndex.resize(std::size_t(r.Width));
    scratch.ColumnWeight.resize(std::size_t(r.Width));
    std::int32_t* cx = scratch.ColumnIndex.data();
    std::uint32_t* cw = scratch.ColumnWeight.data();
    int xStep = 0;
    Sample(r.X - dest.X, r.Width, dest.Width, source.Width, cx, cw, xStep);
    const Kernel kernel = ActiveKernel();
#if defined(__SSE2__)
    // The vector kernels load each left sample together with its neighbour, so they need xStep 1.
    // They write rather than blend, so they also need opaque. Everything else, and the Scalar
    // kernel, takes the loop at the end.
    const bool simd = opaque && xStep == 1 && kernel != Kernel::Scalar;
    if (simd) {
        scratch.ColumnWeight4.resize(std::size_t(r.Width));
        // The multiply copies the weight into four 16-bit lanes (64 becomes 0x0040004000400040);
        // weights reach at most 256, so lanes never carry.
        for (int x = 0; x < r.Width; ++x) scratch.ColumnWeight4[std::size_t(x)] = std::uint64_t(cw[x]) * 0x0001000100010001ull;
    }
#endif

#if defined(__SSE2__)
    if (simd) {
        // Across, then down: each source row is filtered across once and kept while the destination
        // rows still need it (two at a time), so that a row shared by neighbouring destination rows
        // (always, when enlarging or shrinking less than 2:1) costs its horizontal pass once. The
        // arithmetic is the scalar loop's below, to the bit.
        std::vector<std::uint32_t>* rows = scratch.Rows;
        // Both rows are sized before filtered hands out pointers into them, so those pointers stay
        // valid for the whole loop.
        rows[0].resize(std::size_t(r.Width));
        rows[1].resize(std::size_t(r.Width));
        // held is the source row in each slot; -1 matches no row, so the first requests always
        // filter.
        std::int32_t held[2] = {-1, -1};
        int older = 0;
        const std::uint64_t* w4 = scratch.ColumnWeight4.data();
        auto filtered = [&](std::int32_t sy, std::int32_t keep) -> const std::uint32_t* {
            for (int k = 0; k < 2; ++k)
                if (held[k] == sy) return rows[k].data();
            // Never evicts keep, the other row the current destination row needs; otherwise the
            // slot filled less recently is reused.
            const int slot = held[0] == keep ? 1 : held[1] == keep ? 0 : older;
            older = 1 - slot;
            held[slot] = sy;
            const std::uint32_t* row = source.Pixels + std::ptrdiff_t(sy) * source.Stride;
#if defined(ZENFOLD_HAVE_AVX2_KERNEL)
            if (kernel == Kernel::Avx2) {
                HorizontalRowAvx2(rows[slot].data(), r.Width, cx, w4, row, alphaOr);
                return rows[slot].data();
            }
#endif
            HorizontalRow(rows[slot].data(), r.Width, cx, w4, row, alphaOr);
            return rows[slot].data();
        };
        for (int y = r.Y; y < r.Bottom(); ++y) {
            std::int32_t sy;
            std::uint32_t wy;
            int yStep = 0;
            // Rows are sampled by the same rule as columns, from y - dest.Y, so vertical placement
            // does not depend on the clip either.
            Sample(y - dest.Y, 1, dest.Height, source.Height, &sy, &wy, yStep);
            std::uint32_t* d = target.Pixels + std::ptrdiff_t(y) * target.Stride + r.X;
            // Top is fetched keeping its partner, and bottom keeping top, so loading bottom cannot
            // evict top. With a one-row source yStep is 0, both are the same row, and blending a
            // row with itself returns it unchanged.
            const std::uint32_t* top = filtered(sy, sy + yStep);
            // Weight 0 means the top row alone, so no second row is filtered.
            if (!wy) {
                std::memcpy(d, top, std::size_t(r.Width) * 4);
                continue;
            }
            const std::uint32_t* bottom = filtered(sy + yStep, sy);
#if defined(ZENFOLD_HAVE_AVX2_KERNEL)
            if (kernel == Kernel::Avx2) {
                VerticalRowAvx2(d, r.Width, top, bottom, wy);
                continue;
            }
#endif
            VerticalRow(d, r.Width, top, bottom, wy);
        }
        return;
    }
#endif

    // Filters the top row and, when wy is non-zero, the bottom row across, then blends them down
    // with the same Lerp as the vector kernels. Without a second source row, yStep is 0 and row1
    // is row0.
    for (int y = r.Y; y < r.Bottom(); ++y) {
        std::int32_t sy;
        std::uint32_t wy;
        int yStep = 0;
        Sample(y - dest.Y, 1, dest.Height, source.Height, &sy, &wy, yStep);
        const std::uint32_t* row0 = source.Pixels + std::ptrdiff_t(sy) * source.Stride;
        const std::uint32_t* row1 = row0 + (yStep ? source.Stride : 0);
        std::uint32_t* d = target.Pixels + std::ptrdiff_t(y) * target.Stride + r.X;
        for (int x = 0; x < r.Width; ++x) {
            const std::int32_t i = cx[x];
            const std::uint32_t w = cw[x];
            std::uint32_t top = Lerp(row0[i] | alphaOr, row0[i + xStep] | alphaOr, w);
            std::uint32_t p = top;
            if (wy) p = Lerp(top, Lerp(row1[i] | alphaOr, row1[i + xStep] | alphaOr, w), wy);
            // Through Put, translucent results blend and all-zero ones leave the target unchanged.
            if (opaque)
                d[x] = p;
            else
                Put(d[x], p);
        }
    }
}

void DrawLine(const Target& target, Toolkit::Point a, Toolkit::Point b, std::uint32_t color, const Rectangle& clip) {
    Rectangle r = Rectangle::Intersect(clip, target.Bounds());
    if (r.IsEmpty() || color == 0) return;
    auto plot = [&](int x, int y) {
        // Clipping each pixel on its own keeps the walked positions the same whatever the clip.
        if (r.Contains(x, y)) Put(target.Pixels[std::ptrdiff_t(y) * target.Stride + x], color);
    };
    if (a.Y == b.Y) {  // horizontal: a span
        if (a.Y < r.Y || a.Y >= r.Bottom()) return;
        // The span is clamped to the clip; one wholly outside leaves x0 above x1 and draws
        // nothing. a == b lands here as a single pixel.
        int x0 = std::max(std::min(a.X, b.X), r.X), x1 = std::min(std::max(a.X, b.X), r.Right() - 1);
        std::uint32_t* row = target.Pixels + std::ptrdiff_t(a.Y) * target.Stride;
        for (int x = x0; x <= x1; ++x) Put(row[x], color);
        return;
    }
    if (a.X == b.X) {  // vertical
        if (a.X < r.X || a.X >= r.Right()) return;
        int y0 = std::max(std::min(a.Y, b.Y), r.Y), y1 = std::min(std::max(a.Y, b.Y), r.Bottom() - 1);
        for (int y = y0; y <= y1; ++y) Put(target.Pixels[std::ptrdiff_t(y) * target.Stride + a.X], color);
        return;
    }
    // Skip lines whose box misses the clip before walking them.
    Rectangle box = Rectangle::FromLTRB(std::min(a.X, b.X), std::min(a.Y, b.Y), std::max(a.X, b.X) + 1,
                                        std::max(a.Y, b.Y) + 1);
    if (!box.IntersectsWith(r)) return;
    long long x = a.X, y = a.Y;
    // 64-bit deltas keep differences of extreme int endpoints from overflowing; dy is negative, as
    // the error term expects.
    const long long dx = std::llabs((long long)b.X - a.X), dy = -std::llabs((long long)b.Y - a.Y);
    const int sx = a.X < b.X ? 1 : -1, sy = a.Y < b.Y ? 1 : -1;
    long long err = dx + dy;
    // e2 >= dy steps x and e2 <= dx steps y, both on a diagonal. Example a = (0, 0), b = (2, 1):
    // dx 2, dy -1, err 1, plotting (0, 0), (1, 1), (2, 1).
    for (;;) {
        plot(int(x), int(y));
        if (x == b.X && y == b.Y) break;
        long long e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y += sy;
        }
    }
}

void Halve(const Source& source, std::vector<std::uint32_t>& out, int& w, int& h) {
    // An odd size drops the last row or column (5 wide gives 2), and a size of 1 stays 1, with the
    // clamps below reusing its only index.
    w = std::max(1, source.Width / 2);
    h = std::max(1, source.Height / 2);
    out.resize(std::size_t(w) * std::size_t(h));
    const std::uint32_t ao = source.AlphaOr;
    for (int y = 0; y < h; ++y) {
        const std::uint32_t* r0 = source.Pixels + std::ptrdiff_t(std::min(2 * y, source.Height - 1)) * source.Stride;
        const std::uint32_t* r1 = source.Pixels + std::ptrdiff_t(std::min(2 * y + 1, source.Height - 1)) * source.Stride;
        std::uint32_t* o = out.data() + std::size_t(y) * std::size_t(w);
        for (int x = 0; x < w; ++x) {
            int x0 = std::min(2 * x, source.Width - 1), x1 = std::min(2 * x + 1, source.Width - 1);
            std::uint32_t p[4] = {r0[x0] | ao, r0[x1] | ao, r1[x0] | ao, r1[x1] | ao};
            // Each 16-bit lane starts at 2 to round the divide by 4; four channels of 255 plus 2
            // stay far below 65536. Example 1, 2, 2, 2: (7 + 2) >> 2 = 2.
            std::uint32_t rb = 0x00020002u, ag = 0x00020002u;
            for (std::uint32_t q : p) {
                rb += q & 0x00FF00FFu;
                ag += (q >> 8) & 0x00FF00FFu;
            }
            // ag keeps alpha and green at the low end of its lanes, so << 6 and the mask place sum
            // >> 2 in each lane's high byte.
            o[x] = ((rb >> 2) & 0x00FF00FFu) | ((ag << 6) & 0xFF00FF00u);
        }
    }
}

}  // namespace Zenfold::Raster
