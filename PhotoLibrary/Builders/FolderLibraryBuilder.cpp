#include "PhotoLibrary/Builders/FolderLibraryBuilder.h"

#include <algorithm>
#include <cctype>
#include <ctime>
#include <iterator>
#include <limits>
#include <set>
#include <system_error>
#include <tuple>

#include "Host/Presenters/AxisLabelPresenter.h"
#include "Host/Presenters/ThumbnailItemPresenter.h"
#include "PhotoLibrary/Thumbnails/AsyncThumbnailSource.h"
#include "Toolkit/Exceptions.h"

namespace PhotoLibrary {

namespace fs = std::filesystem;
using Clock = std::chrono::system_clock;

namespace {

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
    tm.tm_isdst = -1;
    return Clock::from_time_t(std::mktime(&tm));
}

// A table's day (day 1 for a month table).
struct TableKey {
    int year, month, day;
    auto operator<=>(const TableKey&) const = default;
};

TableKey KeyOf(Clock::time_point t, FolderTableUnit unit) {
    std::tm tm = LocalDate(t);
    return {tm.tm_year + 1900, tm.tm_mon + 1, unit == FolderTableUnit::Month ? 1 : tm.tm_mday};
}

// A table's group: a month of day tables, a year of month tables.
std::pair<int, int> GroupKeyOf(const TableKey& key, FolderTableUnit unit) {
    return {key.year, unit == FolderTableUnit::Month ? 0 : key.month};
}

std::string GroupName(const TableKey& key, FolderTableUnit unit) {
    std::string name = std::to_string(key.year) + "年";
    if (unit == FolderTableUnit::Day) name += std::to_string(key.month) + "月";
    return name;
}

std::string TableDescription(const TableKey& key, FolderTableUnit unit) {
    std::string description = std::to_string(key.year) + "年" + std::to_string(key.month) + "月";
    if (unit == FolderTableUnit::Day) description += std::to_string(key.day) + "日";
    return description;
}

// Order inside a table: date, then name, then path.
struct ItemKey {
    Clock::time_point date;
    std::string name;
    std::string path;
    explicit ItemKey(const Host::MediaObjectBase& object) : date(object.Date()), name(object.DisplayName()), path(object.PathText()) {}
    bool operator<(const ItemKey& other) const {
        return std::tie(date, name, path) < std::tie(other.date, other.name, other.path);
    }
};

int RowsFor(std::size_t count, int columns) { return static_cast<int>((count + columns - 1) / columns); }

// Widens the group's row layout to at least rows, before a table of it grows past it.
void FitGroupRows(Host::GridView3DTableGroup& group, int rows) {
    const Host::GridView3DLayout& layout = group.Layout();
    if (layout.YAxisLayoutInfo().LogicalCount() >= rows) return;
    group.SetLayout(Host::GridView3DLayout(layout.XAxisLayoutInfo(), Host::AxisLayoutInfo::Uniform(rows)));
}

}  // namespace

FolderLibraryBuilder::FolderLibraryBuilder(fs::path folder, FolderLibraryOptions options)
    : m_folder(std::move(folder)), m_options(options) {
    if (m_options.Columns < 1 || m_options.MaximumDayTables < 1)
        throw Toolkit::ArgumentOutOfRangeException("options", "1未満は設定できない。");
    SetItemPresenter(nullptr);
    SetAxisLabelPresenter(nullptr);
}

void FolderLibraryBuilder::SetItemPresenter(std::shared_ptr<Host::IGridView3DItemPresenter> presenter) {
    m_itemPresenter = presenter ? std::move(presenter) : std::make_shared<Host::ThumbnailItemPresenter>();
}

void FolderLibraryBuilder::SetAxisLabelPresenter(std::shared_ptr<Host::IGridView3DAxisLabelPresenter> presenter) {
    m_axisLabelPresenter = presenter ? std::move(presenter) : std::make_shared<Host::AxisLabelPresenter>();
}

void FolderLibraryBuilder::SetThumbnailSourceFactory(ThumbnailSourceFactory factory) {
    m_thumbnailSourceFactory = std::move(factory);
}

FolderScanOptions FolderLibraryBuilder::ScanOptions() const {
    FolderScanOptions options;
    options.Recursive = m_options.Recursive;
    options.ReadPhotoDates = m_options.ReadPhotoDates;
    return options;
}

