/*
 * Hosts a child line editor inside a painted one-pixel frame and switches between letting it edit
 * and drawing the text itself. The editor is placed at the text offset and width whenever those
 * values, the font or the layout change. In read-only mode the editor is hidden and OnPaint draws
 * the same text with ellipsis trimming. Reads and writes of the text go straight to the editor,
 * whose changes are forwarded as TextChange.
 */
#include "CommonControls/Controls/FrameTextBox.h"

#include <algorithm>

#include "Toolkit/Brush.h"
#include "Toolkit/Graphics.h"
#include "Toolkit/Pen.h"
#include "Toolkit/StringFormat.h"

namespace CommonControls {

FrameTextBox::FrameTextBox() {
    SetBackColor(Toolkit::Color::Window());
    // The editor is owned by Controls(); m_editor is a non-owning pointer to it.
    m_editor = &Controls().Add(std::make_unique<Toolkit::TextBox>());
    m_editor->SetName("Editor");
    m_editorChanged = m_editor->TextChanged.Subscribe([this](Toolkit::Object*, Toolkit::EventArgs& e) {
        // While read-only the editor is hidden, so the painted text must be redrawn whenever it
        // changes.
        if (m_readOnly) Invalidate();
        OnTextChange(e);
    });
    PlaceEditor();
}

FrameTextBox::~FrameTextBox() { Dispose(); }

std::string FrameTextBox::Text() const { return m_editor->Text(); }

void FrameTextBox::SetText(const std::string& text) { m_editor->SetText(text); }

void FrameTextBox::SetReadOnly(bool value) {
    if (m_readOnly == value) return;
    m_readOnly = value;
    m_editor->SetReadOnly(value);
    m_editor->SetVisible(!value);
    Invalidate();
}

void FrameTextBox::SetTextColor(Toolkit::Color value) {
    m_textColor = value;
    m_editor->SetForeColor(value);
    Invalidate();
}

void FrameTextBox::SetTextFont(const Toolkit::Font& value) {
    m_textFont = value;
    m_editor->SetFont(value);
    PlaceEditor();
    Invalidate();
}

void FrameTextBox::SetTextLocationLeft(int value) {
    if (m_textLeft == value) return;
    m_textLeft = value;
    PlaceEditor();
    Invalidate();
}

void FrameTextBox::SetTextWidth(int value) {
    if (m_textWidth == value) return;
    m_textWidth = value;
    PlaceEditor();
    Invalidate();
}

void FrameTextBox::OnLayout(Toolkit::LayoutEventArgs& e) {
    Control::OnLayout(e);
    PlaceEditor();
}

void FrameTextBox::PlaceEditor() {
    if (!m_editor) return;
    // The width is TextWidth cut to the space left of the right frame line, and at least 1; with a
    // 100-pixel client and the defaults 8 and 108, it is min(108, 100 - 8 - 1) = 91.
    const int width = std::max(1, std::min(m_textWidth, ClientSize().Width - m_textLeft - 1));
    // A top of 1 and a height 2 less than the client keep the editor inside the frame lines.
    const int height = std::max(1, ClientSize().Height - 2);
    m_editor->SetBounds(m_textLeft, 1, width, height);
}

void FrameTextBox::OnPaint(Toolkit::PaintEventArgs& e) {
    Control::OnPaint(e);
    Toolkit::Graphics& g = e.Graphics();
    if (m_readOnly) {
        Toolkit::StringFormat format;
        format.LineAlignment = Toolkit::StringAlignment::Center;
        format.Trimming = Toolkit::StringTrimming::EllipsisCharacter;
        format.FormatFlags = Toolkit::StringFormatFlags::NoWrap;
        const Toolkit::RectangleF layout{float(m_textLeft), 0.0f, float(std::max(0, m_textWidth)),
                                         float(ClientSize().Height)};
        g.DrawString(Text(), m_textFont, Toolkit::SolidBrush(Enabled() ? m_textColor : Toolkit::Color::Gray()), layout,
                     &format);
    }
    g.DrawRectangle(Toolkit::Pen(Toolkit::Color::ControlDark()),
                    Toolkit::Rectangle{0, 0, ClientSize().Width - 1, ClientSize().Height - 1});
}

}  // namespace CommonControls
