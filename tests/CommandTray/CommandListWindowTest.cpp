// The command tray window over a real service: rows following the registrations, check-all and
// column sorting, reordering by drag with the insertion mark and the edge auto-scroll (manual
// clock), placement restore and save, commands that fail, refreshes from other threads.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "CommonControls/CommandTray/CommandListWindow.h"
#include "CommonControls/CommandTray/CommandTrayGeometry.h"
#include "CommonControls/GridView3D/MediaObjectCollection.h"
#include "EventSpy.h"
#include "Host/Commands/CommandListItemManager.h"
#include "Host/Commands/CommandListWindowSettings.h"
#include "Host/Commands/Commands.h"
#include "Host/Commands/DelegateCommand.h"
#include "Host/Media/GeneratedMediaObject.h"
#include "Host/Services/ServiceManager.h"
#include "Input.h"
#include "Render.h"
#include "TestClock.h"
#include "Toolkit/Application.h"
#include "Toolkit/Exceptions.h"
#include "Toolkit/MessageBox.h"
#include "Toolkit/Screen.h"

using CommonControls::CommandListWindow;
using CommonControls::CommandTrayGeometry;
using CommonControls::ReadOnlyMediaObjectCollection;
using Host::MediaObjectPtr;
using namespace Toolkit;
namespace Input = TestSupport::Input;

namespace {

// Fixture that sets up, before any window exists, a named service with a command-list item manager
// and window settings. The service is added to the service manager and made its selected item, so
// a window built by Open takes its targets and settings from it. The fixture also makes five
// generated objects named "p0.jpg" to "p4.jpg". The base class supplies the manual clock `time`
// that the scroll tests advance.
class CommandTrayTest : public TestSupport::ManualTimeTest {
protected:
    void SetUp() override {
        service = std::make_shared<Host::ServiceBase>("写真");
        service->SetCommandListItemManager(std::make_shared<Host::CommandListItemManager>());
        settings = std::make_shared<Host::CommandListWindowSettings>();
        settings->SetCommandListWindowLocation({40, 30});
        // Tall enough for ten 64-pixel rows.
        settings->SetCommandListWindowSize({700, 800});
        service->SetCommandListWindowSettings(settings);
        Host::ServiceManager::Services().Add(service);
        Host::ServiceManager::Services().SetSelectedItem(service);
        // The object number is the digit at index 1 of each name, which is what Rows and
        // TargetOrder read back.
        for (int i = 0; i < 5; ++i) objects.push_back(Host::GeneratedMediaObject::Create(i, "p" + std::to_string(i) + ".jpg"));
    }
    // The window is disposed and dropped before the service leaves the manager, and pointer state
    // is reset so one test's drag cannot leak into the next.
    void TearDown() override {
        if (window) window->Dispose();
        window.reset();
        Input::Reset();
        Host::ServiceManager::Services().Remove(service.get());
    }

    // Replacing the unique_ptr destroys any earlier window, so the drop cases can open a fresh
    // window for each row set.
    CommandListWindow& Open() {
        window = std::make_unique<CommandListWindow>();
        window->Show();
        return *window;
    }
    Host::CommandTargets& Targets() { return service->CommandTargets(); }
    ListView& List() { return *window->CommandTargetListView; }

    // The rows as object numbers ("2 3 0 1 4").
    std::string Rows() {
        std::string out;
        // Takes character 1 of each row's text, so "p3.jpg" reads as "3" and a text of "stale"
        // reads as "t". This only works for single-digit names.
        for (int i = 0; i < List().Items().Count(); ++i) out += (i ? " " : "") + List().Items()[i].Text().substr(1, 1);
        return out;
    }
    std::string TargetOrder() {
        std::string out;
        // Same reading over the service's own target order, which lets a test check that rows and
        // targets agree after a sort or a drop.
        for (const auto& t : Targets().Targets()) out += (out.empty() ? "" : " ") + t->DisplayName().substr(1, 1);
        return out;
    }
    // Packs objects the way a drag from the grid carries them, as a read-only media object
    // collection.
    static std::shared_ptr<DataObject> Drag(std::vector<MediaObjectPtr> objs) {
        auto data = std::make_shared<DataObject>();
        data->SetData(ReadOnlyMediaObjectCollection(std::move(objs)));
        return data;
    }
    // A point on a row: its upper or lower half.
    Point On(int row, bool lower) {
        Rectangle r = List().GetItemRect(row);
        // x = 10 stays inside the first column. For a row at Y = 128 with height 64, the upper
        // point is y = 129 and the lower point is y = 190, just inside the row's edges.
        return {10, lower ? r.Y + r.Height - 2 : r.Y + 1};
    }

