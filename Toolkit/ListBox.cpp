/*
 * Shows the ListBox's items, a std::vector of strings owned by ListBox, in a QListView through a
 * model that holds a pointer to that vector. A delegate passes measuring and painting to the
 * MeasureItem and DrawItem events when the draw mode is not Normal. ObjectCollection makes every
 * item change, and wraps each vector edit in the model's begin/end insert or remove calls so the
 * view's rows stay in step. ListBoxParts holds the Qt objects and is null after Dispose. From then
 * on, item edits touch only the vector and view queries return defaults. Dispose detaches the
 * model and delegate before dropping the parts, so later Qt callbacks find no owner.
 */
#include "Toolkit/ListBox.h"

#include <QAbstractListModel>
#include <QListView>
#include <QPainter>
#include <QStyledItemDelegate>
#include <algorithm>

#include "Toolkit/Bitmap.h"
#include "Toolkit/Brush.h"
#include "Toolkit/Exceptions.h"
#include "Toolkit/Graphics.h"
#include "Toolkit/Internal/ControlWidget.h"
#include "Toolkit/Internal/QtBridge.h"

namespace Toolkit {

// m_backColor is the palette highlight colour when the item is selected (see ListBoxParts::Draw),
// so this also paints the selection background.
void DrawItemEventArgs::DrawBackground() const { m_graphics.FillRectangle(SolidBrush(m_backColor), m_bounds); }

}  // namespace Toolkit

namespace Toolkit::Internal {

namespace {

// Read-only model over the owner's vector. It holds a pointer, not a copy, so each change to the
// vector must be announced through the begin/end calls made public below, or the view's row count
// goes stale.
class ListBoxModel : public QAbstractListModel {
public:
    ListBoxModel(ListBox& owner, std::vector<std::string>& items, QObject* parent)
        : QAbstractListModel(parent), m_owner(&owner), m_items(&items) {}
    // The reset makes the view drop every row at once. Afterwards rowCount is 0 and data returns
    // an empty QVariant, so the view cannot reach the freed ListBox.
    void Detach() {
        beginResetModel();
        m_owner = nullptr;
        m_items = nullptr;
        endResetModel();
    }
    using QAbstractListModel::beginInsertRows;
    using QAbstractListModel::beginRemoveRows;
    using QAbstractListModel::endInsertRows;
    using QAbstractListModel::endRemoveRows;
    // Announces a layout change with no rows added or removed, which makes the view lay out and
    // size its rows again. RefreshItems uses it after the draw mode or item height changes.
    void Relayout() {
        emit layoutAboutToBeChanged();
        emit layoutChanged();
    }

    // A flat list: only the invisible root has rows, so any valid parent gets 0.
    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() || !m_items ? 0 : int(m_items->size()); }
    QVariant data(const QModelIndex& index, int role) const override {
        // The row is checked against the current size, so an index left over from before a removal
        // yields an empty value rather than an out-of-range read.
        if (!m_items || !index.isValid() || index.row() >= rowCount()) return {};
        if (role == Qt::DisplayRole) return QString::fromStdString((*m_items)[size_t(index.row())]);
        return {};
    }

private:
    ListBox* m_owner;
    std::vector<std::string>* m_items;
};

// In Normal mode, or once detached, it behaves as Qt's default delegate. Otherwise it passes
// sizing and painting to ListBoxParts with the owning ListBox.
class ListBoxDelegate : public QStyledItemDelegate {
public:
    ListBoxDelegate(ListBox& owner, QListView* view) : QStyledItemDelegate(view), m_owner(&owner), m_view(view) {}
    ListBox* owner() const { return m_owner; }
    // After this, sizeHint and paint fall back to Qt's default behaviour; Dispose calls it before
    // the parts are released.
    void Detach() { m_owner = nullptr; }

protected:
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    ListBox* m_owner;
    QListView* m_view;
};

}  // namespace

// Holds the raw Qt pointers for one ListBox. The model and delegate are parented to the view. As a
// friend of ListBox it reads the draw mode, item height and parts directly.
struct ListBoxParts {
    QListView* view = nullptr;
    ListBoxModel* model = nullptr;
    ListBoxDelegate* delegate = nullptr;
    // Created on first use as a 1x1 bitmap, so MeasureItem handlers get a Graphics to measure text
    // with without needing a window.
    std::unique_ptr<Bitmap> measureSurface;

