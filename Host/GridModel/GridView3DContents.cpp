/*
 * Turns a table group list into depth-panel rows, with item counts and month/day dates as text.
 */
#include "Host/GridModel/GridView3DContents.h"

#include <ctime>

namespace Host {

std::string GridView3DContents::ItemCountText(std::size_t count) {
    return std::to_string(count) + "枚";
}

std::string GridView3DContents::MonthDayText(GridView3DTable::Clock::time_point date) {
    const std::time_t t = GridView3DTable::Clock::to_time_t(date);
    std::tm tm{};
    // localtime_r fills tm with the local calendar date; tm_mon counts from 0, hence the +1, so
    // January 5 becomes "1/5".
    localtime_r(&t, &tm);
    return std::to_string(tm.tm_mon + 1) + "/" + std::to_string(tm.tm_mday);
}

GridView3DContents GridView3DContents::FromTableGroupList(const GridView3DTableGroupList* list) {
    if (!list) return {};
    std::vector<GridView3DTableInfoPtr> rows;
    bool anyDate = false;
    // Rows follow the order in which AllTables returns the tables, and each row is given its
    // table's pointer.
    for (GridView3DTable* table : list->AllTables()) {
        std::string monthDay;
        if (const auto date = table->Date()) {
            monthDay = MonthDayText(*date);
            // One dated table is enough to turn the date column on for every row.
            anyDate = true;
        }
        rows.push_back(std::make_shared<GridView3DTableInfo>(table, table->Description(),
                                                             ItemCountText(table->Items().size()),
                                                             std::move(monthDay)));
    }
    return GridView3DContents(std::move(rows), anyDate);
}

}  // namespace Host
