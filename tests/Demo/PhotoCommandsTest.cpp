// The photo service's commands on the checked rows of the tray: copying never replaces a file and
// reports what failed and why, the trash asks first and takes the files out of the trays, long runs
// happen off the interface thread and can be cancelled.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "FileCopier.h"
#include "FileJobWindow.h"
#include "Host/Services/ServiceManager.h"
#include "PhotoLibrary/Media/FileMediaObject.h"
#include "Toolkit/Application.h"
#include "Toolkit/DefaultApplication.h"
#include "Toolkit/MessageBox.h"
#include "TrayWiring.h"
#include "UniqueTempDir.h"

namespace fs = std::filesystem;
using Demo::FileCopier;
using Demo::FileJobWindow;
using Demo::TrayWiring;

namespace {

// Reads the whole file in binary mode, so the checks below compare every byte that was written.
std::string Read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Serves the interface thread until the condition holds (the workers report through it).
template <typename Condition>
bool WaitFor(Condition done) {
    // A ten-second limit makes a condition that never comes true fail the test instead of hanging
    // it.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        // Queued interface work runs here; without it, completion callbacks posted to the
        // interface thread would never run and the condition would stay false.
        Toolkit::Application::DoEvents();
        std::this_thread::yield();
    }
    return true;
}

// The names are sorted so that comparisons with expected lists do not depend on the order the
// directory is listed in.
std::vector<std::string> Names(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace

// Each case starts from a fresh target folder with some names already taken. A number is added
// only when the plain name is taken: with "a b.jpg" and "a b (2).jpg" present the copy becomes "a
// b (3).jpg". With only "a b (2).jpg" present, the plain "a b.jpg" is still free and is used. The
// space checks that the number goes before the extension.
TEST(FileCopierTest, ATakenNameGetsANumberAndNothingIsReplaced) {
    TestSupport::UniqueTempDir dir;
    fs::create_directories(dir / "src");
    fs::create_directories(dir / "dst");
    const fs::path source = dir.WriteFile("src/a b.jpg", "new bytes");
    struct Case {
        std::vector<std::string> present;
        std::string expected;
    };
    const Case cases[] = {
        {{}, "a b.jpg"},
        {{"a b.jpg"}, "a b (2).jpg"},
        {{"a b.jpg", "a b (2).jpg"}, "a b (3).jpg"},
        {{"a b (2).jpg"}, "a b.jpg"},
    };
    for (const Case& c : cases) {
        // The folder is recreated so that the copy from the previous case does not occupy a name.
        fs::remove_all(dir / "dst");
        fs::create_directories(dir / "dst");
        for (const auto& name : c.present) dir.WriteFile("dst/" + name, "old " + name);
        // FreeName is asked first against the same folder state, so its answer must match the name
        // CopyInto then picks.
        EXPECT_EQ(FileCopier::FreeName(dir / "dst", "a b.jpg").filename().string(), c.expected);
        Demo::CopyOutcome outcome = FileCopier::CopyInto(source, dir / "dst");
        ASSERT_TRUE(outcome.copied) << outcome.error;
        EXPECT_EQ(outcome.target.filename().string(), c.expected);
        EXPECT_EQ(Read(outcome.target), "new bytes");
        // Every file that was already there keeps its old contents, so nothing was overwritten.
        for (const auto& name : c.present) EXPECT_EQ(Read(dir / ("dst/" + name)), "old " + name);
        // No temporary file is left behind.
        EXPECT_EQ(Names(dir / "dst").size(), c.present.size() + 1);
    }
}

TEST(FileCopierTest, FailuresSayWhyAndLeaveNothingBehind) {
    TestSupport::UniqueTempDir dir;
    fs::create_directories(dir / "locked");
    const fs::path source = dir.WriteFile("p.jpg", "bytes");
    ::chmod((dir / "locked").c_str(), 0555);
    const bool enforced = ::access((dir / "locked").c_str(), W_OK) != 0;  // root ignores the mode
    Demo::CopyOutcome locked = FileCopier::CopyInto(source, dir / "locked");
    if (enforced) {
        EXPECT_FALSE(locked.copied);
        EXPECT_NE(locked.error.find("書き込めません"), std::string::npos) << locked.error;
        // A failed copy leaves no partial or temporary file in the target folder.
        EXPECT_TRUE(Names(dir / "locked").empty());
    }
    ::chmod((dir / "locked").c_str(), 0755);

    // The source does not exist, so the failure message must be the one for an unreadable source.
    Demo::CopyOutcome missing = FileCopier::CopyInto(dir / "gone.jpg", dir.Path());
    EXPECT_FALSE(missing.copied);
    EXPECT_NE(missing.error.find("読めません"), std::string::npos);
    // A target folder that does not exist must fail, and the source must stay untouched.
    Demo::CopyOutcome noFolder = FileCopier::CopyInto(source, dir / "nowhere");
    EXPECT_FALSE(noFolder.copied);
    EXPECT_EQ(Read(source), "bytes");
}

TEST(FileJobWindowTest, CancelStopsBeforeTheNextFileAndTheSummaryListsFailures) {
    auto boxes = std::make_shared<Toolkit::RecordingMessageBoxPresenter>();
    Toolkit::MessageBoxPresenterScope scope(boxes);
    std::atomic<int> calls{0};
    // The pointer is filled in after construction; the work function only runs after Start, by
    // which time it is set.
    FileJobWindow* self = nullptr;
    // The first file asks to stop: the run ends before the second.
    FileJobWindow job("コピー", {"/a", "/b", "/c"}, [&](const std::string&) {
        // Only the first call cancels, so a second call would show that the run ignored the
        // cancellation.
        if (++calls == 1) self->Cancel();
        // A non-empty return is the failure reason. The summary shows it after the path and the
        // full-width colon, as the check for "/a：" expects.
        return std::string("満杯です");
    });
    self = &job;
    std::vector<std::string> done;
    std::vector<Demo::FileJobFailure> failed;
    bool finished = false;
    // The finish callback receives the list of completed paths and the list of failures.
    job.Start(nullptr, [&](const auto& d, const auto& f) {
        done = d;
        failed = f;
        finished = true;
    });
    ASSERT_TRUE(WaitFor([&] { return finished; }));
    EXPECT_EQ(calls, 1);
    ASSERT_EQ(failed.size(), 1u);
    EXPECT_EQ(failed[0].path, "/a");
    // Exactly one box is expected: the summary shown at the end of the run.
    ASSERT_EQ(boxes->Calls().size(), 1u);
    // A copy: Calls() returns the records by value.
    const std::string text = boxes->Calls()[0].text;
    EXPECT_NE(text.find("キャンセル"), std::string::npos);
    EXPECT_NE(text.find("/a：満杯です"), std::string::npos);
    job.Dispose();
}

TEST(FileJobWindowTest, ClosingTheWindowWhileItRunsCancelsAndStillReports) {
    auto boxes = std::make_shared<Toolkit::RecordingMessageBoxPresenter>();
    Toolkit::MessageBoxPresenterScope scope(boxes);
    std::atomic<bool> entered{false};
    std::atomic<bool> release{false};
    // The first file is held until the window has been closed (given up after a while, so that a
    // close that waits for the run fails the test instead of hanging it).
    FileJobWindow job("ゴミ箱へ移動", {"/a", "/b"}, [&](const std::string&) {
        entered = true;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!release && std::chrono::steady_clock::now() < deadline) std::this_thread::yield();
        // An empty return counts the file as done, so "/a" lands in the done list.
        return std::string();
    });
    std::vector<std::string> done;
    bool finished = false;
    job.Start(nullptr, [&](const auto& d, const auto&) {
        done = d;
        finished = true;
    });
    ASSERT_TRUE(WaitFor([&] { return entered.load(); }));
    // The window is closed while the worker is still inside the first file.
    job.Close();
    // Closing during a run must not dispose the window while the worker is still using it.
    EXPECT_FALSE(job.IsDisposed());
    release = true;
    ASSERT_TRUE(WaitFor([&] { return finished; }));
    // Only "/a" is done; the close cancelled the run before "/b".
    EXPECT_EQ(done, std::vector<std::string>{"/a"});
    ASSERT_EQ(boxes->Calls().size(), 1u);
    EXPECT_NE(boxes->Calls()[0].text.find("キャンセル"), std::string::npos);
    // "1 / 2" is the count of done files over the total.
    EXPECT_NE(boxes->Calls()[0].text.find("1 / 2"), std::string::npos);
    job.Dispose();
}

