/*
 * Holds a row's cells as sub-items, with the first entry being the row's own text, which is never
 * removed: the constructor creates it, RemoveAt refuses index 0, and Clear keeps it but blanks its
 * text. Text, cell and image changes funnel through Changed, which informs the owning list view
 * only while the item is attached. Check, selection and focus requests go to the list view when
 * attached; otherwise check and selection are simply stored on the item.
 */
#include "Toolkit/ListViewItem.h"

#include "Toolkit/Exceptions.h"
#include "Toolkit/ListView.h"

namespace Toolkit {

void ListViewSubItem::SetText(const std::string& text) {
    // Unchanged text returns early, so the list view is not asked to refresh for nothing.
    if (text == m_text) return;
    m_text = text;
    if (m_owner) m_owner->Changed();
}

ListViewSubItem& ListViewItem::SubItemCollection::operator[](int index) const {
    if (index < 0 || index >= Count()) throw ArgumentOutOfRangeException("index");
    return *m_items[size_t(index)];
}

ListViewSubItem& ListViewItem::SubItemCollection::Add(const std::string& text) {
    auto sub = std::make_unique<ListViewSubItem>();
    sub->m_owner = &m_owner;
    sub->m_text = text;
    m_items.push_back(std::move(sub));
    m_owner.Changed();
    return *m_items.back();
}

void ListViewItem::SubItemCollection::RemoveAt(int index) {
    // Index 0 is the row's own text, so only cells from 1 up may be removed.
    if (index < 1 || index >= Count()) throw ArgumentOutOfRangeException("index");
    m_items.erase(m_items.begin() + index);
    m_owner.Changed();
}

void ListViewItem::SubItemCollection::Clear() {
    // Shrinks to the first cell and empties it rather than removing it, so the item keeps one
    // cell.
    m_items.resize(1);
    m_items[0]->m_text.clear();
    m_owner.Changed();
}

ListViewItem::ListViewItem() : m_subItems(*this) {
    auto first = std::make_unique<ListViewSubItem>();
    first->m_owner = this;
    m_subItems.m_items.push_back(std::move(first));
}

ListViewItem::ListViewItem(const std::string& text, int imageIndex) : ListViewItem() {
    m_subItems.m_items[0]->m_text = text;
    m_imageIndex = imageIndex;
}

ListViewItem::ListViewItem(const std::vector<std::string>& texts, int imageIndex) : ListViewItem() {
    for (size_t i = 0; i < texts.size(); ++i) {
        // The first string fills the cell made by the delegated constructor, and each further
        // string is appended, so {"a.jpg", "12 KB"} gives two cells.
        if (i == 0) m_subItems.m_items[0]->m_text = texts[0];
        else m_subItems.Add(texts[i]);
    }
    m_imageIndex = imageIndex;
}

std::string ListViewItem::CellText(int column) const {
    // Columns beyond the item's cells yield an empty string instead of throwing: a two-cell item
    // gives an empty string for column 3.
    return column >= 0 && column < m_subItems.Count() ? m_subItems[column].Text() : std::string();
}

void ListViewItem::SetChecked(bool value) {
    if (m_listView) m_listView->RequestCheck(*this, value);
    else m_checked = value;
}

void ListViewItem::SetSelected(bool value) {
    if (value == m_selected) return;
    if (m_listView) m_listView->SelectItem(*this, value);
    else m_selected = value;
}

bool ListViewItem::Focused() const { return m_listView && m_listView->IsFocusedItem(*this); }

// Passing false clears the focus only when this item holds it, so unfocusing one row leaves
// another focused row alone.
void ListViewItem::SetFocused(bool value) {
    if (!m_listView) return;
    if (value) m_listView->SetFocusedItem(this);
    else if (Focused()) m_listView->SetFocusedItem(nullptr);
}

void ListViewItem::SetImageIndex(int index) {
    // -1 is accepted; anything lower throws.
    if (index < -1) throw ArgumentOutOfRangeException("value");
    if (index == m_imageIndex) return;
    m_imageIndex = index;
    Changed();
}

Rectangle ListViewItem::Bounds() const { return m_listView ? m_listView->ItemBounds(*this) : Rectangle(); }

void ListViewItem::EnsureVisible() {
    if (m_listView) m_listView->EnsureVisible(m_index);
}

void ListViewItem::Changed() {
    if (m_listView) m_listView->ItemChanged(*this);
}

}  // namespace Toolkit
