#pragma once
// A group of tables (for example one month) sharing one logical layout. Owned by its
// GridView3DTableGroupList; owns its tables.
//
// Logical depth: a group's tables stand in depth order and each is one logical depth step, its
// logical Z being its index in the group (GroupIndex). FindTablesRearOfLogicalZByPhysical(z) finds
// the table standing at physical depth z and returns it with every table of the group behind it,
// front to back: the depth column that "select depth" fills.
#include <memory>
#include <string>
#include <vector>

#include "Host/GridModel/GridView3DLayout.h"
#include "Host/GridModel/GridView3DTable.h"
#include "Toolkit/Object.h"

namespace Host {

class GridView3DTableGroupList;

class GridView3DTableGroup : public Toolkit::Object {
public:
    GridView3DTableGroup(GridView3DTableGroupList* owner, GridView3DLayout layout = {}, std::string name = {});
    ~GridView3DTableGroup() override;
    GridView3DTableGroup(const GridView3DTableGroup&) = delete;
    GridView3DTableGroup& operator=(const GridView3DTableGroup&) = delete;

    GridView3DTableGroupList* Owner() const { return m_owner; }
    // The tables in display (depth) order.
    const std::vector<std::unique_ptr<GridView3DTable>>& Items() const { return m_tables; }
    // Takes ownership, sets the table's Group and GroupIndex and returns it. Throws
    // ArgumentNullException("table") for null and ArgumentException("table") for a table that
    // already belongs to a group.
    GridView3DTable& AddTable(std::unique_ptr<GridView3DTable> table);

    const GridView3DLayout& Layout() const { return m_layout; }
    void SetLayout(GridView3DLayout value) { m_layout = std::move(value); }
    const std::string& Name() const { return m_name; }
    void SetName(std::string value) { m_name = std::move(value); }
    // Index of the group in its list, or -1.
    int IndexInList() const;

    // See the comment at the top. Empty when no table of the group stands at physicalZ.
    std::vector<GridView3DTable*> FindTablesRearOfLogicalZByPhysical(int physicalZ) const;
    // The table standing at that physical depth, or null.
    GridView3DTable* FindTableByPhysicalZ(int physicalZ) const;

private:
    friend class GridView3DTableGroupList;
    GridView3DTableGroupList* m_owner;
    GridView3DLayout m_layout;
    std::string m_name;
    std::vector<std::unique_ptr<GridView3DTable>> m_tables;
};

}  // namespace Host