    std::shared_ptr<Host::ServiceBase> service;
    std::shared_ptr<Host::CommandListWindowSettings> settings;
    std::vector<MediaObjectPtr> objects;
    std::unique_ptr<CommandListWindow> window;
};

}  // namespace

TEST_F(CommandTrayTest, RowsFollowRegistrationsAndTakeTheirCheckFromTheService) {
    Targets().Register({objects[0], objects[1]});
    // Deselected before the window opens, so the row must take its unchecked state from the
    // service at creation.
    Targets().Deselect(objects[1].get());
    Open();
    EXPECT_EQ(Rows(), "0 1");
    EXPECT_TRUE(List().Items()[0].Checked());
    EXPECT_FALSE(List().Items()[1].Checked());
    EXPECT_EQ(List().Columns().Count(), 3);

    // Registering after Show must append rows live, with no explicit refresh.
    Targets().Register({objects[2], objects[3]});
    EXPECT_EQ(Rows(), "0 1 2 3");
    EXPECT_EQ(window->ItemCountValueLabel->Text(), "4");
    // Three of the four are checked: 0, 2 and 3. Object 1 is still deselected.
    EXPECT_EQ(window->CheckedItemCountValueLabel->Text(), "3");

    // A row is made once per registration and reused when the rows are rebuilt.
    ListViewItem* row2 = window->RowOf(objects[2].get());
    // Sorting rebuilds the rows. The pointer comparison shows the same row object comes back
    // instead of a new one.
    window->SortByColumn(0);
    EXPECT_EQ(window->RowOf(objects[2].get()), row2);

    // Unregistering a mix where one object has no row must neither throw nor disturb the other
    // rows.
    Targets().Unregister({objects[0], objects[4]});  // objects[4] has no row: skipped
    EXPECT_EQ(Rows(), "1 2 3");
    EXPECT_EQ(window->RowOf(objects[0].get()), nullptr);
    EXPECT_EQ(window->ItemCountValueLabel->Text(), "3");

    // Unchecking a row deselects its object on the service.
    List().Items()[1].SetChecked(false);
    EXPECT_FALSE(Targets().IsSelected(objects[2].get()));
    // The remaining rows are 1 (unchecked), 2 (now unchecked) and 3, so only one is checked.
    EXPECT_EQ(window->CheckedItemCountValueLabel->Text(), "1");
}

TEST_F(CommandTrayTest, CheckAllChecksEveryRowThenNoneAndRecountsOnce) {
    Open();
    // With no rows, toggling must leave the count at 0 rather than flipping an empty state.
    window->ToggleAllChecks();  // an empty list ignores the box
    EXPECT_EQ(window->CheckedItemCountValueLabel->Text(), "0");

    Targets().Register(objects);
    Targets().Deselect(objects[1].get());
    Targets().Deselect(objects[3].get());
    window->SortByColumn(1);  // rebuild: rows take the service's selection
    ASSERT_EQ(List().CheckedIndices().size(), 3u);

    // CountUpdates counts recounts of the checked label. Toggling five rows must recount exactly
    // once, not once per row.
    const int before = window->CountUpdates();
    window->ToggleAllChecks();
    EXPECT_EQ(window->CountUpdates() - before, 1);
    EXPECT_EQ(Targets().SelectedTargets().size(), 5u);
    EXPECT_EQ(window->CheckedItemCountValueLabel->Text(), "5");

    // When every row is already checked, the toggle clears them all and deselects every target on
    // the service.
    window->ToggleAllChecks();
    EXPECT_TRUE(Targets().SelectedTargets().empty());
    EXPECT_EQ(window->CheckedItemCountValueLabel->Text(), "0");
}

