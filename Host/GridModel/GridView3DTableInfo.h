#pragma once
// One row of the depth scroll bar: a table of the model with the texts the bar shows. The table is
// reached through a self-clearing link, so a row that outlives its model (the host replaced the
// list) answers Table() == nullptr instead of a dangling table.
#include <memory>
#include <string>

#include "Host/GridModel/GridView3DTable.h"

namespace Host {

class GridView3DTableInfo {
public:
    // A null table gives a row without items.
    GridView3DTableInfo(GridView3DTable* table, std::string description, std::string itemCountText,
                        std::string monthDay);
    GridView3DTableInfo(const GridView3DTableInfo&) = delete;
    GridView3DTableInfo& operator=(const GridView3DTableInfo&) = delete;

    // Whether the row's table exists and holds at least one item.
    bool HasItem() const;
    GridView3DTable* Table() const { return m_table.Get(); }
    const std::string& Description() const { return m_description; }
    const std::string& ItemCountText() const { return m_itemCountText; }
    const std::string& MonthDay() const { return m_monthDay; }

private:
    GridView3DTableLink m_table;
    std::string m_description;
    std::string m_itemCountText;
    std::string m_monthDay;
};

using GridView3DTableInfoPtr = std::shared_ptr<GridView3DTableInfo>;

}  // namespace Host
