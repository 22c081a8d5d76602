/*
 * Forwards every thumbnail query about one file to a ThumbnailLoader that is held only weakly.
 * Each call passes the file's key, and where the loader needs a requester it also passes this
 * object's address as that requester. Once the loader has died, queries answer null or false and
 * the release calls do nothing. Refresh also drops the owner's item visual cache, taking the
 * owner's lock, but only after the loader reports the file as stale.
 */
#include "PhotoLibrary/Thumbnails/AsyncThumbnailSource.h"

#include "Host/Media/InternalMetadataClassNames.h"
#include "PhotoLibrary/Thumbnails/ThumbnailLoader.h"

namespace PhotoLibrary {

AsyncThumbnailSource::AsyncThumbnailSource(std::weak_ptr<ThumbnailLoader> loader, std::string key,
                                           std::weak_ptr<Host::MediaObjectBase> owner)
    : m_loader(std::move(loader)), m_key(std::move(key)), m_owner(std::move(owner)) {}

// Cancel withdraws the request without touching the memory cache, unlike ReleaseThumbnail.
AsyncThumbnailSource::~AsyncThumbnailSource() {
    // A request nobody can receive any more should not cost a decode; the picture itself may stay
    // in memory for another source of the same file.
    if (auto loader = m_loader.lock()) loader->Cancel(m_key, this);
}

std::shared_ptr<Toolkit::Bitmap> AsyncThumbnailSource::CurrentThumbnail() const {
    auto loader = m_loader.lock();
    return loader ? loader->Current(m_key) : nullptr;
}

std::shared_ptr<Toolkit::Bitmap> AsyncThumbnailSource::RequestThumbnail() {
    auto loader = m_loader.lock();
    // The owner travels with each request so that a delivery can clear that object's visual cache.
    // A null result means the file is queued or already being worked on.
    return loader ? loader->Request(m_key, this, m_owner) : nullptr;
}

void AsyncThumbnailSource::ReleaseThumbnail() {
    if (auto loader = m_loader.lock()) loader->Release(m_key, this);
}

bool AsyncThumbnailSource::IsThumbnailLoaded() const {
    auto loader = m_loader.lock();
    return loader && loader->IsLoaded(m_key);
}

bool AsyncThumbnailSource::IsPlaceholder() const {
    auto loader = m_loader.lock();
    return loader && loader->IsFailed(m_key);
}

bool AsyncThumbnailSource::Refresh() {
    auto loader = m_loader.lock();
    if (!loader || !loader->Refresh(m_key)) return false;
    // An owner that has expired is skipped: there is no item left to redraw.
    if (auto owner = m_owner.lock()) {
        std::lock_guard lock(owner->Lock());
        owner->RemoveMetadata(Host::InternalMetadataClassNames::GridView3DItemVisualCache);
    }
    return true;
}

bool AsyncThumbnailSource::IsPending() const {
    auto loader = m_loader.lock();
    return loader && loader->IsPending(m_key);
}

}  // namespace PhotoLibrary
