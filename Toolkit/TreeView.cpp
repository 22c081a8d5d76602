/*
 * Wraps a single-column QTreeWidget whose items carry their TreeNode's address, so Qt signals are
 * mapped back to nodes and raised as AfterSelect, AfterExpand, AfterCollapse and
 * NodeMouseDoubleClick. An invisible root node stands for the widget's invisible root item, so the
 * top-level collection attaches like any other. m_selected changes only when Qt reports a new
 * current item; SetSelectedNode asks Qt for that change. Dispose disconnects the signals and makes
 * every node forget its item.
 */
#include "Toolkit/TreeView.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTreeWidget>

#include "Toolkit/Exceptions.h"
#include "Toolkit/Internal/ControlWidget.h"
#include "Toolkit/Internal/KeyMapping.h"

namespace Toolkit {

namespace {

constexpr int kNodeRole = Qt::UserRole + 1;

TreeNode* NodeOf(QTreeWidgetItem* item) {
    // Items without the role give 0 and so a null node; the widget's invisible root is such an
    // item.
    return item ? reinterpret_cast<TreeNode*>(item->data(0, kNodeRole).value<quintptr>()) : nullptr;
}

// Remembers what input is being handled, for the action of the events it causes.
class TreeWidget : public QTreeWidget {
public:
    // Unknown outside input handling, so a selection changed by code reports
    // TreeViewAction::Unknown.
    TreeViewAction action = TreeViewAction::Unknown;
    QPoint lastDoubleClick;
    Qt::MouseButton lastButton = Qt::LeftButton;

protected:
    void mousePressEvent(QMouseEvent* e) override { WithAction(TreeViewAction::ByMouse, [&] { QTreeWidget::mousePressEvent(e); }); }
    void mouseDoubleClickEvent(QMouseEvent* e) override {
        // Kept because itemDoubleClicked carries only the item; the connected handler reads the
        // position and button from here.
        lastDoubleClick = e->position().toPoint();
        lastButton = e->button();
        WithAction(TreeViewAction::ByMouse, [&] { QTreeWidget::mouseDoubleClickEvent(e); });
    }
    void keyPressEvent(QKeyEvent* e) override { WithAction(TreeViewAction::ByKeyboard, [&] { QTreeWidget::keyPressEvent(e); }); }

private:
    template <typename F>
    void WithAction(TreeViewAction a, F&& f) {
        TreeViewAction saved = action;
        action = a;
        f();
        // Restoring the saved value instead of Unknown keeps nested handling correct.
        action = saved;
    }
};

}  // namespace

struct TreeView::Parts {
    TreeWidget* tree = nullptr;
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};

TreeView::TreeView() : m_parts(std::make_unique<Parts>()) {
    auto* tree = new TreeWidget();
    tree->setHeaderHidden(true);
    tree->setColumnCount(1);
    tree->setSelectionMode(QAbstractItemView::SingleSelection);
    tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tree->setExpandsOnDoubleClick(true);
    m_parts->tree = tree;
    // m_root never gets an item of its own; the invisible root item stands in for it.
    m_root.m_isRoot = true;
    m_root.m_tree = this;
    m_root.m_item = tree->invisibleRootItem();
    QObject::connect(tree, &QTreeWidget::currentItemChanged, tree,
                     [this](QTreeWidgetItem* current) { SelectionChangedByView(current); });
    QObject::connect(tree, &QTreeWidget::itemExpanded, tree, [this](QTreeWidgetItem* item) { ExpandedChangedByView(item, true); });
    QObject::connect(tree, &QTreeWidget::itemCollapsed, tree, [this](QTreeWidgetItem* item) { ExpandedChangedByView(item, false); });
    QObject::connect(tree, &QTreeWidget::itemDoubleClicked, tree, [this](QTreeWidgetItem* item) {
        TreeNode* node = NodeOf(item);
        if (!node || !m_parts) return;
        QWidget* host = Internal::WidgetOf(*this);
        // The position is in viewport coordinates and is moved into the hosting widget's, the
        // client coordinates of the event.
        QPoint p = host ? m_parts->tree->viewport()->mapTo(host, m_parts->tree->lastDoubleClick) : m_parts->tree->lastDoubleClick;
        TreeNodeMouseClickEventArgs e(*node, Internal::ButtonFromQt(m_parts->tree->lastButton), 2, p.x(), p.y());
        Internal::Guarded([&] { OnNodeMouseDoubleClick(e); });
    });
    HostWidget(tree);
    ForwardInputOf(tree->viewport());
}

TreeView::~TreeView() { Dispose(); }

void TreeView::Dispose(bool disposing) {
    if (m_parts) {
        // Keeps the connected handlers from running during and after the teardown.
        QObject::disconnect(m_parts->tree, nullptr, m_parts->tree, nullptr);
        // The widget deletes the items; the nodes only forget them.
        for (auto& child : m_root.m_nodes.m_items) {
            std::vector<TreeNode*> pending{child.get()};
            while (!pending.empty()) {
                TreeNode* n = pending.back();
                pending.pop_back();
                n->m_tree = nullptr;
                n->m_item = nullptr;
                for (auto& c : n->m_nodes.m_items) pending.push_back(c.get());
            }
        }
        m_root.m_tree = nullptr;
        m_root.m_item = nullptr;
        m_parts.reset();
    }
    m_selected = nullptr;
    HostedControl::Dispose(disposing);
}

void TreeView::SetSelectedNode(TreeNode* node) {
    // A node that is in no tree also fails here, since its m_tree is null.
    if (node && node->m_tree != this) throw ArgumentException("value");
    if (node == m_selected) return;
    if (!m_parts) return;
    // m_selected is not set here: setCurrentItem emits currentItemChanged, and
    // SelectionChangedByView records the node and raises AfterSelect.
    m_parts->tree->setCurrentItem(node ? node->m_item : nullptr);
}

void TreeView::ExpandAll() {
    for (auto& child : m_root.m_nodes.m_items) child->ExpandAll();
}

void TreeView::CollapseAll() {
    // Walks with an explicit stack, so every node is marked collapsed, including those inside
    // parents that are already closed.
    std::vector<TreeNode*> pending;
    for (auto& child : m_root.m_nodes.m_items) pending.push_back(child.get());
    while (!pending.empty()) {
        TreeNode* n = pending.back();
        pending.pop_back();
        n->Collapse();
        for (auto& c : n->m_nodes.m_items) pending.push_back(c.get());
    }
}

TreeNode* TreeView::GetNodeAt(int x, int y) const {
    if (!m_parts) return nullptr;
    QWidget* host = Internal::WidgetOf(*this);
    QPoint vp = host ? m_parts->tree->viewport()->mapFrom(host, QPoint(x, y)) : QPoint(x, y);
    // Points outside the viewport give no node.
    if (!m_parts->tree->viewport()->rect().contains(vp)) return nullptr;
    return NodeOf(m_parts->tree->itemAt(vp));
}

Rectangle TreeView::GetNodeBounds(const TreeNode& node) const {
    if (!m_parts || node.m_tree != this || !node.m_item) return {};
    QRect r = m_parts->tree->visualItemRect(node.m_item);
    // An empty Qt rectangle is passed on as an empty Rectangle instead of being mapped.
    if (r.isEmpty()) return {};
    QWidget* host = Internal::WidgetOf(*this);
    QPoint origin = host ? m_parts->tree->viewport()->mapTo(host, r.topLeft()) : r.topLeft();
    return {origin.x(), origin.y(), r.width(), r.height()};
}

void TreeView::BeginUpdate() {
    // Only the outermost pair toggles painting: Begin, Begin, End leaves updates off until the
    // second End.
    if (m_updateDepth++ == 0 && m_parts) m_parts->tree->setUpdatesEnabled(false);
}

void TreeView::EndUpdate() {
    // An unmatched EndUpdate is ignored, so the depth never goes negative.
    if (m_updateDepth == 0) return;
    if (--m_updateDepth == 0 && m_parts) m_parts->tree->setUpdatesEnabled(true);
}

void TreeView::NodeRemoved(TreeNode& node) {
    // Walks up from the selection, so removing the selected node or any of its ancestors clears
    // it; no AfterSelect is raised here.
    for (TreeNode* n = m_selected; n; n = n->m_parent)
        if (n == &node) {
            m_selected = nullptr;
            break;
        }
}

void TreeView::SelectionChangedByView(QTreeWidgetItem* current) {
    TreeNode* node = NodeOf(current);
    // A repeated report of the same node raises nothing.
    if (node == m_selected) return;
    m_selected = node;
    TreeViewEventArgs e(node, m_parts ? m_parts->tree->action : TreeViewAction::Unknown);
    Internal::Guarded([&] { OnAfterSelect(e); });
}

void TreeView::ExpandedChangedByView(QTreeWidgetItem* item, bool expanded) {
    TreeNode* node = NodeOf(item);
    if (!node) return;
    // Keeps IsExpanded in step when the user opens or closes a node.
    node->m_expanded = expanded;
    TreeViewEventArgs e(node, expanded ? TreeViewAction::Expand : TreeViewAction::Collapse);
    Internal::Guarded([&] {
        if (expanded) OnAfterExpand(e);
        else OnAfterCollapse(e);
    });
}

void TreeView::OnAfterSelect(TreeViewEventArgs& e) { AfterSelect.Raise(this, e); }
void TreeView::OnAfterExpand(TreeViewEventArgs& e) { AfterExpand.Raise(this, e); }
void TreeView::OnAfterCollapse(TreeViewEventArgs& e) { AfterCollapse.Raise(this, e); }
void TreeView::OnNodeMouseDoubleClick(TreeNodeMouseClickEventArgs& e) { NodeMouseDoubleClick.Raise(this, e); }

}  // namespace Toolkit
