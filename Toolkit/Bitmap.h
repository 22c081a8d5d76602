#pragma once
// A raster image in memory. Pixels are kept premultiplied ARGB (fast to draw); LockBits hands out
// the platform's formats and converts where the stored and the requested format differ.
//
// Bitmaps are not copyable (use Clone()); they are passed around as std::shared_ptr<Bitmap> where
// several owners draw the same picture. Id() is unique for the process and Generation() changes
// whenever the pixels change, so caches of scaled copies can tell when to drop an entry.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Toolkit/Color.h"
#include "Toolkit/Geometry.h"

namespace Toolkit {

enum class PixelFormat {
    Format24bppRgb = 137224,
    Format32bppRgb = 139273,
    Format32bppArgb = 2498570,
    Format32bppPArgb = 925707,
};

enum class ImageLockMode { ReadOnly = 1, WriteOnly = 2, ReadWrite = 3 };

struct BitmapData {
    int Width = 0;
    int Height = 0;
    int Stride = 0;  // bytes per row
    PixelFormat Format = PixelFormat::Format32bppArgb;
    void* Scan0 = nullptr;  // B, G, R(, A) byte order per pixel, as on the platform
    // internal
    Rectangle Rect;
    ImageLockMode Mode = ImageLockMode::ReadOnly;
    std::vector<std::uint8_t> Buffer;
    bool Direct = false;
};

class Bitmap {
public:
    // width and height must be > 0 (ArgumentException "width"/"height").
    Bitmap(int width, int height, PixelFormat format = PixelFormat::Format32bppArgb);
    Bitmap(Bitmap&&) noexcept;
    Bitmap& operator=(Bitmap&&) noexcept;
    Bitmap(const Bitmap&) = delete;
    Bitmap& operator=(const Bitmap&) = delete;
    ~Bitmap();

    // Loads a file. Throws IOException with a clear message for a missing, unreadable or corrupt file
    // or one whose decoded size exceeds the decoder's limit; never crashes on bad input.
    static std::unique_ptr<Bitmap> FromFile(const std::string& path);
    // Decodes at (about) the given bounding size, keeping the aspect ratio; JPEGs decode scaled, far
    // cheaper than a full decode. EXIF orientation is applied.
    static std::unique_ptr<Bitmap> FromFileScaled(const std::string& path, Size maxSize);
    // Null on failure instead of throwing; error receives the reason.
    static std::unique_ptr<Bitmap> TryFromFile(const std::string& path, std::string* error = nullptr);
    static std::unique_ptr<Bitmap> TryFromFileScaled(const std::string& path, Size maxSize, std::string* error = nullptr);
    // Reads the image size from the header without decoding; empty size if unreadable.
    static Size ReadImageSize(const std::string& path);

    std::unique_ptr<Bitmap> Clone() const;
    // A copy scaled to the given size (smooth filtering).
    std::unique_ptr<Bitmap> Scaled(Size size) const;
    // Writes PNG (or the format of the extension). Throws IOException on failure.
    void Save(const std::string& path) const;

    int Width() const;
    int Height() const;
    Size GetSize() const { return {Width(), Height()}; }
    PixelFormat Format() const;
    // True when no pixel is translucent (24/32-bit RGB, or ARGB found fully opaque). Cached per generation.
    bool IsOpaque() const;

    Color GetPixel(int x, int y) const;  // throws ArgumentOutOfRangeException outside
    void SetPixel(int x, int y, Color c);
    // Makes every pixel of this exact colour transparent.
    void MakeTransparent(Color key);

    BitmapData LockBits(const Rectangle& rect, ImageLockMode mode, PixelFormat format);
    void UnlockBits(BitmapData& data);

    std::uint64_t Id() const;
    std::uint64_t Generation() const;
    void Touch();  // marks the pixels as changed

    struct Impl;
    Impl& impl() const { return *m_impl; }

private:
    explicit Bitmap(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> m_impl;
    friend struct BitmapAccess;
};

using Image = Bitmap;

}  // namespace Toolkit