    // Normal mode returns Qt's size. OwnerDrawFixed returns viewport width by ItemHeight.
    // OwnerDrawVariable raises MeasureItem, seeded with ItemHeight and the viewport width. For
    // example, with ItemHeight 13 a handler that sets 40 gets a 40-pixel row.
    static QSize Measure(ListBox& list, QListView* view, int row, QSize base) {
        if (list.m_drawMode == DrawMode::Normal) return base;
        int width = view->viewport()->width();
        if (list.m_drawMode == DrawMode::OwnerDrawFixed) return {width, list.m_itemHeight};
        // Only reached through a delegate that has not been detached, and Dispose detaches it
        // before resetting m_parts, so m_parts is non-null here.
        ListBoxParts& parts = *list.m_parts;
        if (!parts.measureSurface) parts.measureSurface = std::make_unique<Bitmap>(1, 1);
        auto graphics = Graphics::FromImage(*parts.measureSurface);
        MeasureItemEventArgs e(*graphics, row, list.m_itemHeight, width);
        Guarded([&] { list.OnMeasureItem(e); });
        // Clamped so a zero or negative answer still gives a row at least 1 pixel high and never a
        // negative width. A handler height of 0 becomes 1.
        return {std::max(0, e.ItemWidth()), std::max(1, e.ItemHeight())};
    }

    // Builds the DrawItemState flags and colours from Qt's option, then raises DrawItem on a
    // Graphics that wraps Qt's painter.
    static void Draw(ListBox& list, QListView* view, QPainter* painter, const QStyleOptionViewItem& option, int row) {
        auto graphics = GraphicsForPainter(*painter, FromQSize(view->viewport()->size()));
        DrawItemState state = DrawItemState::None;
        bool selected = option.state & QStyle::State_Selected;
        if (selected) state = state | DrawItemState::Selected;
        if (option.state & QStyle::State_HasFocus) state = state | DrawItemState::Focus;
        if (!list.Enabled()) state = state | DrawItemState::Disabled;
        const QPalette& pal = option.palette;
        // Selected items get the palette's highlight colours; all others get the list's own
        // ForeColor and BackColor.
        Color fore = selected ? FromQColor(pal.color(QPalette::HighlightedText)) : list.ForeColor();
        Color back = selected ? FromQColor(pal.color(QPalette::Highlight)) : list.BackColor();
        // The option is copied into the lambda, so DrawFocusRectangle draws at this item's
        // rectangle and with its state.
        QStyleOptionViewItem focusOption = option;
        auto drawFocus = [painter, focusOption, view] {
            QStyleOptionFocusRect fr;
            // Only the QStyleOption base part is assigned; the focus-rect option's own fields keep
            // their defaults.
            fr.QStyleOption::operator=(focusOption);
            view->style()->drawPrimitive(QStyle::PE_FrameFocusRect, &fr, painter, view);
        };
        DrawItemEventArgs e(*graphics, list.Font(), FromQRect(option.rect), row, state, fore, back, drawFocus);
        Guarded([&] { list.OnDrawItem(e); });
        // The Graphics is disposed once the handlers return, so a handler must not keep
        // e.Graphics() for later use.
        graphics->Dispose();
    }

    // Connected to the selection model, so it fires for user and programmatic selection changes
    // alike.
    static void SelectionChanged(ListBox& list) {
        Guarded([&] { list.OnSelectedIndexChanged(EventArgs::Empty()); });
    }
};

namespace {

// Qt's own size is computed first so that Normal mode and a detached delegate both have a value to
// return.
QSize ListBoxDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    QSize base = QStyledItemDelegate::sizeHint(option, index);
    return m_owner ? ListBoxParts::Measure(*m_owner, m_view, index.row(), base) : base;
}

void ListBoxDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    if (!m_owner || m_owner->DrawMode() == DrawMode::Normal) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    ListBoxParts::Draw(*m_owner, m_view, painter, option, index.row());
}

}  // namespace

}  // namespace Toolkit::Internal

