#pragma once
// Directions in which the view can still scroll (a flag set).
#include <cstdint>

namespace CommonControls {

enum class Direction3D : std::int32_t {
    None = 0,
    XPlus = 1,    // columns further right can be reached
    XMinus = 2,   // columns further left can be reached
    X = 3,
    YPlus = 4,    // rows further down can be reached
    YMinus = 8,   // rows further up can be reached
    Y = 12,
    ZPlus = 16,   // a deeper table exists
    ZMinus = 32,  // a nearer table exists
    Z = 48,
    All = 63,
};

constexpr Direction3D operator|(Direction3D a, Direction3D b) { return Direction3D(std::int32_t(a) | std::int32_t(b)); }
constexpr Direction3D operator&(Direction3D a, Direction3D b) { return Direction3D(std::int32_t(a) & std::int32_t(b)); }
constexpr Direction3D& operator|=(Direction3D& a, Direction3D b) { return a = a | b; }
constexpr bool HasFlag(Direction3D value, Direction3D flag) { return (value & flag) == flag && flag != Direction3D::None; }

}  // namespace CommonControls
