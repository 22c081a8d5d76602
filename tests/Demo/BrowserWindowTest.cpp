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
#include "PhotoLibrary/Builders/FolderScanner.h"
#include "PhotoLibrary/Settings/FolderViewHistory.h"
#include "PhotoLibrary/Settings/HostSettings.h"
#include "PhotoLibrary/Thumbnails/ThumbnailLoader.h"
#include "Toolkit/Application.h"

namespace {

namespace fs = std::filesystem;
namespace Input = TestSupport::Input;
using Toolkit::Keys;

// The viewer decodes its picture on a worker; this pumps the loop until the result is in.
bool WaitForViewerPicture(const Demo::PhotoViewerWindow& viewer) {
    // The 20 s deadline only ends a hang. The loop stops as soon as the viewer stops loading.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (viewer.IsLoadingPicture() && std::chrono::steady_clock::now() < deadline) {
        Toolkit::Application::DoEvents();
        std::this_thread::yield();
    }
    // Returns false only when the deadline passed with the decode still running.
    return !viewer.IsLoadingPicture();
}

// A temporary folder with a random name. The destructor removes it with all its contents, and the
// error_code keeps removal failures from throwing.
class PhotoFolder {
public:
    PhotoFolder() {
        std::random_device rd;
        // A value from random_device as the suffix keeps separate instances apart.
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
            // The colour depends on the day and minute (red 40+20*day, green 90+minute%100), so
            // the pictures differ from one another.
            g->Clear(Toolkit::Color::FromArgb(40 + day * 20, 90 + minute % 100, 160));
        }
        const fs::path path = m_path / name;
        picture.Save(path.string());
        std::tm tm{};
        // tm_year counts from 1900 and tm_mon from zero. mktime reads the fields as local time.
        tm.tm_year = 124;
        tm.tm_mon = 5;
        tm.tm_mday = day;
        tm.tm_hour = 12;
        tm.tm_min = minute;
        const auto system = std::chrono::system_clock::from_time_t(std::mktime(&tm));
        // The file clock and the system clock may have different epochs, so the wanted system time
        // is taken as an offset from now and added to the file clock's now.
        fs::last_write_time(path, fs::file_time_type::clock::now() + (system - std::chrono::system_clock::now()));
        return path;
    }

private:
    fs::path m_path;
};

// The selection belongs to the shared library, so it is cleared both before and after each test.
// The window is destroyed before the second clear.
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

    // Recursive scanning, no folder watch, and a thumbnail cache in a temporary folder. Animations
    // are set to zero after LoadLibrary, so key moves land without advancing the clock.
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
    // Null when the key cursor is on no item.
    Host::MediaObjectPtr ObjectOnCursor() const {
        Host::GridView3DItem* item = Grid().GetItemOnKeyCursor();
        return item ? item->MediaObject() : nullptr;
    }

    PhotoFolder cacheRoot;  // never the user's own thumbnail cache
    std::unique_ptr<Demo::BrowserWindow> window;
};

// Traced: two Right presses put the cursor on the photo at index 2, and Enter opens it. In the
// viewer, Right steps to 3 and two Left presses step back to 1, so the viewer walks the library
// order.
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
    // The picture decodes on a worker, so the test pumps events until it arrives before looking at
    // its width.
    ASSERT_TRUE(WaitForViewerPicture(*viewer));
    ASSERT_NE(viewer->Picture(), nullptr) << viewer->LoadError();
    EXPECT_EQ(viewer->Picture()->Width(), 64);  // a small photo is not blown up on decode
    // The viewer's title contains the photo's display name.
    EXPECT_NE(viewer->Text().find(chosen->DisplayName()), std::string::npos);

    Input::KeyPress(*viewer, Keys::Right);
    EXPECT_EQ(viewer->CurrentIndex(), 3);
    Input::KeyPress(*viewer, Keys::Left);
    Input::KeyPress(*viewer, Keys::Left);
    EXPECT_EQ(viewer->CurrentIndex(), 1);
    TestSupport::SaveArtifact(*TestSupport::RenderControl(*viewer), "demo-viewer");

    Input::KeyDown(*viewer, Keys::Escape);  // closes the window: no key-up reaches it
    // Passes whether Escape disposed the viewer or only hid it. IsDisposed is checked first, so
    // Visible is read only on a live window.
    EXPECT_FALSE(!viewer->IsDisposed() && viewer->Visible());
}

