// The browser's skin and status windows: F6 switches the banner's skin live, a rebuild of the
// library shows "再読み込み中...", and opening a photo draws a line to the viewer for a moment.
#include <gtest/gtest.h>

#include <filesystem>

#include "BrowserWindow.h"
#include "DemoSkins.h"
#include "Host/GridModel/GridView3DItem.h"
#include "Host/Skins/SkinManager.h"
#include "PhotoLibrary/Builders/FolderScanner.h"
#include "Toolkit/Application.h"
#include "Toolkit/Bitmap.h"
#include "support/Input.h"
#include "support/Render.h"
#include "support/TestClock.h"
#include "support/UniqueTempDir.h"

namespace {

namespace fs = std::filesystem;
namespace Input = TestSupport::Input;

// The skins shipped with the demo, found relative to the test data folder.
const fs::path kShippedSkins = fs::path(CC_TEST_DATA) / ".." / ".." / "demo" / "skins";

// A browser whose folder scan is played by the test.
class ScriptedRescanWindow : public Demo::BrowserWindow {
public:
    using Demo::BrowserWindow::BrowserWindow;
    // Plays a finished scan that reports a total of zero, straight through OnScanCompleted.
    void Complete() {
        PhotoLibrary::FolderScanCompletedEventArgs e(0, {});
        OnScanCompleted(e);
    }
    // Counts the scans the window asked for. StartScan is overridden, so no real scan runs.
    int scans = 0;

protected:
    void StartScan() override { ++scans; }
};

class BrowserStatusTest : public TestSupport::ManualTimeTest {
protected:
    // SkinManager is one shared instance. SetUp loads the shipped skins and selects the standard
    // one, and TearDown empties the list after the window is gone.
    void SetUp() override {
        Input::Reset();
        Skins().SetEchoWarnings(false);
        Skins().LoadSkins({kShippedSkins});
        Skins().SelectSkinByName("スタンダード");
    }
    void TearDown() override {
        window.reset();
        Skins().SetSkins({});
        Input::Reset();
    }
    static Host::SkinManager& Skins() { return Host::SkinManager::Instance(); }

    // Background loading is used only when a folder is given. The 500 ms open-line time matches
    // the 499 ms and 1 ms clock steps in the line test.
    void Open(std::optional<fs::path> folder = {}) {
        Demo::BrowserOptions options;
        options.folder = std::move(folder);
        options.backgroundLoading = options.folder.has_value();
        options.thumbnailCacheRoot = cache.Path();
        options.clientSize = {900, 600};
        options.watchFolder = false;
        options.openLineDuration = 500;
        window = std::make_unique<ScriptedRescanWindow>(options);
        window->SetStartPosition(Toolkit::FormStartPosition::Manual);
        window->SetLocation({0, 0});
        TestSupport::ShowAndExpose(*window);
        window->LoadLibrary();
    }
    // The banner is the window's child named TitlePanel.
    Toolkit::Control& Banner() const { return *window->Controls().Find("TitlePanel", false); }
    // Returns the value of one name=value line of the snapshot, or "<missing>" if there is none.
    // Example: the state is "\nskin=A\nnotice=1\n" and the name is notice, so at is 7, start is
    // 7+6+2=15, and the result is "1".
    std::string StateLine(const std::string& name) const {
        // The added leading newline lets the first line match like any other and stops a name
        // matching the tail of a longer one.
        const std::string state = "\n" + window->StateSnapshot();
        const auto at = state.find("\n" + name + "=");
        if (at == std::string::npos) return "<missing>";
        const auto start = at + name.size() + 2;
        return state.substr(start, state.find('\n', start) - start);
    }

