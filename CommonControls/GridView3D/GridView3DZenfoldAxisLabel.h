#pragma once
// A table's axis label in the grid view: forwards the label drawing the table prepares (surface,
// rectangle, logical range) to the host's axis-label presenter. Font, text and background are the
// presenter's.
#include <memory>

#include "Host/GridModel/GridView3DAxisLabel.h"

namespace CommonControls {

class GridView3DZenfoldAxisLabel : public Host::GridView3DAxisLabel {
public:
    // Without a presenter nothing is drawn.
    explicit GridView3DZenfoldAxisLabel(std::shared_ptr<Host::IGridView3DAxisLabelPresenter> presenter);
    ~GridView3DZenfoldAxisLabel() override;

    void PresentX(Host::AxisLabelPresentArgs& e) override;
    void PresentY(Host::AxisLabelPresentArgs& e) override;
};

}  // namespace CommonControls