TEST_F(CommandTrayTest, ColumnClicksCycleTheOrderOfSortableColumnsOnly) {
    auto* manager = service->CommandListItemManager();
    // Registered out of order so that an ascending sort visibly changes the rows.
    Targets().Register({objects[2], objects[0], objects[4], objects[1], objects[3]});
    Open();
    struct Case {
        int column;
        Host::ColumnSortType before;
        Host::ColumnSortType after;
        const char* rows;
    };
    // Column 2 is made not to sort first.
    manager->SetOrderType(*manager->Headers()[2], Host::CommandListItemManager::NoSort);
    // A column cycles 1 → 2 (ascending) → 3 (descending) → 2 again. Column 2 was set to 0
    // (NoSort), so clicking it keeps the registration order "2 0 4 1 3". Each sort also reorders
    // the service's targets, which the TargetOrder check confirms.
    const Case cases[] = {
        {2, 0, 0, "2 0 4 1 3"},  // OrderType 0: nothing happens
        {0, 1, 2, "0 1 2 3 4"},
        {0, 2, 3, "4 3 2 1 0"},
        {0, 3, 2, "0 1 2 3 4"},
    };
    for (const Case& c : cases) {
        const ColumnHeader& header = List().Columns()[c.column];
        EXPECT_EQ(manager->OrderType(header), c.before);
        window->SortByColumn(c.column);
        EXPECT_EQ(manager->OrderType(header), c.after);
        EXPECT_EQ(Rows(), c.rows);
        EXPECT_EQ(TargetOrder(), c.rows);
    }
}

// LandingIndex subtracts the moved rows that sit above the insertion point. For insertion 4 with
// {0, 1}, both are above, so the landing index is 4 − 2 = 2. For insertion 2 with {4, 0}, only row
// 0 is above, giving 1. With no moved rows, the insertion index comes back unchanged.
TEST(CommandTrayGeometryTest, LandingIndexCountsTheMovedRowsAboveTheInsertion) {
    struct Case {
        int insertion;
        std::vector<int> moved;
        int landing;
    };
    for (const Case& c : {Case{4, {0, 1}, 2}, Case{5, {1}, 4}, Case{0, {3, 4}, 0}, Case{2, {4, 0}, 1}, Case{3, {}, 3}})
        EXPECT_EQ(CommandTrayGeometry::LandingIndex(c.insertion, c.moved), c.landing) << c.insertion;
}

