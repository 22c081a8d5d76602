/*
 * Forwards X and Y axis-label drawing to the presenter handed to the base class; when Presenter()
 * is null, both calls draw nothing.
 */
#include "CommonControls/GridView3D/GridView3DZenfoldAxisLabel.h"

namespace CommonControls {

GridView3DZenfoldAxisLabel::GridView3DZenfoldAxisLabel(std::shared_ptr<Host::IGridView3DAxisLabelPresenter> presenter)
    : Host::GridView3DAxisLabel(std::move(presenter)) {}

GridView3DZenfoldAxisLabel::~GridView3DZenfoldAxisLabel() = default;

void GridView3DZenfoldAxisLabel::PresentX(Host::AxisLabelPresentArgs& e) {
    if (const auto& presenter = Presenter()) presenter->PresentX(e);
}

void GridView3DZenfoldAxisLabel::PresentY(Host::AxisLabelPresentArgs& e) {
    if (const auto& presenter = Presenter()) presenter->PresentY(e);
}

}  // namespace CommonControls
