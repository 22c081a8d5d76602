/*
 * Owns a group's tables in the order they are added and hands each table its group and index in
 * that order. Tables' logical finders read the layout stored here. The group's own position is
 * found by searching its owner list, and depth look-ups scan the tables by PhysicalZPosition.
 */
#include "Host/GridModel/GridView3DTableGroup.h"

#include "Host/GridModel/GridView3DTableGroupList.h"
#include "Toolkit/Exceptions.h"

namespace Host {

GridView3DTableGroup::GridView3DTableGroup(GridView3DTableGroupList* owner, GridView3DLayout layout, std::string name)
    : m_owner(owner), m_layout(std::move(layout)), m_name(std::move(name)) {}

GridView3DTableGroup::~GridView3DTableGroup() {
    // Back to front, so that no table outlives one standing behind it half-destroyed.
    while (!m_tables.empty()) m_tables.pop_back();
}

GridView3DTable& GridView3DTableGroup::AddTable(std::unique_ptr<GridView3DTable> table) {
    // A table already in a group is rejected before anything changes. The new table's index is its
    // position in the list, so indices run 0, 1, 2 in adding order.
    if (!table) throw Toolkit::ArgumentNullException("table");
    if (table->m_group) throw Toolkit::ArgumentException("table", "テーブルは既に別のグループに属しています。");
    table->m_group = this;
    table->m_groupIndex = static_cast<int>(m_tables.size());
    m_tables.push_back(std::move(table));
    return *m_tables.back();
}

int GridView3DTableGroup::IndexInList() const {
    // A group without an owner list reports -1, as does one missing from its owner's Items().
    if (!m_owner) return -1;
    const auto& groups = m_owner->Items();
    for (std::size_t i = 0; i < groups.size(); ++i)
        if (groups[i].get() == this) return static_cast<int>(i);
    return -1;
}

GridView3DTable* GridView3DTableGroup::FindTableByPhysicalZ(int physicalZ) const {
    // The first table with that depth wins.
    for (const auto& table : m_tables)
        if (table->PhysicalZPosition() == physicalZ) return table.get();
    return nullptr;
}

std::vector<GridView3DTable*> GridView3DTableGroup::FindTablesRearOfLogicalZByPhysical(int physicalZ) const {
    std::vector<GridView3DTable*> result;
    GridView3DTable* start = FindTableByPhysicalZ(physicalZ);
    // Nothing is returned when no table stands at physicalZ. Otherwise the result is that table
    // and every table added after it, in list order.
    if (!start) return result;
    for (const auto& table : m_tables)
        if (table->GroupIndex() >= start->GroupIndex()) result.push_back(table.get());
    return result;
}

}  // namespace Host
