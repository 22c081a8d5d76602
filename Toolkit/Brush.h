/*
 * Brushes are plain value holders. The base class only gives a virtual destructor, so a brush can
 * be owned and deleted through a Brush pointer. Each subclass stores what a painter needs: one
 * colour; a rectangle with two end colours and a direction; or a shared bitmap to tile.
 */
#pragma once
#include <memory>

#include "Toolkit/Color.h"
#include "Toolkit/Geometry.h"

namespace Toolkit {

class Bitmap;

class Brush {
public:
    virtual ~Brush() = default;
};

class SolidBrush : public Brush {
public:
    explicit SolidBrush(Color color) : m_color(color) {}
    Color GetColor() const { return m_color; }
    void SetColor(Color c) { m_color = c; }

private:
    Color m_color;
};

enum class LinearGradientMode { Horizontal, Vertical, ForwardDiagonal, BackwardDiagonal };

class LinearGradientBrush : public Brush {
public:
    LinearGradientBrush(Rectangle rect, Color color1, Color color2, LinearGradientMode mode)
        : m_rect(rect), m_color1(color1), m_color2(color2), m_mode(mode) {}
    Rectangle Rect() const { return m_rect; }
    Color Color1() const { return m_color1; }
    Color Color2() const { return m_color2; }
    LinearGradientMode Mode() const { return m_mode; }

private:
    Rectangle m_rect;
    Color m_color1, m_color2;
    LinearGradientMode m_mode;
};

// Tiles a bitmap (shared, not copied).
class TextureBrush : public Brush {
public:
    // Holds a share of the bitmap, so the bitmap lives at least as long as the brush.
    explicit TextureBrush(std::shared_ptr<const Bitmap> image) : m_image(std::move(image)) {}
    const std::shared_ptr<const Bitmap>& Image() const { return m_image; }

private:
    std::shared_ptr<const Bitmap> m_image;
};

}  // namespace Toolkit
