#pragma once
// Private to the toolkit: the Qt side of ListView (a flat table model over the items, the tree view
// that shows it in rows, and the header that can hand its painting to the owner).
#include <QAbstractTableModel>
#include <QHeaderView>
#include <QPersistentModelIndex>
#include <QPixmap>
#include <QStyledItemDelegate>
#include <QTreeView>
#include <functional>
#include <unordered_map>

#include "Toolkit/ListView.h"

namespace Toolkit::Internal {

class ListViewModel : public QAbstractTableModel {
public:
    ListViewModel(ListView& owner, QObject* parent);
    // The list view is going away: the model reports no rows from now on.
    void Detach();
    void ClearImageCache() { m_pixmaps.clear(); }
    // Announces changes made to the owner's vectors (the owner changes them between begin and end).
    using QAbstractTableModel::beginInsertColumns;
    using QAbstractTableModel::beginInsertRows;
    using QAbstractTableModel::beginRemoveColumns;
    using QAbstractTableModel::beginRemoveRows;
    using QAbstractTableModel::endInsertColumns;
    using QAbstractTableModel::endInsertRows;
    using QAbstractTableModel::endRemoveColumns;
    using QAbstractTableModel::endRemoveRows;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    ListView* m_owner;
    mutable std::unordered_map<int, QPixmap> m_pixmaps;
};

class ListViewHeader : public QHeaderView {
public:
    explicit ListViewHeader(QWidget* parent);
    // Paints a section in place of the platform; returns false to let the platform paint it.
    std::function<bool(QPainter*, const QRect&, int logicalIndex, bool hot, bool pressed)> ownerPaint;
    // The platform's look of a section's background or caption.
    void PaintDefault(QPainter* painter, const QRect& rect, int logicalIndex, bool hot, bool pressed, bool label) const;

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void leaveEvent(QEvent* e) override;

private:
    int m_hot = -1;
    int m_pressed = -1;
};

class ListViewTree : public QTreeView {
public:
    explicit ListViewTree(QWidget* parent = nullptr);
    // The insertion mark in viewport coordinates (empty for none) and its colour.
    std::function<std::pair<QRect, QColor>()> insertionMark;
    std::function<void(Qt::MouseButton button, int row)> itemDrag;
    bool fullRowSelect = false;
    // Rows are at least this tall (the small images' height), whether or not a row has an image.
    int minimumRowHeight = 0;

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void startDrag(Qt::DropActions supportedActions) override;

private:
    Qt::MouseButton m_pressButton = Qt::LeftButton;
    QPersistentModelIndex m_pressIndex;
};

// Shows the selection on the first cell only, unless the whole row is selected.
class ListViewDelegate : public QStyledItemDelegate {
public:
    ListViewDelegate(ListViewTree* tree) : QStyledItemDelegate(tree), m_tree(tree) {}

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    ListViewTree* m_tree;
};

struct ListViewParts {
    ListViewTree* tree = nullptr;
    ListViewHeader* header = nullptr;
    ListViewModel* model = nullptr;
    std::vector<ListViewItem*> selected;  // items whose Selected flag is set

    static void RequestCheck(ListView& list, int row, bool value);
    static void SyncSelection(ListView& list);
    static void HeaderClicked(ListView& list, int column);
    static void HeaderResized(ListView& list, int column, int width);
    static bool PaintHeader(ListView& list, QPainter* painter, const QRect& rect, int column, bool hot, bool pressed);
    static void StartItemDrag(ListView& list, Qt::MouseButton button, int row);
};

}  // namespace Toolkit::Internal
