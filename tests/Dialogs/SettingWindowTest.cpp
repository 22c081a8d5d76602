// The settings dialog: which tabs it shows, OK verifying every service before saving any, Cancel
// through the button, Escape and the title, the library's own page (scroll speed, axis window, skin)
// and the faults that must not happen: a throwing save that leaves the wait cursor or closes the
// dialog, and a service page that a second dialog cannot show.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "CommonControls/Dialogs/CommonSettingPage.h"
#include "CommonControls/Dialogs/SettingWindow.h"
#include "Host/Services/AxisDescriptionWindowSettings.h"
#include "Host/Services/CommonGridViewSettings.h"
#include "Host/Services/ServiceManager.h"
#include "Host/Services/SettingControlManagerBase.h"
#include "Host/Skins/SkinManager.h"
#include "Input.h"
#include "Render.h"
#include "Toolkit/Application.h"
#include "Toolkit/Cursor.h"
#include "Toolkit/MessageBox.h"

using CommonControls::CommonSettingPage;
using CommonControls::SettingControlBase;
using CommonControls::SettingWindow;
using namespace Toolkit;

namespace {

// A minimal setting page whose display name becomes its tab caption, at a fixed 200x100.
class Page : public SettingControlBase {
public:
    explicit Page(const std::string& name) {
        SetDisplayName(name);
        SetSize({200, 100});
    }
    ~Page() override { Dispose(); }
};

// Writes what the dialog asks of it into a shared log.
class RecordingManager : public Host::SettingControlManagerBase {
public:
    // The log is held by reference, so every manager appends to the fixture's one log, and the
    // tests can check the order of calls across services.
    RecordingManager(std::string name, std::vector<std::string>& log) : m_name(std::move(name)), m_log(log) {}
    bool VerifyInputData() override {
        m_log.push_back(m_name + ".verify");
        return accept;
    }
    void Save() override {
        m_log.push_back(m_name + ".save");
        // The save is logged before throwing, so the log shows that the save was attempted.
        if (throwOnSave) throw std::runtime_error("ディスクがいっぱいです");
    }
    void Cancel() override { m_log.push_back(m_name + ".cancel"); }
    bool accept = true;
    bool throwOnSave = false;

private:
    std::string m_name;
    std::vector<std::string>& m_log;
};

// The grid and axis settings and the service list are shared singletons. SetUp gives them known
// values, and TearDown removes the added services, clears the selection and resets the duration
// time, the axis flag, input and the cursor, so no test leaks state into the next.
class SettingWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        grid.SetScrollSpeed(Host::ScrlSpeed::Standard);
        axis.SetShowAxisDescriptionWindow(true);
        Host::SkinManager::Instance().SetEchoWarnings(false);
    }
    void TearDown() override {
        for (auto& s : services) Host::ServiceManager::Services().Remove(s.get());
        Host::ServiceManager::Services().SetSelectedItem(nullptr);
        grid.SetCurrentDurationTime(Host::CommonGridViewSettings::DefaultDurationTime);
        axis.SetShowAxisDescriptionWindow(true);
        TestSupport::Input::Reset();
        Cursor::SetCurrent(Cursors::Default);
    }

    // A service with one manager and pages of these names.
    RecordingManager& AddService(const std::string& name, const std::vector<std::string>& pages, bool installed = true) {
        // Services are kept in services so that TearDown can remove them. The installed flag
        // decides whether the service's pages become tabs.
        auto service = std::make_shared<Host::ServiceBase>(name);
        service->SetInstalled(installed);
        auto manager = std::make_shared<RecordingManager>(name, log);
        for (const std::string& p : pages) manager->AddSettingControl(std::make_unique<Page>(p));
        service->SetSettingControlManager(manager);
        Host::ServiceManager::Services().Add(service);
        services.push_back(service);
        return *manager;
    }

    // Collects the tab captions in tab order.
    static std::vector<std::string> TabCaptions(const SettingWindow& w) {
        std::vector<std::string> captions;
        for (int i = 0; i < w.SettingTabControl->TabCount(); ++i) captions.push_back(w.SettingTabControl->TabPages()[i].Text());
        return captions;
    }

    Host::CommonGridViewSettings& grid = Host::CommonGridViewSettings::Instance();
    Host::AxisDescriptionWindowSettings& axis = Host::AxisDescriptionWindowSettings::Instance();
    std::vector<std::shared_ptr<Host::ServiceBase>> services;
    std::vector<std::string> log;
};

