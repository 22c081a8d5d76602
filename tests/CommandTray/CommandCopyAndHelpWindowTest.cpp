// The copy window's tree of installed services and their commands with OK enabled exactly on a
// leaf, the help window taking over the host's menu, and menu items made from operations.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "CommonControls/CommandTray/CommandHelpWindow.h"
#include "CommonControls/CommandTray/CommandListCopyWindow.h"
#include "CommonControls/CommandTray/OperationMenuItemCreator.h"
#include "Host/Commands/Commands.h"
#include "Host/Commands/DelegateCommand.h"
#include "Host/Services/ServiceManager.h"
#include "Toolkit/Exceptions.h"
#include "support/Render.h"

namespace CommonControls {
namespace {

// Builds a service with one DelegateCommand per name, in the given order, whose actions do
// nothing. Each description is the name followed by "の説明", which the tree test reads back as a
// node's tooltip.
std::shared_ptr<Host::ServiceBase> Service(const std::string& name, std::vector<std::string> commands, bool installed = true) {
    auto service = std::make_shared<Host::ServiceBase>(name);
    service->SetInstalled(installed);
    for (const std::string& command : commands)
        service->Commands().Add(std::make_shared<Host::DelegateCommand>(command, command + "の説明", [](Host::CommandTargets&) {}));
    return service;
}

// Each test adds these services to the global ServiceManager::Services() in SetUp and removes them
// in TearDown, so they don't leak into other tests.
class CopyWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (auto& s : services) Host::ServiceManager::Services().Add(s);
    }
    void TearDown() override {
        for (auto& s : services) Host::ServiceManager::Services().Remove(s.get());
    }
    // Order matters to the index checks: 写真 has three commands, 未インストール is not installed, メモ has
    // none and 音楽 has one. With the uninstalled one skipped, the tree's nodes 0, 1 and 2 are 写真,
    // メモ and 音楽.
    std::vector<std::shared_ptr<Host::ServiceBase>> services = {
        Service("写真", {"フォルダへコピー", "既定のアプリで開く", "ゴミ箱へ移動"}),
        Service("未インストール", {"動かない"}, false),
        Service("メモ", {}),
        Service("音楽", {"再生リストへ"}),
    };
    Host::ServiceManager manager;
};

TEST_F(CopyWindowTest, TheTreeListsInstalledServicesWithTheirCommandsExpanded) {
    CommandListCopyWindow window(&manager);
    const Toolkit::TreeView& tree = window.CommandListCopyTreeView();
    // Node 1 is メモ, not 未インストール, because a service that is not installed gets no node.
    ASSERT_EQ(tree.Nodes().Count(), 3) << "the service that is not installed is absent";
    EXPECT_EQ(tree.Nodes()[0].Text(), "写真");
    EXPECT_EQ(tree.Nodes()[1].Text(), "メモ");
    EXPECT_EQ(tree.Nodes()[2].Text(), "音楽");
    ASSERT_EQ(tree.Nodes()[0].Nodes().Count(), 3);
    EXPECT_EQ(tree.Nodes()[0].Nodes()[2].Text(), "ゴミ箱へ移動");
    EXPECT_EQ(tree.Nodes()[0].Nodes()[2].ToolTipText(), "ゴミ箱へ移動の説明");
    EXPECT_TRUE(tree.Nodes()[0].IsExpanded());

    // A null manager and the default constructor both give an empty tree.
    CommandListCopyWindow empty(nullptr);
    EXPECT_EQ(empty.CommandListCopyTreeView().Nodes().Count(), 0);
    CommandListCopyWindow plain;
    EXPECT_EQ(plain.CommandListCopyTreeView().Nodes().Count(), 0);
}

TEST_F(CopyWindowTest, OkIsEnabledExactlyOnANodeWithoutChildren) {
    CommandListCopyWindow window(&manager);
    Toolkit::TreeView& tree = window.CommandListCopyTreeView();
    EXPECT_FALSE(window.AcceptButton().Enabled());
    EXPECT_EQ(window.TargetCommand(), nullptr) << "nothing selected";
    // Each case selects one node, then checks whether OK is enabled and which command
    // TargetCommand reports.
    struct Case { const char* name; Toolkit::TreeNode* node; bool ok; Host::CommandBase* command; };
    // A service without commands is itself a leaf: OK is enabled, yet there is no command, so
    // TargetCommand stays null.
    const Case cases[] = {
        {"service with commands", &tree.Nodes()[0], false, nullptr},
        {"command", &tree.Nodes()[0].Nodes()[1], true, services[0]->Commands().Items()[1].get()},
        {"service without commands", &tree.Nodes()[1], true, nullptr},
        {"command of another service", &tree.Nodes()[2].Nodes()[0], true, services[3]->Commands().Items()[0].get()},
        {"back to a service with commands", &tree.Nodes()[2], false, nullptr},
    };
    // All cases run on one window in order, so each selection replaces the last. The final case
    // checks that OK turns off again.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        tree.SetSelectedNode(c.node);
        EXPECT_EQ(window.AcceptButton().Enabled(), c.ok);
        EXPECT_EQ(window.TargetCommand(), c.command);
    }
}

