#pragma once
// The host's media object: the identity of one thumbnail throughout the library.
//
// Identity is the object itself: two media objects are the same thumbnail exactly when they are
// the same instance (Equals compares addresses). Builders that rescan a source reuse their objects
// (the photo library's FolderLibraryBuilder does) so that selections and saved view states survive a rebuild.
//
// Objects are shared (std::shared_ptr) between the model's items, the selection, the command
// targets and drag data. Metadata is a small name -> std::any map guarded by the object's own
// recursive mutex; callers that need several calls to be atomic (check-then-add of the item visual
// cache) hold Lock() around them.
#include <any>
#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "Host/Media/IThumbnailSource.h"
#include "Toolkit/Geometry.h"
#include "Toolkit/Object.h"

namespace Host {

class MediaObjectBase : public Toolkit::Object, public std::enable_shared_from_this<MediaObjectBase> {
public:
    using Clock = std::chrono::system_clock;

    ~MediaObjectBase() override;
    MediaObjectBase(const MediaObjectBase&) = delete;
    MediaObjectBase& operator=(const MediaObjectBase&) = delete;

    // Same thumbnail: the same instance. A null other is never equal.
    bool Equals(const MediaObjectBase* other) const { return other == this; }
    static bool AreEqual(const MediaObjectBase* a, const MediaObjectBase* b) { return a == b; }

    // File path of the object; empty for objects that are not files.
    virtual std::string PathText() const;
    // Short user-visible name (the file name for files).
    virtual std::string DisplayName() const = 0;
    // The date the library sorts and groups by (shooting or file time).
    virtual Clock::time_point Date() const = 0;
    // Size in bytes of the file behind the object; none for objects that are not files.
    virtual std::optional<std::uintmax_t> StoredSize() const;
    // Pixel dimensions of the full picture when known cheaply; empty otherwise.
    virtual Toolkit::Size PixelSize() const;

    // Metadata by name. AddMetadata replaces an existing entry of that name.
    void AddMetadata(std::string_view name, std::any value);
    bool ContainsMetadata(std::string_view name) const;
    // Returns whether an entry was removed.
    bool RemoveMetadata(std::string_view name);
    // The value, or an empty std::any when absent.
    std::any GetMetadata(std::string_view name) const;
    std::size_t MetadataCount() const;

    // The object's own lock, recursive so that the metadata calls above may run while it is held.
    std::recursive_mutex& Lock() const { return m_lock; }

    // The thumbnail source, or null for objects without a picture.
    IThumbnailSource* ThumbnailSource() const { return m_thumbnailSource.get(); }
    // Replaces the source (for instance with a cached, asynchronous one). Null removes it.
    void SetThumbnailSource(std::shared_ptr<IThumbnailSource> source);
    // Shorthands: RequestThumbnail() of the source (null without one) and ReleaseThumbnail().
    std::shared_ptr<Toolkit::Bitmap> GetThumbnail() const;
    void ReleaseThumbnail() const;

protected:
    MediaObjectBase() = default;

private:
    mutable std::recursive_mutex m_lock;
    std::map<std::string, std::any, std::less<>> m_metadata;
    std::shared_ptr<IThumbnailSource> m_thumbnailSource;
};

using MediaObjectPtr = std::shared_ptr<MediaObjectBase>;

}  // namespace Host