namespace Toolkit {

using Internal::ListBoxParts;

// ---- items ----

const std::string& ListBox::ObjectCollection::operator[](int index) const {
    // Throws ArgumentOutOfRangeException("index") for anything outside 0..Count()-1.
    m_owner.CheckIndex(index, "index");
    return m_owner.m_items[size_t(index)];
}

// The row count does not change, so only dataChanged for that one row is sent, which makes the
// view redraw it.
void ListBox::ObjectCollection::Set(int index, const std::string& text) {
    m_owner.CheckIndex(index, "index");
    m_owner.m_items[size_t(index)] = text;
    if (m_owner.m_parts) {
        QModelIndex i = m_owner.m_parts->model->index(index);
        emit m_owner.m_parts->model->dataChanged(i, i);
    }
}

// Appends through Insert, so the result is the new last index; on an empty list it is 0.
int ListBox::ObjectCollection::Add(const std::string& text) {
    Insert(Count(), text);
    return Count() - 1;
}

void ListBox::ObjectCollection::AddRange(const std::vector<std::string>& texts) {
    // Returns early because a begin/end insert bracket whose last row is below its first is not a
    // valid range.
    if (texts.empty()) return;
    auto* parts = m_owner.m_parts.get();
    // One bracket covers the whole range. Adding 3 texts to 5 items announces rows 5..7.
    if (parts) parts->model->beginInsertRows({}, Count(), Count() + int(texts.size()) - 1);
    m_owner.m_items.insert(m_owner.m_items.end(), texts.begin(), texts.end());
    if (parts) parts->model->endInsertRows();
}

void ListBox::ObjectCollection::Insert(int index, const std::string& text) {
    // Unlike CheckIndex, this allows index == Count() so that the text can be appended. Items from
    // index onward move down one.
    if (index < 0 || index > Count()) throw ArgumentOutOfRangeException("index");
    auto* parts = m_owner.m_parts.get();
    if (parts) parts->model->beginInsertRows({}, index, index);
    m_owner.m_items.insert(m_owner.m_items.begin() + index, text);
    if (parts) parts->model->endInsertRows();
}

void ListBox::ObjectCollection::RemoveAt(int index) {
    m_owner.CheckIndex(index, "index");
    auto* parts = m_owner.m_parts.get();
    if (parts) parts->model->beginRemoveRows({}, index, index);
    m_owner.m_items.erase(m_owner.m_items.begin() + index);
    if (parts) parts->model->endRemoveRows();
}

// Returns early on an empty list, since the range 0..-1 would be invalid.
void ListBox::ObjectCollection::Clear() {
    if (m_owner.m_items.empty()) return;
    auto* parts = m_owner.m_parts.get();
    if (parts) parts->model->beginRemoveRows({}, 0, Count() - 1);
    m_owner.m_items.clear();
    if (parts) parts->model->endRemoveRows();
}

// Exact, case-sensitive match on the first equal item, or -1. FindString instead matches prefixes
// and ignores case.
int ListBox::ObjectCollection::IndexOf(const std::string& text) const {
    auto it = std::find(m_owner.m_items.begin(), m_owner.m_items.end(), text);
    return it == m_owner.m_items.end() ? -1 : int(it - m_owner.m_items.begin());
}

// ---- construction ----

ListBox::ListBox() : m_parts(std::make_unique<ListBoxParts>()) {
    // The view is created without a parent. The model and delegate are given the view as their Qt
    // parent, so they are tied to its lifetime.
    auto* view = new QListView();
    auto* model = new Internal::ListBoxModel(*this, m_items, view);
    view->setModel(model);
    auto* delegate = new Internal::ListBoxDelegate(*this, view);
    view->setItemDelegate(delegate);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // SingleSelection matches the default m_selectionMode of One.
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Non-uniform sizes make the view ask the delegate for each row's height, which
    // OwnerDrawVariable needs. Adjust re-lays out rows on resize, so fixed-mode widths follow the
    // viewport.
    view->setUniformItemSizes(false);
    view->setResizeMode(QListView::Adjust);
    m_parts->view = view;
    m_parts->model = model;
    m_parts->delegate = delegate;
    // The view is the connection's context, so the connection ends with the view; Dispose also
    // removes it earlier.
    QObject::connect(view->selectionModel(), &QItemSelectionModel::selectionChanged, view,
                     [this] { ListBoxParts::SelectionChanged(*this); });
    HostWidget(view);
    ForwardInputOf(view->viewport());
    // m_borderStyle already defaults to Fixed3D, but only the setter configures the view's frame,
    // so it is called once here.
    SetBorderStyle(Toolkit::BorderStyle::Fixed3D);
}

ListBox::~ListBox() { Dispose(); }

// Disconnects, then detaches the delegate and model, then frees the ListBoxParts struct. The Qt
// objects it points to are not deleted here. A second call finds m_parts null and passes straight
// to the base.
void ListBox::Dispose(bool disposing) {
    if (m_parts) {
        QObject::disconnect(m_parts->view->selectionModel(), nullptr, m_parts->view, nullptr);
        m_parts->delegate->Detach();
        m_parts->model->Detach();
        m_parts.reset();
    }
    HostedControl::Dispose(disposing);
}

void ListBox::CheckIndex(int index, const char* name) const {
    if (index < 0 || index >= int(m_items.size())) throw ArgumentOutOfRangeException(name);
}

// ---- appearance ----

void ListBox::SetDrawMode(Toolkit::DrawMode mode) {
    // Unchanged modes are ignored; otherwise the rows are re-measured and redrawn for the new
    // mode.
    if (mode == m_drawMode) return;
    m_drawMode = mode;
    RefreshItems();
}

void ListBox::SetItemHeight(int value) {
    // The range is checked before the equality test, so an invalid value always throws, even when
    // it matches the current height.
    if (value < 1 || value > 255) throw ArgumentOutOfRangeException("value");
    if (value == m_itemHeight) return;
    m_itemHeight = value;
    RefreshItems();
}

// The mode is stored even after Dispose, but only applied while parts exist. The selection is
// cleared before switching, so moving from MultiSimple to One cannot leave several items selected.
void ListBox::SetSelectionMode(Toolkit::SelectionMode mode) {
    if (mode == m_selectionMode) return;
    m_selectionMode = mode;
    if (!m_parts) return;
    QAbstractItemView::SelectionMode qt = QAbstractItemView::SingleSelection;
    switch (mode) {
        case Toolkit::SelectionMode::None: qt = QAbstractItemView::NoSelection; break;
        case Toolkit::SelectionMode::One: qt = QAbstractItemView::SingleSelection; break;
        case Toolkit::SelectionMode::MultiSimple: qt = QAbstractItemView::MultiSelection; break;
        case Toolkit::SelectionMode::MultiExtended: qt = QAbstractItemView::ExtendedSelection; break;
    }
    m_parts->view->clearSelection();
    m_parts->view->setSelectionMode(qt);
}

// There is no equality shortcut, so the frame is always reapplied. The constructor relies on this.
void ListBox::SetBorderStyle(Toolkit::BorderStyle style) {
    m_borderStyle = style;
    if (!m_parts) return;
    QListView* view = m_parts->view;
    switch (style) {
        case Toolkit::BorderStyle::None: view->setFrameStyle(QFrame::NoFrame); break;
        case Toolkit::BorderStyle::FixedSingle: view->setFrameStyle(QFrame::Box | QFrame::Plain); view->setLineWidth(1); break;
        case Toolkit::BorderStyle::Fixed3D: view->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken); break;
    }
}

