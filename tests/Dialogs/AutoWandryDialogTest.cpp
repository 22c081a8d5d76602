// The auto-browse dialog over a real grid view: start, stop, deferred close, exit and disposal while
// the worker runs, the popup, failures. Time is manual (animations finish at once) and no test
// sleeps: the holds call a scripted sleeper that acts in the middle of the show.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>
#include <stdexcept>
#include <functional>
#include <memory>
#include <vector>

#include "CommonControls/Dialogs/AutoWandryDialog.h"
#include "GridView3D/ControllerTestFixture.h"
#include "Host/Media/CaptionVisibility.h"
#include "Host/Services/AutoWandryPopupWindows.h"
#include "Toolkit/Application.h"
#include "Toolkit/RandomSource.h"
#include "Toolkit/Sleep.h"

namespace CommonControls::Testing {

namespace {

class RecordingScreenSaver : public IScreenSaverSwitch {
public:
    bool Inhibit(const std::string&) override {
        ++inhibits;
        return true;
    }
    void Release() override {
        ++releases;
        if (onRelease) onRelease();
    }
    int inhibits = 0;
    int releases = 0;
    std::function<void()> onRelease;
};

// The worker's pauses return at once unless the gate is shut; each pause of a hold (on the
// interface thread) runs onHold with its number, 1 for the first.
class ScriptedSleeper : public Toolkit::Sleeper {
public:
    void Sleep(int) override {
        if (!Toolkit::Application::IsUiThread()) {
            ++workerPauses;
            std::unique_lock lock(mutex);
            // Bounded, so that a broken close path fails the test instead of hanging it.
            opened.wait_for(lock, std::chrono::seconds(10), [&] { return !gateShut; });
            return;
        }
        ++holds;
        if (onHold) onHold(holds);
    }
    void ShutGate() {
        std::lock_guard lock(mutex);
        gateShut = true;
    }
    void OpenGate() {
        {
            std::lock_guard lock(mutex);
            gateShut = false;
        }
        opened.notify_all();
    }
    std::atomic<int> workerPauses{0};
    std::mutex mutex;
    std::condition_variable opened;
    bool gateShut = false;
    int holds = 0;
    std::function<void(int)> onHold;
};

// Ends the test process with a failure when the guarded scope has not ended in time.
class HangGuard {
public:
    HangGuard(std::chrono::seconds limit, std::string what)
        : m_thread([this, limit, what = std::move(what)] {
              std::unique_lock lock(m_mutex);
              if (m_ended.wait_for(lock, limit, [&] { return m_done; })) return;
              std::fprintf(stderr, "FAILED: %s did not end within %lld s (deadlock)\n", what.c_str(),
                           static_cast<long long>(limit.count()));
              std::fflush(stderr);
              std::_Exit(1);
          }) {}
    ~HangGuard() {
        {
            std::lock_guard lock(m_mutex);
            m_done = true;
        }
        m_ended.notify_all();
        m_thread.join();
    }
    HangGuard(const HangGuard&) = delete;
    HangGuard& operator=(const HangGuard&) = delete;

private:
    std::mutex m_mutex;
    std::condition_variable m_ended;
    bool m_done = false;
    std::thread m_thread;  // last: it reads the members above
};

class RecordingPopup : public Host::IAutoWandryPopupWindow {
public:
    Toolkit::Size PopupSize() const override { return {180, 180}; }
    void Show(Host::GridView3DItem& item, Toolkit::Size size, Toolkit::Point, Toolkit::Form*, double ratio) override {
        ++shows;
        shown = &item;
        lastSize = size;
        lastRatio = ratio;
        captionHiddenWhileShown = Host::CaptionVisibility::HideCaption(*item.MediaObject());
    }
    void Close() override { ++closes; }
    int shows = 0;
    int closes = 0;
    Host::GridView3DItem* shown = nullptr;
    Toolkit::Size lastSize;
    double lastRatio = 0;
    bool captionHiddenWhileShown = false;
};

}  // namespace

class AutoWandryDialogTest : public NavigationTest {
protected:
    void SetUp() override {
        NavigationTest::SetUp();
        Toolkit::Sleep::Install(sleeper);
        // The start table: table 2 of 4.
        Toolkit::RandomSource::Install(std::make_shared<Toolkit::ScriptedRandomSource>(std::vector<double>{0.5}));
    }
    void TearDown() override {
        Host::AutoWandryPopupWindows::Set(Host::ServiceManager::ActiveService(), nullptr);
        dialog.reset();
        for (int i = 0; i < 5; ++i) Toolkit::Application::DoEvents();
        Toolkit::Sleep::Install(nullptr);
        Toolkit::RandomSource::Install(nullptr);
        NavigationTest::TearDown();
    }

