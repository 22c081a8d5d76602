#pragma once
// Draws the column (X) and row (Y) labels of tables.
#include "Host/GridModel/AxisLabelPresentArgs.h"

namespace Host {

class IGridView3DAxisLabelPresenter {
public:
    virtual ~IGridView3DAxisLabelPresenter() = default;
    virtual void PresentX(AxisLabelPresentArgs& e) = 0;
    virtual void PresentY(AxisLabelPresentArgs& e) = 0;
};

}  // namespace Host