TEST_F(CommandTrayTest, DropsReorderRegisterAndPlaceAtTheMark) {
    struct Case {
        const char* name;
        std::vector<int> dragged;
        int markRow;  // -1: below the last row
        bool lowerHalf;
        DragDropEffects allowed;
        int registeredFirst;  // how many of the five are targets before the drop
        const char* rows;
    };
    // Moving rows 0 and 1 after row 3 gives insertion 4 and landing 2, so "2 3 0 1 4". In the last
    // case, only 0 to 2 are registered. Dropping 3 and 4 on the lower half of row 0 registers them
    // and places them after it: "0 3 4 1 2".
    const Case cases[] = {
        {"rows 0, 1 after row 3", {0, 1}, 3, true, DragDropEffects::Move, 5, "2 3 0 1 4"},
        {"before row 1", {3}, 1, false, DragDropEffects::Move, 5, "0 3 1 2 4"},
        {"below the last row", {1}, -1, false, DragDropEffects::Move, 5, "0 2 3 4 1"},
        {"grid drop of registered objects", {4, 0}, 1, false, DragDropEffects::Copy, 5, "4 0 1 2 3"},
        {"grid drop with new objects", {3, 4}, 0, true, DragDropEffects::Copy, 3, "0 3 4 1 2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The old window is destroyed before the targets are cleared and re-registered, so each
        // case starts from a window built over exactly its own rows.
        window.reset();
        Targets().Unregister(Targets().Targets().ToVector());
        Targets().Register({objects.begin(), objects.begin() + c.registeredFirst});
        Open();
        std::vector<MediaObjectPtr> dragged;
        for (int i : c.dragged) dragged.push_back(objects[i]);
        // Five pixels under the last row's bottom is the empty area of the list, which counts as
        // "append at the end".
        Point at = c.markRow >= 0 ? On(c.markRow, c.lowerHalf) : Point{10, List().GetItemRect(c.registeredFirst - 1).Bottom() + 5};
        // A path of two equal points gives one hover that sets the mark, then the drop at the same
        // spot.
        DragDropEffects effect = Input::DropAlong(List(), {at, at}, Drag(dragged), c.allowed);
        EXPECT_NE(effect, DragDropEffects::None);
        EXPECT_EQ(Rows(), c.rows);
        EXPECT_EQ(TargetOrder(), c.rows);
        // After a drop, the mark is cleared, all five objects are rows, and the edge auto-scroll
        // is stopped.
        EXPECT_EQ(List().InsertionMark().Index(), -1);
        EXPECT_EQ(window->ItemCountValueLabel->Text(), "5");
        EXPECT_EQ(window->ScrollingDirection(), 0);
    }
}

TEST_F(CommandTrayTest, InsertionMarkFollowsTheRowMiddleAndLeavingClearsIt) {
    Targets().Register(objects);
    Open();
    auto data = Drag({objects[0]});
    struct Seen {
        int index;
        bool after;
    };
    std::vector<Seen> seen;
    // Upper half of row 2, then its lower half, then the lower half of row 4. The mark side flips
    // at the row's middle.
    const std::vector<Point> path{On(2, false), On(2, true), On(4, true)};
    // With drop set to false, the path ends with a leave instead of a drop. The callback runs once
    // per point, so three snapshots are taken.
    Input::DropAlong(List(), path, data, DragDropEffects::Move, /*drop=*/false, [&](int) {
        seen.push_back({List().InsertionMark().Index(), List().InsertionMark().AppearsAfterItem()});
    });
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].index, 2);
    EXPECT_FALSE(seen[0].after);
    EXPECT_EQ(seen[1].index, 2);
    EXPECT_TRUE(seen[1].after);
    EXPECT_EQ(seen[2].index, 4);
    EXPECT_TRUE(seen[2].after);
    // The leave must clear the mark, and the check below shows the order is untouched.
    EXPECT_EQ(List().InsertionMark().Index(), -1);
    EXPECT_EQ(Rows(), "0 1 2 3 4");  // a leave changes nothing

    // A foreign format is refused.
    auto text = std::make_shared<DataObject>();
    text->SetText("x");
    // Data holding only text has no media collection, so the list refuses it with None.
    EXPECT_EQ(Input::DropAlong(List(), {On(1, false)}, text, DragDropEffects::Copy), DragDropEffects::None);
}

TEST_F(CommandTrayTest, HoveringOnTheFirstVisibleRowScrollsUpOneRowPer500Ms) {
    std::vector<MediaObjectPtr> many;
    // Forty rows overflow the 800-pixel list, so there is room to scroll.
    for (int i = 0; i < 40; ++i) many.push_back(Host::GeneratedMediaObject::Create(i, "m" + std::to_string(i)));
    Targets().Register(many);
    Open();
    List().SetTopItem(&List().Items()[3]);
    ASSERT_EQ(window->FirstVisibleRow()->Index(), 3);
    // Taken while row 3 is at the top. The point stays at this client position, the top zone,
    // while rows scroll under it.
    const Point upper = On(3, false);
    std::vector<int> tops;
    std::vector<int> directions;
    // Rest on the upper half for 2.2 s, then move to the middle of the list.
    std::vector<Point> path(6, upper);
    // Row 6's position is measured before any scrolling, so this point lies in the middle of the
    // visible list, outside both edge zones.
    path.push_back({10, List().GetItemRect(6).Y + 1});
    // For steps 0 to 4, the direction is recorded and then the clock advances 500 ms before the
    // top row is read. Step 5 adds no time, and step 6 is the move out of the zone.
    Input::DropAlong(List(), path, Drag({many[0]}), DragDropEffects::Move, false, [&](int step) {
        directions.push_back(window->ScrollingDirection());
        if (step < 5) time.Advance(500);
        tops.push_back(List().TopItem()->Index());
    });
    // One row per tick until the top; the scroll index keeps counting below 0 without effect.
    EXPECT_EQ(tops[0], 2);
    EXPECT_EQ(tops[1], 1);
    EXPECT_EQ(tops[2], 0);
    EXPECT_EQ(tops[4], 0);
    EXPECT_EQ(directions[0], -1);
    EXPECT_EQ(directions.back(), 0);  // left the zone: stopped
    EXPECT_EQ(window->ScrollingDirection(), 0);
    EXPECT_EQ(window->ScrollingIndex(), -1);
    EXPECT_FALSE(window->ListViewScrollTimer.Enabled());
}

