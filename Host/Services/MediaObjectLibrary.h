#pragma once
// A service's media objects and its selection. The selection is an ordered set (the order in
// which objects were selected); SelectedObjectsChanged is raised once per operation that changed
// it, never for an operation that changed nothing.
#include <vector>

#include "Host/Media/MediaObjectSet.h"
#include "Host/Services/MediaObjectEventArgs.h"
#include "Toolkit/Event.h"
#include "Toolkit/Object.h"

namespace Host {

class MediaObjectLibrary : public Toolkit::Object {
public:
    MediaObjectLibrary() = default;
    MediaObjectLibrary(const MediaObjectLibrary&) = delete;
    MediaObjectLibrary& operator=(const MediaObjectLibrary&) = delete;

    // All objects the service knows, in the order they were added.
    const std::vector<MediaObjectPtr>& Objects() const { return m_objects; }
    void AddObject(MediaObjectPtr obj);  // null throws ArgumentNullException("obj")
    void SetObjects(std::vector<MediaObjectPtr> objects);

    // The selection, read-only.
    const MediaObjectSet& SelectedObjectSet() const { return m_selection; }
    bool IsSelected(const MediaObjectBase* obj) const { return m_selection.Contains(obj); }
    // Adds obj at the end of the selection; returns whether it was added. Null throws
    // ArgumentNullException("obj").
    bool Select(MediaObjectPtr obj);
    // Removes obj; returns whether it was selected. Null does nothing.
    bool CancelSelect(const MediaObjectBase* obj);
    bool CancelSelect(const MediaObjectPtr& obj) { return CancelSelect(obj.get()); }
    void ClearSelectedObjectSet();
    // Replaces the selection by objects (order kept, duplicates and nulls skipped).
    void SetSelectedObject(const std::vector<MediaObjectPtr>& objects);

    Toolkit::Event<SelectedObjectsChangedEventArgs> SelectedObjectsChanged;

protected:
    virtual void OnSelectedObjectsChanged(SelectedObjectsChangedEventArgs& e);

private:
    std::vector<MediaObjectPtr> m_objects;
    MediaObjectSet m_selection;
};

}  // namespace Host
