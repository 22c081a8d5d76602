/*
 * Paints the control's text as one unwrapped line in the fore colour across the whole client area,
 * trimmed with an ellipsis when it does not fit. It repaints whenever the text or the fore colour
 * changes.
 */
#include "CommonControls/WindowFramework/SubWindowTitleLabel.h"

#include "Toolkit/Brush.h"
#include "Toolkit/Graphics.h"
#include "Toolkit/StringFormat.h"

namespace CommonControls {

using Toolkit::ControlStyles;

SubWindowTitleLabel::SubWindowTitleLabel() {
    SetStyle(ControlStyles::SupportsTransparentBackColor, true);
    // Not selectable and no tab stop, so keyboard focus passes over the title.
    SetStyle(ControlStyles::Selectable, false);
    SetTabStop(false);
    SetBackColor(Toolkit::Color::Transparent());
}

SubWindowTitleLabel::~SubWindowTitleLabel() { Dispose(); }

void SubWindowTitleLabel::OnPaint(Toolkit::PaintEventArgs& e) {
    Toolkit::StringFormat format;
    format.Trimming = Toolkit::StringTrimming::EllipsisCharacter;
    format.FormatFlags = Toolkit::StringFormatFlags::NoWrap;
    const Toolkit::Rectangle r = ClientRectangle();
    // The client rectangle is converted to floats because the string is laid out in a RectangleF.
    e.Graphics().DrawString(Text(), Font(), Toolkit::SolidBrush(ForeColor()),
                            Toolkit::RectangleF(float(r.X), float(r.Y), float(r.Width), float(r.Height)), &format);
    Toolkit::Control::OnPaint(e);
}

void SubWindowTitleLabel::OnTextChanged(Toolkit::EventArgs& e) {
    // The painted output depends on Text, so a change must repaint.
    Invalidate();
    Toolkit::Control::OnTextChanged(e);
}

void SubWindowTitleLabel::OnForeColorChanged(Toolkit::EventArgs& e) {
    // The brush is made from ForeColor on each paint, so invalidating is enough to show the new
    // colour.
    Invalidate();
    Toolkit::Control::OnForeColorChanged(e);
}

}  // namespace CommonControls
