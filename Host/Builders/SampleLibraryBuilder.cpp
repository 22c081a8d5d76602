/*
 * Generates a repeatable sample library of TableCount tables, one day apart from StartDate, with a
 * new group every TablesPerGroup tables. Each table is filled with freshly numbered
 * GeneratedMediaObjects. ItemCountOfTable sets each table's item count, and, when sizes vary, that
 * count sets its row count. Odd-numbered groups may use AlternatingSpans for their columns, and
 * each table's logical width is read back from its group's layout. Each Build clears Objects and
 * fills it again.
 */
#include "Host/Builders/SampleLibraryBuilder.h"

#include <algorithm>
#include <cstdint>
#include <ctime>
#include <string>

#include "Host/Presenters/AxisLabelPresenter.h"
#include "Host/Presenters/ThumbnailItemPresenter.h"
#include "Toolkit/Exceptions.h"

namespace Host {

namespace {

using Clock = std::chrono::system_clock;

// Because the time starts at noon, adding whole 24-hour steps still lands on the intended local
// day when daylight saving moves the clock by an hour.
Clock::time_point LocalNoon(int year, int month, int day) {
    std::tm tm{};
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    tm.tm_hour = 12;
    tm.tm_isdst = -1;
    return Clock::from_time_t(std::mktime(&tm));
}

std::tm LocalDate(Clock::time_point t) {
    std::time_t tt = Clock::to_time_t(t);
    std::tm tm{};
    localtime_r(&tt, &tm);
    return tm;
}

std::string DayText(const std::tm& tm) {
    return std::to_string(tm.tm_year + 1900) + "年" + std::to_string(tm.tm_mon + 1) + "月" + std::to_string(tm.tm_mday) + "日";
}

// Logical columns alternating one and two physical columns wide, filling exactly `columns`.
AxisLayoutInfo AlternatingSpans(int columns) {
    // Example with 5 columns: spans 1, 2, 1, then a wanted 2 cut to the 1 left, giving 1, 2, 1, 1.
    std::vector<int> spans;
    int used = 0;
    for (int i = 0; used < columns; ++i) {
        int span = std::min(i % 2 == 0 ? 1 : 2, columns - used);
        spans.push_back(span);
        used += span;
    }
    return AxisLayoutInfo(std::move(spans));
}

}  // namespace

SampleLibraryBuilder::SampleLibraryBuilder(SampleLibraryOptions options) : m_options(options) {
    // Zero tables is allowed and builds a list without groups.
    if (m_options.TableCount < 0) throw Toolkit::ArgumentOutOfRangeException("options");
    if (m_options.Columns < 1 || m_options.Rows < 1 || m_options.TablesPerGroup < 1)
        throw Toolkit::ArgumentOutOfRangeException("options", "1未満は設定できない。");
    // A default-constructed time point is taken as unset, so the epoch itself cannot be chosen as
    // the start.
    if (m_options.StartDate == Clock::time_point{}) m_options.StartDate = LocalNoon(2024, 4, 1);
    SetItemPresenter(nullptr);
    SetAxisLabelPresenter(nullptr);
}

void SampleLibraryBuilder::SetItemPresenter(std::shared_ptr<IGridView3DItemPresenter> presenter) {
    m_itemPresenter = presenter ? std::move(presenter) : std::make_shared<ThumbnailItemPresenter>();
}

void SampleLibraryBuilder::SetAxisLabelPresenter(std::shared_ptr<IGridView3DAxisLabelPresenter> presenter) {
    m_axisLabelPresenter = presenter ? std::move(presenter) : std::make_shared<AxisLabelPresenter>();
}

int SampleLibraryBuilder::ItemCountOfTable(int tableIndex) const {
    const int full = m_options.Columns * m_options.Rows;
    // Every third table (0, 3, 6, ...) is always full.
    if (!m_options.VaryTableSizes || tableIndex % 3 == 0) return full;
    // A fixed scramble of the index: the same options always give the same library.
    std::uint32_t h = static_cast<std::uint32_t>(tableIndex) * 2654435761u;
    h ^= h >> 15;
    int half = std::max(1, full / 2);
    // The result lies between half and full. With 8 x 6, half is 24 and the remainder adds 0 to
    // 24, giving 24 to 48. When full is 1, half is also 1 and the result is 1.
    return std::clamp(half + static_cast<int>(h % static_cast<std::uint32_t>(full - half + 1)), 1, full);
}

std::unique_ptr<GridView3DTableGroupList> SampleLibraryBuilder::Build(IGridView3D& view) {
    auto list = std::make_unique<GridView3DTableGroupList>(&view);
    m_objects.clear();
    std::shared_ptr<GridView3DAxisLabel> axisLabel = view.CreateAxisLabel(m_axisLabelPresenter);

    const int columns = m_options.Columns;
    GridView3DTableGroup* group = nullptr;
    int number = 0;
    for (int t = 0; t < m_options.TableCount; ++t) {
        // Fixed 24-hour steps are added, not calendar days.
        const Clock::time_point date = m_options.StartDate + std::chrono::hours(24) * t;
        const std::tm day = LocalDate(date);
        if (t % m_options.TablesPerGroup == 0) {
            int groupIndex = t / m_options.TablesPerGroup;
            // Only odd group indices (the second, fourth, ... groups) use spanning columns.
            bool spanning = m_options.SpanningColumns && groupIndex % 2 == 1;
            GridView3DLayout layout(spanning ? AlternatingSpans(columns) : AxisLayoutInfo::Uniform(columns),
                                    AxisLayoutInfo::Uniform(m_options.Rows));
            group = &list->AddGroup(std::move(layout), "グループ " + std::to_string(groupIndex + 1) + " (" + DayText(day) + "〜)");
        }
        const int count = ItemCountOfTable(t);
        // Ceiling division: 30 items in 8 columns give 4 rows, with 6 in the last. Without varying
        // sizes every table is full, so it keeps Rows rows.
        const int rows = m_options.VaryTableSizes ? (count + columns - 1) / columns : m_options.Rows;
        const Toolkit::Size physical(columns, rows);
        // The logical width comes from the group's X axis: the logical position of the last
        // physical column, plus one.
        const Toolkit::Size logical(group->Layout().XAxisLayoutInfo().GetLogicalPosition(columns - 1) + 1, rows);

        auto table = view.CreateTable(logical, physical, t, axisLabel);
        table->SetDescription(DayText(day));
        table->SetDate(date);
        for (int i = 0; i < count; ++i) {
            // Numbers run on across tables starting from 1, and a table's items are one minute
            // apart from its date.
            auto obj = GeneratedMediaObject::Create(++number, {}, date + std::chrono::minutes(i));
            m_objects.push_back(obj);
            // Row-major cell, computed from the physical column count.
            table->AddItem(view.CreateItem(std::move(obj), m_itemPresenter, {i % columns, i / columns}));
        }
        group->AddTable(std::move(table));
    }
    return list;
}

}  // namespace Host
