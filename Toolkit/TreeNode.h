#pragma once
// A node of a tree view: a caption, a tag and child nodes. A node owns its children; a tree view
// owns its top-level nodes. Nodes can be built before they are put into a tree.
#include <any>
#include <memory>
#include <string>
#include <vector>

#include "Toolkit/Object.h"

class QTreeWidgetItem;

namespace Toolkit {

class TreeView;

class TreeNode : public Object {
public:
    TreeNode() : m_nodes(*this) {}
    explicit TreeNode(std::string text) : m_nodes(*this), m_text(std::move(text)) {}
    ~TreeNode() override;
    TreeNode(const TreeNode&) = delete;
    TreeNode& operator=(const TreeNode&) = delete;

    class NodeCollection {
    public:
        int Count() const { return int(m_items.size()); }
        bool Empty() const { return m_items.empty(); }
        TreeNode& operator[](int index) const;  // ArgumentOutOfRangeException("index")
        // Takes ownership; returns the node. Null is refused (ArgumentNullException "node").
        TreeNode& Add(std::unique_ptr<TreeNode> node);
        TreeNode& Add(const std::string& text);
        TreeNode& Insert(int index, std::unique_ptr<TreeNode> node);
        // Gives the node back (null when it is not a child here).
        std::unique_ptr<TreeNode> Remove(TreeNode& node);
        void RemoveAt(int index);
        void Clear();
        int IndexOf(const TreeNode& node) const;

    private:
        friend class TreeNode;
        friend class TreeView;
        explicit NodeCollection(TreeNode& owner) : m_owner(owner) {}
        TreeNode& m_owner;
        std::vector<std::unique_ptr<TreeNode>> m_items;
    };

    NodeCollection& Nodes() { return m_nodes; }
    const NodeCollection& Nodes() const { return m_nodes; }
    const std::string& Text() const { return m_text; }
    void SetText(const std::string& text);
    const std::string& Name() const { return m_name; }
    void SetName(const std::string& name) { m_name = name; }
    // Shown when the pointer rests on the node.
    const std::string& ToolTipText() const { return m_toolTipText; }
    void SetToolTipText(const std::string& text);
    const std::any& Tag() const { return m_tag; }
    void SetTag(std::any tag) { m_tag = std::move(tag); }
    // Null for a top-level node (and for a node in no tree).
    TreeNode* Parent() const;
    Toolkit::TreeView* TreeView() const { return m_tree; }
    int Index() const;  // among its siblings; -1 when it has no parent collection
    int Level() const;  // 0 for a top-level node
    // Captions from the top-level node down to this one, joined by the separator.
    std::string FullPath(const std::string& separator = "\\") const;
    bool IsExpanded() const { return m_expanded; }
    void Expand();
    void Collapse();
    void ExpandAll();
    bool IsSelected() const;

private:
    friend class TreeView;
    void Attach(Toolkit::TreeView* tree, QTreeWidgetItem* parentItem, int index);
    void Detach();

    NodeCollection m_nodes;
    std::string m_text;
    std::string m_name;
    std::string m_toolTipText;
    std::any m_tag;
    TreeNode* m_parent = nullptr;  // the owner of the collection holding this node
    Toolkit::TreeView* m_tree = nullptr;
    QTreeWidgetItem* m_item = nullptr;
    bool m_expanded = false;
    bool m_isRoot = false;
};

}  // namespace Toolkit
