#pragma once
// Event arguments of the services that carry media objects.
#include <vector>

#include "Host/Media/MediaObjectBase.h"
#include "Toolkit/Event.h"

namespace Host {

// Objects registered as or removed from the command targets (CommandTargetRegistered /
// CommandTargetUnregistered), in the order they were given.
class CommandTargetEventArgs : public Toolkit::EventArgs {
public:
    explicit CommandTargetEventArgs(std::vector<MediaObjectPtr> targetObjects) : m_targetObjects(std::move(targetObjects)) {}
    const std::vector<MediaObjectPtr>& TargetObjects() const { return m_targetObjects; }

private:
    std::vector<MediaObjectPtr> m_targetObjects;
};

// A change of the selection: what entered it and what left it.
class SelectedObjectsChangedEventArgs : public Toolkit::EventArgs {
public:
    SelectedObjectsChangedEventArgs(std::vector<MediaObjectPtr> added, std::vector<MediaObjectPtr> removed)
        : m_added(std::move(added)), m_removed(std::move(removed)) {}
    const std::vector<MediaObjectPtr>& AddedObjects() const { return m_added; }
    const std::vector<MediaObjectPtr>& RemovedObjects() const { return m_removed; }

private:
    std::vector<MediaObjectPtr> m_added;
    std::vector<MediaObjectPtr> m_removed;
};

}  // namespace Host
