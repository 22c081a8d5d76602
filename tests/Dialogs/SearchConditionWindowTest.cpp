// The narrowing dialog: how it grows around the service's control, the check box that enables it,
// the four buttons, the errors for a missing or wrong control, the title that stays active, the
// owner form reset at close, and the control handed back so that the next dialog can show it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "CommonControls/Dialogs/SearchConditionViewItemBase.h"
#include "CommonControls/Dialogs/SearchConditionWindow.h"
#include "EventSpy.h"
#include "Host/Services/ISearchCondition.h"
#include "Host/Services/ServiceBase.h"
#include "Input.h"
#include "Render.h"
#include "Toolkit/Application.h"
#include "Toolkit/Exceptions.h"
#include "Toolkit/Panel.h"

using CommonControls::SearchConditionViewItemBase;
using CommonControls::SearchConditionWindow;
using TestSupport::EventSpy;
using namespace Toolkit;

namespace {

// Records each Load, Save and LoadDefault call in log, with Save noting whether the condition was
// active, so the tests can check the order of calls and what was stored.
class RecordingCondition : public Host::ISearchCondition {
public:
    bool Active() const override { return active; }
    void SetActive(bool value) override { active = value; }
    void Load() override { log.push_back("load"); }
    void Save() override { log.push_back(std::string("save:") + (active ? "on" : "off")); }
    void LoadDefault() override { log.push_back("default"); }
    bool active = false;
    std::vector<std::string> log;
};

// The control sits at 12,37 in the size given, which the window must keep when it takes the
// control. VerifyCondition returns the valid flag so a test can make the window refuse a
// condition, and ownerClosed counts each OnOwnerFormClosed call.
class ConditionControl : public SearchConditionViewItemBase {
public:
    explicit ConditionControl(RecordingCondition& condition, Toolkit::Size size = {380, 100}) : m_condition(condition) {
        SetBounds(12, 37, size.Width, size.Height);
    }
    ~ConditionControl() override { Dispose(); }
    Host::ISearchCondition* SearchCondition() override { return &m_condition; }
    bool VerifyCondition() override { return valid; }
    bool valid = true;
    int ownerClosed = 0;

protected:
    void OnOwnerFormClosed() override { ++ownerClosed; }

private:
    RecordingCondition& m_condition;
};

// A service that keeps its condition control, as hosts do.
struct Service {
    // The control is put on the service's hosted-controls shelf and registered as its search
    // condition item. The control pointer refers to that shelf entry, which is how the tests check
    // whether the control is lent out or handed back.
    explicit Service(Size size = {380, 100}, bool active = false) {
        condition.active = active;
        control = &service.HostedControls().Put(std::make_unique<ConditionControl>(condition, size));
        service.SetSearchConditionViewItem(control);
    }
    Host::ServiceBase service{"photos"};
    RecordingCondition condition;
    ConditionControl* control = nullptr;
};

TEST(SearchConditionWindowTest, GrowsByTheControlsHeightAndOnlyWidensForTheGroupBox) {
    struct Case {
        Size control;
        Size client;
    };
    // Client height is 117 plus the control's height: 100 gives 217 and 40 gives 157. Width stays
    // 416 for controls 380, 600 and 200 wide. The group box is 36 plus the control height, and the
    // buttons start at 89 plus that height.
    const Case cases[] = {
        {{380, 100}, {416, 217}},
        {{600, 100}, {416, 217}},  // wider than the group box: the window keeps its width
        {{200, 40}, {416, 157}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.control.Width);
        Service s(c.control);
        SearchConditionWindow window(&s.service);
        EXPECT_EQ(window.ClientSize(), c.client);
        // The window reparents the control into the release group box and leaves its location at
        // 12,37.
        EXPECT_EQ(s.control->Parent(), window.ReleaseGroupBox);
        EXPECT_EQ(s.control->Location(), (Point{12, 37}));
        EXPECT_EQ(window.ReleaseGroupBox->Height(), 36 + c.control.Height);
        EXPECT_EQ(window.ExecButton->Top(), 89 + c.control.Height) << "the buttons move down";
        EXPECT_EQ(window.Text(), "絞込み");
    }
}

TEST(SearchConditionWindowTest, MissingOrWrongControlsAreRefused) {
    // A null service is refused before anything is taken from it.
    EXPECT_THROW({ SearchConditionWindow w(nullptr); }, ArgumentNullException);

    Host::ServiceBase noItem;
    try {
        SearchConditionWindow w(&noItem);
        FAIL() << "no condition item";
    } catch (const ArgumentNullException& e) {
        EXPECT_EQ(e.ParamName(), "service");
    }

    // An item whose control is missing, or is not a condition control.
    struct BareItem : Host::ISearchConditionViewItem {
        Control* ViewItem() override { return control; }
        Host::ISearchCondition* SearchCondition() override { return nullptr; }
        void SetSearchCondition(Host::ISearchCondition*) override {}
        Form* OwnerForm() const override { return nullptr; }
        void SetOwnerForm(Form*) override {}
        bool VerifyCondition() override { return true; }
        Control* control = nullptr;
    } bare;
    Host::ServiceBase service;
    service.SetSearchConditionViewItem(&bare);
    // An item whose ViewItem is null is refused with ArgumentNullException, like a service with no
    // item at all.
    EXPECT_THROW({ SearchConditionWindow w(&service); }, ArgumentNullException);
    bare.control = &service.HostedControls().Put(std::make_unique<Panel>());
    // A plain Panel is not a SearchConditionViewItemBase, so the window's cast fails with
    // InvalidCastException.
    EXPECT_THROW({ SearchConditionWindow w(&service); }, InvalidCastException);
    // Even after the failed cast, the panel must not stay lent on the shelf.
    EXPECT_FALSE(service.HostedControls().IsLent(*bare.control));
}

TEST(SearchConditionWindowTest, CheckBoxEnablesTheControlAndClear) {
    // For both starting states, the check box mirrors the condition's Active flag and enables the
    // control and the Clear button together. Toggling the check box flips both.
    for (bool active : {false, true}) {
        SCOPED_TRACE(active);
        Service s({380, 100}, active);
        SearchConditionWindow window(&s.service);
        EXPECT_EQ(window.ReleaseCheckBox->Checked(), active);
        EXPECT_EQ(s.control->Enabled(), active);
        EXPECT_EQ(window.ClearButton->Enabled(), active);
        window.ReleaseCheckBox->SetChecked(!active);
        EXPECT_EQ(s.control->Enabled(), !active);
        EXPECT_EQ(window.ClearButton->Enabled(), !active);
    }
}

TEST(SearchConditionWindowTest, ButtonsApplyClearAndClose) {
    Service s({380, 100}, true);
    // The window is created on the heap because closing it disposes it, and the test deletes it
    // itself afterwards.
    auto* window = new SearchConditionWindow(&s.service);
    EventSpy changed(window->ConditionChanged);
    TestSupport::ShowAndExpose(*window);
    TestSupport::SaveArtifact(*TestSupport::GrabScreen(*window), "search_condition_window_active");
    // Showing the window loads the condition exactly once and makes the window the control's owner
    // form.
    EXPECT_EQ(s.condition.log, (std::vector<std::string>{"load"}));
    EXPECT_EQ(s.control->OwnerForm(), window);

    // Clear loads the defaults. Then, with VerifyCondition returning false, both search and OK
    // leave the log without a save, raise no ConditionChanged and keep the window open.
    window->ClearButton->PerformClick();
    s.control->valid = false;
    window->SearchButton->PerformClick();
    window->ExecButton->PerformClick();
    EXPECT_EQ(s.condition.log, (std::vector<std::string>{"load", "default"})) << "a refused condition is not stored";
    EXPECT_EQ(changed.Count(), 0);
    EXPECT_FALSE(window->IsDisposed());

    s.control->valid = true;
    window->ReleaseCheckBox->SetChecked(false);
    window->SearchButton->PerformClick();  // applied unchecked: stored inactive, still announced
    EXPECT_EQ(s.condition.log.back(), "save:off");
    EXPECT_EQ(changed.Count(), 1);
    EXPECT_EQ(changed.Last().sender, window);
    EXPECT_TRUE(window->Visible());

    window->CancelButton->PerformClick();  // cancel after apply: what was applied stays
    EXPECT_EQ(s.condition.log.back(), "save:off");
    EXPECT_FALSE(s.condition.active);
    // Closing the window clears the control's owner form and notifies it once through
    // OnOwnerFormClosed.
    EXPECT_EQ(s.control->OwnerForm(), nullptr);
    EXPECT_EQ(s.control->ownerClosed, 1);
    delete window;  // closing disposed it; destroying it now touches nothing of the host's

    // A second service starts inactive. Checking the box and pressing OK saves the condition as
    // active, announces it once and disposes the window.
    Service t({380, 100}, false);
    window = new SearchConditionWindow(&t.service);
    EventSpy changed2(window->ConditionChanged);
    TestSupport::ShowAndExpose(*window);
    window->ReleaseCheckBox->SetChecked(true);
    window->ExecButton->PerformClick();
    EXPECT_EQ(t.condition.log.back(), "save:on");
    EXPECT_EQ(changed2.Count(), 1);
    EXPECT_TRUE(window->IsDisposed()) << "OK closes the window";
    delete window;
}

TEST(SearchConditionWindowTest, TitleStaysActiveWhenTheWindowIsDeactivated) {
    Service s;
    SearchConditionWindow window(&s.service);
    TestSupport::ShowAndExpose(window);
    // WM_ACTIVATE with WA_INACTIVE makes the window inactive. The title label must keep the active
    // foreground colour anyway.
    window.SendMessage(WM_ACTIVATE, WA_INACTIVE);
    TestSupport::SaveArtifact(*TestSupport::GrabScreen(window), "search_condition_window_inactive_unchecked");
    EXPECT_EQ(window.TitleLabel->ForeColor(), CommonControls::SubWindowBase::s_foreColorActive);
    window.Close();
}

TEST(SearchConditionWindowTest, ControlIsHandedBackSoTheNextWindowShowsItAgain) {
    Service s({380, 100}, false);
    // The same service is opened twice to show that each close returns the control to the shelf.
    // ownerClosed equals the opening count because each close notifies once.
    for (int opening = 1; opening <= 2; ++opening) {
        SCOPED_TRACE(opening);
        auto* window = new SearchConditionWindow(&s.service);
        TestSupport::ShowAndExpose(*window);
        EXPECT_TRUE(s.service.HostedControls().IsLent(*s.control));
        // While the first window holds the control, a second window on the same service throws
        // InvalidOperationException.
        EXPECT_THROW({ SearchConditionWindow second(&s.service); }, InvalidOperationException)
            << "one window at a time shows the control";
        window->CloseButton->PerformClick();
        EXPECT_FALSE(s.service.HostedControls().IsLent(*s.control));
        EXPECT_FALSE(s.control->IsDisposed());
        EXPECT_EQ(s.control->Parent(), nullptr);
        EXPECT_EQ(s.control->ownerClosed, opening);
        delete window;
    }
    // A window destroyed without being shown or closed also gives it back, enabled again.
    { SearchConditionWindow unused(&s.service); }
    // The condition is inactive, so the unused window disabled the control. Destroying it must
    // still return the control, enabled and with no owner form.
    EXPECT_FALSE(s.service.HostedControls().IsLent(*s.control));
    EXPECT_TRUE(s.control->Enabled());
    EXPECT_EQ(s.control->OwnerForm(), nullptr);
}

// The base item is its own ViewItem. SearchCondition and SetSearchCondition throw
// NotImplementedException unless a derived control overrides them, and VerifyCondition defaults to
// true. The owner form follows the latest SetOwnerForm: closing a replaced owner leaves it alone,
// and closing the current one clears it.
TEST(SearchConditionViewItemBaseTest, ConditionIsTheDerivedControlsAndOwnerFollowsTheWindow) {
    struct Bare : SearchConditionViewItemBase {
        ~Bare() override { Dispose(); }
    } item;
    EXPECT_EQ(item.ViewItem(), &item);
    EXPECT_THROW(item.SearchCondition(), NotImplementedException);
    EXPECT_THROW(item.SetSearchCondition(nullptr), NotImplementedException);
    EXPECT_TRUE(item.VerifyCondition());
    Form first;
    Form second;
    item.SetOwnerForm(&first);
    item.SetOwnerForm(&second);
    first.Show();
    first.Close();  // the old owner no longer matters
    EXPECT_EQ(item.OwnerForm(), &second);
    second.Show();
    second.Close();
    EXPECT_EQ(item.OwnerForm(), nullptr);
}

}  // namespace