TEST_F(CopyWindowTest, OkAndCancelSetTheDialogResult) {
    CommandListCopyWindow window(&manager);
    TestSupport::ShowAndExpose(window);
    // Selects the first command of 写真 so that OK is enabled before it is clicked.
    window.CommandListCopyTreeView().SetSelectedNode(&window.CommandListCopyTreeView().Nodes()[0].Nodes()[0]);
    window.AcceptButton().PerformClick();
    EXPECT_EQ(window.DialogResult(), Toolkit::DialogResult::OK);
    window.CancelButton().PerformClick();
    EXPECT_EQ(window.DialogResult(), Toolkit::DialogResult::Cancel);
    // Enter and Escape do not press them: they are not the form's default buttons.
    EXPECT_EQ(window.Toolkit::Form::AcceptButton(), nullptr);
    // The form's own CancelButton is not this button, so Escape does not reach it.
    EXPECT_NE(window.Toolkit::Form::CancelButton(), static_cast<Toolkit::IButtonControl*>(&window.CancelButton()));
}

TEST_F(CopyWindowTest, Screenshot) {
    CommandListCopyWindow window(&manager);
    window.CommandListCopyTreeView().SetSelectedNode(&window.CommandListCopyTreeView().Nodes()[0].Nodes()[0]);
    TestSupport::ShowAndExpose(window);
    TestSupport::SaveArtifact(*TestSupport::RenderControl(window), "command-list-copy-window");
    EXPECT_EQ(window.ClientSize(), Toolkit::Size(373, 284));
}

// Items moved out of the source must replace whatever the help menu held before.
TEST(CommandHelpWindowTest, SetMenuTakesTheItemsAndFitsTheWindowToTheMenu) {
    Toolkit::MenuStrip source;
    for (const char* text : {"コピー", "開く", "ゴミ箱へ移動"}) source.Items().Add(std::make_unique<Toolkit::ToolStripMenuItem>(text));
    CommandHelpWindow window;
    // This old item checks that SetMenu replaces the menu's items rather than appending to them.
    window.MainMenu().Items().Add(std::make_unique<Toolkit::ToolStripMenuItem>("古い項目"));
    window.SetMenu(source);
    EXPECT_TRUE(source.Items().Empty());
    ASSERT_EQ(window.MainMenu().Items().Count(), 3);
    EXPECT_EQ(window.MainMenu().Items()[2].Text(), "ゴミ箱へ移動");
    const Toolkit::Size menu = window.MainMenu().Size();
    EXPECT_GT(menu.Height, 3 * 10);
    // The client area is the menu's width, and its height is the title panel plus the menu, so the
    // menu sits directly under the 22-pixel title panel.
    EXPECT_EQ(window.ClientSize(), Toolkit::Size(menu.Width, window.TitlePanel->Height() + menu.Height));
    EXPECT_EQ(window.MainMenu().Location(), Toolkit::Point(0, 22));
    TestSupport::ShowAndExpose(window);
    TestSupport::SaveArtifact(*TestSupport::RenderControl(window), "command-help-window");
}

TEST(OperationMenuItemCreatorTest, ItemsCarryTheOperationsState) {
    struct Case { const char* text; Toolkit::CheckState state; bool enabled; bool checked; };
    // Indeterminate makes the item Checked as well; only Unchecked leaves Checked false.
    const Case cases[] = {
        {"表示", Toolkit::CheckState::Unchecked, true, false},
        {"並べ替え", Toolkit::CheckState::Checked, false, true},
        {"一部", Toolkit::CheckState::Indeterminate, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        auto operation = std::make_shared<Host::Operation>(c.text);
        operation->SetCheckState(c.state);
        operation->SetEnabled(c.enabled);
        auto item = OperationMenuItemCreator::CreateMenuItem(operation);
        EXPECT_EQ(item->Text(), c.text);
        EXPECT_EQ(item->CheckState(), c.state);
        EXPECT_EQ(item->Checked(), c.checked);
        EXPECT_EQ(item->Enabled(), c.enabled);
        // The Tag holds the very shared_ptr that was passed in, not a copy of the operation.
        EXPECT_EQ(std::any_cast<std::shared_ptr<Host::Operation>>(item->Tag()), operation);
    }
    // ADD_FAILURE is reached only if a null operation does not throw.
    try {
        OperationMenuItemCreator::CreateMenuItem(nullptr);
        ADD_FAILURE();
    } catch (const Toolkit::ArgumentNullException& e) {
        EXPECT_EQ(e.ParamName(), "source");
    }
}

}  // namespace
}  // namespace CommonControls
