// The axis description window: the countdown that closes it, the don't-show-again choice saved at
// once, and closing that a listener cancels or that comes twice.
#include <gtest/gtest.h>

#include "CommonControls/Panels/AxisDescriptionWindow.h"
#include "CommonControls/Panels/CommonControlsResources.h"
#include "CommonControls/Resources/Images.h"
#include "Toolkit/Application.h"
#include "Toolkit/Bitmap.h"
#include "support/Input.h"
#include "support/Render.h"
#include "support/TestClock.h"

#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace CommonControls::Panels {
namespace {

// The base class supplies the hand-driven time member, so a countdown tick happens only when a
// test calls Advance. The settings object is a process-wide instance, so SetUp and TearDown both
// put back a 10-second countdown and a shown window, and no test's choice reaches the next one.
class AxisDescriptionWindowTest : public TestSupport::ManualTimeTest {
protected:
    void SetUp() override {
        settings.SetAutoCloseTime(10000);
        settings.SetShowAxisDescriptionWindow(true);
    }
    void TearDown() override {
        settings.SetAutoCloseTime(10000);
        settings.SetShowAxisDescriptionWindow(true);
    }
    // A reference to the shared instance: every window built in these tests reads and writes these
    // same settings.
    Host::AxisDescriptionWindowSettings& settings = Host::AxisDescriptionWindowSettings::Instance();
};

// The first label shows whole seconds, autoCloseTime / 1000, rounded toward zero. For 2500 that
// gives 2, so the window survives tick 1 and closes on tick 2. 999 shows 0 and still waits one
// tick. A negative time also shows 0 and closes on the first tick.
TEST_F(AxisDescriptionWindowTest, CountsDownAndClosesOnTheTickThatReachesZero) {
    struct Case { int autoCloseTime; int closingTick; const char* firstText; };
    const Case cases[] = {
        {10000, 10, "あと10秒で閉じます。"},
        {2500, 2, "あと2秒で閉じます。"},
        {999, 1, "あと0秒で閉じます。"},
        {-3000, 1, "あと0秒で閉じます。"},  // a negative time counts from 0, not from -3
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.autoCloseTime);
        settings.SetAutoCloseTime(c.autoCloseTime);
        AxisDescriptionWindow window;
        window.Show();
        EXPECT_EQ(window.RemainTimeLabel().Text(), c.firstText);
        // Each tick before the closing one lowers RemainTime by one. For 10000, after tick 3 the
        // expected value is 10 - 3 = 7.
        for (int tick = 1; tick < c.closingTick; ++tick) {
            time.Advance(AxisDescriptionWindow::TimerInterval);
            ASSERT_FALSE(window.IsDisposed()) << "closed early on tick " << tick;
            EXPECT_EQ(window.RemainTime(), c.autoCloseTime / 1000 - tick);
        }
        time.Advance(AxisDescriptionWindow::TimerInterval);
        EXPECT_TRUE(window.IsDisposed());
        EXPECT_TRUE(window.Closing());
        // When closingTick is 1 the loop never ran, and the label text was already checked as
        // firstText at Show.
        if (c.closingTick > 1) {
            EXPECT_EQ(window.RemainTimeLabel().Text(), "あと0秒で閉じます。");
        }
    }
}

// Checking the box means "don't show again", so the setting is the inverse of the box. Each change
// raises SettingsSaving on its own, and no close is needed for the save.
TEST_F(AxisDescriptionWindowTest, TheCheckBoxSavesTheChoiceAtOnce) {
    int saves = 0;
    auto saving = settings.SettingsSaving.Subscribe([&](Toolkit::Object*, Toolkit::EventArgs&) { ++saves; });
    AxisDescriptionWindow window;
    window.Show();
    window.ShowWindowCheckBox().SetChecked(true);
    EXPECT_FALSE(settings.ShowAxisDescriptionWindow());
    EXPECT_EQ(saves, 1);
    window.ShowWindowCheckBox().SetChecked(false);
    EXPECT_TRUE(settings.ShowAxisDescriptionWindow());
    EXPECT_EQ(saves, 2);
    // Left to close by itself, the choice stays.
    window.ShowWindowCheckBox().SetChecked(true);
    // Ten intervals use up the default 10-second countdown. Once the window has closed by itself,
    // the last box state must still be in the settings.
    time.Advance(10 * AxisDescriptionWindow::TimerInterval);
    EXPECT_TRUE(window.IsDisposed());
    EXPECT_FALSE(settings.ShowAxisDescriptionWindow());
}