std::vector<std::shared_ptr<FileMediaObject>> FolderLibraryBuilder::Scan() {
    FolderScanOptions options = ScanOptions();
    // One batch: nothing is shown before the whole list is there.
    options.FirstBatchSize = options.BatchSize = std::numeric_limits<std::size_t>::max();
    options.FirstBatchDelay = options.BatchDelay = std::chrono::hours(24 * 365);
    FolderScanner scanner(m_folder, options);
    std::vector<ScannedFile> files;
    m_lastScanErrors.clear();
    scanner.BatchFound += [&](Toolkit::Object*, FolderScanBatchEventArgs& e) {
        std::move(e.Files().begin(), e.Files().end(), std::back_inserter(files));
    };
    scanner.ScanCompleted += [&](Toolkit::Object*, FolderScanCompletedEventArgs& e) { m_lastScanErrors = e.Errors(); };
    scanner.RunSynchronously();
    RetainOnly(files);
    return ObjectsFor(files);
}

void FolderLibraryBuilder::RetainOnly(const std::vector<ScannedFile>& files) {
    std::set<std::string> keep;
    for (const auto& file : files) keep.insert(file.Path.string());
    std::erase_if(m_known, [&](const auto& entry) { return keep.count(entry.first) == 0; });
}

std::shared_ptr<FileMediaObject> FolderLibraryBuilder::ObjectFor(const ScannedFile& file) {
    std::string key = file.Path.string();
    auto previous = m_known.find(key);
    if (previous == m_known.end()) {
        std::shared_ptr<FileMediaObject> obj = FileMediaObject::Create(key, file.Date, file.Size, m_thumbnailSourceFactory);
        m_known[key] = {obj, file.WriteTime, file.Size};
        return obj;
    }
    // The same object for the same path, so selections and saved views still match it.
    std::shared_ptr<FileMediaObject> obj = previous->second.object;
    if (previous->second.writeTime != file.WriteTime || previous->second.size != file.Size || obj->Date() != file.Date) {
        // A changed file (another picture under the same name, say): new date and size, and
        // not the picture its old version left in memory.
        obj->UpdateFile(file.Date, file.Size);
        if (auto* async = dynamic_cast<AsyncThumbnailSource*>(obj->ThumbnailSource()))
            async->Refresh();
        else if (Host::IThumbnailSource* source = obj->ThumbnailSource())
            source->ReleaseThumbnail();
        previous->second.writeTime = file.WriteTime;
        previous->second.size = file.Size;
    }
    return obj;
}

std::vector<std::shared_ptr<FileMediaObject>> FolderLibraryBuilder::ObjectsFor(const std::vector<ScannedFile>& files) {
    std::map<std::string, std::shared_ptr<FileMediaObject>> chosen;  // a path delivered twice counts once
    for (const auto& file : files) chosen[file.Path.string()] = ObjectFor(file);
    // The sort keys are taken once per object: many photos share a date (bursts, copied folders),
    // and a name made for every comparison would cost more than the sort.
    struct Keyed {
        Clock::time_point date;
        std::string name;
        std::shared_ptr<FileMediaObject> object;
    };
    std::vector<Keyed> keyed;
    keyed.reserve(chosen.size());
    for (auto& entry : chosen) {
        Keyed k{entry.second->Date(), entry.second->DisplayName(), nullptr};
        k.object = std::move(entry.second);
        keyed.push_back(std::move(k));
    }
    // Stable on the path order of the map, so equal dates and names (same name in two folders) keep
    // a fixed order.
    std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
        if (a.date != b.date) return a.date < b.date;
        return a.name < b.name;
    });
    std::vector<std::shared_ptr<FileMediaObject>> found;
    found.reserve(keyed.size());
    for (auto& k : keyed) found.push_back(std::move(k.object));
    return found;
}

std::unique_ptr<Host::GridView3DTableGroupList> FolderLibraryBuilder::Build(Host::IGridView3D& view) {
    return BuildModel(view, Filtered(Scan()));
}

std::unique_ptr<Host::GridView3DTableGroupList> FolderLibraryBuilder::Build(Host::IGridView3D& view, const std::vector<ScannedFile>& files) {
    return BuildModel(view, Filtered(ObjectsFor(files)));
}

std::vector<std::shared_ptr<FileMediaObject>> FolderLibraryBuilder::Filtered(
    std::vector<std::shared_ptr<FileMediaObject>> objects) const {
    if (m_fileFilter)
        std::erase_if(objects, [&](const auto& o) { return !m_fileFilter(std::filesystem::path(o->PathText())); });
    return objects;
}

