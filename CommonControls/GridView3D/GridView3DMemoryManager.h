#pragma once
// Releases the pictures of tables that drop out of the visible run behind the front table.
//
// Every item keeps a rendered bitmap of itself and the host's media object may keep its decoded
// thumbnail; with a deep stack of tables that would grow without bound. Each time the front table
// changes, the controller asks the manager to work out which tables the camera can see (the front
// table and the unbroken run of visible tables behind it, within the camera's depth range) and to
// release the pictures of every table that was in that set last time and is not any more. An item
// whose picture was released renders it again when its table comes back into view.
//
// The remembered set belongs to one table group list; when the grid view's list changes, the set is
// forgotten without releasing anything (the old model's tables are not this manager's any more).
#include <memory>
#include <optional>
#include <vector>

#include "Host/GridModel/GridView3DTableGroupList.h"
#include "Toolkit/Object.h"

namespace CommonControls {

class GridView3D;
class GridView3DZenfoldTable;

class GridView3DMemoryManager : public Toolkit::Object {
public:
    explicit GridView3DMemoryManager(GridView3D& gridView);
    // A null view throws ArgumentNullException("gridView").
    explicit GridView3DMemoryManager(GridView3D* gridView);
    ~GridView3DMemoryManager() override;
    GridView3DMemoryManager(const GridView3DMemoryManager&) = delete;
    GridView3DMemoryManager& operator=(const GridView3DMemoryManager&) = delete;

    GridView3D& GridView() const { return *m_gridView; }

    // Recomputes the visible tables and releases the pictures of those that dropped out of view.
    // The first call (and the first after the list changed) only records the set.
    void ReleaseNotVisibleItemImage();

    // The tables found visible at the last call, front to back; none before the first call.
    const std::optional<std::vector<GridView3DZenfoldTable*>>& VisibleTables() const { return m_visibleTables; }
    // The set the next call would record, computed from the current front table and camera.
    std::vector<GridView3DZenfoldTable*> FindVisibleTables() const;

private:
    void Release(GridView3DZenfoldTable& table) const;

    std::optional<std::vector<GridView3DZenfoldTable*>> m_visibleTables;
    GridView3D* m_gridView;
    std::weak_ptr<Host::GridView3DTableGroupList> m_tableGroupList;
};

}  // namespace CommonControls
