#include "PhotoLibrary/Media/PhotoDateReader.h"

#include <array>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <ctime>
#include <fcntl.h>
#include <unistd.h>
#include <vector>
#include <mutex>

// exiv2 0.27's headers use std::auto_ptr (its Image::AutoPtr), deprecated since C++11. The warning
// is about the library's API, not about this code; it is silenced here, the only file that uses it.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
#include <exiv2/exiv2.hpp>

namespace PhotoLibrary {

namespace {

const char* KeyOf(PhotoDateTag tag) {
    switch (tag) {
        case PhotoDateTag::DateTimeOriginal: return "Exif.Photo.DateTimeOriginal";
        case PhotoDateTag::DateTimeDigitized: return "Exif.Photo.DateTimeDigitized";
        case PhotoDateTag::ImageDateTime: return "Exif.Image.DateTime";
    }
    return "Exif.Photo.DateTimeOriginal";
}

// Namespace registration inside the XMP toolkit is shared state; exiv2 serialises it through this.
void XmpLockUnlock(void* data, bool lock) {
    auto* mutex = static_cast<std::mutex*>(data);
    if (lock)
        mutex->lock();
    else
        mutex->unlock();
}

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInMonth(int year, int month) {
    static constexpr std::array<int, 12> days = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeapYear(year) ? 29 : days[month - 1];
}

// Reads `count` decimal digits at `pos`; -1 when any of them is not a digit.
int Digits(std::string_view text, std::size_t pos, std::size_t count) {
    int value = 0;
    for (std::size_t i = pos; i < pos + count; ++i) {
        if (!std::isdigit(static_cast<unsigned char>(text[i]))) return -1;
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

std::unique_ptr<Exiv2::Image> OpenWithMetadata(const std::filesystem::path& path) {
    Exiv2::Image::AutoPtr image = Exiv2::ImageFactory::open(path.string());
    std::unique_ptr<Exiv2::Image> owned(image.release());
    if (!owned) return nullptr;
    owned->readMetadata();
    return owned;
}

}  // namespace

void PhotoDateReader::Initialize() {
    static std::once_flag once;
    std::call_once(once, [] {
        static std::mutex xmpMutex;
        Exiv2::XmpParser::initialize(&XmpLockUnlock, &xmpMutex);
        // The library would otherwise print a warning to standard error for every odd file of a
        // user's folder; a file it cannot read simply has no date here.
        Exiv2::LogMsg::setLevel(Exiv2::LogMsg::mute);
    });
}

namespace {

std::optional<PhotoDateReader::Clock::time_point> DateOf(const Exiv2::Image& image) {
    const Exiv2::ExifData& exif = image.exifData();
    if (exif.empty()) return std::nullopt;
    for (PhotoDateTag tag : {PhotoDateTag::DateTimeOriginal, PhotoDateTag::DateTimeDigitized, PhotoDateTag::ImageDateTime}) {
        auto it = exif.findKey(Exiv2::ExifKey(KeyOf(tag)));
        if (it == exif.end()) continue;
        if (auto time = PhotoDateReader::ParseDateText(it->toString())) return time;
    }
    return std::nullopt;
}

// The first bytes of the file (fewer when it is shorter); false when it cannot be read.
bool ReadHead(const std::filesystem::path& path, std::vector<unsigned char>& head, bool* wholeFile) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return false;
    head.resize(PhotoDateReader::HeadBytes);
    std::size_t done = 0;
    while (done < head.size()) {
        const ssize_t got = ::read(fd, head.data() + done, head.size() - done);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;
        done += static_cast<std::size_t>(got);
    }
    ::close(fd);
    *wholeFile = done < head.size();
    head.resize(done);
    return done > 0;
}

}  // namespace

std::size_t PhotoDateReader::JpegMetadataEnd(const unsigned char* p, std::size_t n) {
    if (n < 4 || p[0] != 0xFF || p[1] != 0xD8) return 0;
    std::size_t i = 2;
    while (i + 2 <= n) {
        if (p[i] != 0xFF) return 0;
        const unsigned char marker = p[i + 1];
        if (marker == 0xFF) {  // fill byte
            ++i;
            continue;
        }
        if (marker == 0xDA) return i + 2;
        if (marker == 0xD9) return 0;
        if ((marker >= 0xD0 && marker <= 0xD7) || marker == 0x01) {
            i += 2;
            continue;
        }
        if (i + 4 > n) return 0;
        const std::size_t length = (std::size_t(p[i + 2]) << 8) | p[i + 3];
        if (length < 2) return 0;
        i += 2 + length;
    }
    return 0;
}

std::optional<PhotoDateReader::Clock::time_point> PhotoDateReader::ReadCaptureDate(const std::filesystem::path& path) {
    Initialize();
    std::vector<unsigned char> head;
    bool wholeFile = false;
    if (!ReadHead(path, head, &wholeFile)) return std::nullopt;
    const std::size_t end = JpegMetadataEnd(head.data(), head.size());
    // Not a JPEG, or its metadata runs past the head: the file decides as a whole.
    if (end == 0 && !wholeFile) return ReadCaptureDateFromWholeFile(path);
    try {
        Exiv2::Image::AutoPtr opened = Exiv2::ImageFactory::open(head.data(), static_cast<long>(end ? end : head.size()));
        std::unique_ptr<Exiv2::Image> image(opened.release());
        if (!image) return std::nullopt;
        image->readMetadata();
        return DateOf(*image);
    } catch (const std::exception&) {
    } catch (...) {
    }
    return std::nullopt;
}

std::optional<PhotoDateReader::Clock::time_point> PhotoDateReader::ReadCaptureDateFromWholeFile(const std::filesystem::path& path) {
    Initialize();
    try {
        if (auto image = OpenWithMetadata(path)) return DateOf(*image);
    } catch (const std::exception&) {
        // Exiv2::AnyError for unknown formats and corrupt data, std::bad_alloc for absurd sizes.
    } catch (...) {
    }
    return std::nullopt;
}

bool PhotoDateReader::WriteCaptureDate(const std::filesystem::path& path, Clock::time_point time, PhotoDateTag tag) {
    return WriteDateText(path, tag, FormatDateText(time));
}

bool PhotoDateReader::WriteDateText(const std::filesystem::path& path, PhotoDateTag tag, const std::string& text) {
    Initialize();
    try {
        auto image = OpenWithMetadata(path);
        if (!image) return false;
        image->exifData()[KeyOf(tag)] = text;
        image->writeMetadata();
        return true;
    } catch (const std::exception&) {
    } catch (...) {
    }
    return false;
}

std::optional<PhotoDateReader::Clock::time_point> PhotoDateReader::ParseDateText(std::string_view text) {
    while (!text.empty() && (text.back() == '\0' || std::isspace(static_cast<unsigned char>(text.back()))))
        text.remove_suffix(1);
    // YYYY:MM:DD HH:MM:SS
    if (text.size() != 19 || text[4] != ':' || text[7] != ':' || text[10] != ' ' || text[13] != ':' || text[16] != ':')
        return std::nullopt;
    const int year = Digits(text, 0, 4), month = Digits(text, 5, 2), day = Digits(text, 8, 2);
    const int hour = Digits(text, 11, 2), minute = Digits(text, 14, 2), second = Digits(text, 17, 2);
    if (year < 1 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month)) return std::nullopt;
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59) return std::nullopt;

    std::tm tm{};
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    tm.tm_hour = hour;
    tm.tm_min = minute;
    tm.tm_sec = second;
    tm.tm_isdst = -1;
    const std::time_t t = std::mktime(&tm);
    if (t == static_cast<std::time_t>(-1) && !(year == 1969 || year == 1970)) return std::nullopt;
    return Clock::from_time_t(t);
}

std::string PhotoDateReader::FormatDateText(Clock::time_point time) {
    const std::time_t t = Clock::to_time_t(std::chrono::floor<std::chrono::seconds>(time));
    std::tm tm{};
    localtime_r(&t, &tm);
    char buffer[96];  // room for any int fields, so the compiler can prove no truncation
    std::snprintf(buffer, sizeof buffer, "%04d:%02d:%02d %02d:%02d:%02d", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday,
                  tm.tm_hour, tm.tm_min, tm.tm_sec);
    return buffer;
}

}  // namespace PhotoLibrary

#pragma GCC diagnostic pop
