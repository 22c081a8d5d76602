/*
 * Draws each item as a check box followed by its text lines and sizes each item from its line
 * count. Checks are kept in its own list of indices, apart from the list's selection. A press
 * toggles the item under the pointer and redraws it. OnMeasureItem and OnDrawItem use the same
 * spacing and line height, so a change to one layout needs the same change in the other.
 */
#include "CommonControls/Controls/MultiLineCheckedListBox.h"

#include <algorithm>

#include "Toolkit/Brush.h"
#include "Toolkit/Graphics.h"
#include "Toolkit/Pen.h"
#include "Toolkit/StringFormat.h"

namespace CommonControls {

// Variable owner drawing makes the list ask OnMeasureItem for each item, so items may differ in
// height.
MultiLineCheckedListBox::MultiLineCheckedListBox() { SetDrawMode(Toolkit::DrawMode::OwnerDrawVariable); }

MultiLineCheckedListBox::~MultiLineCheckedListBox() { Dispose(); }

// Splits only at CR LF pairs; a lone LF stays inside a line. Empty text gives one empty line, and
// "a\r\nb\r\n" gives "a", "b" and "".
std::vector<std::string> MultiLineCheckedListBox::SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (;;) {
        const std::size_t at = text.find("\r\n", start);
        if (at == std::string::npos) {
            lines.push_back(text.substr(start));
            return lines;
        }
        lines.push_back(text.substr(start, at - start));
        start = at + 2;
    }
}

void MultiLineCheckedListBox::SetItemChecked(int index, bool checked) {
    // Indices are stored as given; nothing here checks them against the items or moves them when
    // items are added or removed.
    auto it = std::find(m_checkedIndexCollection.begin(), m_checkedIndexCollection.end(), index);
    if (checked && it == m_checkedIndexCollection.end()) m_checkedIndexCollection.push_back(index);
    else if (!checked && it != m_checkedIndexCollection.end()) m_checkedIndexCollection.erase(it);
    else return;
    Invalidate();
}

bool MultiLineCheckedListBox::GetItemChecked(int index) const {
    return std::find(m_checkedIndexCollection.begin(), m_checkedIndexCollection.end(), index) !=
           m_checkedIndexCollection.end();
}

void MultiLineCheckedListBox::OnMeasureItem(Toolkit::MeasureItemEventArgs& e) {
    if (e.Index() < 0 || e.Index() >= Items().Count()) return;
    // Two lines at font height 13 give max(26, 12) + 4 = 30; one line at 9 gives max(9, 12) + 4 =
    // 16.
    const int lines = int(SplitLines(Items()[e.Index()]).size());
    const int textHeight = lines * Font().Height();
    e.SetItemHeight(std::max(textHeight, sm_checkBoxSize.Height) + 2 * sm_itemSpaceSize.Height);
    ListBox::OnMeasureItem(e);
}

void MultiLineCheckedListBox::OnDrawItem(Toolkit::DrawItemEventArgs& e) {
    e.DrawBackground();
    if (e.Index() >= 0 && e.Index() < Items().Count()) {
        Toolkit::Graphics& g = e.Graphics();
        const Toolkit::Rectangle b = e.Bounds();
        const int fontHeight = e.Font().Height();
        // A font shorter than the box puts the box at the top spacing; a taller one centres it on
        // the first line: 16 gives an offset of 2.
        const int boxY = fontHeight < sm_checkBoxSize.Height
                             ? b.Y + sm_itemSpaceSize.Height
                             : b.Y + sm_itemSpaceSize.Height + (fontHeight - sm_checkBoxSize.Height) / 2;
        const Toolkit::Rectangle box{b.X + sm_itemSpaceSize.Width, boxY, sm_checkBoxSize.Width, sm_checkBoxSize.Height};
        g.FillRectangle(Toolkit::SolidBrush(Toolkit::Color::Window()), box);
        g.DrawRectangle(Toolkit::Pen(Toolkit::Color::DimGray()), Toolkit::Rectangle{box.X, box.Y, box.Width - 1, box.Height - 1});
        if (GetItemChecked(e.Index())) {
            const Toolkit::Pen mark(Toolkit::Color::Black(), 2.0f);
            // The tick is two strokes that stay inside the 12x12 box.
            g.DrawLine(mark, box.X + 2, box.Y + 6, box.X + 5, box.Y + 9);
            g.DrawLine(mark, box.X + 5, box.Y + 9, box.X + 10, box.Y + 3);
        }
        Toolkit::StringFormat format;
        format.Trimming = Toolkit::StringTrimming::EllipsisCharacter;
        format.FormatFlags = Toolkit::StringFormatFlags::NoWrap;
        const Toolkit::SolidBrush text(e.ForeColor());
        // Text starts after spacing, box and spacing again: b.X + 16.
        const int left = b.X + 2 * sm_itemSpaceSize.Width + sm_checkBoxSize.Width;
        int y = b.Y + sm_itemSpaceSize.Height;
        bool first = true;
        for (const std::string& line : SplitLines(Items()[e.Index()])) {
            // Lines after the first are indented by one font height.
            const int x = first ? left : left + fontHeight;
            // Each line gets one row, without wrapping and trimmed with an ellipsis; the width
            // never goes below zero.
            g.DrawString(line, e.Font(), text,
                         Toolkit::RectangleF{float(x), float(y), float(std::max(0, b.Right() - x)), float(fontHeight)},
                         &format);
            y += fontHeight;
            first = false;
        }
    }
    e.DrawFocusRectangle();
    ListBox::OnDrawItem(e);
}

void MultiLineCheckedListBox::OnMouseDown(Toolkit::MouseEventArgs& e) {
    const int index = IndexFromPoint(e.Location());
    // A press below the last item does nothing.
    if (index < 0) return;
    SetItemChecked(index, !GetItemChecked(index));
    RefreshItems();
}

}  // namespace CommonControls
