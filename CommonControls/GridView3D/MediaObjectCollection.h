#pragma once
// The thumbnail drag format: the dragged media objects as a read-only collection, stored in a
// Toolkit::DataObject under its own type:
//
//   data->SetData(ReadOnlyMediaObjectCollection(objects));
//   if (const auto* objects = data->GetData<ReadOnlyMediaObjectCollection>()) ...
//
// The collection is a snapshot: later changes of the selection it was taken from do not show.
#include <cstddef>
#include <vector>

#include "Host/Media/MediaObjectBase.h"

namespace CommonControls {

class ReadOnlyMediaObjectCollection {
public:
    using const_iterator = std::vector<Host::MediaObjectPtr>::const_iterator;

    ReadOnlyMediaObjectCollection() = default;
    explicit ReadOnlyMediaObjectCollection(std::vector<Host::MediaObjectPtr> items) : m_items(std::move(items)) {}

    std::size_t Count() const { return m_items.size(); }
    bool Empty() const { return m_items.empty(); }
    const Host::MediaObjectPtr& operator[](std::size_t index) const { return m_items.at(index); }
    const_iterator begin() const { return m_items.begin(); }
    const_iterator end() const { return m_items.end(); }
    const std::vector<Host::MediaObjectPtr>& Items() const { return m_items; }

private:
    std::vector<Host::MediaObjectPtr> m_items;
};

}  // namespace CommonControls
