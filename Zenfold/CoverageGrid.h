#pragma once
// Which pixels of the screen nearer opaque images already cover, kept exactly, in 16 x 16 tiles of
// 16-bit row masks, with a per-tile summary so that wholly covered or wholly free tiles cost one test.
#include <cstdint>
#include <vector>

#include "Toolkit/Geometry.h"

namespace Zenfold {

class CoverageGrid {
public:
    // Forgets all coverage; the screen becomes width x height (pixels outside count as covered).
    void Reset(int width, int height);

    // Appends to out the parts of rect (clipped to the screen) that are not covered, as rectangles
    // that do not overlap. Appends nothing when rect is wholly covered.
    void Uncovered(const Toolkit::Rectangle& rect, std::vector<Toolkit::Rectangle>& out) const;
    // True when every pixel of rect (clipped to the screen) is covered.
    bool IsCovered(const Toolkit::Rectangle& rect) const;
    // Marks rect (clipped to the screen) covered.
    void Cover(const Toolkit::Rectangle& rect);

private:
    enum : std::uint8_t { Free = 0, Partial = 1, Full = 2 };
    struct Tile {
        std::uint16_t Rows[16];
    };
    std::uint16_t ColumnMask(int tileX, int x0, int x1) const;

    int m_width = 0;
    int m_height = 0;
    int m_tilesX = 0;
    int m_tilesY = 0;
    std::vector<std::uint8_t> m_state;
    std::vector<Tile> m_tiles;
    std::vector<Tile> m_initial;  // masks after Reset (edge tiles pre-covered outside the screen)
    std::vector<std::uint8_t> m_initialState;
    mutable std::vector<std::size_t> m_grown, m_carried;  // scratch of Uncovered
};

}  // namespace Zenfold
