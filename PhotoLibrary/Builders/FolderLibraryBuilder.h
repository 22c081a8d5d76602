#pragma once
// Builds a grid model from the image files of a folder (with its subfolders when Recursive): see
// FolderScanner for which files count and where their dates come from (EXIF capture date, else the
// modification time). There is one table per day, or one per month when there would be more than
// MaximumDayTables days; tables stand in date order (oldest first), day tables grouped by month and
// month tables by year; items fill a fixed number of columns row by row, in date order (then name,
// then path).
//
// The builder remembers its objects by path, so a rebuild hands back the same objects (selections
// and saved view states keep matching). A file whose size or time changed keeps its object too, which
// takes the new date and size and drops its old picture (FileMediaObject::UpdateFile,
// AsyncThumbnailSource::Refresh), so a photo replaced under the same name shows its new picture. Build(view, files) is for a model rebuilt
// while a FolderScanner's batches arrive: it only adds to what the builder remembers, so the objects
// of files not yet delivered again survive until RetainOnly() or a full Scan() forgets the rest.
//
// AddFiles(list, files) grows a model this builder built while it is shown: a scan batch or a few
// new files cost the new items only, not a new model (see there).
//
// A whole build in two steps, for a big library that must not hold the interface thread: Plan()
// sorts the files into groups and tables as plain values and may run on a worker thread (it only
// shares the remembered objects, under a lock, and never reads the view); Instantiate() makes the
// model from the plan on the interface thread. Build() is the two in a row. The builder must
// outlive a Plan() running on another thread.
#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_set>
#include <vector>

#include "PhotoLibrary/Builders/FolderLibraryPlan.h"
#include "PhotoLibrary/Builders/FolderScanner.h"
#include "Host/GridModel/GridView3DTableGroupList.h"
#include "Host/GridModel/IGridView3D.h"
#include "Host/GridModel/IGridView3DAxisLabelPresenter.h"
#include "Host/GridModel/IGridView3DItemPresenter.h"
#include "PhotoLibrary/Media/FileMediaObject.h"
#include "Host/Media/IThumbnailSource.h"

namespace PhotoLibrary {

struct FolderLibraryOptions {
    int Columns = 8;
    int MaximumDayTables = 100;
    bool Recursive = false;
    // Off: dates are the files' modification times.
    bool ReadPhotoDates = true;
};

class FolderLibraryBuilder {
public:
    explicit FolderLibraryBuilder(std::filesystem::path folder, FolderLibraryOptions options = {});

    void SetItemPresenter(std::shared_ptr<Host::IGridView3DItemPresenter> presenter);
    void SetAxisLabelPresenter(std::shared_ptr<Host::IGridView3DAxisLabelPresenter> presenter);
    // Makes the thumbnail source of each new object as it is created (objects kept from earlier
    // builds keep theirs). Whatever it returns is used, null meaning no picture. Without a factory:
    // FileThumbnailSource.
    void SetThumbnailSourceFactory(ThumbnailSourceFactory factory);

    // Which files the built models show (none: all). The builder still knows the others, so a later
    // build without the filter shows them with the same objects.
    void SetFileFilter(std::function<bool(const std::filesystem::path&)> filter) { m_fileFilter = std::move(filter); }
    const std::function<bool(const std::filesystem::path&)>& FileFilter() const { return m_fileFilter; }

    // The scan options matching these library options, for a FolderScanner run by the caller.
    FolderScanOptions ScanOptions() const;

