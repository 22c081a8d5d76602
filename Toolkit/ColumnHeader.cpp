/*
 * Applies changes to a column's caption, width and alignment. Each setter ignores a value equal to
 * the current one and otherwise reports the change to the owning list view, if there is one.
 */
#include "Toolkit/ColumnHeader.h"

#include <algorithm>

#include "Toolkit/ListView.h"

namespace Toolkit {

void ColumnHeader::SetText(const std::string& text) {
    if (text == m_text) return;
    m_text = text;
    Changed();
}

void ColumnHeader::SetWidth(int width) {
    // Clamping comes before the equality test, so SetWidth(-5) on a zero-width column changes
    // nothing.
    width = std::max(0, width);
    if (width == m_width) return;
    m_width = width;
    Changed();
}

void ColumnHeader::SetTextAlign(HorizontalAlignment align) {
    if (align == m_textAlign) return;
    m_textAlign = align;
    Changed();
}

void ColumnHeader::Changed() {
    if (m_listView) m_listView->ColumnChanged(*this);
}

}  // namespace Toolkit
