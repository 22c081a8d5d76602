/*
 * Turns image files found in a folder into a grid model of date tables, remembering one
 * FileMediaObject per path in m_known so that every build reuses the same objects. ScanFolder
 * collects the files synchronously. Plan removes duplicate paths, fetches or creates each object
 * under m_knownLock, sorts the files and splits them into day or month tables grouped by month or
 * year, while only noting changed files. Instantiate applies those changes on the interface thread
 * and creates the view's groups, tables and items. It also records m_unit and m_inModel, which
 * AddFiles later uses to insert new files into that same model in place.
 */
#include "PhotoLibrary/Builders/FolderLibraryBuilder.h"

#include <algorithm>
#include <cctype>
#include <ctime>
#include <iterator>
#include <limits>
#include <set>
#include <system_error>
#include <tuple>
#include <unordered_map>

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
    // localtime_r fills a caller-owned tm, so a Plan on a worker thread does not share the static
    // buffer that localtime uses.
    localtime_r(&tt, &tm);
    return tm;
}

Clock::time_point LocalMidnight(int year, int month, int day) {
    std::tm tm{};
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    // -1 lets mktime decide whether daylight saving applies on that date, so the result is the
    // local midnight of that day.
    tm.tm_isdst = -1;
    return Clock::from_time_t(std::mktime(&tm));
}

// A table's day (day 1 for a month table).
struct TableKey {
    int year, month, day;
    // The defaulted comparison orders keys by year, then month, then day, which is date order and
    // is what the std::map keys in AddFiles rely on.
    auto operator<=>(const TableKey&) const = default;
};

TableKey KeyOf(Clock::time_point t, FolderTableUnit unit) {
    std::tm tm = LocalDate(t);
    // Month tables force day to 1, so every date in a month gives the same key, for example the
    // 5th and the 28th of March both give (year, 3, 1).
    return {tm.tm_year + 1900, tm.tm_mon + 1, unit == FolderTableUnit::Month ? 1 : tm.tm_mday};
}

// A table's group: a month of day tables, a year of month tables.
std::pair<int, int> GroupKeyOf(const TableKey& key, FolderTableUnit unit) {
    // Month 0 in month mode puts all month tables of a year into one group, while day mode groups
    // by (year, month).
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
    // The three sort fields are read once here, so sorting a batch in AddFiles does not rebuild a
    // name for every comparison.
    explicit ItemKey(const Host::MediaObjectBase& object) : date(object.Date()), name(object.DisplayName()), path(object.PathText()) {}
    // Whether this key sorts before object's; the object's name and path are made only when needed
    // (a search through a big table compares with many objects, most of another time).
    bool Before(const Host::MediaObjectBase& object) const {
        const Clock::time_point otherDate = object.Date();
        if (date != otherDate) return date < otherDate;
        const std::string otherName = object.DisplayName();
        if (name != otherName) return name < otherName;
        return path < object.PathText();
    }
    bool operator<(const ItemKey& other) const {
        return std::tie(date, name, path) < std::tie(other.date, other.name, other.path);
    }
};

// Ceiling division: 17 items in 8 columns give (17 + 7) / 8 = 3 rows, and 0 items give 0 rows.
// Columns must be at least 1, which the constructor enforces.
int RowsFor(std::size_t count, int columns) { return static_cast<int>((count + columns - 1) / columns); }

// Widens the group's row layout to at least rows, before a table of it grows past it.
void FitGroupRows(Host::GridView3DTableGroup& group, int rows) {
    const Host::GridView3DLayout& layout = group.Layout();
    // The layout only ever grows; a group that already has enough rows is left untouched.
    if (layout.YAxisLayoutInfo().LogicalCount() >= rows) return;
    group.SetLayout(Host::GridView3DLayout(layout.XAxisLayoutInfo(), Host::AxisLayoutInfo::Uniform(rows)));
}

}  // namespace

