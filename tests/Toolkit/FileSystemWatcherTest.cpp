// Folder watching on real folders: changes are reported, and a folder removed and made again (a
// sync tool replacing it, a restore from the bin) is watched again and reported when it returns.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "Toolkit/Application.h"
#include "Toolkit/FileSystemWatcher.h"
#include "support/UniqueTempDir.h"

using namespace Toolkit;
namespace fs = std::filesystem;

namespace {

class FileSystemWatcherTest : public ::testing::Test {
protected:
    void SetUp() override {
        watcher.Changed += [this](Object*, FileSystemEventArgs& e) { reports.push_back(e.FullPath()); };
    }

    // Pumps the event loop until the condition holds; false after the deadline.
    static bool WaitFor(const std::function<bool()>& condition) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!condition()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            Application::DoEvents();
            std::this_thread::yield();
        }
        return true;
    }
    bool WaitForReportOf(const fs::path& folder) {
        reports.clear();
        return WaitFor([&] { return std::find(reports.begin(), reports.end(), folder.string()) != reports.end(); });
    }
    static void Touch(const fs::path& file) { std::ofstream(file) << "x"; }

    TestSupport::UniqueTempDir dir{"cc-watch"};
    FileSystemWatcher watcher;
    std::vector<std::string> reports;
};

TEST_F(FileSystemWatcherTest, AFolderRemovedAndMadeAgainIsWatchedAgain) {
    const fs::path photos = dir / "photos";
    fs::create_directory(photos);
    ASSERT_TRUE(watcher.AddDirectory(photos.string()));

    Touch(photos / "a.jpg");
    ASSERT_TRUE(WaitForReportOf(photos)) << "a new file";

    fs::remove_all(photos);
    ASSERT_TRUE(WaitForReportOf(photos)) << "the removal";
    EXPECT_EQ(watcher.Directories(), std::vector<std::string>{photos.string()});

    fs::create_directory(photos);
    ASSERT_TRUE(WaitForReportOf(photos)) << "the folder coming back";

    Touch(photos / "b.jpg");
    ASSERT_TRUE(WaitForReportOf(photos)) << "a file in the folder made again";

    // The parent was only watched to see the folder return: its own changes are not reported.
    reports.clear();
    Touch(dir / "beside.txt");
    Touch(photos / "c.jpg");
    ASSERT_TRUE(WaitForReportOf(photos));
    EXPECT_EQ(std::count(reports.begin(), reports.end(), dir.Path().string()), 0);
}

TEST_F(FileSystemWatcherTest, AFolderWhoseParentIsRemovedTooIsWatchedWhenTheWholePathReturns) {
    const fs::path photos = dir / "2024" / "april";
    fs::create_directories(photos);
    ASSERT_TRUE(watcher.AddDirectory(photos.string()));

    fs::remove_all(dir / "2024");
    ASSERT_TRUE(WaitForReportOf(photos));

    fs::create_directory(dir / "2024");
    fs::create_directory(photos);
    ASSERT_TRUE(WaitForReportOf(photos)) << "the folder coming back";
    Touch(photos / "a.jpg");
    ASSERT_TRUE(WaitForReportOf(photos)) << "a file in the folder made again";
}

TEST_F(FileSystemWatcherTest, RemovingEverythingStopsTheLookoutsAndDisposingIsIdempotent) {
    const fs::path photos = dir / "photos";
    fs::create_directory(photos);
    ASSERT_TRUE(watcher.AddDirectory(photos.string()));
    fs::remove_all(photos);
    ASSERT_TRUE(WaitForReportOf(photos));

    watcher.RemoveAll();
    EXPECT_TRUE(watcher.Directories().empty());
    fs::create_directory(photos);
    Touch(photos / "a.jpg");
    // A change of a folder still watched marks the point by which anything else would have arrived.
    const fs::path other = dir / "other";
    fs::create_directory(other);
    ASSERT_TRUE(watcher.AddDirectory(other.string()));
    Touch(other / "x");
    ASSERT_TRUE(WaitForReportOf(other));
    EXPECT_EQ(std::count(reports.begin(), reports.end(), photos.string()), 0);

    watcher.Dispose();
    watcher.Dispose();
    EXPECT_FALSE(watcher.AddDirectory(other.string()));
    EXPECT_TRUE(watcher.Directories().empty());
}

}  // namespace
