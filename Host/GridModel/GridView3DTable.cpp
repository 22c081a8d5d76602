/*
 * Keeps a table's items in a row-major cell index beside the owning item list, answers physical
 * and logical finders from that index, and tracks the links that point at the table. AddItem
 * places an item on a free cell; FlowInsert merges new items and reflows all of them row by row,
 * rebuilding the index. Logical finders map through Layout() and then collect a clipped block of
 * cells. Links register themselves in m_links through Reset, and the destructor nulls every link
 * so none keeps pointing at a destroyed table.
 */
#include "Host/GridModel/GridView3DTable.h"

#include <algorithm>

#include "Host/GridModel/GridView3DCursor.h"
#include "Host/GridModel/GridView3DTableGroup.h"
#include "Toolkit/Exceptions.h"

namespace Host {

// Moves the link from its old table's list to the new one's, so that a table's m_links always
// lists exactly the links pointing at it.
void GridView3DTableLink::Reset(GridView3DTable* table) {
    if (m_table == table) return;
    if (m_table) {
        auto& links = m_table->m_links;
        links.erase(std::remove(links.begin(), links.end(), this), links.end());
    }
    m_table = table;
    if (m_table) m_table->m_links.push_back(this);
}

GridView3DTable::GridView3DTable(Toolkit::Size logicalSize, Toolkit::Size physicalSize, int physicalZPosition,
                                 std::shared_ptr<GridView3DAxisLabel> axisLabel)
    : m_logicalSize(logicalSize),
      m_physicalSize(physicalSize),
      m_physicalZPosition(physicalZPosition),
      m_axisLabel(std::move(axisLabel)) {
    // The product is taken in 64 bits so that two large sides cannot overflow into a small
    // positive count.
    if (physicalSize.Width < 0 || physicalSize.Height < 0 ||
        static_cast<long long>(physicalSize.Width) * physicalSize.Height > MaximumCellCount)
        throw Toolkit::ArgumentOutOfRangeException("physicalSize");
    if (logicalSize.Width < 0 || logicalSize.Height < 0) throw Toolkit::ArgumentOutOfRangeException("logicalSize");
    // One slot per cell, all empty; index y * Width + x.
    m_cells.assign(static_cast<std::size_t>(physicalSize.Width) * physicalSize.Height, nullptr);
}

GridView3DTable::~GridView3DTable() {
    GridView3DTable::Dispose();
    // Items and separator go first, while the table is still whole for anything they look at.
    m_cells.clear();
    m_items.clear();
    m_separator.reset();
    // Cursors and controllers that still point here forget the table.
    for (GridView3DTableLink* link : m_links) link->m_table = nullptr;
    m_links.clear();
}

// Every check comes before any state changes, so a throw leaves the table as it was.
GridView3DItem& GridView3DTable::AddItem(std::unique_ptr<GridView3DItem> item) {
    if (!item) throw Toolkit::ArgumentNullException("item");
    if (item->m_ownerTable) throw Toolkit::ArgumentException("item", "アイテムは既に別のテーブルに属しています。");
    Toolkit::Point p = item->PhysicalPosition();
    if (!InBounds(p.X, p.Y)) throw Toolkit::ArgumentOutOfRangeException("item", "アイテムの位置がテーブルの範囲外です。");
    GridView3DItem*& cell = m_cells[CellIndex(p.X, p.Y)];
    if (cell) throw Toolkit::ArgumentException("item", "このセルには既にアイテムがあります。");
    // The index and the list are updated together. The returned reference stays valid while the
    // table owns the item, because the list holds pointers.
    item->m_ownerTable = this;
    cell = item.get();
    m_items.push_back(std::move(item));
    return *m_items.back();
}

// The insertions must be in ascending Index order. Example: 3 columns, 2 rows, 5 items, new items
// at indices 1 and 2: total 7 gives 3 rows and rowsAdded 1; the merged order is old0, new, new,
// old1 .. old4, and old1 moves from (1, 0) to (0, 1).
std::vector<std::pair<GridView3DItem*, Toolkit::Point>> GridView3DTable::FlowInsert(
    std::vector<GridView3DItemInsertion>& insertions, int& rowsAdded) {
    const std::size_t total = m_items.size() + insertions.size();
    const int columns = m_physicalSize.Width;
    // Rows needed, rounded up; the table only grows, never shrinks.
    const int rows = static_cast<int>((total + columns - 1) / columns);
    rowsAdded = std::max(0, rows - m_physicalSize.Height);

    // Residents keep their order; the new items go where their indices say.
    std::vector<std::unique_ptr<GridView3DItem>> merged;
    // Marks which merged entries were already in the table, since only those can report a move.
    std::vector<bool> resident;
    merged.reserve(total);
    resident.reserve(total);
    std::size_t old = 0;
    for (auto& insertion : insertions) {
        // Residents are copied until the merged list reaches the insertion's index.
        while (static_cast<int>(merged.size()) < insertion.Index) {
            merged.push_back(std::move(m_items[old++]));
            resident.push_back(true);
        }
        insertion.Item->m_ownerTable = this;
        merged.push_back(std::move(insertion.Item));
        resident.push_back(false);
    }
    while (old < m_items.size()) {
        merged.push_back(std::move(m_items[old++]));
        resident.push_back(true);
    }
    m_items = std::move(merged);

    if (rowsAdded > 0) {
        m_physicalSize.Height += rowsAdded;
        // Logical height grows by the same number of rows as the physical height.
        m_logicalSize.Height += rowsAdded;
    }
    // The whole index is rebuilt, because any item may have changed cell.
    m_cells.assign(static_cast<std::size_t>(m_physicalSize.Width) * m_physicalSize.Height, nullptr);
    std::vector<std::pair<GridView3DItem*, Toolkit::Point>> moved;
    for (std::size_t i = 0; i < m_items.size(); ++i) {
        GridView3DItem* item = m_items[i].get();
        const Toolkit::Point cell(static_cast<int>(i % columns), static_cast<int>(i / columns));
        // The old cell is recorded before it is overwritten.
        if (resident[i] && item->m_physicalPosition != cell) moved.emplace_back(item, item->m_physicalPosition);
        item->m_physicalPosition = cell;
        m_cells[CellIndex(cell.X, cell.Y)] = item;
    }
    return moved;
}

void GridView3DTable::SetSeparator(std::unique_ptr<GridView3DGroupSeparator> separator) {
    if (separator.get() == m_separator.get()) {
        separator.release();  // the same object handed in again: keep the one we own
        return;
    }
    // The new separator is attached before the old one is disposed and detached; the old one is
    // destroyed when it leaves scope.
    auto old = std::move(m_separator);
    m_separator = std::move(separator);
    if (m_separator) m_separator->m_ownerTable = this;
    if (old) {
        old->Dispose();
        old->m_ownerTable = nullptr;
    }
}

void GridView3DTable::Dispose() {
    // The flag is set first, so a second call, including the one from the destructor, does
    // nothing.
    if (m_disposed) return;
    m_disposed = true;
    for (auto& item : m_items) item->Dispose();
    if (m_separator) m_separator->Dispose();
}

const GridView3DLayout& GridView3DTable::Layout() const {
    // A default-constructed layout shared by every table without a group.
    static const GridView3DLayout oneToOne;
    return m_group ? m_group->Layout() : oneToOne;
}

std::vector<GridView3DItem*> GridView3DTable::CollectBlock(int x0, int y0, int x1, int y1) const {
    std::vector<GridView3DItem*> result;
    x0 = std::max(x0, 0);
    y0 = std::max(y0, 0);
    x1 = std::min(x1, m_physicalSize.Width - 1);
    y1 = std::min(y1, m_physicalSize.Height - 1);
    // A block that lies wholly outside the table, or is reversed after clipping, finds nothing.
    if (x0 > x1 || y0 > y1) return result;
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x)
            if (GridView3DItem* item = m_cells[CellIndex(x, y)]) result.push_back(item);
    return result;
}

