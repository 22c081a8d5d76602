// The grid view follows a model that grows while shown: new tables and items enter the scene, and
// the front table, the camera and the key cursor stay on the same photos.
#include <gtest/gtest.h>

#include <vector>

#include "CommonControls/GridView3D/GridView3DZenfoldCursor.h"
#include "ControllerTestFixture.h"

namespace CommonControls::Testing {
namespace {

using Toolkit::Point3D;

class ModelInsertionTest : public NavigationTest {
protected:
    std::unique_ptr<Host::GridView3DTable> NewTable(int columns = 8, int rows = 6) {
        auto table = view->CreateTable({columns, rows}, {columns, rows}, 0, nullptr);
        for (int y = 0; y < rows; ++y)
            for (int x = 0; x < columns; ++x)
                table->AddItem(view->CreateItem(Host::GeneratedMediaObject::Create(++objectNumber), presenter, {x, y}));
        return table;
    }
    std::unique_ptr<Host::GridView3DItem> NewItem() {
        return view->CreateItem(Host::GeneratedMediaObject::Create(++objectNumber), presenter, {0, 0});
    }
    Host::GridView3DTableGroup& Group(int index) const { return *model->Items()[index]; }
};

TEST_F(ModelInsertionTest, ATableInsertedAnywhereKeepsTheViewOnTheSameFrontTable) {
    struct Case {
        const char* name;
        int group, index;   // where the new table goes
        int frontIndexAfter; // the front table's list index afterwards
        bool before;         // inserted in front of the front table
        bool shown;          // in the front table's group
    };
    // Groups of 2 and 2 tables; the front table is the second table of the first group (index 1).
    const std::vector<Case> cases = {
        {"front of the stack", 0, 0, 2, true, true},
        {"just behind the front table", 0, 2, 1, false, true},
        {"into the next group", 1, 0, 1, false, false},
        {"at the end", 1, 2, 1, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        view->SetIgnoreTableGroupSeparator(false);  // only the front table's group is shown
        Attach({2, 2});
        Controller().JumpToInitialPosition(nullptr);
        Controller().BringTableToFront(1);
        Controller().ScrollCells(2, 1);
        GridView3DZenfoldTable* front = &Table(1);
        view->KeyCursor()->SetPhysicalPosition({3, 2});
        Host::GridView3DItem* cursorItem = view->KeyCursor()->Item();
        ASSERT_NE(cursorItem, nullptr);
        const Point3D camera = CameraPosition();
        const double fromFront = camera.Z - front->Position().Z;

        auto& inserted = static_cast<GridView3DZenfoldTable&>(model->InsertTable(Group(c.group), c.index, NewTable()));

        EXPECT_EQ(Controller().FrontTable(), front);
        EXPECT_EQ(front->GroupListIndex(), c.frontIndexAfter);
        EXPECT_EQ(CameraPosition().X, camera.X);
        EXPECT_EQ(CameraPosition().Y, camera.Y);
        EXPECT_DOUBLE_EQ(CameraPosition().Z - front->Position().Z, fromFront);  // still the focal length away
        EXPECT_DOUBLE_EQ(front->Position().Z, Home(c.frontIndexAfter));
        EXPECT_EQ(view->KeyCursor()->Item(), cursorItem);
        // The new table is in the scene, at its place in the stack.
        ASSERT_NE(inserted.ZenfoldObject(), nullptr);
        EXPECT_EQ(inserted.Visible(), c.shown);
        const double home = D * inserted.PhysicalZPosition();
        if (c.before)
            EXPECT_LT(inserted.Position().Z, CameraPosition().Z);  // waiting behind the camera
        else
            EXPECT_DOUBLE_EQ(inserted.Position().Z, home);
        for (int t = 0; t < int(model->TableCount()); ++t) EXPECT_EQ(Table(t).GroupListIndex(), t);
        TearDown();
        SetUp();
    }
}

TEST_F(ModelInsertionTest, ItemsInsertedIntoTheFrontTableGrowItAndKeepTheCursorOnItsPhoto) {
    Attach({2}, 8, 6);
    Controller().JumpToInitialPosition(nullptr);
    GridView3DZenfoldTable& front = Table(0);
    view->KeyCursor()->SetPhysicalPosition({3, 2});
    Host::GridView3DItem* cursorItem = view->KeyCursor()->Item();
    ASSERT_NE(cursorItem, nullptr);
    const Point3D camera = CameraPosition();
    const double top = front.Position().Y + front.Size().Y / 2;
    const Point3D behindPosition = Table(1).Position();

    std::vector<Host::GridView3DItemInsertion> insertions;
    insertions.push_back({0, NewItem()});
    insertions.push_back({20, NewItem()});
    insertions.push_back({49, NewItem()});
    std::vector<Host::GridView3DItem*> added;
    for (auto& insertion : insertions) added.push_back(insertion.Item.get());
    model->InsertItems(front, std::move(insertions));

    EXPECT_EQ(front.PhysicalSize(), Toolkit::Size(8, 7));
    EXPECT_DOUBLE_EQ(front.Position().Y + front.Size().Y / 2, top);  // grown downwards
    EXPECT_DOUBLE_EQ(front.Size().Y, 7 * Cell + Label);
    EXPECT_EQ(Controller().FrontTable(), &front);
    EXPECT_EQ(CameraPosition(), camera);
    EXPECT_EQ(view->KeyCursor()->Item(), cursorItem);
    EXPECT_EQ(view->KeyCursor()->PhysicalPosition(), Toolkit::Point(5, 2));  // two items came before it
    for (auto* item : added) {
        auto* zenfoldItem = static_cast<GridView3DZenfoldItem*>(item);
        ASSERT_NE(zenfoldItem->ZenfoldObject(), nullptr);
        EXPECT_TRUE(zenfoldItem->Visible());
    }
    // Every item stands on its cell of the grown table; the table behind did not move.
    for (const auto& item : front.Items()) {
        auto* zenfoldItem = static_cast<GridView3DZenfoldItem*>(item.get());
        EXPECT_EQ(zenfoldItem->Position(), front.GetItemPosition(*item));
    }
    EXPECT_EQ(Table(1).Position(), behindPosition);
    // A frame draws the grown table without complaint.
    Toolkit::Bitmap frame(W, H);
    view->DrawToBitmap(frame, view->ClientRectangle());
}

TEST_F(ModelInsertionTest, ItemsOfAHiddenTableStayHiddenAndAModelAttachedEmptyLearnsItsCellSize) {
    view->SetIgnoreTableGroupSeparator(false);
    Attach({1, 1});
    Controller().JumpToInitialPosition(nullptr);
    std::vector<Host::GridView3DItemInsertion> insertions;
    insertions.push_back({48, NewItem()});
    Host::GridView3DItem* added = insertions.front().Item.get();
    model->InsertItems(Table(1), std::move(insertions));
    EXPECT_FALSE(Table(1).Visible());
    EXPECT_FALSE(static_cast<GridView3DZenfoldItem*>(added)->Visible());

    TearDown();
    SetUp();
    model = view->CreateTableGroupList();
    view->AttachTableGroupList(model);
    model->InsertTable(model->AddGroup(), 0, NewTable(4, 2));
    Controller().JumpToInitialPosition(nullptr);
    ASSERT_NE(Controller().FrontTable(), nullptr);
    EXPECT_DOUBLE_EQ(Table(0).Size().X, 4 * Cell + Label);
}

}  // namespace
}  // namespace CommonControls::Testing
