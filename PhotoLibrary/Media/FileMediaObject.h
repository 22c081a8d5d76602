#pragma once
// A media object for one image file. Its date is the date given at creation or the file's
// modification time; its thumbnail source is made at creation by the factory given (a loader's
// asynchronous source, say), else it is a FileThumbnailSource (placeholder on failure).
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "Host/Media/IThumbnailSource.h"
#include "Host/Media/MediaObjectBase.h"
#include "Toolkit/Geometry.h"

namespace PhotoLibrary {

// Makes the thumbnail source of a file object while it is created. owner is that object (for sources
// that drop its item visual cache when the picture arrives). A null result means no picture.
using ThumbnailSourceFactory =
    std::function<std::shared_ptr<Host::IThumbnailSource>(const std::string& path, const std::weak_ptr<Host::MediaObjectBase>& owner)>;

class FileMediaObject : public Host::MediaObjectBase {
public:
    // Reads the file's size and modification time; a missing file gives size 0 and the epoch.
    static std::shared_ptr<FileMediaObject> Create(std::string path);
    static std::shared_ptr<FileMediaObject> Create(std::string path, Clock::time_point date);
    // With the size already known (a folder scan has it), so the file is not touched.
    static std::shared_ptr<FileMediaObject> Create(std::string path, Clock::time_point date, std::uintmax_t fileSize);
    // The same, with the thumbnail source made by factory (without one: a FileThumbnailSource).
    static std::shared_ptr<FileMediaObject> Create(std::string path, Clock::time_point date, std::uintmax_t fileSize,
                                                   const ThumbnailSourceFactory& factory);

    std::string PathText() const override { return m_path; }
    std::string DisplayName() const override;  // the file name with extension
    Clock::time_point Date() const override { return m_date; }

    // Size in bytes as read at creation.
    std::uintmax_t FileSize() const { return m_fileSize; }
    std::optional<std::uintmax_t> StoredSize() const override { return m_fileSize; }
    // Pixel dimensions from the file header (read once, lazily); empty when unreadable.
    Toolkit::Size PixelSize() const override;

    // The file changed on disk (a rescan found it): takes its new date and size, reads the pixel
    // size again when next asked and drops the item visual cache, so the grid draws it anew. The
    // object stays the same, so selections and saved views keep matching it. Call on the UI thread.
    void UpdateFile(Clock::time_point date, std::uintmax_t fileSize);

protected:
    FileMediaObject(std::string path, Clock::time_point date, std::uintmax_t fileSize);

private:
    std::string m_path;
    Clock::time_point m_date;
    std::uintmax_t m_fileSize = 0;
    mutable bool m_pixelSizeRead = false;
    mutable Toolkit::Size m_pixelSize;
};

}  // namespace PhotoLibrary
