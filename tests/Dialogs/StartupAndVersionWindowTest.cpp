// The splash and version windows: bound texts, the splash animation on the manual clock, the module
// list, and the host's VersionInfo reading the process's modules.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "CommonControls/Dialogs/StartupWindow.h"
#include "CommonControls/Dialogs/VersionInfoWindow.h"
#include "Host/Services/VersionInfo.h"
#include "Render.h"
#include "TestClock.h"
#include "CommonControls/Dialogs/AutoWandryDialog.h"

namespace CommonControls::Testing {

namespace {

std::shared_ptr<Host::VersionInfo> SampleVersion() {
    return std::make_shared<Host::VersionInfo>(
        "フォトブラウザ 1.2.3", "(C) 2026 CommonControls",
        std::vector<Host::ModuleInfo>{{"cc-demo", "", "/usr/bin"}, {"libQt6Core.so.6.4.2", "6.4.2", "/usr/lib"}});
}

}  // namespace

// The fixture supplies `time`, a manual clock. Nothing moves until the test calls Advance, so each
// animation frame is reached by an exact number of intervals.
class StartupWindowTest : public TestSupport::ManualTimeTest {};

TEST_F(StartupWindowTest, TextsAreBoundAndTheAnimationCyclesNineFramesFromShowUntilDisposal) {
    StartupWindow window(SampleVersion());
    EXPECT_EQ(window.ProductVersionLabel->Text(), "フォトブラウザ 1.2.3");
    EXPECT_EQ(window.CopyrightLabel->Text(), "(C) 2026 CommonControls");
    // Nine frames with keys for indices 0..8. The last key ends in "08", so the keys are
    // zero-padded.
    EXPECT_EQ(window.ProgressImageList.Count(), 9);
    EXPECT_EQ(window.ProgressImageList.Key(8), "splash_loading08.bmp");

    // Nothing moves before Show.
    time.Advance(2000);
    // Before Show, DisplayedFrame is -1 (no frame), even after 2000 of clock time.
    EXPECT_EQ(window.DisplayedFrame(), -1);

    window.Show();
    // The frame shown after n intervals is (n - 1) mod 9: tick 1 gives frame 0, tick 9 gives frame
    // 8, and tick 10 wraps back to frame 0.
    const struct {
        int ticks;  // since Show
        int frame;
    } cases[] = {{1, 0}, {2, 1}, {9, 8}, {10, 0}, {11, 1}};
    int ticks = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE("tick " + std::to_string(c.ticks));
        // Advances only by the difference from the previous case, so the clock adds up. From tick
        // 2 to tick 9 it advances 7 intervals.
        time.Advance((c.ticks - ticks) * StartupWindow::animationInterval);
        ticks = c.ticks;
        EXPECT_EQ(window.DisplayedFrame(), c.frame);
        // The picture box must hold the very image stored at that frame's index in the image list.
        EXPECT_EQ(window.ProgressPictureBox->Image(), window.ProgressImageList.Image(c.frame));
    }

    // After Dispose the animation stops. The frame from the last case (tick 11, frame 1) stays on,
    // however far the clock then runs.
    window.Dispose();
    EXPECT_FALSE(window.IsAnimating());
    time.Advance(5000);
    EXPECT_EQ(window.DisplayedFrame(), 1);
}

TEST_F(StartupWindowTest, CancelButtonAndEscOnItCloseTheWindow) {
    // Each pass builds its own window, so a close from the click pass cannot be counted in the Esc
    // pass.
    for (bool byKey : {false, true}) {
        SCOPED_TRACE(byKey ? "Esc" : "click");
        auto window = std::make_unique<StartupWindow>(SampleVersion());
        int closed = 0;
        window->FormClosed += [&](Toolkit::Object*, Toolkit::FormClosedEventArgs&) { ++closed; };
        window->Show();
        if (byKey) {
            Toolkit::KeyEventArgs e(Toolkit::Keys::Escape);
            // The Escape key is raised on the cancel button's own KeyDown event; it is not sent to
            // the form.
            window->CancelButton->KeyDown.Raise(window->CancelButton, e);
        } else {
            window->CancelButton->PerformClick();
        }
        // The window must close exactly once, whichever way it was cancelled.
        EXPECT_EQ(closed, 1);
    }
}

