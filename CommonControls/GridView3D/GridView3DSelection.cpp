/*
 * Maps the grid view's selection operations onto the active service's object library and keeps
 * item pictures in step with the library's change reports. The constructor subscribes to
 * SelectedObjectsChanged on the given ServiceManager. Each report strips the visual cache from
 * every added and removed object, then either invalidates the view at once or, while a Change
 * scope is open, marks a frame as pending and records the camera's update count. Change scopes
 * nest through m_changeDepth, and the outermost one to end calls DrawPendingFrame. The shared
 * m_alive flag lets a Change outlive the selection without calling into it.
 */
#include "CommonControls/GridView3D/GridView3DSelection.h"

#include <algorithm>
#include <cstdlib>
#include <unordered_set>
#include <vector>

#include "CommonControls/GridView3D/GridView3D.h"
#include "CommonControls/GridView3D/GridView3DController.h"
#include "Host/GridModel/GridView3DItem.h"
#include "Host/Media/InternalMetadataClassNames.h"

namespace CommonControls {

namespace {

// The item's picture shows its selection mark: it must be drawn anew whenever that changes.
void RemoveVisualCache(const Host::MediaObjectPtr& object) {
    if (object) object->RemoveMetadata(Host::InternalMetadataClassNames::GridView3DItemVisualCache);
}

}  // namespace

GridView3DSelection::GridView3DSelection(GridView3D& view, Host::ServiceManager& services) : m_view(view) {
    // The subscription lives in m_subscription; Dispose resets it, which ends the reports. The
    // services passed here serve only this subscription, while Library() always reads the active
    // service.
    m_subscription = services.SelectedObjectsChanged.Subscribe(
        [this](Toolkit::Object*, Host::SelectedObjectsChangedEventArgs& e) { OnSelectedObjectsChanged(e); });
}

GridView3DSelection::~GridView3DSelection() {
    // Dispose runs before the flag is cleared; any Change still alive afterwards sees false and
    // skips EndChange.
    Dispose();
    *m_alive = false;
}

void GridView3DSelection::Dispose() {
    m_subscription.Reset();
    // Dropping the pending frame makes a later DrawPendingFrame return at once.
    m_framePending = false;
}

Host::MediaObjectLibrary& GridView3DSelection::Library() { return Host::ServiceManager::ActiveService().ObjectLibrary(); }

bool GridView3DSelection::IsSelected(const Host::MediaObjectPtr& object) {
    // A null object answers false without asking the library.
    return object && Library().IsSelected(object.get());
}

bool GridView3DSelection::IsOnFrontTable(const Host::GridView3DItem* item) const {
    // A null item, an item with no owner table, or a disposed view all count as off the front
    // table; otherwise the table pointers are compared.
    if (!item || !item->OwnerTable() || m_view.IsDisposed()) return false;
    return item->OwnerTable() == m_view.Controller().FrontTable();
}

void GridView3DSelection::SetAnchorIfOnFrontTable(const Host::GridView3DItem* item) {
    if (IsOnFrontTable(item)) m_anchor = item->PhysicalPosition();
}

// The host's selection raises its change events inside these calls; the objects are taken first so
// that a handler that rebuilds the model cannot pull items from under the loops.

void GridView3DSelection::SelectOneItem(Host::GridView3DItem* item) {
    if (!item) return;
    const Host::MediaObjectPtr object = item->MediaObject();
    // The anchor moves even when the item has no object.
    SetAnchorIfOnFrontTable(item);
    if (object) Library().Select(object);
    // The set is copied with ToVector because CancelSelect changes it. When the object is null,
    // every selected object is cancelled and the selection ends empty.
    for (const Host::MediaObjectPtr& selected : Library().SelectedObjectSet().ToVector()) {
        if (selected != object) Library().CancelSelect(selected);
    }
}

void GridView3DSelection::SelectItem(Host::GridView3DItem* item) {
    if (!item) return;
    const Host::MediaObjectPtr object = item->MediaObject();
    SetAnchorIfOnFrontTable(item);
    // Unlike SelectOneItem, this leaves the rest of the selection as it is.
    if (object) Library().Select(object);
}

void GridView3DSelection::ReverseItemSelection(Host::GridView3DItem* item) {
    if (!item) return;
    const Host::MediaObjectPtr object = item->MediaObject();
    SetAnchorIfOnFrontTable(item);
    // The anchor has already moved, even if there is nothing to toggle.
    if (!object) return;
    if (IsSelected(object)) Library().CancelSelect(object);
    else Library().Select(object);
}

void GridView3DSelection::ReleaseAllItemsSelection() { Library().ClearSelectedObjectSet(); }

void GridView3DSelection::SelectAllItemsOnFrontTable() {
    Host::GridView3DTable* front = m_view.IsDisposed() ? nullptr : m_view.Controller().FrontTable();
    if (!front) return;
    std::vector<Host::MediaObjectPtr> objects;
    objects.reserve(front->Items().size());
    // Items without an object are skipped, and objects already selected stay selected.
    for (const auto& item : front->Items()) {
        if (item->MediaObject()) objects.push_back(item->MediaObject());
    }
    for (const Host::MediaObjectPtr& object : objects) Library().Select(object);
}

void GridView3DSelection::SelectRangeFromAnchor(Host::GridView3DTable& frontTable, Toolkit::Point cursorCell) {
    const Toolkit::Point anchor = m_anchor;
    // Edges are the smaller coordinates and the sizes are the absolute differences: anchor (5,2)
    // and cursor (3,4) give x 3, y 2, width 2, height 2.
    const Toolkit::Rectangle range(std::min(anchor.X, cursorCell.X), std::min(anchor.Y, cursorCell.Y),
                                   std::abs(anchor.X - cursorCell.X), std::abs(anchor.Y - cursorCell.Y));
    std::vector<Host::MediaObjectPtr> inRange;
    // Membership is keyed by raw object pointer, so the test goes by identity.
    std::unordered_set<const Host::MediaObjectBase*> members;
    for (Host::GridView3DItem* item : frontTable.FindItemsAtPhysicalXYArea(range)) {
        if (!item->MediaObject()) continue;
        inRange.push_back(item->MediaObject());
        members.insert(item->MediaObject().get());
    }
    // Everything outside the range is cancelled first, including objects on other tables, and the
    // range is selected after that.
    for (const Host::MediaObjectPtr& selected : Library().SelectedObjectSet().ToVector()) {
        if (!members.count(selected.get())) Library().CancelSelect(selected);
    }
    for (const Host::MediaObjectPtr& object : inRange) Library().Select(object);
}

void GridView3DSelection::OnSelectedObjectsChanged(Host::SelectedObjectsChangedEventArgs& e) {
    // Caches are removed even when the view is disposed, before the check below.
    for (const Host::MediaObjectPtr& object : e.AddedObjects()) RemoveVisualCache(object);
    for (const Host::MediaObjectPtr& object : e.RemovedObjects()) RemoveVisualCache(object);
    if (m_view.IsDisposed() || !m_view.VxScene()) return;
    if (m_changeDepth > 0) {
        m_framePending = true;
        // DrawPendingFrame compares against this count to tell whether a frame has been drawn
        // since the latest change.
        m_changedAtUpdate = m_view.Camera().UpdateCount();
    } else {
        m_view.Invalidate();
    }
}

GridView3DSelection::Change::Change(GridView3DSelection& selection) : m_selection(selection), m_alive(selection.m_alive) {
    // Each scope raises the depth, so with nested scopes only the outermost one's end can draw.
    ++m_selection.m_changeDepth;
}

GridView3DSelection::Change::~Change() {
    // A destroyed selection has set the shared flag to false, so nothing is called on it.
    if (*m_alive) m_selection.EndChange();
}

void GridView3DSelection::EndChange() {
    if (--m_changeDepth == 0) DrawPendingFrame();
}

void GridView3DSelection::DrawPendingFrame() {
    if (!m_framePending) return;
    // The flag is cleared before the checks, so one pending change yields at most one update.
    m_framePending = false;
    if (m_view.IsDisposed() || !m_view.VxScene()) return;
    // A frame drawn since the last change (the cursor's scroll, say) already shows it.
    if (m_view.Camera().UpdateCount() != m_changedAtUpdate) return;
    // This camera update is the frame the scope owed.
    m_view.Camera().Update();
}

}  // namespace CommonControls
