/*
 * Implements the grid view's factories with plain model objects and no rendering. Items and axis
 * labels are the base types built straight from their arguments. Tables come from a local type
 * that adds nothing. Each factory hands the new object to the caller as a unique_ptr, to be passed
 * on to AddItem or AddTable.
 */
#include "Host/GridModel/HeadlessGridView3D.h"

namespace Host {

namespace {

// Only forwards its arguments to GridView3DTable's constructor and adds no behaviour.
class HeadlessTable : public GridView3DTable {
public:
    HeadlessTable(Toolkit::Size logicalSize, Toolkit::Size physicalSize, int z, std::shared_ptr<GridView3DAxisLabel> label)
        : GridView3DTable(logicalSize, physicalSize, z, std::move(label)) {}
};

}  // namespace

std::unique_ptr<GridView3DItem> HeadlessGridView3D::CreateItem(MediaObjectPtr mediaObject,
                                                               std::shared_ptr<IGridView3DItemPresenter> presenter,
                                                               Toolkit::Point physicalPosition) {
    return std::make_unique<GridView3DItem>(std::move(mediaObject), std::move(presenter), physicalPosition);
}

std::unique_ptr<GridView3DTable> HeadlessGridView3D::CreateTable(Toolkit::Size logicalSize, Toolkit::Size physicalSize,
                                                                 int physicalZPositon,
                                                                 std::shared_ptr<GridView3DAxisLabel> axisLabel) {
    return std::make_unique<HeadlessTable>(logicalSize, physicalSize, physicalZPositon, std::move(axisLabel));
}

std::unique_ptr<GridView3DAxisLabel> HeadlessGridView3D::CreateAxisLabel(std::shared_ptr<IGridView3DAxisLabelPresenter> presenter) {
    return std::make_unique<GridView3DAxisLabel>(std::move(presenter));
}

}  // namespace Host