TEST(VersionInfoWindowTest, ShowsBoundTextsAndTogglesTheModuleList) {
    VersionInfoWindow window(SampleVersion());
    EXPECT_EQ(window.ProductVersionLabel->Text(), "フォトブラウザ 1.2.3");
    EXPECT_EQ(window.CopyrightLabel->Text(), "(C) 2026 CommonControls");
    // Each module becomes one line of name, version and folder joined by two spaces. cc-demo's
    // empty version drops out entirely rather than leaving an empty field.
    EXPECT_EQ(window.ModuleListTextBox->Text(), "cc-demo  /usr/bin\nlibQt6Core.so.6.4.2  6.4.2  /usr/lib");
    EXPECT_EQ(window.ModuleListDataGridView->Items().Count(), 2);
    // The grid has one row per module and three columns.
    EXPECT_EQ(window.ModuleListDataGridView->Columns().Count(), 3);

    // The module list starts hidden once the window is shown. Each click on the button flips it,
    // and when hidden its frame panel is not visible.
    TestSupport::ShowAndExpose(window);
    EXPECT_FALSE(window.ModuleListShown());
    window.ShowModuleListButton->PerformClick();
    EXPECT_TRUE(window.ModuleListShown());
    window.ShowModuleListButton->PerformClick();
    EXPECT_FALSE(window.ModuleListShown());
    EXPECT_FALSE(window.ModuleListFramePanel->Visible());
    // The form's CancelButton is the close button.
    EXPECT_EQ(window.CancelButton(), window.CloseButton);
}

// The three windows as the user sees them (artifacts to look at).
TEST_F(StartupWindowTest, WindowsRenderWithTheirArtwork) {
    StartupWindow splash(SampleVersion());
    splash.Show();  // starts the animation
    TestSupport::ShowAndExpose(splash);
    // Three intervals after Show, so by the (n - 1) rule the splash shows frame 2.
    time.Advance(StartupWindow::animationInterval * 3);
    const auto splashShot = TestSupport::RenderControl(splash);
    TestSupport::SaveArtifact(*splashShot, "startup_window");
    EXPECT_EQ(splash.DisplayedFrame(), 2);

    VersionInfoWindow version(SampleVersion());
    TestSupport::ShowAndExpose(version);
    // Opens the module list before rendering, so the saved image includes it.
    version.ShowModuleListButton->PerformClick();
    TestSupport::SaveArtifact(*TestSupport::RenderControl(version), "version_window_modules");

    AutoWandryDialog dialog;
    TestSupport::ShowAndExpose(dialog);
    TestSupport::SaveArtifact(*TestSupport::RenderControl(dialog), "autowandry_dialog");
    // Pressing stop shows the "stopping" label, and the second artifact captures that state.
    dialog.StopButton->PerformClick();
    EXPECT_TRUE(dialog.StoppingLabel->Visible());
    TestSupport::SaveArtifact(*TestSupport::RenderControl(dialog), "autowandry_dialog_stopping");
}

