/*
 * Loads one image file's thumbnail on demand and caches it under one mutex. RequestThumbnail
 * decodes once and keeps either the bitmap or a drawn placeholder, the query methods read that
 * cached state, and ReleaseThumbnail drops it so the next request decodes again.
 */
#include "PhotoLibrary/Media/FileThumbnailSource.h"

#include "Host/Media/ThumbnailArt.h"
#include "Toolkit/Bitmap.h"
#include "Toolkit/ImageFile.h"

namespace PhotoLibrary {

FileThumbnailSource::FileThumbnailSource(std::string path, Toolkit::Size maxSize)
    : m_path(std::move(path)), m_maxSize(maxSize) {
    // A zero or negative side in either dimension replaces the whole box with the default square,
    // e.g. {0, 300} becomes {256, 256}.
    if (m_maxSize.Width <= 0 || m_maxSize.Height <= 0) m_maxSize = {DefaultThumbnailSize, DefaultThumbnailSize};
}

std::shared_ptr<Toolkit::Bitmap> FileThumbnailSource::CurrentThumbnail() const {
    std::lock_guard lock(m_mutex);
    return m_thumbnail;
}

std::shared_ptr<Toolkit::Bitmap> FileThumbnailSource::RequestThumbnail() {
    std::lock_guard lock(m_mutex);
    // The lock is held through the decode, so concurrent callers wait and the file is decoded
    // once; a cached placeholder is returned here too, so a failed file is not retried until
    // ReleaseThumbnail.
    if (m_thumbnail) return m_thumbnail;
    ++m_loadCount;
    std::string error;
    std::unique_ptr<Toolkit::Bitmap> loaded;
    try {
        loaded = Toolkit::ImageFile::DecodeScaled(m_path, m_maxSize, Toolkit::ImageFile::DefaultPixelLimit, nullptr, &error);
    } catch (const std::exception& ex) {
        // The decoder promises not to throw; a picture that cannot be read still must not take the
        // grid down with it.
        error = ex.what();
    }
    if (loaded) {
        m_thumbnail = std::move(loaded);
        m_placeholder = false;
        m_lastError.clear();
    } else {
        // Placeholders keep a 4:3 card inside the requested box.
        int w = m_maxSize.Width, h = m_maxSize.Width * 3 / 4;
        // Example: a 400x200 box first gives 400x300, which is too tall, so the height becomes 200
        // and the width 266.
        if (h > m_maxSize.Height) {
            h = m_maxSize.Height;
            w = h * 4 / 3;
        }
        m_thumbnail = Host::ThumbnailArt::CreatePlaceholder({w, h});
        m_placeholder = true;
        m_lastError = error.empty() ? "画像を読み込めません。" : error;
    }
    return m_thumbnail;
}

void FileThumbnailSource::ReleaseThumbnail() {
    std::shared_ptr<Toolkit::Bitmap> dropped;
    // dropped is declared before the lock, so it is destroyed after the lock is released, and a
    // bitmap whose last reference this was is freed outside the mutex.
    std::lock_guard lock(m_mutex);
    dropped = std::move(m_thumbnail);
    m_placeholder = false;
}

bool FileThumbnailSource::IsThumbnailLoaded() const {
    std::lock_guard lock(m_mutex);
    return m_thumbnail != nullptr;
}

bool FileThumbnailSource::IsPlaceholder() const {
    std::lock_guard lock(m_mutex);
    return m_thumbnail && m_placeholder;
}

std::string FileThumbnailSource::LastError() const {
    std::lock_guard lock(m_mutex);
    return m_lastError;
}

}  // namespace PhotoLibrary
