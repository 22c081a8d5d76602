/*
 * Wraps one Qt editor inside the TextBox's widget: a QLineEdit, or a QPlainTextEdit when Multiline
 * is set. It keeps Control::Text equal to the editor's content. Typed text flows from the editor's
 * signal through EditorTextChanged into Control::SetText. Text set from code goes to the editor
 * with syncing set, so the echoed signal is ignored, and then into Control::SetText. CreateEditor
 * replaces the editor whenever Multiline changes, and ApplyAppearance pushes the settings and
 * colours to whichever editor exists.
 */
#include "Toolkit/TextBox.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QTextCursor>
#include <limits>

#include "Toolkit/Exceptions.h"
#include "Toolkit/Internal/ControlWidget.h"
#include "Toolkit/Internal/NativeChild.h"
#include "Toolkit/Internal/QtBridge.h"

namespace Toolkit {

struct TextBox::Native {
    QPointer<QLineEdit> line;
    QPointer<QPlainTextEdit> plain;
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
    bool syncing = false;
    // At most one of line and plain is set; both are null before an editor exists or after
    // Dispose.
    QWidget* Editor() const { return line ? static_cast<QWidget*>(line) : static_cast<QWidget*>(plain); }
};

TextBox::TextBox() : m_native(std::make_unique<Native>()) {
    SetCursor(Cursors::IBeam);
    SetSize({100, 20});
    SetBackColor(Color::White());
    CreateEditor();
}

TextBox::~TextBox() { Dispose(); }

void TextBox::Dispose(bool disposing) {
    *m_native->alive = false;
    Internal::ReleaseNative(m_native->Editor());
    m_native->line.clear();
    m_native->plain.clear();
    Control::Dispose(disposing);
}

// 0 means no limit and becomes the largest int; any other value is used as it is.
int TextBox::EffectiveMaxLength() const { return m_maxLength == 0 ? std::numeric_limits<int>::max() : m_maxLength; }

void TextBox::CreateEditor() {
    QWidget* host = Internal::WidgetOf(*this);
    // With no host widget, no editor is made, and the later calls find both pointers null and skip
    // the editor.
    if (!host) return;
    // Control::Text still holds the text while the old editor is released, so it carries over into
    // the new one.
    const QString text = QString::fromStdString(Control::Text());
    Internal::ReleaseNative(m_native->Editor());
    m_native->line.clear();
    m_native->plain.clear();
    auto alive = m_native->alive;
    QWidget* editor;
    if (m_multiline) {
        auto* plain = new QPlainTextEdit;
        plain->setPlainText(text);
        QObject::connect(plain, &QPlainTextEdit::textChanged, plain, [this, alive] {
            if (*alive) Internal::Guarded([&] { EditorTextChanged(); });
        });
        m_native->plain = plain;
        editor = plain;
    } else {
        auto* line = new QLineEdit;
        line->setText(text);
        QObject::connect(line, &QLineEdit::textChanged, line, [this, alive](const QString&) {
            if (*alive) Internal::Guarded([&] { EditorTextChanged(); });
        });
        m_native->line = line;
        editor = line;
    }
    new Internal::NativeChild(*this, editor);
    // Focus given to the host widget is passed on to the editor.
    host->setFocusProxy(editor);
    ApplyAppearance();
}

void TextBox::ApplyAppearance() {
    if (m_native->line) {
        m_native->line->setReadOnly(m_readOnly);
        m_native->line->setMaxLength(EffectiveMaxLength());
    }
    if (m_native->plain) {
        m_native->plain->setReadOnly(m_readOnly);
        m_native->plain->setLineWrapMode(m_wordWrap ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
    }
    if (QWidget* editor = m_native->Editor()) {
        editor->setFont(Internal::ToQFont(Font()));
        editor->setEnabled(Enabled());
        QPalette palette = editor->palette();
        palette.setColor(QPalette::Text, Internal::ToQColor(ForeColor()));
        palette.setColor(QPalette::Base, Internal::ToQColor(BackColor()));
        editor->setPalette(palette);
    }
}

void TextBox::EditorTextChanged() {
    // Skips the textChanged that SetText or the truncation below cause themselves, so
    // Control::SetText runs once per change.
    if (m_native->syncing) return;
    std::string text;
    if (m_native->line) {
        text = m_native->line->text().toStdString();
    } else if (m_native->plain) {
        QString value = m_native->plain->toPlainText();
        // For example, with MaxLength 5, a paste that makes the text "abcdefg" rewrites the editor
        // to "abcde" with the cursor at the end. Lengths are counted in UTF-16 units.
        if (value.size() > EffectiveMaxLength()) {
            // The plain editor has no length limit of its own: cut what the user typed or pasted.
            value.truncate(EffectiveMaxLength());
            m_native->syncing = true;
            m_native->plain->setPlainText(value);
            m_native->plain->moveCursor(QTextCursor::End);
            m_native->syncing = false;
        }
        text = value.toStdString();
    }
    Control::SetText(text);
}

std::string TextBox::Text() const { return Control::Text(); }

void TextBox::SetText(const std::string& text) {
    // Equal text returns early, so the editor is not rewritten and Control::SetText is not called.
    if (text == Control::Text()) return;
    m_native->syncing = true;
    if (m_native->line) m_native->line->setText(QString::fromStdString(text));
    if (m_native->plain) m_native->plain->setPlainText(QString::fromStdString(text));
    m_native->syncing = false;
    Control::SetText(text);
}

void TextBox::SetMultiline(bool value) {
    if (value == m_multiline) return;
    m_multiline = value;
    CreateEditor();
}

void TextBox::SetReadOnly(bool value) {
    if (value == m_readOnly) return;
    m_readOnly = value;
    ApplyAppearance();
}

void TextBox::SetMaxLength(int value) {
    if (value < 0) throw ArgumentOutOfRangeException("value");
    if (value == m_maxLength) return;
    m_maxLength = value;
    ApplyAppearance();
}

void TextBox::SetWordWrap(bool value) {
    if (value == m_wordWrap) return;
    m_wordWrap = value;
    ApplyAppearance();
}

void TextBox::AppendText(const std::string& text) {
    if (text.empty()) return;
    // Goes through SetText and then moves the caret to the end. end(false) moves it without
    // selecting.
    SetText(Control::Text() + text);
    if (m_native->line) m_native->line->end(false);
    if (m_native->plain) m_native->plain->moveCursor(QTextCursor::End);
}

void TextBox::SelectAll() {
    if (m_native->line) m_native->line->selectAll();
    if (m_native->plain) m_native->plain->selectAll();
}

std::string TextBox::SelectedText() const {
    if (m_native->line) return m_native->line->selectedText().toStdString();
    // QTextCursor reports line breaks as paragraph separators; they are turned back into '\n'.
    if (m_native->plain) return m_native->plain->textCursor().selectedText().replace(QChar::ParagraphSeparator, '\n').toStdString();
    return {};
}

void TextBox::OnFontChanged(EventArgs& e) {
    // Each of these handlers reapplies every appearance setting to the editor before the base
    // handler runs.
    ApplyAppearance();
    Control::OnFontChanged(e);
}

void TextBox::OnEnabledChanged(EventArgs& e) {
    ApplyAppearance();
    Control::OnEnabledChanged(e);
}

void TextBox::OnForeColorChanged(EventArgs& e) {
    ApplyAppearance();
    Control::OnForeColorChanged(e);
}

void TextBox::OnBackColorChanged(EventArgs& e) {
    ApplyAppearance();
    Control::OnBackColorChanged(e);
}

}  // namespace Toolkit