// A file manager's "open with" hands over one picture: it shows in the viewer, which steps on
// through the rest of its folder.
TEST_F(BrowserWindowTest, APictureGivenAtStartOpensInTheViewerAmongItsFolder) {
    PhotoFolder folder;
    for (int i = 0; i < 4; ++i) folder.AddPhoto("p" + std::to_string(i) + ".jpg", 3, i);
    // Only p2.jpg is handed over as the file to open. The viewer still places it at index 2 among
    // the four and steps on to p3.jpg.
    Open(folder.Path(), false, folder.Path() / "p2.jpg");
    Demo::PhotoViewerWindow* viewer = window->Viewer();
    ASSERT_NE(viewer, nullptr);
    ASSERT_NE(viewer->CurrentPhoto(), nullptr);
    EXPECT_EQ(viewer->CurrentPhoto()->DisplayName(), "p2.jpg");
    EXPECT_EQ(viewer->CurrentIndex(), 2);
    ASSERT_TRUE(WaitForViewerPicture(*viewer));
    EXPECT_NE(viewer->Picture(), nullptr);
    Input::KeyPress(*viewer, Keys::Right);
    EXPECT_EQ(viewer->CurrentPhoto()->DisplayName(), "p3.jpg");
}

TEST_F(BrowserWindowTest, TheViewerShowsWhyABrokenPhotoHasNoPicture) {
    PhotoFolder folder;
    folder.AddPhoto("good.jpg", 3, 0);
    // Text bytes under a .jpg name, so the scan lists the file but decoding it fails.
    std::ofstream(folder.Path() / "broken.jpg", std::ios::binary) << "not a jpeg at all";
    Open(folder.Path());
    Host::MediaObjectPtr broken;
    // The broken file is found by display name across every table of the model.
    for (Host::GridView3DTable* table : window->Model()->AllTables())
        for (const auto& item : table->Items())
            if (item->MediaObject()->DisplayName() == "broken.jpg") broken = item->MediaObject();
    ASSERT_NE(broken, nullptr);

    window->OpenItem(broken);
    ASSERT_NE(window->Viewer(), nullptr);
    ASSERT_TRUE(WaitForViewerPicture(*window->Viewer()));
    // A failed decode leaves no picture but a non-empty error text for the viewer to show.
    EXPECT_EQ(window->Viewer()->Picture(), nullptr);
    EXPECT_FALSE(window->Viewer()->LoadError().empty());
    TestSupport::SaveArtifact(*TestSupport::RenderControl(*window->Viewer()), "demo-viewer-broken");
}

TEST_F(BrowserWindowTest, RestingThePointerOnAThumbnailShowsItsPreviewBesideIt) {
    // Opened without a folder; the test still expects a top-left item on the front table.
    Open(std::nullopt);
    Host::GridView3DItem* item = Grid().Controller().FrontTable()->FindTopLeftItem();
    ASSERT_NE(item, nullptr);
    const Toolkit::Rectangle bounds = Grid().GetItemScreenRectangle(item);
    const Toolkit::Point centre{bounds.X + bounds.Width / 2, bounds.Y + bounds.Height / 2};
    Input::Move(Grid(), centre);
    // 50 ms short of PreviewDelay nothing is shown. After a second move to the same point and 100
    // ms more, PreviewDelay+50 ms have passed since the first move and the preview is visible.
    time.Advance(Demo::BrowserWindow::PreviewDelay - 50);
    EXPECT_TRUE(!window->Preview() || !window->Preview()->Visible());
    Input::Move(Grid(), centre);
    time.Advance(100);
    ASSERT_NE(window->Preview(), nullptr);
    EXPECT_TRUE(window->Preview()->Visible());
    EXPECT_EQ(window->Preview()->Object(), item->MediaObject());
    const Toolkit::Rectangle onScreen = Grid().RectangleToScreen(bounds);
    // The preview's screen bounds must not overlap the item's screen rectangle.
    EXPECT_FALSE(window->Preview()->Bounds().IntersectsWith(onScreen)) << "the preview covers its own item";
    TestSupport::SaveArtifact(*TestSupport::RenderControl(*window->Preview()), "demo-preview");

    // Point (2,2) is off every item, and the preview is expected hidden right after the move.
    Input::Move(Grid(), {2, 2});  // off the items: the view ends the preview
    EXPECT_FALSE(window->Preview()->Visible());
}

