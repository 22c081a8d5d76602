#include "Host/GridModel/GridView3DTableGroupList.h"

#include "Host/GridModel/IGridView3D.h"
#include "Toolkit/Exceptions.h"

namespace Host {

GridView3DTableGroupList::GridView3DTableGroupList(IGridView3D* view) : m_view(view) {
    if (!view) throw Toolkit::ArgumentNullException("view");
}

GridView3DTableGroupList::~GridView3DTableGroupList() {
    while (!m_groups.empty()) m_groups.pop_back();
}

GridView3DTableGroup& GridView3DTableGroupList::AddGroup(GridView3DLayout layout, std::string name) {
    m_groups.push_back(std::make_unique<GridView3DTableGroup>(this, std::move(layout), std::move(name)));
    return *m_groups.back();
}

std::vector<GridView3DTable*> GridView3DTableGroupList::AllTables() const {
    std::vector<GridView3DTable*> tables;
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

GridView3DTable* GridView3DTableGroupList::GetTable(int index) const {
    if (index < 0) return nullptr;
    for (const auto& group : m_groups) {
        int n = static_cast<int>(group->Items().size());
        if (index < n) return group->Items()[index].get();
        index -= n;
    }
    return nullptr;
}

}  // namespace Host