TEST_F(SettingWindowTest, TabsFollowTheInstalledServicesAndTheActivePage) {
    {
        // With the manager set to null there is no service page. The common page is then placed
        // directly on the window at 8,30, the tab control is hidden and no manager is collected.
        SCOPED_TRACE("no service page: the common page alone, without tabs");
        AddService("plain", {}, true);
        services.back()->SetSettingControlManager(nullptr);
        SettingWindow window;
        TestSupport::ShowAndExpose(window);
        TestSupport::SaveArtifact(*TestSupport::GrabScreen(window), "setting_window_without_tabs");
        EXPECT_FALSE(window.SettingTabControl->Visible());
        ASSERT_NE(window.CommonPage(), nullptr);
        EXPECT_EQ(window.CommonPage()->Parent(), &window);
        EXPECT_EQ(window.CommonPage()->Location(), (Point{8, 30}));
        EXPECT_TRUE(window.Managers().empty());
        window.Close();
    }
    RecordingManager& photos = AddService("photos", {"写真", "表示"});
    AddService("hidden", {"隠れ"}, false);
    AddService("music", {"音楽"});
    {
        SCOPED_TRACE("no active page among them: the common tab is selected");
        SettingWindow window;
        TestSupport::ShowAndExpose(window);
        TestSupport::SaveArtifact(*TestSupport::GrabScreen(window), "setting_window_tabs");
        // The common tab comes first, then each installed service's pages in the order added.
        // "plain" has no manager and "hidden" is not installed, which leaves two managers.
        EXPECT_EQ(TabCaptions(window), (std::vector<std::string>{"基本", "写真", "表示", "音楽"}));
        EXPECT_EQ(window.SettingTabControl->SelectedIndex(), 0);
        EXPECT_EQ(window.Managers().size(), 2u) << "the service that is not installed is skipped";
        window.Close();
    }
    {
        SCOPED_TRACE("the active service's active page is selected");
        // services[1] is photos, and its second page is active. The tabs are common 0, 写真 1 and 表示
        // 2, so index 2 is selected.
        photos.SetActiveSettingControl(photos.Controls()[1]);
        Host::ServiceManager::Services().SetSelectedItem(services[1]);
        SettingWindow window;
        TestSupport::ShowAndExpose(window);
        EXPECT_EQ(window.SettingTabControl->SelectedIndex(), 2);
        window.Close();
    }
}

TEST_F(SettingWindowTest, OkVerifiesEveryManagerBeforeSavingAny) {
    AddService("first", {"1"});
    RecordingManager& second = AddService("second", {"2"});
    SettingWindow window;
    TestSupport::ShowAndExpose(window);

    // When the second manager refuses, both managers are still verified and none is saved. The
    // scroll speed chosen on the common page, index 2 (Fast), is not applied, and the dialog stays
    // open.
    second.accept = false;
    grid.SetScrollSpeed(Host::ScrlSpeed::Standard);
    window.CommonPage()->ScrollSpeed->SetSelectedIndex(2);
    window.AcceptButton->PerformClick();
    EXPECT_EQ(log, (std::vector<std::string>{"first.verify", "second.verify"})) << "nothing saved";
    EXPECT_EQ(grid.ScrollSpeed(), Host::ScrlSpeed::Standard);
    EXPECT_EQ(window.DialogResult(), DialogResult::None);
    EXPECT_TRUE(window.Visible());

    log.clear();
    second.accept = true;
    window.AcceptButton->PerformClick();
    // Every verify runs before any save, in service order. The common page's save then applies
    // Fast, and the cursor is back to default afterwards.
    EXPECT_EQ(log, (std::vector<std::string>{"first.verify", "second.verify", "first.save", "second.save"}));
    EXPECT_EQ(grid.ScrollSpeed(), Host::ScrlSpeed::Fast);
    EXPECT_EQ(window.DialogResult(), DialogResult::OK);
    EXPECT_EQ(Cursor::Current(), Cursors::Default);
}