std::vector<GridView3DItem*> GridView3DTable::FindItemsAtPhysicalXYArea(const Toolkit::Rectangle& r) const {
    // 64-bit edges: a caller's "everything" rectangle must not overflow into an empty one.
    long long ax = r.X, bx = static_cast<long long>(r.X) + r.Width;
    long long ay = r.Y, by = static_cast<long long>(r.Y) + r.Height;
    // Clamping to -1 keeps a rectangle wholly left of or above the table empty: x0 becomes 0 and
    // x1 stays -1. The upper bound is far beyond any cell count.
    auto clampInt = [](long long v) { return static_cast<int>(std::clamp<long long>(v, -1, 1LL << 30)); };
    return CollectBlock(clampInt(std::min(ax, bx)), clampInt(std::min(ay, by)), clampInt(std::max(ax, bx)),
                        clampInt(std::max(ay, by)));
}

GridView3DItem* GridView3DTable::FindItemAtPhysicalPosition(Toolkit::Point position) const {
    return InBounds(position.X, position.Y) ? m_cells[CellIndex(position.X, position.Y)] : nullptr;
}

std::vector<GridView3DItem*> GridView3DTable::FindItemsAtLogicalX(int logicalX) const {
    const AxisLayoutInfo& x = Layout().XAxisLayoutInfo();
    // A negative logical column finds nothing. Otherwise the column's physical span is start ..
    // start + size - 1 over every row, clipped by CollectBlock.
    if (logicalX < 0) return {};
    int start = x.GetPhysicalStart(logicalX);
    return CollectBlock(start, 0, start + x.GetRealSizeAt(logicalX) - 1, m_physicalSize.Height - 1);
}