// Traced with a 300x200 popup on a 1000x800 screen: x is the item's right edge+8, or its left
// edge-8-300 if that overflows. y centres on the item and is clamped to the screen. Examples:
// 190+8=198; 800-8-300=492; 345-100=245; 45-100 clamps to 0; 880 clamps to 600. With no room on
// either side x becomes 1000-300=700.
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
    // Alt+PageUp changes the front table. The test expects table 1, the second day.
    Input::KeyPress(Grid(), Keys::Alt | Keys::PageUp);  // the second day's table
    ASSERT_NE(Grid().Controller().FrontTable(), nullptr);
    const int front = Grid().Controller().FrontTable()->GroupListIndex();
    ASSERT_EQ(front, 1);
    Input::KeyPress(Grid(), Keys::Right);
    // Right moves the cursor and Shift+Right extends the selection, so two photos are selected.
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

    // 36 original photos plus 3 new ones.
    EXPECT_EQ(window->Model()->ItemCount(), 39);
    EXPECT_EQ(ObjectOnCursor(), onCursor);
    EXPECT_NE(Grid().GetItemOnKeyCursor()->PhysicalPosition(), cellBefore) << "the photo did not move: weak fixture";
    EXPECT_EQ(Grid().Controller().FrontTable()->GroupListIndex(), front);
    // Compared as vectors, so the selection must keep its order too, not just its members.
    EXPECT_EQ(Library().SelectedObjectSet().ToVector(), selected);
    TestSupport::SaveArtifact(*TestSupport::RenderControl(*window), "demo-after-rescan");
}

// With background loading the window is usable at once: the scan and the thumbnails arrive through
// the event queue while the user works, and the view stays where the user put it.
TEST_F(BrowserWindowTest, BackgroundLoadingFillsTheGridWhileTheUserWorks) {
    PhotoFolder folder;
    for (int day = 1; day <= 2; ++day)
        for (int i = 0; i < 10; ++i) folder.AddPhoto("d" + std::to_string(day) + "_" + std::to_string(i) + ".jpg", day, i);
    // Two days of ten photos plus one in a sub-folder, 21 in all; the sub-folder photo counts only
    // because Open scans recursively.
    fs::create_directories(folder.Path() / "sub");
    folder.AddPhoto("sub/later.jpg", 3, 0);
    Open(folder.Path(), /*background=*/true);
    // With background loading the window reports loading with a progress text straight after Open.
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
    // The scan arrives on worker threads, so the test pumps until all 21 items are in the model.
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
    // The cursor keeps its photo while thumbnails arrive, and the progress text is empty once
    // loading ends.
    EXPECT_EQ(ObjectOnCursor(), onCursor);
    EXPECT_EQ(window->ProgressText(), "");
    time.Advance(100);  // the coalesced repaint
    TestSupport::SaveArtifact(*TestSupport::RenderControl(*window), "demo-background-loaded");
}

// The snapshot is name=value lines. After Right, Down and Shift+Right, cursor reads 0,2,1 and
// selected reads 2.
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

// ---- The opening position -----------------------------------------------------------------------

// A window whose scan is played by the test: batches in the order the test chooses, as a file
// system may hand them out.
class ScriptedScanWindow : public Demo::BrowserWindow {
public:
    using Demo::BrowserWindow::BrowserWindow;
    // Feeds one batch, in the order given, straight to OnScanBatch. The running total passed with
    // it grows by the batch size, so the totals are cumulative.
    void Deliver(std::vector<PhotoLibrary::ScannedFile> files) {
        m_total += files.size();
        PhotoLibrary::FolderScanBatchEventArgs e(std::move(files), m_total);
        OnScanBatch(e);
    }
    // Completes the scan with the total of all files delivered so far.
    void Complete() {
        PhotoLibrary::FolderScanCompletedEventArgs e(m_total, {});
        OnScanCompleted(e);
    }

protected:
    // Does nothing, so only Deliver and Complete feed the window.
    void StartScan() override {}

private:
    std::size_t m_total = 0;
};

// Five days of June 2024, six photos each; day d is table d-1 of the complete library.
class OpeningPositionTest : public BrowserWindowTest {
protected:
    // Five days of six photos: 30 photos.
    static constexpr int Days = 5;
    static constexpr int PerDay = 6;

