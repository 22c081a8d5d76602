/*
 * An in-memory least-recently-used cache of pictures by key, bounded by an estimated byte cost.
 * Entries sit in a list ordered most recently used first, with an index from key to list position;
 * Get and Put move an entry to the front and eviction takes from the back. One mutex guards the
 * entries, the index and the byte total. Entries taken out under the lock are spliced into a local
 * list declared before the lock, so their pictures are destroyed only after the lock is released.
 */
#include "PhotoLibrary/Thumbnails/ThumbnailMemoryCache.h"

namespace PhotoLibrary {

ThumbnailMemoryCache::ThumbnailMemoryCache(std::size_t capacityBytes) : m_capacity(capacityBytes) {}

std::size_t ThumbnailMemoryCache::CostOf(const Toolkit::Bitmap& picture) {
    // Four bytes per pixel, multiplied as size_t to avoid int overflow: a 256 by 192 picture costs
    // 196,608 bytes.
    return std::size_t(picture.Width()) * std::size_t(picture.Height()) * 4;
}

std::shared_ptr<Toolkit::Bitmap> ThumbnailMemoryCache::Get(const std::string& key) {
    std::lock_guard lock(m_mutex);
    auto it = m_index.find(key);
    if (it == m_index.end()) return nullptr;
    // Splicing moves the node to the front without invalidating the iterator kept in the index.
    m_entries.splice(m_entries.begin(), m_entries, it->second);
    return it->second->picture;
}

// Unlike Get, this leaves the recency order unchanged.
std::shared_ptr<Toolkit::Bitmap> ThumbnailMemoryCache::Peek(const std::string& key) const {
    std::lock_guard lock(m_mutex);
    auto it = m_index.find(key);
    return it == m_index.end() ? nullptr : it->second->picture;
}

bool ThumbnailMemoryCache::Contains(const std::string& key) const {
    std::lock_guard lock(m_mutex);
    return m_index.count(key) != 0;
}

void ThumbnailMemoryCache::Put(const std::string& key, std::shared_ptr<Toolkit::Bitmap> picture) {
    // A null picture means removal, so the cache never holds a null entry.
    if (!picture) {
        Remove(key);
        return;
    }
    List dropped;
    std::lock_guard lock(m_mutex);
    const std::size_t cost = CostOf(*picture);
    if (auto it = m_index.find(key); it != m_index.end()) {
        m_bytes -= it->second->cost;
        it->second->picture.swap(picture);  // the old picture dies with `picture`, after the lock
        it->second->cost = cost;
        m_entries.splice(m_entries.begin(), m_entries, it->second);
    } else {
        m_entries.push_front(Entry{key, std::move(picture), cost});
        m_index.emplace(key, m_entries.begin());
    }
    m_bytes += cost;
    EvictLocked(dropped);
}

bool ThumbnailMemoryCache::Remove(const std::string& key) {
    List dropped;
    std::lock_guard lock(m_mutex);
    auto it = m_index.find(key);
    if (it == m_index.end()) return false;
    m_bytes -= it->second->cost;
    dropped.splice(dropped.end(), m_entries, it->second);
    m_index.erase(it);
    return true;
}

void ThumbnailMemoryCache::Clear() {
    List dropped;
    std::lock_guard lock(m_mutex);
    dropped.swap(m_entries);
    m_index.clear();
    m_bytes = 0;
}

std::size_t ThumbnailMemoryCache::BytesUsed() const {
    std::lock_guard lock(m_mutex);
    return m_bytes;
}

std::size_t ThumbnailMemoryCache::Count() const {
    std::lock_guard lock(m_mutex);
    return m_entries.size();
}

std::size_t ThumbnailMemoryCache::Capacity() const {
    std::lock_guard lock(m_mutex);
    return m_capacity;
}

void ThumbnailMemoryCache::SetCapacity(std::size_t bytes) {
    List dropped;
    std::lock_guard lock(m_mutex);
    // An unchanged capacity returns early and evicts nothing.
    if (m_capacity == bytes) return;
    m_capacity = bytes;
    EvictLocked(dropped);
}

std::list<std::string> ThumbnailMemoryCache::KeysByRecency() const {
    std::lock_guard lock(m_mutex);
    std::list<std::string> keys;
    for (const Entry& e : m_entries) keys.push_back(e.key);
    return keys;
}

void ThumbnailMemoryCache::EvictLocked(List& dropped) {
    // The front entry is never evicted, so one picture larger than the capacity stays. With a
    // capacity of 300,000 and two 196,608-byte pictures, the older one is dropped.
    while (m_bytes > m_capacity && m_entries.size() > 1) {
        auto last = std::prev(m_entries.end());
        m_bytes -= last->cost;
        m_index.erase(last->key);
        dropped.splice(dropped.begin(), m_entries, last);
    }
}

}  // namespace PhotoLibrary
