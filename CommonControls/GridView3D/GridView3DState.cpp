#include "CommonControls/GridView3D/GridView3DState.h"

namespace CommonControls {

GridView3DState::GridView3DState(const std::shared_ptr<Host::GridView3DTableGroupList>& tableGroupList,
                                 GridView3DZenfoldTable* frontTable, Toolkit::Point3D cameraPosition)
    : m_tableGroupList(tableGroupList), m_frontTable(frontTable), m_cameraPosition(cameraPosition) {}

GridView3DZenfoldTable* GridView3DState::FrontTable() const {
    // Tables live exactly as long as their list; a pointer into a dead list must not escape.
    return m_tableGroupList.expired() ? nullptr : m_frontTable;
}

bool GridView3DState::IsStateOf(const std::shared_ptr<Host::GridView3DTableGroupList>& list) const {
    // Ownership comparison: an expired pointer keeps its control block, so a new list at a reused
    // address is still told apart, and "no list" differs from "a list that has gone".
    return !m_tableGroupList.owner_before(list) && !list.owner_before(m_tableGroupList);
}

}  // namespace CommonControls
