#pragma once
// Shared pieces of the photo library tests: capture dates, and what a built library shows.
#include <chrono>
#include <ctime>
#include <string>
#include <vector>

#include "Host/GridModel/GridView3DItem.h"
#include "Host/GridModel/GridView3DTable.h"
#include "Host/GridModel/GridView3DTableGroupList.h"
#include "Host/Media/MediaObjectBase.h"

namespace HostTest {

inline std::chrono::system_clock::time_point LocalTime(int year, int month, int day, int hour = 12, int minute = 0,
                                                       int second = 0) {
    std::tm tm{};
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    tm.tm_hour = hour;
    tm.tm_min = minute;
    tm.tm_sec = second;
    tm.tm_isdst = -1;
    return std::chrono::system_clock::from_time_t(std::mktime(&tm));
}

// The descriptions of the library's tables, front to back.
inline std::vector<std::string> Descriptions(const Host::GridView3DTableGroupList& list) {
    std::vector<std::string> texts;
    for (auto* table : list.AllTables()) texts.push_back(table->Description());
    return texts;
}

// The display names of a table's photos in their order.
inline std::vector<std::string> TableNames(const Host::GridView3DTable& table) {
    std::vector<std::string> names;
    for (const auto& item : table.Items()) names.push_back(item->MediaObject()->DisplayName());
    return names;
}

}  // namespace HostTest
