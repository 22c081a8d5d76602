#pragma once
// Builds a grid model from the image files of one folder (not recursive): files are recognised by
// extension (jpg, jpeg, png, gif, bmp, webp, tif, tiff; any case), hidden files (name starting
// with '.') are skipped. Each file's date is its modification time. There is one table per day,
// or one per month when there would be more than MaximumDayTables days; tables stand in date order
// (oldest first), day tables grouped by month and month tables by year; items fill a fixed number
// of columns row by row, in date order (then name).
//
// The builder remembers its objects by path, so a rebuild after a rescan hands back the same
// objects for unchanged files (selections and saved view states keep matching).
#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Host/GridModel/GridView3DTableGroupList.h"
#include "Host/GridModel/IGridView3D.h"
#include "Host/GridModel/IGridView3DAxisLabelPresenter.h"
#include "Host/GridModel/IGridView3DItemPresenter.h"
#include "Host/Media/FileMediaObject.h"

namespace Host {

struct FolderLibraryOptions {
    int Columns = 8;
    int MaximumDayTables = 100;
};

enum class FolderTableUnit { Day, Month };

class FolderLibraryBuilder {
public:
    explicit FolderLibraryBuilder(std::filesystem::path folder, FolderLibraryOptions options = {});

    void SetItemPresenter(std::shared_ptr<IGridView3DItemPresenter> presenter);
    void SetAxisLabelPresenter(std::shared_ptr<IGridView3DAxisLabelPresenter> presenter);

    // Lists the folder's image files sorted by date, then name. A missing or unreadable folder
    // gives an empty list (no exception).
    std::vector<std::shared_ptr<FileMediaObject>> Scan();
    // Scans and builds. An empty folder gives a list without groups.
    std::unique_ptr<GridView3DTableGroupList> Build(IGridView3D& view);

    // The unit of the last Build's tables and its objects in table order.
    FolderTableUnit TableUnit() const { return m_unit; }
    const std::vector<MediaObjectPtr>& Objects() const { return m_objects; }

    static bool IsImageFile(const std::filesystem::path& path);
    static bool IsHidden(const std::filesystem::path& path);

private:
    std::filesystem::path m_folder;
    FolderLibraryOptions m_options;
    std::shared_ptr<IGridView3DItemPresenter> m_itemPresenter;
    std::shared_ptr<IGridView3DAxisLabelPresenter> m_axisLabelPresenter;
    FolderTableUnit m_unit = FolderTableUnit::Day;
    std::vector<MediaObjectPtr> m_objects;
    struct Known {
        std::shared_ptr<FileMediaObject> object;
        std::filesystem::file_time_type writeTime;
        std::uintmax_t size;
    };
    std::map<std::string, Known> m_known;
};

}  // namespace Host
