/*
 * Reads and writes thumbnail entries in the shared desktop cache, named and stamped so that other
 * programs find the same files. A source file is first turned into a ThumbnailFileStamp by
 * StampOf. The stamp's URI chooses the entry path through FileUri, EntryName and EntryPath. Its
 * URI and MTime validate the entry on Lookup and HasFailure through Matches. Store and
 * StoreFailure encode a PNG with text keys and hand the bytes to WriteEntry, which creates the
 * missing folders and then writes the file atomically. The object holds only the root and the
 * application name, both fixed at construction.
 */
#include "PhotoLibrary/Thumbnails/ThumbnailCache.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <span>
#include <system_error>

#include "Toolkit/AtomicFileWriter.h"
#include "Toolkit/Exceptions.h"
#include "Toolkit/Hash.h"
#include "Toolkit/ImageFile.h"

namespace PhotoLibrary {

namespace fs = std::filesystem;

namespace {

// Entries are at most 1024 pixels a side; anything declaring far more is not one of ours.
constexpr std::int64_t kEntryPixelLimit = 2048LL * 2048;

// The bytes a file URI carries as they are: what GLib's g_filename_to_uri keeps in a path (the
// unreserved characters, '/' and !$&'()*+,=:@). Every other byte is percent-encoded, ';' included,
// so that our entries have the names file managers give them.
bool IsKeptInPath(unsigned char c) {
    // Letters and digits are kept; the switch below lists the punctuation that is kept too.
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) return true;
    switch (c) {
        case '-': case '.': case '_': case '~': case '/':
        case '!': case '$': case '&': case '\'': case '(': case ')': case '*': case '+': case ',': case '=':
        case ':': case '@':
            return true;
        default:
            return false;
    }
}

std::string Text(const std::vector<std::pair<std::string, std::string>>& text, std::string_view key) {
    for (const auto& [k, v] : text)
        if (k == key) return v;
    return {};
}

// Always returns false, so callers can fail with `return SetError(...)`. A null pointer discards
// the message.
bool SetError(std::string* error, std::string message) {
    if (error) *error = std::move(message);
    return false;
}

std::string ErrnoText(int code) { return std::error_code(code, std::generic_category()).message(); }

}  // namespace

ThumbnailCache::ThumbnailCache(fs::path root, std::string applicationName)
    : m_root(root.empty() ? DefaultRoot() : fs::absolute(root).lexically_normal()), m_applicationName(std::move(applicationName)) {
    // Strips a trailing separator so that Contains compares against a plain folder: "/tmp/cache/"
    // becomes "/tmp/cache". The filesystem root "/" is left as it is.
    if (!m_root.has_filename() && m_root.has_parent_path() && m_root != m_root.root_path()) m_root = m_root.parent_path();
    // The name becomes one folder under fail/: it must not climb out of it or nest.
    if (m_applicationName.empty() || m_applicationName == "." || m_applicationName == ".." ||
        m_applicationName.find('/') != std::string::npos || m_applicationName.find('\0') != std::string::npos)
        throw Toolkit::ArgumentException("applicationName");
}

fs::path ThumbnailCache::DefaultRoot() {
    // Relative values are invalid by the base directory rules and must be ignored.
    if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && xdg[0] == '/') return fs::path(xdg) / "thumbnails";
    if (const char* home = std::getenv("HOME"); home && home[0] != '\0') return fs::path(home) / ".cache" / "thumbnails";
    // This is used when HOME is unset or empty.
    return fs::temp_directory_path() / "thumbnails";
}

ThumbnailSizeClass ThumbnailCache::SizeClassFor(int requestedPixels) {
    // Classes are tried from smallest to largest, for example 200 gives Large (256). Anything up
    // to 128, zero and negatives included, gives Normal. 1000 and 5000 both give XXLarge.
    for (ThumbnailSizeClass c : {ThumbnailSizeClass::Normal, ThumbnailSizeClass::Large, ThumbnailSizeClass::XLarge})
        if (requestedPixels <= Pixels(c)) return c;
    return ThumbnailSizeClass::XXLarge;
}

int ThumbnailCache::RequestedPixels(int boxPixels, double devicePixelRatio) {
    // NaN fails `> 0` and infinity fails isfinite, so both fall back to 1.
    if (!(devicePixelRatio > 0) || !std::isfinite(devicePixelRatio)) devicePixelRatio = 1.0;
    // The tiny epsilon stops floating-point noise on an exact product from rounding up one pixel
    // too many. For example, 100 × 1.5 gives 150, while 128 × 1.1 = 140.8 gives 141. A box below 1
    // counts as 1.
    const double pixels = std::ceil(std::max(boxPixels, 1) * devicePixelRatio - 1e-9);
    // The upper clamp keeps the cast to int within range.
    return static_cast<int>(std::clamp(pixels, 1.0, 1e6));
}

