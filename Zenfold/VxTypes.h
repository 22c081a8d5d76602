#pragma once
// Value types of the rendering library. World units are pixels on the plane at focal distance
// from the camera; +X right, +Y up, +Z away from the camera.

namespace Zenfold {

struct Vx3DPoint {
    double m_dX = 0;
    double m_dY = 0;
    double m_dZ = 0;
    constexpr Vx3DPoint() = default;
    constexpr Vx3DPoint(double x, double y, double z) : m_dX(x), m_dY(y), m_dZ(z) {}
    friend constexpr bool operator==(const Vx3DPoint&, const Vx3DPoint&) = default;
};

struct VxSize3D {
    double m_dWidth = 0;
    double m_dHeight = 0;
    constexpr VxSize3D() = default;
    constexpr VxSize3D(double width, double height) : m_dWidth(width), m_dHeight(height) {}
    friend constexpr bool operator==(const VxSize3D&, const VxSize3D&) = default;
};

// A point on the screen, in pixels from the window's top-left corner.
struct Vx2DPoint {
    int x = 0;
    int y = 0;
    constexpr Vx2DPoint() = default;
    constexpr Vx2DPoint(int px, int py) : x(px), y(py) {}
    friend constexpr bool operator==(const Vx2DPoint&, const Vx2DPoint&) = default;
};

// An opaque colour, each channel 0..255 (values outside are clamped when drawn).
struct VxRGB {
    int r = 0;
    int g = 0;
    int b = 0;
    constexpr VxRGB() = default;
    constexpr VxRGB(int red, int green, int blue) : r(red), g(green), b(blue) {}
    friend constexpr bool operator==(const VxRGB&, const VxRGB&) = default;
};

}  // namespace Zenfold
