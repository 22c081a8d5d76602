/*
 * Passes a table's axis-label drawing to an optional shared presenter.
 */
#include "Host/GridModel/GridView3DAxisLabel.h"

namespace Host {

GridView3DAxisLabel::GridView3DAxisLabel(std::shared_ptr<IGridView3DAxisLabelPresenter> presenter)
    : m_presenter(std::move(presenter)) {}

GridView3DAxisLabel::~GridView3DAxisLabel() = default;

void GridView3DAxisLabel::PresentX(AxisLabelPresentArgs& e) {
    // Without a presenter the label draws nothing and raises no error.
    if (m_presenter) m_presenter->PresentX(e);
}

void GridView3DAxisLabel::PresentY(AxisLabelPresentArgs& e) {
    if (m_presenter) m_presenter->PresentY(e);
}

}  // namespace Host
