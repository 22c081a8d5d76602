// The selection across a rescan: photos still in the folder stay selected, photos gone from it
// leave the selection (they were kept selected before, found by random input).
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>

#include "BrowserWindow.h"
#include "CommonControls/GridView3D/GridView3DController.h"
#include "Host/Services/ServiceManager.h"
#include "Toolkit/Bitmap.h"
#include "Toolkit/Graphics.h"
#include "support/Input.h"
#include "support/Render.h"
#include "support/TestClock.h"
#include "support/UniqueTempDir.h"

namespace {

namespace fs = std::filesystem;

// The selected set lives in the active service's library, not in the window. TearDown destroys the
// window first, then empties that set so it does not carry into the next test.
class BrowserSelectionTest : public TestSupport::ManualTimeTest {
protected:
    void TearDown() override {
        window.reset();
        Library().ClearSelectedObjectSet();
        TestSupport::Input::Reset();
    }
    static Host::MediaObjectLibrary& Library() { return Host::ServiceManager::ActiveService().ObjectLibrary(); }

    // Writes a 40x30 picture of one colour under the photos folder and returns its path.
    fs::path AddPhoto(const std::string& name) {
        Toolkit::Bitmap picture(40, 30);
        Toolkit::Graphics::FromImage(picture)->Clear(Toolkit::Color::FromArgb(90, 120, 160));
        const fs::path path = dir / "photos" / name;
        picture.Save(path.string());
        return path;
    }

    TestSupport::UniqueTempDir dir{"cc-selection"};
    std::unique_ptr<Demo::BrowserWindow> window;
};

TEST_F(BrowserSelectionTest, PhotosGoneFromTheFolderLeaveTheSelectionOnRescan) {
    fs::create_directories(dir / "photos");
    for (const char* name : {"a.jpg", "b.jpg", "c.jpg"}) AddPhoto(name);
    Demo::BrowserOptions options;
    options.folder = dir / "photos";
    // Foreground loading with no folder watch: the deletion below reaches the library only through
    // the explicit Rescan.
    options.backgroundLoading = false;
    options.watchFolder = false;
    options.thumbnailCacheRoot = dir / "cache";
    options.clientSize = {800, 600};
    window = std::make_unique<Demo::BrowserWindow>(options);
    TestSupport::ShowAndExpose(*window);
    window->LoadLibrary();
    // Zero-length animations make key input take effect at once, with no clock advance.
    window->GridView().Controller().SetAnimationSettings(
        CommonControls::GridView3DAnimationSettings(std::chrono::milliseconds(0)));

    // Ctrl+A on the grid selects all three photos, and the assert checks that before anything is
    // removed.
    TestSupport::Input::KeyPress(window->GridView(), Toolkit::Keys::A | Toolkit::Keys::Control);
    ASSERT_EQ(Library().SelectedObjectSet().Count(), 3u);

    fs::remove(dir / "photos" / "b.jpg");
    // After b.jpg is deleted, the rescan must leave exactly a.jpg and c.jpg selected.
    window->Rescan();
    std::vector<std::string> selected;
    for (const Host::MediaObjectPtr& object : Library().SelectedObjectSet()) selected.push_back(object->PathText());
    // Sorted so that the comparison does not depend on the order the set iterates.
    std::sort(selected.begin(), selected.end());
    EXPECT_EQ(selected, (std::vector<std::string>{(dir / "photos" / "a.jpg").string(), (dir / "photos" / "c.jpg").string()}));
}

}  // namespace
