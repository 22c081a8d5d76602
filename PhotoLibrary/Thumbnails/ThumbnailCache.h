#pragma once
// The shared on-disk thumbnail cache of the desktop (the freedesktop.org thumbnail standard), so
// that thumbnails made by file managers and other viewers are reused and ours are reused by them.
//
// Layout under the root ($XDG_CACHE_HOME/thumbnails, else ~/.cache/thumbnails):
//   normal/, large/, x-large/, xx-large/   PNGs of at most 128, 256, 512, 1024 pixels a side
//   fail/<application>/                     tiny PNGs remembering files that could not be read
// A file's entry is named by the MD5 of its canonical URI ("file:///abs/path", percent-encoded as
// GLib does) plus ".png"; its keys are plain tEXt chunks, the only kind other programs read. An
// entry is valid only while its Thumb::URI equals the file's URI and its Thumb::MTime equals the
// file's modification time in whole seconds; anything else, including an unreadable or damaged
// entry, is a miss and gets overwritten by the next store.
//
// Writes go to a temporary file in the same folder and are renamed into place, so concurrent readers
// (other programs included) never see half a file. Folders are created 0700 and files 0600: the
// thumbnails show private pictures. Every operation is safe to call from several threads.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "Toolkit/Bitmap.h"
#include "Toolkit/Geometry.h"

namespace PhotoLibrary {

enum class ThumbnailSizeClass { Normal = 128, Large = 256, XLarge = 512, XXLarge = 1024 };

// What the cache knows of a source file: its URI and the stamp that validates an entry.
struct ThumbnailFileStamp {
    std::string Path;         // absolute, lexically normalised
    std::string Uri;          // canonical file URI of Path
    std::int64_t MTime = 0;   // modification time, whole seconds since the epoch
    std::uint64_t Size = 0;   // bytes
    // Which file version this is, finer than the standard's whole seconds: a file replaced within a
    // second, or by another file (a new inode), is another version.
    std::uint64_t Device = 0;
    std::uint64_t Inode = 0;
    std::int64_t MTimeNs = 0;  // nanoseconds since the epoch

    bool IsSameVersion(const ThumbnailFileStamp& other) const {
        return Path == other.Path && Size == other.Size && Device == other.Device && Inode == other.Inode &&
               MTimeNs == other.MTimeNs;
    }
};

class ThumbnailCache {
public:
    static constexpr std::string_view DefaultApplicationName = "commoncontrols";

    // root empty = DefaultRoot(). applicationName names the folder of our failure entries.
    explicit ThumbnailCache(std::filesystem::path root = {}, std::string applicationName = std::string(DefaultApplicationName));

    const std::filesystem::path& Root() const { return m_root; }
    const std::string& ApplicationName() const { return m_applicationName; }

    // $XDG_CACHE_HOME/thumbnails when that is an absolute path, else $HOME/.cache/thumbnails.
    static std::filesystem::path DefaultRoot();

    // The smallest class whose size is at least the requested pixels (the largest class beyond it).
    static ThumbnailSizeClass SizeClassFor(int requestedPixels);
    // Pixels a picture needs to look sharp in a box of boxPixels logical pixels on a screen with this
    // device pixel ratio (rounded up; at least 1). A ratio <= 0 counts as 1.
    static int RequestedPixels(int boxPixels, double devicePixelRatio);
    static int Pixels(ThumbnailSizeClass sizeClass) { return static_cast<int>(sizeClass); }
    static std::string_view FolderName(ThumbnailSizeClass sizeClass);

    // "file://" + the absolute, normalised path, escaped as GLib escapes it: A-Z a-z 0-9 - . _ ~ / and
    // !$&'()*+,=:@ stay, every other byte (space, ';', '#', '%', '?', non-ASCII) is percent-encoded
    // with upper-case hex. Relative paths are made absolute against the working folder.
    static std::string FileUri(const std::filesystem::path& path);
    // Lowercase hex MD5 of the URI plus ".png".
    static std::string EntryName(std::string_view uri);

    // The stamp of a regular file; none when it is missing or not a regular file.
    static std::optional<ThumbnailFileStamp> StampOf(const std::filesystem::path& path);

    std::filesystem::path EntryPath(std::string_view uri, ThumbnailSizeClass sizeClass) const;
    std::filesystem::path FailurePath(std::string_view uri) const;
    // True for files inside the cache itself: those are never thumbnailed into it.
    bool Contains(const std::filesystem::path& absolutePath) const;

    // The cached picture when a valid entry exists, else null.
    std::unique_ptr<Toolkit::Bitmap> Lookup(const ThumbnailFileStamp& file, ThumbnailSizeClass sizeClass) const;
    // Stores a thumbnail (already at most the class size) with its text entries; originalSize is
    // the picture's full size when known (written as Thumb::Image::Width/Height). Returns false
    // (with a reason) when the entry could not be written; the cache then simply stays without it.
    bool Store(const ThumbnailFileStamp& file, ThumbnailSizeClass sizeClass, const Toolkit::Bitmap& thumbnail,
               Toolkit::Size originalSize = {}, std::string* error = nullptr) const;

    // True when a failure for this very file version (same URI and mtime) is remembered.
    bool HasFailure(const ThumbnailFileStamp& file) const;
    bool StoreFailure(const ThumbnailFileStamp& file, std::string* error = nullptr) const;

private:
    bool WriteEntry(const std::filesystem::path& target, const std::vector<std::uint8_t>& bytes, std::string* error) const;
    bool EnsureFolder(const std::filesystem::path& folder, std::string* error) const;
    static bool Matches(const ThumbnailFileStamp& file, const std::vector<std::pair<std::string, std::string>>& text);

    std::filesystem::path m_root;
    std::string m_applicationName;
};

}  // namespace PhotoLibrary