TEST_F(SettingWindowTest, FailedSaveIsShownAndKeepsTheDialogOpenWithTheCursorBack) {
    RecordingManager& failing = AddService("disk", {"保存先"});
    failing.throwOnSave = true;
    // The presenter records each message box, so the error text can be checked after the dialog
    // has ended.
    auto presenter = std::make_shared<RecordingMessageBoxPresenter>();
    MessageBoxPresenterScope scope(presenter);
    SettingWindow window;
    // ShowDialog runs a modal loop. Posting the clicks with BeginInvoke from Shown makes them run
    // inside that loop, once the dialog is up.
    window.Shown += [&](Object*, EventArgs&) {
        Application::BeginInvoke([&] {
            window.AcceptButton->PerformClick();
            EXPECT_EQ(Cursor::Current(), Cursors::Default) << "the wait cursor is taken back";
            EXPECT_TRUE(window.Visible());
            window.CancelBtn->PerformClick();
        });
    };
    EXPECT_EQ(window.ShowDialog(), DialogResult::Cancel) << "the failed save did not end the dialog";
    ASSERT_EQ(presenter->Calls().size(), 1u);
    EXPECT_NE(presenter->Calls()[0].text.find("ディスクがいっぱいです"), std::string::npos);
    // The save throws after the verify and the error is shown. The cancel in the log comes from
    // the Cancel click, which still reaches the manager.
    EXPECT_EQ(log, (std::vector<std::string>{"disk.verify", "disk.save", "disk.cancel"}));
}

