/*
 * Builds an item from its object, presenter and cell, and derives focus from its owner table's
 * cursor links. Dispose only sets a flag and runs again on destruction.
 */
#include "Host/GridModel/GridView3DItem.h"

#include "Host/GridModel/GridView3DTable.h"

namespace Host {

GridView3DItem::GridView3DItem(MediaObjectPtr mediaObject, std::shared_ptr<IGridView3DItemPresenter> presenter,
                               Toolkit::Point physicalPosition)
    : m_mediaObject(std::move(mediaObject)), m_presenter(std::move(presenter)), m_physicalPosition(physicalPosition) {}

GridView3DItem::~GridView3DItem() { GridView3DItem::Dispose(); }

// An item outside any table is never focused; otherwise the table checks whether a cursor link
// stands on this cell.
bool GridView3DItem::Focused() const { return m_ownerTable && m_ownerTable->HasCursorAt(m_physicalPosition); }

Toolkit::ColorMatrix GridView3DItem::ColorMatrix() const { return Toolkit::ColorMatrix(); }

void GridView3DItem::Dispose() { m_disposed = true; }

}  // namespace Host
