/*
 * Keeps the insertion mark's index, side and color, repainting the owner's rows only when a value
 * actually changes, and derives the mark's rectangle and nearest row from the owner's row
 * geometry.
 */
#include "Toolkit/ListViewInsertionMark.h"

#include <algorithm>

#include "Toolkit/ListView.h"

namespace Toolkit {

// Any index below -1 becomes -1, so setting -5 while the mark is already hidden repaints nothing.
void ListViewInsertionMark::SetIndex(int index) {
    if (index < -1) index = -1;
    if (index == m_index) return;
    m_index = index;
    m_owner.RepaintRows();
}

void ListViewInsertionMark::SetAppearsAfterItem(bool value) {
    if (value == m_appearsAfterItem) return;
    m_appearsAfterItem = value;
    m_owner.RepaintRows();
}

void ListViewInsertionMark::SetColor(Toolkit::Color color) {
    if (color == m_color) return;
    m_color = color;
    m_owner.RepaintRows();
}

Rectangle ListViewInsertionMark::Bounds() const {
    if (m_index < 0 || m_index >= m_owner.Items().Count()) return {};
    Rectangle row = m_owner.GetItemRect(m_index);
    if (row.Width <= 0) return {};
    // The 2-pixel line starts one pixel above the row's top, or on the row's last pixel row, so it
    // straddles the boundary between two rows.
    int y = m_appearsAfterItem ? row.Bottom() - 1 : row.Y - 1;
    return {row.X, y, row.Width, 2};
}

int ListViewInsertionMark::NearestIndex(Point point) const {
    int count = m_owner.Items().Count();
    if (count == 0) return -1;
    ListViewItem* top = m_owner.TopItem();
    if (!top) return -1;
    Rectangle first = m_owner.GetItemRect(top->Index());
    if (first.Height <= 0) return -1;
    // Rows are of one height: the row under the point by arithmetic, clamped to the rows shown.
    int offset = point.Y - first.Y;
    // Example: with rows 16 high, the top row at Y 20 and a point at Y 60, the offset is 40 and
    // the row is top+2; a point above the top row counts as the top row.
    int row = top->Index() + (offset < 0 ? 0 : offset / first.Height);
    // Counts the rows at least partly inside the client height: a height of 100 gives
    // (100-20+15)/16 = 5 rows, so lastShown is top+4.
    int lastShown = top->Index() + std::max(0, (m_owner.ClientSize().Height - first.Y + first.Height - 1) / first.Height - 1);
    row = std::min({row, lastShown, count - 1});
    return std::max(row, top->Index());
}

}  // namespace Toolkit
