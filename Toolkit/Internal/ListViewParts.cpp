/*
 * Supplies the Qt pieces behind a ListView. A table model reads the owner's items and columns on
 * demand. A header view tracks the hovered and pressed section and lets an owner callback paint
 * sections. A tree view is set up as a flat multi-column list with its own click, drag and
 * insertion-mark handling. A delegate styles and sizes cells from the tree's settings. The model
 * copies no item data and caches only pixmaps made from the small image list. After Detach it
 * reports no rows, columns, data or flags.
 */
#include "Toolkit/Internal/ListViewParts.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionHeader>
#include <algorithm>

#include "Toolkit/Bitmap.h"
#include "Toolkit/ImageList.h"
#include "Toolkit/Internal/QtBridge.h"

namespace Toolkit::Internal {

namespace {
Qt::Alignment ToQtAlignment(HorizontalAlignment align) {
    switch (align) {
        case HorizontalAlignment::Right: return Qt::AlignRight | Qt::AlignVCenter;
        case HorizontalAlignment::Center: return Qt::AlignHCenter | Qt::AlignVCenter;
        default: return Qt::AlignLeft | Qt::AlignVCenter;
    }
}
}  // namespace

// ---- model ----

ListViewModel::ListViewModel(ListView& owner, QObject* parent) : QAbstractTableModel(parent), m_owner(&owner) {}

// The reset brackets the change so that attached views drop their indexes while the owner pointer
// and the pixmap cache are cleared.
void ListViewModel::Detach() {
    beginResetModel();
    m_owner = nullptr;
    m_pixmaps.clear();
    endResetModel();
}

int ListViewModel::rowCount(const QModelIndex& parent) const {
    // The table is flat: any valid parent has no children, and a detached model is empty.
    return parent.isValid() || !m_owner ? 0 : m_owner->Items().Count();
}

int ListViewModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() || !m_owner ? 0 : m_owner->Columns().Count();
}

QVariant ListViewModel::data(const QModelIndex& index, int role) const {
    // A row at or past the owner's current item count returns nothing rather than indexing the
    // item list.
    if (!m_owner || !index.isValid() || index.row() >= rowCount()) return {};
    const ListViewItem& item = m_owner->Items()[index.row()];
    switch (role) {
        case Qt::DisplayRole:
            return QString::fromStdString(item.CellText(index.column()));
        case Qt::CheckStateRole:
            // The check state is offered only for column 0, and only while CheckBoxes is on.
            if (index.column() == 0 && m_owner->CheckBoxes()) return item.Checked() ? Qt::Checked : Qt::Unchecked;
            return {};
        case Qt::DecorationRole: {
            ImageList* images = m_owner->SmallImageList();
            if (index.column() != 0 || !images || item.ImageIndex() < 0) return {};
            // Each image index is converted to a pixmap once and kept until Detach, so later
            // paints skip the conversion.
            auto it = m_pixmaps.find(item.ImageIndex());
            if (it == m_pixmaps.end()) {
                std::shared_ptr<Bitmap> image = images->Image(item.ImageIndex());
                // An index for which the list has no image shows no icon, and nothing is cached
                // for it.
                if (!image) return {};
                it = m_pixmaps.emplace(item.ImageIndex(), QPixmap::fromImage(ImageOf(*image))).first;
            }
            return it->second;
        }
        case Qt::TextAlignmentRole:
            // Cell alignment follows the column's TextAlign and is always centred vertically.
            return QVariant::fromValue(ToQtAlignment(m_owner->Columns()[index.column()].TextAlign()));
        default:
            return {};
    }
}

bool ListViewModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!m_owner || role != Qt::CheckStateRole || !index.isValid() || index.column() != 0) return false;
    // The check is not stored here. The change goes to the owner through RequestCheck, and true is
    // returned whatever the request leads to.
    ListViewParts::RequestCheck(*m_owner, index.row(), value.toInt() == Qt::Checked);
    return true;
}

Qt::ItemFlags ListViewModel::flags(const QModelIndex& index) const {
    if (!m_owner || !index.isValid()) return Qt::NoItemFlags;
    // Every valid item can be selected and dragged, and none can be edited.
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled | Qt::ItemNeverHasChildren;
    if (index.column() == 0 && m_owner->CheckBoxes()) f |= Qt::ItemIsUserCheckable;
    return f;
}

QVariant ListViewModel::headerData(int section, Qt::Orientation orientation, int role) const {
    // Only horizontal sections for existing columns have header data.
    if (!m_owner || orientation != Qt::Horizontal || section < 0 || section >= columnCount()) return {};
    const ColumnHeader& column = m_owner->Columns()[section];
    if (role == Qt::DisplayRole) return QString::fromStdString(column.Text());
    if (role == Qt::TextAlignmentRole) return QVariant::fromValue(ToQtAlignment(column.TextAlign()));
    return {};
}

// ---- header ----