// The fixture points XDG_DATA_HOME at the temporary folder, so the trash lands under
// data/Trash/files; TearDown restores the old value or unsets it. Three photos are registered as
// command targets and start checked.
class TrayCommandsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A null pointer and an empty value are told apart so that TearDown can restore exactly
        // what was there.
        const char* old = std::getenv("XDG_DATA_HOME");
        if (old) m_oldDataHome = old;
        m_hadDataHome = old != nullptr;
        ::setenv("XDG_DATA_HOME", (dir / "data").c_str(), 1);
        fs::create_directories(dir / "data");
        fs::create_directories(dir / "photos");
        fs::create_directories(dir / "out");
        for (int i = 0; i < 3; ++i) {
            const fs::path p = dir.WriteFile("photos/p" + std::to_string(i) + ".jpg", "photo " + std::to_string(i));
            objects.push_back(PhotoLibrary::FileMediaObject::Create(p.string()));
        }
        owner = std::make_unique<Toolkit::Form>();
        wiring = std::make_unique<TrayWiring>(*owner);
        wiring->Service().CommandTargets().Register(objects);
    }
    void TearDown() override {
        // The wiring is released first because it was built with a reference to the owner form.
        wiring.reset();
        owner.reset();
        if (m_hadDataHome) ::setenv("XDG_DATA_HOME", m_oldDataHome.c_str(), 1);
        else ::unsetenv("XDG_DATA_HOME");
    }

    TestSupport::UniqueTempDir dir;
    std::vector<Host::MediaObjectPtr> objects;
    std::unique_ptr<Toolkit::Form> owner;
    std::unique_ptr<TrayWiring> wiring;
    std::string m_oldDataHome;
    bool m_hadDataHome = false;
};

