/*
 * Builds media objects for image files. Every Create overload ends in the four-argument one, which
 * attaches a thumbnail source before anyone else gets the object. A date or size not given by the
 * caller is read from the file system, and a failed read gives the epoch or size 0 instead of an
 * error. The pixel size is read lazily under the object's lock, and UpdateFile resets it and drops
 * the item visual cache when the file changes.
 */
#include "PhotoLibrary/Media/FileMediaObject.h"

#include <chrono>
#include <filesystem>
#include <system_error>

#include "Host/Media/InternalMetadataClassNames.h"
#include "PhotoLibrary/Media/FileThumbnailSource.h"
#include "Toolkit/Bitmap.h"

namespace PhotoLibrary {

namespace fs = std::filesystem;

namespace {

// A failed read returns a default time point (the epoch). Otherwise the file clock time is turned
// into system time, then cast to the object's Clock duration.
Host::MediaObjectBase::Clock::time_point FileTime(const std::string& path) {
    std::error_code ec;
    auto t = fs::last_write_time(path, ec);
    if (ec) return {};
    return std::chrono::time_point_cast<Host::MediaObjectBase::Clock::duration>(std::chrono::file_clock::to_sys(t));
}

// A missing or unreadable file gives 0 instead of throwing.
std::uintmax_t FileSizeOf(const std::string& path) {
    std::error_code ec;
    auto size = fs::file_size(path, ec);
    return ec ? 0 : size;
}

// Reaches the protected constructor through make_shared.
struct ConstructibleFileMediaObject : FileMediaObject {
    ConstructibleFileMediaObject(std::string path, Clock::time_point date, std::uintmax_t size)
        : FileMediaObject(std::move(path), date, size) {}
};

}  // namespace

FileMediaObject::FileMediaObject(std::string path, Clock::time_point date, std::uintmax_t fileSize)
    : m_path(std::move(path)), m_date(date), m_fileSize(fileSize) {}

std::shared_ptr<FileMediaObject> FileMediaObject::Create(std::string path) {
    auto date = FileTime(path);
    auto size = FileSizeOf(path);
    return Create(std::move(path), date, size, nullptr);
}

std::shared_ptr<FileMediaObject> FileMediaObject::Create(std::string path, Clock::time_point date) {
    auto size = FileSizeOf(path);
    return Create(std::move(path), date, size, nullptr);
}

std::shared_ptr<FileMediaObject> FileMediaObject::Create(std::string path, Clock::time_point date, std::uintmax_t fileSize) {
    return Create(std::move(path), date, fileSize, nullptr);
}

std::shared_ptr<FileMediaObject> FileMediaObject::Create(std::string path, Clock::time_point date, std::uintmax_t fileSize,
                                                         const ThumbnailSourceFactory& factory) {
    // The derived type makes the protected constructor reachable through make_shared.
    std::shared_ptr<FileMediaObject> object = std::make_shared<ConstructibleFileMediaObject>(std::move(path), date, fileSize);
    // Made before the object is handed to anyone, so nobody sees it with another source.
    if (factory)
        object->SetThumbnailSource(factory(object->m_path, object));
    else
        object->SetThumbnailSource(std::make_shared<FileThumbnailSource>(object->m_path));
    return object;
}

std::string FileMediaObject::DisplayName() const { return fs::path(m_path).filename().string(); }

void FileMediaObject::UpdateFile(Clock::time_point date, std::uintmax_t fileSize) {
    // The same lock as PixelSize, so a read in progress never sees the date, size and flag half
    // changed.
    std::lock_guard lock(Lock());
    m_date = date;
    m_fileSize = fileSize;
    // The next PixelSize call reads the header again.
    m_pixelSizeRead = false;
    RemoveMetadata(Host::InternalMetadataClassNames::GridView3DItemVisualCache);
}

Toolkit::Size FileMediaObject::PixelSize() const {
    std::lock_guard lock(Lock());
    // Only the first call reads the header; an empty result is cached too and is not retried until
    // UpdateFile resets the flag.
    if (!m_pixelSizeRead) {
        m_pixelSize = Toolkit::Bitmap::ReadImageSize(m_path);
        m_pixelSizeRead = true;
    }
    return m_pixelSize;
}

}  // namespace PhotoLibrary