TEST(VersionInfoTest, ParsesTheProcessMapIntoModulesOncePerFile) {
    const std::string maps =
        "55d0c0a00000-55d0c0a20000 r--p 00000000 08:01 1234   /opt/cc/bin/cc-demo\n"
        "55d0c0a20000-55d0c0a80000 r-xp 00020000 08:01 1234   /opt/cc/bin/cc-demo\n"
        "55d0c1000000-55d0c1200000 rw-p 00000000 00:00 0      [heap]\n"
        "7f0000000000-7f0000100000 r--p 00000000 08:01 42     /usr/lib/x86_64-linux-gnu/libQt6Core.so.6.4.2\n"
        "7f0000200000-7f0000300000 r--p 00000000 08:01 43     /usr/lib/x86_64-linux-gnu/libc.so.6\n"
        "7f0000300000-7f0000301000 rw-p 00000000 00:00 0 \n"
        "7f0000400000-7f0000401000 r--p 00000000 08:01 44     /tmp/libplugin.so (deleted)\n"
        "7f0000500000-7f0000501000 r--p 00000000 08:01 45     /usr/lib/libodd.so.1.2a\n"
        "garbage line\n"
        "7f0000600000-7f0000601000 r--p 00000000 08:01 46     /usr/lib/locale/C.utf8/LC_CTYPE";
    // Expected results: each file path gives one module, in order of first appearance, so
    // cc-demo's two lines yield one entry. Lines with no slash-rooted path are skipped: [heap],
    // the anonymous mapping and the garbage line. A trailing " (deleted)" is removed. The version
    // is the all-numeric dotted tail after ".so.": "6.4.2" and "6" are taken, while "1.2a" and
    // LC_CTYPE give an empty version. The folder is stored in FileDescription.
    const auto modules = Host::VersionInfo::ParseModuleMap(maps);
    struct Expected {
        const char* name;
        const char* version;
        const char* folder;
    };
    const std::vector<Expected> expected = {
        {"cc-demo", "", "/opt/cc/bin"},
        {"libQt6Core.so.6.4.2", "6.4.2", "/usr/lib/x86_64-linux-gnu"},
        {"libc.so.6", "6", "/usr/lib/x86_64-linux-gnu"},
        {"libplugin.so", "", "/tmp"},
        {"libodd.so.1.2a", "", "/usr/lib"},
        {"LC_CTYPE", "", "/usr/lib/locale/C.utf8"},
    };
    // ASSERT rather than EXPECT, so the loop below never indexes past the end of modules.
    ASSERT_EQ(modules.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(expected[i].name);
        EXPECT_EQ(modules[i].OriginalFilename, expected[i].name);
        EXPECT_EQ(modules[i].FileVersion, expected[i].version);
        EXPECT_EQ(modules[i].FileDescription, expected[i].folder);
    }
    // Empty input gives an empty list.
    EXPECT_TRUE(Host::VersionInfo::ParseModuleMap("").empty());
}

TEST(VersionInfoTest, DefaultCarriesTheHostIdentityAndTheRealLoadedModules) {
    // The identity is cleared right after construction, yet the values checked below are still the
    // ones set, so the constructor keeps its own copy.
    Host::VersionInfo::SetApplicationIdentity("テスト 9.9", "(C) test");
    Host::VersionInfo info;
    Host::VersionInfo::SetApplicationIdentity("", "");
    EXPECT_EQ(info.ApplicationName(), "テスト 9.9");
    EXPECT_EQ(info.CopyrightText(), "(C) test");
    const auto& modules = info.ModuleList();
    // The prefix test rfind(prefix, 0) == 0 matches only at the start of OriginalFilename.
    const auto has = [&](const std::string& prefix) {
        return std::any_of(modules.begin(), modules.end(),
                           [&](const Host::ModuleInfo& m) { return m.OriginalFilename.rfind(prefix, 0) == 0; });
    };
    // Reads the real running process, which must list the Qt core library and the test executable.
    // On failure the full module list is printed.
    EXPECT_TRUE(has("libQt6Core.so.")) << info.ModuleListString();
    EXPECT_TRUE(has("dialogs_tests"));
}

}  // namespace CommonControls::Testing

namespace CommonControls::Testing {

// A picture button draws its picture and nothing else: the dialogs' buttons whose artwork has no
// lettering must get their text drawn into their pictures, at the button's size.
TEST(DialogPictureButtonsTest, CarryTheirTextInTheirPictures) {
    AutoWandryDialog autoBrowse;
    VersionInfoWindow version;
    StartupWindow startup;
    struct Case {
        const char* name;
        StateImageButton* button;
        // The colour the lettering is drawn in: white for the auto-browse stop button, the
        // button's ForeColor for the other two.
        Toolkit::Color text;
    };
    const Case cases[] = {
        {"auto-browse 停止", autoBrowse.StopButton, Toolkit::Color::White()},
        {"version 閉じる", version.CloseButton, version.CloseButton->ForeColor()},
        {"startup 中止", startup.CancelButton, startup.CancelButton->ForeColor()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Checks all three state pictures of each button: normal, mouse-over and pushed.
        for (const auto* picture : {&c.button->NormalImage(), &c.button->MouseOnImage(), &c.button->PushImage()}) {
            ASSERT_TRUE(*picture);
            // Each picture must be exactly the button's size.
            EXPECT_EQ((*picture)->GetSize(), c.button->Size());
            int lettering = 0;
            for (int y = 0; y < (*picture)->Height(); ++y)
                for (int x = 0; x < (*picture)->Width(); ++x)
                    if ((*picture)->GetPixel(x, y).ToArgb() == c.text.ToArgb()) ++lettering;
            EXPECT_GT(lettering, 10) << "no text in the picture";
        }
    }
}

}  // namespace CommonControls::Testing
