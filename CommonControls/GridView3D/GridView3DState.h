#pragma once
// Where the navigation controller stood: the table group list, the front table and the camera
// position. GridView3DController::Save makes it; the host keeps it and hands it back to Restore.
//
// The state does not keep the model alive: it remembers the list weakly. Once the list is gone,
// TableGroupList() and FrontTable() read null, and Restore refuses the state for any list.
#include <memory>

#include "Host/GridModel/GridView3DTableGroupList.h"
#include "Toolkit/Geometry3D.h"
#include "Toolkit/Object.h"

namespace CommonControls {

class GridView3DZenfoldTable;

class GridView3DState : public Toolkit::Object {
public:
    // frontTable may be null (no front table); it should be a table of tableGroupList.
    GridView3DState(const std::shared_ptr<Host::GridView3DTableGroupList>& tableGroupList,
                    GridView3DZenfoldTable* frontTable, Toolkit::Point3D cameraPosition);

    std::shared_ptr<Host::GridView3DTableGroupList> TableGroupList() const { return m_tableGroupList.lock(); }
    // Null when the state names none or its list no longer exists.
    GridView3DZenfoldTable* FrontTable() const;
    Toolkit::Point3D CameraPosition() const { return m_cameraPosition; }

    // Whether the state was saved for exactly this list (null for null). A list destroyed since
    // never matches, even if a new list happens to take its address.
    bool IsStateOf(const std::shared_ptr<Host::GridView3DTableGroupList>& list) const;

private:
    std::weak_ptr<Host::GridView3DTableGroupList> m_tableGroupList;
    GridView3DZenfoldTable* m_frontTable;
    Toolkit::Point3D m_cameraPosition;
};

}  // namespace CommonControls
