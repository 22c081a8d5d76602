/*
 * Converts one skin value's text into the type a setter needs. On failure it throws
 * SkinValueException with the offending text, so the resource manager can skip that entry. Points,
 * sizes, colours and fonts are split on commas and each part is trimmed. Integers go through a
 * strict parser that rejects trailing text. Pictures are resolved through SkinPicturePath and
 * checked for file size and pixel count before they are decoded.
 */
#include "Host/Skins/SkinValue.h"

#include <cctype>
#include <charconv>
#include <system_error>
#include <utility>
#include <vector>

#include "Host/Skins/SkinPicturePath.h"
#include "Toolkit/Bitmap.h"

namespace Host {

namespace {

// Trims only spaces and tabs, unlike the file parser's trim; values taken from a SkinTextFile
// arrive already trimmed.
std::string Trim(const std::string& s) {
    const auto first = s.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    const auto last = s.find_last_not_of(" \t");
    return s.substr(first, last - first + 1);
}

std::vector<std::string> SplitCommas(const std::string& text) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = text.find(',', start);
        // Every comma yields a part: "1,,2" gives "1", "" and "2", "5," gives "5" and "", and an
        // empty text gives one empty part.
        parts.push_back(Trim(text.substr(start, comma == std::string::npos ? std::string::npos : comma - start)));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return parts;
}

bool ParseInt(const std::string& text, int& value) {
    if (text.empty()) return false;
    const char* first = text.data();
    const char* last = text.data() + text.size();
    // std::from_chars does not accept a leading '+', so it is skipped here. "12px" fails because
    // parsing must reach the end, and a value beyond int returns an error code.
    if (*first == '+') ++first;
    const auto [end, ec] = std::from_chars(first, last, value);
    return ec == std::errc() && end == last;
}

bool EqualsIgnoreCase(const std::string& a, const char* b) {
    std::size_t i = 0;
    // Folds ASCII case. The strings match only when both end at the same point, so "True" matches
    // "true" but "Truex" does not.
    for (; i < a.size() && b[i]; ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
    return i == a.size() && !b[i];
}

}  // namespace

SkinValue::SkinValue(std::string text, std::filesystem::path skinFolder)
    : m_text(std::move(text)), m_folder(std::move(skinFolder)) {}

void SkinValue::Fail(const std::string& what) const {
    throw SkinValueException("\"" + m_text + "\" is not " + what);
}

// Both bounds are inclusive: AsInt(0, 255) accepts 0 and 255.
int SkinValue::AsInt(int minimum, int maximum) const {
    int value = 0;
    if (!ParseInt(Trim(m_text), value) || value < minimum || value > maximum)
        Fail("a number from " + std::to_string(minimum) + " to " + std::to_string(maximum));
    return value;
}

bool SkinValue::AsBool() const {
    const std::string t = Trim(m_text);
    if (EqualsIgnoreCase(t, "true") || t == "1") return true;
    if (EqualsIgnoreCase(t, "false") || t == "0") return false;
    Fail("True or False");
}

Toolkit::Point SkinValue::AsPoint() const {
    const auto parts = SplitCommas(m_text);
    int x = 0, y = 0;
    // "10, 20" splits into two parts and gives (10, 20). "10" or "1, 2, 3" fail the count before
    // any range check.
    if (parts.size() != 2 || !ParseInt(parts[0], x) || !ParseInt(parts[1], y) || x < -MaxCoordinate || x > MaxCoordinate ||
        y < -MaxCoordinate || y > MaxCoordinate)
        Fail("a point \"x, y\"");
    return {x, y};
}

Toolkit::Size SkinValue::AsSize() const {
    const auto parts = SplitCommas(m_text);
    int w = 0, h = 0;
    if (parts.size() != 2 || !ParseInt(parts[0], w) || !ParseInt(parts[1], h) || w < 0 || w > MaxSize || h < 0 || h > MaxSize)
        Fail("a size \"width, height\"");
    return {w, h};
}

Toolkit::Color SkinValue::AsColor() const {
    const std::string t = Trim(m_text);
    if (!t.empty() && t[0] == '#') {
        const std::string hex = t.substr(1);
        if (hex.size() != 6 && hex.size() != 8) Fail("a colour");
        std::uint32_t value = 0;
        const auto [end, ec] = std::from_chars(hex.data(), hex.data() + hex.size(), value, 16);
        if (ec != std::errc() || end != hex.data() + hex.size()) Fail("a colour");
        // Six digits carry no alpha, so the colour is made opaque: "#102030" becomes 0xFF102030,
        // while "#80102030" keeps alpha 0x80.
        if (hex.size() == 6) value |= 0xFF000000u;
        return Toolkit::Color::FromArgb(value);
    }
    static const std::pair<const char*, Toolkit::Color> names[] = {
        {"Black", Toolkit::Color::Black()},     {"White", Toolkit::Color::White()},
        {"Red", Toolkit::Color::Red()},         {"Transparent", Toolkit::Color::Transparent()},
        {"Control", Toolkit::Color::Control()}, {"ControlText", Toolkit::Color::ControlText()},
        {"Gray", Toolkit::Color::Gray()},       {"Navy", Toolkit::Color::Navy()},
    };
    // Names compare without regard to case, so "white" and "WHITE" both give White.
    for (const auto& [name, color] : names)
        if (EqualsIgnoreCase(t, name)) return color;
    const auto parts = SplitCommas(t);
    if (parts.size() != 3 && parts.size() != 4) Fail("a colour");
    int c[4] = {255, 0, 0, 0};
    // Three parts fill red, green and blue and leave alpha at 255, so "10, 20, 30" gives (255, 10,
    // 20, 30). Four parts set alpha first, as in "128, 10, 20, 30".
    const std::size_t offset = 4 - parts.size();
    for (std::size_t i = 0; i < parts.size(); ++i)
        if (!ParseInt(parts[i], c[offset + i]) || c[offset + i] < 0 || c[offset + i] > 255) Fail("a colour");
    return Toolkit::Color::FromArgb(c[0], c[1], c[2], c[3]);
}

Toolkit::Font SkinValue::AsFont() const {
    const auto parts = SplitCommas(m_text);
    if (parts.size() < 2 || parts[0].empty()) Fail("a font \"family, size[, Bold]\"");
    const std::string sizeText = parts[1];
    float size = 0.0f;
    const auto [end, ec] = std::from_chars(sizeText.data(), sizeText.data() + sizeText.size(), size);
    // The negated comparison also refuses NaN, which from_chars can parse from "nan".
    if (ec != std::errc() || end != sizeText.data() + sizeText.size() || !(size > 0.0f) || size > 500.0f)
        Fail("a font size");
    Toolkit::FontStyle style = Toolkit::FontStyle::Regular;
    // Styles after the size combine: "Sans, 9, Bold, Italic" gives bold italic, "Regular" adds
    // nothing, and any other word fails.
    for (std::size_t i = 2; i < parts.size(); ++i) {
        if (EqualsIgnoreCase(parts[i], "Bold")) style = style | Toolkit::FontStyle::Bold;
        else if (EqualsIgnoreCase(parts[i], "Italic")) style = style | Toolkit::FontStyle::Italic;
        else if (EqualsIgnoreCase(parts[i], "Underline")) style = style | Toolkit::FontStyle::Underline;
        else if (EqualsIgnoreCase(parts[i], "Regular")) continue;
        else Fail("a font style");
    }
    return Toolkit::Font(parts[0], size, style, Toolkit::GraphicsUnit::Point, Toolkit::Font::ShiftJisCharSet);
}

Toolkit::ImageLayout SkinValue::AsImageLayout() const {
    static const std::pair<const char*, Toolkit::ImageLayout> names[] = {
        {"None", Toolkit::ImageLayout::None},       {"Tile", Toolkit::ImageLayout::Tile},
        {"Center", Toolkit::ImageLayout::Center},   {"Stretch", Toolkit::ImageLayout::Stretch},
        {"Zoom", Toolkit::ImageLayout::Zoom},
    };
    const std::string t = Trim(m_text);
    for (const auto& [name, layout] : names)
        if (EqualsIgnoreCase(t, name)) return layout;
    Fail("an image layout");
}

std::shared_ptr<Toolkit::Bitmap> SkinValue::AsPicture() const {
    std::string error;
    const auto file = SkinPicturePath::Resolve(m_folder, Trim(m_text), &error);
    if (!file) throw SkinValueException(error);
    std::error_code ec;
    const auto bytes = std::filesystem::file_size(*file, ec);
    if (ec || bytes > MaxPictureFileSize) throw SkinValueException("picture \"" + m_text + "\": too large");
    // The header first: a small file may still claim a huge picture.
    const Toolkit::Size size = Toolkit::Bitmap::ReadImageSize(file->string());
    if (size.Width <= 0 || size.Height <= 0) throw SkinValueException("picture \"" + m_text + "\": unreadable");
    // Width times height is computed in 64 bits, so large dimensions cannot overflow int before
    // the comparison.
    if (std::int64_t(size.Width) * size.Height > MaxPicturePixels)
        throw SkinValueException("picture \"" + m_text + "\": too many pixels");
    std::unique_ptr<Toolkit::Bitmap> bitmap = Toolkit::Bitmap::TryFromFile(file->string(), &error);
    if (!bitmap) throw SkinValueException("picture \"" + m_text + "\": " + error);
    return std::shared_ptr<Toolkit::Bitmap>(std::move(bitmap));
}

}  // namespace Host