FolderLibraryBuilder::FolderLibraryBuilder(fs::path folder, FolderLibraryOptions options)
    : m_folder(std::move(folder)), m_options(options) {
    // Columns of 0 would divide by zero in RowsFor and in the cell arithmetic, and a day limit of
    // 0 would force month tables for any library.
    if (m_options.Columns < 1 || m_options.MaximumDayTables < 1)
        throw Toolkit::ArgumentOutOfRangeException("options", "1未満は設定できない。");
    // Passing null installs the default presenters, so neither presenter member is ever null after
    // construction.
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
    // The lock is needed because Plan reads the factory under m_knownLock, through
    // PlannedObjectFor, possibly on a worker thread.
    std::lock_guard lock(m_knownLock);
    m_thumbnailSourceFactory = std::move(factory);
}

FolderScanOptions FolderLibraryBuilder::ScanOptions() const {
    FolderScanOptions options;
    options.Recursive = m_options.Recursive;
    options.ReadPhotoDates = m_options.ReadPhotoDates;
    return options;
}

namespace {

std::vector<ScannedFile> ScanFolder(const fs::path& folder, FolderScanOptions options, std::vector<FolderScanError>& errors) {
    // One batch: nothing is shown before the whole list is there.
    options.FirstBatchSize = options.BatchSize = std::numeric_limits<std::size_t>::max();
    options.FirstBatchDelay = options.BatchDelay = std::chrono::hours(24 * 365);
    FolderScanner scanner(folder, options);
    std::vector<ScannedFile> files;
    errors.clear();
    scanner.BatchFound += [&](Toolkit::Object*, FolderScanBatchEventArgs& e) {
        std::move(e.Files().begin(), e.Files().end(), std::back_inserter(files));
    };
    scanner.ScanCompleted += [&](Toolkit::Object*, FolderScanCompletedEventArgs& e) { errors = e.Errors(); };
    scanner.RunSynchronously();
    return files;
}

}  // namespace

std::vector<std::shared_ptr<FileMediaObject>> FolderLibraryBuilder::Scan() {
    const std::vector<ScannedFile> files = ScanFolder(m_folder, ScanOptions(), m_lastScanErrors);
    RetainOnly(files);
    // With no cancel flag, Plan cannot return null, so the result is used directly. Changes it
    // noted are applied here on the calling thread.
    std::unique_ptr<FolderLibraryPlan> plan = Plan(files, nullptr);
    for (auto& [object, file] : plan->Changed) ApplyChange(object, file);
    return std::move(plan->Objects);
}

// Every remembered path missing from files is dropped, so an empty list forgets all objects.
// m_inModel is left as it is.
void FolderLibraryBuilder::RetainOnly(const std::vector<ScannedFile>& files) {
    std::unordered_set<std::string> keep;
    keep.reserve(files.size());
    for (const auto& file : files) keep.insert(file.Path.string());
    std::lock_guard lock(m_knownLock);
    std::erase_if(m_known, [&](const auto& entry) { return keep.count(entry.first) == 0; });
}

bool FolderLibraryBuilder::AnyChanged(const std::vector<ScannedFile>& files) const {
    std::lock_guard lock(m_knownLock);
    for (const ScannedFile& file : files) {
        auto known = m_known.find(file.Path.string());
        // Paths the builder has not seen yet do not count as changes.
        if (known == m_known.end()) continue;
        if (known->second.Differs(file)) return true;
    }
    return false;
}

std::shared_ptr<FileMediaObject> FolderLibraryBuilder::ObjectFor(const ScannedFile& file) {
    std::shared_ptr<FileMediaObject> obj;
    bool changed = false;
    {
        std::lock_guard lock(m_knownLock);
        std::string key = file.Path.string();
        auto previous = m_known.find(key);
        // A first sighting creates the object and remembers its file state, so there is nothing to
        // compare yet.
        if (previous == m_known.end()) {
            obj = FileMediaObject::Create(key, file.Date, file.Size, m_thumbnailSourceFactory);
            m_known[key] = {obj, file.WriteTime, file.Size, file.Date};
            return obj;
        }
        // The same object for the same path, so selections and saved views still match it.
        obj = previous->second.object;
        changed = previous->second.Differs(file);
    }
    // This runs outside the block because ApplyChange locks m_knownLock itself, and std::mutex is
    // not recursive.
    if (changed) ApplyChange(obj, file);
    return obj;
}

