// The mode tab: the service's name and one button per view, a chosen view made the service's
// selected one and named, and tabs of one parent deselecting each other before their own event.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "CommonControls/Controls/ModeViewTab.h"
#include "Host/GridModel/GridView3DContents.h"
#include "Host/GridModel/GridView3DHeaderInfo.h"
#include "Host/Services/ServiceBase.h"
#include "Toolkit/Exceptions.h"
#include "Toolkit/Form.h"
#include "support/EventSpy.h"
#include "support/Input.h"
#include "support/Render.h"

using CommonControls::ModeViewTab;

namespace {

// The view's header info carries the given display name, which the tab's view name label is
// expected to show once that view is chosen.
std::shared_ptr<Host::GridView3DContents> View(const std::string& name) {
    auto view = std::make_shared<Host::GridView3DContents>();
    view->SetHeaderInfo(std::make_shared<Host::GridView3DHeaderInfo>(name));
    return view;
}

// Every test builds its tabs over this one service, whose two views sit at index 0 and 1 in the
// order added.
class ModeViewTabTest : public ::testing::Test {
protected:
    ModeViewTabTest() : service("フォルダー") {
        service.GridView3DContentsSet().Add(View("日付"));
        service.GridView3DContentsSet().Add(View("名前"));
    }
    Host::ServiceBase service;
};

TEST_F(ModeViewTabTest, NamesTheServiceAndOffersItsViews) {
    ModeViewTab tab(&service);
    // A fixed size of 117 by 68; the view buttons carry no text and belong to the tab's view
    // selection flow panel, not to the tab itself.
    EXPECT_EQ(tab.Size(), (Toolkit::Size{117, 68}));
    EXPECT_EQ(tab.Service(), &service);
    EXPECT_EQ(tab.ModeNameLabel().Text(), "フォルダー");
    ASSERT_EQ(tab.ViewButtons().size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_FALSE(tab.ViewButtons()[i]->Checked());
        EXPECT_EQ(tab.ViewButtons()[i]->Text(), "");
        EXPECT_EQ(tab.ViewButtons()[i]->Parent(), &tab.ViewSelectionFlowLayoutPanel());
    }
    EXPECT_FALSE(service.GridView3DContentsSet().HasSelection()) << "no view is chosen by building the tab";
}

TEST_F(ModeViewTabTest, CheckingAViewSelectsItAndNamesIt) {
    Toolkit::Form form;
    // The tab sits in a shown form before its buttons are clicked.
    ModeViewTab& tab = form.Controls().Add(std::make_unique<ModeViewTab>(&service));
    form.Show();
    std::vector<std::string> selectedAtEvent;
    // Subscribed before the spy, this handler reads the service's selected view while ViewChanged
    // is being raised, so it shows the selection is already made when the event fires.
    auto watch = tab.ViewChanged.Subscribe([&](Toolkit::Object*, Toolkit::EventArgs&) {
        selectedAtEvent.push_back(service.GridView3DContentsSet().SelectedItem()->HeaderInfo()->DisplayName());
    });
    TestSupport::EventSpy views(tab.ViewChanged);

    // Clicking the second button must select Items()[1] in the service and put that view's name on
    // the view name label.
    tab.ViewButtons()[1]->PerformClick();
    EXPECT_EQ(views.Count(), 1);
    EXPECT_EQ(views.Last().sender, &tab);
    EXPECT_EQ(service.GridView3DContentsSet().SelectedItem(), service.GridView3DContentsSet().Items()[1]);
    EXPECT_EQ(tab.ViewNameLabel().Text(), "名前");
    TestSupport::SaveArtifact(*TestSupport::RenderControl(tab), "mode_view_tab");

    // Checking the other unchecks this one: one event, for the view that became checked.
    tab.ViewButtons()[0]->PerformClick();
    EXPECT_EQ(views.Count(), 2);
    // Only two events in all, though the second click also unchecked the first button; at each
    // event the selection was already the newly checked view.
    EXPECT_EQ(selectedAtEvent, (std::vector<std::string>{"名前", "日付"}));
    EXPECT_EQ(tab.ViewNameLabel().Text(), "日付");

    // Renaming the header after the choice must update the label without another click.
    service.GridView3DContentsSet().Items()[0]->HeaderInfo()->SetDisplayName("撮影日");
    EXPECT_EQ(tab.ViewNameLabel().Text(), "撮影日") << "the label follows the view's header";
}

// A subclass with ModeViewTab's constructors, used to show that a tab of a derived type is not
// treated as a sibling.
class DerivedTab : public ModeViewTab {
public:
    using ModeViewTab::ModeViewTab;
};

TEST_F(ModeViewTabTest, SelectingATabDeselectsItsSiblingsOfThisTypeFirst) {
    Toolkit::Form form;
    std::vector<ModeViewTab*> tabs;
    // Three plain tabs and one derived tab share the form as parent; selecting the plain ones in
    // turn leaves only the last selected, while the derived tab, selected first, stays selected.
    for (int i = 0; i < 3; ++i) tabs.push_back(&form.Controls().Add(std::make_unique<ModeViewTab>(&service)));
    auto& derived = form.Controls().Add(std::make_unique<DerivedTab>(&service));
    derived.SetSelected(true);
    for (ModeViewTab* tab : tabs) tab->SetSelected(true);
    ASSERT_TRUE(tabs[2]->Selected());
    ASSERT_FALSE(tabs[1]->Selected());

    std::vector<Toolkit::Object*> order;
    std::vector<Toolkit::Subscription> subscriptions;
    // The subscriptions are held in a vector for the rest of the test; each handler records which
    // tab raised SelectedChanged, to check the order of events.
    for (ModeViewTab* tab : {tabs[0], tabs[1], tabs[2], static_cast<ModeViewTab*>(&derived)}) {
        subscriptions.push_back(tab->SelectedChanged.Subscribe([&](Toolkit::Object* sender, Toolkit::EventArgs&) { order.push_back(sender); }));
    }
    tabs[2]->SetSelected(true);
    EXPECT_TRUE(order.empty()) << "setting the current value does nothing";

    tabs[0]->SetSelected(true);
    // The sibling that was selected raises its event before the newly selected tab raises its own;
    // tabs[1], already unselected, raises nothing.
    EXPECT_EQ(order, (std::vector<Toolkit::Object*>{tabs[2], tabs[0]}));
    EXPECT_TRUE(tabs[0]->Selected());
    EXPECT_FALSE(tabs[1]->Selected());
    EXPECT_FALSE(tabs[2]->Selected());
    EXPECT_TRUE(derived.Selected()) << "a derived type is not a sibling tab";

    order.clear();
    tabs[1]->SetSelected(true);
    EXPECT_EQ(order, (std::vector<Toolkit::Object*>{tabs[0], tabs[1]}));
}

// Without a parent there are no siblings, so selecting raises exactly one event; a null service
// throws ArgumentNullException naming "service", while the default constructor gives a tab with no
// service and no view buttons.
TEST_F(ModeViewTabTest, AParentlessTabAndAMissingService) {
    ModeViewTab tab(&service);
    TestSupport::EventSpy changes(tab.SelectedChanged);
    tab.SetSelected(true);
    EXPECT_EQ(changes.Count(), 1);
    try {
        ModeViewTab none(nullptr);
        FAIL() << "no exception";
    } catch (const Toolkit::ArgumentNullException& e) {
        EXPECT_EQ(e.ParamName(), "service");
    }
    ModeViewTab designer;
    EXPECT_EQ(designer.Service(), nullptr);
    EXPECT_TRUE(designer.ViewButtons().empty());
}

}  // namespace
