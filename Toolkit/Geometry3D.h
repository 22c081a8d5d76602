/*
 * Point3D and Vector3D keep positions and displacements apart. A point minus a point gives a
 * vector, and a point plus or minus a vector gives a point. Only vectors add, scale and have a
 * length. Size3D holds three extents with no arithmetic, and equality everywhere compares the
 * doubles exactly, member by member.
 */
#pragma once
// 3D value types (three doubles each) used by the grid view's camera arithmetic.
#include <cmath>

namespace Toolkit {

struct Vector3D {
    double X = 0, Y = 0, Z = 0;
    constexpr Vector3D() = default;
    constexpr Vector3D(double x, double y, double z) : X(x), Y(y), Z(z) {}
    // Euclidean length: {3,4,12} gives sqrt(9+16+144) = 13.
    double Length() const { return std::sqrt(X * X + Y * Y + Z * Z); }
    friend constexpr bool operator==(const Vector3D&, const Vector3D&) = default;
    friend constexpr Vector3D operator+(Vector3D a, Vector3D b) { return {a.X + b.X, a.Y + b.Y, a.Z + b.Z}; }
    friend constexpr Vector3D operator-(Vector3D a, Vector3D b) { return {a.X - b.X, a.Y - b.Y, a.Z - b.Z}; }
    // Only the vector-times-scalar order is defined, so k * v with the scalar first does not
    // compile.
    friend constexpr Vector3D operator*(Vector3D a, double k) { return {a.X * k, a.Y * k, a.Z * k}; }
};

struct Point3D {
    double X = 0, Y = 0, Z = 0;
    constexpr Point3D() = default;
    constexpr Point3D(double x, double y, double z) : X(x), Y(y), Z(z) {}
    friend constexpr bool operator==(const Point3D&, const Point3D&) = default;
    friend constexpr Point3D operator+(Point3D p, Vector3D v) { return {p.X + v.X, p.Y + v.Y, p.Z + v.Z}; }
    friend constexpr Point3D operator-(Point3D p, Vector3D v) { return {p.X - v.X, p.Y - v.Y, p.Z - v.Z}; }
    friend constexpr Vector3D operator-(Point3D a, Point3D b) { return {a.X - b.X, a.Y - b.Y, a.Z - b.Z}; }
};

struct Size3D {
    double X = 0, Y = 0, Z = 0;
    constexpr Size3D() = default;
    constexpr Size3D(double x, double y, double z) : X(x), Y(y), Z(z) {}
    friend constexpr bool operator==(const Size3D&, const Size3D&) = default;
};

}  // namespace Toolkit
