#pragma once
// The text part of the skinned combo boxes: a framed box over a background picture whose text starts
// TextLocationLeft pixels from its left edge and is TextWidth pixels wide. Editable, it shows a line
// editor there; read-only, it draws the text itself, and a press anywhere on it raises MouseDown.
// TextChange is raised for every change of the text, typed or set from code.
#include <string>

#include "Toolkit/Control.h"
#include "Toolkit/Font.h"
#include "Toolkit/TextBox.h"

namespace CommonControls {

class FrameTextBox : public Toolkit::Control {
public:
    FrameTextBox();
    ~FrameTextBox() override;
    using Control::Dispose;

    std::string Text() const override;
    void SetText(const std::string& text) override;
    bool ReadOnly() const { return m_readOnly; }
    void SetReadOnly(bool value);
    int MaxLength() const { return m_editor->MaxLength(); }
    void SetMaxLength(int value) { m_editor->SetMaxLength(value); }
    Toolkit::Color TextColor() const { return m_textColor; }
    void SetTextColor(Toolkit::Color value);
    const Toolkit::Font& TextFont() const { return m_textFont; }
    void SetTextFont(const Toolkit::Font& value);
    int TextLocationLeft() const { return m_textLeft; }
    void SetTextLocationLeft(int value);
    int TextWidth() const { return m_textWidth; }
    void SetTextWidth(int value);

    Toolkit::Event<Toolkit::EventArgs> TextChange;

protected:
    virtual void OnTextChange(Toolkit::EventArgs& e) { TextChange.Raise(this, e); }
    void OnPaint(Toolkit::PaintEventArgs& e) override;
    void OnLayout(Toolkit::LayoutEventArgs& e) override;

private:
    void PlaceEditor();

    Toolkit::TextBox* m_editor = nullptr;
    bool m_readOnly = false;
    Toolkit::Color m_textColor = Toolkit::Color::WindowText();
    Toolkit::Font m_textFont;
    int m_textLeft = 8;
    int m_textWidth = 108;
    Toolkit::Subscription m_editorChanged;
};

}  // namespace CommonControls
