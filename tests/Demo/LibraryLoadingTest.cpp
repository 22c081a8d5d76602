// Loading a folder into the browser: scan batches join the shown library in place, a change of
// layout (day tables to month tables) or a rescan that lost a photo builds the library again away
// from the interface thread, a newer build supersedes an older one, and disposal in the middle of a
// build is clean. The scan is played by the test; whole builds run when the test steps its runner.
#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <deque>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "BrowserWindow.h"
#include "CommonControls/GridView3D/GridView3DController.h"
#include "CommonControls/Panels/DepthScrollBar.h"
#include "Host/GridModel/GridView3DItem.h"
#include "Host/GridModel/GridView3DTable.h"
#include "Host/GridModel/HeadlessGridView3D.h"
#include "LibraryBuildRunner.h"
#include "LibraryLoader.h"
#include "PhotoLibrary/Builders/FolderLibraryBuilder.h"
#include "PhotoLibrary/Builders/FolderScanner.h"
#include "Toolkit/Application.h"
#include "support/Input.h"
#include "support/Render.h"
#include "support/TestClock.h"
#include "support/UniqueTempDir.h"

namespace {

namespace fs = std::filesystem;
namespace Input = TestSupport::Input;
using Toolkit::Keys;
using PhotoLibrary::ScannedFile;

// Runs the loader's works only when the test says so, in the order it chooses.
class ManualBuildRunner : public Demo::LibraryBuildRunner {
public:
    // `work` stands for the off-thread part of a build and `done` for its completion; RunStep runs
    // both, in that order, on the test's thread.
    struct Step {
        std::function<void()> work, done;
    };
    // The deque is shared with the fixture, so the test sees every step queued by any runner the
    // window creates.
    explicit ManualBuildRunner(std::shared_ptr<std::deque<Step>> steps) : m_steps(std::move(steps)) {}
    // Run only queues the step. A build stays in progress until the test calls RunStep, which lets
    // the test choose the order in which builds finish.
    void Run(std::function<void()> work, std::function<void()> done) override {
        m_steps->push_back({std::move(work), std::move(done)});
    }
    // Clearing the queue on disposal means work from a disposed loader is never run afterwards.
    void Dispose() override { m_steps->clear(); }

private:
    std::shared_ptr<std::deque<Step>> m_steps;
};

// A browser whose scan is played by the test and whose whole builds wait for the test.
class ScriptedLoadWindow : public Demo::BrowserWindow {
public:
    ScriptedLoadWindow(Demo::BrowserOptions options, std::shared_ptr<std::deque<ManualBuildRunner::Step>> steps)
        : Demo::BrowserWindow(std::move(options)), m_steps(std::move(steps)) {}
    // Feeds a batch through OnScanBatch as a scan would. m_total is the running count of files
    // delivered since the scan started.
    void Deliver(std::vector<ScannedFile> files) {
        m_total += files.size();
        PhotoLibrary::FolderScanBatchEventArgs e(std::move(files), m_total);
        OnScanBatch(e);
    }
    // Reports the total with an empty second argument, then resets the count for the next scan.
    void Complete() {
        PhotoLibrary::FolderScanCompletedEventArgs e(m_total, {});
        OnScanCompleted(e);
        m_total = 0;
    }

protected:
    // No real folder scan runs; starting a scan only resets the count. This is why the files from
    // File() need not exist on disk.
    void StartScan() override { m_total = 0; }
    std::unique_ptr<Demo::LibraryBuildRunner> CreateBuildRunner() override {
        return std::make_unique<ManualBuildRunner>(m_steps);
    }

private:
    std::shared_ptr<std::deque<ManualBuildRunner::Step>> m_steps;
    std::size_t m_total = 0;
};

// Noon of day `day` counted from 1 January 2024 (local time).
std::chrono::system_clock::time_point Noon(int day) {
    std::tm tm{};
    tm.tm_year = 124;
    tm.tm_mon = 0;
    tm.tm_mday = 1 + day;
    tm.tm_hour = 12;
    tm.tm_isdst = -1;
    return std::chrono::system_clock::from_time_t(std::mktime(&tm));
}

class LibraryLoadingTest : public TestSupport::ManualTimeTest {
protected:
    void TearDown() override {
        window.reset();
        Input::Reset();
    }

