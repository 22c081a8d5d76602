#pragma once
// Small builders of grid models for the host tests.
#include <memory>
#include <ostream>
#include <vector>

#include "Host/GridModel/GridView3DTableGroupList.h"
#include "Host/GridModel/HeadlessGridView3D.h"
#include "Host/Media/GeneratedMediaObject.h"

namespace Toolkit {
// Readable failure messages for cell lists.
inline void PrintTo(const Point& p, std::ostream* os) { *os << "(" << p.X << "," << p.Y << ")"; }
}  // namespace Toolkit

namespace HostTest {

// A list with one group (of the given layout) holding tables; cells[i] lists the occupied cells of
// table i.
struct Model {
    Host::HeadlessGridView3D view;
    std::unique_ptr<Host::GridView3DTableGroupList> list = std::make_unique<Host::GridView3DTableGroupList>(&view);
    int nextNumber = 1;
    int nextZ = 0;

    Host::GridView3DTableGroup& AddGroup(Host::GridView3DLayout layout = {}) { return list->AddGroup(std::move(layout)); }

    Host::GridView3DTable& AddTable(Host::GridView3DTableGroup& group, Toolkit::Size size, const std::vector<Toolkit::Point>& cells) {
        auto table = view.CreateTable(size, size, nextZ++, nullptr);
        for (Toolkit::Point p : cells) table->AddItem(view.CreateItem(Host::GeneratedMediaObject::Create(nextNumber++), nullptr, p));
        return group.AddTable(std::move(table));
    }

    // Every cell of a columns x rows table, the last row holding only lastRowCount items (all when 0).
    static std::vector<Toolkit::Point> Filled(int columns, int rows, int lastRowCount = 0) {
        std::vector<Toolkit::Point> cells;
        for (int y = 0; y < rows; ++y)
            for (int x = 0; x < columns; ++x)
                if (y < rows - 1 || lastRowCount == 0 || x < lastRowCount) cells.push_back({x, y});
        return cells;
    }
};

inline std::vector<Toolkit::Point> Cells(const std::vector<Host::GridView3DItem*>& items) {
    std::vector<Toolkit::Point> cells;
    for (auto* item : items) cells.push_back(item->PhysicalPosition());
    return cells;
}

}  // namespace HostTest