TEST_F(SettingWindowTest, CancelRunsFromTheButtonEscapeAndTheTitleButEnterIsNotOk) {
    AddService("a", {"A"});
    AddService("b", {"B"});
    struct Case {
        const char* how;
        std::function<void(SettingWindow&)> act;
    };
    // Three routes that must each end the dialog with Cancel.
    const Case cases[] = {
        {"button", [](SettingWindow& w) { w.CancelBtn->PerformClick(); }},
        {"escape", [](SettingWindow& w) { TestSupport::Input::KeyPress(w, Keys::Escape); }},
        {"title close", [](SettingWindow& w) { w.CloseButton->PerformClick(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        log.clear();
        SettingWindow window;
        bool enterClosed = false;
        window.Shown += [&](Object*, EventArgs&) {
            Application::BeginInvoke([&] {
                // Enter is pressed first and must not set any dialog result, so Enter does not act
                // as OK. The case's cancel action runs after it.
                TestSupport::Input::KeyPress(window, Keys::Enter);
                enterClosed = window.DialogResult() != DialogResult::None;
                c.act(window);
            });
        };
        EXPECT_EQ(window.ShowDialog(), DialogResult::Cancel);
        EXPECT_FALSE(enterClosed);
        // Each cancel route calls Cancel on every manager, in service order.
        EXPECT_EQ(log, (std::vector<std::string>{"a.cancel", "b.cancel"}));
    }
}

TEST_F(SettingWindowTest, ServicePagesAreHandedBackSoASecondDialogShowsThemAgain) {
    RecordingManager& manager = AddService("photos", {"写真"});
    // The page is taken from the manager. It is opened modally twice and cancelled each time, and
    // after each close it must be undisposed and back on the shelf.
    Control& page = manager.Controls()[0]->Control();
    for (int opening = 1; opening <= 2; ++opening) {
        SCOPED_TRACE(opening);
        SettingWindow window;
        window.Shown += [&](Object*, EventArgs&) { Application::BeginInvoke([&] { window.CancelBtn->PerformClick(); }); };
        window.ShowDialog();
        EXPECT_FALSE(page.IsDisposed());
        EXPECT_FALSE(manager.Shelf().IsLent(page)) << "given back when the dialog closed";
    }
    {
        SettingWindow window;
        TestSupport::ShowAndExpose(window);
        EXPECT_TRUE(manager.Shelf().IsLent(page));
        // While the dialog is shown, the page is lent and sits on tab page 1, since tab 0 is the
        // common page.
        EXPECT_EQ(page.Parent(), &window.SettingTabControl->TabPages()[1]);
    }  // destroyed without closing: still given back
    EXPECT_FALSE(page.IsDisposed());
    EXPECT_FALSE(manager.Shelf().IsLent(page));
}

// The library's page against a skin manager of its own.
class CommonSettingPageTest : public SettingWindowTest {
protected:
    static Host::SkinInfoPtr Skin(const std::string& name) {
        return std::make_shared<Host::SkinInfo>(name, std::filesystem::path("/skins") / name);
    }
    // A skin manager of the fixture's own instead of the shared instance, so skin choices here
    // leave the global selection alone.
    Host::SkinManager skins;
};

TEST_F(CommonSettingPageTest, LoadsAndSavesTheThreeSettings) {
    skins.SetSkins({Skin("Black"), Skin("White")});
    skins.SetSelectedSkin(skins.Skins()[1]);
    grid.SetScrollSpeed(Host::ScrlSpeed::Slow);
    axis.SetShowAxisDescriptionWindow(false);
    CommonSettingPage page(grid, axis, skins);
    EXPECT_EQ(page.DisplayName(), "基本");
    // Slow is index 0 with the text 遅い. Index 2 is saved as Fast below.
    EXPECT_EQ(page.ScrollSpeed->SelectedIndex(), 0);
    EXPECT_EQ(page.ScrollSpeed->EditText(), "遅い");
    EXPECT_FALSE(page.ShowAxisDescriptionCheckBox->Checked());
    EXPECT_EQ(page.SkinComboBox->Items(), (std::vector<std::string>{"Black", "White"}));
    EXPECT_EQ(page.SkinComboBox->EditText(), "White");

    int savedGrid = 0, savedAxis = 0;
    // The counters check that Save raises SettingsSaving exactly once on each settings object.
    auto g = grid.SettingsSaving.Subscribe([&](Object*, EventArgs&) { ++savedGrid; });
    auto a = axis.SettingsSaving.Subscribe([&](Object*, EventArgs&) { ++savedAxis; });
    page.ScrollSpeed->SetSelectedIndex(2);
    page.ShowAxisDescriptionCheckBox->SetChecked(true);
    page.SkinComboBox->SetSelectedIndex(0);
    page.Save();
    EXPECT_EQ(grid.ScrollSpeed(), Host::ScrlSpeed::Fast);
    EXPECT_TRUE(axis.ShowAxisDescriptionWindow());
    EXPECT_EQ(savedGrid, 1);
    EXPECT_EQ(savedAxis, 1);
    EXPECT_EQ(skins.SelectedSkin()->Name(), "Black");
}

TEST_F(CommonSettingPageTest, SkinChoiceHidesTheWindowOnlyWhenItChangesAndIsAlwaysAssigned) {
    skins.SetSkins({Skin("Black"), Skin("White")});
    struct Case {
        const char* what;
        int choose;
        bool hidden;
    };
    // Choosing the current skin keeps the holder form visible. Choosing another skin hides it
    // before SelectedSkinChanged fires. The selection is assigned in both cases.
    const Case cases[] = {{"same skin", 0, false}, {"another skin", 1, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        skins.SetSelectedSkin(skins.Skins()[0]);
        Form holder;
        auto& page = holder.Controls().Add(std::make_unique<CommonSettingPage>(grid, axis, skins));
        TestSupport::ShowAndExpose(holder);
        bool visibleAtSwitch = true;
        // Records whether the holder was visible at the moment the selected skin changes.
        auto sub = skins.SelectedSkinChanged.Subscribe([&](Object*, EventArgs&) { visibleAtSwitch = holder.Visible(); });
        page.SkinComboBox->SetSelectedIndex(c.choose);
        page.Save();
        EXPECT_EQ(skins.SelectedSkin(), skins.Skins()[std::size_t(c.choose)]);
        EXPECT_EQ(!holder.Visible(), c.hidden);
        if (c.hidden) EXPECT_FALSE(visibleAtSwitch) << "hidden before the skins switch";
    }
}

// With no skins, the combo box is empty and disabled, and Save neither throws nor selects a skin.
TEST_F(CommonSettingPageTest, WithoutSkinsTheListIsDisabledAndSavingLeavesTheSkinAlone) {
    CommonSettingPage page(grid, axis, skins);
    EXPECT_FALSE(page.SkinComboBox->Enabled());
    EXPECT_TRUE(page.SkinComboBox->Items().empty());
    EXPECT_NO_THROW(page.Save());
    EXPECT_EQ(skins.SelectedSkin(), nullptr);
}

}  // namespace
