#include "Zenfold/MipCache.h"

#include <algorithm>

#include "Toolkit/PixelAccess.h"

namespace Zenfold {

namespace {
constexpr std::size_t EntryOverhead = 128;  // map node, vectors, control blocks: roughly
}

void MipCache::Drop(Entry& e) {
    m_bytes -= e.Bytes;
    e.Bytes = 0;
    e.Levels.clear();
    e.Exact.Pixels.reset();
    e.Exact.Capacity = 0;
    e.Exact.Width = e.Exact.Height = 0;
    e.AskedFrame = 0;
    e.Converted.clear();
    e.Converted.shrink_to_fit();
}

Raster::Source MipCache::Select(const std::shared_ptr<const Toolkit::Bitmap>& image, int width, int height,
                                std::int64_t shownPixels) {
    if (!image) return {};
    const Toolkit::Bitmap& bitmap = *image;
    auto [it, added] = m_entries.try_emplace(bitmap.Id());
    Entry& e = it->second;
    const bool sameOwner = !e.Owner.owner_before(image) && !image.owner_before(e.Owner);
    if (added || !sameOwner || e.Owner.expired() || e.Generation != bitmap.Generation()) {
        Drop(e);
        e.Bytes = EntryOverhead;
        m_bytes += EntryOverhead;
        e.Owner = image;
        e.Generation = bitmap.Generation();
    }
    e.LastUsed = m_frame;
    if (e.Exact.Width == width && e.Exact.Height == height && e.Exact.Pixels)
        return {e.Exact.Pixels.get(), width, height, width, 0};
    const bool sameSize = e.AskedWidth == width && e.AskedHeight == height && e.AskedFrame + 1 >= m_frame &&
                          e.AskedFrame != 0;
    if (!sameSize) e.ShownAtSize = 0;
    e.ShownAtSize += std::max<std::int64_t>(shownPixels, 0);
    const bool steady = sameSize && e.ShownAtSize >= std::int64_t(width) * height;
    e.AskedWidth = width;
    e.AskedHeight = height;
    e.AskedFrame = m_frame;

    // Level 0 is read in place (the bitmap is alive: the caller holds it), or from the copy converted
    // at the first use of this generation.
    Raster::Source level;
    if (!e.Converted.empty()) {
        level = {e.Converted.data(), e.ConvertedWidth, e.ConvertedHeight, e.ConvertedWidth, 0};
    } else {
        std::size_t before = e.Converted.capacity();
        Toolkit::ConstPixels px = Toolkit::ReadPremultipliedPixels(bitmap, e.Converted);
        if (e.Converted.capacity() != before) {
            m_bytes += (e.Converted.capacity() - before) * 4;
            e.Bytes += (e.Converted.capacity() - before) * 4;
        }
        if (!e.Converted.empty() && px.Scan0 == e.Converted.data()) {
            e.ConvertedWidth = px.Width;
            e.ConvertedHeight = px.Height;
        }
        level = {px.Scan0, px.Width, px.Height, px.Stride, px.OpaqueStorage ? 0xFF000000u : 0u};
    }
    if (!level.IsValid()) return {};

    // Walk down while the next level is still at least the wanted size.
    std::size_t k = 0;
    for (;;) {
        int nw = std::max(1, level.Width / 2), nh = std::max(1, level.Height / 2);
        if ((nw == level.Width && nh == level.Height) || nw < width || nh < height) break;
        if (k == e.Levels.size()) {
            Level next;
            Raster::Halve(level, next.Pixels, next.Width, next.Height);
            std::size_t bytes = next.Pixels.size() * 4;
            e.Bytes += bytes;
            m_bytes += bytes;
            e.Levels.push_back(std::move(next));
        }
        const Level& l = e.Levels[k++];
        level = {l.Pixels.data(), l.Width, l.Height, l.Width, 0};
    }
    if (!steady || (level.Width == width && level.Height == height) || width <= 0 || height <= 0 ||
        std::int64_t(width) * height > MaxExactPixels)
        return level;
    // Asked for at this size again: keep the picture at exactly this size (written, not blended, so
    // translucent pictures keep their premultiplied values).
    // The buffer is kept when the new size fits it without wasting more than half of it (a picture
    // coming nearer or going away changes size by a pixel or two at a time).
    const std::size_t pixels = std::size_t(width) * std::size_t(height);
    if (!e.Exact.Pixels || e.Exact.Capacity < pixels || e.Exact.Capacity > 2 * pixels) {
        const std::size_t oldBytes = e.Exact.Capacity * 4;
        e.Exact.Pixels.reset();
        e.Exact.Pixels.reset(new std::uint32_t[pixels]);
        e.Exact.Capacity = pixels;
        e.Bytes = e.Bytes - oldBytes + pixels * 4;
        m_bytes = m_bytes - oldBytes + pixels * 4;
    }
    e.Exact.Width = width;
    e.Exact.Height = height;
    const Raster::Target t{e.Exact.Pixels.get(), width, height, width};
    Raster::DrawImage(t, level, t.Bounds(), t.Bounds(), true, m_scratch);
    return {e.Exact.Pixels.get(), width, height, width, 0};
}

void MipCache::EndFrame() {
    // Dead or changed bitmaps first (their Id never returns; a changed one is rebuilt on next use).
    for (auto it = m_entries.begin(); it != m_entries.end();) {
        if (it->second.Owner.expired()) {
            m_bytes -= it->second.Bytes;
            it = m_entries.erase(it);
        } else {
            ++it;
        }
    }
    if (m_bytes > m_limit) {
        std::vector<std::pair<std::uint64_t, std::uint64_t>> order;  // (last used, id)
        order.reserve(m_entries.size());
        for (auto& [id, e] : m_entries)
            if (e.LastUsed != m_frame) order.emplace_back(e.LastUsed, id);
        std::sort(order.begin(), order.end());
        for (auto& [used, id] : order) {
            if (m_bytes <= m_limit) break;
            auto it = m_entries.find(id);
            m_bytes -= it->second.Bytes;
            m_entries.erase(it);
        }
    }
    ++m_frame;
}

void MipCache::Clear() {
    m_entries.clear();
    m_bytes = 0;
}

}  // namespace Zenfold
