#pragma once
// A set of components (services, views ...) of which one may be selected. SelectedItemChanged is
// raised after each change of the selection.
//
// A fallback item may be set: SelectedItem() returns it while nothing is selected, so callers of
// "the active component" never receive null from a set that has one (ServiceManager::Services()
// has a fallback service).
#include <algorithm>
#include <memory>
#include <vector>

#include "Toolkit/Event.h"
#include "Toolkit/Exceptions.h"
#include "Toolkit/Object.h"

namespace Host {

template <typename T>
class ComponentSet : public Toolkit::Object {
public:
    ComponentSet() = default;
    ComponentSet(const ComponentSet&) = delete;
    ComponentSet& operator=(const ComponentSet&) = delete;

    const std::vector<std::shared_ptr<T>>& Items() const { return m_items; }
    bool Contains(const T* item) const {
        return std::any_of(m_items.begin(), m_items.end(), [&](const auto& p) { return p.get() == item; });
    }
    // Appends; an item already present is not added twice. Null throws ArgumentNullException("item").
    void Add(std::shared_ptr<T> item) {
        if (!item) throw Toolkit::ArgumentNullException("item");
        if (!Contains(item.get())) m_items.push_back(std::move(item));
    }
    // Removing the selected item clears the selection (SelectedItemChanged).
    bool Remove(const T* item) {
        auto it = std::find_if(m_items.begin(), m_items.end(), [&](const auto& p) { return p.get() == item; });
        if (it == m_items.end()) return false;
        auto keepAlive = *it;
        m_items.erase(it);
        if (m_selected.get() == item) SetSelectedItem(nullptr);
        return true;
    }

    // The selected item, or the fallback (which may be null) when nothing is selected.
    std::shared_ptr<T> SelectedItem() const { return m_selected ? m_selected : m_fallback; }
    // The item must be in Items() (ArgumentOutOfRangeException "value"); null clears the selection.
    void SetSelectedItem(std::shared_ptr<T> value) {
        if (value && !Contains(value.get())) throw Toolkit::ArgumentOutOfRangeException("value");
        if (value == m_selected) return;
        m_selected = std::move(value);
        OnSelectedItemChanged(Toolkit::EventArgs::Empty());
    }
    bool HasSelection() const { return m_selected != nullptr; }

    const std::shared_ptr<T>& FallbackItem() const { return m_fallback; }
    void SetFallbackItem(std::shared_ptr<T> value) { m_fallback = std::move(value); }

    Toolkit::Event<Toolkit::EventArgs> SelectedItemChanged;

protected:
    virtual void OnSelectedItemChanged(Toolkit::EventArgs& e) { SelectedItemChanged.Raise(this, e); }

private:
    std::vector<std::shared_ptr<T>> m_items;
    std::shared_ptr<T> m_selected;
    std::shared_ptr<T> m_fallback;
};

}  // namespace Host
