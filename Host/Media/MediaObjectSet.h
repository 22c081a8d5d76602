#pragma once
// An ordered set of media objects: insertion order is kept, membership is by identity and costs
// O(1). Used for the selection and the command targets; callers outside their owners get it const.
#include <cstddef>
#include <functional>
#include <list>
#include <memory>
#include <unordered_map>
#include <vector>

#include "Host/Media/MediaObjectBase.h"

namespace Host {

class MediaObjectSet {
public:
    using Comparer = std::function<bool(const MediaObjectPtr& a, const MediaObjectPtr& b)>;
    using const_iterator = std::list<MediaObjectPtr>::const_iterator;

    MediaObjectSet() = default;
    MediaObjectSet(const MediaObjectSet& other);
    MediaObjectSet& operator=(const MediaObjectSet& other);
    MediaObjectSet(MediaObjectSet&&) noexcept = default;
    MediaObjectSet& operator=(MediaObjectSet&&) noexcept = default;

    bool Contains(const MediaObjectBase* obj) const { return obj && m_index.count(obj) != 0; }
    bool Contains(const MediaObjectPtr& obj) const { return Contains(obj.get()); }
    std::size_t Count() const { return m_items.size(); }
    bool Empty() const { return m_items.empty(); }
    const_iterator begin() const { return m_items.begin(); }
    const_iterator end() const { return m_items.end(); }
    // A snapshot in order, safe to iterate while the set changes.
    std::vector<MediaObjectPtr> ToVector() const { return {m_items.begin(), m_items.end()}; }
    // Position in the order, or -1. Linear.
    int IndexOf(const MediaObjectBase* obj) const;

    // Appends; false when already present. Null throws ArgumentNullException("obj").
    bool Add(MediaObjectPtr obj);
    // False when absent (also for null).
    bool Remove(const MediaObjectBase* obj);
    void Clear();
    // Stable sort by a strict weak ordering.
    void Sort(const Comparer& less);
    // Moves a member to position index (clamped to the end); false when obj is not a member.
    bool MoveTo(const MediaObjectBase* obj, std::size_t index);

private:
    void Rebuild();
    std::list<MediaObjectPtr> m_items;
    std::unordered_map<const MediaObjectBase*, std::list<MediaObjectPtr>::iterator> m_index;
};

}  // namespace Host