TEST_F(CommandTrayTest, HoveringBelowTheLastFullyVisibleRowScrollsDown) {
    std::vector<MediaObjectPtr> many;
    for (int i = 0; i < 40; ++i) many.push_back(Host::GeneratedMediaObject::Create(i, "m" + std::to_string(i)));
    Targets().Register(many);
    Open();
    // The last row whose bottom fits in the client area. A partly visible row below it does not
    // count.
    ListViewItem* last = window->LastFullyVisibleRow();
    ASSERT_NE(last, nullptr);
    const int lastIndex = last->Index();
    ASSERT_LT(lastIndex, 39);
    EXPECT_LT(last->Bounds().Bottom(), List().ClientSize().Height);
    const Point lower = On(lastIndex, true);
    Input::DropAlong(List(), {lower, lower}, Drag({many[0]}), DragDropEffects::Move, false, [&](int step) {
        if (step == 0) {
            EXPECT_EQ(window->ScrollingDirection(), 1);
            // 1000 ms at one row per 500 ms gives two ticks, so the last fully visible row moves
            // down by two.
            time.Advance(1000);
        }
    });
    EXPECT_EQ(window->LastFullyVisibleRow()->Index(), lastIndex + 2);
}

TEST(CommandTrayGeometryTest, StoredPlacementIsCentredWhenInvalidAndClampedIntoTheWorkingArea) {
    const Point invalid{-32000, -32000};
    const Size size{700, 400};
    struct Case {
        const char* name;
        Rectangle area;
        Point stored;
        Point expected;
    };
    // Centring on 1920×1040 gives ((1920 − 700)/2, (1040 − 400)/2) = (610, 320). Clamping lets
    // half the width hang off either side, so x runs from −350 to 1920 − 350 = 1570. The top never
    // goes above the area, so y = 0 while y can go as far down as 1040 − 200 = 840. On the second
    // monitor, centring gives 1920 + 290 = 2210 and 24 + 300 = 324.
    const Case cases[] = {
        {"invalid: centred", {0, 0, 1920, 1040}, invalid, {610, 320}},
        {"inside: kept", {0, 0, 1920, 1040}, {100, 200}, {100, 200}},
        {"far right and down", {0, 0, 1920, 1040}, {5000, 5000}, {1570, 840}},
        {"far left and up", {0, 0, 1920, 1040}, {-5000, -5000}, {-350, 0}},
        // A working area that does not start at 0 (a panel on top, a second monitor): the window
        // stays on that area instead of being pulled to the first monitor.
        {"second monitor", {1920, 0, 1280, 1024}, {2500, 300}, {2500, 300}},
        {"second monitor, invalid", {1920, 24, 1280, 1000}, invalid, {2210, 324}},
        {"below a top panel", {0, 30, 1920, 1010}, {100, 0}, {100, 30}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CommandTrayGeometry::RestoredLocation(c.stored, size, invalid, c.area), c.expected) << c.name;
    }
}

TEST_F(CommandTrayTest, PlacementIsRestoredAtLoadAndSavedOnClosingEvenWhenMinimised) {
    // The invalid location makes the window centre itself on the working area of its screen at
    // load.
    settings->SetCommandListWindowLocation(settings->InvalidCommandListWindowLocation());
    settings->SetCommandListWindowSize({640, 300});
    settings->SetCommandListWindowSplitterDistance(300);
    Open();
    const Rectangle area = Screen::FromControl(*window).WorkingArea();
    EXPECT_EQ(window->Location(), Point(area.X + (area.Width - 640) / 2, area.Y + (area.Height - 300) / 2));
    EXPECT_EQ(window->Size(), Size(640, 300));
    EXPECT_EQ(window->ViewSplitContainer->SplitterDistance(), 300);

    window->SetLocation({area.X + 20, area.Y + 10});
    window->SetWindowState(FormWindowState::Minimized);
    std::string header;
    // The sink receives the header state that the manager hands out when the window closes. It
    // stays empty otherwise.
    service->CommandListItemManager()->SetHeaderStateSink([&](const std::string& s) { header = s; });
    window->Close();
    // A minimised window stores Normal as its state, so it does not come back minimised.
    EXPECT_EQ(settings->CommandListWindowState(), FormWindowState::Normal);
    // Minimised: the location and size stored before stay (the invalid one here).
    EXPECT_EQ(settings->CommandListWindowLocation(), settings->InvalidCommandListWindowLocation());
    EXPECT_EQ(settings->CommandListWindowSize(), Size(640, 300));
    // Closing writes the settings exactly once.
    EXPECT_EQ(settings->SaveCount(), 1);
    EXPECT_FALSE(header.empty());
}

