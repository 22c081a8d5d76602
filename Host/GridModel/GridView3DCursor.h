#pragma once
// Base of the key cursor: a table and a cell on it. The grid view derives its scene adapter and
// moves it directly or through a GridView3DCursorController.
//
// The cursor may stand on a cell without an item (placed there by SetPhysicalPosition or by a
// controller's SetTable / MoveToPhysicalPosition); the controller's MoveX / MoveY only step onto
// cells that hold items. The table reference turns null by itself if the table is destroyed.
#include "Host/GridModel/GridView3DTable.h"
#include "Toolkit/Event.h"
#include "Toolkit/Geometry.h"
#include "Toolkit/Object.h"

namespace Host {

class GridView3DItem;

class GridView3DCursor : public Toolkit::Object {
public:
    GridView3DCursor();
    ~GridView3DCursor() override;
    GridView3DCursor(const GridView3DCursor&) = delete;
    GridView3DCursor& operator=(const GridView3DCursor&) = delete;

    GridView3DTable* Table() const { return m_table.Get(); }
    // Calls OnTableChanged() when the table changes; the position is kept.
    void SetTable(GridView3DTable* table);

    Toolkit::Point PhysicalPosition() const { return m_physicalPosition; }
    // Raises PhysicalPositionChanged after the change; nothing when the value is the same.
    void SetPhysicalPosition(Toolkit::Point value);

    // The item under the cursor, or null (no table or an empty cell).
    GridView3DItem* Item() const;

    // Raised after each change of PhysicalPosition, synchronously, with the cursor as sender.
    Toolkit::Event<Toolkit::EventArgs> PhysicalPositionChanged;

    // Idempotent; leaves the table. Derived classes call the base.
    virtual void Dispose();
    bool IsDisposed() const { return m_disposed; }

protected:
    virtual void OnTableChanged() {}
    virtual void OnPhysicalPositionChanged(Toolkit::EventArgs& e);

private:
    GridView3DTableLink m_table;
    Toolkit::Point m_physicalPosition;
    bool m_disposed = false;
};

}  // namespace Host
