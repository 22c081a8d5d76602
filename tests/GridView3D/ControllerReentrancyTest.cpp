// Multi-step scrolls let pending messages run between their steps. These tests queue a handler
// that runs during that pump and calls back into the controller, replaces the model or ends the
// view, and check that the scroll carries on from what the handler left, or stops cleanly.
#include <gtest/gtest.h>

#include <string>

#include "ControllerTestFixture.h"
#include "Toolkit/Application.h"

namespace CommonControls::Testing {
namespace {

using ControllerReentrancyTest = NavigationTest;

TEST_F(ControllerReentrancyTest, NestedStepDuringThePumpIsBuiltUpon) {
    Attach({2, 3});
    Controller().BringTableToFront(0);
    scrolls = 0;
    int nested = 0;
    Toolkit::Application::BeginInvoke([&] {
        ++nested;
        Controller().ScrollZ(1);
    });

    Controller().ScrollZ(2);
    EXPECT_EQ(nested, 1);
    // Outer step 0 -> 1, nested step 1 -> 2, outer step 2 -> 3.
    ASSERT_EQ(Controller().FrontTable(), &Table(3));
    EXPECT_EQ(scrolls, 2);  // the nested scroll's and the outer one's
    EXPECT_EQ(CameraPosition().Z, Home(3) - F);
    for (int i = 0; i < 3; ++i) EXPECT_LT(Table(i).Position().Z, CameraPosition().Z) << "table " << i;
    for (int i = 3; i < 5; ++i) EXPECT_DOUBLE_EQ(Table(i).Position().Z, Home(i)) << "table " << i;
}

TEST_F(ControllerReentrancyTest, ModelReplacedDuringThePumpStopsTheWalk) {
    struct Case {
        const char* name;
        bool dropOldModel;  // the host lets go of the old model, which is then destroyed
    };
    for (const Case c : {Case{"old model destroyed", true}, Case{"old model kept by the host", false}}) {
        SCOPED_TRACE(c.name);
        Attach({4});
        Controller().BringTableToFront(0);
        scrolls = 0;
        auto replacement = BuildModel({2});
        std::shared_ptr<Host::GridView3DTableGroupList> old = model;
        Toolkit::Application::BeginInvoke([&] {
            view->AttachTableGroupList(replacement);
            model = replacement;
            if (c.dropOldModel) old.reset();
        });

        Controller().ScrollZ(3);
        EXPECT_EQ(scrolls, 1);
        EXPECT_EQ(view->TableGroupList(), replacement.get());
        if (c.dropOldModel) EXPECT_EQ(Controller().FrontTable(), nullptr);
        // Nothing of the new model was moved by the old walk.
        for (int i = 0; i < 2; ++i) EXPECT_DOUBLE_EQ(Table(i).Position().Z, Home(i)) << "table " << i;

        // The controller works on the new model as usual.
        Controller().JumpToStartTable();
        Controller().ScrollZ(5);
        EXPECT_EQ(Controller().FrontTable(), &Table(1));
    }
}

TEST_F(ControllerReentrancyTest, FrontTableClearedDuringPagingStopsIt) {
    Attach({1}, 40, 40);
    Controller().JumpToInitialPosition(nullptr);
    scrolls = 0;
    Toolkit::Application::BeginInvoke([&] { Controller().BringTableToFront(-1); });
    const double before = CameraPosition().X;

    Controller().ScrollX(5);
    EXPECT_EQ(Controller().FrontTable(), nullptr);
    // One page was made before the pump; none after the table went.
    EXPECT_EQ(CameraPosition().X, CameraGeometry::PageX(Controller().Metrics(), before, true));
    EXPECT_EQ(scrolls, 1);
}

TEST_F(ControllerReentrancyTest, ViewDisposedOrDestroyedDuringThePumpEndsTheScroll) {
    for (const bool destroy : {false, true}) {
        SCOPED_TRACE(destroy ? "destroyed" : "disposed");
        SetUp();
        Attach({5});
        GridView3DController& controller = Controller();
        controller.BringTableToFront(0);
        scrolls = 0;
        Toolkit::Application::BeginInvoke([&] {
            if (destroy) {
                view->AttachTableGroupList(nullptr);
                view.reset();
            } else {
                view->Dispose();
            }
        });

        controller.ScrollZ(3);  // must return without touching what went away
        EXPECT_EQ(scrolls, 0);
        TearDown();
    }
}

}  // namespace
}  // namespace CommonControls::Testing
