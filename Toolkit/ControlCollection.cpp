/*
 * Owns a control's children and keeps their order, which is the order used for restacking and
 * layout. AddControl and Remove move ownership in and out through unique_ptr, attach or detach the
 * parent, and then raise ControlAdded or ControlRemoved, ParentChanged and a layout pass. Alive
 * tokens taken before those calls let each step stop once a handler has destroyed the owner or the
 * child. Lookup covers direct children by index, and by name either directly or through the whole
 * subtree.
 */
#include <algorithm>

#include "Toolkit/Control.h"
#include "Toolkit/Exceptions.h"
#include "Toolkit/Form.h"

namespace Toolkit {

Control& ControlCollection::AddControl(std::unique_ptr<Control> control) {
    if (!control) throw ArgumentNullException("value");
    if (dynamic_cast<Form*>(control.get()))
        throw ArgumentException("value", "トップレベル コントロールはコントロールに追加できません。");
    // Forms are refused before the disposal check, so a Form is rejected even by a disposed owner.
    if (m_owner.IsDisposed()) throw ObjectDisposedException(m_owner.Name().empty() ? "Control" : m_owner.Name());
    Control& child = *control;
    // The child joins the list before any handler runs, so ControlAdded handlers already find it
    // in the collection.
    m_items.push_back(std::move(control));
    // Tokens are taken before the first handler call; each later step is skipped once a handler
    // has destroyed either control.
    auto alive = m_owner.AliveToken();
    auto childAlive = child.AliveToken();
    child.AttachToParent(&m_owner);
    child.RecordAnchorInfo();
    ControlEventArgs added(child);
    m_owner.OnControlAdded(added);
    if (!*alive || !*childAlive) return child;
    child.OnParentChanged(EventArgs::Empty());
    if (!*alive || !*childAlive) return child;
    // A handle is created only when the owner already has one; otherwise it is created later with
    // the owner's.
    if (m_owner.IsHandleCreated() && child.m_visible) {
        child.CreateControl();
        if (!*alive || !*childAlive) return child;
    }
    if (child.m_visible && m_owner.Visible()) child.PropagateVisibleChanged();
    // The final layout runs on the owner, so only the owner's token is checked here.
    if (!*alive) return child;
    m_owner.PerformLayout(&child, "Parent");
    return child;
}

std::unique_ptr<Control> ControlCollection::Remove(Control& control) {
    auto it = std::find_if(m_items.begin(), m_items.end(), [&](const auto& p) { return p.get() == &control; });
    // A control that is not a child is ignored and yields null, not an exception.
    if (it == m_items.end()) return nullptr;
    std::unique_ptr<Control> result = std::move(*it);
    m_items.erase(it);
    // Detaching happens before ControlRemoved, so handlers see the control already without a
    // parent.
    control.AttachToParent(nullptr);
    control.m_anchorValid = false;
    auto alive = m_owner.AliveToken();
    ControlEventArgs removed(control);
    m_owner.OnControlRemoved(removed);
    if (!*alive) return result;
    control.OnParentChanged(EventArgs::Empty());
    if (!*alive) return result;
    m_owner.PerformLayout(&control, "Parent");
    return result;
}

void ControlCollection::Clear() {
    while (!m_items.empty()) {
        // Taking the last child keeps the loop going until the list is empty, and the reset
        // destroys each removed child at once.
        std::unique_ptr<Control> child = Remove(*m_items.back());
        child.reset();
    }
}

Control& ControlCollection::operator[](int index) const {
    if (index < 0 || index >= Count()) throw ArgumentOutOfRangeException("index");
    return *m_items[std::size_t(index)];
}

int ControlCollection::IndexOf(const Control& control) const {
    for (std::size_t i = 0; i < m_items.size(); ++i)
        if (m_items[i].get() == &control) return int(i);
    return -1;
}

int ControlCollection::GetChildIndex(const Control& control) const {
    int index = IndexOf(control);
    if (index < 0) throw ArgumentException("child", "指定されたコントロールは、このコントロールの子ではありません。");
    return index;
}

void ControlCollection::SetChildIndex(Control& control, int newIndex) {
    int index = GetChildIndex(control);
    // An out-of-range index moves the control to the end: with 3 children, newIndex 7 becomes 2.
    if (newIndex < 0 || newIndex >= Count()) newIndex = Count() - 1;
    if (newIndex == index) return;
    std::unique_ptr<Control> item = std::move(m_items[std::size_t(index)]);
    m_items.erase(m_items.begin() + index);
    m_items.insert(m_items.begin() + newIndex, std::move(item));
    m_owner.RestackChildren();
    m_owner.PerformLayout(&control, "ChildIndex");
}

Control* ControlCollection::Find(const std::string& name, bool searchAllChildren) const {
    for (const auto& child : m_items)
        if (child->Name() == name) return child.get();
    if (!searchAllChildren) return nullptr;
    for (const auto& child : m_items)
        if (Control* found = child->Controls().Find(name, true)) return found;
    return nullptr;
}

std::vector<Control*> ControlCollection::ToVector() const {
    std::vector<Control*> result;
    result.reserve(m_items.size());
    for (const auto& child : m_items) result.push_back(child.get());
    return result;
}

}  // namespace Toolkit
