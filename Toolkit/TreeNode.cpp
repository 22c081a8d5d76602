/*
 * Keeps the node tree and Qt's item tree in step: a node has a QTreeWidgetItem only while its
 * collection's owner is attached to a TreeView. Insert attaches a new child under its owner's
 * item, and Attach builds items for a whole subtree. Detach lets the view drop a selection inside
 * the subtree, clears every node's tree and item pointers, then deletes the top item, which takes
 * its children's items with it.
 */
#include "Toolkit/TreeNode.h"

#include <QTreeWidgetItem>

#include "Toolkit/Exceptions.h"
#include "Toolkit/TreeView.h"

namespace Toolkit {

namespace {
// Must equal the role TreeView.cpp reads, since the node's address is stored under it.
constexpr int kNodeRole = Qt::UserRole + 1;
}

TreeNode::~TreeNode() {
    // Children go first (their items are inside ours), then our own item.
    m_nodes.m_items.clear();
    if (!m_isRoot) Detach();
}

TreeNode& TreeNode::NodeCollection::operator[](int index) const {
    if (index < 0 || index >= Count()) throw ArgumentOutOfRangeException("index");
    return *m_items[size_t(index)];
}

TreeNode& TreeNode::NodeCollection::Add(std::unique_ptr<TreeNode> node) { return Insert(Count(), std::move(node)); }

TreeNode& TreeNode::NodeCollection::Add(const std::string& text) { return Add(std::make_unique<TreeNode>(text)); }

TreeNode& TreeNode::NodeCollection::Insert(int index, std::unique_ptr<TreeNode> node) {
    if (!node) throw ArgumentNullException("node");
    if (index < 0 || index > Count()) throw ArgumentOutOfRangeException("index");
    TreeNode& ref = *node;
    // A TreeView's hidden root also counts as the owner here, so top-level nodes get a valid
    // Index.
    ref.m_parent = &m_owner;
    m_items.insert(m_items.begin() + index, std::move(node));
    if (m_owner.m_tree && m_owner.m_item) {
        ref.Attach(m_owner.m_tree, m_owner.m_item, index);
        // Reopens an owner that Expand marked while it was a leaf, now that it has a child to
        // show.
        if (m_owner.m_expanded && !m_owner.m_isRoot) m_owner.m_item->setExpanded(true);
    }
    return ref;
}

std::unique_ptr<TreeNode> TreeNode::NodeCollection::Remove(TreeNode& node) {
    int index = IndexOf(node);
    if (index < 0) return nullptr;
    // Detaching first lets the view clear its selection while the node's parent links are still in
    // place.
    node.Detach();
    std::unique_ptr<TreeNode> owned = std::move(m_items[size_t(index)]);
    m_items.erase(m_items.begin() + index);
    owned->m_parent = nullptr;
    return owned;
}

void TreeNode::NodeCollection::RemoveAt(int index) { Remove((*this)[index]); }

void TreeNode::NodeCollection::Clear() {
    while (!m_items.empty()) Remove(*m_items.back());
}

int TreeNode::NodeCollection::IndexOf(const TreeNode& node) const {
    for (size_t i = 0; i < m_items.size(); ++i)
        if (m_items[i].get() == &node) return int(i);
    return -1;
}

void TreeNode::SetText(const std::string& text) {
    if (text == m_text) return;
    m_text = text;
    if (m_item) m_item->setText(0, QString::fromStdString(text));
}

void TreeNode::SetToolTipText(const std::string& text) {
    if (text == m_toolTipText) return;
    m_toolTipText = text;
    if (m_item) m_item->setToolTip(0, QString::fromStdString(text));
}

TreeNode* TreeNode::Parent() const { return m_parent && !m_parent->m_isRoot ? m_parent : nullptr; }

int TreeNode::Index() const { return m_parent ? m_parent->m_nodes.IndexOf(*this) : -1; }

int TreeNode::Level() const {
    int level = 0;
    // Parent() is null at the top level, so a top-level node gives 0 and its child gives 1.
    for (TreeNode* p = Parent(); p; p = p->Parent()) ++level;
    return level;
}

std::string TreeNode::FullPath(const std::string& separator) const {
    std::string path = m_text;
    // Example: for C, with A holding B and B holding C, the default separator gives "A\B\C".
    for (TreeNode* p = Parent(); p; p = p->Parent()) path = p->m_text + separator + path;
    return path;
}

void TreeNode::Expand() {
    m_expanded = true;
    // A leaf has nothing to show; it opens when it gets children.
    if (m_item && !m_nodes.Empty()) m_item->setExpanded(true);
}

void TreeNode::Collapse() {
    m_expanded = false;
    if (m_item) m_item->setExpanded(false);
}

void TreeNode::ExpandAll() {
    Expand();
    for (auto& child : m_nodes.m_items) child->ExpandAll();
}

bool TreeNode::IsSelected() const { return m_tree && m_tree->SelectedNode() == this; }

void TreeNode::Attach(Toolkit::TreeView* tree, QTreeWidgetItem* parentItem, int index) {
    m_tree = tree;
    m_item = new QTreeWidgetItem();
    m_item->setText(0, QString::fromStdString(m_text));
    if (!m_toolTipText.empty()) m_item->setToolTip(0, QString::fromStdString(m_toolTipText));
    // Lets the view map an item back to this node when Qt reports a selection, an expansion or a
    // double click.
    m_item->setData(0, kNodeRole, QVariant::fromValue(quintptr(this)));
    parentItem->insertChild(index, m_item);
    for (size_t i = 0; i < m_nodes.m_items.size(); ++i) m_nodes.m_items[i]->Attach(tree, m_item, int(i));
    // Comes after the children are inserted and, like Expand, leaves a leaf's item closed.
    if (m_expanded && !m_nodes.Empty()) m_item->setExpanded(true);
}

void TreeNode::Detach() {
    if (!m_tree) return;
    Toolkit::TreeView* tree = m_tree;
    QTreeWidgetItem* item = m_item;
    // Called while the m_parent links are intact, so the view can tell whether its selected node
    // lies in this subtree.
    tree->NodeRemoved(*this);
    // Forget the items of the whole subtree; deleting ours deletes theirs.
    std::vector<TreeNode*> pending{this};
    while (!pending.empty()) {
        TreeNode* n = pending.back();
        pending.pop_back();
        n->m_tree = nullptr;
        n->m_item = nullptr;
        for (auto& child : n->m_nodes.m_items) pending.push_back(child.get());
    }
    delete item;
}

}  // namespace Toolkit
