#pragma once
// Moves a key cursor cell by cell. The cursor is not owned; whoever replaces or destroys it sets
// the new one (or null) first.
//
// Rules:
// - The table acted on is the cursor's table; when the cursor has none, the controller's Table.
// - MoveX(n) / MoveY(n) step |n| cells holding items along the row / column (empty cells are
//   skipped) and stop at the last one there is: at the end of a row the cursor stays where it is,
//   so the item under it is unchanged (that is how callers recognise a row's end). MoveY lands in
//   the target row on the cell of the same column, or, when that cell is empty (a short last row),
//   on the nearest item to its left, else to its right; rows without items are passed over.
// - MoveToPhysicalPosition(p) puts the cursor on p (clamped into the table), also on an empty cell.
// - SetTable(t) moves the cursor to t, keeping its cell when it lies inside t and clamping it
//   otherwise; the cursor may then stand on an empty cell.
// - InitializeCursor() puts the cursor on the table's top item (smallest Y, then smallest X), or on
//   (0, 0) for a table without items.
// Position changes reach listeners through the cursor's PhysicalPositionChanged, once per change.
#include "Host/GridModel/GridView3DCursor.h"
#include "Host/GridModel/GridView3DTable.h"
#include "Toolkit/Geometry.h"
#include "Toolkit/Object.h"

namespace Host {

class GridView3DCursorController : public Toolkit::Object {
public:
    GridView3DCursorController() = default;

    GridView3DCursor* Cursor() const { return m_cursor; }
    void SetCursor(GridView3DCursor* cursor) { m_cursor = cursor; }

    GridView3DTable* Table() const { return m_table.Get(); }
    void SetTable(GridView3DTable* table);

    void MoveX(int n);
    void MoveY(int n);
    void MoveToPhysicalPosition(Toolkit::Point position);
    void InitializeCursor();

private:
    // The table to act on; makes it the cursor's table when the cursor had none.
    GridView3DTable* ActiveTable();

    GridView3DCursor* m_cursor = nullptr;
    GridView3DTableLink m_table;
};

}  // namespace Host
