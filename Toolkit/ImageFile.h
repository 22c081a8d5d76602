#pragma once
// Image file operations beyond Bitmap's loaders, for thumbnail pipelines that run off the UI thread:
// a guarded scaled decode, PNG files with text entries (key/value chunks) and PNG encoding to memory.
//
// Every decode looks at the header first and refuses pictures whose declared pixel count exceeds a
// limit, so a hostile or damaged header cannot make the decoder allocate gigabytes. All functions
// are safe to call from any thread and report failures through their return value, never by
// throwing (EncodePng throws IOException, as Bitmap::Save does).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Toolkit/Bitmap.h"
#include "Toolkit/Geometry.h"

namespace Toolkit {

using ImageTextEntries = std::vector<std::pair<std::string, std::string>>;

// How a read ended. NotReady means the file changed while it was read (a photo still being copied
// in, synced or rewritten): the bytes belong to no single version of it, so the caller should show
// a placeholder and try again once the file has been quiet for a while, not mark it as broken.
enum class ImageReadStatus { Decoded, Failed, NotReady };

class ImageFile {
public:
    // 120 megapixels: large enough for the biggest camera sensors, small enough to stop absurd headers.
    static constexpr std::int64_t DefaultPixelLimit = 120'000'000;
    // What a scaled decode costs grows with the pixels the decoder must visit. A baseline JPEG shrinks
    // while it is read (an eighth of each side); every other format, and a progressive JPEG (whose
    // scans are all kept until the last), is read at its full resolution. DecodeScaled refuses those
    // above these counts, so that no single file takes much more than a second or 300 MB.
    static constexpr std::int64_t FullResolutionPixelLimit = 50'000'000;
    static constexpr std::int64_t ProgressiveJpegPixelLimit = 25'000'000;

    // Decodes the picture at most maxSize (aspect kept, never enlarged; JPEGs decode scaled, which is
    // far cheaper than a full decode), with its EXIF orientation applied. Refused before any pixel
    // is decoded: unreadable or unrecognised files, a declared size above pixelLimit (or above the
    // limits for pictures read at full resolution, see above), and JPEGs cut
    // short (no end marker after the image data), which the decoder would otherwise hand back with
    // their missing part painted grey. originalSize receives the oriented full size from the header.
    static std::unique_ptr<Bitmap> DecodeScaled(const std::string& path, Size maxSize,
                                                std::int64_t pixelLimit = DefaultPixelLimit,
                                                Size* originalSize = nullptr, std::string* error = nullptr,
                                                ImageReadStatus* status = nullptr);

    // Decodes a whole picture and its text entries (PNG tEXt/zTXt/iTXt chunks; none for formats
    // without them). Null on failure, with the same header guard as DecodeScaled.
    static std::unique_ptr<Bitmap> ReadWithText(const std::string& path, ImageTextEntries* text,
                                                std::int64_t pixelLimit = DefaultPixelLimit,
                                                std::string* error = nullptr, ImageReadStatus* status = nullptr);

    // ReadWithText for a file that must be a PNG (a cache entry, say): anything else is refused
    // before any decoder sees it, so a file of another format cannot cost that decoder's worst case.
    static std::unique_ptr<Bitmap> ReadPngWithText(const std::string& path, ImageTextEntries* text,
                                                   std::int64_t pixelLimit = DefaultPixelLimit,
                                                   std::string* error = nullptr, ImageReadStatus* status = nullptr);

    // Files are read with ordinary reads in chunks (never mapped: a mapped file that shrinks kills the
    // process with SIGBUS). Tests observe the reading loop through this hook, called after every chunk
    // with the path and the bytes read so far; an empty function removes it.
    static void SetReadChunkHookForTesting(std::function<void(const std::string& path, std::int64_t bytesRead)> hook);

    // Encodes the bitmap as PNG with the given text entries, in memory: plain tEXt chunks for ASCII
    // values (uncompressed iTXt otherwise), never zTXt; a key PNG does not allow throws
    // ArgumentException("text"). compressionSpeed trades file size for time: 0 = smallest file,
    // 100 = fastest (the zlib levels 9 to 0 underneath).
    static std::vector<std::uint8_t> EncodePng(const Bitmap& bitmap, const ImageTextEntries& text = {},
                                               int compressionSpeed = 80);
};

}  // namespace Toolkit
