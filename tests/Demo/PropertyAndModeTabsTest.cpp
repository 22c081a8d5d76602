// The browser's property window (F11) and mode tabs (Shift+F11): the window shows the selection and
// follows it, opens again after it was closed (the service got its control back), and the tabs show
// the folder or the sample library in 8 or 4 columns.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include "BrowserWindow.h"
#include "Host/GridModel/GridView3DItem.h"
#include "Host/GridModel/GridView3DTable.h"
#include "Host/GridModel/GridView3DTableGroupList.h"
#include "Host/Services/ServiceManager.h"
#include "Toolkit/Bitmap.h"
#include "Toolkit/Brush.h"
#include "Toolkit/Graphics.h"
#include "support/Input.h"
#include "support/Render.h"
#include "support/TestClock.h"

namespace {

namespace fs = std::filesystem;
namespace Input = TestSupport::Input;
using Toolkit::Keys;

// Creates a uniquely named folder under the system temp directory on construction and deletes it,
// contents included, on destruction. The error_code overload of remove_all keeps the destructor
// from throwing when removal fails.
class TempFolder {
public:
    TempFolder() {
        std::random_device rd;
        // The random_device suffix keeps folders of separate fixtures or runs apart.
        // create_directories also makes any missing parent folders.
        m_path = fs::temp_directory_path() / ("cc-property-" + std::to_string(rd()));
        fs::create_directories(m_path);
    }
    ~TempFolder() {
        std::error_code ec;
        fs::remove_all(m_path, ec);
    }
    const fs::path& Path() const { return m_path; }

private:
    fs::path m_path;
};

// Draws a 320x240 picture whose colours depend on index, so each file differs. Because `*` and `%`
// bind left to right, index 3 gives a background of (150, 150, 175) and a band green of 137. Index
// 6 wraps the red back to 90.
void WritePhoto(const fs::path& path, int index) {
    Toolkit::Bitmap picture(320, 240);
    auto g = Toolkit::Graphics::FromImage(picture);
    g->Clear(Toolkit::Color::FromArgb(90 + index * 20 % 120, 150, 220 - index * 15 % 90));
    g->FillRectangle(Toolkit::SolidBrush(Toolkit::Color::FromArgb(60, 110 + index * 9 % 80, 50)), Toolkit::Rectangle(0, 150, 320, 90));
    // The Graphics object is released before Save, so all drawing on the bitmap is finished before
    // it is written to disk.
    g.reset();
    picture.Save(path.string());
}

// The browser with its open windows over it, as the user sees them.
std::unique_ptr<Toolkit::Bitmap> Screen(Demo::BrowserWindow& window, Toolkit::Form* over) {
    auto screen = TestSupport::RenderControl(window);
    if (over) {
        auto g = Toolkit::Graphics::FromImage(*screen);
        // The overlay is placed at its offset from the browser's top-left corner. Open puts the
        // browser at (0, 0), so this offset is simply the form's own position.
        g->DrawImage(*TestSupport::RenderControl(*over), over->Left() - window.Left(), over->Top() - window.Top());
    }
    return screen;
}

// Fields are destroyed in reverse order, so the window always goes before the cache and photo
// folders it uses. TearDown still resets it explicitly, so that it is gone before the input state
// is reset.
class PropertyAndModeTabsTest : public TestSupport::ManualTimeTest {
protected:
    void SetUp() override { Input::Reset(); }
    void TearDown() override {
        window.reset();
        Input::Reset();
    }
    // Whatever the test passes in, background loading and folder watching are turned off, and
    // thumbnails are cached in the fixture's temp folder. The window is given a fixed client size
    // at the origin. It is shown and exposed before the library is loaded.
    void Open(Demo::BrowserOptions options) {
        options.backgroundLoading = false;
        options.thumbnailCacheRoot = cache.Path();
        options.clientSize = {900, 600};
        options.watchFolder = false;
        window = std::make_unique<Demo::BrowserWindow>(options);
        window->SetStartPosition(Toolkit::FormStartPosition::Manual);
        window->SetLocation({0, 0});
        TestSupport::ShowAndExpose(*window);
        window->LoadLibrary();
    }
    // Returns at most count media objects from table 0, in item order. If the table is shorter, it
    // returns fewer.
    std::vector<Host::MediaObjectPtr> FirstObjects(int count) const {
        std::vector<Host::MediaObjectPtr> objects;
        const Host::GridView3DTable* table = window->Model()->GetTable(0);
        for (int i = 0; i < count && i < int(table->Items().size()); ++i) objects.push_back(table->Items()[std::size_t(i)]->MediaObject());
        return objects;
    }