    void SetUp() override {
        BrowserWindowTest::SetUp();
        for (int day = 1; day <= Days; ++day)
            for (int i = 0; i < PerDay; ++i) folder.AddPhoto(Name(day, i), day, i);
    }
    // For example day 3, photo 4 gives d3_4.jpg.
    static std::string Name(int day, int i) { return "d" + std::to_string(day) + "_" + std::to_string(i) + ".jpg"; }
    std::string PathOf(int day, int i) const { return (folder.Path() / Name(day, i)).string(); }

    std::vector<PhotoLibrary::ScannedFile> DayFiles(int day) const {
        std::vector<PhotoLibrary::ScannedFile> files;
        for (int i = 0; i < PerDay; ++i) {
            PhotoLibrary::ScannedFile f;
            f.Path = folder.Path() / Name(day, i);
            // Size and write time are read from the real file, so the scripted entries match the
            // disk. Date is the write time converted from file_clock to a system_clock time point.
            f.Size = fs::file_size(f.Path);
            f.WriteTime = fs::last_write_time(f.Path);
            f.Date = std::chrono::time_point_cast<std::chrono::system_clock::duration>(std::chrono::file_clock::to_sys(f.WriteTime));
            files.push_back(std::move(f));
        }
        return files;
    }
    // Concatenates the days in the order given. This order is the arrival order the tests play.
    std::vector<PhotoLibrary::ScannedFile> Days_(std::initializer_list<int> days) const {
        std::vector<PhotoLibrary::ScannedFile> files;
        for (int day : days)
            for (PhotoLibrary::ScannedFile& f : DayFiles(day)) files.push_back(std::move(f));
        return files;
    }

    // Keeps a reference to the scripted window before ownership moves into window, whose type is
    // the base BrowserWindow.
    ScriptedScanWindow& OpenScripted(std::optional<PhotoLibrary::FolderViewRecord> saved = {}) {
        Demo::BrowserOptions options;
        options.folder = folder.Path();
        options.backgroundLoading = true;
        options.thumbnailCacheRoot = cacheRoot.Path();
        options.clientSize = {1000, 700};
        options.watchFolder = false;
        options.savedView = std::move(saved);
        auto scripted = std::make_unique<ScriptedScanWindow>(options);
        ScriptedScanWindow& w = *scripted;
        window = std::move(scripted);
        window->SetStartPosition(Toolkit::FormStartPosition::Manual);
        window->SetLocation({0, 0});
        TestSupport::ShowAndExpose(*window);
        window->LoadLibrary();
        Grid().Controller().SetAnimationSettings(CommonControls::GridView3DAnimationSettings(std::chrono::milliseconds(0)));
        return w;
    }

    // Minus one when there is no front table.
    int FrontIndex() const {
        const Host::GridView3DTable* front = Grid().Controller().FrontTable();
        return front ? front->GroupListIndex() : -1;
    }
    std::string CursorPath() const {
        const Host::MediaObjectPtr object = ObjectOnCursor();
        return object ? object->PathText() : std::string();
    }
    // The day (1..Days) of the photos on the front table.
    int FrontDay() const {
        const Host::GridView3DTable* front = Grid().Controller().FrontTable();
        const Host::GridView3DItem* item = front ? front->FindTopLeftItem() : nullptr;
        if (!item) return 0;
        const std::string name = fs::path(item->MediaObject()->PathText()).filename().string();
        // In a name like d3_4.jpg the second character is the day digit. Five days keep it to one
        // digit, and 0 means no item.
        return name[1] - '0';
    }

    PhotoFolder folder;
};

