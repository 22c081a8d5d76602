#pragma once
// The capture date of a photo, from its EXIF data: DateTimeOriginal, else DateTimeDigitized, else
// the image's DateTime. EXIF stores local time without a zone ("YYYY:MM:DD HH:MM:SS"), so the text
// is read as local time of this machine. Cameras with an unset clock write zeros or blanks; such a
// tag counts as absent and the next one is tried.
//
// Reading never throws: a file that is missing, unreadable, not an image or without a usable date
// gives nullopt. Safe to call from several threads at once (Initialize() runs once, first).
#include <chrono>
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace PhotoLibrary {

// The EXIF tags that can carry the capture date, in the order they are consulted.
enum class PhotoDateTag { DateTimeOriginal, DateTimeDigitized, ImageDateTime };

class PhotoDateReader {
public:
    using Clock = std::chrono::system_clock;

    // Prepares the metadata library for use from several threads. Called by every function below;
    // call it early on the main thread to keep its one-time cost out of a worker's first file.
    static void Initialize();

    // A JPEG's EXIF block sits before its pixels: only the file's first HeadBytes are read and parsed
    // from memory, and the whole file only when the segments before the pixels run past them (a big
    // profile or maker block ahead of the EXIF block). Other formats are read whole.
    static std::optional<Clock::time_point> ReadCaptureDate(const std::filesystem::path& path);
    // The same date, always from the whole file (the reference the head reading must match).
    static std::optional<Clock::time_point> ReadCaptureDateFromWholeFile(const std::filesystem::path& path);
    static constexpr std::size_t HeadBytes = 128 * 1024;
    // Where a JPEG's metadata ends: the offset just past the start-of-scan marker when the walk over
    // its segments reaches it within `size` bytes; 0 when it does not (cut short, not a JPEG).
    static std::size_t JpegMetadataEnd(const unsigned char* data, std::size_t size);

    // Writes the time (local, whole seconds) into DateTimeOriginal, or the given tag. Returns false
    // when the file cannot be opened, is not a format that carries EXIF, or cannot be written.
    static bool WriteCaptureDate(const std::filesystem::path& path, Clock::time_point time,
                                 PhotoDateTag tag = PhotoDateTag::DateTimeOriginal);
    // Writes the text as it is, valid or not (cameras write broken dates; tools and tests need them).
    static bool WriteDateText(const std::filesystem::path& path, PhotoDateTag tag, const std::string& text);

    // "YYYY:MM:DD HH:MM:SS" as local time. Trailing blanks and NULs are ignored; anything else that
    // is not a real calendar date and time (zero fields, 2023:02:30, 24:00:00, letters) gives nullopt.
    static std::optional<Clock::time_point> ParseDateText(std::string_view text);
    static std::string FormatDateText(Clock::time_point time);
};

}  // namespace PhotoLibrary
