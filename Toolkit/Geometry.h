/*
 * Plain structs whose members default to zero, with constexpr constructors and defaulted
 * member-wise equality, so values can be built and compared at compile time. The float types
 * convert implicitly from their integer counterparts, but going back needs an explicit call
 * (SizeF::ToSize, RectangleF::ToRectangle). Rectangle stores an origin plus an extent and derives
 * its edges from them. FromLTRB turns edges back into that form and is shared by Intersect and
 * Union. Padding adds up opposite sides into a total width and height.
 */
#pragma once
// 2D value types of the toolkit: integer and float points, sizes and rectangles, and Padding.
// Conversions from float to int truncate toward zero, as everywhere in the library.
#include <algorithm>
#include <cmath>
#include <string>

namespace Toolkit {

struct Size;
struct SizeF;

struct Point {
    int X = 0;
    int Y = 0;
    constexpr Point() = default;
    constexpr Point(int x, int y) : X(x), Y(y) {}
    // Empty means exactly the origin {0,0}, not any sign test as in Rectangle::IsEmpty.
    constexpr bool IsEmpty() const { return X == 0 && Y == 0; }
    constexpr void Offset(int dx, int dy) { X += dx; Y += dy; }
    friend constexpr bool operator==(const Point&, const Point&) = default;
    friend constexpr Point operator+(Point a, Point b) { return {a.X + b.X, a.Y + b.Y}; }
    friend constexpr Point operator-(Point a, Point b) { return {a.X - b.X, a.Y - b.Y}; }
};

struct PointF {
    float X = 0;
    float Y = 0;
    constexpr PointF() = default;
    constexpr PointF(float x, float y) : X(x), Y(y) {}
    constexpr PointF(Point p) : X(float(p.X)), Y(float(p.Y)) {}
    friend constexpr bool operator==(const PointF&, const PointF&) = default;
};

struct Size {
    int Width = 0;
    int Height = 0;
    constexpr Size() = default;
    constexpr Size(int w, int h) : Width(w), Height(h) {}
    // True only when both dimensions are zero: {0,5} and {-1,-1} are not empty, whereas
    // Rectangle::IsEmpty counts any non-positive side.
    constexpr bool IsEmpty() const { return Width == 0 && Height == 0; }
    friend constexpr bool operator==(const Size&, const Size&) = default;
};

struct SizeF {
    float Width = 0;
    float Height = 0;
    constexpr SizeF() = default;
    constexpr SizeF(float w, float h) : Width(w), Height(h) {}
    constexpr SizeF(Size s) : Width(float(s.Width)), Height(float(s.Height)) {}
    // Each dimension truncates toward zero: {2.9, -2.9} becomes {2, -2}.
    constexpr Size ToSize() const { return {int(Width), int(Height)}; }
    friend constexpr bool operator==(const SizeF&, const SizeF&) = default;
};

// A size of two doubles (the grid view's cell size).
struct SizeD {
    double Width = 0;
    double Height = 0;
    constexpr SizeD() = default;
    constexpr SizeD(double w, double h) : Width(w), Height(h) {}
    friend constexpr bool operator==(const SizeD&, const SizeD&) = default;
};

struct Rectangle {
    int X = 0;
    int Y = 0;
    int Width = 0;
    int Height = 0;
    constexpr Rectangle() = default;
    constexpr Rectangle(int x, int y, int w, int h) : X(x), Y(y), Width(w), Height(h) {}
    constexpr Rectangle(Point p, Size s) : X(p.X), Y(p.Y), Width(s.Width), Height(s.Height) {}
    // No normalising, so r < l or b < t gives a negative width or height. Example:
    // FromLTRB(10,20,30,25) gives {10,20,20,5}.
    static constexpr Rectangle FromLTRB(int l, int t, int r, int b) { return {l, t, r - l, b - t}; }

