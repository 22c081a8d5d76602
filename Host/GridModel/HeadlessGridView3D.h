#pragma once
// An IGridView3D without rendering: its factories make the plain model objects. For tests, tools
// and benchmarks of the model.
#include "Host/GridModel/IGridView3D.h"

namespace Host {

class HeadlessGridView3D : public IGridView3D {
public:
    std::unique_ptr<GridView3DItem> CreateItem(MediaObjectPtr mediaObject,
                                               std::shared_ptr<IGridView3DItemPresenter> presenter,
                                               Toolkit::Point physicalPosition) override;
    std::unique_ptr<GridView3DTable> CreateTable(Toolkit::Size logicalSize, Toolkit::Size physicalSize, int physicalZPositon,
                                                 std::shared_ptr<GridView3DAxisLabel> axisLabel) override;
    std::unique_ptr<GridView3DAxisLabel> CreateAxisLabel(std::shared_ptr<IGridView3DAxisLabelPresenter> presenter) override;
};

}  // namespace Host
