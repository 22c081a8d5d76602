#pragma once
// Scaled copies of the images the screen draws, so that no frame scales a large picture: per source
// bitmap (by Id() and Generation()) a chain of halving levels, built on first need. Level 0 is the
// bitmap's own pixels, read in place. An entry goes when its bitmap dies or changes; the levels are
// capped in memory, least recently drawn first.
//
// A picture asked for at the same size two frames running (the camera pans, or stands still) also
// gets a copy at exactly that size, made with the same bilinear sampling from the same level, so
// later frames copy it 1:1: the pixels are those of drawing from the level directly. A picture of
// which little shows (behind nearer ones) gets its copy only once the pixels drawn from the level
// at that size add up to the copy's own: making it costs no more than drawing without it did.
#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <unordered_map>
#include <vector>

#include "Toolkit/Bitmap.h"
#include "Zenfold/Raster.h"

namespace Zenfold {

class MipCache {
public:
    static constexpr std::size_t DefaultMemoryLimit = std::size_t(256) << 20;
    // Larger pictures (a back image over a big window) are drawn from their level each time.
    static constexpr std::int64_t MaxExactPixels = std::int64_t(4) << 20;

    // The pixels to draw image from into a width x height rectangle: the smallest level whose width
    // and height are both at least those (level 0 when the image is smaller). Valid until the next
    // Select or EndFrame, while image lives.
    // shownPixels: how many pixels of the picture this draw shows (the whole picture if not given).
    Raster::Source Select(const std::shared_ptr<const Toolkit::Bitmap>& image, int width, int height,
                          std::int64_t shownPixels = std::numeric_limits<std::int64_t>::max() / 4);

    // Ends a frame: drops entries whose bitmap died or changed, then the least recently used levels
    // beyond the memory limit (never those used in the frame just drawn).
    void EndFrame();

    void SetMemoryLimit(std::size_t bytes) { m_limit = bytes; }
    std::size_t MemoryLimit() const { return m_limit; }
    std::size_t MemoryUsed() const { return m_bytes; }
    std::size_t EntryCount() const { return m_entries.size(); }
    void Clear();

private:
    struct Level {
        int Width = 0;
        int Height = 0;
        std::vector<std::uint32_t> Pixels;
    };
    struct Entry {
        std::weak_ptr<const Toolkit::Bitmap> Owner;
        std::uint64_t Generation = 0;
        std::vector<std::uint32_t> Converted;  // level 0 when the bitmap keeps another layout...
        int ConvertedWidth = 0, ConvertedHeight = 0;  // ...converted once per generation
        std::vector<Level> Levels;             // levels 1, 2, ...
        struct {
            int Width = 0, Height = 0;
            std::unique_ptr<std::uint32_t[]> Pixels;  // written whole before it is read: no zeroing
            std::size_t Capacity = 0;                 // pixels allocated
        } Exact;                                      // the picture at the size asked for lately
        int AskedWidth = 0, AskedHeight = 0;   // the size of the last request...
        std::uint64_t AskedFrame = 0;          // ...and its frame
        std::int64_t ShownAtSize = 0;          // pixels drawn at that size from the level since
        std::uint64_t LastUsed = 0;
        std::size_t Bytes = 0;
    };
    void Drop(Entry& e);
    Raster::Scratch m_scratch;

    std::unordered_map<std::uint64_t, Entry> m_entries;
    std::size_t m_limit = DefaultMemoryLimit;
    std::size_t m_bytes = 0;
    std::uint64_t m_frame = 1;
};

}  // namespace Zenfold