std::vector<GridView3DItem*> GridView3DTable::FindItemsAtLogicalY(int logicalY) const {
    const AxisLayoutInfo& y = Layout().YAxisLayoutInfo();
    if (logicalY < 0) return {};
    int start = y.GetPhysicalStart(logicalY);
    return CollectBlock(0, start, m_physicalSize.Width - 1, start + y.GetRealSizeAt(logicalY) - 1);
}

std::vector<GridView3DItem*> GridView3DTable::FindItemsAtLogicalXY(Toolkit::Point logical) const {
    const AxisLayoutInfo& x = Layout().XAxisLayoutInfo();
    const AxisLayoutInfo& y = Layout().YAxisLayoutInfo();
    if (logical.X < 0 || logical.Y < 0) return {};
    int sx = x.GetPhysicalStart(logical.X), sy = y.GetPhysicalStart(logical.Y);
    return CollectBlock(sx, sy, sx + x.GetRealSizeAt(logical.X) - 1, sy + y.GetRealSizeAt(logical.Y) - 1);
}

std::vector<GridView3DItem*> GridView3DTable::FindItemsAtLogicalXByPhysical(int physicalX) const {
    if (physicalX < 0 || physicalX >= m_physicalSize.Width) return {};
    // The logical column that contains the physical one is found, then every physical column it
    // spans is collected.
    return FindItemsAtLogicalX(Layout().XAxisLayoutInfo().GetLogicalPosition(physicalX));
}

std::vector<GridView3DItem*> GridView3DTable::FindItemsAtLogicalYByPhysical(int physicalY) const {
    if (physicalY < 0 || physicalY >= m_physicalSize.Height) return {};
    return FindItemsAtLogicalY(Layout().YAxisLayoutInfo().GetLogicalPosition(physicalY));
}

std::vector<GridView3DItem*> GridView3DTable::FindItemsAtLogicalXYByPhysical(Toolkit::Point physical) const {
    // A cell outside the table finds nothing, before any layout mapping.
    if (!InBounds(physical.X, physical.Y)) return {};
    const GridView3DLayout& layout = Layout();
    return FindItemsAtLogicalXY({layout.XAxisLayoutInfo().GetLogicalPosition(physical.X),
                                 layout.YAxisLayoutInfo().GetLogicalPosition(physical.Y)});
}

GridView3DItem* GridView3DTable::FindTopLeftItem() const {
    GridView3DItem* best = nullptr;
    for (const auto& item : m_items) {
        Toolkit::Point p = item->PhysicalPosition();
        // Ties cannot occur, because no two items share a cell. This is the one finder that scans
        // the items.
        if (!best || p.Y < best->PhysicalPosition().Y || (p.Y == best->PhysicalPosition().Y && p.X < best->PhysicalPosition().X))
            best = item.get();
    }
    return best;
}

GridView3DItem* GridView3DTable::FindItemByMediaObject(const MediaObjectBase* obj) const {
    if (!obj) return nullptr;
    for (const auto& item : m_items)
        if (item->MediaObject().get() == obj) return item.get();
    return nullptr;
}

// Only links made for a cursor count; a link without a cursor, such as a controller's, never
// matches.
bool GridView3DTable::HasCursorAt(Toolkit::Point position) const {
    for (const GridView3DTableLink* link : m_links)
        if (link->m_cursor && link->m_cursor->PhysicalPosition() == position) return true;
    return false;
}

}  // namespace Host
