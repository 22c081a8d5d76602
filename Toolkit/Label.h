#pragma once
// A text label: never takes the focus, paints its text in ForeColor placed by TextAlign (wrapping
// at words within its width). With AutoSize it sizes itself to its text (one line per "\n") plus
// its padding whenever the text, font or padding changes. A transparent BackColor lets the parent
// show through.
#include "Toolkit/ContentAlignment.h"
#include "Toolkit/Control.h"
#include "Toolkit/StringFormat.h"

namespace Toolkit {

class Label : public Control {
public:
    Label();
    using Control::Dispose;

    bool AutoSize() const { return m_autoSize; }
    void SetAutoSize(bool value);
    ContentAlignment TextAlign() const { return m_textAlign; }
    void SetTextAlign(ContentAlignment value);
    // The size the text needs (with the padding), as AutoSize applies it.
    Toolkit::Size PreferredSize() const;

protected:
    void OnPaint(PaintEventArgs& e) override;
    void OnTextChanged(EventArgs& e) override;
    void OnFontChanged(EventArgs& e) override;

private:
    void ApplyAutoSize();

    bool m_autoSize = false;
    ContentAlignment m_textAlign = ContentAlignment::TopLeft;
};

// The string format that places text by a content alignment.
StringFormat StringFormatFor(ContentAlignment alignment);

}  // namespace Toolkit
