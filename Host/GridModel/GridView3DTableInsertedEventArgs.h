#pragma once
// Arguments of GridView3DTableGroupList::TableInserted: the table now stands in the list, and every
// table's GroupIndex, GroupListIndex and PhysicalZPosition already tell where it stands.
#include "Host/GridModel/GridView3DTable.h"
#include "Toolkit/Event.h"

namespace Host {

class GridView3DTableInsertedEventArgs : public Toolkit::EventArgs {
public:
    explicit GridView3DTableInsertedEventArgs(GridView3DTable* table) : m_table(table) {}
    GridView3DTable* Table() const { return m_table; }
    GridView3DTableGroup* Group() const { return m_table->Group(); }
    int GroupListIndex() const { return m_table->GroupListIndex(); }

private:
    GridView3DTable* m_table;
};

}  // namespace Host
