/*
 * Packs alpha, red, green and blue into one 32-bit value, with a separate flag that tells a real
 * colour from the empty one. Factories build each colour through FromArgb, accessors shift the
 * channels back out, and the named colours are fixed values that all carry the flag. Every named
 * colour has full alpha except Transparent.
 */
#pragma once
// 32-bit ARGB colour with the platform's named colours.
#include <cstdint>

namespace Toolkit {

class Color {
public:
    constexpr Color() = default;
    static constexpr Color FromArgb(int a, int r, int g, int b) {
        // Each channel is masked to its low 8 bits rather than checked: FromArgb(300, -1, 0) gives
        // red 44 and green 255.
        return Color((uint32_t(a & 255) << 24) | (uint32_t(r & 255) << 16) | (uint32_t(g & 255) << 8) | uint32_t(b & 255), true);
    }
    static constexpr Color FromArgb(int r, int g, int b) { return FromArgb(255, r, g, b); }
    static constexpr Color FromArgb(uint32_t argb) { return Color(argb, true); }
    // Keeps the base colour's RGB and replaces only the alpha.
    static constexpr Color FromArgb(int alpha, Color base) { return FromArgb(alpha, base.R(), base.G(), base.B()); }

    constexpr uint8_t A() const { return uint8_t(m_argb >> 24); }
    constexpr uint8_t R() const { return uint8_t(m_argb >> 16); }
    constexpr uint8_t G() const { return uint8_t(m_argb >> 8); }
    constexpr uint8_t B() const { return uint8_t(m_argb); }
    constexpr uint32_t ToArgb() const { return m_argb; }
    // The default-constructed colour is "no colour" (Color.Empty).
    constexpr bool IsEmpty() const { return !m_set; }
    // The set flag takes part in the comparison, so Empty() differs from a set colour whose value
    // is 0, such as FromArgb(0u).
    friend constexpr bool operator==(const Color& a, const Color& b) { return a.m_argb == b.m_argb && a.m_set == b.m_set; }

    static constexpr Color Empty() { return Color(); }
    // Transparent is white with alpha 0, not the empty colour.
    static constexpr Color Transparent() { return FromArgb(0x00FFFFFFu); }
    static constexpr Color Black() { return FromArgb(0xFF000000u); }
    static constexpr Color White() { return FromArgb(0xFFFFFFFFu); }
    static constexpr Color Red() { return FromArgb(0xFFFF0000u); }
    static constexpr Color Lime() { return FromArgb(0xFF00FF00u); }
    static constexpr Color Green() { return FromArgb(0xFF008000u); }
    static constexpr Color Blue() { return FromArgb(0xFF0000FFu); }
    static constexpr Color Yellow() { return FromArgb(0xFFFFFF00u); }
    static constexpr Color Cyan() { return FromArgb(0xFF00FFFFu); }
    static constexpr Color Magenta() { return FromArgb(0xFFFF00FFu); }
    static constexpr Color Gray() { return FromArgb(0xFF808080u); }
    static constexpr Color DarkGray() { return FromArgb(0xFFA9A9A9u); }
    static constexpr Color LightGray() { return FromArgb(0xFFD3D3D3u); }
    static constexpr Color DimGray() { return FromArgb(0xFF696969u); }
    static constexpr Color Silver() { return FromArgb(0xFFC0C0C0u); }
    static constexpr Color Orange() { return FromArgb(0xFFFFA500u); }
    static constexpr Color Navy() { return FromArgb(0xFF000080u); }
    static constexpr Color CornflowerBlue() { return FromArgb(0xFF6495EDu); }
    static constexpr Color SkyBlue() { return FromArgb(0xFF87CEEBu); }
    static constexpr Color WhiteSmoke() { return FromArgb(0xFFF5F5F5u); }
    static constexpr Color Control() { return FromArgb(0xFFF0F0F0u); }
    static constexpr Color ControlText() { return FromArgb(0xFF000000u); }
    static constexpr Color ControlDark() { return FromArgb(0xFFA0A0A0u); }
    static constexpr Color Window() { return FromArgb(0xFFFFFFFFu); }
    static constexpr Color WindowText() { return FromArgb(0xFF000000u); }
    static constexpr Color Highlight() { return FromArgb(0xFF3399FFu); }
    static constexpr Color HighlightText() { return FromArgb(0xFFFFFFFFu); }

private:
    // Only the factories set m_set to true; the default constructor leaves it false with value 0.
    constexpr Color(uint32_t argb, bool set) : m_argb(argb), m_set(set) {}
    uint32_t m_argb = 0;
    bool m_set = false;
};

}  // namespace Toolkit