    ScriptedLoadWindow& Open() {
        Demo::BrowserOptions options;
        options.folder = folder.Path();
        options.backgroundLoading = true;
        options.thumbnailCacheRoot = cache.Path();
        options.clientSize = {1000, 700};
        options.watchFolder = false;
        options.popupPreview = false;
        // The window gets the fixture's shared deque, so builds it starts show up in `steps`.
        window = std::make_unique<ScriptedLoadWindow>(options, steps);
        window->SetStartPosition(Toolkit::FormStartPosition::Manual);
        window->SetLocation({0, 0});
        TestSupport::ShowAndExpose(*window);
        window->LoadLibrary();
        // Animations are set to zero length after loading, so scroll and cursor moves take effect
        // without advancing time.
        Grid().Controller().SetAnimationSettings(CommonControls::GridView3DAnimationSettings(std::chrono::milliseconds(0)));
        return *window;
    }
    CommonControls::GridView3D& Grid() const { return window->GridView(); }
    Demo::LibraryLoader& Loader() const { return *window->Loader(); }

public:
    // Photo i of day `day` (the file need not exist: the model is made from the scan).
    ScannedFile File(int day, int i, std::uintmax_t size = 1000) const {
        ScannedFile f;
        // Named dN_i.jpg; the date is noon of day N plus i minutes, so the photos of one day stay
        // within that day in order of i.
        f.Path = folder.Path() / ("d" + std::to_string(day) + "_" + std::to_string(i) + ".jpg");
        f.Size = size;
        f.Date = Noon(day) + std::chrono::minutes(i);
        f.DateFromExif = true;
        return f;
    }
    // Gives (last-first+1)*perDay files; for example Days(10, 12, 5) gives 15.
    std::vector<ScannedFile> Days(int first, int last, int perDay = 1) const {
        std::vector<ScannedFile> files;
        for (int day = first; day <= last; ++day)
            for (int i = 0; i < perDay; ++i) files.push_back(File(day, i));
        return files;
    }

protected:
    std::string FrontPath() const {
        const Host::GridView3DTable* front = Grid().Controller().FrontTable();
        // An empty string stands for no front table, no top-left item, or an item without a media
        // object.
        const Host::GridView3DItem* item = front ? front->FindTopLeftItem() : nullptr;
        return item && item->MediaObject() ? item->MediaObject()->PathText() : std::string();
    }
    std::string CursorPath() const {
        const Host::GridView3DItem* item = Grid().GetItemOnKeyCursor();
        return item && item->MediaObject() ? item->MediaObject()->PathText() : std::string();
    }
    // The user moves: a table deeper, the key cursor two photos on.
    void UserMoves() {
        Grid().Controller().ScrollZ(1);
        Input::KeyPress(Grid(), Keys::Right);
        Input::KeyPress(Grid(), Keys::Right);
    }
    std::size_t DepthBarRows() const { return std::size_t(window->Panels().DepthBar().RowCount()); }
    // Runs the work given at that place in the queue of those still waiting, then its completion.
    void RunStep(std::size_t index) {
        // A failed ASSERT here only returns from this helper; the test continues with its next
        // line.
        ASSERT_LT(index, steps->size());
        // The step is moved out and erased before it runs, so the indices of the remaining steps
        // are fixed before its work and completion execute.
        ManualBuildRunner::Step step = std::move((*steps)[index]);
        steps->erase(steps->begin() + std::ptrdiff_t(index));
        step.work();
        step.done();
    }

