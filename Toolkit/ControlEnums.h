#pragma once
// Flag and choice types of the window layer: anchoring, docking, control styles, cursors and
// background image layouts. Numeric values are the platform's, so that values written by the
// designer-era code (and tests against them) keep their meaning.
#include <cstdint>

namespace Toolkit {

enum class AnchorStyles : int { None = 0, Top = 1, Bottom = 2, Left = 4, Right = 8 };
constexpr AnchorStyles operator|(AnchorStyles a, AnchorStyles b) { return AnchorStyles(int(a) | int(b)); }
constexpr AnchorStyles operator&(AnchorStyles a, AnchorStyles b) { return AnchorStyles(int(a) & int(b)); }
constexpr bool HasFlag(AnchorStyles value, AnchorStyles flag) { return (int(value) & int(flag)) == int(flag) && flag != AnchorStyles::None; }
constexpr AnchorStyles DefaultAnchor = AnchorStyles::Top | AnchorStyles::Left;

enum class DockStyle { None = 0, Top = 1, Bottom = 2, Left = 3, Right = 4, Fill = 5 };

enum class ControlStyles : int {
    None = 0,
    ContainerControl = 0x1,
    UserPaint = 0x2,
    Opaque = 0x4,
    ResizeRedraw = 0x10,
    FixedWidth = 0x20,
    FixedHeight = 0x40,
    StandardClick = 0x100,
    Selectable = 0x200,
    UserMouse = 0x400,
    SupportsTransparentBackColor = 0x800,
    StandardDoubleClick = 0x1000,
    AllPaintingInWmPaint = 0x2000,
    CacheText = 0x4000,
    EnableNotifyMessage = 0x8000,
    DoubleBuffer = 0x10000,
    OptimizedDoubleBuffer = 0x20000,
    UseTextForAccessibility = 0x40000,
};
constexpr ControlStyles operator|(ControlStyles a, ControlStyles b) { return ControlStyles(int(a) | int(b)); }
constexpr ControlStyles operator&(ControlStyles a, ControlStyles b) { return ControlStyles(int(a) & int(b)); }
constexpr ControlStyles operator~(ControlStyles a) { return ControlStyles(~int(a)); }

// The pointer shapes a control can ask for.
enum class Cursors {
    Default,
    Arrow,
    Hand,
    SizeAll,
    SizeNWSE,
    SizeNESW,
    SizeWE,
    SizeNS,
    No,
    WaitCursor,
    AppStarting,
    IBeam,
    Cross,
    UpArrow,
    Help,
    HSplit,
    VSplit,
    Blank,
};

enum class ImageLayout { None = 0, Tile = 1, Center = 2, Stretch = 3, Zoom = 4 };

}  // namespace Toolkit
