/*
 * Keeps the service's object list and its ordered selection. The object list changes without any
 * event. Every selection operation works out what entered and what left, then raises
 * SelectedObjectsChanged once through the virtual OnSelectedObjectsChanged, or returns without an
 * event when nothing changed.
 */
#include "Host/Services/MediaObjectLibrary.h"

#include "Toolkit/Exceptions.h"

namespace Host {

void MediaObjectLibrary::AddObject(MediaObjectPtr obj) {
    if (!obj) throw Toolkit::ArgumentNullException("obj");
    // No duplicate check: the same object can be added twice.
    m_objects.push_back(std::move(obj));
}

void MediaObjectLibrary::SetObjects(std::vector<MediaObjectPtr> objects) {
    // Nulls are dropped here; AddObject throws on them instead.
    std::erase(objects, nullptr);
    m_objects = std::move(objects);
}

bool MediaObjectLibrary::Select(MediaObjectPtr obj) {
    if (!obj) throw Toolkit::ArgumentNullException("obj");
    // Add returns false for an object already selected, and then no event is raised.
    if (!m_selection.Add(obj)) return false;
    SelectedObjectsChangedEventArgs e({std::move(obj)}, {});
    OnSelectedObjectsChanged(e);
    return true;
}

bool MediaObjectLibrary::CancelSelect(const MediaObjectBase* obj) {
    if (!m_selection.Contains(obj)) return false;
    MediaObjectPtr removed;
    // Copies the owning pointer before removal so the event still carries a live object.
    for (const auto& item : m_selection)
        if (item.get() == obj) removed = item;
    m_selection.Remove(obj);
    SelectedObjectsChangedEventArgs e({}, {std::move(removed)});
    OnSelectedObjectsChanged(e);
    return true;
}

void MediaObjectLibrary::ClearSelectedObjectSet() {
    if (m_selection.Empty()) return;
    // Copied before Clear so the event can list everything that left.
    auto removed = m_selection.ToVector();
    m_selection.Clear();
    SelectedObjectsChangedEventArgs e({}, std::move(removed));
    OnSelectedObjectsChanged(e);
}

void MediaObjectLibrary::SetSelectedObject(const std::vector<MediaObjectPtr>& objects) {
    MediaObjectSet next;
    for (const auto& obj : objects)
        if (obj) next.Add(obj);
    std::vector<MediaObjectPtr> added, removed;
    for (const auto& obj : m_selection)
        if (!next.Contains(obj)) removed.push_back(obj);
    for (const auto& obj : next)
        if (!m_selection.Contains(obj)) added.push_back(obj);
    // The order is part of the selection: a reordering alone is a change too.
    bool reordered = added.empty() && removed.empty() && !std::equal(next.begin(), next.end(), m_selection.begin());
    if (added.empty() && removed.empty() && !reordered) return;
    m_selection = std::move(next);
    SelectedObjectsChangedEventArgs e(std::move(added), std::move(removed));
    OnSelectedObjectsChanged(e);
}

void MediaObjectLibrary::OnSelectedObjectsChanged(SelectedObjectsChangedEventArgs& e) { SelectedObjectsChanged.Raise(this, e); }

}  // namespace Host
