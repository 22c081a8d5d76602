// The thumbnail memory manager, driven the way it is in use: by the controller's front-table changes.
#include <gtest/gtest.h>

#include <string>

#include "CommonControls/GridView3D/GridView3DMemoryManager.h"
#include "ControllerTestFixture.h"
#include "Toolkit/Exceptions.h"

namespace CommonControls::Testing {
namespace {

class MemoryManagerTest : public NavigationTest {
protected:
    void SetUp() override {
        NavigationTest::SetUp();
        Attach({6}, 4, 3);
        // Every card of the visible run draws, also those nearer cards hide (the renderer would skip
        // them), so that what is kept and what is released shows on every item.
        view->VxScreen()->SetOcclusionCulling(false);
    }

    // Whether every item of the table holds its picture (all) or none does (!all).
    bool Pictures(int table, bool all) const {
        for (const auto& each : Table(table).Items()) {
            const bool has = static_cast<GridView3DZenfoldItem*>(each.get())->ItemImage() != nullptr;
            if (has != all) return false;
        }
        return true;
    }
    bool HasPictures(int table) const { return Pictures(table, true); }
    bool HasNoPictures(int table) const { return Pictures(table, false); }
    bool ThumbnailsLoaded(int table) const {
        for (const auto& each : Table(table).Items())
            if (!each->MediaObject()->ThumbnailSource()->IsThumbnailLoaded()) return false;
        return true;
    }
    GridView3DMemoryManager& Manager() const { return view->MemoryManager(); }
};

TEST_F(MemoryManagerTest, StepForwardReleasesThePassedTableAndKeepsTheRest) {
    Controller().BringTableToFront(0);  // records the visible run and draws it
    ASSERT_TRUE(Manager().VisibleTables().has_value());
    EXPECT_EQ(Manager().VisibleTables()->size(), 6u);
    for (int i = 0; i < 6; ++i) ASSERT_TRUE(HasPictures(i)) << "table " << i;

    Controller().ScrollZ(1);
    EXPECT_TRUE(HasNoPictures(0));
    for (int i = 1; i < 6; ++i) EXPECT_TRUE(HasPictures(i)) << "table " << i;
    EXPECT_EQ(Manager().VisibleTables()->front(), &Table(1));
}

TEST_F(MemoryManagerTest, VisibleRunEndsAtAHiddenTableOrTheFarPlane) {
    struct Case {
        const char* name;
        int hidden;           // a table hidden after the first record, -1 for none
        int maximumVisible;   // MaximumVisibleTableCount
        std::vector<int> keptAfterStep;
        std::vector<int> releasedAfterStep;
    };
    const Case cases[] = {
        // Table 2 hidden right behind the new front table: the run ends there.
        {"hidden table behind the front", 2, 100, {1}, {0, 2, 3, 4, 5}},
        // Only three tables in range: 0, 1, 2 recorded; after the step 1, 2, 3.
        {"far plane", -1, 3, {1, 2}, {0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Attach({6}, 4, 3);
        view->SetMaximumVisibleTableCount(c.maximumVisible);
        Controller().BringTableToFront(0);
        if (c.hidden >= 0) Table(c.hidden).SetVisible(false);
        Controller().ScrollZ(1);
        for (int i : c.keptAfterStep) EXPECT_TRUE(HasPictures(i)) << "table " << i;
        for (int i : c.releasedAfterStep) EXPECT_TRUE(HasNoPictures(i)) << "table " << i;
    }
    // With three tables in range the run is front plus two.
    ASSERT_TRUE(Manager().VisibleTables().has_value());
    ASSERT_EQ(Manager().VisibleTables()->size(), 3u);
    EXPECT_EQ(Manager().VisibleTables()->back(), &Table(3));
}

TEST_F(MemoryManagerTest, NoFrontTableReleasesTheWholePreviousRun) {
    Controller().BringTableToFront(0);
    Controller().BringTableToFront(-1);
    for (int i = 0; i < 6; ++i) EXPECT_TRUE(HasNoPictures(i)) << "table " << i;
    EXPECT_TRUE(Manager().VisibleTables()->empty());
}

TEST_F(MemoryManagerTest, HostThumbnailsAreDroppedOnlyWhenTheViewAllowsIt) {
    for (const bool allowed : {false, true}) {
        SCOPED_TRACE(allowed ? "allowed" : "not allowed");
        Attach({6}, 4, 3);
        view->SetCanDisposeThumbnailImage(allowed);
        Controller().BringTableToFront(0);
        ASSERT_TRUE(ThumbnailsLoaded(0));
        Controller().ScrollZ(1);
        EXPECT_TRUE(HasNoPictures(0));
        EXPECT_EQ(ThumbnailsLoaded(0), !allowed);
        EXPECT_TRUE(ThumbnailsLoaded(1));
    }
}

TEST_F(MemoryManagerTest, AnotherModelStartsAFreshRecord) {
    Controller().BringTableToFront(0);
    Attach({3}, 4, 3);  // the first model is destroyed; its tables must not be touched again
    Controller().BringTableToFront(1);
    ASSERT_TRUE(Manager().VisibleTables().has_value());
    ASSERT_EQ(Manager().VisibleTables()->size(), 2u);
    EXPECT_EQ(Manager().VisibleTables()->front(), &Table(1));
    Controller().ScrollZ(1);
    EXPECT_TRUE(HasNoPictures(1));
    EXPECT_TRUE(HasPictures(2));
}

TEST_F(MemoryManagerTest, NullViewIsRejected) {
    try {
        GridView3DMemoryManager manager(static_cast<GridView3D*>(nullptr));
        FAIL();
    } catch (const Toolkit::ArgumentNullException& e) {
        EXPECT_EQ(e.ParamName(), "gridView");
    }
}

}  // namespace
}  // namespace CommonControls::Testing