TEST_F(CommandTrayTest, PlacementOfANormalWindowIsSavedOnClosing) {
    Open();
    const Rectangle area = Screen::FromControl(*window).WorkingArea();
    window->SetLocation({area.X + 33, area.Y + 44});
    window->Close();
    EXPECT_EQ(settings->CommandListWindowLocation(), Point(area.X + 33, area.Y + 44));
    EXPECT_EQ(settings->CommandListWindowState(), FormWindowState::Normal);
}

TEST_F(CommandTrayTest, MinimisingRaisesWindowModeChanged) {
    Open();
    int raised = 0;
    auto s = window->WindowModeChanged.Subscribe([&](Object*, EventArgs&) { ++raised; });
    int frameEvents = 0;
    // Minimising through the tray's own button raises WindowModeChanged once and must not go
    // through WindowStateChanging.
    auto f = window->WindowStateChanging.Subscribe([&](Object*, CommonControls::WindowStateChangingEventArgs&) { ++frameEvents; });
    window->MinimizeButton->PerformClick();
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(frameEvents, 0);
}

TEST_F(CommandTrayTest, CommandsRunOnCheckedTargetsAndAFailureIsShownAndChangesNothing) {
    int runs = 0;
    std::size_t seenSelected = 0;
    // The command records how many targets were selected when it ran.
    service->Commands().Add(std::make_shared<Host::DelegateCommand>("実行", "説明", [&](Host::CommandTargets& t) {
        ++runs;
        seenSelected = t.SelectedTargets().size();
    }));
    service->Commands().Add(std::make_shared<Host::DelegateCommand>("失敗", "説明", [&](Host::CommandTargets&) {
        throw std::runtime_error("書き込めません");
    }));
    auto boxes = std::make_shared<RecordingMessageBoxPresenter>();
    // While the scope lives, message boxes are recorded instead of shown.
    MessageBoxPresenterScope scope(boxes);
    Open();
    // One button per command, in the order the commands were added.
    ASSERT_EQ(window->CommandButtonFlowLayoutPanel->Controls().Count(), 2);
    EXPECT_EQ(window->CommandButtonFlowLayoutPanel->Controls()[0].Text(), "実行");

    // Nothing registered: the no-target message, the command does not run.
    window->ExecuteCommand(*service->Commands().Items()[0]);
    // Releasing with nothing registered also puts up a box, which makes two calls in all. Only the
    // first is checked as the no-target message.
    window->ReleaseCheckedTargets();
    ASSERT_EQ(boxes->Calls().size(), 2u);
    EXPECT_EQ(boxes->Calls()[0].text, CommandListWindow::NoTargetMessage());
    EXPECT_EQ(boxes->Calls()[0].caption, "コマンドトレイ");
    EXPECT_EQ(runs, 0);

    Targets().Register({objects[0], objects[1]});
    Targets().Deselect(objects[1].get());
    // Only object 0 is checked, and the command sees exactly that one selected target.
    window->ExecuteCommand(*service->Commands().Items()[0]);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(seenSelected, 1u);

    // The thrown message is shown in a box, and the rows and the selection stay as they were.
    window->ExecuteCommand(*service->Commands().Items()[1]);
    ASSERT_EQ(boxes->Calls().size(), 3u);
    EXPECT_NE(boxes->Calls()[2].text.find("書き込めません"), std::string::npos);
    EXPECT_EQ(Rows(), "0 1");
    EXPECT_EQ(Targets().SelectedTargets().size(), 1u);

    // Release takes the checked rows out.
    window->ReleaseCheckedTargets();
    EXPECT_EQ(Rows(), "1");
    EXPECT_THROW(window->SelectCommand(nullptr), ArgumentNullException);
}

