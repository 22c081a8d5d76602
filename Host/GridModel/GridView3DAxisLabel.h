#pragma once
// Base of a table's axis label: forwards drawing to its presenter. The grid view derives its
// scene adapter from it. Axis labels are shared (std::shared_ptr): one label may serve many tables.
#include <memory>

#include "Host/GridModel/AxisLabelPresentArgs.h"
#include "Host/GridModel/IGridView3DAxisLabelPresenter.h"
#include "Toolkit/Object.h"

namespace Host {

class GridView3DAxisLabel : public Toolkit::Object {
public:
    explicit GridView3DAxisLabel(std::shared_ptr<IGridView3DAxisLabelPresenter> presenter);
    ~GridView3DAxisLabel() override;

    const std::shared_ptr<IGridView3DAxisLabelPresenter>& Presenter() const { return m_presenter; }
    // Call the presenter's operations of the same names; nothing without a presenter.
    virtual void PresentX(AxisLabelPresentArgs& e);
    virtual void PresentY(AxisLabelPresentArgs& e);

private:
    std::shared_ptr<IGridView3DAxisLabelPresenter> m_presenter;
};

}  // namespace Host