    AutoWandryDialog& MakeDialog(AutoWandryDialog::SearchCondition condition = {}) {
        dialog = std::make_unique<AutoWandryDialog>(*view, std::move(condition), screenSaver);
        return *dialog;
    }

    std::shared_ptr<ScriptedSleeper> sleeper = std::make_shared<ScriptedSleeper>();
    std::shared_ptr<RecordingScreenSaver> screenSaver = std::make_shared<RecordingScreenSaver>();
    std::unique_ptr<AutoWandryDialog> dialog;
};

TEST_F(AutoWandryDialogTest, StopInTheHoldEndsAtTheNextTickZoomsOutAndRestoresEverything) {
    Attach({4}, 2, 2);
    Controller().BringTableToFront(0);
    Library().Select(Table(1).Items()[0]->MediaObject());
    for (bool selectOnMove : {true, false}) {
        SCOPED_TRACE(selectOnMove ? "select on cursor move" : "no select on cursor move");
        view->SetSelectObjectOnCursorMove(selectOnMove);
        *screenSaver = RecordingScreenSaver();
        sleeper->holds = 0;
        AutoWandryDialog& d = MakeDialog();
        double cameraZInHold = 0;
        double itemZ = 0;
        Host::GridView3DItem* browsing = nullptr;
        sleeper->onHold = [&](int hold) {
            if (hold != 1) return;
            browsing = d.BrowsingItem();
            cameraZInHold = CameraPosition().Z;
            if (browsing) itemZ = static_cast<GridView3DZenfoldItem*>(browsing)->Position().Z;
            EXPECT_FALSE(view->SelectObjectOnCursorMove());
            EXPECT_EQ(screenSaver->inhibits, 1);
            d.StopButton->PerformClick();
        };
        d.ShowDialog();

        // The first item of the start table, seen from half the focal distance (ratio 2).
        ASSERT_NE(browsing, nullptr);
        EXPECT_EQ(browsing, Table(2).FindItemAtPhysicalPosition({0, 0}));
        EXPECT_DOUBLE_EQ(cameraZInHold, itemZ - F / 2);
        // The hold ended at the next tick; step 4 was left to the completion, which zoomed out.
        EXPECT_EQ(sleeper->holds, 1);
        EXPECT_EQ(d.BrowsingItem(), nullptr);
        EXPECT_DOUBLE_EQ(CameraPosition().Z, Home(2) - F);
        EXPECT_EQ(Controller().FrontTable(), &Table(2));
        EXPECT_TRUE(d.CanClose());
        EXPECT_FALSE(d.IsRunning());
        EXPECT_TRUE(d.StopClicked());
        EXPECT_EQ(view->SelectObjectOnCursorMove(), selectOnMove);
        EXPECT_EQ(screenSaver->inhibits, 1);
        EXPECT_EQ(screenSaver->releases, 1);
        EXPECT_TRUE(Library().SelectedObjectSet().Empty());
        dialog.reset();
    }
}

TEST_F(AutoWandryDialogTest, TitleCloseIsDeferredUntilTheWorkerEndsAndReleasesTheScreenSaverOnce) {
    Attach({4}, 2, 2);
    AutoWandryDialog& d = MakeDialog();
    int closings = 0;
    int closed = 0;
    // The worker may not end before the first close request has been handled.
    d.FormClosing += [&](Toolkit::Object*, Toolkit::FormClosingEventArgs&) {
        ++closings;
        sleeper->OpenGate();
    };
    d.FormClosed += [&](Toolkit::Object*, Toolkit::FormClosedEventArgs&) { ++closed; };
    bool runningAtRelease = false;
    screenSaver->onRelease = [&] { runningAtRelease = d.IsRunning(); };
    sleeper->onHold = [&](int hold) {
        if (hold != 1) return;
        sleeper->ShutGate();
        d.CloseButton->PerformClick();
    };
    EXPECT_EQ(d.ShowDialog(), Toolkit::DialogResult::Cancel);
    EXPECT_EQ(closings, 2);  // the request (refused) and the dialog's own close
    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(runningAtRelease);  // released at the first request, not at the end
    EXPECT_EQ(screenSaver->releases, 1);
    EXPECT_TRUE(d.StoppingLabel->Visible() || !d.Visible());
    EXPECT_FALSE(d.StopButton->Visible() && d.Visible());
}

TEST_F(AutoWandryDialogTest, DisposalInAStepNeitherDeadlocksNorLetsTheWorkerTouchTheDialogOrTheView) {
    Attach({4}, 2, 2);
    // A deadlock would hang the interface thread for good: end the run with a failure instead.
    HangGuard guard(std::chrono::seconds(60), "disposal of the auto-browse while its worker runs");
    // (Application::Exit cannot be driven here: it leaves Qt refusing every later event loop of the
    // test process.)
    struct Case {
        const char* name;
        bool destroy;
    };
    for (const Case& c : {Case{"dialog disposed in a step", false}, Case{"dialog destroyed in a step", true}}) {
        SCOPED_TRACE(c.name);
        *screenSaver = RecordingScreenSaver();
        sleeper->holds = 0;
        // The worker holds its condition until its work has returned.
        auto token = std::make_shared<int>(0);
        const std::weak_ptr<int> workerRuns = token;
        AutoWandryDialog& d = MakeDialog([token](const Host::MediaObjectBase&) { return true; });
        token.reset();
        Toolkit::Point3D cameraAtDisposal;
        sleeper->onHold = [&](int hold) {
            if (hold != 1) return;
            if (c.destroy) dialog.reset();
            else d.Dispose();
            cameraAtDisposal = CameraPosition();
        };
        EXPECT_EQ(d.ShowDialog(), Toolkit::DialogResult::Cancel);
        dialog.reset();
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!workerRuns.expired() && std::chrono::steady_clock::now() < deadline) Toolkit::Application::DoEvents();
        ASSERT_TRUE(workerRuns.expired()) << "the worker did not wind down";
        for (int i = 0; i < 5; ++i) Toolkit::Application::DoEvents();  // the queued join

        EXPECT_EQ(sleeper->holds, 1);  // no step ran after the disposal
        EXPECT_EQ(CameraPosition(), cameraAtDisposal);
        EXPECT_EQ(screenSaver->inhibits, 1);
        EXPECT_EQ(screenSaver->releases, 1);
        EXPECT_TRUE(view->SelectObjectOnCursorMove());
        // The disposal zoomed out of the item it found magnified.
        EXPECT_DOUBLE_EQ(CameraPosition().Z, Home(Controller().FrontTable()->GroupListIndex()) - F);
    }
}