    TestSupport::UniqueTempDir folder{"cc-library-loading"};
    TestSupport::UniqueTempDir cache{"cc-library-loading-cache"};
    std::shared_ptr<std::deque<ManualBuildRunner::Step>> steps = std::make_shared<std::deque<ManualBuildRunner::Step>>();
    std::unique_ptr<ScriptedLoadWindow> window;
};

TEST_F(LibraryLoadingTest, ScanBatchesGrowTheShownModelInPlaceAndTheViewStaysOnItsPhotos) {
    ScriptedLoadWindow& w = Open();
    // Days 10 to 12 with 5 photos each make 3 tables and 15 items, built whole once.
    w.Deliver(Days(10, 12, 5));
    ASSERT_EQ(w.Model()->TableCount(), 3u);
    const Host::GridView3DTableGroupList* model = w.Model().get();
    UserMoves();
    const std::string front = FrontPath(), cursor = CursorPath();
    ASSERT_FALSE(front.empty());
    ASSERT_FALSE(cursor.empty());

    // Days before, between (more of day 11) and after the shown ones.
    std::vector<ScannedFile> batch = Days(3, 4, 2);
    // Days 3 and 4 add 2 photos each (4) and day 11 gets 4 more photos. Day 20 adds 3, for 26
    // items in 6 tables, because day 11 already has a table.
    for (int i = 5; i < 9; ++i) batch.push_back(File(11, i));
    for (ScannedFile& f : Days(20, 20, 3)) batch.push_back(std::move(f));
    w.Deliver(std::move(batch));

    EXPECT_EQ(w.Model().get(), model) << "the same model, grown";
    EXPECT_EQ(w.Model()->TableCount(), 6u);
    EXPECT_EQ(w.Model()->ItemCount(), 15u + 4u + 4u + 3u);
    EXPECT_EQ(FrontPath(), front);
    EXPECT_EQ(CursorPath(), cursor);
    EXPECT_EQ(DepthBarRows(), 6u) << "the depth bar knows the new tables";
    EXPECT_EQ(Loader().WholeBuilds(), 1);
    // The batch joined the model as one growth, so no second whole build was counted.
    EXPECT_EQ(Loader().Growths(), 1);
    EXPECT_NE(w.StateSnapshot().find("items=26\n"), std::string::npos);

    w.Complete();
    EXPECT_EQ(w.Model().get(), model);
    EXPECT_TRUE(Loader().IsComplete());
    EXPECT_EQ(Loader().WholeBuilds(), 1);
    EXPECT_TRUE(steps->empty()) << "nothing was built away from the interface thread";
}

TEST_F(LibraryLoadingTest, TheSwitchToMonthTablesIsBuiltAwayFromTheInterfaceThreadAndSwappedInAtOnce) {
    ScriptedLoadWindow& w = Open();
    // 120 items in 60 day tables. The inline limit is set to 0 only afterwards, so this first
    // build still runs inline.
    w.Deliver(Days(0, 59, 2));
    Loader().SetInlineBuildLimit(0);
    UserMoves();
    const std::string cursor = CursorPath();
    const Host::GridView3DTableGroupList* dayModel = w.Model().get();
    ASSERT_EQ(dayModel->TableCount(), 60u);

    // Days(60, 130) adds 71 photos.
    w.Deliver(Days(60, 130));  // past 100 day tables
    ASSERT_EQ(steps->size(), 1u);
    EXPECT_TRUE(Loader().IsBuilding());
    EXPECT_TRUE(w.IsLoading());
    EXPECT_EQ(w.Model().get(), dayModel) << "the shown library stays until the new one is made";
    EXPECT_EQ(dayModel->TableCount(), 60u);
    w.Deliver(Days(131, 140));  // waits for the build
    EXPECT_EQ(steps->size(), 1u);
    EXPECT_EQ(w.Model().get(), dayModel);
    EXPECT_EQ(dayModel->ItemCount(), 120u);

    // The queued build and the 10 waiting photos are applied together. Days 0 to 140 run from 1
    // January to 20 May, which gives the 5 month tables.
    RunStep(0);
    EXPECT_NE(w.Model().get(), dayModel);
    EXPECT_FALSE(Loader().IsBuilding());
    EXPECT_EQ(w.Model()->TableCount(), 5u) << "January to May";
    EXPECT_EQ(w.Model()->ItemCount(), 120u + 71u + 10u) << "the batch that waited joined the new library";
    EXPECT_EQ(CursorPath(), cursor) << "the key cursor on the same photo";
    EXPECT_EQ(DepthBarRows(), 5u);
    EXPECT_EQ(Loader().WholeBuilds(), 2);
    EXPECT_TRUE(steps->empty());
}

TEST_F(LibraryLoadingTest, ANewerBuildSupersedesAnOlderOneStillRunning) {
    // The newer build finishing first or last: the older one's result is never shown.
    for (const bool newerFirst : {false, true}) {
        SCOPED_TRACE(newerFirst ? "the newer build finishes first" : "the older build finishes first");
        steps->clear();
        ScriptedLoadWindow& w = Open();
        w.Deliver(Days(0, 59));
        Loader().SetInlineBuildLimit(0);
        w.Deliver(Days(60, 130));  // a build (older)
        ASSERT_EQ(steps->size(), 1u);
        const Host::GridView3DTableGroupList* dayModel = w.Model().get();
        w.Rescan();  // F5 before the first scan is complete: the scan starts again
        EXPECT_EQ(Loader().SupersededBuilds(), 1);
        // 131 + 70 = 201 photos for the newer scan.
        w.Deliver(Days(0, 130));
        w.Deliver(Days(131, 200));  // waits for the newer build
        ASSERT_EQ(steps->size(), 2u);
        EXPECT_EQ(w.Model().get(), dayModel);

        if (newerFirst) {
            // The newer build was queued second, so it is at index 1; the older build is at index
            // 0.
            RunStep(1);
            const Host::GridView3DTableGroupList* newer = w.Model().get();
            EXPECT_NE(newer, dayModel);
            RunStep(0);
            EXPECT_EQ(w.Model().get(), newer) << "the older result was dropped";
        } else {
            RunStep(0);
            EXPECT_EQ(w.Model().get(), dayModel) << "the older result was dropped";
            // After the older step was erased, the newer step moved to index 0.
            RunStep(0);
            EXPECT_NE(w.Model().get(), dayModel);
        }
        EXPECT_EQ(w.Model()->ItemCount(), 201u);
        EXPECT_EQ(Loader().WholeBuilds(), 2);
        w.Complete();
        EXPECT_TRUE(Loader().IsComplete());
        window.reset();
    }
}

// The narrowing window sets a file filter and the folder is read again with the same files: the
// photos the filter drops must leave the library, and come back when it is cleared.
TEST_F(LibraryLoadingTest, ANarrowingFilterTakesPhotosOutAndItsRemovalBringsThemBack) {
    for (const bool offThread : {false, true}) {
        SCOPED_TRACE(offThread ? "built away from the interface thread" : "built on the interface thread");
        steps->clear();
        ScriptedLoadWindow& w = Open();
        w.Deliver(Days(1, 5, 3));
        w.Complete();
        ASSERT_EQ(w.Model()->ItemCount(), 15u);
        if (offThread) Loader().SetInlineBuildLimit(0);
        // Delivers the same 15 files again and runs any queued builds, so both the inline path and
        // the off-thread path end with the library settled.
        const auto readAgain = [&] {
            w.Deliver(Days(1, 5, 3));
            w.Complete();
            while (!steps->empty()) RunStep(0);
        };

        // rfind(..., 0) == 0 is a prefix test. Only d2_0, d2_1 and d2_2 pass, because days run
        // from 1 to 5, so one table with 3 items remains.
        w.SetFileFilter([](const fs::path& p) { return p.filename().string().rfind("d2_", 0) == 0; });
        readAgain();
        EXPECT_EQ(w.Model()->ItemCount(), 3u);
        EXPECT_EQ(w.Model()->TableCount(), 1u);

        // An empty function clears the filter.
        w.SetFileFilter({});
        readAgain();
        EXPECT_EQ(w.Model()->ItemCount(), 15u);
        EXPECT_EQ(DepthBarRows(), w.Model()->TableCount());
        window.reset();
    }
}

TEST_F(LibraryLoadingTest, ARescanGrowsTheLibraryWhenItOnlyFoundNewPhotosAndBuildsItAgainOtherwise) {
    struct Case {
        const char* name;
        std::function<std::vector<ScannedFile>(LibraryLoadingTest&)> rescan;
        bool grows;
        std::size_t items;
    };
    // The cases are: 15 + 2 new photos gives 17 and the model grows. 15 unchanged files grow in
    // place. Dropping d2_1 and adding day 9 still gives 15 items but forces a rebuild. A size
    // change on d1_2 also forces a rebuild.
    const Case cases[] = {
        {"new photos only", [](LibraryLoadingTest& t) {
             auto files = t.Days(1, 5, 3);
             files.push_back(t.File(0, 0));
             files.push_back(t.File(3, 7));
             return files;
         }, true, 17},
        {"nothing new", [](LibraryLoadingTest& t) { return t.Days(1, 5, 3); }, true, 15},
        {"a photo removed", [](LibraryLoadingTest& t) {
             auto files = t.Days(1, 5, 3);
             files.erase(files.begin() + 4);
             files.push_back(t.File(9, 0));
             return files;
         }, false, 15},
        {"a photo changed", [](LibraryLoadingTest& t) {
             auto files = t.Days(1, 5, 3);
             files[2].Size += 1;
             return files;
         }, false, 15},
    };
    for (const bool offThread : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (offThread ? ", built away from the interface thread" : ""));
            steps->clear();
            ScriptedLoadWindow& w = Open();
            w.Deliver(Days(1, 5, 3));
            w.Complete();
            UserMoves();
            const std::string cursor = CursorPath();
            const Host::GridView3DTableGroupList* shown = w.Model().get();
            if (offThread) Loader().SetInlineBuildLimit(0);

            w.Rescan();
            // notice=1 in the snapshot marks that a folder read is in progress.
            EXPECT_NE(w.StateSnapshot().find("notice=1\n"), std::string::npos);
            w.Deliver(c.rescan(*this));
            EXPECT_EQ(w.Model().get(), shown) << "the shown library stays while the folder is read";
            EXPECT_EQ(shown->ItemCount(), 15u);
            w.Complete();
            // Off the thread, Complete only queues the rebuild or growth. The shown model and the
            // reading notice stay until the step runs.
            if (offThread) {
                ASSERT_EQ(steps->size(), 1u);
                EXPECT_EQ(w.Model().get(), shown);
                EXPECT_NE(w.StateSnapshot().find("notice=1\n"), std::string::npos) << "still reading";
                RunStep(0);
            }
            EXPECT_TRUE(steps->empty());
            // A grown library keeps the same model object; a rebuilt one replaces it.
            EXPECT_EQ(w.Model().get() == shown, c.grows);
            EXPECT_EQ(w.Model()->ItemCount(), c.items);
            EXPECT_EQ(CursorPath(), cursor);
            EXPECT_EQ(DepthBarRows(), w.Model()->TableCount());
            EXPECT_NE(w.StateSnapshot().find("notice=0\n"), std::string::npos);
            EXPECT_TRUE(Loader().IsComplete());
            window.reset();
        }
    }
}

