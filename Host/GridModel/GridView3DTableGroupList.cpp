/*
 * Holds the grid model's groups in display order and gives flat views over all their tables (list,
 * counts, lookup by position). Groups, tables and items are added only through this list, which
 * fixes up every depth and index before announcing the change. InsertTable shifts physical depths,
 * places the table, calls Renumber and only then raises TableInserted. InsertItems checks all its
 * input before FlowInsert lays the table out again, then raises ItemsInserted once. Handlers
 * therefore always see a consistent model.
 */
#include "Host/GridModel/GridView3DTableGroupList.h"

#include <algorithm>
#include <set>

#include "Host/GridModel/IGridView3D.h"
#include "Toolkit/Exceptions.h"

namespace Host {

GridView3DTableGroupList::GridView3DTableGroupList(IGridView3D* view) : m_view(view) {
    if (!view) throw Toolkit::ArgumentNullException("view");
}

// Pops the groups from the back, so they are destroyed last group first; each group takes its
// tables with it.
GridView3DTableGroupList::~GridView3DTableGroupList() {
    while (!m_groups.empty()) m_groups.pop_back();
}

GridView3DTableGroup& GridView3DTableGroupList::AddGroup(GridView3DLayout layout, std::string name) {
    m_groups.push_back(std::make_unique<GridView3DTableGroup>(this, std::move(layout), std::move(name)));
    return *m_groups.back();
}

std::vector<GridView3DTable*> GridView3DTableGroupList::AllTables() const {
    std::vector<GridView3DTable*> tables;
    // Reserving the table count in advance costs one extra pass but spares reallocations while the
    // tables are collected.
    tables.reserve(TableCount());
    for (const auto& group : m_groups)
        for (const auto& table : group->Items()) tables.push_back(table.get());
    return tables;
}

std::size_t GridView3DTableGroupList::TableCount() const {
    std::size_t count = 0;
    for (const auto& group : m_groups) count += group->Items().size();
    return count;
}

std::size_t GridView3DTableGroupList::ItemCount() const {
    std::size_t count = 0;
    for (const auto& group : m_groups)
        for (const auto& table : group->Items()) count += table->Items().size();
    return count;
}

// Walks the groups and takes away each group's size until the index falls inside one. With group
// sizes 2 and 3, index 3 becomes 1 in the second group.
GridView3DTable* GridView3DTableGroupList::GetTable(int index) const {
    if (index < 0) return nullptr;
    for (const auto& group : m_groups) {
        int n = static_cast<int>(group->Items().size());
        if (index < n) return group->Items()[index].get();
        index -= n;
    }
    return nullptr;
}

GridView3DTableGroup& GridView3DTableGroupList::InsertGroup(int index, GridView3DLayout layout, std::string name) {
    if (index < 0 || index > static_cast<int>(m_groups.size())) throw Toolkit::ArgumentOutOfRangeException("index");
    auto group = std::make_unique<GridView3DTableGroup>(this, std::move(layout), std::move(name));
    // vector::insert returns an iterator to the new unique_ptr, so the double dereference yields
    // the group itself.
    return **m_groups.insert(m_groups.begin() + index, std::move(group));
}

// GroupIndex starts again at 0 in each group, and GroupListIndex runs over the whole list. With
// groups of 2 and 3 tables, the second group's tables get GroupIndex 0,1,2 and GroupListIndex
// 2,3,4.
void GridView3DTableGroupList::Renumber() {
    int listIndex = 0;
    for (const auto& group : m_groups) {
        int groupIndex = 0;
        for (const auto& table : group->m_tables) {
            table->m_groupIndex = groupIndex++;
            table->m_groupListIndex = listIndex++;
        }
    }
}

GridView3DTable& GridView3DTableGroupList::InsertTable(GridView3DTableGroup& group, int index,
                                                       std::unique_ptr<GridView3DTable> table) {
    if (!table) throw Toolkit::ArgumentNullException("table");
    if (table->m_group) throw Toolkit::ArgumentException("table", "テーブルは既に別のグループに属しています。");
    if (group.m_owner != this || group.IndexInList() < 0)
        throw Toolkit::ArgumentException("group", "このリストのグループではありません。");
    if (index < 0 || index > static_cast<int>(group.m_tables.size())) throw Toolkit::ArgumentOutOfRangeException("index");

    // The new table takes the depth of the table standing at its place in the whole list; that one
    // and every table behind it step one back.
    std::vector<GridView3DTable*> all = AllTables();
    // Turns the index within the group into a position in the flat list by adding the sizes of the
    // groups before it.
    std::size_t place = static_cast<std::size_t>(index);
    for (const auto& g : m_groups) {
        if (g.get() == &group) break;
        place += g->m_tables.size();
    }
    // With groups of 2 and 3 tables at depths 0..4, inserting at index 1 of the second group gives
    // place 3 and takes depth 3, and the old tables at 3 and 4 move to 4 and 5. At the very end of
    // the list the table takes the last depth plus one, and in an empty list it takes 0.
    const int depth = place < all.size() ? all[place]->m_physicalZPosition : all.empty() ? 0 : all.back()->m_physicalZPosition + 1;
    for (std::size_t i = place; i < all.size(); ++i) ++all[i]->m_physicalZPosition;
    table->m_physicalZPosition = depth;
    table->m_group = &group;
    GridView3DTable& inserted = **group.m_tables.insert(group.m_tables.begin() + index, std::move(table));
    // Renumbering runs before the event, so handlers read final GroupIndex and GroupListIndex
    // values.
    Renumber();

    GridView3DTableInsertedEventArgs e(&inserted);
    OnTableInserted(e);
    return inserted;
}

void GridView3DTableGroupList::InsertItems(GridView3DTable& table, std::vector<GridView3DItemInsertion> items) {
    if (!table.m_group || table.m_group->m_owner != this) throw Toolkit::ArgumentException("table", "このリストのテーブルではありません。");
    if (items.empty()) return;
    if (table.PhysicalSize().Width < 1) throw Toolkit::ArgumentException("table", "列のないテーブルには入れられません。");
    const std::size_t total = table.Items().size() + items.size();
    // The set catches the same item listed twice in one call, which the OwnerTable check alone
    // would miss.
    std::set<const GridView3DItem*> seen;
    int previous = -1;
    for (const auto& insertion : items) {
        if (!insertion.Item) throw Toolkit::ArgumentNullException("items");
        if (insertion.Item->OwnerTable() || !seen.insert(insertion.Item.get()).second)
            throw Toolkit::ArgumentException("items", "アイテムは既に別のテーブルに属しています。");
        // Indices count positions after the insert. With 3 items and 2 insertions, total is 5, so
        // the indices must rise strictly within 0..4.
        if (insertion.Index <= previous || insertion.Index >= static_cast<int>(total))
            throw Toolkit::ArgumentOutOfRangeException("items", "挿入位置が順に並んでいないか、範囲外です。");
        previous = insertion.Index;
    }
    const long long columns = table.PhysicalSize().Width;
    // Rounds up, so 5 items over 4 columns need 2 rows. The check uses the larger of that and the
    // current height, in 64-bit arithmetic, so the product cannot overflow int.
    const long long rows = (static_cast<long long>(total) + columns - 1) / columns;
    if (columns * std::max<long long>(rows, table.PhysicalSize().Height) > GridView3DTable::MaximumCellCount)
        throw Toolkit::ArgumentOutOfRangeException("items", "テーブルが大きくなりすぎます。");

    // The raw pointers are gathered before FlowInsert receives the insertions, so the event can
    // name the new items.
    std::vector<GridView3DItem*> added;
    added.reserve(items.size());
    for (const auto& insertion : items) added.push_back(insertion.Item.get());
    int rowsAdded = 0;
    auto moved = table.FlowInsert(items, rowsAdded);

    GridView3DItemsInsertedEventArgs e(&table, std::move(added), std::move(moved), rowsAdded);
    OnItemsInserted(e);
}

}  // namespace Host
