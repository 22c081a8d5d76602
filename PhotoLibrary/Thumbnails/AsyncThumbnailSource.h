#pragma once
// The thumbnail source of one image file, served by a ThumbnailLoader.
//
// CurrentThumbnail is what the loader's memory cache holds (or the placeholder for a file that
// failed); RequestThumbnail returns the same or, when there is nothing yet, null and queues the file
// (newest first). When the picture arrives the loader removes the owner's item visual cache so
// the grid item renders again and asks once more. ReleaseThumbnail drops the picture from memory and
// withdraws a request still waiting. Failed files show the placeholder card and are never retried
// in a loop. Without a living loader every call answers "nothing" and does nothing.
//
// Create through ThumbnailLoader::CreateSource or ThumbnailLoader::Attach.
#include <memory>
#include <string>

#include "Host/Media/IThumbnailSource.h"
#include "Host/Media/MediaObjectBase.h"

namespace PhotoLibrary {

class ThumbnailLoader;

class AsyncThumbnailSource : public Host::IThumbnailSource {
public:
    // key: the file's absolute, normalised path (ThumbnailLoader::KeyOf).
    AsyncThumbnailSource(std::weak_ptr<ThumbnailLoader> loader, std::string key, std::weak_ptr<Host::MediaObjectBase> owner);
    ~AsyncThumbnailSource() override;
    AsyncThumbnailSource(const AsyncThumbnailSource&) = delete;
    AsyncThumbnailSource& operator=(const AsyncThumbnailSource&) = delete;

    std::shared_ptr<Toolkit::Bitmap> CurrentThumbnail() const override;
    std::shared_ptr<Toolkit::Bitmap> RequestThumbnail() override;
    void ReleaseThumbnail() override;
    bool IsThumbnailLoaded() const override;

    const std::string& Path() const { return m_key; }
    // True when the file failed and the placeholder stands in for it.
    bool IsPlaceholder() const;
    // True while a request of this file is queued or running.
    bool IsPending() const;
    // The file changed on disk (a rescan found another size or time): when the loader's picture or
    // failure was made from another version of it, that is forgotten and the owner's item visual
    // cache removed, so the next request loads the file anew. Returns whether it was stale.
    bool Refresh();
    std::shared_ptr<ThumbnailLoader> Loader() const { return m_loader.lock(); }

private:
    std::weak_ptr<ThumbnailLoader> m_loader;
    std::string m_key;
    std::weak_ptr<Host::MediaObjectBase> m_owner;
};

}  // namespace PhotoLibrary