TEST_F(CommandTrayTest, RefreshFromAWorkerThreadIsCarriedToTheInterfaceThread) {
    Open();
    std::atomic<int> posted{0};
    // Each of the 100 iterations posts a text refresh and an image refresh from the worker thread
    // while the main thread is changing the rows.
    std::thread worker([&] {
        for (int i = 0; i < 100; ++i) {
            window->UpdateListViewItemText();
            window->UpdateListViewItemImageList();
            ++posted;
            std::this_thread::yield();
        }
    });
    // Rows are added while the worker's calls arrive.
    for (int round = 0; round < 20 || posted < 100; ++round) {
        if (round < 20) Targets().Register({Host::GeneratedMediaObject::Create(100 + round, "w" + std::to_string(round))});
        Application::DoEvents();
    }
    worker.join();
    Application::DoEvents();
    EXPECT_EQ(List().Items().Count(), 20);
    // A call posted before the window went away does nothing.
    std::thread late([&] { window->UpdateListViewItemText(); });
    late.join();
    window->Dispose();
    Application::DoEvents();
}

TEST_F(CommandTrayTest, ARefreshCarriedFromAWorkerThreadRewritesEveryRow) {
    Targets().Register({objects[0], objects[1]});
    Open();
    // Stale texts and a stale picture, as if the objects had changed since the rows were made.
    for (int i = 0; i < 2; ++i) List().Items()[i].SubItems()[0].SetText("stale");
    const int picture = List().Items()[1].ImageIndex();
    ASSERT_GE(picture, 0);
    // Swaps in an 8×8 bitmap that no longer matches the object's thumbnail.
    window->ThumbnailImageList.Set(picture, std::make_shared<Bitmap>(8, 8));

    std::thread text([&] { window->UpdateListViewItemText(); });
    text.join();
    // The worker's call only posts. The rows still read stale until DoEvents runs it on the
    // interface thread.
    EXPECT_EQ(Rows(), "t t") << "nothing may change before the interface thread serves the call";
    Application::DoEvents();
    EXPECT_EQ(Rows(), "0 1");

    std::thread images([&] { window->UpdateListViewItemImageList(); });
    images.join();
    Application::DoEvents();
    // The list holds a copy at its own size, not the thumbnail (which the grid may let go of).
    const std::shared_ptr<Bitmap> copy = window->ThumbnailImageList.Original(picture);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetSize(), window->ThumbnailImageList.ImageSize());
    // The image list's bitmap has the list's image size and is a different object from the grid's
    // current thumbnail.
    EXPECT_NE(copy, objects[1]->ThumbnailSource()->CurrentThumbnail());
    // Nothing changed since: the copy stays.
    window->UpdateListViewItemImageList();
    EXPECT_EQ(window->ThumbnailImageList.Original(picture), copy);
}

TEST_F(CommandTrayTest, AnUnregisteredRowLetsGoOfItsPicture) {
    Targets().Register({objects[0], objects[1]});
    Open();
    const int gone = window->RowOf(objects[0].get())->ImageIndex();
    const int kept = window->RowOf(objects[1].get())->ImageIndex();
    ASSERT_GE(gone, 0);
    ASSERT_GE(kept, 0);
    const std::shared_ptr<Bitmap> keptPicture = window->ThumbnailImageList.Original(kept);
    // A weak reference, so the test can see whether the list still holds the bitmap.
    std::weak_ptr<Bitmap> released = window->ThumbnailImageList.Original(gone);
    Targets().Unregister({objects[0]});
    // Unregistering must free the gone row's bitmap. The kept row keeps both its bitmap and its
    // image index.
    EXPECT_TRUE(released.expired());
    EXPECT_EQ(window->ThumbnailImageList.Original(kept), keptPicture);
    EXPECT_EQ(List().Items()[0].ImageIndex(), kept);
    // Registered again: a new row with its own picture.
    Targets().Register({objects[0]});
    const int again = window->RowOf(objects[0].get())->ImageIndex();
    ASSERT_GE(again, 0);
    // A new registration gets a new picture at the list's image size.
    EXPECT_EQ(window->ThumbnailImageList.Original(again)->GetSize(), window->ThumbnailImageList.ImageSize());
}

