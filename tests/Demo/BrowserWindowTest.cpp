// The demo browser as a user meets it: the viewer, the hover preview and a folder that changes
// under the window. Driven by real input events on an offscreen window, time on the test clock.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <thread>

#include "BrowserWindow.h"
#include "CommonControls/GridView3D/GridView3DController.h"
#include "Host/GridModel/GridView3DTable.h"
#include "Host/Services/ServiceManager.h"
#include "Toolkit/Bitmap.h"
#include "Toolkit/Graphics.h"
#include "support/Input.h"
#include "support/Render.h"
#include "support/TestClock.h"
#include "PhotoLibrary/Thumbnails/ThumbnailLoader.h"
#include "Toolkit/Application.h"

namespace {

namespace fs = std::filesystem;
namespace Input = TestSupport::Input;
using Toolkit::Keys;

class PhotoFolder {
public:
    PhotoFolder() {
        std::random_device rd;
        m_path = fs::temp_directory_path() / ("cc-demo-" + std::to_string(rd()));
        fs::create_directories(m_path);
    }
    ~PhotoFolder() {
        std::error_code ec;
        fs::remove_all(m_path, ec);
    }
    const fs::path& Path() const { return m_path; }

    // A small JPEG whose file time is day `day` of June 2024, `minute` minutes after noon.
    fs::path AddPhoto(const std::string& name, int day, int minute) {
        Toolkit::Bitmap picture(64, 48);
        {
            auto g = Toolkit::Graphics::FromImage(picture);
            g->Clear(Toolkit::Color::FromArgb(40 + day * 20, 90 + minute % 100, 160));
        }
        const fs::path path = m_path / name;
        picture.Save(path.string());
        std::tm tm{};
        tm.tm_year = 124;
        tm.tm_mon = 5;
        tm.tm_mday = day;
        tm.tm_hour = 12;
        tm.tm_min = minute;
        const auto system = std::chrono::system_clock::from_time_t(std::mktime(&tm));
        fs::last_write_time(path, fs::file_time_type::clock::now() + (system - std::chrono::system_clock::now()));
        return path;
    }

private:
    fs::path m_path;
};

class BrowserWindowTest : public TestSupport::ManualTimeTest {
protected:
    void SetUp() override {
        Input::Reset();
        Library().ClearSelectedObjectSet();
    }
    void TearDown() override {
        window.reset();
        Library().ClearSelectedObjectSet();
        Input::Reset();
    }
    static Host::MediaObjectLibrary& Library() { return Host::ServiceManager::ActiveService().ObjectLibrary(); }

    void Open(std::optional<fs::path> folder, bool background = false, std::optional<fs::path> openFile = {}) {
        Demo::BrowserOptions options;
        options.openFile = std::move(openFile);
        options.folder = std::move(folder);
        options.backgroundLoading = background;
        options.recursive = true;
        options.thumbnailCacheRoot = cacheRoot.Path();
        options.clientSize = {1000, 700};
        options.watchFolder = false;
        window = std::make_unique<Demo::BrowserWindow>(options);
        window->SetStartPosition(Toolkit::FormStartPosition::Manual);
        window->SetLocation({0, 0});
        TestSupport::ShowAndExpose(*window);
        window->LoadLibrary();
        Grid().Controller().SetAnimationSettings(
            CommonControls::GridView3DAnimationSettings(std::chrono::milliseconds(0)));
    }
    CommonControls::GridView3D& Grid() const { return window->GridView(); }
    Host::MediaObjectPtr ObjectOnCursor() const {
        Host::GridView3DItem* item = Grid().GetItemOnKeyCursor();
        return item ? item->MediaObject() : nullptr;
    }