std::string_view ThumbnailCache::FolderName(ThumbnailSizeClass sizeClass) {
    switch (sizeClass) {
        case ThumbnailSizeClass::Normal: return "normal";
        case ThumbnailSizeClass::Large: return "large";
        case ThumbnailSizeClass::XLarge: return "x-large";
        case ThumbnailSizeClass::XXLarge: return "xx-large";
    }
    // This is reached only for a value cast into the enum outside its four enumerators.
    return "normal";
}

std::string ThumbnailCache::FileUri(const fs::path& path) {
    const std::string absolute = fs::absolute(path).lexically_normal().string();
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string uri = "file://";
    uri.reserve(absolute.size() + 16);
    for (unsigned char c : absolute) {
        if (IsKeptInPath(c)) {
            uri.push_back(char(c));
        } else {
            uri.push_back('%');
            // Writes the high nibble first, then the low one, as upper-case hex digits.
            uri.push_back(kHex[c >> 4]);
            uri.push_back(kHex[c & 0x0F]);
        }
    }
    return uri;
}

// The hash covers the exact URI bytes, so any difference in escaping gives a different entry name.
std::string ThumbnailCache::EntryName(std::string_view uri) { return Toolkit::Hash::Md5Hex(uri) + ".png"; }

std::optional<ThumbnailFileStamp> ThumbnailCache::StampOf(const fs::path& path) {
    ThumbnailFileStamp stamp;
    // Normalisation is lexical only: symbolic links in the path are not resolved, so the URI names
    // the link. ::stat below follows the link, so the times and size are those of the target.
    stamp.Path = fs::absolute(path).lexically_normal().string();
    struct stat st {};
    // A failed stat or anything that is not a regular file (such as a directory or a socket) gives
    // no stamp.
    if (::stat(stamp.Path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
    stamp.Uri = FileUri(stamp.Path);
    stamp.MTime = static_cast<std::int64_t>(st.st_mtime);
    stamp.Size = static_cast<std::uint64_t>(st.st_size);
    stamp.Device = static_cast<std::uint64_t>(st.st_dev);
    stamp.Inode = static_cast<std::uint64_t>(st.st_ino);
    // Seconds and nanoseconds are combined into one count, for example 3 s + 250 ns = 3000000250.
    // This feeds IsSameVersion, which is finer than the whole-second MTime.
    stamp.MTimeNs = static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    return stamp;
}

fs::path ThumbnailCache::EntryPath(std::string_view uri, ThumbnailSizeClass sizeClass) const {
    return m_root / std::string(FolderName(sizeClass)) / EntryName(uri);
}

// Failure entries are kept per application but not per size class, so one record covers every
// size.
fs::path ThumbnailCache::FailurePath(std::string_view uri) const { return m_root / "fail" / m_applicationName / EntryName(uri); }

bool ThumbnailCache::Contains(const fs::path& absolutePath) const {
    const fs::path normal = fs::absolute(absolutePath).lexically_normal();
    const fs::path relative = normal.lexically_relative(m_root);
    // The relative path is empty when the paths cannot be related, and it starts with ".." when
    // the file lies outside the root. With root /c/thumbnails, /c/thumbnails/normal/x.png gives
    // "normal/x.png", which is true. /c/other gives "../other", which is false. The root itself
    // gives ".", which counts as inside.
    return !relative.empty() && *relative.begin() != "..";
}

bool ThumbnailCache::Matches(const ThumbnailFileStamp& file, const std::vector<std::pair<std::string, std::string>>& text) {
    if (Text(text, "Thumb::URI") != file.Uri) return false;
    const std::string mtime = Text(text, "Thumb::MTime");
    if (mtime.empty()) return false;
    char* end = nullptr;
    errno = 0;
    // strtoll accepts leading spaces and a sign. Setting errno to zero beforehand lets ERANGE
    // reveal an overflow. The end must reach the terminator, so "42" matches an MTime of 42 while
    // "42x" is rejected.
    const long long value = std::strtoll(mtime.c_str(), &end, 10);
    return errno == 0 && end && *end == '\0' && value == file.MTime;
}

std::unique_ptr<Toolkit::Bitmap> ThumbnailCache::Lookup(const ThumbnailFileStamp& file, ThumbnailSizeClass sizeClass) const {
    Toolkit::ImageTextEntries text;
    auto bitmap = Toolkit::ImageFile::ReadPngWithText(EntryPath(file.Uri, sizeClass).string(), &text, kEntryPixelLimit);
    // A PNG that cannot be read and an entry whose text no longer fits the file are treated alike,
    // as a miss.
    if (!bitmap || !Matches(file, text)) return nullptr;
    return bitmap;
}

bool ThumbnailCache::Store(const ThumbnailFileStamp& file, ThumbnailSizeClass sizeClass, const Toolkit::Bitmap& thumbnail,
                           Toolkit::Size originalSize, std::string* error) const {
    // Files inside the cache are refused so that the cache never thumbnails its own entries.
    if (Contains(file.Path)) return SetError(error, "サムネイルキャッシュ内のファイルはキャッシュしません: " + file.Path);
    // Thumb::Size is written for other programs; Matches checks only the URI and MTime.
    Toolkit::ImageTextEntries text{{"Thumb::URI", file.Uri},
                                   {"Thumb::MTime", std::to_string(file.MTime)},
                                   {"Thumb::Size", std::to_string(file.Size)}};
    // The default Size {} has no positive width or height, so the two image-size keys are left
    // out.
    if (originalSize.Width > 0 && originalSize.Height > 0) {
        text.emplace_back("Thumb::Image::Width", std::to_string(originalSize.Width));
        text.emplace_back("Thumb::Image::Height", std::to_string(originalSize.Height));
    }
    text.emplace_back("Software", "CommonControls");
    std::vector<std::uint8_t> bytes;
    try {
        // An encoder exception is turned into a false result that carries the exception's message.
        bytes = Toolkit::ImageFile::EncodePng(thumbnail, text);
    } catch (const std::exception& ex) {
        return SetError(error, ex.what());
    }
    return WriteEntry(EntryPath(file.Uri, sizeClass), bytes, error);
}

bool ThumbnailCache::HasFailure(const ThumbnailFileStamp& file) const {
    Toolkit::ImageTextEntries text;
    auto bitmap = Toolkit::ImageFile::ReadPngWithText(FailurePath(file.Uri).string(), &text, kEntryPixelLimit);
    // The failure entry's pixel is never looked at; only its text keys decide the match.
    return bitmap && Matches(file, text);
}

bool ThumbnailCache::StoreFailure(const ThumbnailFileStamp& file, std::string* error) const {
    if (Contains(file.Path)) return SetError(error, "サムネイルキャッシュ内のファイルはキャッシュしません: " + file.Path);
    // A 1×1 image is enough, since the entry exists only to carry the URI and MTime keys.
    Toolkit::Bitmap mark(1, 1, Toolkit::PixelFormat::Format32bppArgb);
    std::vector<std::uint8_t> bytes;
    try {
        bytes = Toolkit::ImageFile::EncodePng(
            mark, {{"Thumb::URI", file.Uri}, {"Thumb::MTime", std::to_string(file.MTime)}, {"Software", "CommonControls"}});
    } catch (const std::exception& ex) {
        return SetError(error, ex.what());
    }
    return WriteEntry(FailurePath(file.Uri), bytes, error);
}

bool ThumbnailCache::EnsureFolder(const fs::path& folder, std::string* error) const {
    // Every folder we create is private (0700), the cache's ancestors included when they are missing.
    fs::path prefix;
    // Walks the path one component at a time. For "/h/.cache/thumbnails/large", mkdir is tried on
    // "/", "/h", "/h/.cache" and so on. Components that already exist return EEXIST and keep their
    // current mode.
    for (const fs::path& part : folder) {
        prefix /= part;
        if (::mkdir(prefix.c_str(), 0700) == 0 || errno == EEXIST) continue;
        return SetError(error, "フォルダーを作成できません: " + prefix.string() + ": " + ErrnoText(errno));
    }
    struct stat st {};
    // EEXIST is also returned for a non-folder with that name, so the final stat confirms that the
    // target really is a folder.
    if (::stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
        return SetError(error, "フォルダーではありません: " + folder.string());
    return true;
}

bool ThumbnailCache::WriteEntry(const fs::path& target, const std::vector<std::uint8_t>& bytes, std::string* error) const {
    // Creating the parent folders must come first; without them the temporary file could not be
    // created beside the target.
    if (!EnsureFolder(target.parent_path(), error)) return false;
    // Readers (other programs too) see the old entry or the new one, never a partial file; entries
    // are private to the user.
    const Toolkit::SaveResult result = Toolkit::AtomicFileWriter().Write(target, std::span(bytes), mode_t(0600));
    // The writer's own message is passed through as the reason for the failure.
    if (!result.Succeeded) return SetError(error, result.Message);
    return true;
}

}  // namespace PhotoLibrary
