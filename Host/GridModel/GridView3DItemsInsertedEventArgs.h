#pragma once
// Arguments of GridView3DTableGroupList::ItemsInserted: items were inserted into one table, which
// flowed its items row by row again (see GridView3DTableGroupList::InsertItems). Items() are the new
// items in table order; Moved() the items that already stood in the table and changed cell, with the
// cell they stood on before, so that whoever points at a cell (a key cursor, an anchor) can follow
// its item. RowsAdded() is how many rows the table grew by (0 when it kept its size).
#include <utility>
#include <vector>

#include "Host/GridModel/GridView3DItem.h"
#include "Host/GridModel/GridView3DTable.h"
#include "Toolkit/Event.h"
#include "Toolkit/Geometry.h"

namespace Host {

class GridView3DItemsInsertedEventArgs : public Toolkit::EventArgs {
public:
    using MovedItem = std::pair<GridView3DItem*, Toolkit::Point>;

    GridView3DItemsInsertedEventArgs(GridView3DTable* table, std::vector<GridView3DItem*> items,
                                     std::vector<MovedItem> moved, int rowsAdded)
        : m_table(table), m_items(std::move(items)), m_moved(std::move(moved)), m_rowsAdded(rowsAdded) {}

    GridView3DTable* Table() const { return m_table; }
    const std::vector<GridView3DItem*>& Items() const { return m_items; }
    const std::vector<MovedItem>& Moved() const { return m_moved; }
    int RowsAdded() const { return m_rowsAdded; }

    // Where the item that stood on oldPosition stands now (oldPosition when it did not move).
    Toolkit::Point NewPositionOf(Toolkit::Point oldPosition) const {
        for (const MovedItem& moved : m_moved)
            if (moved.second == oldPosition) return moved.first->PhysicalPosition();
        return oldPosition;
    }

private:
    GridView3DTable* m_table;
    std::vector<GridView3DItem*> m_items;
    std::vector<MovedItem> m_moved;
    int m_rowsAdded;
};

}  // namespace Host
