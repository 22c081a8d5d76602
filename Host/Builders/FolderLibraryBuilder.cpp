/*
 * Turns a folder's image files into a grid table group list. Scan lists the qualifying files and
 * remembers, per path, the object, write time and size it saw, so a later Scan hands back the same
 * object for an unchanged file. Build scans, buckets the sorted files by local day, or by month
 * when there are more days than MaximumDayTables, and groups the buckets by month or by year. It
 * creates one table per bucket, with items laid out row by row, and records the chosen unit and
 * the objects for TableUnit and Objects.
 */
#include "Host/Builders/FolderLibraryBuilder.h"

#include <algorithm>
#include <cctype>
#include <ctime>
#include <set>
#include <system_error>
#include <tuple>

#include "Host/Presenters/AxisLabelPresenter.h"
#include "Host/Presenters/ThumbnailItemPresenter.h"
#include "Toolkit/Exceptions.h"

namespace Host {

namespace fs = std::filesystem;
using Clock = std::chrono::system_clock;

namespace {

// Splits a time into local calendar fields; localtime_r is the reentrant POSIX form.
std::tm LocalDate(Clock::time_point t) {
    std::time_t tt = Clock::to_time_t(t);
    std::tm tm{};
    localtime_r(&tt, &tm);
    return tm;
}

Clock::time_point LocalMidnight(int year, int month, int day) {
    std::tm tm{};
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    // tm_isdst of -1 lets mktime decide whether daylight saving applies on that date.
    tm.tm_isdst = -1;
    return Clock::from_time_t(std::mktime(&tm));
}

Clock::time_point ToSystem(fs::file_time_type t) {
    // file_clock and system_clock may differ in epoch and tick, so the time is converted and then
    // cast to the system duration.
    return std::chrono::time_point_cast<Clock::duration>(std::chrono::file_clock::to_sys(t));
}

}  // namespace

FolderLibraryBuilder::FolderLibraryBuilder(fs::path folder, FolderLibraryOptions options)
    : m_folder(std::move(folder)), m_options(options) {
    // Columns is the divisor in every row count, so zero is rejected here along with a zero
    // day-table limit.
    if (m_options.Columns < 1 || m_options.MaximumDayTables < 1)
        throw Toolkit::ArgumentOutOfRangeException("options", "1未満は設定できない。");
    // Null installs the default presenters, so neither member is null after construction.
    SetItemPresenter(nullptr);
    SetAxisLabelPresenter(nullptr);
}

void FolderLibraryBuilder::SetItemPresenter(std::shared_ptr<IGridView3DItemPresenter> presenter) {
    m_itemPresenter = presenter ? std::move(presenter) : std::make_shared<ThumbnailItemPresenter>();
}

void FolderLibraryBuilder::SetAxisLabelPresenter(std::shared_ptr<IGridView3DAxisLabelPresenter> presenter) {
    m_axisLabelPresenter = presenter ? std::move(presenter) : std::make_shared<AxisLabelPresenter>();
}

bool FolderLibraryBuilder::IsImageFile(const fs::path& path) {
    std::string ext = path.extension().string();
    // The extension is lower-cased so ".JPG" matches; converting through unsigned char keeps
    // tolower defined for bytes above 127.
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    static const std::set<std::string> known = {".jpg", ".jpeg", ".png", ".gif", ".bmp", ".webp", ".tif", ".tiff"};
    return known.count(ext) != 0;
}

bool FolderLibraryBuilder::IsHidden(const fs::path& path) {
    std::string name = path.filename().string();
    // Only a leading dot counts as hidden; file system attributes are not read.
    return !name.empty() && name[0] == '.';
}

std::vector<std::shared_ptr<FileMediaObject>> FolderLibraryBuilder::Scan() {
    std::vector<std::shared_ptr<FileMediaObject>> found;
    std::map<std::string, Known> known;
    std::error_code ec;
    // With the error_code overloads, a failure to open or advance the directory ends the loop
    // instead of throwing.
    fs::directory_iterator it(m_folder, fs::directory_options::skip_permission_denied, ec);
    for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
        const fs::directory_entry& entry = *it;
        const fs::path& path = entry.path();
        // Name checks come first because they need no file system call.
        if (IsHidden(path) || !IsImageFile(path)) continue;
        std::error_code fileEc;
        // Only regular files pass (links are followed); an error while checking also skips the
        // entry.
        if (!entry.is_regular_file(fileEc) || fileEc) continue;
        auto writeTime = entry.last_write_time(fileEc);
        if (fileEc) continue;
        auto size = entry.file_size(fileEc);
        // A file whose size cannot be read is kept, with size 0.
        if (fileEc) size = 0;

        std::string key = path.string();
        // Reuse is matched by the full path string against the previous scan's records.
        auto previous = m_known.find(key);
        std::shared_ptr<FileMediaObject> obj;
        if (previous != m_known.end() && previous->second.writeTime == writeTime && previous->second.size == size)
            obj = previous->second.object;  // unchanged file: the same object, so selections still match
        else
            obj = FileMediaObject::Create(key, ToSystem(writeTime));
        // The map is rebuilt on every scan, so files that have vanished drop out of m_known.
        known[key] = {obj, writeTime, size};
        found.push_back(std::move(obj));
    }
    m_known = std::move(known);
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) {
        // Date, then DisplayName; Build's bucketing depends on this order to keep files of the
        // same day adjacent.
        if (a->Date() != b->Date()) return a->Date() < b->Date();
        return a->DisplayName() < b->DisplayName();
    });
    return found;
}

