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

std::vector<std::shared_ptr<FileMediaObject>> FolderLibraryBuilder::ObjectsFor(const std::vector<ScannedFile>& files) {
    std::map<std::string, std::shared_ptr<FileMediaObject>> chosen;  // a path delivered twice counts once
    for (const auto& file : files) {
        std::string key = file.Path.string();
        auto previous = m_known.find(key);
        std::shared_ptr<FileMediaObject> obj;
        if (previous == m_known.end()) {
            obj = FileMediaObject::Create(key, file.Date, file.Size, m_thumbnailSourceFactory);
            m_known[key] = {obj, file.WriteTime, file.Size};
        } else {
            // The same object for the same path, so selections and saved views still match it.
            obj = previous->second.object;
            if (previous->second.writeTime != file.WriteTime || previous->second.size != file.Size ||
                obj->Date() != file.Date) {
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
        }
        chosen[key] = std::move(obj);
    }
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

std::unique_ptr<Host::GridView3DTableGroupList> FolderLibraryBuilder::BuildModel(
    Host::IGridView3D& view, const std::vector<std::shared_ptr<FileMediaObject>>& files) {
    auto list = std::make_unique<Host::GridView3DTableGroupList>(&view);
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
        std::string groupName = std::to_string(head.year) + "年";
        if (m_unit == FolderTableUnit::Day) groupName += std::to_string(head.month) + "月";
        auto& group = list->AddGroup(Host::GridView3DLayout(Host::AxisLayoutInfo::Uniform(columns), Host::AxisLayoutInfo::Uniform(maxRows)),
                                     groupName);

        for (std::size_t b = first; b < last; ++b) {
            const Bucket& bucket = buckets[b];
            int rows = static_cast<int>((bucket.files.size() + columns - 1) / columns);
            auto table = view.CreateTable({columns, rows}, {columns, rows}, z++, axisLabel);
            std::string description = std::to_string(bucket.year) + "年" + std::to_string(bucket.month) + "月";
            if (m_unit == FolderTableUnit::Day) description += std::to_string(bucket.day) + "日";
            table->SetDescription(description);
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