void FolderLibraryBuilder::ApplyChange(const std::shared_ptr<FileMediaObject>& obj, const ScannedFile& file) {
    {
        std::lock_guard lock(m_knownLock);
        auto known = m_known.find(file.Path.string());
        // If another thread removed the entry or replaced its object in the meantime, the object
        // is not in this builder's books any more and is left untouched.
        if (known == m_known.end() || known->second.object != obj) return;  // forgotten meanwhile
        known->second.writeTime = file.WriteTime;
        known->second.size = file.Size;
        known->second.date = file.Date;
    }
    // A changed file (another picture under the same name, say): new date and size, and not the
    // picture its old version left in memory.
    obj->UpdateFile(file.Date, file.Size);
    // An asynchronous source reloads its picture; any other source just drops its cached
    // thumbnail; a null source needs nothing.
    if (auto* async = dynamic_cast<AsyncThumbnailSource*>(obj->ThumbnailSource()))
        async->Refresh();
    else if (Host::IThumbnailSource* source = obj->ThumbnailSource())
        source->ReleaseThumbnail();
}

// The caller already holds m_knownLock. A change is only recorded in plan.Changed, because
// updating the object is left to Scan or Instantiate on their own thread.
std::shared_ptr<FileMediaObject> FolderLibraryBuilder::PlannedObjectFor(const ScannedFile& file, FolderLibraryPlan& plan) {
    std::string key = file.Path.string();
    auto previous = m_known.find(key);
    if (previous == m_known.end()) {
        std::shared_ptr<FileMediaObject> obj = FileMediaObject::Create(key, file.Date, file.Size, m_thumbnailSourceFactory);
        m_known.emplace(std::move(key), Known{obj, file.WriteTime, file.Size, file.Date});
        return obj;
    }
    const Known& known = previous->second;
    if (known.Differs(file)) plan.Changed.emplace_back(known.object, file);
    return known.object;
}

