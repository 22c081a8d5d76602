/*
 * Holds the settings a stroke is drawn with: colour, width, dash pattern and where the stroke sits
 * relative to the outline. Colour and width come from the constructor; dash and alignment start as
 * Solid and Center.
 */
#pragma once
#include "Toolkit/Color.h"

namespace Toolkit {

enum class DashStyle { Solid, Dash, Dot, DashDot, DashDotDot };
// Center: the stroke straddles the outline. Inset: the stroke lies inside a drawn rectangle.
enum class PenAlignment { Center, Inset };

class Pen {
public:
    // Width is stored as given, with no range check.
    explicit Pen(Color color, float width = 1.0f) : m_color(color), m_width(width) {}
    Color GetColor() const { return m_color; }
    void SetColor(Color c) { m_color = c; }
    float Width() const { return m_width; }
    void SetWidth(float w) { m_width = w; }
    DashStyle GetDashStyle() const { return m_dash; }
    void SetDashStyle(DashStyle d) { m_dash = d; }
    PenAlignment Alignment() const { return m_alignment; }
    void SetAlignment(PenAlignment a) { m_alignment = a; }

private:
    Color m_color;
    float m_width;
    DashStyle m_dash = DashStyle::Solid;
    PenAlignment m_alignment = PenAlignment::Center;
};

}  // namespace Toolkit
