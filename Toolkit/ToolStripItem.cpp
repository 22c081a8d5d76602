/*
 * Keeps menu items and the collections that own them in step. A collection holds its items by
 * unique_ptr and sets each item's back-pointer to the owner when the item is added. It clears that
 * pointer on remove, clear, take-all and its own destruction. Item setters act only when the value
 * differs, then call NotifyChanged, which reports to the owner. A menu item is itself an owner, so
 * a change in a nested item rises level by level. PerformClick does nothing for a disabled item.
 */
#include "Toolkit/ToolStripItem.h"

#include "Toolkit/Bitmap.h"
#include "Toolkit/Exceptions.h"

namespace Toolkit {

// ---- collection ----

ToolStripItemCollection::~ToolStripItemCollection() {
    for (auto& item : m_items) item->m_owner = nullptr;
}

ToolStripItem& ToolStripItemCollection::operator[](int index) const {
    if (index < 0 || index >= Count()) throw ArgumentOutOfRangeException("index");
    return *m_items[size_t(index)];
}

ToolStripItem& ToolStripItemCollection::AddItem(std::unique_ptr<ToolStripItem> item) {
    if (!item) throw ArgumentNullException("value");
    item->m_owner = &m_owner;
    m_items.push_back(std::move(item));
    // The owner is told only after the item is in the list, so a rebuild triggered by the call
    // already sees it.
    m_owner.ToolStripItemsChanged();
    return *m_items.back();
}

std::unique_ptr<ToolStripItem> ToolStripItemCollection::Remove(ToolStripItem& item) {
    int index = IndexOf(item);
    if (index < 0) return nullptr;
    std::unique_ptr<ToolStripItem> owned = std::move(m_items[size_t(index)]);
    m_items.erase(m_items.begin() + index);
    owned->m_owner = nullptr;
    m_owner.ToolStripItemsChanged();
    return owned;
}

void ToolStripItemCollection::Clear() {
    if (m_items.empty()) return;
    // The items are moved out first, so m_items is already empty while they are destroyed by
    // items.clear(). The owner then gets one notification for the whole batch.
    std::vector<std::unique_ptr<ToolStripItem>> items = std::move(m_items);
    m_items.clear();
    for (auto& item : items) item->m_owner = nullptr;
    items.clear();
    m_owner.ToolStripItemsChanged();
}

int ToolStripItemCollection::IndexOf(const ToolStripItem& item) const {
    for (size_t i = 0; i < m_items.size(); ++i)
        if (m_items[i].get() == &item) return int(i);
    return -1;
}

std::vector<std::unique_ptr<ToolStripItem>> ToolStripItemCollection::TakeAll() {
    std::vector<std::unique_ptr<ToolStripItem>> items = std::move(m_items);
    m_items.clear();
    for (auto& item : items) item->m_owner = nullptr;
    // Taking from an empty collection reports no change.
    if (!items.empty()) m_owner.ToolStripItemsChanged();
    return items;
}

// ---- items ----

ToolStripItem::~ToolStripItem() { *m_self = nullptr; }

void ToolStripItem::SetText(const std::string& text) {
    if (text == m_text) return;
    m_text = text;
    NotifyChanged();
}

void ToolStripItem::SetImage(std::shared_ptr<Bitmap> image) {
    if (image == m_image) return;
    m_image = std::move(image);
    NotifyChanged();
}

void ToolStripItem::SetEnabled(bool value) {
    if (value == m_enabled) return;
    m_enabled = value;
    NotifyChanged();
}

void ToolStripItem::SetAvailable(bool value) {
    if (value == m_available) return;
    m_available = value;
    NotifyChanged();
}

void ToolStripItem::PerformClick() {
    if (!m_enabled) return;
    OnClick(EventArgs::Empty());
}

void ToolStripItem::OnClick(EventArgs& e) { Click.Raise(this, e); }

void ToolStripItem::NotifyChanged() {
    if (m_owner) m_owner->ToolStripItemsChanged();
}

ToolStripMenuItem::ToolStripMenuItem(const std::string& text, std::shared_ptr<Bitmap> image) : m_dropDownItems(*this) {
    SetText(text);
    SetImage(std::move(image));
}

void ToolStripMenuItem::SetChecked(bool value) {
    // Every call clears the indeterminate flag, even when the value is unchanged; SetCheckState
    // sets it again afterwards.
    m_indeterminate = false;
    if (value == m_checked) return;
    m_checked = value;
    NotifyChanged();
    OnCheckedChanged(EventArgs::Empty());
}

void ToolStripMenuItem::SetCheckState(Toolkit::CheckState value) {
    // Example: Indeterminate calls SetChecked(true) and then sets the flag, so CheckState reads
    // Indeterminate. Going from Checked to Indeterminate raises no CheckedChanged because
    // m_checked stays true.
    SetChecked(value != Toolkit::CheckState::Unchecked);
    m_indeterminate = value == Toolkit::CheckState::Indeterminate;
}

void ToolStripMenuItem::SetShortcutKeys(Keys keys) {
    if (keys == m_shortcutKeys) return;
    m_shortcutKeys = keys;
    NotifyChanged();
}

void ToolStripMenuItem::PerformClick() {
    if (!Enabled()) return;
    // A CheckedChanged handler may destroy the item. The token is taken first, so after the toggle
    // the click goes on only if the token can still be locked and still points to the item.
    auto life = LifeToken();
    if (m_checkOnClick) SetChecked(!m_checked);
    auto alive = life.lock();
    if (!alive || !*alive) return;
    ToolStripItem::PerformClick();
}

void ToolStripMenuItem::OnCheckedChanged(EventArgs& e) { CheckedChanged.Raise(this, e); }

}  // namespace Toolkit