    PhotoFolder cacheRoot;  // never the user's own thumbnail cache
    std::unique_ptr<Demo::BrowserWindow> window;
};

TEST_F(BrowserWindowTest, EnterOpensTheItemOnTheCursorInTheViewerWhichStepsThroughTheLibrary) {
    PhotoFolder folder;
    for (int i = 0; i < 6; ++i) folder.AddPhoto("p" + std::to_string(i) + ".jpg", 3, i);
    Open(folder.Path());
    Input::KeyPress(Grid(), Keys::Right);
    Input::KeyPress(Grid(), Keys::Right);
    const Host::MediaObjectPtr chosen = ObjectOnCursor();
    ASSERT_NE(chosen, nullptr);

    Input::KeyPress(Grid(), Keys::Enter);
    Demo::PhotoViewerWindow* viewer = window->Viewer();
    ASSERT_NE(viewer, nullptr);
    EXPECT_TRUE(viewer->Visible());
    EXPECT_EQ(viewer->CurrentPhoto(), chosen);
    ASSERT_NE(viewer->Picture(), nullptr) << viewer->LoadError();
    EXPECT_EQ(viewer->Picture()->Width(), 64);  // a small photo is not blown up on decode
    EXPECT_NE(viewer->Text().find(chosen->DisplayName()), std::string::npos);

    Input::KeyPress(*viewer, Keys::Right);
    EXPECT_EQ(viewer->CurrentIndex(), 3);
    Input::KeyPress(*viewer, Keys::Left);
    Input::KeyPress(*viewer, Keys::Left);
    EXPECT_EQ(viewer->CurrentIndex(), 1);
    TestSupport::SaveArtifact(*TestSupport::RenderControl(*viewer), "demo-viewer");

    Input::KeyDown(*viewer, Keys::Escape);  // closes the window: no key-up reaches it
    EXPECT_FALSE(!viewer->IsDisposed() && viewer->Visible());
}

// A file manager's "open with" hands over one picture: it shows in the viewer, which steps on
// through the rest of its folder.
TEST_F(BrowserWindowTest, APictureGivenAtStartOpensInTheViewerAmongItsFolder) {
    PhotoFolder folder;
    for (int i = 0; i < 4; ++i) folder.AddPhoto("p" + std::to_string(i) + ".jpg", 3, i);
    Open(folder.Path(), false, folder.Path() / "p2.jpg");
    Demo::PhotoViewerWindow* viewer = window->Viewer();
    ASSERT_NE(viewer, nullptr);
    ASSERT_NE(viewer->CurrentPhoto(), nullptr);
    EXPECT_EQ(viewer->CurrentPhoto()->DisplayName(), "p2.jpg");
    EXPECT_EQ(viewer->CurrentIndex(), 2);
    EXPECT_NE(viewer->Picture(), nullptr);
    Input::KeyPress(*viewer, Keys::Right);
    EXPECT_EQ(viewer->CurrentPhoto()->DisplayName(), "p3.jpg");
}

TEST_F(BrowserWindowTest, TheViewerShowsWhyABrokenPhotoHasNoPicture) {
    PhotoFolder folder;
    folder.AddPhoto("good.jpg", 3, 0);
    std::ofstream(folder.Path() / "broken.jpg", std::ios::binary) << "not a jpeg at all";
    Open(folder.Path());
    Host::MediaObjectPtr broken;
    for (Host::GridView3DTable* table : window->Model()->AllTables())
        for (const auto& item : table->Items())
            if (item->MediaObject()->DisplayName() == "broken.jpg") broken = item->MediaObject();
    ASSERT_NE(broken, nullptr);

    window->OpenItem(broken);
    ASSERT_NE(window->Viewer(), nullptr);
    EXPECT_EQ(window->Viewer()->Picture(), nullptr);
    EXPECT_FALSE(window->Viewer()->LoadError().empty());
    TestSupport::SaveArtifact(*TestSupport::RenderControl(*window->Viewer()), "demo-viewer-broken");
}

TEST_F(BrowserWindowTest, RestingThePointerOnAThumbnailShowsItsPreviewBesideIt) {
    Open(std::nullopt);
    Host::GridView3DItem* item = Grid().Controller().FrontTable()->FindTopLeftItem();
    ASSERT_NE(item, nullptr);
    const Toolkit::Rectangle bounds = Grid().GetItemScreenRectangle(item);
    const Toolkit::Point centre{bounds.X + bounds.Width / 2, bounds.Y + bounds.Height / 2};
    Input::Move(Grid(), centre);
    time.Advance(Demo::BrowserWindow::PreviewDelay - 50);
    EXPECT_TRUE(!window->Preview() || !window->Preview()->Visible());
    Input::Move(Grid(), centre);
    time.Advance(100);
    ASSERT_NE(window->Preview(), nullptr);
    EXPECT_TRUE(window->Preview()->Visible());
    EXPECT_EQ(window->Preview()->Object(), item->MediaObject());
    const Toolkit::Rectangle onScreen = Grid().RectangleToScreen(bounds);
    EXPECT_FALSE(window->Preview()->Bounds().IntersectsWith(onScreen)) << "the preview covers its own item";
    TestSupport::SaveArtifact(*TestSupport::RenderControl(*window->Preview()), "demo-preview");

    Input::Move(Grid(), {2, 2});  // off the items: the view ends the preview
    EXPECT_FALSE(window->Preview()->Visible());
}

TEST(PreviewPlacement, GoesRightOfTheItemElseLeftAndStaysOnTheScreen) {
    const Toolkit::Rectangle screen(0, 0, 1000, 800);
    const Toolkit::Size popup{300, 200};
    struct Case {
        const char* name;
        Toolkit::Rectangle item;
        Toolkit::Point expected;
    };
    const Case cases[] = {
        {"room on the right", {100, 300, 90, 90}, {198, 245}},
        {"right edge: goes left", {800, 300, 90, 90}, {492, 245}},
        {"top edge: pushed down", {100, 0, 90, 90}, {198, 0}},
        {"bottom edge: pushed up", {100, 760, 90, 40}, {198, 600}},
        {"no room either side: overlaps at the right", {100, 300, 800, 90}, {700, 245}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Demo::PreviewPopup::PlaceBeside(popup, c.item, screen), c.expected);
    }
}

TEST_F(BrowserWindowTest, ARescanAfterNewFilesKeepsTheCursorItemAndTheSelection) {
    PhotoFolder folder;
    for (int day = 1; day <= 3; ++day)
        for (int i = 0; i < 12; ++i) folder.AddPhoto("d" + std::to_string(day) + "_" + std::to_string(i) + ".jpg", day, i + 10);
    Open(folder.Path());
    Input::KeyPress(Grid(), Keys::Alt | Keys::PageUp);  // the second day's table
    ASSERT_NE(Grid().Controller().FrontTable(), nullptr);
    const int front = Grid().Controller().FrontTable()->GroupListIndex();
    ASSERT_EQ(front, 1);
    Input::KeyPress(Grid(), Keys::Right);
    Input::KeyPress(Grid(), Keys::Shift | Keys::Right);
    const Host::MediaObjectPtr onCursor = ObjectOnCursor();
    const std::vector<Host::MediaObjectPtr> selected = Library().SelectedObjectSet().ToVector();
    ASSERT_NE(onCursor, nullptr);
    ASSERT_EQ(selected.size(), 2u);
    const Toolkit::Point cellBefore = Grid().GetItemOnKeyCursor()->PhysicalPosition();

    // Earlier photos of the same day push the cursor's photo to another cell.
    folder.AddPhoto("early_a.jpg", 2, 0);
    folder.AddPhoto("early_b.jpg", 2, 1);
    folder.AddPhoto("early_c.jpg", 1, 0);
    window->Rescan();

    EXPECT_EQ(window->Model()->ItemCount(), 39);
    EXPECT_EQ(ObjectOnCursor(), onCursor);
    EXPECT_NE(Grid().GetItemOnKeyCursor()->PhysicalPosition(), cellBefore) << "the photo did not move: weak fixture";
    EXPECT_EQ(Grid().Controller().FrontTable()->GroupListIndex(), front);
    EXPECT_EQ(Library().SelectedObjectSet().ToVector(), selected);
    TestSupport::SaveArtifact(*TestSupport::RenderControl(*window), "demo-after-rescan");
}

// With background loading the window is usable at once: the scan and the thumbnails arrive through
// the event queue while the user works, and the view stays where the user put it.
TEST_F(BrowserWindowTest, BackgroundLoadingFillsTheGridWhileTheUserWorks) {
    PhotoFolder folder;
    for (int day = 1; day <= 2; ++day)
        for (int i = 0; i < 10; ++i) folder.AddPhoto("d" + std::to_string(day) + "_" + std::to_string(i) + ".jpg", day, i);
    fs::create_directories(folder.Path() / "sub");
    folder.AddPhoto("sub/later.jpg", 3, 0);
    Open(folder.Path(), /*background=*/true);
    EXPECT_TRUE(window->IsLoading());
    EXPECT_FALSE(window->ProgressText().empty());

    // Waits for the worker threads by the condition, never by a time; the deadline only ends a hang.
    auto pumpUntil = [&](const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!done() && std::chrono::steady_clock::now() < deadline) {
            Toolkit::Application::DoEvents();
            std::this_thread::yield();
        }
        return done();
    };
    ASSERT_TRUE(pumpUntil([&] { return window->Model() && window->Model()->ItemCount() == 21; }))
        << "items: " << (window->Model() ? window->Model()->ItemCount() : 0);
    ASSERT_NE(Grid().Controller().FrontTable(), nullptr);
    Input::KeyPress(Grid(), Keys::Right);
    const Host::MediaObjectPtr onCursor = ObjectOnCursor();

