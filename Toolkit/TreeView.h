#pragma once
// A tree of captioned nodes, wrapping Qt's tree widget. One node at a time is selected; the
// selection is reported by AfterSelect whether the user or code changed it.
#include <memory>

#include "Toolkit/HostedControl.h"
#include "Toolkit/TreeNode.h"

namespace Toolkit {

enum class TreeViewAction { Unknown = 0, ByKeyboard = 1, ByMouse = 2, Collapse = 3, Expand = 4 };

class TreeViewEventArgs : public EventArgs {
public:
    TreeViewEventArgs(TreeNode* node, TreeViewAction action) : m_node(node), m_action(action) {}
    TreeNode* Node() const { return m_node; }
    TreeViewAction Action() const { return m_action; }

private:
    TreeNode* m_node;
    TreeViewAction m_action;
};

class TreeNodeMouseClickEventArgs : public MouseEventArgs {
public:
    TreeNodeMouseClickEventArgs(TreeNode& node, MouseButtons button, int clicks, int x, int y)
        : MouseEventArgs(button, clicks, x, y, 0), m_node(node) {}
    TreeNode& Node() const { return m_node; }

private:
    TreeNode& m_node;
};

class TreeView : public HostedControl {
public:
    TreeView();
    ~TreeView() override;
    using HostedControl::Dispose;

    // The top-level nodes.
    TreeNode::NodeCollection& Nodes() { return m_root.Nodes(); }
    const TreeNode::NodeCollection& Nodes() const { return m_root.Nodes(); }
    // Null for none. Setting a node of another tree is refused (ArgumentException "value").
    TreeNode* SelectedNode() const { return m_selected; }
    void SetSelectedNode(TreeNode* node);
    void ExpandAll();
    void CollapseAll();
    // The node at the client point, or null.
    TreeNode* GetNodeAt(int x, int y) const;
    // The node's caption rectangle in client coordinates (empty when it is not shown).
    Rectangle GetNodeBounds(const TreeNode& node) const;
    void BeginUpdate();
    void EndUpdate();

    Event<TreeViewEventArgs> AfterSelect;
    Event<TreeViewEventArgs> AfterExpand;
    Event<TreeViewEventArgs> AfterCollapse;
    Event<TreeNodeMouseClickEventArgs> NodeMouseDoubleClick;

protected:
    virtual void OnAfterSelect(TreeViewEventArgs& e);
    virtual void OnAfterExpand(TreeViewEventArgs& e);
    virtual void OnAfterCollapse(TreeViewEventArgs& e);
    virtual void OnNodeMouseDoubleClick(TreeNodeMouseClickEventArgs& e);
    void Dispose(bool disposing) override;

private:
    friend class TreeNode;
    struct Parts;
    void NodeRemoved(TreeNode& node);
    void SelectionChangedByView(QTreeWidgetItem* current);
    void ExpandedChangedByView(QTreeWidgetItem* item, bool expanded);

    TreeNode m_root;
    TreeNode* m_selected = nullptr;
    int m_updateDepth = 0;
    bool m_settingSelection = false;
    std::unique_ptr<Parts> m_parts;
};

}  // namespace Toolkit