TEST_F(AutoWandryDialogTest, EmptyModelClosesAtOnceWithoutTouchingTheView) {
    for (bool withModel : {false, true}) {
        SCOPED_TRACE(withModel ? "tables without items" : "no model");
        if (withModel) {
            model = view->CreateTableGroupList();
            auto& group = model->AddGroup(Host::GridView3DLayout(Host::AxisLayoutInfo::Uniform(2), Host::AxisLayoutInfo::Uniform(2)));
            group.AddTable(view->CreateTable({2, 2}, {2, 2}, 0, nullptr));
            view->AttachTableGroupList(model);
        }
        view->SetSelectObjectOnCursorMove(true);
        AutoWandryDialog& d = MakeDialog();
        EXPECT_EQ(d.ShowDialog(), Toolkit::DialogResult::Cancel);
        EXPECT_FALSE(d.IsRunning());
        EXPECT_EQ(screenSaver->inhibits, 0);
        EXPECT_TRUE(view->SelectObjectOnCursorMove());
        dialog.reset();
    }
}

TEST_F(AutoWandryDialogTest, WorkerFailureRestoresTheViewAsItWasAtLoad) {
    Attach({4}, 2, 2);
    Controller().BringTableToFront(1);
    const Toolkit::Point3D before = CameraPosition();
    int asked = 0;
    AutoWandryDialog& d = MakeDialog([&](const Host::MediaObjectBase&) -> bool {
        if (++asked == 2) throw std::runtime_error("condition failed");
        return true;
    });
    sleeper->onHold = [&](int hold) {
        if (hold == 1) Library().Select(Table(2).Items()[0]->MediaObject());
    };
    EXPECT_EQ(d.ShowDialog(), Toolkit::DialogResult::Cancel);
    EXPECT_EQ(Controller().FrontTable(), &Table(1));
    EXPECT_EQ(CameraPosition(), before);
    EXPECT_TRUE(Library().SelectedObjectSet().Empty());
    EXPECT_TRUE(d.CanClose());
    EXPECT_EQ(screenSaver->releases, 1);
}