// Each of the three ways to close is refused once and then followed by each of the three ways,
// which gives nine windows. After a refusal the window must be alive, not marked as closing, and
// still counting down. Only then can a later timer run close it.
TEST_F(AxisDescriptionWindowTest, ACancelledCloseLeavesTheButtonEscAndTheCountdownWorking) {
    struct Case { const char* name; std::function<void(AxisDescriptionWindow&)> close; };
    const Case cases[] = {
        {"button", [](AxisDescriptionWindow& w) { w.CloseButton().PerformClick(); }},
        {"Esc", [](AxisDescriptionWindow& w) { TestSupport::Input::KeyDown(w, Toolkit::Keys::Escape); }},
        {"timer", [this](AxisDescriptionWindow&) { time.Advance(10 * AxisDescriptionWindow::TimerInterval); }},
    };
    for (const Case& refused : cases) {
        for (const Case& then : cases) {
            SCOPED_TRACE(std::string(refused.name) + " refused, then " + then.name);
            AxisDescriptionWindow window;
            // Only the first FormClosing is cancelled. Every later close request goes through.
            int refusals = 1;
            auto closing = window.FormClosing.Subscribe([&](Toolkit::Object*, Toolkit::FormClosingEventArgs& e) {
                if (refusals > 0) {
                    --refusals;
                    e.SetCancel(true);
                }
            });
            window.Show();
            refused.close(window);
            ASSERT_FALSE(window.IsDisposed());
            EXPECT_FALSE(window.Closing());
            EXPECT_TRUE(window.TimerRunning());
            then.close(window);
            EXPECT_TRUE(window.IsDisposed());
        }
    }
}

// The listener calls Close and clicks the close button while the first close is still running. The
// window must end disposed with its timer stopped.
TEST_F(AxisDescriptionWindowTest, ACloseAfterClosingBeganLeavesTheReleasedTimerAlone) {
    AxisDescriptionWindow window;
    int closings = 0;
    auto closing = window.FormClosing.Subscribe([&](Toolkit::Object*, Toolkit::FormClosingEventArgs&) {
        ++closings;
        window.Close();  // a listener asks again while the first close is under way
        window.CloseButton().PerformClick();
    });
    window.Show();
    window.CloseButton().PerformClick();
    EXPECT_TRUE(window.IsDisposed());
    EXPECT_FALSE(window.TimerRunning());
    // Time runs on for two full countdowns after disposal, so any tick still scheduled would fire
    // here. The re-entrant requests may or may not raise FormClosing again, so only a lower bound
    // on the count is checked.
    time.Advance(20 * AxisDescriptionWindow::TimerInterval);
    EXPECT_GE(closings, 1);
}

TEST_F(AxisDescriptionWindowTest, ShowsTheHostsPictureAndTextOnSeeThroughCorners) {
    AxisDescriptionWindow window;
    window.SetDescriptionImage(AxisDescriptionWindow::DefaultDescriptionImage());
    window.SetDescriptionText("横軸は列、縦軸は行、奥行きは日付です。");
    window.Show();
    // Pending events are processed so that layout and the text set above are applied before the
    // checks.
    Toolkit::Application::DoEvents();
    EXPECT_EQ(window.TitleLabel().Text(), "3Dビューの表示内容について");
    EXPECT_EQ(window.ClientSize(), Toolkit::Size(480, 270));
    auto picture = TestSupport::RenderControl(window);
    TestSupport::SaveArtifact(*picture, "axis_description_window");
    // The key-colour corners are see-through; the body is not.
    EXPECT_EQ(picture->GetPixel(0, 0).A(), 0);
    // (240, 135) is the centre of the 480 × 270 client area.
    EXPECT_EQ(picture->GetPixel(240, 135).A(), 255);

    // The close button's artwork has no lettering: its caption is drawn into its pictures.
    EXPECT_EQ(window.CloseButton().Text(), "閉じる");
    // The unlettered resource is the baseline. The caption drawn into the button's normal image
    // must change more than 20 pixels, at the same size.
    const auto bare = CommonControls::Resources::Images().GetBitmap("AxisDescriptionWindow/close_normal.png");
    const auto shown = window.CloseButton().NormalImage();
    ASSERT_TRUE(bare && shown);
    ASSERT_EQ(shown->Width(), bare->Width());
    ASSERT_EQ(shown->Height(), bare->Height());
    int lettered = 0;
    for (int y = 0; y < bare->Height(); ++y)
        for (int x = 0; x < bare->Width(); ++x) lettered += shown->GetPixel(x, y) != bare->GetPixel(x, y);
    EXPECT_GT(lettered, 20);
}

// Eight threads each record the address of the shared resources object, and every address must
// match the first. Unknown names give a null bitmap and an empty string instead of failing.
TEST(CommonControlsResourcesTest, OneSharedInstanceFromAnyThreadWithTheLibrarysEntries) {
    std::vector<CommonControlsResources*> seen(8, nullptr);
    std::vector<std::thread> threads;
    for (std::size_t i = 0; i < seen.size(); ++i)
        threads.emplace_back([&seen, i] { seen[i] = &CommonControlsResources::Resources(); });
    for (auto& t : threads) t.join();
    for (auto* instance : seen) EXPECT_EQ(instance, seen[0]);
    EXPECT_EQ(CommonControlsResources::GetStringResource("AxisDescriptionWindow.RemainTimeFormat"), "あと{0}秒で閉じます。");
    for (const char* name : {"zp-curmkl", "zp-curmkr"}) {
        auto marker = CommonControlsResources::GetBitmapResource(name);
        ASSERT_TRUE(marker) << name;
        EXPECT_EQ(marker->Width(), 8);
        EXPECT_EQ(marker->Height(), 8);
    }
    EXPECT_EQ(CommonControlsResources::GetBitmapResource("none"), nullptr);
    EXPECT_EQ(CommonControlsResources::GetStringResource("none"), "");
}

}  // namespace
}  // namespace CommonControls::Panels
