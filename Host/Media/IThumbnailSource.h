#pragma once
// Where a media object's thumbnail comes from. The synchronous file loader and the procedural
// generator implement it today; a thread-pool loader with a disk cache can replace them without
// changing callers.
//
// Contract for asynchronous implementations: RequestThumbnail() may return null while loading is
// pending (the presenter then draws a neutral card); when the picture arrives the source removes
// the owning object's GridView3DItemVisualCache metadata so that its grid item renders again.
#include <memory>

#include "Toolkit/Bitmap.h"

namespace Host {

class IThumbnailSource {
public:
    virtual ~IThumbnailSource() = default;

    // The thumbnail if it is in memory now, else null. Never loads.
    virtual std::shared_ptr<Toolkit::Bitmap> CurrentThumbnail() const = 0;
    // The thumbnail, loading it first if needed (a synchronous source always returns a picture:
    // the real one or a placeholder). Thread-safe.
    virtual std::shared_ptr<Toolkit::Bitmap> RequestThumbnail() = 0;
    // Drops the picture from memory; the next request loads it again. Bitmaps already handed out
    // stay valid (shared ownership).
    virtual void ReleaseThumbnail() = 0;
    virtual bool IsThumbnailLoaded() const = 0;
};

}  // namespace Host