std::unique_ptr<FolderLibraryPlan> FolderLibraryBuilder::Plan(const std::vector<ScannedFile>& files,
                                                              const std::function<bool(const fs::path&)>& filter,
                                                              const std::atomic<bool>* cancel) {
    // A null cancel pointer means the plan can never be cancelled. A relaxed load is enough
    // because only the flag itself is read.
    auto cancelled = [cancel] { return cancel && cancel->load(std::memory_order_relaxed); };
    auto plan = std::make_unique<FolderLibraryPlan>();
    // A path delivered twice counts once, the last one wins.
    std::unordered_map<std::string, const ScannedFile*> chosen;
    chosen.reserve(files.size());
    // The map keeps a pointer to the last ScannedFile for each path. files must outlive this call,
    // but the returned plan holds no such pointer.
    for (const ScannedFile& file : files) chosen.insert_or_assign(file.Path.string(), &file);

    // The sort keys are taken once per file: many photos share a date (bursts, copied folders), and
    // a name made for every comparison would cost more than the sort.
    struct Keyed {
        Clock::time_point date;
        std::string name;
        std::string path;
        const ScannedFile* file;
        std::shared_ptr<FileMediaObject> object;
    };
    std::vector<Keyed> keyed;
    keyed.reserve(chosen.size());
    for (const auto& [path, file] : chosen) keyed.push_back({file->Date, file->Path.filename().string(), path, file, nullptr});
    {
        // Narrowed-out files get their objects too, so a later build without the filter shows the same ones.
        std::lock_guard lock(m_knownLock);
        std::size_t n = 0;
        for (Keyed& k : keyed) {
            // The atomic flag is checked once every 1024 files. The objects created before a
            // cancel stay remembered in m_known.
            if ((++n & 1023) == 0 && cancelled()) return nullptr;
            k.object = PlannedObjectFor(*k.file, *plan);
        }
    }
    // Filtering after the objects are made means narrowed-out files are still remembered and keep
    // their objects.
    if (filter) std::erase_if(keyed, [&](const Keyed& k) { return !filter(k.file->Path); });
    // Equal dates and names (the same name in two folders) in path order, so the order is fixed.
    std::sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
        return std::tie(a.date, a.name, a.path) < std::tie(b.date, b.name, b.path);
    });
    // The sort key ends with the full path, which is unique after de-duplication, so the order
    // never depends on the unordered map's iteration order.
    if (cancelled()) return nullptr;

    // Tables in date order; the files are sorted, so equal keys are adjacent.
    auto bucketize = [&](FolderTableUnit unit) {
        std::vector<FolderLibraryPlan::Table> tables;
        std::size_t n = 0;
        for (Keyed& k : keyed) {
            // On cancel this returns the tables built so far. The check after bucketing then
            // discards the whole plan, so a partial plan never escapes.
            if ((++n & 1023) == 0 && cancelled()) return tables;
            const TableKey key = KeyOf(k.date, unit);
            if (tables.empty() || std::tie(tables.back().Year, tables.back().Month, tables.back().Day) !=
                                      std::tie(key.year, key.month, key.day))
                tables.push_back({key.year, key.month, key.day, LocalMidnight(key.year, key.month, key.day), {}});
            tables.back().Objects.push_back(k.object);
        }
        return tables;
    };
    std::vector<FolderLibraryPlan::Table> tables = bucketize(FolderTableUnit::Day);
    plan->Unit = FolderTableUnit::Day;
    // For example, with MaximumDayTables at 100, files on 101 distinct days are grouped again by
    // month; exactly 100 days stay as day tables.
    if (static_cast<int>(tables.size()) > m_options.MaximumDayTables) {
        tables = bucketize(FolderTableUnit::Month);
        plan->Unit = FolderTableUnit::Month;
    }
    if (cancelled()) return nullptr;

    // Groups: day tables of one month, or month tables of one year.
    const int columns = m_options.Columns;
    for (FolderLibraryPlan::Table& table : tables) {
        const TableKey key{table.Year, table.Month, table.Day};
        const auto groupKey = GroupKeyOf(key, plan->Unit);
        // Tables arrive in date order, so comparing with the first table of the last group is
        // enough: a different group key always starts a new group.
        if (plan->Groups.empty() || GroupKeyOf({plan->Groups.back().Tables.front().Year, plan->Groups.back().Tables.front().Month,
                                                plan->Groups.back().Tables.front().Day},
                                               plan->Unit) != groupKey)
            plan->Groups.push_back({GroupName(key, plan->Unit), 0, {}});
        FolderLibraryPlan::Group& group = plan->Groups.back();
        // A group's row count is that of its tallest table; tables of 3 and 17 items in 8 columns
        // need 1 and 3 rows, so the group gets 3.
        group.Rows = std::max(group.Rows, RowsFor(table.Objects.size(), columns));
        group.Tables.push_back(std::move(table));
    }
    plan->Objects.reserve(keyed.size());
    // The objects come out in the sorted order without the filtered files, which is the same order
    // the tables were filled in.
    for (Keyed& k : keyed) plan->Objects.push_back(std::move(k.object));
    return plan;
}

std::unique_ptr<Host::GridView3DTableGroupList> FolderLibraryBuilder::Build(Host::IGridView3D& view) {
    const std::vector<ScannedFile> files = ScanFolder(m_folder, ScanOptions(), m_lastScanErrors);
    RetainOnly(files);
    // RetainOnly runs first so deleted files are forgotten before planning; the two-argument Build
    // skips it and only adds to what is remembered.
    return Build(view, files);
}

std::unique_ptr<Host::GridView3DTableGroupList> FolderLibraryBuilder::Build(Host::IGridView3D& view, const std::vector<ScannedFile>& files) {
    // Without a cancel flag Plan always returns a plan, and the current file filter decides what
    // the model shows.
    std::unique_ptr<FolderLibraryPlan> plan = Plan(files, m_fileFilter);
    return Instantiate(view, *plan);
}

