// The tree view: nodes built before or after they join the tree, selection reported by AfterSelect
// whether the user or code made it, expanding, hit testing, and removal of the selected branch.
#include <gtest/gtest.h>

#include <QTreeWidget>
#include <memory>
#include <string>
#include <vector>

#include "EventSpy.h"
#include "HostedInput.h"
#include "Render.h"
#include "Toolkit/Application.h"
#include "Toolkit/Exceptions.h"
#include "Toolkit/Form.h"
#include "Toolkit/TreeView.h"

using namespace Toolkit;
namespace HostedInput = TestSupport::HostedInput;

namespace {

// The tree holds two top-level nodes: Photos, built on its own with two children and then added,
// and Music, added first and then given Play and, under it, Shuffle.
class TreeViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        HostedInput::Reset();
        form = std::make_unique<Form>();
        form->SetClientSize({240, 200});
        // Add returns the control that now sits in the form's collection; the raw pointer stays
        // valid while the form owns it.
        tree = &form->Controls().Add(std::make_unique<TreeView>());
        tree->SetBounds(0, 0, 240, 200);
        // One branch built apart and added whole, one grown in place.
        auto service = std::make_unique<TreeNode>("Photos");
        service->Nodes().Add("Copy to folder");
        service->Nodes().Add("Open");
        // The node is moved into the collection, and the reference that Add returns is the one
        // kept.
        photos = &tree->Nodes().Add(std::move(service));
        music = &tree->Nodes().Add("Music");
        music->Nodes().Add("Play").Nodes().Add("Shuffle");
        // Shown and exposed so node bounds and hit tests give real geometry.
        TestSupport::ShowAndExpose(*form);
    }
    void TearDown() override { HostedInput::Reset(); }

    std::unique_ptr<Form> form;
    TreeView* tree = nullptr;
    TreeNode* photos = nullptr;
    TreeNode* music = nullptr;
};

TEST_F(TreeViewTest, NodesKnowTheirPlaceWhereverTheyWereBuilt) {
    // The QTreeWidget underneath must mirror the toolkit nodes, whether a node was added before or
    // after its parent joined the tree.
    auto* qt = HostedInput::Find<QTreeWidget>(*tree);
    ASSERT_EQ(qt->topLevelItemCount(), 2);
    EXPECT_EQ(qt->topLevelItem(0)->childCount(), 2);
    EXPECT_EQ(qt->topLevelItem(1)->child(0)->child(0)->text(0), "Shuffle");

    TreeNode& shuffle = music->Nodes()[0].Nodes()[0];
    // Level counts from 0 at the top: Music 0, Play 1, Shuffle 2. FullPath joins the texts with
    // backslashes.
    EXPECT_EQ(shuffle.Level(), 2);
    EXPECT_EQ(shuffle.FullPath(), "Music\\Play\\Shuffle");
    EXPECT_EQ(shuffle.TreeView(), tree);
    // A top-level node has no parent node, even though it belongs to a tree.
    EXPECT_EQ(photos->Parent(), nullptr);
    EXPECT_EQ(photos->Nodes()[1].Index(), 1);

    shuffle.SetText("Random");
    EXPECT_EQ(qt->topLevelItem(1)->child(0)->child(0)->text(0), "Random");

    // A branch taken out is no longer in the tree, and can go back elsewhere.
    std::unique_ptr<TreeNode> play = music->Nodes().Remove(music->Nodes()[0]);
    ASSERT_TRUE(play);
    EXPECT_EQ(play->TreeView(), nullptr);
    EXPECT_EQ(play->Nodes()[0].TreeView(), nullptr);
    EXPECT_EQ(qt->topLevelItem(1)->childCount(), 0);
    // Inserted at index 0 under Photos, so the moved Shuffle, now renamed, appears at Qt item path
    // 0/0/0.
    TreeNode& moved = photos->Nodes().Insert(0, std::move(play));
    EXPECT_EQ(moved.Nodes()[0].TreeView(), tree);
    EXPECT_EQ(qt->topLevelItem(0)->child(0)->child(0)->text(0), "Random");
    EXPECT_THROW(photos->Nodes().Add(std::unique_ptr<TreeNode>()), ArgumentNullException);
}

