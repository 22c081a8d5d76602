#pragma once
// A stock text box: one line over the platform's line editor (input methods, selection, clipboard,
// undo all work as everywhere else), or, with Multiline, several lines over its plain text editor.
// TextChanged is raised for every change of Text, typed or set from code.
#include <memory>
#include <string>

#include "Toolkit/Control.h"

namespace Toolkit {

class TextBox : public Control {
public:
    TextBox();
    ~TextBox() override;
    using Control::Dispose;

    std::string Text() const override;
    void SetText(const std::string& text) override;

    bool Multiline() const { return m_multiline; }
    // Switches the editor, keeping the text.
    void SetMultiline(bool value);
    bool ReadOnly() const { return m_readOnly; }
    void SetReadOnly(bool value);
    // The most characters the user may type or paste (text set from code is not cut).
    // ArgumentOutOfRangeException("value") when negative; 0 means the largest length.
    int MaxLength() const { return m_maxLength; }
    void SetMaxLength(int value);
    bool WordWrap() const { return m_wordWrap; }
    void SetWordWrap(bool value);

    void AppendText(const std::string& text);
    void SelectAll();
    void Clear() { SetText(std::string()); }
    // The selected text (empty when nothing is selected).
    std::string SelectedText() const;

protected:
    void OnFontChanged(EventArgs& e) override;
    void OnEnabledChanged(EventArgs& e) override;
    void OnForeColorChanged(EventArgs& e) override;
    void OnBackColorChanged(EventArgs& e) override;
    void Dispose(bool disposing) override;

private:
    struct Native;
    void CreateEditor();
    void ApplyAppearance();
    void EditorTextChanged();
    int EffectiveMaxLength() const;

    bool m_multiline = false;
    bool m_readOnly = false;
    bool m_wordWrap = true;
    int m_maxLength = 32767;
    std::unique_ptr<Native> m_native;
};

}  // namespace Toolkit
