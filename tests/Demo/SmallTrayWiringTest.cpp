// The browser's two command trays: the small tray shows the photo service the large tray's wiring
// made active, and each tray's mode button hands over to the other.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include "CommonControls/CommandTray/CommandListWindow.h"
#include "Host/Media/GeneratedMediaObject.h"
#include "Host/Services/ServiceManager.h"
#include "SmallTrayWiring.h"
#include "Toolkit/Application.h"
#include "TrayWiring.h"

namespace {

// Serves the interface thread until the condition holds (the switches are posted to it).
template <typename Condition>
bool WaitFor(Condition done) {
    // Polls the condition and pumps the interface thread's queue between checks, so posted
    // switches get to run. It gives up with false after 10 seconds rather than hanging the test.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        Toolkit::Application::DoEvents();
        std::this_thread::yield();
    }
    return true;
}

// The small-tray wiring is built on the owner form and the large-tray wiring. TearDown destroys
// them in the reverse order of creation, so neither wiring outlives what it refers to.
class SmallTrayWiringTest : public ::testing::Test {
protected:
    void SetUp() override {
        owner = std::make_unique<Toolkit::Form>();
        tray = std::make_unique<Demo::TrayWiring>(*owner);
        small = std::make_unique<Demo::SmallTrayWiring>(*owner, *tray);
    }
    void TearDown() override {
        small.reset();
        tray.reset();
        owner.reset();
    }
    // The disposed check comes before Visible, because the small tray can be disposed while the
    // wiring still returns it.
    bool SmallShown() const { return small->SmallTray() && !small->SmallTray()->IsDisposed() && small->SmallTray()->Visible(); }
    bool LargeShown() const { return tray->Tray() && tray->Tray()->Visible(); }

    std::unique_ptr<Toolkit::Form> owner;
    std::unique_ptr<Demo::TrayWiring> tray;
    std::unique_ptr<Demo::SmallTrayWiring> small;
};

TEST_F(SmallTrayWiringTest, ShowsThePhotoServiceAndAddsTheSecondServiceBesideIt) {
    std::vector<Host::MediaObjectPtr> objects{Host::GeneratedMediaObject::Create(1), Host::GeneratedMediaObject::Create(2)};
    // Two generated objects are registered with the large tray's service. The small tray's
    // thumbnail list must then show both of them.
    tray->Service().CommandTargets().Register(objects);
    small->ShowSmallTray();
    ASSERT_TRUE(SmallShown());
    EXPECT_EQ(&Host::ServiceManager::ActiveService(), &tray->Service()) << "opening the small tray keeps the photos active";
    EXPECT_EQ(small->SmallTray()->ThumbnailListView().Items().Count(), 2);
    int photos = 0;
    int music = 0;
    for (const auto& service : Host::ServiceManager::Services().Items()) {
        // Each comparison adds 1 when a service's display name matches. Every service in the
        // manager is counted.
        photos += service->DisplayName() == "写真";
        music += service->DisplayName() == "ミュージック";
    }
    EXPECT_EQ(photos, 1) << "no second photo service stands in";
    EXPECT_EQ(music, 1);
}

TEST_F(SmallTrayWiringTest, MinimisingTheLargeTrayShowsTheSmallOneAndItsButtonGoesBack) {
    tray->ShowTray();
    ASSERT_TRUE(LargeShown());
    tray->Tray()->MinimizeButton->PerformClick();
    // Minimising only posts the switch, so the small tray appears only once the queue is pumped.
    ASSERT_TRUE(WaitFor([&] { return SmallShown(); }));
    EXPECT_FALSE(LargeShown());

    small->SmallTray()->RestoreButton().PerformClick();
    ASSERT_TRUE(WaitFor([&] { return LargeShown(); }));
    EXPECT_FALSE(SmallShown());

    // And round again: the new large tray is wired as well.
    tray->Tray()->MinimizeButton->PerformClick();
    // The second minimise goes through the large tray that the restore created. This checks that
    // the newly created tray is wired too.
    ASSERT_TRUE(WaitFor([&] { return SmallShown(); }));
    EXPECT_FALSE(LargeShown());
}

}  // namespace