TEST_F(TreeViewTest, AfterSelectReportsEveryChangeWithItsCause) {
    std::vector<std::pair<std::string, TreeViewAction>> log;
    auto s = tree->AfterSelect.Subscribe([&](Object*, TreeViewEventArgs& e) {
        log.emplace_back(e.Node() ? e.Node()->Text() : "(none)", e.Action());
    });
    // Selection made by code is reported with the Unknown action.
    tree->SetSelectedNode(music);
    EXPECT_EQ(tree->SelectedNode(), music);
    EXPECT_TRUE(music->IsSelected());

    Rectangle bounds = tree->GetNodeBounds(*photos);
    ASSERT_FALSE(bounds.IsEmpty());
    // The click lands 10 pixels in and halfway down the Photos row, which is reported as ByMouse;
    // a point 2 pixels below the row top must also hit Photos.
    HostedInput::Click(*tree, {bounds.X + 10, bounds.Y + bounds.Height / 2});
    EXPECT_EQ(tree->SelectedNode(), photos);
    EXPECT_EQ(tree->GetNodeAt(bounds.X + 10, bounds.Y + 2), photos);

    tree->Focus();
    // Down moves on from Photos. Only the action is checked, not which node gets selected.
    HostedInput::KeyPress(*tree, Keys::Down);
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[0], std::make_pair(std::string("Music"), TreeViewAction::Unknown));
    EXPECT_EQ(log[1], std::make_pair(std::string("Photos"), TreeViewAction::ByMouse));
    EXPECT_EQ(log[2].second, TreeViewAction::ByKeyboard);

    TreeView other;
    TreeNode& stranger = other.Nodes().Add("x");
    // A node that belongs to another TreeView cannot be selected here.
    EXPECT_THROW(tree->SetSelectedNode(&stranger), ArgumentException);
}

// Shuffle is selected after its branch is expanded. Removing Music must move the selection away
// from it, and any AfterSelect raised meanwhile may report only no node, Photos or a child of
// Photos.
TEST_F(TreeViewTest, RemovingTheSelectedBranchClearsTheSelection) {
    TreeNode& shuffle = music->Nodes()[0].Nodes()[0];
    music->ExpandAll();
    tree->SetSelectedNode(&shuffle);
    std::vector<TreeNode*> selected;
    auto s = tree->AfterSelect.Subscribe([&](Object*, TreeViewEventArgs& e) { selected.push_back(e.Node()); });
    tree->Nodes().RemoveAt(1);  // Music, with the selected node inside
    EXPECT_NE(tree->SelectedNode(), &shuffle);
    for (TreeNode* n : selected) EXPECT_TRUE(n == nullptr || n == photos || n->Parent() == photos);
    // Once no nodes are left, no selection may remain.
    tree->Nodes().Clear();
    EXPECT_EQ(tree->SelectedNode(), nullptr);
}

// The spy records the node of every AfterExpand. ExpandAll expands the three nodes that have
// children, Photos, Music and Play, so the count is 3.
TEST_F(TreeViewTest, ExpandingShowsChildrenAndIsReported) {
    TestSupport::EventSpy<TreeViewEventArgs, TreeNode*> expanded(tree->AfterExpand,
                                                                  [](const TreeViewEventArgs& e) { return e.Node(); });
    EXPECT_TRUE(tree->GetNodeBounds(photos->Nodes()[0]).IsEmpty()) << "hidden under a collapsed node";
    tree->ExpandAll();
    EXPECT_TRUE(music->Nodes()[0].IsExpanded());
    EXPECT_FALSE(tree->GetNodeBounds(music->Nodes()[0].Nodes()[0]).IsEmpty());
    EXPECT_EQ(expanded.Count(), 3);
    tree->CollapseAll();
    EXPECT_FALSE(photos->IsExpanded());
    EXPECT_TRUE(tree->GetNodeBounds(photos->Nodes()[0]).IsEmpty());

    // A node expanded before it joins a tree shows expanded.
    auto branch = std::make_unique<TreeNode>("Video");
    branch->Nodes().Add("Trim");
    branch->Expand();
    TreeNode& video = tree->Nodes().Add(std::move(branch));
    EXPECT_FALSE(tree->GetNodeBounds(video.Nodes()[0]).IsEmpty());
    tree->SetSelectedNode(&video.Nodes()[0]);
    // The snapshot is saved under the name "treeview" to be inspected outside the test.
    auto shot = HostedInput::Snapshot(*tree);
    TestSupport::SaveArtifact(*shot, "treeview");
}

}  // namespace
