#pragma once
// The line a list view draws between rows to show where dragged rows would land.
#include "Toolkit/Color.h"
#include "Toolkit/Geometry.h"

namespace Toolkit {

class ListView;

class ListViewInsertionMark {
public:
    explicit ListViewInsertionMark(ListView& owner) : m_owner(owner) {}
    ListViewInsertionMark(const ListViewInsertionMark&) = delete;
    ListViewInsertionMark& operator=(const ListViewInsertionMark&) = delete;

    // The row the mark sits on; -1 hides it. Indexes past the rows also hide it.
    int Index() const { return m_index; }
    void SetIndex(int index);
    // Whether the mark is drawn below the row rather than above it.
    bool AppearsAfterItem() const { return m_appearsAfterItem; }
    void SetAppearsAfterItem(bool value);
    Toolkit::Color Color() const { return m_color; }
    void SetColor(Toolkit::Color color);
    // Where the mark is drawn, in the list view's client coordinates; empty when hidden.
    Rectangle Bounds() const;
    // The row nearest the client point (rows above and below the visible ones count as the first
    // and last visible); -1 when the list is empty.
    int NearestIndex(Point point) const;

private:
    ListView& m_owner;
    int m_index = -1;
    bool m_appearsAfterItem = false;
    Toolkit::Color m_color = Toolkit::Color::FromArgb(0, 0, 0);
};

}  // namespace Toolkit