// The loader on its own, with real worker threads.
class LibraryLoaderThreadTest : public ::testing::Test {
protected:
    // Dates are spread over `days` days in turn, each offset by i seconds. Files(300, 3) therefore
    // gives 3 days of 100 photos; Files(8000, 400) gives 400 days.
    std::vector<ScannedFile> Files(int count, int days) const {
        std::vector<ScannedFile> files;
        for (int i = 0; i < count; ++i) {
            ScannedFile f;
            f.Path = folder.Path() / ("p" + std::to_string(i) + ".jpg");
            f.Size = 1;
            f.Date = Noon(i % days) + std::chrono::seconds(i);
            files.push_back(std::move(f));
        }
        return files;
    }
    // Serves the event loop until done() holds (a deadline only ends a hang).
    template <typename Done>
    bool WaitFor(Done done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!done() && std::chrono::steady_clock::now() < deadline) {
            Toolkit::Application::DoEvents();
            std::this_thread::yield();
        }
        return done();
    }

    TestSupport::UniqueTempDir folder{"cc-library-loader"};
    Host::HeadlessGridView3D view;
    PhotoLibrary::FolderLibraryBuilder builder{folder.Path()};
    std::vector<Demo::LibraryLoader::ModelPtr> replaced;
    Demo::LibraryLoader::Handlers Handlers() {
        Demo::LibraryLoader::Handlers handlers;
        // Each model the loader hands over for display is recorded, so the tests can count what
        // would have been shown.
        handlers.Replace = [this](Demo::LibraryLoader::ModelPtr model) { replaced.push_back(std::move(model)); };
        return handlers;
    }
};