TEST_F(AutoWandryDialogTest, PopupCoversTheMagnifiedItemAndIsClosedForEveryShow) {
    Attach({4}, 2, 2);
    auto popup = std::make_shared<RecordingPopup>();
    Host::AutoWandryPopupWindows::Set(Host::ServiceManager::ActiveService(), popup);
    AutoWandryDialog& d = MakeDialog();
    sleeper->onHold = [&](int hold) {
        if (hold == 6) d.StopButton->PerformClick();  // in the hold of the second item
    };
    d.ShowDialog();
    EXPECT_TRUE(d.ServiceHasPopupWindow());
    // 90-pixel items fill the 180-pixel popup at twice their size.
    EXPECT_DOUBLE_EQ(d.ItemMagnificationRatio(), 2.0);
    EXPECT_EQ(popup->lastSize, Toolkit::Size(180, 180));
    EXPECT_DOUBLE_EQ(popup->lastRatio, 2.0);
    EXPECT_EQ(popup->shows, 2);
    EXPECT_EQ(popup->closes, 2);
    EXPECT_TRUE(popup->captionHiddenWhileShown);
    for (const auto& item : Table(2).Items()) EXPECT_FALSE(Host::CaptionVisibility::HideCaption(*item->MediaObject()));
    EXPECT_EQ(popup->shown, Table(2).FindItemAtPhysicalPosition({1, 0}));
}

TEST_F(AutoWandryDialogTest, ReplacedModelStopsTheShowWithoutTouchingTheOldItems) {
    Attach({4}, 2, 2);
    AutoWandryDialog& d = MakeDialog();
    std::shared_ptr<Host::GridView3DTableGroupList> old;
    sleeper->onHold = [&](int hold) {
        if (hold != 1) return;
        old = model;
        model = BuildModel({2}, 2, 2);
        view->AttachTableGroupList(model);
        Controller().BringTableToFront(0);
    };
    EXPECT_EQ(d.ShowDialog(), Toolkit::DialogResult::Cancel);
    EXPECT_FALSE(d.IsRunning());
    EXPECT_EQ(d.BrowsingItem(), nullptr);
    EXPECT_EQ(Controller().FrontTable(), &Table(0));
    EXPECT_EQ(sleeper->holds, 4);  // the hold of the item of the old model ran out, then nothing more
}

}  // namespace CommonControls::Testing
