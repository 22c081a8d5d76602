// The browser's settings and narrowing dialogs: the photo service's page refuses bad input, its
// condition keeps the right files, and the keys open the dialogs over the real grid view.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "CommonControls/Dialogs/SettingWindow.h"
#include "DialogsWiring.h"
#include "Render.h"
#include "Toolkit/Application.h"
#include "Toolkit/MessageBox.h"

using namespace Toolkit;

namespace Demo {
namespace {

// The cases show that both tests must hold. The name part matches regardless of case
// ("Beach-01.JPG" for "beach"). The extension matches the list regardless of case. beach.png fails
// on type and forest.jpg fails on name.
TEST(PhotoFilterTest, KeepsByNamePartAndFileType) {
    PhotoFilter f;
    f.active = true;
    f.namePart = "beach";
    f.extensions = {".jpg", ".jpeg"};
    struct Case {
        const char* path;
        bool kept;
    };
    const Case cases[] = {
        {"/p/Beach-01.JPG", true}, {"/p/beach.jpeg", true}, {"/p/beach.png", false}, {"/p/forest.jpg", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(f.Keeps(c.path), c.kept);
    }
    f.active = false;
    // With active false the name and type are ignored, so a file that fails both is still kept.
    EXPECT_TRUE(f.Keeps("/p/forest.png")) << "an inactive condition keeps everything";
}

TEST(PhotoSettingPageTest, BadDelaysAreRefusedWithAMessageAndNotStored) {
    int delay = 200;
    // The manager reads and writes the delay only through these two lambdas, so the local int
    // plays the stored setting.
    PhotoSettingManager manager([&] { return delay; }, [&](int v) { delay = v; });
    auto presenter = std::make_shared<RecordingMessageBoxPresenter>();
    // While the scope lives, message boxes go to the recording presenter, so each refusal can be
    // counted without a modal box appearing.
    MessageBoxPresenterScope scope(presenter);
    PhotoSettingPage& page = manager.Page();
    EXPECT_EQ(page.DelayBox().Text(), "200");
    // The bad inputs are: empty, not a number, negative, 10001, trailing letters, and a number too
    // large for an int. Each one must be refused. Because 10001 is refused, the accepted range
    // ends below it.
    for (const char* bad : {"", "abc", "-1", "10001", "12x", "99999999999"}) {
        SCOPED_TRACE(bad);
        page.DelayBox().SetText(bad);
        EXPECT_FALSE(manager.VerifyInputData());
    }
    // Six bad inputs and six recorded calls: each refusal shows exactly one message.
    EXPECT_EQ(presenter->Calls().size(), 6u);
    // VerifyInputData never stores anything; only Save calls the setter, as the change to 750
    // below shows.
    EXPECT_EQ(delay, 200);
    page.DelayBox().SetText("750");
    EXPECT_TRUE(manager.VerifyInputData());
    manager.Save();
    EXPECT_EQ(delay, 750);
    page.DelayBox().SetText("5");
    // Cancel fills the box again from the getter, so the unsaved "5" is replaced by the stored
    // 750.
    manager.Cancel();
    EXPECT_EQ(page.DelayBox().Text(), "750") << "cancel shows the value in force again";
}

TEST(DialogsWiringTest, KeysOpenTheDialogsAndAnAppliedConditionNarrows) {
    Form owner;
    auto& view = owner.Controls().Add(std::make_unique<CommonControls::GridView3D>());
    view.SetStartPopupPreviewTime(300);
    std::vector<PhotoFilter> applied;
    // Every condition applied through the narrowing window arrives through this callback, so
    // `applied` records each one.
    DialogsWiring wiring(owner, view, [&](const PhotoFilter& f) { applied.push_back(f); });
    TestSupport::ShowAndExpose(owner);

    // F10: the library's page and the photo page. The dialog is modal: look at it once it is shown.
    bool sawPhotoTab = false;
    Application::BeginInvoke([&] {
        // The library's page comes first and the photo page second (index 1). Clicking Cancel ends
        // the modal dialog, so HandleKey(f10) can return.
        for (Form* f : Form::OpenForms()) {
            auto* w = dynamic_cast<CommonControls::SettingWindow*>(f);
            if (!w) continue;
            sawPhotoTab = w->SettingTabControl->TabCount() == 2 && w->SettingTabControl->TabPages()[1].Text() == "写真";
            w->CancelBtn->PerformClick();
        }
    });
    KeyEventArgs f10(Keys::F10);
    // HandleKey returns true for a key it acted on.
    EXPECT_TRUE(wiring.HandleKey(f10));
    EXPECT_TRUE(sawPhotoTab);

    KeyEventArgs ctrlF(Keys::F | Keys::Control);
    EXPECT_TRUE(wiring.HandleKey(ctrlF));
    // Unlike F10, Ctrl+F returns with the narrowing window still open, so the test can fill it in
    // before executing.
    CommonControls::SearchConditionWindow* window = wiring.NarrowingWindow();
    ASSERT_NE(window, nullptr);
    auto* control = dynamic_cast<PhotoSearchControl*>(window->ConditionItem());
    ASSERT_NE(control, nullptr);
    // The test expects a checked ReleaseCheckBox to give a filter with active set to true.
    window->ReleaseCheckBox->SetChecked(true);
    control->NameBox().SetText("beach");
    // Only item 1 is selected, so the applied extensions must be exactly {".png"}.
    control->TypeBox().SetSelect(1, true);  // PNG
    TestSupport::SaveArtifact(*TestSupport::RenderControl(*window), "narrowing_window_photos");
    // Exec hands the condition to the callback once and closes the window, which is why
    // NarrowingWindow is null afterwards.
    window->ExecButton->PerformClick();
    ASSERT_EQ(applied.size(), 1u);
    EXPECT_TRUE(applied[0].active);
    EXPECT_EQ(applied[0].namePart, "beach");
    EXPECT_EQ(applied[0].extensions, std::vector<std::string>{".png"});
    EXPECT_EQ(wiring.NarrowingWindow(), nullptr) << "OK closed it";

    // The next opening shows the same control with the stored condition.
    EXPECT_TRUE(wiring.HandleKey(ctrlF));
    ASSERT_NE(wiring.NarrowingWindow(), nullptr);
    EXPECT_TRUE(wiring.NarrowingWindow()->ReleaseCheckBox->Checked());
    // `control` was taken from the first window and still shows the stored name and type, so the
    // reopened window reuses the same condition control.
    EXPECT_EQ(control->NameBox().Text(), "beach");
    EXPECT_EQ(control->TypeBox().EditText(), "PNG");
}

}  // namespace
}  // namespace Demo
