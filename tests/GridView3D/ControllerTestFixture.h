#pragma once
// A grid view with a small model for the navigation controller and memory manager tests.
//
// The view is 640 x 480 with 100 x 100 cells (90-pixel items, 5-pixel padding) and 30-pixel label
// bands. Time is a ManualClock that moves on by a second at every read, so each animation takes one
// intermediate frame and the target, whatever the machine's speed.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <vector>

#include "CommonControls/GridView3D/GridView3D.h"
#include "CommonControls/GridView3D/GridView3DController.h"
#include "CommonControls/GridView3D/GridView3DZenfoldItem.h"
#include "CommonControls/GridView3D/GridView3DZenfoldTable.h"
#include "Host/GridModel/GridView3DTableGroup.h"
#include "Host/Media/GeneratedMediaObject.h"
#include "Host/Presenters/ThumbnailItemPresenter.h"
#include "Host/Services/ServiceManager.h"
#include "Toolkit/ManualTime.h"

namespace CommonControls::Testing {

class NavigationTest : public ::testing::Test {
protected:
    static constexpr int W = 640;
    static constexpr int H = 480;
    static constexpr double Cell = 100;
    static constexpr int Label = 30;
    static constexpr double F = 2000;
    static constexpr double D = 400;

    void SetUp() override {
        time.SetAutoStep(1000);
        view = std::make_unique<GridView3D>();
        view->SetBounds(0, 0, W, H);
        view->SetMaximumSize({1030, 1000});
        view->SetDisplayableItemCountInXByMaximumWidth(10);
        Controller().SetAnimationSettings(GridView3DAnimationSettings(std::chrono::milliseconds(300)));
        scrollSubscription = view->Scroll.Subscribe([this](Toolkit::Object*, Toolkit::EventArgs&) { ++scrolls; });
        Library().ClearSelectedObjectSet();
    }

    void TearDown() override {
        scrollSubscription.Reset();
        // The model goes first, while the view that made its adapters still exists.
        if (view && !view->IsDisposed()) view->AttachTableGroupList(nullptr);
        model.reset();
        view.reset();
        Library().ClearSelectedObjectSet();
    }

    static Host::MediaObjectLibrary& Library() { return Host::ServiceManager::ActiveService().ObjectLibrary(); }

    // groups[g] = the number of tables of group g; every table `columns` x `rows`, one item per cell.
    std::shared_ptr<Host::GridView3DTableGroupList> BuildModel(const std::vector<int>& groups, int columns = 8,
                                                               int rows = 6) {
        auto list = view->CreateTableGroupList();
        int z = 0;
        for (int tables : groups) {
            auto& group = list->AddGroup(
                Host::GridView3DLayout(Host::AxisLayoutInfo::Uniform(columns), Host::AxisLayoutInfo::Uniform(rows)));
            for (int t = 0; t < tables; ++t) {
                auto table = view->CreateTable({columns, rows}, {columns, rows}, z++, nullptr);
                for (int y = 0; y < rows; ++y)
                    for (int x = 0; x < columns; ++x)
                        table->AddItem(view->CreateItem(Host::GeneratedMediaObject::Create(++objectNumber), presenter, {x, y}));
                group.AddTable(std::move(table));
            }
        }
        return list;
    }

    std::shared_ptr<Host::GridView3DTableGroupList> Attach(const std::vector<int>& groups, int columns = 8, int rows = 6) {
        model = BuildModel(groups, columns, rows);
        view->AttachTableGroupList(model);
        return model;
    }

    GridView3DController& Controller() const { return view->Controller(); }
    Toolkit::Point3D CameraPosition() const { return view->Camera().Position(); }
    GridView3DZenfoldTable& Table(int index) const {
        return *static_cast<GridView3DZenfoldTable*>(view->TableGroupList()->GetTable(index));
    }
    GridView3DZenfoldItem& Item(int table, int x, int y) const {
        return *static_cast<GridView3DZenfoldItem*>(Table(table).FindItemAtPhysicalPosition({x, y}));
    }
    double Home(int index) const { return D * Table(index).PhysicalZPosition(); }

    Toolkit::ManualTime time;
    std::unique_ptr<GridView3D> view;
    std::shared_ptr<Host::GridView3DTableGroupList> model;
    std::shared_ptr<Host::ThumbnailItemPresenter> presenter = std::make_shared<Host::ThumbnailItemPresenter>();
    Toolkit::Subscription scrollSubscription;
    int scrolls = 0;
    int objectNumber = 0;
};

}  // namespace CommonControls::Testing