ListViewHeader::ListViewHeader(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {
    setSectionsClickable(true);
    setSectionsMovable(false);
    setStretchLastSection(false);
    setHighlightSections(false);
    setMouseTracking(true);
    setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

// Draws a section the way the current style would, with hover and sunken states taken from the
// flags. With label true it draws only the label; with label false it draws the section element.
void ListViewHeader::PaintDefault(QPainter* painter, const QRect& rect, int logicalIndex, bool hot, bool pressed,
                                  bool label) const {
    QStyleOptionHeader opt;
    opt.initFrom(this);
    opt.rect = rect;
    opt.section = logicalIndex;
    opt.orientation = Qt::Horizontal;
    opt.state |= QStyle::State_Raised | QStyle::State_Horizontal;
    if (hot) opt.state |= QStyle::State_MouseOver;
    if (pressed) opt.state |= QStyle::State_Sunken;
    if (model()) {
        opt.text = model()->headerData(logicalIndex, Qt::Horizontal, Qt::DisplayRole).toString();
        opt.textAlignment = model()->headerData(logicalIndex, Qt::Horizontal, Qt::TextAlignmentRole).value<Qt::Alignment>();
    }
    style()->drawControl(label ? QStyle::CE_HeaderLabel : QStyle::CE_HeaderSection, &opt, painter, this);
}

void ListViewHeader::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const {
    // When ownerPaint returns true, the owner has painted the section and the default drawing is
    // skipped.
    if (ownerPaint && ownerPaint(painter, rect, logicalIndex, logicalIndex == m_hot, logicalIndex == m_pressed)) return;
    QHeaderView::paintSection(painter, rect, logicalIndex);
}

void ListViewHeader::mouseMoveEvent(QMouseEvent* e) {
    int hot = logicalIndexAt(e->position().toPoint());
    if (hot != m_hot) {
        m_hot = hot;
        // The whole viewport is repainted so that both the old and the new hot section redraw.
        viewport()->update();
    }
    QHeaderView::mouseMoveEvent(e);
}

void ListViewHeader::mousePressEvent(QMouseEvent* e) {
    // Only a left press marks a section as pressed; any other button clears the mark.
    m_pressed = e->button() == Qt::LeftButton ? logicalIndexAt(e->position().toPoint()) : -1;
    viewport()->update();
    QHeaderView::mousePressEvent(e);
}

void ListViewHeader::mouseReleaseEvent(QMouseEvent* e) {
    m_pressed = -1;
    viewport()->update();
    QHeaderView::mouseReleaseEvent(e);
}

void ListViewHeader::leaveEvent(QEvent* e) {
    // Leaving the header clears the hover mark.
    m_hot = -1;
    viewport()->update();
    QHeaderView::leaveEvent(e);
}

// ---- view ----

ListViewTree::ListViewTree(QWidget* parent) : QTreeView(parent) {
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Items can be dragged out, but nothing can be dropped onto the view.
    setDragDropMode(QAbstractItemView::DragOnly);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
}

// The insertion mark is painted after the items, so it lies on top. An empty rectangle means no
// mark is drawn.
void ListViewTree::paintEvent(QPaintEvent* e) {
    QTreeView::paintEvent(e);
    if (!insertionMark) return;
    auto [rect, color] = insertionMark();
    if (rect.isEmpty()) return;
    QPainter painter(viewport());
    painter.fillRect(rect, color);
}

void ListViewTree::mousePressEvent(QMouseEvent* e) {
    m_pressButton = e->button();
    QModelIndex index = indexAt(e->position().toPoint());
    m_pressIndex = index;
    // Without full-row select, a press on any column but 0 clears the selection, forgets the
    // pressed index and does not reach QTreeView.
    if (index.isValid() && !fullRowSelect && index.column() != 0) {
        // Only the first cell takes a click unless whole rows select.
        clearSelection();
        m_pressIndex = QPersistentModelIndex();
        return;
    }
    QTreeView::mousePressEvent(e);
}

void ListViewTree::startDrag(Qt::DropActions) {
    // The owner starts its own drag (with its own data) from ItemDrag.
    int row = m_pressIndex.isValid() ? m_pressIndex.row() : currentIndex().row();
    if (itemDrag && row >= 0) itemDrag(m_pressButton, row);
}

void ListViewDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const {
    QStyledItemDelegate::initStyleOption(option, index);
    // Cells outside column 0 are drawn unselected unless whole rows select.
    if (!m_tree->fullRowSelect && index.column() != 0) option->state &= ~QStyle::State_Selected;
}

QSize ListViewDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    // The height is at least minimumRowHeight plus 2. For example, a minimum of 20 with a natural
    // height of 18 gives 22.
    if (m_tree->minimumRowHeight > 0) size.setHeight(std::max(size.height(), m_tree->minimumRowHeight + 2));
    return size;
}

}  // namespace Toolkit::Internal
