/*
 * Builds a separator around its optional presenter and marks it disposed, through Dispose() or on
 * destruction.
 */
#include "Host/GridModel/GridView3DGroupSeparator.h"

namespace Host {

GridView3DGroupSeparator::GridView3DGroupSeparator(std::shared_ptr<IGridView3DGroupSeparatorPresenter> presenter)
    : m_presenter(std::move(presenter)) {}

// The qualified call runs this class's Dispose, never an override.
GridView3DGroupSeparator::~GridView3DGroupSeparator() { GridView3DGroupSeparator::Dispose(); }

void GridView3DGroupSeparator::Dispose() { m_disposed = true; }

}  // namespace Host
