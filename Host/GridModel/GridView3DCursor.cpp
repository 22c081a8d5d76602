/*
 * Keeps a cursor's table link and cell, announces position changes and lets go of the table on
 * dispose.
 */
#include "Host/GridModel/GridView3DCursor.h"

namespace Host {

GridView3DCursor::GridView3DCursor() : m_table(this) {}

// Lets go of the table link at destruction; the qualified call runs this class's Dispose.
GridView3DCursor::~GridView3DCursor() { GridView3DCursor::Dispose(); }

void GridView3DCursor::SetTable(GridView3DTable* table) {
    // Setting the same table again does not call OnTableChanged.
    if (m_table.Get() == table) return;
    m_table.Reset(table);
    OnTableChanged();
}

void GridView3DCursor::SetPhysicalPosition(Toolkit::Point value) {
    if (m_physicalPosition == value) return;
    m_physicalPosition = value;
    OnPhysicalPositionChanged(Toolkit::EventArgs::Empty());
}

GridView3DItem* GridView3DCursor::Item() const {
    GridView3DTable* table = m_table.Get();
    return table ? table->FindItemAtPhysicalPosition(m_physicalPosition) : nullptr;
}

void GridView3DCursor::OnPhysicalPositionChanged(Toolkit::EventArgs& e) { PhysicalPositionChanged.Raise(this, e); }

void GridView3DCursor::Dispose() {
    // The flag makes a later Dispose, such as the destructor's after an explicit call, do nothing.
    if (m_disposed) return;
    m_disposed = true;
    m_table.Reset(nullptr);
}

}  // namespace Host
