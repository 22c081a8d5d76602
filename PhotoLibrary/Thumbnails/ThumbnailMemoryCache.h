#pragma once
// Decoded thumbnails in memory under a byte cap, keyed by file path.
//
// Without a cap a photo library of 100,000 files holds many gigabytes of pictures; with it the
// least recently used pictures leave first. "Used" means handed out for drawing (Get); Peek looks
// without counting as a use. A picture's cost is 4 bytes a pixel (what the platform stores).
//
// The most recently used (or stored) picture is always kept, even when it alone exceeds the cap: a
// renderer that asks for a picture it was just told about must find it, or it would request it
// again and again.
//
// Thread-safe. Pictures handed out stay valid after eviction (shared ownership); dropped pictures
// are released outside the lock.
#include <cstddef>
#include <list>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>

#include "Toolkit/Bitmap.h"

namespace PhotoLibrary {

class ThumbnailMemoryCache {
public:
    static constexpr std::size_t DefaultCapacity = std::size_t(256) * 1024 * 1024;

    explicit ThumbnailMemoryCache(std::size_t capacityBytes = DefaultCapacity);
    ThumbnailMemoryCache(const ThumbnailMemoryCache&) = delete;
    ThumbnailMemoryCache& operator=(const ThumbnailMemoryCache&) = delete;

    // The picture, marked as the most recently used; null when absent.
    std::shared_ptr<Toolkit::Bitmap> Get(const std::string& key);
    // The picture without changing the eviction order.
    std::shared_ptr<Toolkit::Bitmap> Peek(const std::string& key) const;
    bool Contains(const std::string& key) const;
    // Stores (or replaces) a picture as the most recently used, then evicts down to the cap. A null
    // picture removes the key.
    void Put(const std::string& key, std::shared_ptr<Toolkit::Bitmap> picture);
    bool Remove(const std::string& key);
    void Clear();

    std::size_t BytesUsed() const;
    std::size_t Count() const;
    std::size_t Capacity() const;
    // Evicts at once when the new cap is smaller than what is held.
    void SetCapacity(std::size_t bytes);

    // Keys from the most to the least recently used (diagnostics and tests).
    std::list<std::string> KeysByRecency() const;

    static std::size_t CostOf(const Toolkit::Bitmap& picture);

private:
    struct Entry {
        std::string key;
        std::shared_ptr<Toolkit::Bitmap> picture;
        std::size_t cost = 0;
    };
    using List = std::list<Entry>;

    // Moves the evicted entries into `dropped` so that they die outside the lock.
    void EvictLocked(List& dropped);

    mutable std::mutex m_mutex;
    List m_entries;  // front = most recently used
    std::unordered_map<std::string, List::iterator> m_index;
    std::size_t m_capacity;
    std::size_t m_bytes = 0;
};

}  // namespace PhotoLibrary