    // Scans the folder on the calling thread and lists its image files sorted by date, then name.
    // A missing or unreadable folder gives an empty list (no exception); see LastScanErrors().
    std::vector<std::shared_ptr<FileMediaObject>> Scan();
    // Scans and builds. An empty folder gives a list without groups.
    std::unique_ptr<Host::GridView3DTableGroupList> Build(Host::IGridView3D& view);
    // Builds from files found by a scan (duplicates of a path count once, the last one wins).
    std::unique_ptr<Host::GridView3DTableGroupList> Build(Host::IGridView3D& view, const std::vector<ScannedFile>& files);
    // The library these files make (duplicates of a path count once, the last one wins), keeping
    // only the files filter keeps (none: all). Safe on any thread, beside any call of this builder
    // on the interface thread. Null when cancel turned true before it was done.
    std::unique_ptr<FolderLibraryPlan> Plan(const std::vector<ScannedFile>& files,
                                            const std::function<bool(const std::filesystem::path&)>& filter,
                                            const std::atomic<bool>* cancel = nullptr);
    // The model of plan (a plan of this builder), through view's factories; from now on it is the
    // model AddFiles grows. Interface thread.
    std::unique_ptr<Host::GridView3DTableGroupList> Instantiate(Host::IGridView3D& view, FolderLibraryPlan& plan);
    // Adds files to list, the model of this builder's last Build (grown by AddFiles since), in place:
    // each new file goes into its day's (or month's) table, in date order, or into a new table (and
    // group) where its date puts it; the list's insertion events tell the grid view. Files the model
    // holds already and that did not change are skipped. Returns false, leaving the model as it was,
    // when the files cannot be added in place: a file of the model changed, or the new days would
    // pass MaximumDayTables and the library turns to month tables. The caller then builds the whole
    // library again (Build) and attaches it.
    bool AddFiles(Host::GridView3DTableGroupList& list, const std::vector<ScannedFile>& files);
    // Forgets the objects of paths not in files (after a scan completed: files deleted since).
    // Safe on any thread, like Plan.
    void RetainOnly(const std::vector<ScannedFile>& files);
    // Whether a remembered file among files changed (size, time or date). Safe on any thread.
    bool AnyChanged(const std::vector<ScannedFile>& files) const;

    // The unit of the last Build's tables and its objects in table order.
    FolderTableUnit TableUnit() const { return m_unit; }
    const std::vector<Host::MediaObjectPtr>& Objects() const { return m_objects; }
    // The folders the last Scan() could not read.
    const std::vector<FolderScanError>& LastScanErrors() const { return m_lastScanErrors; }

    static bool IsImageFile(const std::filesystem::path& path) { return FolderScanner::IsImageFile(path); }
    static bool IsHidden(const std::filesystem::path& path) { return FolderScanner::IsHidden(path); }

private:
    // The object for a file: the remembered one (brought up to date when the file changed) or a new one.
    std::shared_ptr<FileMediaObject> ObjectFor(const ScannedFile& file);
    // Under m_knownLock: the remembered object or a new one; a changed file is only noted in changed.
    std::shared_ptr<FileMediaObject> PlannedObjectFor(const ScannedFile& file, FolderLibraryPlan& plan);
    // Brings a remembered object up to date with its changed file (interface thread).
    void ApplyChange(const std::shared_ptr<FileMediaObject>& obj, const ScannedFile& file);

    std::filesystem::path m_folder;
    FolderLibraryOptions m_options;
    std::shared_ptr<Host::IGridView3DItemPresenter> m_itemPresenter;
    std::shared_ptr<Host::IGridView3DAxisLabelPresenter> m_axisLabelPresenter;
    ThumbnailSourceFactory m_thumbnailSourceFactory;
    FolderTableUnit m_unit = FolderTableUnit::Day;
    std::vector<Host::MediaObjectPtr> m_objects;
    std::vector<FolderScanError> m_lastScanErrors;
    struct Known {
        std::shared_ptr<FileMediaObject> object;
        std::filesystem::file_time_type writeTime;
        std::uintmax_t size;
        std::chrono::system_clock::time_point date;  // the object's, kept here for other threads
        bool Differs(const ScannedFile& file) const {
            return writeTime != file.WriteTime || size != file.Size || date != file.Date;
        }
    };
    // Plan() may read and add to it from a worker thread.
    std::map<std::string, Known> m_known;
    mutable std::mutex m_knownLock;
    std::function<bool(const std::filesystem::path&)> m_fileFilter;
    // The objects in the last built model, for AddFiles.
    std::unordered_set<const Host::MediaObjectBase*> m_inModel;
};

}  // namespace PhotoLibrary