    TempFolder photos;
    TempFolder cache;
    std::unique_ptr<Demo::BrowserWindow> window;
};

}  // namespace

TEST_F(PropertyAndModeTabsTest, F11ShowsTheSelectionAndOpensAgainAfterClosing) {
    Open({});
    // The library belongs to the active service and outlives this window. That is why the test
    // clears the selection at its end.
    Host::MediaObjectLibrary& library = Host::ServiceManager::ActiveService().ObjectLibrary();
    library.SetSelectedObject(FirstObjects(3));
    ASSERT_NE(window->Properties().Control(), nullptr);

    Input::KeyPress(window->GridView(), Keys::F11);
    CommonControls::PropertyWindow* property = window->Properties().Window();
    ASSERT_NE(property, nullptr);
    EXPECT_TRUE(property->Visible());
    // The window shows the same property control that the browser holds, not a copy of it.
    EXPECT_EQ(property->PropertyControl(), window->Properties().Control());
    EXPECT_EQ(window->Properties().Control()->Strip().Items().Count(), 3);
    EXPECT_NE(window->Properties().Control()->Details().Text().find("名前"), std::string::npos);
    TestSupport::SaveArtifact(*Screen(*window, property), "demo-property-window");

    library.SetSelectedObject(FirstObjects(5));
    EXPECT_EQ(window->Properties().Control()->Strip().Items().Count(), 5) << "the open window follows the selection";

    property->Close();
    EXPECT_EQ(window->Properties().Window(), nullptr);
    // After Close, the service holds the property view item again. This is what lets the next F11
    // build a new window around the same control.
    EXPECT_FALSE(Host::ServiceManager::ActiveService().IsPropertyViewItemLent());
    Input::KeyPress(window->GridView(), Keys::F11);
    ASSERT_NE(window->Properties().Window(), nullptr);
    EXPECT_EQ(window->Properties().Window()->PropertyControl(), window->Properties().Control());
    library.ClearSelectedObjectSet();
}

TEST_F(PropertyAndModeTabsTest, TabsSwitchTheLibraryAndItsColumns) {
    // Nine generated photos: folder mode must show exactly 9 items, while the sample library shows
    // more than that.
    for (int i = 0; i < 9; ++i) WritePhoto(photos.Path() / ("photo" + std::to_string(i) + ".jpg"), i);
    Demo::BrowserOptions options;
    options.folder = photos.Path();
    options.modeTabs = true;
    Open(options);
    ASSERT_TRUE(window->ModeBar().Visible());
    CommonControls::ModeViewTab* folder = window->Modes().Tab(Demo::LibraryMode::Folder);
    CommonControls::ModeViewTab* sample = window->Modes().Tab(Demo::LibraryMode::Sample);
    ASSERT_NE(folder, nullptr);
    ASSERT_NE(sample, nullptr);
    EXPECT_TRUE(folder->Selected());
    EXPECT_EQ(window->Model()->ItemCount(), 9u);
    TestSupport::SaveArtifact(*Screen(*window, nullptr), "demo-mode-tabs-folder");

    Input::Click(*sample, {60, 6});  // on the mode's name
    EXPECT_TRUE(sample->Selected());
    EXPECT_FALSE(folder->Selected());
    EXPECT_EQ(window->Modes().Current(), (Demo::ModeChoice{Demo::LibraryMode::Sample, 8}));
    EXPECT_GT(window->Model()->ItemCount(), 9u) << "the sample library is shown";

    // The second view button switches the sample tab to 4 columns, as the next two checks confirm.
    sample->ViewButtons()[1]->PerformClick();
    EXPECT_EQ(window->Modes().Current(), (Demo::ModeChoice{Demo::LibraryMode::Sample, 4}));
    EXPECT_EQ(sample->ViewNameLabel().Text(), "4 列");
    TestSupport::SaveArtifact(*Screen(*window, nullptr), "demo-mode-tabs-sample-4");

    Input::Click(*folder, {60, 6});
    EXPECT_TRUE(folder->Selected());
    // Returning to the folder tab brings back its 8 columns, even though the sample tab was left
    // at 4.
    EXPECT_EQ(window->Modes().Current(), (Demo::ModeChoice{Demo::LibraryMode::Folder, 8}));
    EXPECT_EQ(window->Model()->ItemCount(), 9u);

    // The mode bar was visible, so Shift+F11 hides it.
    Input::KeyPress(window->GridView(), Keys::F11 | Keys::Shift);
    EXPECT_FALSE(window->ModeBar().Visible());
}
