/*
 * Finds which zenfold tables the camera can see and frees the item pictures of tables that have
 * left that set since the previous call. The walk starts at the front table and moves through the
 * groups, front to back. The remembered set is tied to the grid view's table group list through a
 * weak pointer. A new list drops the set without releasing anything, so the next call only
 * records.
 */
#include "CommonControls/GridView3D/GridView3DMemoryManager.h"

#include <algorithm>

#include "CommonControls/GridView3D/GridView3D.h"
#include "CommonControls/GridView3D/GridView3DController.h"
#include "CommonControls/GridView3D/GridView3DZenfoldItem.h"
#include "CommonControls/GridView3D/GridView3DZenfoldTable.h"
#include "Host/GridModel/GridView3DTableGroup.h"
#include "Toolkit/Exceptions.h"

namespace CommonControls {

GridView3DMemoryManager::GridView3DMemoryManager(GridView3D& gridView) : m_gridView(&gridView) {}

GridView3DMemoryManager::GridView3DMemoryManager(GridView3D* gridView) : m_gridView(gridView) {
    if (!gridView) throw Toolkit::ArgumentNullException("gridView");
}

GridView3DMemoryManager::~GridView3DMemoryManager() = default;

void GridView3DMemoryManager::ReleaseNotVisibleItemImage() {
    const std::shared_ptr<Host::GridView3DTableGroupList>& list = m_gridView->SharedTableGroupList();
    // Compared by ownership, so a new list that reuses a dead list's address still counts as new.
    const bool sameList = !m_tableGroupList.owner_before(list) && !list.owner_before(m_tableGroupList);
    // Resetting the set means the loop below finds nothing to release on this pass.
    if (!sameList) {
        m_visibleTables.reset();
        m_tableGroupList = list;
    }

    std::vector<GridView3DZenfoldTable*> visible = FindVisibleTables();
    if (m_visibleTables) {
        for (GridView3DZenfoldTable* table : *m_visibleTables) {
            if (std::find(visible.begin(), visible.end(), table) == visible.end()) Release(*table);
        }
    }
    // An empty result is stored as well, so the next call releases nothing and does not treat
    // itself as a first call.
    m_visibleTables = std::move(visible);
}

std::vector<GridView3DZenfoldTable*> GridView3DMemoryManager::FindVisibleTables() const {
    std::vector<GridView3DZenfoldTable*> visible;
    const Host::GridView3DTable* front = m_gridView->Controller().FrontTable();
    const Host::GridView3DTableGroupList* list = m_gridView->TableGroupList();
    // A missing front table, list, group or scene, or a disposed view, yields an empty set.
    if (!front || !list || !front->Group() || m_gridView->IsDisposed() || !m_gridView->VxScene()) return visible;

    const auto& groups = list->Items();
    const auto groupIt = std::find_if(groups.begin(), groups.end(),
                                      [&](const auto& group) { return group.get() == front->Group(); });
    if (groupIt == groups.end()) return visible;

    const ViewCamera& camera = m_gridView->Camera();
    const double cameraZ = camera.Position().Z;
    // Depth window example: camera Z 10, near 1 and far 100 give nearZ 11 and farZ 110, and only
    // tables in that range count.
    const double nearZ = cameraZ + camera.NearPlaneDistance();
    const double farZ = cameraZ + camera.FarPlaneDistance();

    // A negative index starts at the front group's first table; each later group starts at 0,
    // because start is reset in the loop header.
    std::size_t start = front->GroupIndex() < 0 ? 0 : static_cast<std::size_t>(front->GroupIndex());
    for (auto it = groupIt; it != groups.end(); ++it, start = 0) {
        const auto& tables = (*it)->Items();
        for (std::size_t i = start; i < tables.size(); ++i) {
            auto* table = dynamic_cast<GridView3DZenfoldTable*>(tables[i].get());
            // The whole walk ends at the first table that is not a zenfold table or is hidden, so
            // tables behind such a gap are never counted.
            if (!table || !table->Visible()) return visible;
            const double z = table->Position().Z;
            if (z < nearZ || z > farZ) return visible;
            visible.push_back(table);
        }
    }
    return visible;
}

void GridView3DMemoryManager::Release(GridView3DZenfoldTable& table) const {
    // Item bitmaps are always released, but thumbnails only when the view permits it.
    const bool disposeThumbnails = m_gridView->CanDisposeThumbnailImage();
    for (const auto& each : table.Items()) {
        if (auto* item = dynamic_cast<GridView3DZenfoldItem*>(each.get())) item->ReleaseItemImage();
        if (disposeThumbnails && each->MediaObject()) each->MediaObject()->ReleaseThumbnail();
    }
}

}  // namespace CommonControls