std::unique_ptr<GridView3DTableGroupList> FolderLibraryBuilder::Build(IGridView3D& view) {
    auto files = Scan();
    auto list = std::make_unique<GridView3DTableGroupList>(&view);
    m_objects.assign(files.begin(), files.end());

    // Buckets in date order; the files are sorted, so equal keys are adjacent.
    struct Bucket {
        int year, month, day;
        std::vector<std::shared_ptr<FileMediaObject>> files;
    };
    auto bucketize = [&](bool byMonth) {
        std::vector<Bucket> buckets;
        for (auto& file : files) {
            std::tm tm = LocalDate(file->Date());
            // In month mode the day is fixed at 1, so every file of a month shares one key and the
            // bucket's date is the 1st.
            int y = tm.tm_year + 1900, m = tm.tm_mon + 1, d = byMonth ? 1 : tm.tm_mday;
            if (buckets.empty() || std::tie(buckets.back().year, buckets.back().month, buckets.back().day) != std::tie(y, m, d))
                buckets.push_back({y, m, d, {}});
            buckets.back().files.push_back(file);
        }
        return buckets;
    };
    std::vector<Bucket> buckets = bucketize(false);
    m_unit = FolderTableUnit::Day;
    // Example: files on 150 distinct days with MaximumDayTables 100 switch to month buckets, while
    // exactly 100 days stay daily.
    if (static_cast<int>(buckets.size()) > m_options.MaximumDayTables) {
        buckets = bucketize(true);
        m_unit = FolderTableUnit::Month;
    }

    const int columns = m_options.Columns;
    std::shared_ptr<GridView3DAxisLabel> axisLabel = view.CreateAxisLabel(m_axisLabelPresenter);
    // z counts tables across all groups, giving each table its own increasing index.
    int z = 0;
    for (std::size_t first = 0; first < buckets.size();) {
        // A group: day tables of one month, or month tables of one year.
        std::size_t last = first;
        auto sameGroup = [&](const Bucket& a, const Bucket& b) {
            // Day tables are grouped by year and month, month tables by year alone.
            return a.year == b.year && (m_unit == FolderTableUnit::Month || a.month == b.month);
        };
        int maxRows = 0;
        while (last < buckets.size() && sameGroup(buckets[first], buckets[last])) {
            // Ceiling division: 17 files in 8 columns need 3 rows. The group's row layout takes
            // the tallest table in the group.
            maxRows = std::max(maxRows, static_cast<int>((buckets[last].files.size() + columns - 1) / columns));
            ++last;
        }
        const Bucket& head = buckets[first];
        // For example "2024年" heads a group of month tables and "2024年4月" a group of day tables.
        std::string groupName = std::to_string(head.year) + "年";
        if (m_unit == FolderTableUnit::Day) groupName += std::to_string(head.month) + "月";
        auto& group = list->AddGroup(GridView3DLayout(AxisLayoutInfo::Uniform(columns), AxisLayoutInfo::Uniform(maxRows)),
                                     groupName);

        for (std::size_t b = first; b < last; ++b) {
            const Bucket& bucket = buckets[b];
            int rows = static_cast<int>((bucket.files.size() + columns - 1) / columns);
            auto table = view.CreateTable({columns, rows}, {columns, rows}, z++, axisLabel);
            std::string description = std::to_string(bucket.year) + "年" + std::to_string(bucket.month) + "月";
            if (m_unit == FolderTableUnit::Day) description += std::to_string(bucket.day) + "日";
            table->SetDescription(description);
            // Local midnight of the bucket's day, which is the 1st in month mode.
            table->SetDate(LocalMidnight(bucket.year, bucket.month, bucket.day));
            for (std::size_t i = 0; i < bucket.files.size(); ++i) {
                // Row-major placement: with 8 columns, item 10 lands at column 2, row 1.
                Toolkit::Point cell(static_cast<int>(i % columns), static_cast<int>(i / columns));
                table->AddItem(view.CreateItem(bucket.files[i], m_itemPresenter, cell));
            }
            group.AddTable(std::move(table));
        }
        first = last;
    }
    return list;
}

}  // namespace Host
