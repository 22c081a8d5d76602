/*
 * Text layout options: horizontal and vertical alignment, how a line that is too long is cut, and
 * bit flags that combine with | and are tested with HasFlag.
 */
#pragma once

namespace Toolkit {

enum class StringAlignment { Near = 0, Center = 1, Far = 2 };
enum class StringTrimming { None = 0, Character = 1, Word = 2, EllipsisCharacter = 3, EllipsisWord = 4, EllipsisPath = 5 };
enum class StringFormatFlags : int { None = 0, DirectionRightToLeft = 0x1, DirectionVertical = 0x2, NoClip = 0x4000, NoWrap = 0x1000, LineLimit = 0x2000 };
constexpr StringFormatFlags operator|(StringFormatFlags a, StringFormatFlags b) { return StringFormatFlags(int(a) | int(b)); }
// True only when every bit of f is set in v, so a combined f needs all of its bits. Asking for
// None always gives false.
constexpr bool HasFlag(StringFormatFlags v, StringFormatFlags f) { return (int(v) & int(f)) == int(f) && f != StringFormatFlags::None; }

struct StringFormat {
    StringAlignment Alignment = StringAlignment::Near;      // horizontal
    StringAlignment LineAlignment = StringAlignment::Near;  // vertical
    StringTrimming Trimming = StringTrimming::Character;
    StringFormatFlags FormatFlags = StringFormatFlags::None;
    bool NoWrap() const { return HasFlag(FormatFlags, StringFormatFlags::NoWrap); }
    static StringFormat GenericDefault() { return {}; }
    // Differs from the default by not trimming and by setting NoClip and LineLimit. In TextLayout,
    // LineLimit keeps only whole lines within the height.
    static StringFormat GenericTypographic() { return {StringAlignment::Near, StringAlignment::Near, StringTrimming::None, StringFormatFlags::NoClip | StringFormatFlags::LineLimit}; }
};

}  // namespace Toolkit