TEST_F(CommandTrayTest, DropsOnTheWindowRegisterSupportedObjects) {
    Open();
    // The filter rejects objects[4] only.
    service->CommandTargets().SetSupportedObjectFilter([&](const Host::MediaObjectBase& o) { return &o != objects[4].get(); });
    // The window's own margin, left of the split view.
    EXPECT_EQ(Input::Drop(*window, {5, 200}, Drag({objects[4]})), DragDropEffects::None);
    EXPECT_NE(Input::Drop(*window, {5, 200}, Drag({objects[4], objects[2]})), DragDropEffects::None);
    EXPECT_EQ(Rows(), "2");
}

TEST(CommandTrayGeometryTest, HeaderLookFollowsPointerCursorAndPress) {
    using Look = CommandTrayGeometry::HeaderLook;
    const Rectangle first{0, 0, 100, 20};
    const Rectangle next{100, 0, 80, 20};
    const Rectangle box{2, 3, 13, 13};
    struct Case {
        const char* name;
        Point p;
        bool defaultCursor;
        bool pressed;
        Look expected;
    };
    // A press on the check box shows Hot, not Pressed. A resize cursor near the first column's
    // right edge, or in the next column's left half, shows Hot because it points at the first
    // column's divider. With the default cursor, the same point in the next column shows Normal.
    const Case cases[] = {
        {"pressed on the box", {5, 5}, true, true, Look::Hot},
        {"pressed elsewhere", {50, 5}, true, true, Look::Pressed},
        {"pointer inside", {50, 5}, true, false, Look::Hot},
        {"resize cursor, right half", {97, 5}, false, false, Look::Hot},
        {"resize cursor, left half", {10, 5}, false, false, Look::Normal},
        {"resize cursor in the next column's left half", {102, 5}, false, false, Look::Hot},
        {"default cursor in the next column", {102, 5}, true, false, Look::Normal},
        {"outside", {300, 5}, true, false, Look::Normal},
    };
    for (const Case& c : cases) {
        CommandTrayGeometry::HeaderPointer pointer{c.p, c.defaultCursor, c.pressed};
        EXPECT_EQ(CommandTrayGeometry::ColumnHeaderLook(pointer, first, next, box), c.expected) << c.name;
    }
    // An empty next rectangle means there is no following column, so the resize case in its left
    // half falls back to Normal.
    CommandTrayGeometry::HeaderPointer last{{102, 5}, false, false};
    EXPECT_EQ(CommandTrayGeometry::ColumnHeaderLook(last, first, {}, box), Look::Normal);
}

TEST_F(CommandTrayTest, Screenshots) {
    service->Commands().Add(std::make_shared<Host::DelegateCommand>("フォルダへコピー", "", [](Host::CommandTargets&) {}));
    service->Commands().Add(std::make_shared<Host::DelegateCommand>("ゴミ箱へ移動", "", [](Host::CommandTargets&) {}));
    Open();
    auto empty = TestSupport::RenderControl(*window);
    TestSupport::SaveArtifact(*empty, "command-tray-empty");
    Targets().Register(objects);
    Targets().Deselect(objects[1].get());
    // The mark is placed after row 2 by hand, only so it appears in the capture.
    List().InsertionMark().SetIndex(2);
    List().InsertionMark().SetAppearsAfterItem(true);
    auto some = TestSupport::RenderControl(*window);
    TestSupport::SaveArtifact(*some, "command-tray-mark");
    List().InsertionMark().SetIndex(-1);
    // Object 1 is unchecked, so the toggle checks every row for the last capture.
    window->ToggleAllChecks();
    auto all = TestSupport::RenderControl(*window);
    TestSupport::SaveArtifact(*all, "command-tray-all-checked");
    // The header check box is 13 pixels wide, the same as the box rectangle in the header look
    // test.
    EXPECT_EQ(window->CheckBoxRect().Width, 13);
}
