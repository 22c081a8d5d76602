#pragma once
// A font description. Family names of the platform (for example "MS UI Gothic") are mapped to an
// installed font with the same role; see FontFamilyMap.
#include <string>

namespace Toolkit {

enum class FontStyle { Regular = 0, Bold = 1, Italic = 2, Underline = 4, Strikeout = 8 };
constexpr FontStyle operator|(FontStyle a, FontStyle b) { return FontStyle(int(a) | int(b)); }
constexpr bool HasFlag(FontStyle v, FontStyle f) { return (int(v) & int(f)) == int(f) && f != FontStyle::Regular; }

enum class GraphicsUnit { World = 0, Display = 1, Pixel = 2, Point = 3, Inch = 4, Document = 5, Millimeter = 6 };

class Font {
public:
    static constexpr unsigned char DefaultCharSet = 1;
    static constexpr unsigned char ShiftJisCharSet = 128;

    Font();  // the default UI font: "MS UI Gothic", 9 pt
    // Size must be > 0 (ArgumentException "emSize" otherwise).
    Font(std::string family, float emSize, FontStyle style = FontStyle::Regular, GraphicsUnit unit = GraphicsUnit::Point,
         unsigned char gdiCharSet = DefaultCharSet);
    Font(const Font& prototype, FontStyle newStyle);

    const std::string& Name() const { return m_family; }   // as given
    std::string ResolvedFamily() const;                     // the installed family actually used
    float Size() const { return m_size; }
    GraphicsUnit Unit() const { return m_unit; }
    FontStyle Style() const { return m_style; }
    bool Bold() const { return HasFlag(m_style, FontStyle::Bold); }
    bool Italic() const { return HasFlag(m_style, FontStyle::Italic); }
    bool Underline() const { return HasFlag(m_style, FontStyle::Underline); }
    unsigned char GdiCharSet() const { return m_charSet; }
    float SizeInPoints() const;
    float SizeInPixels() const;  // at 96 dpi
    int Height() const;          // line spacing in pixels
    friend bool operator==(const Font&, const Font&) = default;

private:
    std::string m_family;
    float m_size;
    FontStyle m_style;
    GraphicsUnit m_unit;
    unsigned char m_charSet;
};

// Maps the platform's font family names to installed families. "MS UI Gothic", "MS Gothic",
// "MS PGothic", "Meiryo", "Meiryo UI" and "Yu Gothic" map to an installed Japanese gothic font.
class FontFamilyMap {
public:
    static std::string Resolve(const std::string& family);
    static std::string JapaneseUiFamily();  // the installed family used for the Japanese UI font
};

}  // namespace Toolkit
