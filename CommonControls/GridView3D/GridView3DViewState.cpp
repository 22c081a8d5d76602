// GridView3D: the popup preview on hover, the popup string after a click, and saving and restoring
// where the user is (SaveState / RestoreState / GetFocusedObjectExcludeObjects).
#include <algorithm>
#include <unordered_set>

#include "CommonControls/GridView3D/GridView3D.h"
#include "CommonControls/GridView3D/GridView3DController.h"
#include "CommonControls/GridView3D/GridView3DPopupPreview.h"
#include "CommonControls/GridView3D/GridView3DSelection.h"
#include "CommonControls/GridView3D/GridView3DZenfoldCursor.h"
#include "CommonControls/GridView3D/GridView3DZenfoldItem.h"
#include "Host/GridModel/GridView3DTableGroup.h"
#include "Host/Media/InternalMetadataClassNames.h"
#include "Host/Services/ServiceManager.h"
#include "Toolkit/Form.h"

namespace CommonControls {

namespace {

// Resolves the active service's library on every call rather than caching it.
Host::MediaObjectLibrary& Library() { return Host::ServiceManager::ActiveService().ObjectLibrary(); }

// Iterates a ToVector copy of the selection and strips each object's visual-cache entry.
void RemoveVisualCacheOfSelection() {
    for (const Host::MediaObjectPtr& object : Library().SelectedObjectSet().ToVector()) {
        if (object) object->RemoveMetadata(Host::InternalMetadataClassNames::GridView3DItemVisualCache);
    }
}

// Sets a flag for a scope; clears it on the way out (also by an exception) unless the owner died.
class ScopedFlag {
public:
    // The copied alive pointer keeps the shared flag readable even after the owner is gone.
    ScopedFlag(bool& flag, std::shared_ptr<bool> alive) : m_flag(flag), m_alive(std::move(alive)) { m_flag = true; }
    ~ScopedFlag() {
        // When the owner has died, m_flag refers into freed storage, so the write is skipped.
        if (*m_alive) m_flag = false;
    }
    ScopedFlag(const ScopedFlag&) = delete;
    ScopedFlag& operator=(const ScopedFlag&) = delete;

private:
    bool& m_flag;
    std::shared_ptr<bool> m_alive;
};

}  // namespace

// ---------------------------------------------------------------------------------------------
// Popup string

void GridView3D::SetEnableThumbnailTextInfo(bool value) {
    // Setting the same value does nothing, and disabling closes any open popup string.
    if (m_enableThumbnailTextInfo == value) return;
    m_enableThumbnailTextInfo = value;
    if (!value) ClosePopupString();
}

void GridView3D::ShowPopupString(Host::GridView3DItem* item, Toolkit::Point clientPoint) {
    // While disabled, an open popup string is left as it is.
    if (!m_enableThumbnailTextInfo) return;
    // The old popup closes first, so a null item simply closes it.
    ClosePopupString();
    if (!item) return;
    const Toolkit::Point screenPoint = PointToScreen(clientPoint);
    const auto texts = Host::ServiceManager::ActiveService().PropertyProvider().GetTextItems(item->MediaObject().get());
    auto popup = std::make_unique<PopupString>(screenPoint, texts, false);
    popup->SetOwner(FindForm());
    // The popup is stored before Show, so ClosePopupString can reach it while Show runs.
    m_popupString = std::move(popup);
    // The flag is copied before Show, because Show may run code that destroys the view.
    const auto alive = m_life.alive;
    m_popupString->Show();
    if (!*alive || IsDisposed()) return;
    // Showing never activates the popup; the focus stays (or comes back) here for the keys.
    Focus();
}

void GridView3D::ClosePopupString() {
    if (!m_popupString) return;
    // Moving the popup out first leaves m_popupString null during Close, so a nested
    // ClosePopupString returns early.
    std::unique_ptr<PopupString> popup = std::move(m_popupString);
    popup->SetOwner(nullptr);
    popup->Close();
}

// ---------------------------------------------------------------------------------------------
// Popup preview

void GridView3D::CreatePopupPreview() {
    // The preview receives three callbacks: item entered, pointer left, and a getter that reads
    // m_tableGroupList at call time, so it sees a replaced list.
    m_popupPreview = std::make_unique<GridView3DPopupPreview>(
        [this](GridView3DZenfoldItem& item) {
            GridView3DItemClickedEventArgs args(&item);
            OnItemMouseEntered(args);
        },
        [this] { OnItemMouseLeaved(Toolkit::EventArgs::Empty()); }, [this] { return m_tableGroupList; });
}

// These accessors dereference m_popupPreview, so CreatePopupPreview must run first.
int GridView3D::StartPopupPreviewTime() const { return m_popupPreview->StartTime(); }
void GridView3D::SetStartPopupPreviewTime(int value) { m_popupPreview->SetStartTime(value); }
int GridView3D::ClosePopupPreviewTime() const { return m_popupPreview->CloseTime(); }
void GridView3D::SetClosePopupPreviewTime(int value) { m_popupPreview->SetCloseTime(value); }
bool GridView3D::PopupPreviewShowing() const { return m_popupPreview->Showing(); }
void GridView3D::ClosePopupPreviewWindow() { m_popupPreview->Close(); }

void GridView3D::OnItemMouseEntered(GridView3DItemClickedEventArgs& e) {
    const auto alive = m_life.alive;
    ClosePopupString();
    // The popup string is closed before the host's handlers run; the close timer restarts only if
    // the view survived them.
    ItemMouseEntered.Raise(this, e);
    if (!*alive || IsDisposed()) return;
    m_popupPreview->RestartCloseTimer();
}

void GridView3D::OnMouseLeave(Toolkit::EventArgs&) {
    const auto alive = m_life.alive;
    // The preview is told first, and the popup string closes only if the view survived that.
    m_popupPreview->OnPointerLeft();
    if (!*alive || IsDisposed()) return;
    ClosePopupString();
}

// ---------------------------------------------------------------------------------------------
// View state

Host::GridViewState GridView3D::SaveState() {
    Host::GridViewState state;
    // Fields that are not found keep their GridViewState defaults.
    if (Host::GridView3DItem* item = GetItemOnKeyCursor()) state.FocusedObject = item->MediaObject();
    if (m_keyCursor && m_keyCursor->Table()) state.FocusedObjectZPosition = m_keyCursor->Table()->GroupListIndex();
    Host::GridView3DTable* front = m_controller ? m_controller->FrontTable() : nullptr;
    // The index is -1 when there is no controller or no front table.
    state.FrontTableIndex = front ? front->GroupListIndex() : -1;
    if (front) {
        if (Host::GridView3DItem* item = front->FindItemAtPhysicalPosition(m_frontTableKeyCursorPosition))
            state.FocusedObjectAtFrontTable = item->MediaObject();
    }
    if (m_camera) state.CameraPosition = m_camera->Position();
    const Host::MediaObjectSet& selection = Library().SelectedObjectSet();
    if (!selection.Empty()) {
        state.SelectedObjects.reserve(selection.Count());
        // The objects are copied in the set's iteration order.
        for (const Host::MediaObjectPtr& object : selection) state.SelectedObjects.push_back(object);
    }
    return state;
}

void GridView3D::RestoreState(Host::GridViewState* state) {
    // Without a controller, key-cursor controller or camera, nothing is restored.
    if (!m_controller || !m_keyCursorController || !m_camera) return;
    const auto alive = m_life.alive;
    // Key-cursor moves made meanwhile must change neither the selection nor the camera.
    ScopedFlag restoring(m_restoringState, alive);
    // Declared after the flag, the Change is destroyed first, so its pending frame is drawn while
    // m_restoringState is still true.
    GridView3DSelection::Change change(*m_selection);

    Host::GridView3DTable* last = nullptr;
    if (m_tableGroupList && !m_tableGroupList->Items().empty()) {
        const auto& lastGroup = m_tableGroupList->Items().back();
        if (!lastGroup->Items().empty()) {
            last = lastGroup->Items().back().get();
        } else {
            // When the last group is empty, the last of all tables is used instead.
            const auto tables = m_tableGroupList->AllTables();
            if (!tables.empty()) last = tables.back();
        }
    }

    if (!state || !m_tableGroupList || m_tableGroupList->Items().empty() || state->FrontTableIndex < 0 || !last) {
        // Any missing state, list, table or valid index resets everything: the selection is
        // cleared and BringTableToFront gets -1.
        m_selection->ReleaseAllItemsSelection();
        if (!*alive) return;
        m_controller->BringTableToFront(-1);
        if (!StillUsable(alive)) return;
        AnnounceRestoredView(alive);
        return;
    }

    const int lastIndex = last->GroupListIndex();
    // The saved indices are clamped in place, and the caller sees the result: a saved 7 with last
    // index 4 becomes 4.
    state->FrontTableIndex = std::min(state->FrontTableIndex, lastIndex);
    state->FocusedObjectZPosition = std::min(state->FocusedObjectZPosition, lastIndex);

    // The front table: the one now holding the object that was at the front table's cursor cell
    // (it may have moved to a later table), else the table at the saved index.
    if (Host::GridView3DItem* item = GetItem(state->FocusedObjectAtFrontTable.get(), state->FrontTableIndex)) {
        const Toolkit::Point cell = item->PhysicalPosition();
        m_controller->BringTableToFront(item->OwnerTable()->GroupListIndex());
        if (!StillUsable(alive)) return;
        m_frontTableKeyCursorPosition = cell;
    } else {
        Host::GridView3DTable* table = GetTable(state->FrontTableIndex);
        // When GetTable finds nothing, the clamped saved index is passed on as it is.
        m_controller->BringTableToFront(table ? table->GroupListIndex() : state->FrontTableIndex);
        if (!StillUsable(alive)) return;
        Host::GridView3DTable* front = m_controller->FrontTable();
        const Host::GridView3DItem* top = front ? front->FindTopLeftItem() : nullptr;
        // The cursor cell falls back to the top-left item of the new front table, else to (0,0).
        m_frontTableKeyCursorPosition = top ? top->PhysicalPosition() : Toolkit::Point();
    }

    // The key-cursor controller follows the front table only if it already had a table.
    if (m_keyCursorController->Table()) m_keyCursorController->SetTable(m_controller->FrontTable());

    Toolkit::Point3D camera = state->CameraPosition;
    // X and Y come from the state and depth stays current: saved (100,-50,900) with current Z 1200
    // gives (100,-50,1200).
    camera.Z = m_camera->Position().Z;
    m_camera->SetPosition(camera);

    if (m_keyCursor) {
        // The focused object is looked up from its clamped Z index; if it is not found, the cursor
        // goes to the front-table cell on the controller's table.
        if (Host::GridView3DItem* item = GetItem(state->FocusedObject.get(), state->FocusedObjectZPosition)) {
            const Toolkit::Point cell = item->PhysicalPosition();
            m_keyCursor->SetTable(item->OwnerTable());
            m_keyCursor->SetPhysicalPosition(cell);
        } else {
            m_keyCursor->SetTable(m_keyCursorController->Table());
            m_keyCursor->SetPhysicalPosition(m_frontTableKeyCursorPosition);
        }
    }

    // The old selection's caches go before the swap and the new selection's after it, so objects
    // both leaving and entering render anew.
    RemoveVisualCacheOfSelection();
    Library().SetSelectedObject(state->SelectedObjects);
    RemoveVisualCacheOfSelection();
    if (!StillUsable(alive)) return;
    AnnounceRestoredView(alive);
}

// Order: focus-changed event, then controller state, then camera.
void GridView3D::AnnounceRestoredView(const std::shared_ptr<bool>& alive) {
    // Each step may run host handlers that dispose the view; stop as soon as one does.
    OnFocusedItemChanged(Toolkit::EventArgs::Empty());
    if (!StillUsable(alive)) return;
    m_controller->UpdateState();
    if (!StillUsable(alive)) return;
    UpdateCamera();
}

// Walks tables from the front one forward until GetTable finds none, then backward from the front
// index minus one. With start 2 and tables 0 to 4, it tries 2, 3, 4, 1, 0 and returns null if none
// fits.
Host::MediaObjectPtr GridView3D::GetFocusedObjectExcludeObjects(const std::vector<Host::MediaObjectPtr>& excludeObjects) {
    if (!m_controller || !m_keyCursorController || !m_keyCursor) return nullptr;
    Host::GridView3DTable* front = m_controller->FrontTable();
    if (!front) return nullptr;
    // The search walks the key cursor; its moves are not the user's and change nothing else.
    ScopedFlag finding(m_findingFocuseObjectOnDeleteObjects, m_life.alive);

    // A cursor on another table moves to the front table at the saved front-table cell.
    if (m_keyCursor->Table() != front) {
        m_keyCursor->SetTable(front);
        m_keyCursor->SetPhysicalPosition(m_frontTableKeyCursorPosition);
    }
    const Host::GridView3DTable* start = m_keyCursor->Table();
    int direction = 1;
    for (;;) {
        if (Host::GridView3DItem* found = FindNotExcludedOnCursorRow(excludeObjects)) return found->MediaObject();
        const Host::GridView3DTable* current = m_keyCursor ? m_keyCursor->Table() : nullptr;
        if (!current) return nullptr;
        int index = current->GroupListIndex() + direction;
        // A negative index can only arise while going backward.
        if (index < 0) return nullptr;
        Host::GridView3DTable* next = GetTable(index);
        if (!next) {
            if (direction < 0) return nullptr;
            direction = -1;
            index = start->GroupListIndex() - 1;
            if (index < 0) return nullptr;
            next = GetTable(index);
            if (!next) return nullptr;
        }
        // The next round reads the key cursor's table, so the search continues from there.
        m_keyCursorController->SetTable(next);
    }
}

// Scans the key cursor's row from the item under it to the right, then from it to the left, for
// an item whose object is not excluded. A row's end shows as the cursor no longer moving.
Host::GridView3DItem* GridView3D::FindNotExcludedOnCursorRow(const std::vector<Host::MediaObjectPtr>& excludeObjects) {
    Host::GridView3DItem* origin = GetItemOnKeyCursor();
    if (!origin) return nullptr;
    std::unordered_set<const Host::MediaObjectBase*> excluded;
    // Exclusion goes by raw object pointer, that is, by identity. The set is rebuilt on every
    // call, once per table visited.
    for (const Host::MediaObjectPtr& object : excludeObjects) excluded.insert(object.get());
    const Toolkit::Point originCell = m_keyCursor->PhysicalPosition();

    auto scan = [&](Host::GridView3DItem* current, Host::GridView3DItem* previous, int step) -> Host::GridView3DItem* {
        // The loop stops on a null item or when MoveX left the same item under the cursor, meaning
        // the row's end.
        while (current && current != previous) {
            if (!excluded.count(current->MediaObject().get())) return current;
            m_keyCursorController->MoveX(step);
            previous = current;
            current = GetItemOnKeyCursor();
        }
        return nullptr;
    };
    if (Host::GridView3DItem* found = scan(origin, nullptr, 1)) return found;
    // The right scan moved the cursor, so it is put back on the origin cell before stepping left.
    m_keyCursor->SetPhysicalPosition(originCell);
    m_keyCursorController->MoveX(-1);
    // Passing origin as previous stops the scan at once when the origin was already leftmost and
    // MoveX(-1) did not move. A found item keeps the cursor on it.
    return scan(GetItemOnKeyCursor(), origin, -1);
}

}  // namespace CommonControls
