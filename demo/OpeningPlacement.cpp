/*
 * Places a batch-scanned folder's grid once and converts the view to and from a saved record.
 * Callers feed TryPlace each batch's progress: it restores m_saved through Restore as soon as a
 * photo it names is in the model, and otherwise falls back to PlaceAtNewestDay when the progress
 * permits. m_done then makes later calls return false, and SetUserMoved sets it too. Records name
 * photos by path, so Capture's output can be matched in a model built later.
 */
#include "OpeningPlacement.h"

#include <utility>

#include "CommonControls/GridView3D/GridView3DController.h"
#include "Host/GridModel/GridView3DTable.h"
#include "Host/GridModel/GridView3DTableGroupList.h"

namespace Demo {

namespace {

// Scans every item of every table for the first object with this path; a null model or an empty
// path finds nothing.
Host::MediaObjectPtr FindObject(const Host::GridView3DTableGroupList* model, const std::string& path) {
    if (!model || path.empty()) return nullptr;
    for (Host::GridView3DTable* table : model->AllTables())
        for (const auto& item : table->Items())
            if (item->MediaObject() && item->MediaObject()->PathText() == path) return item->MediaObject();
    return nullptr;
}

std::string PathOf(const Host::MediaObjectPtr& object) { return object ? object->PathText() : std::string(); }

}  // namespace

OpeningPlacement::OpeningPlacement(std::optional<PhotoLibrary::FolderViewRecord> saved) : m_saved(std::move(saved)) {}

void OpeningPlacement::SetUserMoved() {
    m_userMoved = true;
    m_done = true;
}

// Example: with a saved view whose photos are absent, Partial and TimeUp wait and Complete takes
// the newest day; without a saved view, Partial waits and TimeUp or Complete take it.
bool OpeningPlacement::TryPlace(CommonControls::GridView3D& view, ScanProgress progress) {
    if (m_done) return false;
    const Host::GridView3DTableGroupList* model = view.TableGroupList();
    if (!model || model->TableCount() == 0) {
        // An empty folder has no place to go to; a complete scan ends the wait all the same.
        if (progress == ScanProgress::Complete) m_done = true;
        return false;
    }
    if (m_saved) {
        if (Restore(view, *m_saved)) {
            m_done = true;
            return true;
        }
        // Its photos may still come with a later batch; only the complete library tells.
        if (progress != ScanProgress::Complete) return false;
    } else if (progress == ScanProgress::Partial) {
        return false;
    }
    PlaceAtNewestDay(view);
    m_done = true;
    return true;
}

// The front photo is the view's focus on the front table, else that table's top-left item; without
// a path there is no record.
std::optional<PhotoLibrary::FolderViewRecord> OpeningPlacement::Capture(CommonControls::GridView3D& view, const std::string& folderKey) {
    Host::GridView3DTable* front = view.Controller().FrontTable();
    if (!front) return std::nullopt;
    const Host::GridViewState state = view.SaveState();
    Host::MediaObjectPtr frontObject = state.FocusedObjectAtFrontTable;
    if (!frontObject)
        if (Host::GridView3DItem* item = front->FindTopLeftItem()) frontObject = item->MediaObject();
    if (PathOf(frontObject).empty()) return std::nullopt;
    PhotoLibrary::FolderViewRecord record;
    record.Folder = folderKey;
    record.FrontItem = PathOf(frontObject);
    record.FrontTable = front->GroupListIndex();
    record.CameraX = state.CameraPosition.X;
    record.CameraY = state.CameraPosition.Y;
    record.CursorItem = PathOf(state.FocusedObject);
    return record;
}

bool OpeningPlacement::Restore(CommonControls::GridView3D& view, const PhotoLibrary::FolderViewRecord& record) {
    const Host::GridView3DTableGroupList* model = view.TableGroupList();
    Host::MediaObjectPtr front = FindObject(model, record.FrontItem);
    Host::MediaObjectPtr cursor = FindObject(model, record.CursorItem);
    // A vanished front photo is replaced by the cursor's, and further on a vanished cursor by the
    // front photo.
    if (!front) front = cursor;
    if (!front) return false;
    // The view's own state, so that what the record does not name (the selection) stays as it is.
    Host::GridViewState state = view.SaveState();
    // Index 0 with the objects named: the view searches every table for them.
    state.FrontTableIndex = 0;
    state.FocusedObjectAtFrontTable = front;
    state.FocusedObjectZPosition = 0;
    state.FocusedObject = cursor ? cursor : front;
    state.CameraPosition.X = record.CameraX;
    state.CameraPosition.Y = record.CameraY;
    view.RestoreState(state);
    return true;
}

void OpeningPlacement::PlaceAtNewestDay(CommonControls::GridView3D& view) {
    const Host::GridView3DTableGroupList* model = view.TableGroupList();
    if (!model || model->TableCount() == 0) return;
    // Tables stand oldest first, so the last is the newest day; the check above keeps back() off
    // an empty list.
    const Host::GridView3DTable* newest = model->AllTables().back();
    const Host::GridView3DItem* first = newest->FindTopLeftItem();
    view.Controller().JumpToInitialPosition(first ? first->MediaObject() : nullptr);
    // With no top-left item to jump to, the newest table is brought to the front by its index
    // instead.
    if (!first) view.Controller().BringTableToFront(newest->GroupListIndex());
}

}  // namespace Demo
