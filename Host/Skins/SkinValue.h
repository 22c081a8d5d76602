#pragma once
// One stored value of a skin, as text, with conversions to the property types. Each conversion
// throws SkinValueException when the text is not a value of that type (the caller skips the key and
// warns). Pictures are read only from inside the skin's folder (see SkinPicturePath).
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "Toolkit/Color.h"
#include "Toolkit/ControlEnums.h"
#include "Toolkit/Font.h"
#include "Toolkit/Geometry.h"

namespace Toolkit {
class Bitmap;
}

namespace Host {

class SkinValueException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class SkinValue {
public:
    // Coordinates and sizes beyond these are a broken file, not a layout (a window of the largest
    // size already needs a quarter gigabyte to paint).
    static constexpr int MaxCoordinate = 16384;
    static constexpr int MaxSize = 8192;
    // Picture files larger than this are not read.
    static constexpr std::uintmax_t MaxPictureFileSize = 32u << 20;
    // Decoded pictures with more pixels than this are refused.
    static constexpr std::int64_t MaxPicturePixels = 16'000'000;

    // skinFolder: where pictures are looked up (empty: pictures are refused).
    SkinValue(std::string text, std::filesystem::path skinFolder);

    const std::string& Text() const { return m_text; }
    int AsInt(int minimum, int maximum) const;
    bool AsBool() const;
    // "x, y"
    Toolkit::Point AsPoint() const;
    // "width, height", both >= 0
    Toolkit::Size AsSize() const;
    // "#RRGGBB", "#AARRGGBB", "r, g, b", "a, r, g, b" or a name (Black, White, Transparent, Control, ...)
    Toolkit::Color AsColor() const;
    // "family, size[, Bold][, Italic]...", size in points
    Toolkit::Font AsFont() const;
    // None, Tile, Center, Stretch, Zoom
    Toolkit::ImageLayout AsImageLayout() const;
    // A path relative to the skin's folder, decoded; never null.
    std::shared_ptr<Toolkit::Bitmap> AsPicture() const;

private:
    [[noreturn]] void Fail(const std::string& what) const;

    std::string m_text;
    std::filesystem::path m_folder;
};

}  // namespace Host
