/*
 * Keeps the items in a vector, and every mutation follows the same order: reentrancy check, index
 * check, the change to the vector, then Notify. Notify raises PropertyChanged for "Count" only
 * when the size changed, then for "Item[]", then CollectionChanged. m_notifying is held
 * throughout, so handlers see the already-changed collection and cannot mutate it. Reading through
 * the indexer, IndexOf or iteration is never blocked.
 */
#pragma once
// A list that tells its observers about every change: CollectionChanged is raised after each add,
// remove, replace, move and clear, with the items and indices concerned (Reset for a clear).
// A handler must not change the collection while it is being notified (InvalidOperationException).
#include <algorithm>
#include <cstddef>
#include <vector>

#include "Toolkit/Event.h"
#include "Toolkit/Exceptions.h"
#include "Toolkit/PropertyChanged.h"

namespace Toolkit {

enum class NotifyCollectionChangedAction { Add = 0, Remove = 1, Replace = 2, Move = 3, Reset = 4 };

template <typename T>
class NotifyCollectionChangedEventArgs : public EventArgs {
public:
    NotifyCollectionChangedEventArgs(NotifyCollectionChangedAction action, std::vector<T> newItems, int newIndex,
                                     std::vector<T> oldItems, int oldIndex)
        : m_action(action), m_newItems(std::move(newItems)), m_oldItems(std::move(oldItems)), m_newIndex(newIndex), m_oldIndex(oldIndex) {}
    NotifyCollectionChangedAction Action() const { return m_action; }
    const std::vector<T>& NewItems() const { return m_newItems; }
    const std::vector<T>& OldItems() const { return m_oldItems; }
    int NewStartingIndex() const { return m_newIndex; }  // -1 when not applicable
    int OldStartingIndex() const { return m_oldIndex; }  // -1 when not applicable

private:
    NotifyCollectionChangedAction m_action;
    std::vector<T> m_newItems;
    std::vector<T> m_oldItems;
    int m_newIndex;
    int m_oldIndex;
};

template <typename T>
class ObservableCollection : public Object, public INotifyPropertyChanged {
public:
    using Args = NotifyCollectionChangedEventArgs<T>;

    ObservableCollection() = default;
    explicit ObservableCollection(std::vector<T> items) : m_items(std::move(items)) {}

    int Count() const { return int(m_items.size()); }
    // The index is checked against Count() - 1 before at, so an empty collection rejects every
    // index with ArgumentOutOfRangeException.
    const T& operator[](int index) const { return m_items.at(CheckIndex(index, Count() - 1)); }
    const std::vector<T>& Items() const { return m_items; }
    auto begin() const { return m_items.begin(); }
    auto end() const { return m_items.end(); }
    int IndexOf(const T& item) const {
        // A linear search with operator==: with duplicates, the first match wins, and Remove takes
        // only that one.
        auto it = std::find(m_items.begin(), m_items.end(), item);
        return it == m_items.end() ? -1 : int(it - m_items.begin());
    }
    bool Contains(const T& item) const { return IndexOf(item) >= 0; }

    // Inserting at Count appends, so the Add notification carries the old count as
    // NewStartingIndex.
    void Add(T item) { Insert(Count(), std::move(item)); }
    // ArgumentOutOfRangeException("index") outside [0, Count].
    void Insert(int index, T item) {
        CheckReentrancy();
        // The index may equal Count: with three items, 0 through 3 are accepted.
        CheckIndex(index, Count());
        m_items.insert(m_items.begin() + index, item);
        Notify(Args(NotifyCollectionChangedAction::Add, {std::move(item)}, index, {}, -1), true);
    }
    bool Remove(const T& item) {
        const int index = IndexOf(item);
        // A missing item returns false and raises nothing.
        if (index < 0) return false;
        RemoveAt(index);
        return true;
    }
    // ArgumentOutOfRangeException("index") outside [0, Count).
    void RemoveAt(int index) {
        CheckReentrancy();
        CheckIndex(index, Count() - 1);
        // The item is moved out before the erase, so the Remove notification can still carry it.
        T old = std::move(m_items[std::size_t(index)]);
        m_items.erase(m_items.begin() + index);
        Notify(Args(NotifyCollectionChangedAction::Remove, {}, -1, {std::move(old)}, index), true);
    }
    // Replaces the item at the index.
    void Set(int index, T item) {
        CheckReentrancy();
        CheckIndex(index, Count() - 1);
        T old = std::move(m_items[std::size_t(index)]);
        m_items[std::size_t(index)] = item;
        // A replace keeps Count, so only "Item[]" and CollectionChanged are raised.
        Notify(Args(NotifyCollectionChangedAction::Replace, {std::move(item)}, index, {std::move(old)}, index), false);
    }
    void Move(int oldIndex, int newIndex) {
        CheckReentrancy();
        CheckIndex(oldIndex, Count() - 1);
        // Both indices are checked against the current count. Erasing and then inserting leaves
        // the item at newIndex in the final order: moving 0 to 2 in [a, b, c] gives [b, c, a].
        // Equal indices still notify.
        CheckIndex(newIndex, Count() - 1);
        T item = std::move(m_items[std::size_t(oldIndex)]);
        m_items.erase(m_items.begin() + oldIndex);
        m_items.insert(m_items.begin() + newIndex, item);
        Notify(Args(NotifyCollectionChangedAction::Move, {item}, newIndex, {item}, oldIndex), false);
    }
    void Clear() {
        CheckReentrancy();
        m_items.clear();
        // Reset carries no items and is raised even when the collection was already empty.
        Notify(Args(NotifyCollectionChangedAction::Reset, {}, -1, {}, -1), true);
    }

    Event<Args> CollectionChanged;

protected:
    // Derived classes can override these to intercept notifications; the base versions raise the
    // public events with this collection as sender.
    virtual void OnCollectionChanged(Args& e) { CollectionChanged.Raise(this, e); }
    virtual void OnPropertyChanged(PropertyChangedEventArgs& e) { PropertyChanged.Raise(this, e); }

private:
    // Returns the index so that it can be used inline, as in the indexer.
    static int CheckIndex(int index, int highest) {
        if (index < 0 || index > highest) throw ArgumentOutOfRangeException("index");
        return index;
    }
    void CheckReentrancy() const {
        if (m_notifying) throw InvalidOperationException("CollectionChanged の処理中にコレクションを変更することはできません。");
    }
    // The flag is cleared on both normal and exceptional exit, so a throwing handler does not lock
    // the collection for good. The exception still propagates, and the change to the vector stays
    // in place.
    void Notify(Args e, bool countChanged) {
        m_notifying = true;
        try {
            if (countChanged) {
                PropertyChangedEventArgs count("Count");
                OnPropertyChanged(count);
            }
            PropertyChangedEventArgs indexer("Item[]");
            OnPropertyChanged(indexer);
            OnCollectionChanged(e);
        } catch (...) {
            m_notifying = false;
            throw;
        }
        m_notifying = false;
    }

    std::vector<T> m_items;
    bool m_notifying = false;
};

}  // namespace Toolkit