    TestSupport::UniqueTempDir cache;
    std::unique_ptr<ScriptedRescanWindow> window;
};

// F6 moves from the standard skin to the night skin, with a new banner picture and foreground
// colour. A second F6 returns to the standard skin and its foreground colour E8,EC,F0.
TEST_F(BrowserStatusTest, F6SwitchesTheBannersSkinLiveAndWraps) {
    Open();
    const std::shared_ptr<Toolkit::Bitmap> standard = Banner().BackgroundImage();
    ASSERT_TRUE(standard);
    EXPECT_EQ(StateLine("skin"), "スタンダード");
    TestSupport::SaveArtifact(*TestSupport::RenderControl(*window), "browser-skin-standard");

    Input::KeyPress(window->GridView(), Toolkit::Keys::F6);
    EXPECT_EQ(Skins().SelectedSkin()->Name(), "ナイト");
    EXPECT_EQ(StateLine("skin"), "ナイト");
    ASSERT_TRUE(Banner().BackgroundImage());
    EXPECT_NE(Banner().BackgroundImage(), standard);
    EXPECT_NE(Banner().ForeColor(), Toolkit::Color::FromArgb(0xE8, 0xEC, 0xF0));
    const auto night = TestSupport::RenderControl(*window);
    TestSupport::SaveArtifact(*night, "browser-skin-night");
    // The banner shows the night picture (its colours, not the standard slate).
    EXPECT_EQ(night->GetPixel(Banner().Left() + 2, Banner().Top() + 2), Banner().BackgroundImage()->GetPixel(2, 2));

    Input::KeyPress(window->GridView(), Toolkit::Keys::F6);
    EXPECT_EQ(Skins().SelectedSkin()->Name(), "スタンダード");
    EXPECT_EQ(Banner().ForeColor(), Toolkit::Color::FromArgb(0xE8, 0xEC, 0xF0));
}

// With an empty skin list F6 must not throw, and the snapshot's skin value is empty rather than
// missing.
TEST_F(BrowserStatusTest, WithoutSkinsF6DoesNothing) {
    Skins().SetSkins({});
    Open();
    EXPECT_NO_THROW(Input::KeyPress(window->GridView(), Toolkit::Keys::F6));
    EXPECT_EQ(StateLine("skin"), "");
}

// The first completed scan shows no notice. A Rescan shows the notice with its reloading label,
// not the mode-change state, and the snapshot reads 1. The next completion hides it and the
// snapshot reads 0.
TEST_F(BrowserStatusTest, ARebuildShowsTheReloadingNoticeUntilTheNewLibraryIsShown) {
    TestSupport::UniqueTempDir folder;
    Open(folder.Path());
    window->Complete();  // the first scan: no notice
    EXPECT_EQ(window->ReloadNotice(), nullptr);

    window->Rescan();
    ASSERT_NE(window->ReloadNotice(), nullptr);
    CommonControls::ModeChangingWindow& notice = *window->ReloadNotice();
    EXPECT_TRUE(notice.Visible());
    EXPECT_FALSE(notice.ModeChanging());
    EXPECT_TRUE(notice.ReloadingLabel().Visible());
    EXPECT_EQ(StateLine("notice"), "1");
    // Over the middle of the view.
    const Toolkit::Rectangle view = window->GridView().RectangleToScreen(window->GridView().ClientRectangle());
    // The notice's screen bounds lie wholly inside the grid view's client area on screen.
    EXPECT_TRUE(view.Contains(notice.Bounds()));

    window->Complete();
    EXPECT_FALSE(notice.Visible());
    EXPECT_EQ(StateLine("notice"), "0");
}

// Opening the cursor item starts a line that takes no input, drawn from the thumbnail's screen
// centre to the viewer's centre. It lasts 500 ms: still there after 499 ms and gone after 1 ms
// more.
TEST_F(BrowserStatusTest, OpeningAPhotoDrawsALineToTheViewerForAMoment) {
    Open();
    Host::GridView3DItem* item = window->GridView().GetItemOnKeyCursor();
    ASSERT_NE(item, nullptr);
    const Toolkit::Rectangle thumb =
        window->GridView().RectangleToScreen(window->GridView().GetItemScreenRectangle(item));
    window->OpenItem(item->MediaObject());
    ASSERT_NE(window->Viewer(), nullptr);
    CommonControls::LineAnimationWindow* line = window->OpenLine();
    ASSERT_NE(line, nullptr);
    EXPECT_TRUE(line->Visible());
    EXPECT_TRUE(line->InputTransparent());
    EXPECT_EQ(line->From(), Toolkit::Point(thumb.X + thumb.Width / 2, thumb.Y + thumb.Height / 2));
    const Toolkit::Rectangle viewer = window->Viewer()->Bounds();
    EXPECT_EQ(line->To(), Toolkit::Point(viewer.X + viewer.Width / 2, viewer.Y + viewer.Height / 2));
    EXPECT_NE(StateLine("line"), "");

    time.Advance(499);
    EXPECT_NE(window->OpenLine(), nullptr);
    time.Advance(1);
    EXPECT_EQ(window->OpenLine(), nullptr);
    EXPECT_EQ(StateLine("line"), "");
}

// For a program at bin/cc-demo two folders are searched: skins beside the program, then
// share/cc-demo/skins one level above bin.
TEST(DemoSkinsTest, SkinsAreFoundBesideTheProgramAndInItsShareFolder) {
    const auto folders = Demo::DemoSkins::FoldersBeside("/opt/cc/bin/cc-demo");
    ASSERT_EQ(folders.size(), 2u);
    EXPECT_EQ(folders[0], fs::path("/opt/cc/bin/skins"));
    EXPECT_EQ(folders[1], fs::path("/opt/cc/share/cc-demo/skins"));
}

}  // namespace
