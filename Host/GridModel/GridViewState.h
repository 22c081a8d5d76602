#pragma once
// Where the user was in a grid view: saved by GridView3D::SaveState and handed back to
// RestoreState, also after the model was rebuilt. A plain record with public fields;
// SelectedObjects exists (empty) from construction.
#include <memory>
#include <vector>

#include "Host/Media/MediaObjectBase.h"
#include "Toolkit/Geometry3D.h"

namespace Host {

struct GridViewState {
    // Media object of the item under the key cursor; null when there is none.
    MediaObjectPtr FocusedObject;
    // GroupListIndex of the key cursor's table.
    int FocusedObjectZPosition = 0;
    // GroupListIndex of the front table, -1 for none.
    int FrontTableIndex = 0;
    // Media object at the remembered key-cursor cell of the front table; null when none.
    MediaObjectPtr FocusedObjectAtFrontTable;
    Toolkit::Point3D CameraPosition;
    // The selection in its order.
    std::vector<MediaObjectPtr> SelectedObjects;
};

}  // namespace Host
