#pragma once
// The objects a service's commands act on ("command targets"), collected by the user in the
// command tray, and which of them are selected (checked) for the next command.
//
// Register adds the supported objects that are not yet targets, selected, and makes the service
// raise CommandTargetRegistered with exactly those (nothing when none was new); Unregister
// likewise raises CommandTargetUnregistered. Select and Deselect leave objects already in that
// state, and non-targets, alone.
#include <functional>
#include <vector>

#include "Host/Media/MediaObjectSet.h"
#include "Toolkit/Object.h"

namespace Host {

class ServiceBase;

class CommandTargets : public Toolkit::Object {
public:
    using Comparer = MediaObjectSet::Comparer;
    using TypeFilter = std::function<bool(const MediaObjectBase&)>;

    // owner raises the events; it may be null (then no events).
    explicit CommandTargets(ServiceBase* owner);
    CommandTargets(const CommandTargets&) = delete;
    CommandTargets& operator=(const CommandTargets&) = delete;

    // The targets in their order.
    const MediaObjectSet& Targets() const { return m_targets; }
    // The selected targets, in target order.
    std::vector<MediaObjectPtr> SelectedTargets() const;
    bool IsSelected(const MediaObjectBase* obj) const { return m_selected.Contains(obj); }
    void Select(const MediaObjectPtr& obj);
    void Deselect(const MediaObjectBase* obj);

    // Returns the objects that were registered / unregistered (the event's TargetObjects).
    std::vector<MediaObjectPtr> Register(const std::vector<MediaObjectPtr>& objects);
    std::vector<MediaObjectPtr> Unregister(const std::vector<MediaObjectPtr>& objects);
    // Stable sort of the targets by a "less" comparer.
    void Sort(const Comparer& less);
    // Moves a target to a new position (reordering in the tray); false for a non-target.
    bool Move(const MediaObjectBase* obj, std::size_t newIndex);
    // Moves the targets at the given positions so that they stand together, in the given order,
    // before the target at insertionIndex; both counted in the order before the move (insertionIndex
    // may be the count: the end). Repeated indices count once. False when nothing was given.
    // An index or insertionIndex out of range throws ArgumentOutOfRangeException ("indices",
    // "insertionIndex").
    bool MoveTargetByIndex(const std::vector<int>& indices, int insertionIndex);

    // Whether the service accepts this kind of object: any non-null object unless a filter is set.
    bool IsSupportedObjectType(const MediaObjectBase* obj) const;
    void SetSupportedObjectFilter(TypeFilter filter) { m_filter = std::move(filter); }

private:
    ServiceBase* m_owner;
    MediaObjectSet m_targets;
    MediaObjectSet m_selected;
    TypeFilter m_filter;
};

}  // namespace Host
