/*
 * A non-focusable text control. StringFormatFor turns a ContentAlignment into near/far/center
 * string alignments, using the same bit masks as the button painting. Changes to text, font or
 * AutoSize go through ApplyAutoSize, which resizes to PreferredSize only when AutoSize is on.
 * OnPaint draws the text inside the client area less the padding.
 */
#include "Toolkit/Label.h"

#include <cmath>

#include "Toolkit/Brush.h"
#include "Toolkit/Graphics.h"
#include "Toolkit/StringFormat.h"
#include "Toolkit/TextLayout.h"

namespace Toolkit {

StringFormat StringFormatFor(ContentAlignment alignment) {
    const int v = int(alignment);
    StringFormat format;
    format.Alignment = (v & 0x111) ? StringAlignment::Near : (v & 0x444) ? StringAlignment::Far : StringAlignment::Center;
    format.LineAlignment = (v & 0x7) ? StringAlignment::Near : (v & 0x700) ? StringAlignment::Far : StringAlignment::Center;
    return format;
}

Label::Label() {
    // A label is never selectable and is no tab stop.
    SetStyle(ControlStyles::Selectable, false);
    SetStyle(ControlStyles::SupportsTransparentBackColor | ControlStyles::ResizeRedraw, true);
    SetTabStop(false);
}

void Label::SetAutoSize(bool value) {
    if (m_autoSize == value) return;
    m_autoSize = value;
    ApplyAutoSize();
}

void Label::SetTextAlign(ContentAlignment value) {
    if (m_textAlign == value) return;
    m_textAlign = value;
    Invalidate();
}

Toolkit::Size Label::PreferredSize() const {
    const SizeF text = TextLayout::Layout(Text(), Font(), SizeF{0, 0}).Size;
    const Toolkit::Padding p = Padding();
    // Fractional text sizes round up, so text 40.2 px wide with 3 px padding on each side needs 47
    // px.
    return {int(std::ceil(text.Width)) + p.Left + p.Right, int(std::ceil(text.Height)) + p.Top + p.Bottom};
}

void Label::ApplyAutoSize() {
    // Turning AutoSize off keeps whatever size the label has.
    if (m_autoSize) SetSize(PreferredSize());
}

void Label::OnPaint(PaintEventArgs& e) {
    const Toolkit::Padding p = Padding();
    const Rectangle client = ClientRectangle();
    const RectangleF box(float(p.Left), float(p.Top), float(client.Width - p.Left - p.Right),
                         float(client.Height - p.Top - p.Bottom));
    // If the padding leaves no room, or the text is empty, nothing is drawn, but the base OnPaint
    // still runs.
    if (box.Width > 0 && box.Height > 0 && !Text().empty()) {
        const StringFormat format = StringFormatFor(m_textAlign);
        Color fore = ForeColor();
        // A disabled colour is one third fore colour and two thirds grey 160, fully opaque; for
        // example, a black channel becomes (0 + 320) / 3 = 106.
        if (!Enabled()) fore = Color::FromArgb(255, (fore.R() + 2 * 160) / 3, (fore.G() + 2 * 160) / 3, (fore.B() + 2 * 160) / 3);
        e.Graphics().DrawString(Text(), Font(), SolidBrush(fore), box, &format);
    }
    Control::OnPaint(e);
}

void Label::OnTextChanged(EventArgs& e) {
    // The label is resized before the repaint is requested, so the repaint covers the new bounds.
    ApplyAutoSize();
    Invalidate();
    Control::OnTextChanged(e);
}

void Label::OnFontChanged(EventArgs& e) {
    ApplyAutoSize();
    Invalidate();
    Control::OnFontChanged(e);
}

}  // namespace Toolkit