// In both cases the view stays on day 3, the first to arrive, while the library is partial. Either
// completion or the settle time moves it to day 5 and the newest day's first photo. After that,
// more batches, completion and more time leave it there.
TEST_F(OpeningPositionTest, OpensAtTheNewestDayOnceTheScanHasSettled) {
    struct Case {
        const char* name;
        bool settleByTime;
    };
    // Each case builds its own window on the same folder; reset at the end of the loop body closes
    // it.
    for (const Case c : {Case{"the scan completes", false}, Case{"the settle time passes", true}}) {
        SCOPED_TRACE(c.name);
        ScriptedScanWindow& w = OpenScripted();
        w.Deliver(Days_({3}));  // a day in the middle comes first
        EXPECT_EQ(FrontDay(), 3);
        w.Deliver(Days_({5, 1}));
        EXPECT_EQ(FrontDay(), 3) << "a partial library says nothing about the newest day";
        if (c.settleByTime) {
            time.Advance(Demo::BrowserWindow::SettleTime);
            EXPECT_EQ(FrontDay(), 5);
            w.Deliver(Days_({2, 4}));  // later batches keep the view on its day
            EXPECT_EQ(FrontDay(), 5);
        } else {
            w.Deliver(Days_({2, 4}));
            EXPECT_EQ(FrontDay(), 3);
        }
        w.Complete();
        // The newest day is the last table: Days-1, that is 4.
        EXPECT_EQ(FrontIndex(), Days - 1);
        EXPECT_EQ(FrontDay(), 5);
        EXPECT_EQ(CursorPath(), PathOf(5, 0)) << "the key cursor on the newest day's first photo";
        EXPECT_TRUE(w.Placement().IsDone());
        time.Advance(Demo::BrowserWindow::SettleTime);
        EXPECT_EQ(FrontDay(), 5);
        window.reset();
    }
}

