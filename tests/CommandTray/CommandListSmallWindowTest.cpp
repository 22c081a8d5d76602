// The small command tray: it follows the service's targets, unregisters the highlighted thumbnails
// (button and Delete), accepts dropped thumbnails, shows a placeholder until a picture arrives,
// places itself from the service's settings, confines the pointer while it is dragged, and keeps
// its size across a skin change.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

#include "CommonControls/CommandTray/CommandListSmallWindow.h"
#include "CommonControls/CommandTray/CommandListSmallWindowGeometry.h"
#include "CommonControls/GridView3D/MediaObjectCollection.h"
#include "Host/Media/GeneratedMediaObject.h"
#include "Host/Commands/CommandListWindowSettings.h"
#include "Host/Services/ServiceManager.h"
#include "Host/Skins/SkinManager.h"
#include "Toolkit/Cursor.h"
#include "Toolkit/DragDrop.h"
#include "Toolkit/Graphics.h"
#include "Toolkit/MessageBox.h"
#include "Toolkit/Screen.h"
#include "support/Input.h"
#include "support/Render.h"
#include "support/UniqueTempDir.h"

namespace CommonControls {
namespace {

using Host::MediaObjectPtr;
using Toolkit::Keys;
using Toolkit::Point;
using Toolkit::Rectangle;
using Toolkit::Size;
namespace Input = TestSupport::Input;

// A thumbnail that is "loading" until the test delivers it.
class PendingThumbnailSource : public Host::IThumbnailSource {
public:
    // Both accessors return the same picture, which stays null until Deliver. Until then the
    // object looks like it is still loading.
    std::shared_ptr<Toolkit::Bitmap> CurrentThumbnail() const override { return m_picture; }
    std::shared_ptr<Toolkit::Bitmap> RequestThumbnail() override { return m_picture; }
    void ReleaseThumbnail() override {}
    bool IsThumbnailLoaded() const override { return m_picture != nullptr; }
    // Delivers a 48 x 48 picture of one colour; the tray is expected to shrink it to 32 x 32.
    void Deliver(Toolkit::Color color) {
        m_picture = std::make_shared<Toolkit::Bitmap>(48, 48);
        Toolkit::Graphics::FromImage(*m_picture)->Clear(color);
    }

private:
    std::shared_ptr<Toolkit::Bitmap> m_picture;
};

// Numbers the objects first .. first + count - 1; for example, Objects(5) gives 1..5.
std::vector<MediaObjectPtr> Objects(int count, int first = 1) {
    std::vector<MediaObjectPtr> objects;
    for (int i = 0; i < count; ++i) objects.push_back(Host::GeneratedMediaObject::Create(first + i));
    return objects;
}

// Casts every object to GeneratedMediaObject, so it is only for objects made by
// GeneratedMediaObject::Create.
std::vector<int> Numbers(const std::vector<MediaObjectPtr>& objects) {
    std::vector<int> numbers;
    for (const auto& o : objects) numbers.push_back(static_cast<Host::GeneratedMediaObject&>(*o).Number());
    return numbers;
}

// An active service with placement settings, removed again afterwards (Services() is global).
class SmallTrayTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The settings are attached before the service is added and selected, so a window opened
        // later finds them on the active service.
        service->SetCommandListWindowSettings(settingsHolder);
        Host::ServiceManager::Services().Add(service);
        Host::ServiceManager::Services().SetSelectedItem(service);
        // Each CommandTargetUnregistered event is recorded as one batch of object numbers. The
        // subscription is kept in `unregistered` so that it stays alive for the whole test.
        unregistered = manager.CommandTargetUnregistered.Subscribe(
            [this](Toolkit::Object*, Host::CommandTargetEventArgs& e) { unregisteredBatches.push_back(Numbers(e.TargetObjects())); });
        // Counts saves instead of writing the settings anywhere.
        settings.SetSaveAction([this](const Host::CommandListWindowSettings&) { ++saveCount; });
        skins.SetEchoWarnings(false);
    }
    void TearDown() override {
        Input::Reset();
        // Clears any pointer confinement a drag left behind, so a failing test does not keep the
        // cursor clipped.
        Toolkit::Cursor::SetClip({});
        Host::ServiceManager::Services().Remove(service.get());
    }
    std::unique_ptr<CommandListSmallWindow> Open() {
        auto window = std::make_unique<CommandListSmallWindow>(skins);
        TestSupport::ShowAndExpose(*window);
        return window;
    }
    // Thumbnail cells are 40 pixels square, 6 to a row, starting 2 pixels in. Index 4 gives (182,
    // 22) and index 7 gives (62, 62).
    Point CellCentre(int index) const { return {2 + (index % 6) * 40 + 20, 2 + (index / 6) * 40 + 20}; }

