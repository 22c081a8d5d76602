/*
 * Implements Region as a QRegion plus an infinite flag. An infinite region keeps an empty QRegion,
 * and operations that need real geometry use kInfiniteRegionBounds in its place through Finite.
 * Path regions come from RasterizePath as canonical bands, so equal shapes compare equal. Union
 * keeps infinity, while intersecting, excluding or xoring with real geometry turns an infinite
 * region into a finite one. A moved-from region holds no Impl until something is assigned to it.
 */
#include "Toolkit/Region.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "Toolkit/GraphicsPath.h"
#include "Toolkit/Internal/DrawingImpl.h"

namespace Toolkit {

namespace {

QRect ToQ(const Rectangle& r) { return QRect(r.X, r.Y, r.Width, r.Height); }

QRegion Finite(const Region::Impl& d) { return d.infinite ? QRegion(ToQ(kInfiniteRegionBounds)) : d.region; }

int ClampCoordinate(double v) {
    const double lo = kInfiniteRegionBounds.X, hi = kInfiniteRegionBounds.X + double(kInfiniteRegionBounds.Width);
    // Clamping before the int conversion keeps huge coordinates from overflowing int.
    return int(std::clamp(v, lo, hi));
}

struct Edge {
    double x0, y0, x1, y1;
    double yMin, yMax;
    // +1 when the edge runs downward (y grows from start to end), -1 when it runs upward; these
    // values are summed for the nonzero rule.
    int direction;
};

}  // namespace

// A scanline fill sampling every pixel at its centre (x + 0.5, y + 0.5), so that a polygon whose
// vertices lie on pixel corners covers exactly the pixels inside it. Rows with the same spans are
// merged into bands, which is the canonical form QRegion keeps (so regions compare equal).
QRegion RasterizePath(const QPainterPath& path) {
    if (path.isEmpty()) return {};
    const bool oddEven = path.fillRule() == Qt::OddEvenFill;

    std::vector<Edge> edges;
    double top = 0, bottom = 0;
    for (const QPolygonF& polygon : path.toSubpathPolygons()) {
        const qsizetype n = polygon.size();
        for (qsizetype i = 0; i < n; ++i) {
            const QPointF a = polygon[i], b = polygon[(i + 1) % n];
            // Horizontal edges never cross a row centre, and edges with an infinite or NaN
            // coordinate are dropped.
            if (a.y() == b.y() || !std::isfinite(a.x() + a.y() + b.x() + b.y())) continue;
            Edge e{a.x(), a.y(), b.x(), b.y(), std::min(a.y(), b.y()), std::max(a.y(), b.y()), b.y() > a.y() ? 1 : -1};
            if (edges.empty()) {
                top = e.yMin;
                bottom = e.yMax;
            } else {
                top = std::min(top, e.yMin);
                bottom = std::max(bottom, e.yMax);
            }
            edges.push_back(e);
        }
    }
    if (edges.empty()) return {};
    // Sorting by top lets each row add its new edges by advancing one index.
    std::sort(edges.begin(), edges.end(), [](const Edge& a, const Edge& b) { return a.yMin < b.yMin; });

    const int firstRow = ClampCoordinate(std::floor(top));
    const int endRow = ClampCoordinate(std::ceil(bottom));

    std::vector<QRect> rects;
    std::vector<std::pair<int, int>> spans, bandSpans;
    std::vector<std::pair<double, int>> crossings;
    std::vector<const Edge*> active;
    std::size_t nextEdge = 0;
    int bandTop = 0, bandHeight = 0;
    auto flushBand = [&] {
        for (const auto& [x0, x1] : bandSpans) rects.emplace_back(x0, bandTop, x1 - x0, bandHeight);
        bandSpans.clear();
        bandHeight = 0;
    };

    for (int y = firstRow; y < endRow; ++y) {
        const double yc = y + 0.5;
        while (nextEdge < edges.size() && edges[nextEdge].yMin <= yc) active.push_back(&edges[nextEdge++]);
        active.erase(std::remove_if(active.begin(), active.end(), [&](const Edge* e) { return e->yMax <= yc; }),
                     active.end());

        crossings.clear();
        for (const Edge* e : active)
            crossings.emplace_back(e->x0 + (yc - e->y0) * (e->x1 - e->x0) / (e->y1 - e->y0), e->direction);
        std::sort(crossings.begin(), crossings.end());

        spans.clear();
        int winding = 0;
        for (std::size_t k = 0; k + 1 < crossings.size(); ++k) {
            // Under even-odd, every crossing flips inside; under nonzero, the directions add, so a
            // shape traced twice in the same direction stays filled.
            winding += oddEven ? 1 : crossings[k].second;
            const bool inside = oddEven ? (winding & 1) != 0 : winding != 0;
            if (!inside) continue;
            // Pixel x is covered when its centre x + 0.5 lies between the crossings. Crossings 2.0
            // and 5.0 give ceil(1.5) = 2 to ceil(4.5) = 5, covering pixels 2 to 4.
            const int x0 = ClampCoordinate(std::ceil(crossings[k].first - 0.5));
            const int x1 = ClampCoordinate(std::ceil(crossings[k + 1].first - 0.5));
            if (x1 <= x0) continue;
            // Touching or overlapping spans are joined, so each row holds disjoint spans in order.
            if (!spans.empty() && x0 <= spans.back().second)
                spans.back().second = std::max(spans.back().second, x1);
            else
                spans.emplace_back(x0, x1);
        }

        // A row equal to the open band lengthens it. Otherwise the band is written out and a new
        // one starts, or none starts for an empty row.
        if (bandHeight > 0 && spans == bandSpans) {
            ++bandHeight;
        } else {
            flushBand();
            if (!spans.empty()) {
                bandSpans = spans;
                bandTop = y;
                bandHeight = 1;
            }
        }
    }
    flushBand();

    QRegion region;
    if (!rects.empty()) region.setRects(rects.data(), int(rects.size()));
    return region;
}

// A default region is infinite.
Region::Region() : m_impl(std::make_unique<Impl>()) { m_impl->infinite = true; }

Region::Region(const Rectangle& rect) : m_impl(std::make_unique<Impl>()) {
    // An empty rectangle gives an empty region.
    if (!rect.IsEmpty()) m_impl->region = QRegion(ToQ(rect));
}

Region::Region(const GraphicsPath& path) : m_impl(std::make_unique<Impl>()) {
    m_impl->region = RasterizePath(path.impl().path);
}

Region::Region(const Region& other) : m_impl(std::make_unique<Impl>(*other.m_impl)) {}

Region& Region::operator=(const Region& other) {
    if (this == &other) return *this;
    // A moved-from target has no Impl and gets a fresh copy.
    if (m_impl)
        *m_impl = *other.m_impl;
    else
        m_impl = std::make_unique<Impl>(*other.m_impl);
    return *this;
}

Region::Region(Region&& other) noexcept : m_impl(std::exchange(other.m_impl, nullptr)) {}

Region& Region::operator=(Region&& other) noexcept {
    if (this != &other) m_impl = std::exchange(other.m_impl, nullptr);
    return *this;
}

Region::~Region() = default;

Region Region::Empty() {
    Region r;
    r.MakeEmpty();
    return r;
}

void Region::MakeEmpty() {
    m_impl->region = QRegion();
    m_impl->infinite = false;
}

void Region::MakeInfinite() {
    m_impl->region = QRegion();
    m_impl->infinite = true;
}

bool Region::IsInfinite() const { return m_impl->infinite; }
bool Region::IsEmpty() const { return !m_impl->infinite && m_impl->region.isEmpty(); }

void Region::Union(const Rectangle& r) {
    // An infinite region stays infinite, and an empty rectangle adds nothing.
    if (m_impl->infinite || r.IsEmpty()) return;
    m_impl->region += ToQ(r);
}

void Region::Union(const Region& r) {
    if (m_impl->infinite) return;
    if (r.m_impl->infinite) {
        MakeInfinite();
        return;
    }
    m_impl->region += r.m_impl->region;
}

void Region::Intersect(const Rectangle& r) {
    // Example: an infinite region intersected with (0, 0, 10, 10) becomes exactly that rectangle,
    // now finite.
    m_impl->region = r.IsEmpty() ? QRegion() : Finite(*m_impl) & ToQ(r);
    m_impl->infinite = false;
}

void Region::Intersect(const Region& r) {
    // Intersecting with an infinite region changes nothing.
    if (r.m_impl->infinite) return;
    QRegion other = r.m_impl->region;
    m_impl->region = m_impl->infinite ? other : m_impl->region & other;
    m_impl->infinite = false;
}

void Region::Exclude(const Rectangle& r) {
    if (r.IsEmpty()) return;
    m_impl->region = Finite(*m_impl) - ToQ(r);
    m_impl->infinite = false;
}

void Region::Exclude(const Region& r) {
    // Excluding an infinite region leaves nothing.
    if (r.m_impl->infinite) {
        MakeEmpty();
        return;
    }
    QRegion other = r.m_impl->region;
    m_impl->region = Finite(*m_impl) - other;
    m_impl->infinite = false;
}

void Region::Xor(const Region& r) {
    // An infinite side counts as kInfiniteRegionBounds, so an infinite region Xor a rectangle is
    // the bounds minus that rectangle, and finite.
    QRegion other = Finite(*r.m_impl);
    m_impl->region = Finite(*m_impl) ^ other;
    m_impl->infinite = false;
}

void Region::Translate(int dx, int dy) {
    // An infinite region has no position to move.
    if (!m_impl->infinite) m_impl->region.translate(dx, dy);
}

bool Region::IsVisible(Point p) const { return m_impl->infinite || m_impl->region.contains(QPoint(p.X, p.Y)); }

bool Region::IsVisible(const Rectangle& r) const {
    if (r.IsEmpty()) return false;
    return m_impl->infinite || m_impl->region.intersects(ToQ(r));
}

Rectangle Region::GetBounds() const {
    if (m_impl->infinite) return kInfiniteRegionBounds;
    const QRect b = m_impl->region.boundingRect();
    return {b.x(), b.y(), b.width(), b.height()};
}

std::vector<Rectangle> Region::GetRegionScans() const {
    if (m_impl->infinite) return {kInfiniteRegionBounds};
    std::vector<Rectangle> scans;
    scans.reserve(std::size_t(m_impl->region.rectCount()));
    for (const QRect& r : m_impl->region) scans.push_back({r.x(), r.y(), r.width(), r.height()});
    return scans;
}

bool operator==(const Region& a, const Region& b) {
    // An infinite region equals only another infinite one, not a finite region spanning
    // kInfiniteRegionBounds.
    if (a.m_impl->infinite || b.m_impl->infinite) return a.m_impl->infinite == b.m_impl->infinite;
    return a.m_impl->region == b.m_impl->region;
}

}  // namespace Toolkit
