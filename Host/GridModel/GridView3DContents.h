#pragma once
// What the depth scroll bar lists: one GridView3DTableInfo per table of a model, in depth order
// (front-most first), and whether the rows carry dates worth showing.
#include <memory>
#include <vector>

#include "Host/GridModel/GridView3DTableGroupList.h"
#include "Host/GridModel/GridView3DTableInfo.h"

namespace Host {

class GridView3DHeaderInfo;

class GridView3DContents {
public:
    GridView3DContents() = default;
    GridView3DContents(std::vector<GridView3DTableInfoPtr> allTableInfo, bool showDateOnDepthPanel)
        : m_allTableInfo(std::move(allTableInfo)), m_showDateOnDepthPanel(showDateOnDepthPanel) {}

    // Rows for every table of the list, in display order: description from the table, "N枚" as the
    // item count and the table's date as "M/D" (empty without a date). ShowDateOnDepthPanel is true
    // when at least one table has a date. A null list gives empty contents.
    static GridView3DContents FromTableGroupList(const GridView3DTableGroupList* list);

    bool ShowDateOnDepthPanel() const { return m_showDateOnDepthPanel; }
    // What names this view among the views of its service (null when it has no name).
    const std::shared_ptr<GridView3DHeaderInfo>& HeaderInfo() const { return m_headerInfo; }
    void SetHeaderInfo(std::shared_ptr<GridView3DHeaderInfo> value) { m_headerInfo = std::move(value); }
    const std::vector<GridView3DTableInfoPtr>& AllTableInfo() const { return m_allTableInfo; }

    // "N枚".
    static std::string ItemCountText(std::size_t count);
    // "M/D" in local time.
    static std::string MonthDayText(GridView3DTable::Clock::time_point date);

private:
    std::vector<GridView3DTableInfoPtr> m_allTableInfo;
    bool m_showDateOnDepthPanel = false;
    std::shared_ptr<GridView3DHeaderInfo> m_headerInfo;
};

}  // namespace Host
