/*
 * Keeps at most one drawn bitmap behind a mutex. RequestThumbnail draws it only when it is absent,
 * and ReleaseThumbnail drops it, so the next request draws it again.
 */
#include "Host/Media/GeneratedThumbnailSource.h"

#include "Host/Media/ThumbnailArt.h"

namespace Host {

GeneratedThumbnailSource::GeneratedThumbnailSource(int number, Toolkit::Size size) : m_number(number), m_size(size) {}

std::shared_ptr<Toolkit::Bitmap> GeneratedThumbnailSource::CurrentThumbnail() const {
    std::lock_guard lock(m_mutex);
    return m_thumbnail;
}

std::shared_ptr<Toolkit::Bitmap> GeneratedThumbnailSource::RequestThumbnail() {
    std::lock_guard lock(m_mutex);
    if (!m_thumbnail) {
        // Counts each drawing, so LoadCount shows redraws after a release.
        ++m_loadCount;
        m_thumbnail = ThumbnailArt::CreateSample(m_number, m_size);
    }
    return m_thumbnail;
}

void GeneratedThumbnailSource::ReleaseThumbnail() {
    std::lock_guard lock(m_mutex);
    m_thumbnail.reset();
}

bool GeneratedThumbnailSource::IsThumbnailLoaded() const {
    std::lock_guard lock(m_mutex);
    return m_thumbnail != nullptr;
}

}  // namespace Host
