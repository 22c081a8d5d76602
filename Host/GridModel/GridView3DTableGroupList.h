#pragma once
// The host's grid model: groups of tables, in display order. Created with the grid view (as
// IGridView3D) whose factories make the tables, items and axis labels; owns its groups, which own
// their tables, which own their items.
//
// Destroying the list destroys the whole model; the grid view must have detached it first
// (AttachTableGroupList(nullptr) or another list).
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "Host/GridModel/GridView3DLayout.h"
#include "Host/GridModel/GridView3DTableGroup.h"
#include "Toolkit/Object.h"

namespace Host {

class IGridView3D;

class GridView3DTableGroupList : public Toolkit::Object {
public:
    // Null view throws ArgumentNullException("view").
    explicit GridView3DTableGroupList(IGridView3D* view);
    ~GridView3DTableGroupList() override;
    GridView3DTableGroupList(const GridView3DTableGroupList&) = delete;
    GridView3DTableGroupList& operator=(const GridView3DTableGroupList&) = delete;

    IGridView3D& View() const { return *m_view; }
    const std::vector<std::unique_ptr<GridView3DTableGroup>>& Items() const { return m_groups; }
    GridView3DTableGroup& AddGroup(GridView3DLayout layout = {}, std::string name = {});

    // Every table in display order (group by group).
    std::vector<GridView3DTable*> AllTables() const;
    std::size_t TableCount() const;
    std::size_t ItemCount() const;
    // The table at that position counted over all groups; null outside.
    GridView3DTable* GetTable(int index) const;

private:
    IGridView3D* m_view;
    std::vector<std::unique_ptr<GridView3DTableGroup>> m_groups;
};

}  // namespace Host
