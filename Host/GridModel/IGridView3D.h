#pragma once
// What the host's model needs of the grid view while it builds: factories of its presentation
// objects. The grid view implements it; HeadlessGridView3D implements it without any rendering.
//
// Ownership: CreateItem and CreateTable hand the new object to the caller, who passes it on to
// GridView3DTable::AddItem / GridView3DTableGroup::AddTable. CreateAxisLabel hands back a unique
// label that the caller usually turns into a std::shared_ptr: tables share their axis label.
#include <memory>

#include "Host/GridModel/GridView3DAxisLabel.h"
#include "Host/GridModel/GridView3DItem.h"
#include "Host/GridModel/GridView3DTable.h"
#include "Host/GridModel/IGridView3DAxisLabelPresenter.h"
#include "Host/GridModel/IGridView3DItemPresenter.h"
#include "Host/Media/MediaObjectBase.h"
#include "Toolkit/Geometry.h"

namespace Host {

class IGridView3D {
public:
    virtual ~IGridView3D() = default;

    virtual std::unique_ptr<GridView3DItem> CreateItem(MediaObjectPtr mediaObject,
                                                       std::shared_ptr<IGridView3DItemPresenter> presenter,
                                                       Toolkit::Point physicalPosition) = 0;
    virtual std::unique_ptr<GridView3DTable> CreateTable(Toolkit::Size logicalSize, Toolkit::Size physicalSize,
                                                         int physicalZPositon,
                                                         std::shared_ptr<GridView3DAxisLabel> axisLabel) = 0;
    virtual std::unique_ptr<GridView3DAxisLabel> CreateAxisLabel(std::shared_ptr<IGridView3DAxisLabelPresenter> presenter) = 0;
};

}  // namespace Host
