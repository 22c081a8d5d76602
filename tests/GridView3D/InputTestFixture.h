#pragma once
// A grid view on a shown form, with a small model whose items are named after their place, for the
// input, selection, popup preview and view state tests. Everything is driven by real input events.
//
// The view is 640 x 480 with 100 x 100 cells (90-pixel items, 5-pixel padding) and 30-pixel label
// bands; animations take no time and time is a manual clock, so nothing depends on the machine.
// Objects are named "t<table>:<x>,<y>" and keep their identity when a model is built again.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "CommonControls/GridView3D/GridView3D.h"
#include "CommonControls/GridView3D/GridView3DController.h"
#include "CommonControls/GridView3D/GridView3DZenfoldCursor.h"
#include "CommonControls/GridView3D/GridView3DZenfoldItem.h"
#include "CommonControls/GridView3D/GridView3DZenfoldTable.h"
#include "CommonControls/GridView3D/RotateGesture.h"
#include "Host/GridModel/GridView3DTableGroup.h"
#include "Host/Media/MediaObjectBase.h"
#include "Host/Presenters/ThumbnailItemPresenter.h"
#include "Host/Services/ServiceManager.h"
#include "Toolkit/Form.h"
#include "Toolkit/ManualTime.h"
#include "support/Input.h"
#include "support/Render.h"

namespace CommonControls::Testing {

// A media object with a name and, optionally, a file path.
class NamedObject : public Host::MediaObjectBase {
public:
    static std::shared_ptr<NamedObject> Create(std::string name, std::string path) {
        return std::shared_ptr<NamedObject>(new NamedObject(std::move(name), std::move(path)));
    }
    std::string PathText() const override { return m_path; }
    std::string DisplayName() const override { return m_name; }
    Clock::time_point Date() const override { return {}; }

private:
    NamedObject(std::string name, std::string path) : m_name(std::move(name)), m_path(std::move(path)) {}
    std::string m_name;
    std::string m_path;
};

// One table of a model: its size and, when not empty, the only cells that hold items.
struct TableShape {
    Toolkit::Size size;
    std::vector<Toolkit::Point> cells;
};

class GridInputTest : public ::testing::Test {
protected:
    static constexpr int W = 640;
    static constexpr int H = 480;

    void SetUp() override {
        TestSupport::Input::Reset();
        form = std::make_unique<Toolkit::Form>();
        form->SetFormBorderStyle(Toolkit::FormBorderStyle::None);
        form->SetStartPosition(Toolkit::FormStartPosition::Manual);
        form->SetBounds(100, 100, W, H);
        view = &form->Controls().Add(std::make_unique<GridView3D>());
        view->SetBounds(0, 0, W, H);
        view->SetMaximumSize({1030, 1000});
        view->SetDisplayableItemCountInXByMaximumWidth(10);
        view->Controller().SetAnimationSettings(GridView3DAnimationSettings(std::chrono::milliseconds(0)));
        TestSupport::ShowAndExpose(*form);
        Library().ClearSelectedObjectSet();
    }

    void TearDown() override {
        TestSupport::Input::Reset();
        if (view && !view->IsDisposed()) view->AttachTableGroupList(nullptr);
        model.reset();
        form.reset();
        Library().ClearSelectedObjectSet();
    }

    static Host::MediaObjectLibrary& Library() { return Host::ServiceManager::ActiveService().ObjectLibrary(); }

    // groups[g] = the tables of group g (all of one size within a group).
    std::shared_ptr<Host::GridView3DTableGroupList> BuildModel(const std::vector<std::vector<TableShape>>& groups) {
        auto list = view->CreateTableGroupList();
        int z = 0;
        for (const auto& tables : groups) {
            const Toolkit::Size size = tables.front().size;
            auto& group = list->AddGroup(Host::GridView3DLayout(Host::AxisLayoutInfo::Uniform(size.Width),
                                                                Host::AxisLayoutInfo::Uniform(size.Height)));
            for (const TableShape& shape : tables) {
                const int index = z++;
                auto table = view->CreateTable(shape.size, shape.size, index, nullptr);
                std::vector<Toolkit::Point> cells = shape.cells;
                if (cells.empty()) {
                    for (int y = 0; y < shape.size.Height; ++y)
                        for (int x = 0; x < shape.size.Width; ++x) cells.push_back({x, y});
                }
                for (Toolkit::Point cell : cells)
                    table->AddItem(view->CreateItem(Object(index, cell.X, cell.Y), presenter, cell));
                group.AddTable(std::move(table));
            }
        }
        return list;
    }

