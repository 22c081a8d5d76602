/*
 * Sets up the panel as a non-selectable container without a tab stop. It paints the chosen border
 * style inside the client rectangle, then passes the paint on to Control::OnPaint.
 */
#include "Toolkit/Panel.h"

#include "Toolkit/Exceptions.h"
#include "Toolkit/Graphics.h"
#include "Toolkit/Pen.h"

namespace Toolkit {

Panel::Panel() {
    SetStyle(ControlStyles::Selectable, false);
    SetStyle(ControlStyles::ContainerControl | ControlStyles::SupportsTransparentBackColor | ControlStyles::ResizeRedraw,
             true);
    SetTabStop(false);
}

void Panel::SetBorderStyle(Toolkit::BorderStyle value) {
    // Only the values 0 to 2 are accepted; setting the current value again skips the repaint.
    if (int(value) < 0 || int(value) > 2) throw ArgumentOutOfRangeException("value");
    if (m_borderStyle == value) return;
    m_borderStyle = value;
    Invalidate();
}

void Panel::OnPaint(PaintEventArgs& e) {
    const Rectangle r = ClientRectangle();
    // A client area with no width or height draws no border.
    if (r.Width > 0 && r.Height > 0) {
        Graphics& g = e.Graphics();
        if (m_borderStyle == Toolkit::BorderStyle::FixedSingle) {
            // The rectangle is one pixel smaller than the client area, so its right and bottom
            // edges fall on the last column and row.
            g.DrawRectangle(Pen(Color::FromArgb(100, 100, 100)), Rectangle(0, 0, r.Width - 1, r.Height - 1));
        } else if (m_borderStyle == Toolkit::BorderStyle::Fixed3D) {
            // Sunken: dark top and left, light bottom and right, two pixels deep.
            const Color dark = Color::FromArgb(160, 160, 160), darker = Color::FromArgb(105, 105, 105);
            const Color light = Color::FromArgb(255, 255, 255), lighter = Color::FromArgb(227, 227, 227);
            const int right = r.Width - 1, bottom = r.Height - 1;
            // The dark lines stop one pixel short, so the light lines own the far corners. For a
            // 10x10 panel, the top runs x 0 to 8 on row 0, and the right edge runs along column 9
            // from row 0 to row 9.
            g.DrawLine(Pen(dark), 0, 0, right - 1, 0);
            g.DrawLine(Pen(dark), 0, 0, 0, bottom - 1);
            g.DrawLine(Pen(light), 0, bottom, right, bottom);
            g.DrawLine(Pen(light), right, 0, right, bottom);
            // The inner ring is drawn only when there is room inside the outer one.
            if (r.Width > 2 && r.Height > 2) {
                g.DrawLine(Pen(darker), 1, 1, right - 2, 1);
                g.DrawLine(Pen(darker), 1, 1, 1, bottom - 2);
                g.DrawLine(Pen(lighter), 1, bottom - 1, right - 1, bottom - 1);
                g.DrawLine(Pen(lighter), right - 1, 1, right - 1, bottom - 1);
            }
        }
    }
    Control::OnPaint(e);
}

}  // namespace Toolkit
