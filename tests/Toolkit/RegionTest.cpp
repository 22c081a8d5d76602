// Regions: pixel coverage of paths (window shapes come from traced polygons), set operations
// including the infinite region, and scans.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "Toolkit/GraphicsPath.h"
#include "Toolkit/Region.h"

using namespace Toolkit;

namespace {

// Pixels (x, y) in [0, size) whose membership differs from `expected`, as text; empty when equal.
std::string Mismatches(const Region& region, int size, const std::function<bool(int, int)>& expected) {
    // Checks one pixel beyond each edge (from -1 to size), so pixels wrongly covered just outside
    // the shape are reported too.
    std::string out;
    for (int y = -1; y <= size; ++y)
        for (int x = -1; x <= size; ++x)
            if (region.IsVisible(x, y) != expected(x, y)) out += "(" + std::to_string(x) + "," + std::to_string(y) + ") ";
    return out;
}

long long Area(const std::vector<Rectangle>& rects) {
    long long a = 0;
    // Widths and heights are multiplied as long long so a large rectangle cannot overflow int.
    for (const Rectangle& r : rects) a += (long long)r.Width * r.Height;
    return a;
}

}  // namespace

TEST(RegionTest, PathRegionsHoldThePixelsWhoseCentresAreInside) {
    GraphicsPath triangle;
    // Under the pixel-centre rule, (x+0.5)+(y+0.5) < 20 gives the test x + y < 19 used below.
    triangle.AddPolygon(std::vector<Point>{{0, 0}, {20, 0}, {0, 20}});
    // The traced outline of a 3x3 square whose corner is cut along (3,2)-(1,3).
    GraphicsPath traced;
    // The cut line satisfies x + 2y = 7; the centre of pixel (2,2) gives 2.5 + 5 = 7.5, which is
    // outside, so only that pixel is lost.
    traced.AddPolygon(std::vector<Point>{{0, 0}, {1, 0}, {2, 0}, {3, 0}, {3, 1}, {3, 2}, {1, 3}, {0, 3}, {0, 1}});
    GraphicsPath ellipse;
    ellipse.AddEllipse(RectangleF(0, 0, 10, 10));
    GraphicsPath twoSquares(FillMode::Alternate);  // overlapping: the overlap is a hole with Alternate
    twoSquares.AddRectangle(RectangleF(0, 0, 6, 6));
    twoSquares.AddRectangle(RectangleF(3, 3, 6, 6));
    // A copy of the same two squares, differing only in fill mode.
    GraphicsPath twoSquaresWinding = twoSquares;
    twoSquaresWinding.SetFillMode(FillMode::Winding);
    auto inSquares = [](int x, int y, bool holes) {
        const bool a = x >= 0 && x < 6 && y >= 0 && y < 6, b = x >= 3 && x < 9 && y >= 3 && y < 9;
        // Alternate leaves the overlap as a hole (a != b), while Winding fills both squares (a ||
        // b).
        return holes ? a != b : a || b;
    };

    struct Case {
        const char* name;
        // Held by reference; the paths live for the whole test, beyond the array.
        const GraphicsPath& path;
        int size;
        std::function<bool(int, int)> inside;
    } cases[] = {
        {"triangle", triangle, 21, [](int x, int y) { return x >= 0 && y >= 0 && x + y < 19; }},
        {"traced square", traced, 4, [](int x, int y) { return x >= 0 && y >= 0 && x < 3 && y < 3 && !(x == 2 && y == 2); }},
        {"ellipse", ellipse, 11, [](int x, int y) { double dx = x + 0.5 - 5, dy = y + 0.5 - 5; return dx * dx + dy * dy < 25; }},
        {"alternate", twoSquares, 10, [&](int x, int y) { return inSquares(x, y, true); }},
        {"winding", twoSquaresWinding, 10, [&](int x, int y) { return inSquares(x, y, false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Region region(c.path);
        EXPECT_EQ(Mismatches(region, c.size, c.inside), "");
    }
}

TEST(RegionTest, ScansCoverTheRegionExactlyAndCompareCanonically) {
    GraphicsPath triangle;
    triangle.AddPolygon(std::vector<PointF>{{2, 2}, {12, 2}, {2, 12}});
    const Region region(triangle);
    const auto scans = region.GetRegionScans();
    ASSERT_FALSE(scans.empty());
    const Rectangle bounds = region.GetBounds();
    // Centres that fall exactly on the slanted edge, such as (11.5,2.5), count as outside, so the
    // widest row spans x 2..10 and the bounds are 9 by 9.
    EXPECT_EQ(bounds, Rectangle(2, 2, 9, 9));
    long long visible = 0;
    for (int y = 0; y < 14; ++y)
        for (int x = 0; x < 14; ++x) visible += region.IsVisible(x, y);
    // The summed scan area equals the visible-pixel count only if the scans neither overlap nor
    // leave anything out.
    EXPECT_EQ(Area(scans), visible) << "scans do not overlap and miss nothing";
    Rectangle united = scans.front();
    for (const Rectangle& r : scans) {
        EXPECT_TRUE(bounds.Contains(r)) << ToString(r);
        united = Rectangle::Union(united, r);
    }
    EXPECT_EQ(united, bounds);

    GraphicsPath rect;
    rect.AddRectangle(RectangleF(2, 3, 5, 4));
    // A rectangle path and the same rectangle compare equal, as do two stacked halves and the
    // whole, so equality does not depend on how the region was built.
    EXPECT_EQ(Region(rect), Region(Rectangle(2, 3, 5, 4)));
    Region assembled(Rectangle(0, 0, 4, 2));
    assembled.Union(Rectangle(0, 2, 4, 2));
    EXPECT_EQ(assembled, Region(Rectangle(0, 0, 4, 4)));
    EXPECT_TRUE(Region(GraphicsPath()).IsEmpty());
}

TEST(RegionTest, SetOperationsIncludingTheInfiniteRegion) {
    // A default-constructed region is infinite.
    Region infinite;
    EXPECT_TRUE(infinite.IsInfinite());
    EXPECT_TRUE(infinite.IsVisible(-1000000, 1000000));
    // The infinite region is reported as a single scan.
    EXPECT_EQ(infinite.GetRegionScans().size(), 1u);

    Region r = infinite;
    r.Intersect(Rectangle(0, 0, 10, 10));
    EXPECT_FALSE(r.IsInfinite());
    EXPECT_EQ(r, Region(Rectangle(0, 0, 10, 10)));

    Region holed;
    // Excluding from the infinite region leaves everything except the hole.
    holed.Exclude(Rectangle(0, 0, 10, 10));
    EXPECT_FALSE(holed.IsVisible(5, 5));
    EXPECT_TRUE(holed.IsVisible(50, 5));

    Region grown(Rectangle(0, 0, 2, 2));
    // Uniting with the infinite region makes the result infinite.
    grown.Union(Region());
    EXPECT_TRUE(grown.IsInfinite());

    Region x(Rectangle(0, 0, 4, 4));
    // The overlap [2,4) x [2,4) belongs to both squares and drops out.
    x.Xor(Region(Rectangle(2, 2, 4, 4)));
    EXPECT_TRUE(x.IsVisible(0, 0));
    EXPECT_FALSE(x.IsVisible(3, 3));
    EXPECT_TRUE(x.IsVisible(5, 5));
    x.Translate(10, 0);
    EXPECT_TRUE(x.IsVisible(10, 0));
    EXPECT_FALSE(x.IsVisible(0, 0));
    // The rectangle test succeeds when any covered pixel lies inside it; after the shift, pixel
    // (13,3) is in the removed overlap, so the 1x1 rectangle misses.
    EXPECT_TRUE(x.IsVisible(Rectangle(13, 3, 5, 5)));
    EXPECT_FALSE(x.IsVisible(Rectangle(13, 3, 1, 1)));

    Region none(Rectangle(0, 0, 3, 3));
    // Excluding the infinite region removes everything.
    none.Exclude(Region());
    EXPECT_TRUE(none.IsEmpty());
    EXPECT_EQ(none, Region::Empty());
    // An empty region has the default, all-zero bounds.
    EXPECT_EQ(none.GetBounds(), Rectangle());
    none.MakeInfinite();
    // MakeInfinite gives a region equal to a default-constructed one.
    EXPECT_EQ(none, Region());
}