    std::shared_ptr<Host::ServiceBase> service = std::make_shared<Host::ServiceBase>("写真");
    std::shared_ptr<Host::CommandListWindowSettings> settingsHolder = std::make_shared<Host::CommandListWindowSettings>();
    // A reference into settingsHolder. It is declared after the holder so that it binds to an
    // already-built object.
    Host::CommandListWindowSettings& settings = *settingsHolder;
    Host::ServiceManager manager;
    Host::SkinManager skins;
    Toolkit::Subscription unregistered;
    std::vector<std::vector<int>> unregisteredBatches;
    int saveCount = 0;
};

TEST_F(SmallTrayTest, FollowsTheTargetsAndEnablesUnregisterOnlyWithItems) {
    const auto objects = Objects(3);
    service->CommandTargets().Register({objects[0]});
    auto window = Open();
    EXPECT_EQ(window->ThumbnailListView().Items().Count(), 1) << "filled from the targets at load";
    EXPECT_TRUE(window->UnregisterButton().Enabled());

    // objects[0] is already registered and gets no second item. objects[1] and objects[2] are
    // appended in the given order, so item 2 is objects[2].
    service->CommandTargets().Register({objects[1], objects[2], objects[0]});
    ASSERT_EQ(window->ThumbnailListView().Items().Count(), 3);
    EXPECT_EQ(window->ThumbnailListView().Items()[2]->Tag().has_value(), true);
    EXPECT_EQ(std::any_cast<MediaObjectPtr>(window->ThumbnailListView().Items()[2]->Tag()), objects[2]);

    service->CommandTargets().Unregister(objects);
    EXPECT_EQ(window->ThumbnailListView().Items().Count(), 0);
    EXPECT_FALSE(window->UnregisterButton().Enabled());
    // An unregistered object no longer has an item.
    EXPECT_EQ(window->ItemOf(objects[0].get()), nullptr);

    // A registration again comes back with a fresh item.
    service->CommandTargets().Register({objects[0]});
    EXPECT_EQ(window->ThumbnailListView().Items().Count(), 1);
    EXPECT_TRUE(window->UnregisterButton().Enabled());
}

