#pragma once
// Synchronous thumbnail loader for an image file: decodes at thumbnail size (JPEGs decode scaled,
// far cheaper than a full decode), turned upright by the photo's orientation tag. A missing, unreadable or corrupt file gives a drawn placeholder
// card, never an exception; the failure is kept in LastError().
#include <atomic>
#include <memory>
#include <mutex>
#include <string>

#include "Host/Media/IThumbnailSource.h"
#include "Toolkit/Geometry.h"

namespace PhotoLibrary {

class FileThumbnailSource : public Host::IThumbnailSource {
public:
    static constexpr int DefaultThumbnailSize = 256;

    explicit FileThumbnailSource(std::string path, Toolkit::Size maxSize = {DefaultThumbnailSize, DefaultThumbnailSize});

    std::shared_ptr<Toolkit::Bitmap> CurrentThumbnail() const override;
    std::shared_ptr<Toolkit::Bitmap> RequestThumbnail() override;
    void ReleaseThumbnail() override;
    bool IsThumbnailLoaded() const override;

    const std::string& Path() const { return m_path; }
    Toolkit::Size MaxSize() const { return m_maxSize; }
    // True when the picture in memory is the placeholder (the last load failed).
    bool IsPlaceholder() const;
    // Why the last load failed; empty after a successful load.
    std::string LastError() const;
    // How many times the file was decoded (or tried); for diagnostics and tests.
    int LoadCount() const { return m_loadCount.load(); }

private:
    std::string m_path;
    Toolkit::Size m_maxSize;
    mutable std::mutex m_mutex;
    std::shared_ptr<Toolkit::Bitmap> m_thumbnail;
    bool m_placeholder = false;
    std::string m_lastError;
    std::atomic<int> m_loadCount{0};
};

}  // namespace PhotoLibrary
