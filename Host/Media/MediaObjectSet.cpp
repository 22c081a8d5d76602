/*
 * Keeps members in a std::list for order and an unordered_map from object address to list node for
 * O(1) membership. Every mutation updates both together. List nodes never move, so the stored
 * iterators stay valid through Add, Sort and MoveTo; only copying needs Rebuild.
 */
#include "Host/Media/MediaObjectSet.h"

#include <algorithm>
#include <iterator>

#include "Toolkit/Exceptions.h"

namespace Host {

// Copied index entries would hold iterators into the other set's list, so the index is rebuilt
// over this set's own nodes.
MediaObjectSet::MediaObjectSet(const MediaObjectSet& other) : m_items(other.m_items) { Rebuild(); }

MediaObjectSet& MediaObjectSet::operator=(const MediaObjectSet& other) {
    if (this != &other) {
        m_items = other.m_items;
        Rebuild();
    }
    return *this;
}

void MediaObjectSet::Rebuild() {
    m_index.clear();
    m_index.reserve(m_items.size());
    for (auto it = m_items.begin(); it != m_items.end(); ++it) m_index.emplace(it->get(), it);
}

int MediaObjectSet::IndexOf(const MediaObjectBase* obj) const {
    // The hash check first makes a non-member cost O(1) instead of a full scan.
    if (!Contains(obj)) return -1;
    int i = 0;
    for (const auto& item : m_items) {
        if (item.get() == obj) return i;
        ++i;
    }
    return -1;
}

bool MediaObjectSet::Add(MediaObjectPtr obj) {
    if (!obj) throw Toolkit::ArgumentNullException("obj");
    if (Contains(obj.get())) return false;
    // The key is read before obj is moved into the list, because the moved-from pointer is null
    // afterwards.
    const MediaObjectBase* key = obj.get();
    m_items.push_back(std::move(obj));
    m_index.emplace(key, std::prev(m_items.end()));
    return true;
}

bool MediaObjectSet::Remove(const MediaObjectBase* obj) {
    auto it = obj ? m_index.find(obj) : m_index.end();
    if (it == m_index.end()) return false;
    // The list node is erased through the stored iterator before the index entry that holds that
    // iterator is removed.
    m_items.erase(it->second);
    m_index.erase(it);
    return true;
}

void MediaObjectSet::Clear() {
    m_index.clear();
    m_items.clear();
}

void MediaObjectSet::Sort(const Comparer& less) {
    if (!less) return;
    // std::list::sort is stable and keeps the nodes, so the index stays valid.
    m_items.sort([&](const MediaObjectPtr& a, const MediaObjectPtr& b) { return less(a, b); });
}

bool MediaObjectSet::MoveTo(const MediaObjectBase* obj, std::size_t index) {
    auto found = obj ? m_index.find(obj) : m_index.end();
    if (found == m_index.end()) return false;
    auto node = found->second;
    // Position among the other items: splice before the element now at `index` once obj is out.
    std::list<MediaObjectPtr> moved;
    moved.splice(moved.begin(), m_items, node);
    auto target = m_items.begin();
    std::advance(target, std::min(index, m_items.size()));
    m_items.splice(target, moved, moved.begin());
    return true;  // splice keeps node addresses, the index stays valid
}

}  // namespace Host