TEST_F(SmallTrayTest, DeleteAnywhereUnregistersTheHighlightedThumbnailsInSelectionOrder) {
    // The case lists the cells ctrl-clicked in order, the control that receives Delete, and the
    // expected event batches. Cells 4 and 1 hold objects 5 and 2, so the batch is {5, 2} in click
    // order.
    struct Case { const char* name; std::vector<int> ctrlClicked; std::function<Toolkit::Control&(CommandListSmallWindow&)> keyTarget;
                  std::vector<std::vector<int>> expected; };
    const std::vector<Case> cases = {
        {"two selected, key in the view", {4, 1}, [](CommandListSmallWindow& w) -> Toolkit::Control& { return w.ThumbnailListView(); },
         {{5, 2}}},
        {"two selected, key on a frame panel", {0, 3}, [](CommandListSmallWindow& w) -> Toolkit::Control& { return w.Panel("LeftTopPanel"); },
         {{1, 4}}},
        {"none selected", {}, [](CommandListSmallWindow& w) -> Toolkit::Control& { return w.ThumbnailListView(); }, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A recording presenter stands in for message boxes, so any box the tray shows is recorded
        // as a call rather than shown; none is expected.
        auto presenter = std::make_shared<Toolkit::RecordingMessageBoxPresenter>();
        Toolkit::MessageBoxPresenterScope scope(presenter);
        unregisteredBatches.clear();
        const auto objects = Objects(5);
        service->CommandTargets().Register(objects);
        auto window = Open();
        for (int index : c.ctrlClicked) Input::Click(window->ThumbnailListView(), CellCentre(index), Toolkit::MouseButtons::Left, Keys::Control);
        Input::KeyPress(c.keyTarget(*window), Keys::Delete);
        EXPECT_EQ(unregisteredBatches, c.expected);
        // Exactly the selected thumbnails disappear: with nothing selected, all 5 stay and no
        // event is raised.
        EXPECT_EQ(window->ThumbnailListView().Items().Count(), 5 - int(c.ctrlClicked.size()));
        EXPECT_TRUE(presenter->Calls().empty());
        // The fixture is shared by all cases, so each case closes its window and unregisters its
        // objects before the next one.
        window->Close();
        Input::Reset();
        service->CommandTargets().Unregister(objects);
    }
}

TEST_F(SmallTrayTest, TheUnregisterButtonWorksOnTheHighlightedNotTheCheckedTargets) {
    const auto objects = Objects(3);
    service->CommandTargets().Register(objects);  // all checked (selected) in the service
    auto window = Open();
    // A plain click selects only cell 1 (object 2), although the service holds all three as
    // selected targets.
    Input::Click(window->ThumbnailListView(), CellCentre(1));
    window->UnregisterButton().PerformClick();
    EXPECT_EQ(unregisteredBatches, (std::vector<std::vector<int>>{{2}}));
    EXPECT_EQ(window->ThumbnailListView().Items().Count(), 2);
}

TEST_F(SmallTrayTest, DroppedThumbnailsAreRegisteredWhenTheServiceSupportsThem) {
    auto window = Open();
    const auto objects = Objects(2);
    auto data = std::make_shared<Toolkit::DataObject>();
    data->SetData(ReadOnlyMediaObjectCollection(objects));
    // A filter that rejects every object makes a drop on a frame panel return None and add
    // nothing.
    service->CommandTargets().SetSupportedObjectFilter([](const Host::MediaObjectBase&) { return false; });
    EXPECT_EQ(Input::Drop(window->Panel("LeftTopPanel"), {10, 10}, data), Toolkit::DragDropEffects::None);
    EXPECT_EQ(window->ThumbnailListView().Items().Count(), 0);

    // A null filter accepts every object, so a drop on the list view copies both objects in.
    service->CommandTargets().SetSupportedObjectFilter(nullptr);
    EXPECT_EQ(Input::Drop(window->ThumbnailListView(), {30, 30}, data), Toolkit::DragDropEffects::Copy);
    EXPECT_EQ(window->ThumbnailListView().Items().Count(), 2);

    auto text = std::make_shared<Toolkit::DataObject>();
    text->SetText("not thumbnails");
    // Data that holds only text, with no media objects, is refused.
    EXPECT_EQ(Input::Drop(window->ThumbnailListView(), {30, 30}, text), Toolkit::DragDropEffects::None);
}

TEST_F(SmallTrayTest, ATargetWithoutItsPictureShowsAPlaceholderUntilItArrives) {
    auto object = Host::GeneratedMediaObject::Create(7);
    auto source = std::make_shared<PendingThumbnailSource>();
    object->SetThumbnailSource(source);
    auto window = Open();
    // Registered after the window is open, so the item comes from the registration event rather
    // than from the load.
    service->CommandTargets().Register({object});
    ImageListViewItem* item = window->ItemOf(object.get());
    ASSERT_NE(item, nullptr);
    ASSERT_NE(item->Image(), nullptr) << "an item the view can draw";
    EXPECT_TRUE(window->ShowsPlaceholder(object.get()));
    // Refreshing while the source has no picture keeps the placeholder.
    window->UpdateListViewItemImageList();
    EXPECT_TRUE(window->ShowsPlaceholder(object.get())) << "still loading";

    source->Deliver(Toolkit::Color::FromArgb(200, 40, 40));
    window->UpdateListViewItemImageList();
    EXPECT_FALSE(window->ShowsPlaceholder(object.get()));
    // The 48 x 48 delivered picture is shown at 32 x 32 with its colour kept.
    EXPECT_EQ(item->Image()->GetSize(), Size(32, 32));
    EXPECT_EQ(item->Image()->GetPixel(10, 10), Toolkit::Color::FromArgb(200, 40, 40));
}

TEST_F(SmallTrayTest, PlacementFromTheServiceSettingsAndSavedOnClose) {
    // A throwaway window is used only to find its screen's working area.
    const Rectangle area = Toolkit::Screen::FromControl(CommandListSmallWindow(skins)).WorkingArea();
    struct Case { const char* name; Point stored; Size size; Point expected; };
    const Case cases[] = {
        {"nothing stored: centred", Host::CommandListWindowSettings::kInvalidLocation, {300, 160},
         {area.X + (area.Width - 300) / 2, area.Y + (area.Height - 160) / 2}},
        {"far left and above", {-5000, -5000}, {300, 160}, {area.X - 150, area.Y}},
        {"far right and below", {99999, 99999}, {300, 160}, {area.Right() - 150, area.Bottom() - 80}},
        {"inside", {area.X + 40, area.Y + 30}, {260, 140}, {area.X + 40, area.Y + 30}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        settings.SetCommandListSmallWindowLocation(c.stored);
        settings.SetCommandListSmallWindowSize(c.size);
        auto window = Open();
        EXPECT_EQ(window->Location(), c.expected);
        EXPECT_EQ(window->Size(), c.size);
        window->SetLocation({area.X + 11, area.Y + 12});
        window->SetSize({280, 150});
        const int before = saveCount;
        // Closing saves exactly once and stores the location and size in effect at that moment.
        window->CloseButton().PerformClick();
        EXPECT_EQ(saveCount, before + 1);
        EXPECT_EQ(settings.CommandListSmallWindowLocation(), Point(area.X + 11, area.Y + 12));
        EXPECT_EQ(settings.CommandListSmallWindowSize(), Size(280, 150));
    }
}

TEST(SmallTrayGeometryTest, PlacementKeepsTheWorkingAreasOrigin) {
    // A second monitor right of the first: a stored place there stays there, clamped to that area.
    const Rectangle second(1920, 0, 1280, 1000);
    // The minimum point marks a location that was never stored.
    const Point invalid(INT32_MIN, INT32_MIN);
    struct Case { Point stored; Point expected; };
    const Case cases[] = {
        {{2000, 100}, {2000, 100}},
        {invalid, {1920 + (1280 - 350) / 2, (1000 - 186) / 2}},
        {{0, 0}, {1920 - 175, 0}},
        {{9000, 9000}, {1920 + 1280 - 175, 1000 - 93}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CommandListSmallWindowGeometry::Placement(c.stored, {350, 186}, invalid, second), c.expected);
    }
    // An area lower than half the window: the top wins.
    EXPECT_EQ(CommandListSmallWindowGeometry::Placement({0, 500}, {350, 400}, invalid, {0, 0, 800, 150}).Y, 0);
}

TEST_F(SmallTrayTest, DraggingAnyFramePanelConfinesThePointerTheSameWay) {
    auto window = Open();
    const Rectangle area = Toolkit::Screen::FromControl(*window).WorkingArea();
    for (const char* name : {"LeftTopPanel", "RightTopPanel", "LeftBottomPanel", "ListViewAreaPanel"}) {
        SCOPED_TRACE(name);
        Toolkit::Control& panel = window->Panel(name);
        const Point inPanel{5, 5};
        // The grab point in window coordinates; the clip is the allowed range of the window's left
        // edge, shifted by this point.
        const Point inWindow = window->PointToClient(panel.PointToScreen(inPanel));
        Input::Press(panel, inPanel);
        EXPECT_TRUE(window->IsMovingWindow());
        const Rectangle clip = Toolkit::Cursor::Clip();
        EXPECT_EQ(clip, CommandListSmallWindowGeometry::DragClip(inWindow, window->Size(), area));
        // The window's left edge can go from area left - width / 2 to area right - width / 2.
        EXPECT_EQ(clip.X - inWindow.X, area.X - window->Width() / 2);
        EXPECT_EQ(clip.Right() - inWindow.X, area.Right() - window->Width() / 2);
        Input::Release(panel, inPanel);
        EXPECT_FALSE(window->IsMovingWindow());
        EXPECT_FALSE(Toolkit::Cursor::IsClipped());
    }
    // The resize corner resizes instead of moving.
    Input::Press(window->Panel("ResizePanel"), {50, 20});
    EXPECT_FALSE(window->IsMovingWindow());
    EXPECT_TRUE(window->IsResizingWindow());
    Input::Release(window->Panel("ResizePanel"), {50, 20});
}

TEST_F(SmallTrayTest, ASkinChangeKeepsTheSizeAndRestoreAsksForTheLargeTray) {
    TestSupport::UniqueTempDir dir;
    namespace fs = std::filesystem;
    for (const char* name : {"a", "b"}) {
        fs::create_directories(dir / name);
        // Two skins, a and b. Each sets its own panel colour and the same ClientSize of 400, 300.
        std::ofstream(dir / name / "skin.txt") << "Name = " << name << "\n";
        std::ofstream(dir / name / "CommandListSmallWindow.skin")
            << "LeftTopPanel.BackColor = " << (name[0] == 'a' ? "#204060" : "#602040") << "\n$this.ClientSize = 400, 300\n";
    }
    skins.LoadSkins({dir.Path()});
    auto window = Open();
    EXPECT_EQ(window->Panel("LeftTopPanel").BackColor(), Toolkit::Color::FromArgb(0x20, 0x40, 0x60));
    // The user's size must survive the skin change, even though the new skin sets ClientSize 400,
    // 300.
    window->SetSize({300, 170});
    skins.SetSelectedSkin(skins.Skins()[1]);
    EXPECT_EQ(window->Panel("LeftTopPanel").BackColor(), Toolkit::Color::FromArgb(0x60, 0x20, 0x40));
    EXPECT_EQ(window->Size(), Size(300, 170));
    EXPECT_TRUE(window->Visible());

    int modeChanges = 0;
    // Restore must raise WindowModeChanged once, with the window as sender.
    auto sub = window->WindowModeChanged.Subscribe([&](Toolkit::Object* sender, Toolkit::EventArgs&) {
        EXPECT_EQ(sender, window.get());
        ++modeChanges;
    });
    window->RestoreButton().PerformClick();
    EXPECT_EQ(modeChanges, 1);
}

TEST_F(SmallTrayTest, TheFrameIsSeeThroughOutsideItsRoundedCornersAndThumbnailsHaveNoHoles) {
    // Thumbnails of the key colour itself: the view nudges them, so no pixel of them is see-through.
    std::vector<MediaObjectPtr> objects;
    for (int i = 0; i < 8; ++i) {
        auto object = Host::GeneratedMediaObject::Create(i + 1);
        auto source = std::make_shared<PendingThumbnailSource>();
        // The third thumbnail (i == 2) is painted in the tray's key colour itself. The others get
        // distinct colours that never equal it.
        source->Deliver(i == 2 ? CommandListSmallWindow::TransparentKey : Toolkit::Color::FromArgb(60 + 20 * i, 120, 200 - 15 * i));
        object->SetThumbnailSource(source);
        objects.push_back(object);
    }
    service->CommandTargets().Register(objects);
    auto window = Open();
    // Selects cell 1, then adds cell 4 with Ctrl, so the screenshot shows a multiple selection.
    Input::Click(window->ThumbnailListView(), CellCentre(1));
    Input::Click(window->ThumbnailListView(), CellCentre(4), Toolkit::MouseButtons::Left, Keys::Control);
    auto shot = TestSupport::RenderControl(*window);
    TestSupport::SaveArtifact(*shot, "command-list-small-window");
    // The rendering already cuts the key colour out: see-through pixels come back transparent.
    const auto seeThrough = [&](int x, int y) {
        const Toolkit::Color c = shot->GetPixel(x, y);
        return c.A() == 0 || c == CommandListSmallWindow::TransparentKey;
    };
    EXPECT_TRUE(seeThrough(0, 0)) << "the rounded corner";
    EXPECT_TRUE(seeThrough(shot->Width() - 1, shot->Height() - 1));
    // The third thumbnail (key colour) is drawn one step off it.
    const Point third{29 + 2 + 2 * 40 + 20, 7 + 2 + 20};
    // The key-coloured thumbnail must come out as this fixed colour, not as the key, so it cannot
    // turn see-through.
    EXPECT_EQ(shot->GetPixel(third.X, third.Y), Toolkit::Color::FromArgb(128, 0, 0));
    // A 40-pixel margin leaves out the rounded corners. Every pixel inside it must be opaque and
    // off the key.
    for (int y = 40; y < shot->Height() - 40; ++y)
        for (int x = 40; x < shot->Width() - 40; ++x) ASSERT_FALSE(seeThrough(x, y)) << x << "," << y;
}

}  // namespace
}  // namespace CommonControls
