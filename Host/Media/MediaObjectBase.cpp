/*
 * Keeps per-object metadata and the thumbnail source behind the object's recursive lock, and
 * forwards thumbnail calls to that source. Each metadata method holds the lock for its whole body,
 * so a caller already holding Lock() can nest these calls. The thumbnail calls only copy the
 * source pointer under the lock and then call the source without it.
 */
#include "Host/Media/MediaObjectBase.h"

namespace Host {

MediaObjectBase::~MediaObjectBase() = default;

// Defaults for objects that are not files or whose size is unknown: an empty path, no stored size
// and an empty pixel size.
std::string MediaObjectBase::PathText() const { return {}; }
std::optional<std::uintmax_t> MediaObjectBase::StoredSize() const { return std::nullopt; }
Toolkit::Size MediaObjectBase::PixelSize() const { return {}; }

void MediaObjectBase::AddMetadata(std::string_view name, std::any value) {
    std::lock_guard lock(m_lock);
    // The std::less<> comparator lets a string_view look up entries without building a
    // std::string; a std::string key is built only when a new entry is inserted.
    auto it = m_metadata.find(name);
    if (it != m_metadata.end())
        it->second = std::move(value);
    else
        m_metadata.emplace(std::string(name), std::move(value));
}

bool MediaObjectBase::ContainsMetadata(std::string_view name) const {
    std::lock_guard lock(m_lock);
    return m_metadata.find(name) != m_metadata.end();
}

bool MediaObjectBase::RemoveMetadata(std::string_view name) {
    std::lock_guard lock(m_lock);
    auto it = m_metadata.find(name);
    if (it == m_metadata.end()) return false;
    // Destroy the value outside the map operation: a cached bitmap may be large.
    std::any dropped = std::move(it->second);
    m_metadata.erase(it);
    return true;
}

std::any MediaObjectBase::GetMetadata(std::string_view name) const {
    std::lock_guard lock(m_lock);
    auto it = m_metadata.find(name);
    // The std::any is returned by value, so the caller keeps its value even if the entry is later
    // replaced or removed.
    return it == m_metadata.end() ? std::any() : it->second;
}

std::size_t MediaObjectBase::MetadataCount() const {
    std::lock_guard lock(m_lock);
    return m_metadata.size();
}

void MediaObjectBase::SetThumbnailSource(std::shared_ptr<IThumbnailSource> source) {
    std::lock_guard lock(m_lock);
    m_thumbnailSource = std::move(source);
}

std::shared_ptr<Toolkit::Bitmap> MediaObjectBase::GetThumbnail() const {
    std::shared_ptr<IThumbnailSource> source;
    {
        // Only the pointer is read under the lock: decoding must not hold the object's lock, which
        // the renderer takes around its cache check.
        std::lock_guard lock(m_lock);
        // Copying the shared pointer keeps the source alive for the call even if
        // SetThumbnailSource replaces it on another thread meanwhile.
        source = m_thumbnailSource;
    }
    return source ? source->RequestThumbnail() : nullptr;
}

void MediaObjectBase::ReleaseThumbnail() const {
    std::shared_ptr<IThumbnailSource> source;
    {
        std::lock_guard lock(m_lock);
        source = m_thumbnailSource;
    }
    if (source) source->ReleaseThumbnail();
}

}  // namespace Host
