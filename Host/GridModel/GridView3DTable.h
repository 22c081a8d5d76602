#pragma once
// Base of a table: a grid of PhysicalSize (columns x rows) cells holding items, standing at depth
// PhysicalZPosition. The grid view derives its 3D table from it and creates it through
// IGridView3D::CreateTable; the host adds it to a group (GridView3DTableGroup::AddTable), which owns it.
//
// Ownership: the table owns its items (AddItem) and its separator (SetSeparator); its axis label is
// shared. Cell look-ups use an index (cell -> item), so every finder costs O(cells asked for), not
// O(items): a finder never scans the table.
//
// Logical finders read the layout of the table's group (GridView3DTableGroup::Layout); a table
// without a group maps physical to logical one-to-one.
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Host/GridModel/GridView3DAxisLabel.h"
#include "Host/GridModel/GridView3DGroupSeparator.h"
#include "Host/GridModel/GridView3DItem.h"
#include "Host/GridModel/GridView3DLayout.h"
#include "Toolkit/Geometry.h"
#include "Toolkit/Object.h"

namespace Host {

class GridView3DCursor;
class GridView3DTable;
class GridView3DTableGroup;
class GridView3DTableGroupList;

// One item for GridView3DTableGroupList::InsertItems: Index is where it stands among the table's
// items once every item of the call is in.
struct GridView3DItemInsertion {
    int Index = 0;
    std::unique_ptr<GridView3DItem> Item;
};

// A non-owning reference to a table that becomes null when the table is destroyed, so that a
// cursor or controller never holds a dangling table. A link made for a cursor also lets the table
// answer "is a cursor on this cell" (GridView3DItem::Focused).
class GridView3DTableLink {
public:
    explicit GridView3DTableLink(const GridView3DCursor* cursor = nullptr) : m_cursor(cursor) {}
    ~GridView3DTableLink() { Reset(nullptr); }
    GridView3DTableLink(const GridView3DTableLink&) = delete;
    GridView3DTableLink& operator=(const GridView3DTableLink&) = delete;

    GridView3DTable* Get() const { return m_table; }
    void Reset(GridView3DTable* table);

private:
    friend class GridView3DTable;
    GridView3DTable* m_table = nullptr;
    const GridView3DCursor* m_cursor;
};

class GridView3DTable : public Toolkit::Object {
public:
    using Clock = std::chrono::system_clock;
    // Upper bound of columns x rows; a larger table is rejected rather than allocating its index.
    static constexpr long long MaximumCellCount = 1LL << 24;

    ~GridView3DTable() override;
    GridView3DTable(const GridView3DTable&) = delete;
    GridView3DTable& operator=(const GridView3DTable&) = delete;

    // The items in the order they were added.
    const std::vector<std::unique_ptr<GridView3DItem>>& Items() const { return m_items; }
    // Takes ownership and returns the item. Throws ArgumentNullException("item") for null,
    // ArgumentOutOfRangeException("item") when its cell lies outside PhysicalSize, ArgumentException
    // ("item") when the cell already holds an item or the item belongs to another table.
    GridView3DItem& AddItem(std::unique_ptr<GridView3DItem> item);

    // The group holding the table and the table's index within it (-1 without a group).
    GridView3DTableGroup* Group() const { return m_group; }
    int GroupIndex() const { return m_groupIndex; }
    // Position counted over all tables of the group list; written by the grid view when it attaches
    // the list (0, 1, 2 ...). -1 until then.
    int GroupListIndex() const { return m_groupListIndex; }
    void SetGroupListIndex(int value) { m_groupListIndex = value; }

    Toolkit::Size PhysicalSize() const { return m_physicalSize; }
    Toolkit::Size LogicalSize() const { return m_logicalSize; }
    int PhysicalZPosition() const { return m_physicalZPosition; }

    GridView3DGroupSeparator* Separator() const { return m_separator.get(); }
    // Takes ownership; a previous separator is disposed and destroyed. Null removes it.
    virtual void SetSeparator(std::unique_ptr<GridView3DGroupSeparator> separator);

    GridView3DAxisLabel* AxisLabel() const { return m_axisLabel.get(); }
    const std::shared_ptr<GridView3DAxisLabel>& SharedAxisLabel() const { return m_axisLabel; }

    // Whether the table is shown now; true initially.
    virtual bool Visible() const { return m_visible; }
    virtual void SetVisible(bool value) { m_visible = value; }