// ---- selection ----

int ListBox::SelectedIndex() const {
    // SelectedIndices is sorted, so this is the lowest selected row, or -1 when none is selected.
    std::vector<int> selected = SelectedIndices();
    return selected.empty() ? -1 : selected.front();
}

// The range check runs even after Dispose. -1 clears the selection. In None mode any other index
// throws. In One mode the Clear flag replaces the old selection. In the multi modes the row is
// added to it, and it also becomes the current row.
void ListBox::SetSelectedIndex(int index) {
    if (index < -1 || index >= Items().Count()) throw ArgumentOutOfRangeException("value");
    if (!m_parts) return;
    if (index == -1) {
        ClearSelected();
        return;
    }
    if (m_selectionMode == Toolkit::SelectionMode::None) throw ArgumentException("value", "この一覧では項目を選択できません。");
    QItemSelectionModel::SelectionFlags flags = QItemSelectionModel::Select;
    if (m_selectionMode == Toolkit::SelectionMode::One) flags |= QItemSelectionModel::Clear;
    m_parts->view->selectionModel()->setCurrentIndex(m_parts->model->index(index), flags);
}

std::vector<int> ListBox::SelectedIndices() const {
    std::vector<int> result;
    if (!m_parts) return result;
    // The list has one column, so each selected row contributes exactly one index.
    for (const QModelIndex& i : m_parts->view->selectionModel()->selectedIndexes()) result.push_back(i.row());
    std::sort(result.begin(), result.end());
    return result;
}

