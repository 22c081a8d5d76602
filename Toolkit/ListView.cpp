/*
 * Keeps ListViewItems and ColumnHeaders as shared_ptrs. Each records its owning list and its
 * index, which every insert or remove renumbers. ListViewParts holds the Qt tree, header and
 * model, and every structural change is wrapped in the model's begin/end calls. Qt signals and the
 * tree's and header's callbacks are sent to static ListViewParts functions. These update the
 * Toolkit state, such as selected flags, the selected list and column widths, and raise the public
 * events. Dispose clears those callbacks and detaches the model before releasing the parts, then
 * unlinks every item and column so they can join another list.
 */
#include "Toolkit/ListView.h"

#include <QItemSelectionModel>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>

#include "Toolkit/Exceptions.h"
#include "Toolkit/Graphics.h"
#include "Toolkit/ImageList.h"
#include "Toolkit/Internal/ControlWidget.h"
#include "Toolkit/Internal/KeyMapping.h"
#include "Toolkit/Internal/ListViewParts.h"
#include "Toolkit/Internal/QtBridge.h"

namespace Toolkit {

using Internal::ListViewParts;

// ---- collections ----

ListViewItem& ListView::ItemCollection::operator[](int index) const { return *At(index); }

// The reference is into m_items, so it stays valid only until the next insert or remove.
const std::shared_ptr<ListViewItem>& ListView::ItemCollection::At(int index) const {
    if (index < 0 || index >= Count()) throw ArgumentOutOfRangeException("index");
    return m_owner.m_items[size_t(index)];
}

// Appends through Insert, so it has the same null, ownership and range checks.
ListViewItem& ListView::ItemCollection::Add(std::shared_ptr<ListViewItem> item) {
    return Insert(Count(), std::move(item));
}

ListViewItem& ListView::ItemCollection::Add(const std::string& text, int imageIndex) {
    return Add(std::make_shared<ListViewItem>(text, imageIndex));
}

// Every entry is checked before any is inserted, so a failure leaves the list unchanged. It
// rejects null, any item already in a list, and the same item twice in the vector.
void ListView::ItemCollection::AddRange(const std::vector<std::shared_ptr<ListViewItem>>& items) {
    for (size_t i = 0; i < items.size(); ++i) {
        if (!items[i]) throw ArgumentNullException("items");
        if (items[i]->m_listView) throw ArgumentException("items");
        for (size_t j = 0; j < i; ++j)
            if (items[j] == items[i]) throw ArgumentException("items");
    }
    m_owner.InsertItems(Count(), items);
}

// Checks run in order: null, already owned, then range (index == Count() appends). The reference
// is taken before the pointer is moved into the list.
ListViewItem& ListView::ItemCollection::Insert(int index, std::shared_ptr<ListViewItem> item) {
    if (!item) throw ArgumentNullException("item");
    if (item->m_listView) throw ArgumentException("item");
    if (index < 0 || index > Count()) throw ArgumentOutOfRangeException("index");
    ListViewItem& ref = *item;
    m_owner.InsertItems(index, {std::move(item)});
    return ref;
}

// Items that belong to another list, or to none, are ignored.
void ListView::ItemCollection::Remove(ListViewItem& item) {
    int index = IndexOf(item);
    if (index >= 0) m_owner.RemoveItems(index, 1);
}

void ListView::ItemCollection::RemoveAt(int index) {
    if (index < 0 || index >= Count()) throw ArgumentOutOfRangeException("index");
    m_owner.RemoveItems(index, 1);
}

void ListView::ItemCollection::Clear() {
    if (Count() > 0) m_owner.RemoveItems(0, Count());
}

// Constant time, using the index kept by Renumber. It returns -1 for an item this list does not
// own.
int ListView::ItemCollection::IndexOf(const ListViewItem& item) const {
    return item.m_listView == &m_owner ? item.m_index : -1;
}

ColumnHeader& ListView::ColumnCollection::operator[](int index) const {
    if (index < 0 || index >= Count()) throw ArgumentOutOfRangeException("index");
    return *m_owner.m_columns[size_t(index)];
}

// Same ownership rule as items. The index is set before the push and ColumnChanged runs after
// endInsertColumns, so the header section exists when its width is applied.
ColumnHeader& ListView::ColumnCollection::Add(std::shared_ptr<ColumnHeader> column) {
    if (!column) throw ArgumentNullException("column");
    if (column->m_listView) throw ArgumentException("column");
    ListViewParts* parts = m_owner.m_parts.get();
    int index = Count();
    if (parts) parts->model->beginInsertColumns({}, index, index);
    column->m_listView = &m_owner;
    column->m_index = index;
    m_owner.m_columns.push_back(column);
    if (parts) parts->model->endInsertColumns();
    m_owner.ColumnChanged(*column);
    return *column;
}

ColumnHeader& ListView::ColumnCollection::Add(const std::string& text, int width, HorizontalAlignment align) {
    return Add(std::make_shared<ColumnHeader>(text, width, align));
}

// Later columns are renumbered; removing column 1 of three makes the old column 2 index 1.
// ColumnsChanged then reapplies every width, because the header sections have shifted.
void ListView::ColumnCollection::RemoveAt(int index) {
    if (index < 0 || index >= Count()) throw ArgumentOutOfRangeException("index");
    ListViewParts* parts = m_owner.m_parts.get();
    if (parts) parts->model->beginRemoveColumns({}, index, index);
    auto& columns = m_owner.m_columns;
    columns[size_t(index)]->m_listView = nullptr;
    columns[size_t(index)]->m_index = -1;
    columns.erase(columns.begin() + index);
    for (size_t i = size_t(index); i < columns.size(); ++i) columns[i]->m_index = int(i);
    if (parts) parts->model->endRemoveColumns();
    m_owner.ColumnsChanged();
}

// Removing from the end leaves nothing to renumber on each pass.
void ListView::ColumnCollection::Clear() {
    while (Count() > 0) RemoveAt(Count() - 1);
}

// ---- construction ----

ListView::ListView() : m_parts(std::make_unique<ListViewParts>()) {
    // The header is given the tree as its parent, and the model is parented to the tree too.
    auto* tree = new Internal::ListViewTree();
    auto* header = new Internal::ListViewHeader(tree);
    tree->setHeader(header);
    auto* model = new Internal::ListViewModel(*this, tree);
    tree->setModel(model);
    tree->setItemDelegate(new Internal::ListViewDelegate(tree));
    m_parts->tree = tree;
    m_parts->header = header;
    m_parts->model = model;
    // The tree reads this copy when it paints, so SetFullRowSelect must keep it in step.
    tree->fullRowSelect = m_fullRowSelect;

    // Each selection change rebuilds the items' selected flags and raises SelectedIndexChanged.
    QObject::connect(tree->selectionModel(), &QItemSelectionModel::selectionChanged, tree,
                     [this] { ListViewParts::SyncSelection(*this); });
    QObject::connect(header, &QHeaderView::sectionClicked, tree,
                     [this](int column) { ListViewParts::HeaderClicked(*this, column); });
    // Only real width changes reach HeaderResized and the ColumnWidthChanged event.
    QObject::connect(header, &QHeaderView::sectionResized, tree,
                     [this](int column, int oldWidth, int width) {
                         if (oldWidth != width) ListViewParts::HeaderResized(*this, column, width);
                     });
    // Returns PaintHeader's result, which is false when the header is not owner-drawn.
    header->ownerPaint = [this](QPainter* painter, const QRect& rect, int column, bool hot, bool pressed) {
        return ListViewParts::PaintHeader(*this, painter, rect, column, hot, pressed);
    };
    tree->itemDrag = [this](Qt::MouseButton button, int row) { ListViewParts::StartItemDrag(*this, button, row); };
    // The insertion mark's bounds are in client coordinates and are mapped into the tree's
    // viewport for drawing. An empty rectangle, or a disposed list, gives an empty pair.
    tree->insertionMark = [this]() -> std::pair<QRect, QColor> {
        QRect r = Internal::ToQRect(m_insertionMark.Bounds());
        if (r.isEmpty() || !m_parts) return {};
        QWidget* host = Internal::WidgetOf(*this);
        QPoint origin = host ? m_parts->tree->viewport()->mapFrom(host, r.topLeft()) : r.topLeft();
        return {QRect(origin, r.size()), Internal::ToQColor(m_insertionMark.Color())};
    };
    header->setSectionsClickable(true);
    HostWidget(tree);
    ForwardInputOf(tree->viewport());
    // Applies the palette for the default of hiding the selection when the tree is inactive.
    SetHideSelection(true);
    m_hideSelection = true;
}

ListView::~ListView() { Dispose(); }

// The image-list subscription and the callbacks that capture this are cleared first, so none can
// run against a list being torn down. Items and columns are then unlinked; their m_checked values
// are kept.
void ListView::Dispose(bool disposing) {
    if (m_parts) {
        m_imageListChanged.Reset();
        m_parts->tree->itemDrag = nullptr;
        m_parts->tree->insertionMark = nullptr;
        m_parts->header->ownerPaint = nullptr;
        QObject::disconnect(m_parts->tree->selectionModel(), nullptr, m_parts->tree, nullptr);
        QObject::disconnect(m_parts->header, nullptr, m_parts->tree, nullptr);
        m_parts->model->Detach();
        m_parts.reset();
    }
    for (auto& item : m_items) {
        item->m_listView = nullptr;
        item->m_index = -1;
        item->m_selected = false;
    }
    m_items.clear();
    for (auto& column : m_columns) {
        column->m_listView = nullptr;
        column->m_index = -1;
    }
    m_columns.clear();
    HostedControl::Dispose(disposing);
}

// ---- items ----

void ListView::InsertItems(int index, const std::vector<std::shared_ptr<ListViewItem>>& items) {
    // Callers have already validated the range and ownership. New rows start unselected in the
    // view, so their flags are reset. Renumber from index covers both the new items and the ones
    // pushed down.
    if (items.empty()) return;
    if (m_parts) m_parts->model->beginInsertRows({}, index, index + int(items.size()) - 1);
    m_items.insert(m_items.begin() + index, items.begin(), items.end());
    for (auto& item : items) {
        item->m_listView = this;
        item->m_selected = false;
    }
    Renumber(index);
    if (m_parts) m_parts->model->endInsertRows();
}

void ListView::RemoveItems(int first, int count) {
    // The copy keeps the removed items alive until they are unlinked, even when the list held the
    // only reference.
    std::vector<std::shared_ptr<ListViewItem>> removed(m_items.begin() + first, m_items.begin() + first + count);
    if (m_parts) m_parts->model->beginRemoveRows({}, first, first + count - 1);
    m_items.erase(m_items.begin() + first, m_items.begin() + first + count);
    for (auto& item : removed) {
        item->m_listView = nullptr;
        item->m_index = -1;
        item->m_selected = false;
    }
    Renumber(first);
    if (m_parts) {
        m_parts->model->endRemoveRows();
        // Rebuilds the selected list from the selection model, so no raw pointer to a removed item
        // stays in it, and raises SelectedIndexChanged.
        ListViewParts::SyncSelection(*this);
    }
    // A mark that now points past the end is cleared. A mark at 4 with 4 items left becomes -1.
    if (m_insertionMark.Index() >= Items().Count()) m_insertionMark.SetIndex(-1);
}

void ListView::Renumber(int from) {
    for (size_t i = size_t(from); i < m_items.size(); ++i) m_items[i]->m_index = int(i);
}

// Refreshes every column of the row. With no columns, last is 0 and only column 0 is named.
void ListView::ItemChanged(const ListViewItem& item) {
    if (!m_parts || item.m_index < 0) return;
    int last = std::max(0, Columns().Count() - 1);
    emit m_parts->model->dataChanged(m_parts->model->index(item.m_index, 0), m_parts->model->index(item.m_index, last));
}

void ListView::RepaintRows() {
    if (m_parts) m_parts->tree->viewport()->update();
}

// Outside a view the flag is just set, with no events. Otherwise ItemCheck is raised, and its
// handler may change NewValue. keep holds the item alive if a handler removes it. The life token
// ends the call if the list goes away during the handler.
void ListView::RequestCheck(ListViewItem& item, bool value) {
    if (item.m_checked == value) return;
    if (!m_parts || item.m_listView != this) {
        item.m_checked = value;
        return;
    }
    std::shared_ptr<ListViewItem> keep = m_items[size_t(item.m_index)];
    auto life = LifeToken();
    ItemCheckEventArgs check(item.m_index, value ? CheckState::Checked : CheckState::Unchecked,
                             item.m_checked ? CheckState::Checked : CheckState::Unchecked);
    OnItemCheck(check);
    auto alive = life.lock();
    if (!alive || !*alive) return;
    // Anything other than Unchecked, including Indeterminate, counts as checked.
    bool newValue = check.NewValue() != CheckState::Unchecked;
    if (newValue == item.m_checked) {
        ItemChanged(item);  // the view may already show the refused value
        return;
    }
    // ItemChecked is raised only when the value actually changes.
    item.m_checked = newValue;
    ItemChanged(item);
    ItemCheckedEventArgs checked(item);
    OnItemChecked(checked);
}

// While parts exist, the flag is not set here. The selectionChanged signal leads to SyncSelection,
// which sets it. Rows selects the whole row, and single-select mode first clears the others.
void ListView::SelectItem(ListViewItem& item, bool value) {
    if (!m_parts) {
        item.m_selected = value;
        return;
    }
    auto* model = m_parts->model;
    auto flags = (value ? QItemSelectionModel::Select : QItemSelectionModel::Deselect) | QItemSelectionModel::Rows;
    if (value && !m_multiSelect) flags |= QItemSelectionModel::Clear;
    m_parts->tree->selectionModel()->select(model->index(item.m_index, 0), flags);
}

bool ListView::IsFocusedItem(const ListViewItem& item) const {
    return m_parts && item.m_listView == this && m_parts->tree->currentIndex().row() == item.m_index;
}

// Null when there is no current row or it is out of range.
ListViewItem* ListView::FocusedItem() const {
    if (!m_parts) return nullptr;
    int row = m_parts->tree->currentIndex().row();
    return row >= 0 && row < Items().Count() ? m_items[size_t(row)].get() : nullptr;
}

// NoUpdate moves the focus without changing the selection. A null or foreign item clears the
// current row.
void ListView::SetFocusedItem(ListViewItem* item) {
    if (!m_parts) return;
    auto* sm = m_parts->tree->selectionModel();
    if (!item || item->m_listView != this) sm->setCurrentIndex({}, QItemSelectionModel::NoUpdate);
    else sm->setCurrentIndex(m_parts->model->index(item->m_index, 0), QItemSelectionModel::NoUpdate);
}

// Built from the list that SyncSelection keeps, then sorted ascending; empty after Dispose.
std::vector<int> ListView::SelectedIndices() const {
    std::vector<int> result;
    if (!m_parts) return result;
    for (ListViewItem* item : m_parts->selected) result.push_back(item->m_index);
    std::sort(result.begin(), result.end());
    return result;
}

std::vector<ListViewItem*> ListView::SelectedItems() const {
    std::vector<ListViewItem*> result;
    for (int i : SelectedIndices()) result.push_back(m_items[size_t(i)].get());
    return result;
}

// Checked items in list order; this works without parts, since m_checked lives on the items.
std::vector<int> ListView::CheckedIndices() const {
    std::vector<int> result;
    for (auto& item : m_items)
        if (item->m_checked) result.push_back(item->m_index);
    return result;
}

std::vector<ListViewItem*> ListView::CheckedItems() const {
    std::vector<ListViewItem*> result;
    for (auto& item : m_items)
        if (item->m_checked) result.push_back(item.get());
    return result;
}

// ---- columns ----

void ListView::ColumnChanged(const ColumnHeader& column) {
    // Negative widths are applied as 0. Then the header text and that column's cells in every row
    // are refreshed.
    if (!m_parts || column.m_index < 0) return;
    m_parts->header->resizeSection(column.m_index, std::max(0, column.m_width));
    emit m_parts->model->headerDataChanged(Qt::Horizontal, column.m_index, column.m_index);
    if (!m_items.empty())
        emit m_parts->model->dataChanged(m_parts->model->index(0, column.m_index),
                                         m_parts->model->index(int(m_items.size()) - 1, column.m_index));
}

void ListView::ColumnsChanged() {
    if (!m_parts) return;
    for (auto& column : m_columns) m_parts->header->resizeSection(column->m_index, std::max(0, column->m_width));
}

// ---- appearance ----

void ListView::SetCheckBoxes(bool value) {
    // Only column 0 is refreshed, where the check box sits.
    if (value == m_checkBoxes) return;
    m_checkBoxes = value;
    if (m_parts && !m_items.empty()) emit m_parts->model->dataChanged(m_parts->model->index(0, 0), m_parts->model->index(int(m_items.size()) - 1, 0));
    RepaintRows();
}

void ListView::SetFullRowSelect(bool value) {
    if (value == m_fullRowSelect) return;
    m_fullRowSelect = value;
    if (m_parts) m_parts->tree->fullRowSelect = value;
    RepaintRows();
}

// When true, the inactive highlight takes the background and text colours, so the selection is not
// visible while the tree lacks focus. When false, the active highlight is copied to the inactive
// state. There is no equality shortcut, which the constructor relies on.
void ListView::SetHideSelection(bool value) {
    m_hideSelection = value;
    if (!m_parts) return;
    QTreeView* tree = m_parts->tree;
    QPalette pal = tree->palette();
    if (value) {
        pal.setColor(QPalette::Inactive, QPalette::Highlight, pal.color(QPalette::Inactive, QPalette::Base));
        pal.setColor(QPalette::Inactive, QPalette::HighlightedText, pal.color(QPalette::Inactive, QPalette::Text));
    } else {
        pal.setColor(QPalette::Inactive, QPalette::Highlight, pal.color(QPalette::Active, QPalette::Highlight));
        pal.setColor(QPalette::Inactive, QPalette::HighlightedText, pal.color(QPalette::Active, QPalette::HighlightedText));
    }
    tree->setPalette(pal);
}

// Switching to single selection keeps only the lowest selected item; the rest are deselected one
// by one.
void ListView::SetMultiSelect(bool value) {
    if (value == m_multiSelect) return;
    m_multiSelect = value;
    if (!m_parts) return;
    m_parts->tree->setSelectionMode(value ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
    if (!value) {
        std::vector<int> selected = SelectedIndices();
        for (size_t i = 1; i < selected.size(); ++i) SelectItem(*m_items[size_t(selected[i])], false);
    }
}

// Only the header is repainted; only header painting reads this flag in this file.
void ListView::SetOwnerDraw(bool value) {
    if (value == m_ownerDraw) return;
    m_ownerDraw = value;
    if (m_parts) m_parts->header->viewport()->update();
}

// The old subscription is dropped even when there are no parts. With a list, the row height and
// icon size follow its image size; with none, both are reset.
void ListView::SetSmallImageList(ImageList* list) {
    if (list == m_smallImageList) return;
    m_smallImageList = list;
    m_imageListChanged.Reset();
    if (!m_parts) return;
    m_parts->model->ClearImageCache();
    if (list) {
        // The subscription is stored so replacing the list or Dispose cancels it before the
        // captured this can go stale.
        m_imageListChanged = list->Changed.Subscribe([this](Object*, EventArgs&) {
            if (!m_parts) return;
            m_parts->model->ClearImageCache();
            m_parts->tree->minimumRowHeight = m_smallImageList->ImageSize().Height;
            m_parts->tree->setIconSize(Internal::ToQSize(m_smallImageList->ImageSize()));
            RepaintRows();
        });
        m_parts->tree->minimumRowHeight = list->ImageSize().Height;
        m_parts->tree->setIconSize(Internal::ToQSize(list->ImageSize()));
    } else {
        m_parts->tree->minimumRowHeight = 0;
        m_parts->tree->setIconSize(QSize());
    }
    // Column 0 is refreshed so rows pick up the new images.
    if (!m_items.empty()) emit m_parts->model->dataChanged(m_parts->model->index(0, 0), m_parts->model->index(int(m_items.size()) - 1, 0));
}

// ---- geometry ----

namespace {
// Client coordinates of the control to the viewport's, and back.
QPoint ToViewport(QWidget* host, QTreeView* tree, Point p) {
    return host ? tree->viewport()->mapFrom(host, QPoint(p.X, p.Y)) : QPoint(p.X, p.Y);
}
}  // namespace

// The point is in client coordinates. Points outside the viewport, such as over the header or
// border, give null.
ListViewItem* ListView::GetItemAt(int x, int y) const {
    if (!m_parts) return nullptr;
    QTreeView* tree = m_parts->tree;
    QPoint vp = ToViewport(Internal::WidgetOf(*this), tree, {x, y});
    if (!tree->viewport()->rect().contains(vp)) return nullptr;
    QModelIndex index = tree->indexAt(vp);
    return index.isValid() ? m_items[size_t(index.row())].get() : nullptr;
}

// Probes the viewport's top edge at the left of the column now at viewport x 0, falling back to
// column 0. Without columns there are no cells to hit, so it returns null.
ListViewItem* ListView::TopItem() const {
    if (!m_parts || m_items.empty() || m_columns.empty()) return nullptr;
    QTreeView* tree = m_parts->tree;
    int column = std::max(0, m_parts->header->logicalIndexAt(0));
    int x = std::max(0, m_parts->header->sectionViewportPosition(column));
    QModelIndex index = tree->indexAt(QPoint(x, 0));
    return index.isValid() ? m_items[size_t(index.row())].get() : nullptr;
}

void ListView::SetTopItem(ListViewItem* item) {
    if (!m_parts || !item || item->m_listView != this || m_columns.empty()) return;
    m_parts->tree->scrollTo(m_parts->model->index(item->m_index, 0), QAbstractItemView::PositionAtTop);
}

// The range is checked even after Dispose; without parts or columns there is nothing to scroll.
void ListView::EnsureVisible(int index) {
    if (index < 0 || index >= Items().Count()) throw ArgumentOutOfRangeException("index");
    if (!m_parts || m_columns.empty()) return;
    m_parts->tree->scrollTo(m_parts->model->index(index, 0), QAbstractItemView::EnsureVisible);
}

Rectangle ListView::GetItemRect(int index) const {
    if (index < 0 || index >= Items().Count()) throw ArgumentOutOfRangeException("index");
    return ItemBounds(*m_items[size_t(index)]);
}

// Unites the cells of the first and last columns into the row's span, mapped to client
// coordinates. Empty when disposed, foreign, or with no columns.
Rectangle ListView::ItemBounds(const ListViewItem& item) const {
    if (!m_parts || item.m_listView != this || m_columns.empty()) return {};
    QTreeView* tree = m_parts->tree;
    QRect first = tree->visualRect(m_parts->model->index(item.m_index, 0));
    QRect last = tree->visualRect(m_parts->model->index(item.m_index, Columns().Count() - 1));
    QRect row = first.united(last);
    QWidget* host = Internal::WidgetOf(*this);
    QPoint origin = host ? tree->viewport()->mapTo(host, row.topLeft()) : row.topLeft();
    return {origin.x(), origin.y(), row.width(), row.height()};
}

// 0 when the header is hidden or the list is disposed.
int ListView::HeaderHeight() const {
    return m_parts && !m_parts->header->isHidden() ? m_parts->header->height() : 0;
}

// Nested like ListBox's BeginUpdate: only the outermost call disables painting.
void ListView::BeginUpdate() {
    if (m_updateDepth++ == 0 && m_parts) m_parts->tree->setUpdatesEnabled(false);
}

void ListView::EndUpdate() {
    if (m_updateDepth == 0) return;
    // The outermost EndUpdate also schedules a repaint, so changes made in between become visible.
    if (--m_updateDepth == 0 && m_parts) {
        m_parts->tree->setUpdatesEnabled(true);
        m_parts->tree->viewport()->update();
    }
}

// ---- events ----

void ListView::OnItemCheck(ItemCheckEventArgs& e) { ItemCheck.Raise(this, e); }
void ListView::OnItemChecked(ItemCheckedEventArgs& e) { ItemChecked.Raise(this, e); }
void ListView::OnSelectedIndexChanged(EventArgs& e) { SelectedIndexChanged.Raise(this, e); }
void ListView::OnColumnClick(ColumnClickEventArgs& e) { ColumnClick.Raise(this, e); }
void ListView::OnColumnWidthChanged(ColumnWidthChangedEventArgs& e) { ColumnWidthChanged.Raise(this, e); }
void ListView::OnItemDrag(ItemDragEventArgs& e) { ItemDrag.Raise(this, e); }
void ListView::OnDrawColumnHeader(DrawListViewColumnHeaderEventArgs& e) { DrawColumnHeader.Raise(this, e); }

}  // namespace Toolkit

namespace Toolkit::Internal {

// The row is checked against the current count, so a stale row is ignored.
void ListViewParts::RequestCheck(ListView& list, int row, bool value) {
    if (row < 0 || row >= list.Items().Count()) return;
    Guarded([&] { list.RequestCheck(list.Items()[row], value); });
}

// Clears the flags of the previously selected items, then rebuilds from the rows the selection
// model reports as selected in column 0. selectedRows(0) counts a row only if every column is
// selected, which the Rows flag ensures.
void ListViewParts::SyncSelection(ListView& list) {
    ListViewParts* parts = list.m_parts.get();
    if (!parts) return;
    for (ListViewItem* item : parts->selected) item->m_selected = false;
    parts->selected.clear();
    const QModelIndexList rows = parts->tree->selectionModel()->selectedRows(0);
    for (const QModelIndex& index : rows) {
        if (index.row() < 0 || index.row() >= list.Items().Count()) continue;
        ListViewItem* item = list.m_items[size_t(index.row())].get();
        item->m_selected = true;
        parts->selected.push_back(item);
    }
    Guarded([&] { list.OnSelectedIndexChanged(EventArgs::Empty()); });
}

void ListViewParts::HeaderClicked(ListView& list, int column) {
    if (column < 0 || column >= list.Columns().Count()) return;
    ColumnClickEventArgs e(column);
    Guarded([&] { list.OnColumnClick(e); });
}

void ListViewParts::HeaderResized(ListView& list, int column, int width) {
    if (column < 0 || column >= list.Columns().Count()) return;
    // Set by the user dragging the border, or by ColumnHeader::SetWidth (then already recorded).
    list.Columns()[column].m_width = width;
    ColumnWidthChangedEventArgs e(column);
    Guarded([&] { list.OnColumnWidthChanged(e); });
}

// Returns false, leaving the header to paint itself, unless owner draw is on and the column is
// valid. Pressed is reported as the Selected state. The result is true unless the handler asks for
// DrawDefault.
bool ListViewParts::PaintHeader(ListView& list, QPainter* painter, const QRect& rect, int column, bool hot, bool pressed) {
    ListViewParts* parts = list.m_parts.get();
    if (!list.m_ownerDraw || !parts || column < 0 || column >= list.Columns().Count()) return false;
    ListViewHeader* header = parts->header;
    auto graphics = GraphicsForPainter(*painter, FromQSize(header->viewport()->size()));
    ListViewItemStates state = ListViewItemStates::None;
    if (hot) state = state | ListViewItemStates::Hot;
    if (pressed) state = state | ListViewItemStates::Selected;
    // The painters capture the painter and rectangle by value, so they are only usable during this
    // paint call.
    DrawListViewColumnHeaderEventArgs::Defaults defaults{
        [=] { header->PaintDefault(painter, rect, column, hot, pressed, false); },
        [=] { header->PaintDefault(painter, rect, column, hot, pressed, true); },
        [=](bool lookHot, bool lookPressed) { header->PaintDefault(painter, rect, column, lookHot, lookPressed, false); }};
    DrawListViewColumnHeaderEventArgs e(*graphics, FromQRect(rect), column, &list.Columns()[column], state,
                                        list.ForeColor(), list.BackColor(), list.Font(), std::move(defaults));
    bool drawDefault = false;
    Guarded([&] {
        list.OnDrawColumnHeader(e);
        drawDefault = e.DrawDefault();
    });
    // Disposed after the handler, so e.Graphics() must not be kept beyond it.
    graphics->Dispose();
    return !drawDefault;
}

void ListViewParts::StartItemDrag(ListView& list, Qt::MouseButton button, int row) {
    if (row < 0 || row >= list.Items().Count()) return;
    // keep holds the item alive if an ItemDrag handler removes it from the list.
    std::shared_ptr<ListViewItem> keep = list.m_items[size_t(row)];
    ItemDragEventArgs e(ButtonFromQt(button), keep.get());
    Guarded([&] { list.OnItemDrag(e); });
}

}  // namespace Toolkit::Internal
