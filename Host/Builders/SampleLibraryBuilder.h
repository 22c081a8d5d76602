#pragma once
// Builds the built-in sample library (demo, tests, benchmarks) through a grid view's factories:
// groups of TablesPerGroup tables holding GeneratedMediaObjects, one table per day.
//
// With the default options the tables vary in size (short last rows included) and some groups
// use logical columns spanning two physical ones. For benchmarks set VaryTableSizes and
// SpanningColumns to false: then every table is Columns x Rows, full.
#include <chrono>
#include <memory>
#include <vector>

#include "Host/GridModel/GridView3DTableGroupList.h"
#include "Host/GridModel/IGridView3D.h"
#include "Host/GridModel/IGridView3DAxisLabelPresenter.h"
#include "Host/GridModel/IGridView3DItemPresenter.h"
#include "Host/Media/GeneratedMediaObject.h"

namespace Host {

struct SampleLibraryOptions {
    int TableCount = 12;
    int TablesPerGroup = 4;
    int Columns = 8;  // physical columns of a table
    int Rows = 6;     // physical rows of a full table
    // Tables hold between about half and all of Columns x Rows items, the last row often short.
    bool VaryTableSizes = true;
    // Every other group pairs physical columns into wider logical ones (1, 2, 1, 2 ...).
    bool SpanningColumns = true;
    // Date of the first table; each following table is one day later. Default: 2024-04-01 local noon.
    std::chrono::system_clock::time_point StartDate{};
};

class SampleLibraryBuilder {
public:
    explicit SampleLibraryBuilder(SampleLibraryOptions options = {});

    // Null restores the defaults (ThumbnailItemPresenter, AxisLabelPresenter).
    void SetItemPresenter(std::shared_ptr<IGridView3DItemPresenter> presenter);
    void SetAxisLabelPresenter(std::shared_ptr<IGridView3DAxisLabelPresenter> presenter);
    const std::shared_ptr<IGridView3DItemPresenter>& ItemPresenter() const { return m_itemPresenter; }

    // Creates the list with `view` as its factory and fills it. Objects are numbered from 1 in
    // table order; a builder called twice makes new objects.
    std::unique_ptr<GridView3DTableGroupList> Build(IGridView3D& view);
    // The objects of the last Build, in table order.
    const std::vector<MediaObjectPtr>& Objects() const { return m_objects; }

    const SampleLibraryOptions& Options() const { return m_options; }
    // Items of table t (0-based) under the current options.
    int ItemCountOfTable(int tableIndex) const;

private:
    SampleLibraryOptions m_options;
    std::shared_ptr<IGridView3DItemPresenter> m_itemPresenter;
    std::shared_ptr<IGridView3DAxisLabelPresenter> m_axisLabelPresenter;
    std::vector<MediaObjectPtr> m_objects;
};

}  // namespace Host
