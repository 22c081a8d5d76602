/*
 * Key codes and mouse buttons as bit-flag enums. A key value keeps its key code in the low 16 bits
 * and its modifiers in the high 16. The free operators let these values be combined and masked
 * without casts. For example, Keys::Control | Keys::A is 0x00020041: KeyCodeOf gives 0x41 (A) and
 * ModifiersOf gives Control.
 */
#pragma once
// Key codes and modifier flags with the platform's numeric values, and mouse buttons.
#include <cstdint>

namespace Toolkit {

enum class Keys : std::int32_t {
    None = 0,
    KeyCode = 0x0000FFFF,
    // The cast is needed because 0xFFFF0000 does not fit a signed 32-bit value; the enum holds
    // that bit pattern as a negative number.
    Modifiers = static_cast<std::int32_t>(0xFFFF0000),
    LButton = 0x01, RButton = 0x02, Cancel = 0x03, MButton = 0x04,
    // Return and Enter share a value, as do PageUp/Prior and PageDown/Next, so the same key
    // compares equal under either name.
    Back = 0x08, Tab = 0x09, Clear = 0x0C, Return = 0x0D, Enter = 0x0D,
    ShiftKey = 0x10, ControlKey = 0x11, Menu = 0x12, Pause = 0x13, Capital = 0x14,
    Escape = 0x1B, Space = 0x20,
    PageUp = 0x21, Prior = 0x21, PageDown = 0x22, Next = 0x22, End = 0x23, Home = 0x24,
    Left = 0x25, Up = 0x26, Right = 0x27, Down = 0x28,
    Select = 0x29, Print = 0x2A, Execute = 0x2B, PrintScreen = 0x2C, Insert = 0x2D, Delete = 0x2E, Help = 0x2F,
    D0 = 0x30, D1, D2, D3, D4, D5, D6, D7, D8, D9,
    // Enumerators without an initialiser count up from the previous one, so A to Z run from 0x41
    // to 0x5A.
    A = 0x41, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    LWin = 0x5B, RWin = 0x5C, Apps = 0x5D,
    NumPad0 = 0x60, NumPad1, NumPad2, NumPad3, NumPad4, NumPad5, NumPad6, NumPad7, NumPad8, NumPad9,
    Multiply = 0x6A, Add = 0x6B, Separator = 0x6C, Subtract = 0x6D, Decimal = 0x6E, Divide = 0x6F,
    F1 = 0x70, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    LShiftKey = 0xA0, RShiftKey = 0xA1, LControlKey = 0xA2, RControlKey = 0xA3, LMenu = 0xA4, RMenu = 0xA5,
    Shift = 0x00010000,
    Control = 0x00020000,
    Alt = 0x00040000,
};

constexpr Keys operator|(Keys a, Keys b) { return Keys(std::int32_t(a) | std::int32_t(b)); }
constexpr Keys operator&(Keys a, Keys b) { return Keys(std::int32_t(a) & std::int32_t(b)); }
// Combine with & to clear bits; for example, keys & ~Keys::Modifiers keeps only the key code.
constexpr Keys operator~(Keys a) { return Keys(~std::int32_t(a)); }
constexpr Keys& operator|=(Keys& a, Keys b) { return a = a | b; }
// Testing Keys::None always gives false. The test compares bits, so on key codes HasFlag(Keys::C,
// Keys::A) is true, since 0x43 & 0x41 == 0x41.
constexpr bool HasFlag(Keys value, Keys flag) { return (value & flag) == flag && flag != Keys::None; }
constexpr Keys KeyCodeOf(Keys keyData) { return keyData & Keys::KeyCode; }
constexpr Keys ModifiersOf(Keys keyData) { return keyData & Keys::Modifiers; }

enum class MouseButtons : std::int32_t {
    None = 0,
    // Button bits sit above the modifier bits used by Keys, and each button has its own bit, so
    // several can be held at once.
    Left = 0x00100000,
    Right = 0x00200000,
    Middle = 0x00400000,
    XButton1 = 0x00800000,
    XButton2 = 0x01000000,
};

constexpr MouseButtons operator|(MouseButtons a, MouseButtons b) { return MouseButtons(std::int32_t(a) | std::int32_t(b)); }
constexpr MouseButtons operator&(MouseButtons a, MouseButtons b) { return MouseButtons(std::int32_t(a) & std::int32_t(b)); }
constexpr bool HasFlag(MouseButtons value, MouseButtons flag) { return (value & flag) == flag && flag != MouseButtons::None; }

}  // namespace Toolkit