bool FolderLibraryBuilder::AddFiles(Host::GridView3DTableGroupList& list, const std::vector<ScannedFile>& files) {
    // What is new; a changed file of the model needs a rebuild (its item may have to move).
    std::map<std::string, const ScannedFile*> fresh;
    for (const ScannedFile& file : files) {
        if (m_fileFilter && !m_fileFilter(file.Path)) continue;  // narrowed out, as in a whole build
        std::string path = file.Path.string();
        auto known = m_known.find(path);
        if (known != m_known.end() && m_inModel.count(known->second.object.get())) {
            const Known& k = known->second;
            if (k.writeTime != file.WriteTime || k.size != file.Size || k.object->Date() != file.Date) return false;
            fresh.erase(path);
            continue;
        }
        fresh[path] = &file;  // a path delivered twice counts once, the last one wins
    }
    if (fresh.empty()) return true;

    std::map<TableKey, Host::GridView3DTable*> tables;
    for (Host::GridView3DTable* table : list.AllTables())
        if (const auto date = table->Date()) tables[KeyOf(*date, m_unit)] = table;
    std::map<TableKey, std::vector<std::pair<ItemKey, std::shared_ptr<FileMediaObject>>>> added;
    for (const auto& entry : fresh) added[KeyOf(entry.second->Date, m_unit)];
    if (m_unit == FolderTableUnit::Day) {
        std::size_t days = tables.size();
        for (const auto& entry : added) days += tables.count(entry.first) ? 0 : 1;
        if (days > static_cast<std::size_t>(m_options.MaximumDayTables)) return false;  // month tables now
    }

    for (const auto& entry : fresh) {
        std::shared_ptr<FileMediaObject> object = ObjectFor(*entry.second);
        ItemKey key(*object);
        added[KeyOf(entry.second->Date, m_unit)].emplace_back(std::move(key), std::move(object));
    }

    Host::IGridView3D& view = list.View();
    const int columns = m_options.Columns;
    std::shared_ptr<Host::GridView3DAxisLabel> axisLabel;
    if (Host::GridView3DTable* any = list.GetTable(0)) axisLabel = any->SharedAxisLabel();
    for (auto& [tableKey, objects] : added) {
        std::sort(objects.begin(), objects.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        auto existing = tables.find(tableKey);
        if (existing != tables.end()) {
            Host::GridView3DTable& table = *existing->second;
            const auto& items = table.Items();
            const int tableColumns = std::max(1, table.PhysicalSize().Width);
            if (table.Group()) FitGroupRows(*table.Group(), RowsFor(items.size() + objects.size(), tableColumns));
            std::vector<Host::GridView3DItemInsertion> insertions;
            insertions.reserve(objects.size());
            for (std::size_t i = 0; i < objects.size(); ++i) {
                const ItemKey& key = objects[i].first;
                // After every resident item that sorts before it (or has no object).
                auto at = std::upper_bound(items.begin(), items.end(), key, [](const ItemKey& k, const auto& item) {
                    return item->MediaObject() && k < ItemKey(*item->MediaObject());
                });
                const int index = static_cast<int>(at - items.begin() + i);
                insertions.push_back({index, view.CreateItem(objects[i].second, m_itemPresenter, {0, 0})});
            }
            list.InsertItems(table, std::move(insertions));
        } else {
            // A new table, in a new group when its month (or year) has none yet.
            const auto groupKey = GroupKeyOf(tableKey, m_unit);
            Host::GridView3DTableGroup* group = nullptr;
            int groupIndex = 0;
            for (const auto& candidate : list.Items()) {
                const Host::GridView3DTable* first = candidate->Items().empty() ? nullptr : candidate->Items().front().get();
                if (!first || !first->Date()) break;
                const auto candidateKey = GroupKeyOf(KeyOf(*first->Date(), m_unit), m_unit);
                if (candidateKey == groupKey) group = candidate.get();
                if (candidateKey >= groupKey) break;
                ++groupIndex;
            }
            const Host::GridView3DLayout layout(Host::AxisLayoutInfo::Uniform(columns), Host::AxisLayoutInfo::Uniform(0));
            if (!group) group = &list.InsertGroup(groupIndex, layout, GroupName(tableKey, m_unit));
            int index = 0;
            for (const auto& other : group->Items()) {
                if (other->Date() && KeyOf(*other->Date(), m_unit) > tableKey) break;
                ++index;
            }
            const int rows = RowsFor(objects.size(), columns);
            if (!axisLabel) axisLabel = view.CreateAxisLabel(m_axisLabelPresenter);
            auto table = view.CreateTable({columns, rows}, {columns, rows}, 0, axisLabel);
            table->SetDescription(TableDescription(tableKey, m_unit));
            table->SetDate(LocalMidnight(tableKey.year, tableKey.month, tableKey.day));
            for (std::size_t i = 0; i < objects.size(); ++i) {
                Toolkit::Point cell(static_cast<int>(i % columns), static_cast<int>(i / columns));
                table->AddItem(view.CreateItem(objects[i].second, m_itemPresenter, cell));
            }
            FitGroupRows(*group, rows);
            tables[tableKey] = &list.InsertTable(*group, index, std::move(table));
        }
        for (const auto& object : objects) m_inModel.insert(object.second.get());
    }

    m_objects.clear();
    m_objects.reserve(m_inModel.size());
    for (const Host::GridView3DTable* table : list.AllTables())
        for (const auto& item : table->Items())
            if (item->MediaObject()) m_objects.push_back(item->MediaObject());
    return true;
}

std::unique_ptr<Host::GridView3DTableGroupList> FolderLibraryBuilder::BuildModel(
    Host::IGridView3D& view, const std::vector<std::shared_ptr<FileMediaObject>>& files) {
    auto list = std::make_unique<Host::GridView3DTableGroupList>(&view);
    m_objects.assign(files.begin(), files.end());
    m_inModel.clear();
    for (const auto& file : files) m_inModel.insert(file.get());

    // Buckets in date order; the files are sorted, so equal keys are adjacent.
    struct Bucket {
        int year, month, day;
        std::vector<std::shared_ptr<FileMediaObject>> files;
    };
    auto bucketize = [&](bool byMonth) {
        std::vector<Bucket> buckets;
        for (auto& file : files) {
            std::tm tm = LocalDate(file->Date());
            int y = tm.tm_year + 1900, m = tm.tm_mon + 1, d = byMonth ? 1 : tm.tm_mday;
            if (buckets.empty() || std::tie(buckets.back().year, buckets.back().month, buckets.back().day) != std::tie(y, m, d))
                buckets.push_back({y, m, d, {}});
            buckets.back().files.push_back(file);
        }
        return buckets;
    };
    std::vector<Bucket> buckets = bucketize(false);
    m_unit = FolderTableUnit::Day;
    if (static_cast<int>(buckets.size()) > m_options.MaximumDayTables) {
        buckets = bucketize(true);
        m_unit = FolderTableUnit::Month;
    }

    const int columns = m_options.Columns;
    std::shared_ptr<Host::GridView3DAxisLabel> axisLabel = view.CreateAxisLabel(m_axisLabelPresenter);
    int z = 0;
    for (std::size_t first = 0; first < buckets.size();) {
        // A group: day tables of one month, or month tables of one year.
        std::size_t last = first;
        auto sameGroup = [&](const Bucket& a, const Bucket& b) {
            return a.year == b.year && (m_unit == FolderTableUnit::Month || a.month == b.month);
        };
        int maxRows = 0;
        while (last < buckets.size() && sameGroup(buckets[first], buckets[last])) {
            maxRows = std::max(maxRows, static_cast<int>((buckets[last].files.size() + columns - 1) / columns));
            ++last;
        }
        const Bucket& head = buckets[first];
        std::string groupName = GroupName({head.year, head.month, head.day}, m_unit);
        auto& group = list->AddGroup(Host::GridView3DLayout(Host::AxisLayoutInfo::Uniform(columns), Host::AxisLayoutInfo::Uniform(maxRows)),
                                     groupName);

        for (std::size_t b = first; b < last; ++b) {
            const Bucket& bucket = buckets[b];
            int rows = static_cast<int>((bucket.files.size() + columns - 1) / columns);
            auto table = view.CreateTable({columns, rows}, {columns, rows}, z++, axisLabel);
            table->SetDescription(TableDescription({bucket.year, bucket.month, bucket.day}, m_unit));
            table->SetDate(LocalMidnight(bucket.year, bucket.month, bucket.day));
            for (std::size_t i = 0; i < bucket.files.size(); ++i) {
                Toolkit::Point cell(static_cast<int>(i % columns), static_cast<int>(i / columns));
                table->AddItem(view.CreateItem(bucket.files[i], m_itemPresenter, cell));
            }
            group.AddTable(std::move(table));
        }
        first = last;
    }
    return list;
}

}  // namespace PhotoLibrary
