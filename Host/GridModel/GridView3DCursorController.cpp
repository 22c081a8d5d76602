/*
 * Moves a cursor over a table's physical cells: steps go only to cells that hold items, and direct
 * placements are clamped into the table. The controller keeps its own table link next to the
 * cursor's, and ActiveTable reconciles the two. Each move ends with one SetPhysicalPosition call.
 */
#include "Host/GridModel/GridView3DCursorController.h"

#include <algorithm>
#include <cstdlib>

namespace Host {

namespace {

Toolkit::Point ClampInto(Toolkit::Point p, const GridView3DTable& table) {
    Toolkit::Size size = table.PhysicalSize();
    // max(0, …) keeps the upper bound at or above the lower one for an empty table, so every point
    // then maps to 0.
    return {std::clamp(p.X, 0, std::max(0, size.Width - 1)), std::clamp(p.Y, 0, std::max(0, size.Height - 1))};
}

// The column of the item in row y nearest to column x: x itself, else the nearest to its left,
// else the nearest to its right; -1 for a row without items.
int NearestItemColumn(const GridView3DTable& table, int x, int y) {
    int width = table.PhysicalSize().Width;
    if (width <= 0) return -1;
    int start = std::clamp(x, 0, width - 1);
    // The left side is scanned completely first: with items at columns 1 and 6 and x = 5, the
    // result is 1.
    for (int c = start; c >= 0; --c)
        if (table.FindItemAtPhysicalPosition({c, y})) return c;
    for (int c = start + 1; c < width; ++c)
        if (table.FindItemAtPhysicalPosition({c, y})) return c;
    return -1;
}

}  // namespace

GridView3DTable* GridView3DCursorController::ActiveTable() {
    if (!m_cursor) return nullptr;
    // The cursor's own table wins; the controller's table is handed over only when the cursor has
    // none.
    if (GridView3DTable* table = m_cursor->Table()) return table;
    if (GridView3DTable* table = m_table.Get()) {
        m_cursor->SetTable(table);
        return table;
    }
    return nullptr;
}

void GridView3DCursorController::SetTable(GridView3DTable* table) {
    // A cursor on another table is still brought in line even when the controller's table is
    // unchanged.
    bool cursorFollows = m_cursor && m_cursor->Table() != table;
    if (m_table.Get() == table && !cursorFollows) return;
    m_table.Reset(table);
    if (!m_cursor) return;
    m_cursor->SetTable(table);
    // The kept position is clamped into the new table and may land on an empty cell.
    if (table) m_cursor->SetPhysicalPosition(ClampInto(m_cursor->PhysicalPosition(), *table));
}

void GridView3DCursorController::MoveX(int n) {
    GridView3DTable* table = ActiveTable();
    if (!table || n == 0) return;
    Toolkit::Point p = m_cursor->PhysicalPosition();
    if (p.Y < 0 || p.Y >= table->PhysicalSize().Height) return;
    int step = n > 0 ? 1 : -1;
    // llabs on a widened value cannot overflow when n is INT_MIN.
    long long remaining = std::llabs(static_cast<long long>(n));
    int found = p.X;
    // Empty cells do not use up a step. With fewer than |n| items ahead, the cursor stops on the
    // last item found.
    for (int x = p.X + step; x >= 0 && x < table->PhysicalSize().Width && remaining > 0; x += step) {
        if (table->FindItemAtPhysicalPosition({x, p.Y})) {
            found = x;
            --remaining;
        }
    }
    m_cursor->SetPhysicalPosition({found, p.Y});
}

void GridView3DCursorController::MoveY(int n) {
    GridView3DTable* table = ActiveTable();
    if (!table || n == 0) return;
    Toolkit::Point p = m_cursor->PhysicalPosition();
    int step = n > 0 ? 1 : -1;
    long long remaining = std::llabs(static_cast<long long>(n));
    Toolkit::Point found = p;
    for (int y = p.Y + step; y >= 0 && y < table->PhysicalSize().Height && remaining > 0; y += step) {
        // Each row with any item counts as one step, and the column moves to that row's nearest
        // item.
        int column = NearestItemColumn(*table, p.X, y);
        if (column >= 0) {
            found = {column, y};
            --remaining;
        }
    }
    m_cursor->SetPhysicalPosition(found);
}

void GridView3DCursorController::MoveToPhysicalPosition(Toolkit::Point position) {
    GridView3DTable* table = ActiveTable();
    if (!table) return;
    m_cursor->SetPhysicalPosition(ClampInto(position, *table));
}

void GridView3DCursorController::InitializeCursor() {
    if (!m_cursor) return;
    GridView3DTable* table = m_table.Get() ? m_table.Get() : m_cursor->Table();
    if (!table) return;
    m_cursor->SetTable(table);
    GridView3DItem* top = table->FindTopLeftItem();
    // A table without items puts the cursor at (0, 0).
    m_cursor->SetPhysicalPosition(top ? top->PhysicalPosition() : Toolkit::Point(0, 0));
}

}  // namespace Host
