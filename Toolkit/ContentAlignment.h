#pragma once
// Where text or a picture sits inside a rectangle. Values are the platform's (bit flags by row).
namespace Toolkit {

enum class ContentAlignment {
    TopLeft = 0x1,
    TopCenter = 0x2,
    TopRight = 0x4,
    MiddleLeft = 0x10,
    MiddleCenter = 0x20,
    MiddleRight = 0x40,
    BottomLeft = 0x100,
    BottomCenter = 0x200,
    BottomRight = 0x400,
};

}  // namespace Toolkit
