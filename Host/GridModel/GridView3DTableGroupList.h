#pragma once
// The host's grid model: groups of tables, in display order. Created with the grid view (as
// IGridView3D) whose factories make the tables, items and axis labels; owns its groups, which own
// their tables, which own their items.
//
// Destroying the list destroys the whole model; the grid view must have detached it first
// (AttachTableGroupList(nullptr) or another list).
//
// A live model grows through InsertGroup, InsertTable and InsertItems: tables and items go where
// the caller's order puts them, and TableInserted / ItemsInserted tell the grid view (and anyone
// else) once the model is whole again, so a handler may read any part of it.
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "Host/GridModel/GridView3DLayout.h"
#include "Host/GridModel/GridView3DItemsInsertedEventArgs.h"
#include "Host/GridModel/GridView3DTableGroup.h"
#include "Host/GridModel/GridView3DTableInsertedEventArgs.h"
#include "Toolkit/Event.h"
#include "Toolkit/Object.h"

namespace Host {

class IGridView3D;

class GridView3DTableGroupList : public Toolkit::Object {
public:
    // Null view throws ArgumentNullException("view").
    explicit GridView3DTableGroupList(IGridView3D* view);
    ~GridView3DTableGroupList() override;
    GridView3DTableGroupList(const GridView3DTableGroupList&) = delete;
    GridView3DTableGroupList& operator=(const GridView3DTableGroupList&) = delete;

    IGridView3D& View() const { return *m_view; }
    const std::vector<std::unique_ptr<GridView3DTableGroup>>& Items() const { return m_groups; }
    GridView3DTableGroup& AddGroup(GridView3DLayout layout = {}, std::string name = {});

    // Every table in display order (group by group).
    std::vector<GridView3DTable*> AllTables() const;
    std::size_t TableCount() const;
    std::size_t ItemCount() const;
    // The table at that position counted over all groups; null outside.
    GridView3DTable* GetTable(int index) const;

    // A new empty group at index (0 .. group count). Throws ArgumentOutOfRangeException("index").
    GridView3DTableGroup& InsertGroup(int index, GridView3DLayout layout = {}, std::string name = {});
    // Puts the table at index (0 .. table count) of group, a group of this list. The table takes the
    // depth (PhysicalZPosition) of the table that stood at its place in the whole list, or one past
    // the last, and the tables behind it step one back; GroupIndex and GroupListIndex of every table
    // are renumbered. Raises TableInserted. Throws ArgumentNullException("table"),
    // ArgumentException("table") for a table that belongs to a group, ArgumentException("group") for
    // a group of another list, ArgumentOutOfRangeException("index").
    GridView3DTable& InsertTable(GridView3DTableGroup& group, int index, std::unique_ptr<GridView3DTable> table);
    // Puts the items into table, a table of this list, each at its Index among the table's items
    // afterwards (indices strictly increasing), then lays every item of the table out row by row
    // over its columns in that order, adding rows when it is full (physical and logical height grow
    // alike). Raises ItemsInserted once. Checks everything before changing anything: throws
    // ArgumentException("table") for a table of another list or without columns,
    // ArgumentNullException("items") for a null item, ArgumentException("items") for an item that
    // belongs to a table, ArgumentOutOfRangeException("items") for indices out of order or range or
    // a table that would grow past GridView3DTable::MaximumCellCount. Nothing to insert does nothing.
    void InsertItems(GridView3DTable& table, std::vector<GridView3DItemInsertion> items);

    Toolkit::Event<GridView3DTableInsertedEventArgs> TableInserted;
    Toolkit::Event<GridView3DItemsInsertedEventArgs> ItemsInserted;

protected:
    virtual void OnTableInserted(GridView3DTableInsertedEventArgs& e) { TableInserted.Raise(this, e); }
    virtual void OnItemsInserted(GridView3DItemsInsertedEventArgs& e) { ItemsInserted.Raise(this, e); }

private:
    void Renumber();

    IGridView3D* m_view;
    std::vector<std::unique_ptr<GridView3DTableGroup>> m_groups;
};

}  // namespace Host