// With p2 unchecked, only p0 and p1 are copied. p0.jpg already exists, so the copy becomes "p0
// (2).jpg" and the existing file is kept.
TEST_F(TrayCommandsTest, CopyWritesTheCheckedFilesAndReportsTakenNamesAsNumbered) {
    auto boxes = std::make_shared<Toolkit::RecordingMessageBoxPresenter>();
    Toolkit::MessageBoxPresenterScope scope(boxes);
    dir.WriteFile("out/p0.jpg", "already here");
    wiring->Service().CommandTargets().Deselect(objects[2].get());
    wiring->SetCopyFolder((dir / "out").string());
    wiring->RunCommand("フォルダへコピー");
    // The wait lasts until the job has stopped and its single summary box has appeared.
    ASSERT_TRUE(WaitFor([&] { return !wiring->JobRunning() && boxes->Calls().size() == 1; }));
    EXPECT_EQ(Names(dir / "out"), (std::vector<std::string>{"p0 (2).jpg", "p0.jpg", "p1.jpg"}));
    EXPECT_EQ(Read(dir / "out/p0.jpg"), "already here");
    EXPECT_EQ(Read(dir / "out/p0 (2).jpg"), "photo 0");
    EXPECT_EQ(wiring->LastJobDone(), 2);
    EXPECT_EQ(wiring->LastJobFailed(), 0);
}

