/*
 * Keeps two ordered sets, the targets and a selected subset, and keeps the second inside the
 * first: Select only adds existing targets, Register puts new ones in both and Unregister drops an
 * object from both. Membership changes are reported once per call through the owning service,
 * listing only the objects that actually changed.
 */
#include "Host/Services/CommandTargets.h"

#include "Host/Services/ServiceBase.h"
#include "Toolkit/Exceptions.h"

namespace Host {

CommandTargets::CommandTargets(ServiceBase* owner) : m_owner(owner) {}

// Walks the targets rather than the selected set, so the result follows target order, not the
// order of selection.
std::vector<MediaObjectPtr> CommandTargets::SelectedTargets() const {
    std::vector<MediaObjectPtr> result;
    result.reserve(m_selected.Count());
    for (const auto& obj : m_targets)
        if (m_selected.Contains(obj)) result.push_back(obj);
    return result;
}

void CommandTargets::Select(const MediaObjectPtr& obj) {
    if (obj && m_targets.Contains(obj)) m_selected.Add(obj);
}

void CommandTargets::Deselect(const MediaObjectBase* obj) { m_selected.Remove(obj); }

std::vector<MediaObjectPtr> CommandTargets::Register(const std::vector<MediaObjectPtr>& objects) {
    std::vector<MediaObjectPtr> registered;
    for (const auto& obj : objects) {
        // A null or filtered-out object, or one the target set refuses because it is already
        // there, is skipped and is neither selected nor reported.
        if (!IsSupportedObjectType(obj.get()) || !m_targets.Add(obj)) continue;
        m_selected.Add(obj);
        registered.push_back(obj);
    }
    if (!registered.empty() && m_owner) {
        CommandTargetEventArgs e(registered);
        m_owner->RaiseCommandTargetRegistered(e);
    }
    return registered;
}

std::vector<MediaObjectPtr> CommandTargets::Unregister(const std::vector<MediaObjectPtr>& objects) {
    std::vector<MediaObjectPtr> unregistered;
    for (const auto& obj : objects) {
        if (!obj || !m_targets.Remove(obj.get())) continue;
        m_selected.Remove(obj.get());
        unregistered.push_back(obj);
    }
    if (!unregistered.empty() && m_owner) {
        CommandTargetEventArgs e(unregistered);
        m_owner->RaiseCommandTargetUnregistered(e);
    }
    return unregistered;
}

void CommandTargets::Sort(const Comparer& less) { m_targets.Sort(less); }

bool CommandTargets::Move(const MediaObjectBase* obj, std::size_t newIndex) { return m_targets.MoveTo(obj, newIndex); }

bool CommandTargets::MoveTargetByIndex(const std::vector<int>& indices, int insertionIndex) {
    const int count = int(m_targets.Count());
    // Every argument is checked before anything changes, so a throw leaves the order as it was.
    if (insertionIndex < 0 || insertionIndex > count) throw Toolkit::ArgumentOutOfRangeException("insertionIndex");
    for (int index : indices)
        if (index < 0 || index >= count) throw Toolkit::ArgumentOutOfRangeException("indices");
    if (indices.empty()) return false;
    std::vector<MediaObjectPtr> order = m_targets.ToVector();
    std::vector<char> moving(order.size(), 0);
    std::vector<MediaObjectPtr> moved;
    moved.reserve(indices.size());
    for (int index : indices) {
        if (moving[index]) continue;
        moving[index] = 1;
        moved.push_back(order[index]);
    }
    std::vector<MediaObjectPtr> result;
    result.reserve(order.size());
    // Runs one step past the end so that an insertionIndex equal to count appends the block.
    // Example: targets A B C D, indices {3,0}, insertionIndex 2 give moved D A, and the result is
    // B D A C.
    for (int i = 0; i <= count; ++i) {
        if (i == insertionIndex) result.insert(result.end(), moved.begin(), moved.end());
        if (i < count && !moving[i]) result.push_back(order[i]);
    }
    m_targets.Clear();
    for (auto& obj : result) m_targets.Add(std::move(obj));
    return true;
}

bool CommandTargets::IsSupportedObjectType(const MediaObjectBase* obj) const {
    if (!obj) return false;
    return !m_filter || m_filter(*obj);
}

}  // namespace Host
