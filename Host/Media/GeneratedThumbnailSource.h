/*
 * Holds the number and size to draw from, a cached bitmap guarded by a mutex, and a draw counter.
 */
#pragma once
// Thumbnail source that draws a GeneratedMediaObject's picture on request.
#include <atomic>
#include <memory>
#include <mutex>

#include "Host/Media/IThumbnailSource.h"
#include "Toolkit/Geometry.h"

namespace Host {

class GeneratedThumbnailSource : public IThumbnailSource {
public:
    GeneratedThumbnailSource(int number, Toolkit::Size size);

    std::shared_ptr<Toolkit::Bitmap> CurrentThumbnail() const override;
    std::shared_ptr<Toolkit::Bitmap> RequestThumbnail() override;
    void ReleaseThumbnail() override;
    bool IsThumbnailLoaded() const override;
    int LoadCount() const { return m_loadCount.load(); }

private:
    int m_number;
    Toolkit::Size m_size;
    // Mutable so the const accessors can lock it.
    mutable std::mutex m_mutex;
    std::shared_ptr<Toolkit::Bitmap> m_thumbnail;
    // Atomic so LoadCount can read it without taking the mutex.
    std::atomic<int> m_loadCount{0};
};

}  // namespace Host
