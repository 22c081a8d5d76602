/*
 * Builds media objects for image files and answers their name, date, size and pixel size. The
 * Create overloads read from the filesystem only what the caller leaves out, through the
 * error_code calls. So a missing or unreadable file gives a zero size or a default date instead of
 * an exception. Each object gets its own file thumbnail source for its path. PixelSize opens the
 * image on first use only, under the object's lock, and keeps the result.
 */
#include "Host/Media/FileMediaObject.h"

#include <chrono>
#include <filesystem>
#include <system_error>

#include "Host/Media/FileThumbnailSource.h"
#include "Toolkit/Bitmap.h"

namespace Host {

namespace fs = std::filesystem;

namespace {

MediaObjectBase::Clock::time_point FileTime(const std::string& path) {
    std::error_code ec;
    auto t = fs::last_write_time(path, ec);
    if (ec) return {};
    // file_clock and the system clock can differ in epoch, so the time goes through to_sys before
    // it is cast to the object's Clock duration.
    return std::chrono::time_point_cast<MediaObjectBase::Clock::duration>(std::chrono::file_clock::to_sys(t));
}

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
    : m_path(std::move(path)), m_date(date), m_fileSize(fileSize) {
    SetThumbnailSource(std::make_shared<FileThumbnailSource>(m_path));
}

std::shared_ptr<FileMediaObject> FileMediaObject::Create(std::string path) {
    auto date = FileTime(path);
    auto size = FileSizeOf(path);
    return std::make_shared<ConstructibleFileMediaObject>(std::move(path), date, size);
}

std::shared_ptr<FileMediaObject> FileMediaObject::Create(std::string path, Clock::time_point date) {
    auto size = FileSizeOf(path);
    return std::make_shared<ConstructibleFileMediaObject>(std::move(path), date, size);
}

std::shared_ptr<FileMediaObject> FileMediaObject::Create(std::string path, Clock::time_point date, std::uintmax_t fileSize) {
    return std::make_shared<ConstructibleFileMediaObject>(std::move(path), date, fileSize);
}

std::string FileMediaObject::DisplayName() const { return fs::path(m_path).filename().string(); }

Toolkit::Size FileMediaObject::PixelSize() const {
    std::lock_guard lock(Lock());
    if (!m_pixelSizeRead) {
        m_pixelSize = Toolkit::Bitmap::ReadImageSize(m_path);
        // The flag is set whatever ReadImageSize returned, so a failed read is not tried again.
        m_pixelSizeRead = true;
    }
    return m_pixelSize;
}

}  // namespace Host