bool FolderLibraryBuilder::AddFiles(Host::GridView3DTableGroupList& list, const std::vector<ScannedFile>& files) {
    // What is new; a changed file of the model needs a rebuild (its item may have to move).
    std::map<std::string, const ScannedFile*> fresh;
    // This lock is released before ObjectFor is called below, because ObjectFor takes the same
    // lock.
    std::unique_lock knownLock(m_knownLock);
    for (const ScannedFile& file : files) {
        if (m_fileFilter && !m_fileFilter(file.Path)) continue;  // narrowed out, as in a whole build
        std::string path = file.Path.string();
        auto known = m_known.find(path);
        // Only files already shown count as present. A remembered file outside the model, one that
        // was filtered out or planned but never instantiated, is treated as new and gets its old
        // object back.
        if (known != m_known.end() && m_inModel.count(known->second.object.get())) {
            if (known->second.Differs(file)) return false;
            fresh.erase(path);
            continue;
        }
        // The filter and the model check both come before this line, so a file skipped there never
        // reaches fresh.
        fresh[path] = &file;  // a path delivered twice counts once, the last one wins
    }
    knownLock.unlock();
    if (fresh.empty()) return true;

    std::map<TableKey, Host::GridView3DTable*> tables;
    for (Host::GridView3DTable* table : list.AllTables())
        if (const auto date = table->Date()) tables[KeyOf(*date, m_unit)] = table;
    std::map<TableKey, std::vector<std::pair<ItemKey, std::shared_ptr<FileMediaObject>>>> added;
    // The table keys are gathered before any object is made, so returning false below leaves both
    // the model and m_known untouched.
    for (const auto& entry : fresh) added[KeyOf(entry.second->Date, m_unit)];
    if (m_unit == FolderTableUnit::Day) {
        std::size_t days = tables.size();
        // For example, 98 existing day tables plus new keys for three days, one of which already
        // has a table, make 100; one more new day would pass the limit of 100.
        for (const auto& entry : added) days += tables.count(entry.first) ? 0 : 1;
        // Month tables have no such limit, so in month mode a batch never fails here.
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
    // New tables reuse the existing tables' axis label, as Instantiate gives one shared label to
    // all of them; a label is created only when the list has no table 0.
    if (Host::GridView3DTable* any = list.GetTable(0)) axisLabel = any->SharedAxisLabel();
    for (auto& [tableKey, objects] : added) {
        // Sorting the batch makes the insertion indices ascend and lets each one count the batch
        // items before it.
        std::sort(objects.begin(), objects.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        auto existing = tables.find(tableKey);
        if (existing != tables.end()) {
            Host::GridView3DTable& table = *existing->second;
            const auto& items = table.Items();
            // The existing table's own width is used, at least 1, rather than the current Columns
            // option.
            const int tableColumns = std::max(1, table.PhysicalSize().Width);
            if (table.Group()) FitGroupRows(*table.Group(), RowsFor(items.size() + objects.size(), tableColumns));
            std::vector<Host::GridView3DItemInsertion> insertions;
            insertions.reserve(objects.size());
            for (std::size_t i = 0; i < objects.size(); ++i) {
                const ItemKey& key = objects[i].first;
                // After every resident item that sorts before it (or has no object).
                auto at = std::upper_bound(items.begin(), items.end(), key, [](const ItemKey& k, const auto& item) {
                    return item->MediaObject() && k.Before(*item->MediaObject());
                });
                // i counts the items of this batch already placed before this one. For example,
                // inserting B and D into A, C gives B at 1 + 0 = 1 and D at 2 + 1 = 3, making A B
                // C D.
                const int index = static_cast<int>(at - items.begin() + i);
                insertions.push_back({index, view.CreateItem(objects[i].second, m_itemPresenter, {0, 0})});
            }
            list.InsertItems(table, std::move(insertions));
        } else {
            // A new table, in a new group when its month (or year) has none yet.
            const auto groupKey = GroupKeyOf(tableKey, m_unit);
            Host::GridView3DTableGroup* group = nullptr;
            int groupIndex = 0;
            // Groups are in key order. The walk stops at the first group whose key is not smaller,
            // or at an empty or undated group, and groupIndex is where a new group would go.
            for (const auto& candidate : list.Items()) {
                const Host::GridView3DTable* first = candidate->Items().empty() ? nullptr : candidate->Items().front().get();
                if (!first || !first->Date()) break;
                const auto candidateKey = GroupKeyOf(KeyOf(*first->Date(), m_unit), m_unit);
                if (candidateKey == groupKey) group = candidate.get();
                if (candidateKey >= groupKey) break;
                ++groupIndex;
            }
            // A new group starts with 0 rows; FitGroupRows below raises it to the new table's row
            // count.
            const Host::GridView3DLayout layout(Host::AxisLayoutInfo::Uniform(columns), Host::AxisLayoutInfo::Uniform(0));
            if (!group) group = &list.InsertGroup(groupIndex, layout, GroupName(tableKey, m_unit));
            int index = 0;
            // The new table goes before the first table of the group whose key is later, which
            // keeps date order inside the group.
            for (const auto& other : group->Items()) {
                if (other->Date() && KeyOf(*other->Date(), m_unit) > tableKey) break;
                ++index;
            }
            const int rows = RowsFor(objects.size(), columns);
            if (!axisLabel) axisLabel = view.CreateAxisLabel(m_axisLabelPresenter);
            // The physical and logical sizes are both columns by rows, matching the tables
            // Instantiate makes.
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
        // Recording the new objects here makes a later AddFiles with the same files skip them.
        for (const auto& object : objects) m_inModel.insert(object.second.get());
    }

    // Objects() is rebuilt from the list in table order, which leaves out items without a media
    // object, so it stays in step with the grown model.
    m_objects.clear();
    m_objects.reserve(m_inModel.size());
    for (const Host::GridView3DTable* table : list.AllTables())
        for (const auto& item : table->Items())
            if (item->MediaObject()) m_objects.push_back(item->MediaObject());
    return true;
}

std::unique_ptr<Host::GridView3DTableGroupList> FolderLibraryBuilder::Instantiate(Host::IGridView3D& view,
                                                                                FolderLibraryPlan& plan) {
    // Changes noted by a Plan that may have run on a worker thread are applied here, on the
    // interface thread. Clearing them keeps a second Instantiate of the same plan from applying
    // them again.
    for (auto& [object, file] : plan.Changed) ApplyChange(object, file);
    plan.Changed.clear();
    auto list = std::make_unique<Host::GridView3DTableGroupList>(&view);
    // AddFiles keys its tables by this unit, so it must match the model being returned.
    m_unit = plan.Unit;
    m_objects.assign(plan.Objects.begin(), plan.Objects.end());
    m_inModel.clear();
    m_inModel.reserve(plan.Objects.size());
    for (const auto& object : plan.Objects) m_inModel.insert(object.get());

    const int columns = m_options.Columns;
    std::shared_ptr<Host::GridView3DAxisLabel> axisLabel = view.CreateAxisLabel(m_axisLabelPresenter);
    int z = 0;
    for (const FolderLibraryPlan::Group& planned : plan.Groups) {
        auto& group = list->AddGroup(
            Host::GridView3DLayout(Host::AxisLayoutInfo::Uniform(columns), Host::AxisLayoutInfo::Uniform(planned.Rows)), planned.Name);
        for (const FolderLibraryPlan::Table& plannedTable : planned.Tables) {
            const int rows = RowsFor(plannedTable.Objects.size(), columns);
            // z counts up across all groups, so every table in the model gets its own value.
            auto table = view.CreateTable({columns, rows}, {columns, rows}, z++, axisLabel);
            table->SetDescription(TableDescription({plannedTable.Year, plannedTable.Month, plannedTable.Day}, m_unit));
            table->SetDate(plannedTable.Date);
            for (std::size_t i = 0; i < plannedTable.Objects.size(); ++i) {
                Toolkit::Point cell(static_cast<int>(i % columns), static_cast<int>(i / columns));
                table->AddItem(view.CreateItem(plannedTable.Objects[i], m_itemPresenter, cell));
            }
            group.AddTable(std::move(table));
        }
    }
    return list;
}

}  // namespace PhotoLibrary