// Each of the three inputs marks the placement as moved by the user. Later batches, the settle
// time and completion then leave the day and the cursor where that input put them.
TEST_F(OpeningPositionTest, AUserWhoMovedBeforeTheScanSettledIsNeverMoved) {
    struct Case {
        const char* name;
        std::function<void(CommonControls::GridView3D&)> move;
    };
    const Case cases[] = {
        {"arrow key", [](CommonControls::GridView3D& g) { Input::KeyPress(g, Keys::Right); }},
        {"click", [](CommonControls::GridView3D& g) { Input::Click(g, {g.Width() / 2, g.Height() / 2}); }},
        {"wheel", [](CommonControls::GridView3D& g) { Input::Wheel(g, {g.Width() / 2, g.Height() / 2}, -120); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedScanWindow& w = OpenScripted();
        w.Deliver(Days_({3, 2}));
        Library().ClearSelectedObjectSet();
        c.move(Grid());
        const int day = FrontDay();
        const std::string cursor = CursorPath();
        ASSERT_NE(day, 0);
        EXPECT_TRUE(w.Placement().UserMoved());
        w.Deliver(Days_({5, 1}));
        time.Advance(Demo::BrowserWindow::SettleTime);
        w.Deliver(Days_({4}));
        w.Complete();
        EXPECT_EQ(FrontDay(), day);
        EXPECT_EQ(CursorPath(), cursor);
        window.reset();
    }
}

TEST_F(OpeningPositionTest, TheNextStartOfTheFolderOpensWhereTheUserLeftIt) {
    ScriptedScanWindow& first = OpenScripted();
    // All five days arrive out of order. Completion places the view on day 5, the newest.
    first.Deliver(Days_({2, 5, 1, 4, 3}));
    first.Complete();
    ASSERT_EQ(FrontDay(), 5);
    // Alt+PageDown goes to day 4, and the moves after it take the cursor off day 4's first photo.
    Input::KeyPress(Grid(), Keys::Alt | Keys::PageDown);  // a day nearer: day 4
    Input::KeyPress(Grid(), Keys::Right);
    Input::KeyPress(Grid(), Keys::Right);
    Input::KeyPress(Grid(), Keys::Down);
    ASSERT_EQ(FrontDay(), 4);
    const std::string cursor = CursorPath();
    const Toolkit::Point3D camera = Grid().Camera().Position();
    // With the cursor on a photo other than day 4's first, a restore from the saved view can be
    // told apart from the default placement.
    ASSERT_NE(cursor, PathOf(4, 0));
    // What the program keeps as the window closes.
    const std::optional<PhotoLibrary::FolderViewRecord> view = window->CurrentView();
    ASSERT_TRUE(view);
    window.reset();

    // Through the settings file, as between two runs of the program.
    PhotoFolder config;
    {
        PhotoLibrary::HostSettings settings;
        settings.FolderViews().Remember(*view);
        ASSERT_TRUE(settings.Save(config.Path() / "cc-demo.conf"));
    }
    PhotoLibrary::HostSettings settings;
    settings.Load(config.Path() / "cc-demo.conf");
    const std::optional<PhotoLibrary::FolderViewRecord> saved = settings.FolderViews().Find(folder.Path());
    ASSERT_TRUE(saved);

    // The saved view waits for its own photos. Days 1 and 5, and then the settle time, are not
    // enough; day 4's arrival completes the placement.
    ScriptedScanWindow& second = OpenScripted(saved);
    second.Deliver(Days_({1, 5}));
    EXPECT_FALSE(second.Placement().IsDone()) << "day 4 is not there yet";
    time.Advance(Demo::BrowserWindow::SettleTime);
    EXPECT_FALSE(second.Placement().IsDone()) << "a saved view waits for its photos, not for the time";
    second.Deliver(Days_({4}));
    EXPECT_TRUE(second.Placement().IsDone());
    EXPECT_EQ(FrontDay(), 4);
    EXPECT_EQ(CursorPath(), cursor);
    second.Deliver(Days_({3, 2}));
    second.Complete();
    EXPECT_EQ(FrontDay(), 4);
    EXPECT_EQ(FrontIndex(), 3);
    EXPECT_EQ(CursorPath(), cursor);
    // The camera's X and Y come back to their old values, not only the table and cursor.
    EXPECT_DOUBLE_EQ(Grid().Camera().Position().X, camera.X);
    EXPECT_DOUBLE_EQ(Grid().Camera().Position().Y, camera.Y);
    const std::string state = window->StateSnapshot();
    EXPECT_NE(state.find("cursorItem=" + cursor + "\n"), std::string::npos) << state;
}

// The saved record names files that do not exist, so placement falls back to the newest day once
// the settle time passes. Closing then reports the placed view, not the stale record.
TEST_F(OpeningPositionTest, ASavedViewOfPhotosNoLongerThereOpensAtTheNewestDay) {
    PhotoLibrary::FolderViewRecord stale;
    stale.Folder = PhotoLibrary::FolderViewHistory::KeyOf(folder.Path());
    stale.FrontItem = (folder.Path() / "deleted.jpg").string();
    stale.CursorItem = (folder.Path() / "deleted too.jpg").string();
    stale.FrontTable = 1;
    ScriptedScanWindow& w = OpenScripted(stale);
    w.Deliver(Days_({3, 1, 5, 2, 4}));
    time.Advance(Demo::BrowserWindow::SettleTime);
    w.Complete();
    EXPECT_EQ(FrontDay(), 5);
    EXPECT_EQ(CursorPath(), PathOf(5, 0));
    // Until the view was placed, closing keeps the saved view; afterwards it is where the view is.
    EXPECT_EQ(window->CurrentView()->FrontItem, PathOf(5, 0));
}

// Day 2, the saved front day, never arrives, so placement stays undone. CurrentView still returns
// the saved record unchanged.
TEST_F(OpeningPositionTest, ClosingBeforeTheViewWasPlacedKeepsTheSavedView) {
    PhotoLibrary::FolderViewRecord saved;
    saved.Folder = PhotoLibrary::FolderViewHistory::KeyOf(folder.Path());
    saved.FrontItem = PathOf(2, 0);
    saved.CursorItem = PathOf(2, 3);
    ScriptedScanWindow& w = OpenScripted(saved);
    w.Deliver(Days_({4}));
    ASSERT_FALSE(w.Placement().IsDone());
    EXPECT_EQ(window->CurrentView(), saved);
}

}  // namespace

// Problems with the settings file reach the window, not only the terminal, and give way to work in
// progress.
TEST_F(BrowserWindowTest, SettingsProblemsShowInTheBanner) {
    PhotoFolder folder;
    folder.AddPhoto("a.jpg", 1, 0);
    Open(folder.Path());
    // The 60 s deadline ends a hang only. The loop stops when loading stops, and the empty
    // progress text is asserted before the problems are set.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);  // ends a hang only
    while (window->IsLoading() && std::chrono::steady_clock::now() < deadline) {
        Toolkit::Application::DoEvents();
        std::this_thread::yield();
    }
    ASSERT_FALSE(window->IsLoading());
    ASSERT_EQ(window->ProgressText(), "");
    // With two problems, the text carries the first one in full and a count of the rest (1 here),
    // and not the second one's text.
    window->SetSettingsProblems({"設定ファイルが壊れているため既定値を使います: /x/cc-demo.conf:3 (no '=')", "second"});
    EXPECT_EQ(window->ProgressText(), "設定ファイルの問題: 設定ファイルが壊れているため既定値を使います: /x/cc-demo.conf:3 (no '=') ほか 1 件");
    // An empty problem list clears the text again.
    window->SetSettingsProblems({});
    EXPECT_EQ(window->ProgressText(), "");
}