TEST_F(TrayCommandsTest, CopyIntoAReadOnlyFolderListsEachFileAndLosesNothing) {
    auto boxes = std::make_shared<Toolkit::RecordingMessageBoxPresenter>();
    Toolkit::MessageBoxPresenterScope scope(boxes);
    ::chmod((dir / "out").c_str(), 0555);
    // Write access that is still granted means the mode is not enforced, so the folder is made
    // writable again and the test is skipped.
    if (::access((dir / "out").c_str(), W_OK) == 0) {
        ::chmod((dir / "out").c_str(), 0755);
        GTEST_SKIP() << "the mode is not enforced for this user";
    }
    wiring->SetCopyFolder((dir / "out").string());
    wiring->RunCommand("フォルダへコピー");
    ASSERT_TRUE(WaitFor([&] { return !wiring->JobRunning() && boxes->Calls().size() == 1; }));
    ::chmod((dir / "out").c_str(), 0755);
    // All three checked files fail.
    EXPECT_EQ(wiring->LastJobFailed(), 3);
    // A copy: Calls() returns the records by value.
    const std::string text = boxes->Calls()[0].text;
    // Each file's own path appears in the summary, followed by the full-width colon.
    for (const auto& obj : objects) EXPECT_NE(text.find(obj->PathText() + "："), std::string::npos) << text;
    EXPECT_TRUE(Names(dir / "out").empty());
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Read(dir / ("photos/p" + std::to_string(i) + ".jpg")), "photo " + std::to_string(i));
}

TEST_F(TrayCommandsTest, TrashAsksWithTheCountThenMovesAndTakesTheRowsOut) {
    // The presenter answers No to the first confirmation.
    auto boxes = std::make_shared<Toolkit::RecordingMessageBoxPresenter>(Toolkit::DialogResult::No);
    Toolkit::MessageBoxPresenterScope scope(boxes);
    wiring->Service().CommandTargets().Deselect(objects[1].get());
    int rescans = 0;
    wiring->SetFilesRemoved([&] { ++rescans; });

    wiring->RunCommand("ゴミ箱へ移動");
    ASSERT_EQ(boxes->Calls().size(), 1u);
    // The confirmation gives the number of checked files, which is two because p1 was unchecked.
    EXPECT_NE(boxes->Calls()[0].text.find("2 枚"), std::string::npos);
    EXPECT_EQ(Names(dir / "photos").size(), 3u);  // No: nothing moved

    boxes->SetResult(Toolkit::DialogResult::Yes);
    // Three boxes in all: the refused confirmation, this confirmation and the summary at the end
    // of the run.
    wiring->RunCommand("ゴミ箱へ移動");
    ASSERT_TRUE(WaitFor([&] { return !wiring->JobRunning() && boxes->Calls().size() == 3; }));
    EXPECT_EQ(Names(dir / "photos"), (std::vector<std::string>{"p1.jpg"}));
    // The files go into the trash under the temporary data folder set in SetUp.
    EXPECT_EQ(Names(dir / "data/Trash/files"), (std::vector<std::string>{"p0.jpg", "p2.jpg"}));
    // The moved files are taken out of the targets; only the unchecked p1 remains.
    const auto targets = wiring->Service().CommandTargets().Targets().ToVector();
    ASSERT_EQ(targets.size(), 1u);
    EXPECT_EQ(targets[0], objects[1]);
    // The files-removed callback runs once for the whole run, not once per file.
    EXPECT_EQ(rescans, 1);
}

TEST_F(TrayCommandsTest, OpenHandsEachPathToTheLauncherAsAUrl) {
    struct Recorder : Toolkit::UrlLauncher {
        std::vector<std::string> urls;
        bool Launch(const std::string& url) override {
            urls.push_back(url);
            return true;
        }
    };
    auto recorder = std::make_shared<Recorder>();
    // The recorder catches every URL instead of letting a real application start.
    Toolkit::DefaultApplication::SetLauncher(recorder);
    const fs::path odd = dir.WriteFile("photos/$(rm -rf x); a.jpg", "odd");
    auto oddObject = PhotoLibrary::FileMediaObject::Create(odd.string());
    // The odd file is registered after the three fixture photos, so it is the fourth URL opened,
    // at index 3.
    wiring->Service().CommandTargets().Register({oddObject});
    wiring->RunCommand("既定のアプリで開く");
    // The launcher is reset before the assertions so that a failing assertion cannot leave the
    // recorder installed.
    Toolkit::DefaultApplication::SetLauncher(nullptr);
    ASSERT_EQ(recorder->urls.size(), 4u);
    EXPECT_EQ(recorder->urls[3].rfind("file:///", 0), 0u);
    EXPECT_EQ(recorder->urls[3].find(' '), std::string::npos);  // escaped, never a command line
}