TEST_F(LibraryLoaderThreadTest, DisposalWhileABuildRunsNeitherCrashesNorHangsNorShowsIt) {
    auto loader = std::make_unique<Demo::LibraryLoader>(view, builder, std::make_unique<Demo::ThreadBuildRunner>(), Handlers());
    // With the limit at 0, the 8000-file build goes to a worker thread instead of running inline.
    loader->SetInlineBuildLimit(0);
    loader->BeginScan(false);
    loader->TakeBatch(Files(8000, 400));
    EXPECT_TRUE(loader->IsBuilding());
    loader->Dispose();  // returns once the worker has stopped
    loader.reset();
    // Pumping events after the reset delivers any completion posted late; `replaced` must stay
    // empty.
    for (int i = 0; i < 20; ++i) Toolkit::Application::DoEvents();
    EXPECT_TRUE(replaced.empty());
}

TEST_F(LibraryLoaderThreadTest, OnlyTheNewestOfTwoRunningBuildsIsShown) {
    Demo::LibraryLoader loader(view, builder, std::make_unique<Demo::ThreadBuildRunner>(), Handlers());
    loader.SetInlineBuildLimit(0);
    loader.BeginScan(false);
    loader.TakeBatch(Files(8000, 400));
    // The second scan starts while the first build may still be running on its worker.
    loader.BeginScan(false);  // the folder is read again before that build is done
    loader.TakeBatch(Files(300, 3));
    loader.CompleteScan();
    ASSERT_TRUE(WaitFor([&] { return loader.IsComplete(); }));
    ASSERT_EQ(replaced.size(), 1u);
    // Only the 300-file result of the second scan is shown, in 3 day tables.
    EXPECT_EQ(replaced.front()->ItemCount(), 300u);
    EXPECT_EQ(replaced.front()->TableCount(), 3u);
    EXPECT_EQ(loader.Model(), replaced.front());
    for (int i = 0; i < 20; ++i) Toolkit::Application::DoEvents();  // the older build's end, if late
    EXPECT_EQ(replaced.size(), 1u);
    loader.Dispose();
}

}  // namespace
