/*
 * Keeps, for each 16 x 16 tile of the screen, one 16-bit column mask per row, plus a per-tile
 * state (Free, Partial, Full) that is tested before the masks. Reset copies in a cached starting
 * grid whose off-screen pixels are already set. Cover ORs clipped rectangles into the masks, and
 * IsCovered and Uncovered read them back. A Full tile's rows are never read, so Cover may mark a
 * tile Full without writing its rows. Uncovered works one tile row (band) at a time, joining free
 * runs across tiles and growing them down across bands.
 */
#include "Zenfold/CoverageGrid.h"

#include <algorithm>
#include <cstring>

namespace Zenfold {

using Toolkit::Rectangle;

namespace {
// Tile side and mask width: bit i of a row stands for column tileX * T + i.
constexpr int T = 16;
constexpr std::uint16_t All = 0xFFFFu;
}  // namespace

// Bits lo..hi-1 for the part of [x0, x1) inside tile tileX; e.g. tileX 1, x0 20, x1 40 gives lo 4,
// hi 16, bits 4 to 15.
std::uint16_t CoverageGrid::ColumnMask(int tileX, int x0, int x1) const {
    int lo = std::max(x0 - tileX * T, 0), hi = std::min(x1 - tileX * T, T);
    if (hi <= lo) return 0;
    // Shifting in 32 bits keeps hi == 16 defined; the result fits 16 bits.
    std::uint32_t m = ((1u << hi) - 1u) & ~((1u << lo) - 1u);
    return std::uint16_t(m);
}

void CoverageGrid::Reset(int width, int height) {
    width = std::max(width, 0);
    height = std::max(height, 0);
    // The edge masks are rebuilt only when the size changes, so resetting a frame of the same size
    // is two vector copies.
    if (width != m_width || height != m_height || m_initial.empty()) {
        m_width = width;
        m_height = height;
        m_tilesX = (width + T - 1) / T;
        m_tilesY = (height + T - 1) / T;
        const std::size_t n = std::size_t(m_tilesX) * std::size_t(m_tilesY);
        m_initial.assign(n, Tile{});
        m_initialState.assign(n, Free);
        // Pixels beyond the screen count as covered, so that edge tiles can become full.
        for (int ty = 0; ty < m_tilesY; ++ty)
            for (int tx = 0; tx < m_tilesX; ++tx) {
                Tile& t = m_initial[std::size_t(ty) * m_tilesX + tx];
                // Columns at or past width are set, so on a width of 20 tile 1 starts with bits 4
                // to 15 set.
                std::uint16_t outside = std::uint16_t(~ColumnMask(tx, 0, width));
                bool any = false;
                for (int i = 0; i < T; ++i) {
                    t.Rows[i] = (ty * T + i >= height) ? All : outside;
                    any = any || t.Rows[i] != 0;
                }
                // Any pre-set bit makes the tile Partial, so the masks are consulted rather than
                // the state alone.
                m_initialState[std::size_t(ty) * m_tilesX + tx] = any ? Partial : Free;
            }
    }
    m_tiles = m_initial;
    m_state = m_initialState;
}

void CoverageGrid::Cover(const Rectangle& rect) {
    Rectangle r = Rectangle::Intersect(rect, {0, 0, m_width, m_height});
    if (r.IsEmpty()) return;
    // Right() - 1 and Bottom() - 1 make the last tile index inclusive; r is non-empty here, so no
    // index goes below zero.
    const int tx0 = r.X / T, tx1 = (r.Right() - 1) / T, ty0 = r.Y / T, ty1 = (r.Bottom() - 1) / T;
    for (int ty = ty0; ty <= ty1; ++ty) {
        const int i0 = std::max(r.Y - ty * T, 0), i1 = std::min(r.Bottom() - ty * T, T);
        for (int tx = tx0; tx <= tx1; ++tx) {
            const std::size_t k = std::size_t(ty) * m_tilesX + tx;
            if (m_state[k] == Full) continue;
            const std::uint16_t mask = ColumnMask(tx, r.X, r.Right());
            // A rectangle spanning the whole tile marks it Full without touching Rows, which stay
            // stale from then on.
            if (mask == All && i0 == 0 && i1 == T) {
                m_state[k] = Full;
                continue;
            }
            Tile& t = m_tiles[k];
            bool full = true;
            for (int i = 0; i < T; ++i) {
                if (i >= i0 && i < i1) t.Rows[i] |= mask;
                full = full && t.Rows[i] == All;
            }
            m_state[k] = full ? Full : Partial;
        }
    }
}

bool CoverageGrid::IsCovered(const Rectangle& rect) const {
    Rectangle r = Rectangle::Intersect(rect, {0, 0, m_width, m_height});
    // A rectangle wholly off screen or empty counts as covered.
    if (r.IsEmpty()) return true;
    const int tx0 = r.X / T, tx1 = (r.Right() - 1) / T, ty0 = r.Y / T, ty1 = (r.Bottom() - 1) / T;
    for (int ty = ty0; ty <= ty1; ++ty) {
        const int i0 = std::max(r.Y - ty * T, 0), i1 = std::min(r.Bottom() - ty * T, T);
        for (int tx = tx0; tx <= tx1; ++tx) {
            const std::size_t k = std::size_t(ty) * m_tilesX + tx;
            if (m_state[k] == Full) continue;
            // r meets every tile it walks in at least one pixel, so a Free tile settles the
            // answer.
            if (m_state[k] == Free) return false;
            const std::uint16_t mask = ColumnMask(tx, r.X, r.Right());
            for (int i = i0; i < i1; ++i)
                if (std::uint16_t(~m_tiles[k].Rows[i]) & mask) return false;
        }
    }
    return true;
}

void CoverageGrid::Uncovered(const Rectangle& rect, std::vector<Rectangle>& out) const {
    Rectangle r = Rectangle::Intersect(rect, {0, 0, m_width, m_height});
    if (r.IsEmpty()) return;
    const int tx0 = r.X / T, tx1 = (r.Right() - 1) / T, ty0 = r.Y / T, ty1 = (r.Bottom() - 1) / T;

    // Rectangles of the previous band that span it fully may grow down into this band.
    const std::size_t first = out.size();
    // [prevBegin, prevEnd) are the rectangles appended by the previous band; grown holds older
    // ones it extended. Both end at this band's top.
    std::size_t prevBegin = first, prevEnd = first;
    // The member scratch vectors are reused, so a warm call allocates only in out.
    std::vector<std::size_t>& grown = m_grown;  // rectangles carried into the current band
    std::vector<std::size_t>& carried = m_carried;
    grown.clear();

    for (int ty = ty0; ty <= ty1; ++ty) {
        const int y0 = std::max(r.Y, ty * T), y1 = std::min(r.Bottom(), ty * T + T);
        const int i0 = y0 - ty * T, i1 = y1 - ty * T;
        const std::size_t bandBegin = out.size();
        carried.clear();

        // Only runs of wholly free tiles come here; pieces of partly covered tiles are never
        // merged across bands.
        auto emitBand = [&](int x0, int x1) {
            // A full-band piece continues a rectangle of the previous band with the same columns.
            for (std::size_t j = prevBegin; j < prevEnd; ++j) {
                Rectangle& p = out[j];
                // E.g. free columns 0 to 64 over two bands: band 0 emits (0, 0, 64, 16) and band 1
                // grows it to height 32.
                if (p.X == x0 && p.Right() == x1 && p.Bottom() == y0) {
                    p.Height += y1 - y0;
                    carried.push_back(j);
                    return;
                }
            }
            for (std::size_t j : grown) {
                Rectangle& p = out[j];
                if (p.X == x0 && p.Right() == x1 && p.Bottom() == y0) {
                    p.Height += y1 - y0;
                    carried.push_back(j);
                    return;
                }
            }
            out.push_back(Rectangle::FromLTRB(x0, y0, x1, y1));
        };

        int runStart = -1, runEnd = -1;
        auto close = [&] {
            if (runStart >= 0) emitBand(runStart, runEnd);
            runStart = -1;
        };
        for (int tx = tx0; tx <= tx1; ++tx) {
            const std::size_t k = std::size_t(ty) * m_tilesX + tx;
            const int x0 = std::max(r.X, tx * T), x1 = std::min(r.Right(), tx * T + T);
            if (m_state[k] == Full) {
                close();
                continue;
            }
            bool free = m_state[k] == Free;
            bool covered = false;
            const std::uint16_t mask = ColumnMask(tx, r.X, r.Right());
            // A Partial tile may still be wholly free or wholly covered inside r's columns and
            // rows; those cases are treated like Free or Full.
            if (!free) {
                bool allFree = true, allCovered = true;
                for (int i = i0; i < i1; ++i) {
                    std::uint16_t u = std::uint16_t(~m_tiles[k].Rows[i]) & mask;
                    allFree = allFree && u == mask;
                    allCovered = allCovered && u == 0;
                }
                free = allFree;
                covered = allCovered;
            }
            if (free) {
                if (runStart < 0) runStart = x0;
                runEnd = x1;
                continue;
            }
            close();
            if (covered) continue;
            // A partly covered tile: rows with the same free columns become one rectangle per run.
            int i = i0;
            while (i < i1) {
                const std::uint16_t u = std::uint16_t(~m_tiles[k].Rows[i]) & mask;
                int j = i + 1;
                while (j < i1 && (std::uint16_t(~m_tiles[k].Rows[j]) & mask) == u) ++j;
                int b = 0;
                while (b < T) {
                    if (!(u & (1u << b))) {
                        ++b;
                        continue;
                    }
                    int e = b;
                    while (e < T && (u & (1u << e))) ++e;
                    // Mask bits are clipped to r's columns and i to r's rows, so each piece lies
                    // inside r.
                    out.push_back(Rectangle::FromLTRB(tx * T + b, ty * T + i, tx * T + e, ty * T + j));
                    b = e;
                }
                i = j;
            }
        }
        close();
        prevBegin = bandBegin;
        prevEnd = out.size();
        // The rectangles extended in this band become the next band's grown list.
        grown.swap(carried);
    }
}

}  // namespace Zenfold