    // Drawing asks for the pictures; they come from the worker threads.
    TestSupport::RenderControl(*window);
    ASSERT_TRUE(pumpUntil([&] { return !window->IsLoading() && onCursor->ThumbnailSource()->IsThumbnailLoaded(); }))
        << window->ProgressText();
    EXPECT_GT(window->Thumbnails()->DecodedCount(), 0u);
    EXPECT_EQ(window->Thumbnails()->FailedCount(), 0u);
    EXPECT_EQ(ObjectOnCursor(), onCursor);
    EXPECT_EQ(window->ProgressText(), "");
    time.Advance(100);  // the coalesced repaint
    TestSupport::SaveArtifact(*TestSupport::RenderControl(*window), "demo-background-loaded");
}

TEST_F(BrowserWindowTest, TheStateSnapshotReportsWhatTheUserDid) {
    Open(std::nullopt);
    Input::KeyPress(Grid(), Keys::Right);
    Input::KeyPress(Grid(), Keys::Down);
    Input::KeyPress(Grid(), Keys::Shift | Keys::Right);
    const std::string state = window->StateSnapshot();
    EXPECT_NE(state.find("front=0\n"), std::string::npos) << state;
    EXPECT_NE(state.find("cursor=0,2,1\n"), std::string::npos) << state;
    EXPECT_NE(state.find("selected=2\n"), std::string::npos) << state;
    EXPECT_NE(state.find("ready=1\n"), std::string::npos) << state;
}

}  // namespace