bool ListBox::GetSelected(int index) const {
    CheckIndex(index, "index");
    // Returns false once disposed, after the index check.
    return m_parts && m_parts->view->selectionModel()->isSelected(m_parts->model->index(index));
}

// Deselecting touches only that row. Selecting goes through SetSelectedIndex, so in One mode it
// replaces the selection and in None mode it throws.
void ListBox::SetSelected(int index, bool value) {
    CheckIndex(index, "index");
    if (!m_parts) return;
    if (!value) {
        m_parts->view->selectionModel()->select(m_parts->model->index(index), QItemSelectionModel::Deselect);
        return;
    }
    SetSelectedIndex(index);
}

void ListBox::ClearSelected() {
    if (m_parts) m_parts->view->selectionModel()->clearSelection();
}

// ---- geometry ----

int ListBox::TopIndex() const {
    // Asks for the row at viewport point (1,1), the first visible row. When no row is there, or
    // the list is empty or disposed, it returns 0.
    if (!m_parts || m_items.empty()) return 0;
    QModelIndex i = m_parts->view->indexAt(QPoint(1, 1));
    return i.isValid() ? i.row() : 0;
}

void ListBox::SetTopIndex(int index) {
    if (!m_parts || m_items.empty()) return;
    // Out-of-range values are clamped rather than rejected. With 10 items, 25 scrolls to 9 and -3
    // to 0.
    index = std::clamp(index, 0, Items().Count() - 1);
    m_parts->view->scrollTo(m_parts->model->index(index), QAbstractItemView::PositionAtTop);
}

// The point is in the control's client coordinates and is mapped into the viewport. Points on the
// border, outside the viewport, or below the last item give NoMatches.
int ListBox::IndexFromPoint(Point point) const {
    if (!m_parts) return NoMatches;
    QWidget* host = Internal::WidgetOf(*this);
    QListView* view = m_parts->view;
    QPoint vp = host ? view->viewport()->mapFrom(host, QPoint(point.X, point.Y)) : QPoint(point.X, point.Y);
    if (!view->viewport()->rect().contains(vp)) return NoMatches;
    QModelIndex i = view->indexAt(vp);
    return i.isValid() ? i.row() : NoMatches;
}

// Qt's rectangle is in viewport coordinates and is mapped back to the control's client
// coordinates. An item scrolled out of view gets a rectangle outside the client area.
Rectangle ListBox::GetItemRectangle(int index) const {
    CheckIndex(index, "index");
    if (!m_parts) return {};
    QListView* view = m_parts->view;
    QRect r = view->visualRect(m_parts->model->index(index));
    QWidget* host = Internal::WidgetOf(*this);
    QPoint origin = host ? view->viewport()->mapTo(host, r.topLeft()) : r.topLeft();
    return {origin.x(), origin.y(), r.width(), r.height()};
}

// A linear scan that returns the first item whose text starts with the given text, ignoring case.
int ListBox::FindString(const std::string& text) const {
    QString prefix = QString::fromStdString(text);
    for (size_t i = 0; i < m_items.size(); ++i)
        if (QString::fromStdString(m_items[i]).startsWith(prefix, Qt::CaseInsensitive)) return int(i);
    return NoMatches;
}

void ListBox::RefreshItems() {
    if (!m_parts) return;
    // The layout signal re-queries every row's size; the update then repaints the viewport.
    m_parts->model->Relayout();
    m_parts->view->viewport()->update();
}

// Calls nest through a depth counter and only the outermost disables updates. Begin, Begin, End
// leaves painting off until the second End.
void ListBox::BeginUpdate() {
    if (m_updateDepth++ == 0 && m_parts) m_parts->view->setUpdatesEnabled(false);
}

void ListBox::EndUpdate() {
    // An EndUpdate without a matching BeginUpdate is ignored, so the counter never goes negative.
    if (m_updateDepth == 0) return;
    if (--m_updateDepth == 0 && m_parts) m_parts->view->setUpdatesEnabled(true);
}

// Overrides that do not call the base implementation stop the public event from being raised.
void ListBox::OnSelectedIndexChanged(EventArgs& e) { SelectedIndexChanged.Raise(this, e); }
void ListBox::OnDrawItem(DrawItemEventArgs& e) { DrawItem.Raise(this, e); }
void ListBox::OnMeasureItem(MeasureItemEventArgs& e) { MeasureItem.Raise(this, e); }

}  // namespace Toolkit