    constexpr int Left() const { return X; }
    constexpr int Top() const { return Y; }
    constexpr int Right() const { return X + Width; }
    constexpr int Bottom() const { return Y + Height; }
    constexpr Point Location() const { return {X, Y}; }
    constexpr Size GetSize() const { return {Width, Height}; }
    // A zero or negative width or height counts as empty, so {5,5,-3,10} is empty.
    constexpr bool IsEmpty() const { return Width <= 0 || Height <= 0; }
    // Right and bottom edges excluded, as for pixels.
    constexpr bool Contains(int x, int y) const { return x >= X && x < Right() && y >= Y && y < Bottom(); }
    constexpr bool Contains(Point p) const { return Contains(p.X, p.Y); }
    // Edges may coincide, so a rectangle contains itself. An empty r whose edges lie within the
    // bounds also counts as contained.
    constexpr bool Contains(const Rectangle& r) const {
        return r.X >= X && r.Right() <= Right() && r.Y >= Y && r.Bottom() <= Bottom();
    }
    // Strict comparisons, so rectangles that only share an edge do not intersect: {0,0,10,10} and
    // {10,0,5,5} give false.
    constexpr bool IntersectsWith(const Rectangle& r) const {
        return r.X < Right() && X < r.Right() && r.Y < Bottom() && Y < r.Bottom();
    }
    // Takes the larger left and top and the smaller right and bottom; if these cross, the result
    // is the all-zero rectangle. Touching rectangles give a zero-width strip instead: {0,0,10,10}
    // with {10,0,5,5} gives l=10, r=10, bt=5, so {10,0,0,5}.
    static constexpr Rectangle Intersect(const Rectangle& a, const Rectangle& b) {
        int l = std::max(a.X, b.X), t = std::max(a.Y, b.Y);
        int r = std::min(a.Right(), b.Right()), bt = std::min(a.Bottom(), b.Bottom());
        if (r < l || bt < t) return {};
        return FromLTRB(l, t, r, bt);
    }
    // Empty inputs are not skipped: Union({5,5,2,2}, {}) stretches to the origin and gives
    // {0,0,7,7}.
    static constexpr Rectangle Union(const Rectangle& a, const Rectangle& b) {
        return FromLTRB(std::min(a.X, b.X), std::min(a.Y, b.Y), std::max(a.Right(), b.Right()),
                        std::max(a.Bottom(), b.Bottom()));
    }
    // Moves each edge outward by dx or dy, so the width gains 2*dx: {10,10,4,4} inflated by (1,2)
    // becomes {9,8,6,8}. Negative values shrink it.
    constexpr void Inflate(int dx, int dy) { X -= dx; Y -= dy; Width += 2 * dx; Height += 2 * dy; }
    constexpr void Offset(int dx, int dy) { X += dx; Y += dy; }
    friend constexpr bool operator==(const Rectangle&, const Rectangle&) = default;
};

struct RectangleF {
    float X = 0;
    float Y = 0;
    float Width = 0;
    float Height = 0;
    constexpr RectangleF() = default;
    constexpr RectangleF(float x, float y, float w, float h) : X(x), Y(y), Width(w), Height(h) {}
    constexpr RectangleF(const Rectangle& r) : X(float(r.X)), Y(float(r.Y)), Width(float(r.Width)), Height(float(r.Height)) {}
    constexpr float Left() const { return X; }
    constexpr float Top() const { return Y; }
    constexpr float Right() const { return X + Width; }
    constexpr float Bottom() const { return Y + Height; }
    constexpr bool IsEmpty() const { return Width <= 0 || Height <= 0; }
    // Same half-open test as Rectangle::Contains, so points on the right or bottom edge are
    // outside.
    constexpr bool Contains(float x, float y) const { return x >= X && x < Right() && y >= Y && y < Bottom(); }
    // Truncates toward zero.
    constexpr Rectangle ToRectangle() const { return {int(X), int(Y), int(Width), int(Height)}; }
    friend constexpr bool operator==(const RectangleF&, const RectangleF&) = default;
};

// Horizontal and Vertical give the total extra width and height: Padding(1,2,3,4).GetSize() is
// {4,6}.
struct Padding {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;
    constexpr Padding() = default;
    // Explicit, so a bare int never converts to a Padding by accident.
    constexpr explicit Padding(int all) : Left(all), Top(all), Right(all), Bottom(all) {}
    constexpr Padding(int l, int t, int r, int b) : Left(l), Top(t), Right(r), Bottom(b) {}
    constexpr int Horizontal() const { return Left + Right; }
    constexpr int Vertical() const { return Top + Bottom; }
    constexpr Size GetSize() const { return {Horizontal(), Vertical()}; }
    friend constexpr bool operator==(const Padding&, const Padding&) = default;
};

std::string ToString(const Point& p);
std::string ToString(const Size& s);
std::string ToString(const Rectangle& r);

}  // namespace Toolkit