    // Texts for the depth scroll bar: the table's description ("2024年5月3日" ...) and date.
    const std::string& Description() const { return m_description; }
    void SetDescription(std::string value) { m_description = std::move(value); }
    std::optional<Clock::time_point> Date() const { return m_date; }
    void SetDate(std::optional<Clock::time_point> value) { m_date = value; }

    // Scene life of the derived table; no-ops here.
    virtual void Create() {}
    virtual void Resize() {}
    // Disposes the items and the separator (idempotent).
    virtual void Dispose();
    bool IsDisposed() const { return m_disposed; }

    // The layout the logical finders use: the group's, or a one-to-one layout without a group.
    const GridView3DLayout& Layout() const;

    // --- finders (all return items in row-major order: by Y, then X) ---
    // Items whose cell lies in r, the right and bottom edges included: cells X .. X+Width and
    // Y .. Y+Height. A zero-size r finds the item at one cell. Parts outside the table are ignored;
    // a rectangle with negative width or height is normalised. May be empty, never throws.
    std::vector<GridView3DItem*> FindItemsAtPhysicalXYArea(const Toolkit::Rectangle& r) const;
    // The item at the cell, or null (also outside the table).
    GridView3DItem* FindItemAtPhysicalPosition(Toolkit::Point position) const;
    // Items of a logical column / row / cell (every physical cell it spans).
    std::vector<GridView3DItem*> FindItemsAtLogicalX(int logicalX) const;
    std::vector<GridView3DItem*> FindItemsAtLogicalY(int logicalY) const;
    std::vector<GridView3DItem*> FindItemsAtLogicalXY(Toolkit::Point logical) const;
    // The same, for the logical column / row / cell that contains a physical one.
    std::vector<GridView3DItem*> FindItemsAtLogicalXByPhysical(int physicalX) const;
    std::vector<GridView3DItem*> FindItemsAtLogicalYByPhysical(int physicalY) const;
    std::vector<GridView3DItem*> FindItemsAtLogicalXYByPhysical(Toolkit::Point physical) const;
    // The top item: smallest Y, then smallest X; null for an empty table.
    GridView3DItem* FindTopLeftItem() const;
    // The first item whose media object is obj; null when none (linear).
    GridView3DItem* FindItemByMediaObject(const MediaObjectBase* obj) const;

    // Whether a key cursor linked to this table stands on the cell.
    bool HasCursorAt(Toolkit::Point position) const;

protected:
    // logicalSize is the host's logical columns x rows; physicalSize the cells. Negative sizes or
    // more than MaximumCellCount cells throw ArgumentOutOfRangeException("physicalSize" / "logicalSize").
    GridView3DTable(Toolkit::Size logicalSize, Toolkit::Size physicalSize, int physicalZPosition,
                    std::shared_ptr<GridView3DAxisLabel> axisLabel);

private:
    friend class GridView3DTableGroup;
    friend class GridView3DTableGroupList;
    friend class GridView3DTableLink;
    // For GridView3DTableGroupList::InsertItems, which has checked the insertions: puts the items in,
    // flows every item row by row in Items() order over the table's columns, growing the table by
    // whole rows when it is full. Returns the items that were there before and changed cell, with
    // their old cells; rowsAdded is how many rows were added.
    std::vector<std::pair<GridView3DItem*, Toolkit::Point>> FlowInsert(std::vector<GridView3DItemInsertion>& insertions,
                                                                       int& rowsAdded);
    int CellIndex(int x, int y) const { return y * m_physicalSize.Width + x; }
    bool InBounds(int x, int y) const { return x >= 0 && y >= 0 && x < m_physicalSize.Width && y < m_physicalSize.Height; }
    std::vector<GridView3DItem*> CollectBlock(int x0, int y0, int x1, int y1) const;  // inclusive, clipped

    std::vector<std::unique_ptr<GridView3DItem>> m_items;
    std::vector<GridView3DItem*> m_cells;  // row-major cell index
    Toolkit::Size m_logicalSize;
    Toolkit::Size m_physicalSize;
    int m_physicalZPosition;
    std::shared_ptr<GridView3DAxisLabel> m_axisLabel;
    std::unique_ptr<GridView3DGroupSeparator> m_separator;
    GridView3DTableGroup* m_group = nullptr;
    int m_groupIndex = -1;
    int m_groupListIndex = -1;
    bool m_visible = true;
    bool m_disposed = false;
    std::string m_description;
    std::optional<Clock::time_point> m_date;
    std::vector<GridView3DTableLink*> m_links;
};

}  // namespace Host
