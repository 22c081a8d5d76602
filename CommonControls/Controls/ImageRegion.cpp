/*
 * Walks clockwise along the border of the non-key pixels, starting at the first such pixel in
 * row-major order. Walk records the outline's corner points and the pixels visited, and only the
 * one contour through the start pixel is followed. TraceOutline returns the corners.
 * GetImageRegion makes a polygon region from them, or a union of 1x1 squares when fewer than three
 * corners exist. PixelReader keeps the bitmap locked for as long as it lives.
 */
#include "CommonControls/Controls/ImageRegion.h"

#include <cstdint>
#include <cstring>

#include "Toolkit/GraphicsPath.h"

namespace CommonControls {

using Toolkit::Point;

namespace {

// Read-only ARGB view of a bitmap, 24-bit bitmaps with alpha 255.
class PixelReader {
public:
    explicit PixelReader(Toolkit::Bitmap& image) : m_image(image) {
        // Any format other than 24-bit is locked as 32-bit ARGB, so Argb deals with only two
        // layouts.
        m_wide = image.Format() != Toolkit::PixelFormat::Format24bppRgb;
        m_data = image.LockBits(Toolkit::Rectangle(0, 0, image.Width(), image.Height()), Toolkit::ImageLockMode::ReadOnly,
                                m_wide ? Toolkit::PixelFormat::Format32bppArgb : Toolkit::PixelFormat::Format24bppRgb);
    }
    // Unlocking in the destructor releases the lock also when the walk throws.
    ~PixelReader() { m_image.UnlockBits(m_data); }
    PixelReader(const PixelReader&) = delete;
    PixelReader& operator=(const PixelReader&) = delete;

    int Width() const { return m_data.Width; }
    int Height() const { return m_data.Height; }
    std::uint32_t Argb(int x, int y) const {
        // Rows are found by Stride, which can differ from width times pixel size.
        const auto* row = static_cast<const std::uint8_t*>(m_data.Scan0) + std::ptrdiff_t(y) * m_data.Stride;
        if (m_wide) {
            std::uint32_t v;
            std::memcpy(&v, row + x * 4, 4);
            return v;
        }
        const std::uint8_t* p = row + x * 3;
        // A 24-bit pixel is stored blue, green, red; it is assembled as ARGB with alpha 255 so it
        // compares directly with ToArgb.
        return 0xFF000000u | (std::uint32_t(p[2]) << 16) | (std::uint32_t(p[1]) << 8) | p[0];
    }

private:
    Toolkit::Bitmap& m_image;
    Toolkit::BitmapData m_data;
    bool m_wide = false;
};

// Directions clockwise on the screen, 1 = east .. 8 = north-east (index 0 unused).
constexpr int kDx[9] = {0, 1, 1, 0, -1, -1, -1, 0, 1};
constexpr int kDy[9] = {0, 0, 1, 1, 1, 0, -1, -1, -1};
// kNextSearch maps the direction of the step just taken to the direction where the search around
// the new pixel begins.
constexpr int kNextSearch[9] = {0, 6, 7, 8, 1, 2, 3, 4, 5};

}  // namespace

ImageRegion::Trace ImageRegion::Walk(Toolkit::Bitmap& image, Toolkit::Color colorKey) {
    Trace trace;
    PixelReader pixels(image);
    const int w = pixels.Width(), h = pixels.Height();
    const std::uint32_t key = colorKey.ToArgb();
    // Pixels outside the bitmap count as key-coloured, so the walk never leaves the bitmap.
    auto opaque = [&](int x, int y) { return x >= 0 && y >= 0 && x < w && y < h && pixels.Argb(x, y) != key; };

    Point start{-1, -1};
    // The outer condition ends the scan once the inner break has set start.
    for (int y = 0; y < h && start.X < 0; ++y)
        for (int x = 0; x < w; ++x)
            if (opaque(x, y)) {
                start = {x, y};
                break;
            }
    // A bitmap all in the key colour yields an empty trace, which GetImageRegion turns into no
    // region.
    if (start.X < 0) return trace;

    // Each step of the walk is fixed by its pixel and its search direction: coming to a step taken
    // before means the walk would go round forever without reaching the start corner, so it ends
    // there (before adding that step's vertex again).
    std::vector<bool> seen(std::size_t(w) * h * 8, false);
    // Each pixel has eight states, one per search direction, indexed from 0.
    auto stateOf = [w](Point p, int direction) { return (std::size_t(p.Y) * w + p.X) * 8 + (direction - 1); };
    trace.vertices.push_back(start);
    trace.pixels.push_back(start);
    Point current = start, previous = start;
    int direction = 1;
    seen[stateOf(current, direction)] = true;
    for (;;) {
        int found = 0;
        for (int i = 0; i < 8 && !found; ++i) {
            // Wraps 8 back to 1: direction 6 with i = 3 gives (5 + 3) % 8 + 1 = 1.
            const int d = (direction - 1 + i) % 8 + 1;
            if (opaque(current.X + kDx[d], current.Y + kDy[d])) found = d;
        }
        // An isolated pixel has no neighbour, leaving one vertex and one pixel.
        if (!found) break;
        const int x = current.X, y = current.Y;
        const Point next{x + kDx[found], y + kDy[found]};
        const int nextDirection = kNextSearch[found];
        const bool repeats = seen[stateOf(next, nextDirection)];
        Point vertex;
        // The vertex is a pixel corner chosen by the step direction; pixel (x, y) spans x..x+1 and
        // y..y+1.
        switch (found) {
            case 1: vertex = {x + 1, y}; break;
            case 2: vertex = {x + 1, y}; break;
            case 3:
                // A south step whose previous vertex is in this column first adds one more corner.
                // This is skipped on a repeated state, since the walk ends there.
                if (previous.X == x && !repeats) {
                    const Point extra = previous.Y == y ? Point{x + 1, y} : Point{previous.X + 1, previous.Y + 1};
                    trace.vertices.push_back(extra);
                }
                vertex = {x + 1, y + 1};
                break;
            case 4: vertex = {x, y + 1}; break;
            case 5: vertex = {x - 1, y + 1}; break;
            case 6: vertex = {x - 1, y - 1}; break;
            case 7: vertex = {x, y - 1}; break;
            default: vertex = {x + 1, y - 1}; break;
        }
        // Stops when the corner comes back to the start (the outline is closed) or a state
        // repeats.
        if (vertex == start || repeats) break;
        previous = vertex;
        trace.vertices.push_back(vertex);
        current = next;
        direction = nextDirection;
        seen[stateOf(current, direction)] = true;
        trace.pixels.push_back(current);
    }
    return trace;
}

std::vector<Point> ImageRegion::TraceOutline(Toolkit::Bitmap& image, Toolkit::Color colorKey) {
    return Walk(image, colorKey).vertices;
}

std::optional<Toolkit::Region> ImageRegion::GetImageRegion(const Toolkit::Control*, Toolkit::Bitmap& image,
                                                           Toolkit::Color colorKey) {
    Trace trace = Walk(image, colorKey);
    if (trace.vertices.empty()) return std::nullopt;
    // Fewer than three corners cannot form a polygon, so the visited pixels are covered instead.
    if (trace.vertices.size() < 3) {
        Toolkit::Region region = Toolkit::Region::Empty();
        for (const Point& p : trace.pixels) region.Union(Toolkit::Rectangle(p.X, p.Y, 1, 1));
        return region;
    }
    Toolkit::GraphicsPath path;
    path.AddPolygon(trace.vertices);
    return Toolkit::Region(path);
}

}  // namespace CommonControls