    // Attaches a model and puts the view on its first table, cursor on the top item, nothing selected.
    void Attach(const std::vector<std::vector<TableShape>>& groups) {
        auto list = BuildModel(groups);
        view->AttachTableGroupList(list);
        model = list;
        view->Controller().JumpToInitialPosition(nullptr);
        Library().ClearSelectedObjectSet();
    }

    // The object named after a place; the same instance every time it is asked for.
    Host::MediaObjectPtr Object(int table, int x, int y) {
        const std::string name = Name(table, x, y);
        auto& slot = objects[name];
        if (!slot) slot = NamedObject::Create(name, "/photos/t" + std::to_string(table) + "_" + std::to_string(x) + "_" +
                                                        std::to_string(y) + ".jpg");
        return slot;
    }
    static std::string Name(int table, int x, int y) {
        return "t" + std::to_string(table) + ":" + std::to_string(x) + "," + std::to_string(y);
    }

    GridView3DController& Controller() const { return view->Controller(); }
    GridView3DZenfoldTable& Table(int index) const {
        return *static_cast<GridView3DZenfoldTable*>(view->TableGroupList()->GetTable(index));
    }
    GridView3DZenfoldItem& Item(int table, int x, int y) const {
        auto* item = Table(table).FindItemAtPhysicalPosition({x, y});
        EXPECT_NE(item, nullptr) << Name(table, x, y);
        return *static_cast<GridView3DZenfoldItem*>(item);
    }
    int FrontIndex() const {
        const Host::GridView3DTable* front = Controller().FrontTable();
        return front ? front->GroupListIndex() : -1;
    }

    // The item's rectangle on the screen, as the view projects it now.
    Toolkit::Rectangle ScreenRectangleOf(int table, int x, int y) const {
        GridView3DZenfoldItem& item = Item(table, x, y);
        return RotateGesture::ItemScreenRectangle(view->ClientSize(), view->Camera().Position(),
                                                  view->Camera().FocalLength(), item.Position(), item.Size());
    }
    // A client point at the given fraction of the item's rectangle; checks that it hits the item.
    Toolkit::Point PointOn(int table, int x, int y, double fx = 0.5, double fy = 0.5) const {
        const Toolkit::Rectangle r = ScreenRectangleOf(table, x, y);
        const Toolkit::Point p(r.X + static_cast<int>(fx * r.Width), r.Y + static_cast<int>(fy * r.Height));
        EXPECT_EQ(view->GetItemAt(p), &Item(table, x, y)) << "no hit on " << Name(table, x, y);
        return p;
    }

    void Select(int table, int x, int y) { Library().Select(Object(table, x, y)); }
    // The selection's names in selection order.
    static std::vector<std::string> Selected() {
        std::vector<std::string> names;
        for (const Host::MediaObjectPtr& object : Library().SelectedObjectSet()) names.push_back(object->DisplayName());
        return names;
    }
    static std::vector<std::string> SelectedSorted() {
        std::vector<std::string> names = Selected();
        std::sort(names.begin(), names.end());
        return names;
    }
    // "t<table>:<x>,<y>" of the key cursor.
    std::string Cursor() const {
        const GridView3DZenfoldCursor* cursor = view->KeyCursor();
        if (!cursor || !cursor->Table()) return "none";
        return Name(cursor->Table()->GroupListIndex(), cursor->PhysicalPosition().X, cursor->PhysicalPosition().Y);
    }

    Toolkit::ManualTime time;
    std::unique_ptr<Toolkit::Form> form;
    GridView3D* view = nullptr;
    std::shared_ptr<Host::GridView3DTableGroupList> model;
    std::shared_ptr<Host::ThumbnailItemPresenter> presenter = std::make_shared<Host::ThumbnailItemPresenter>();
    std::map<std::string, Host::MediaObjectPtr> objects;
};

}  // namespace CommonControls::Testing
