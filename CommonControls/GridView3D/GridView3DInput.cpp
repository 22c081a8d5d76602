// GridView3D: mouse, wheel and keys, the key cursor's follow-up, the selection rules, the drag-out
// of thumbnails, the rotate gesture and the look-ups between screen, tables and media objects.
#include <algorithm>
#include <cstdlib>
#include <string>
#include <unordered_set>

#include "CommonControls/GridView3D/GridView3D.h"
#include "CommonControls/GridView3D/GridView3DController.h"
#include "CommonControls/GridView3D/GridView3DPopupPreview.h"
#include "CommonControls/GridView3D/GridView3DSelection.h"
#include "CommonControls/GridView3D/GridView3DZenfoldCursor.h"
#include "CommonControls/GridView3D/GridView3DZenfoldItem.h"
#include "CommonControls/GridView3D/MediaObjectCollection.h"
#include "CommonControls/GridView3D/RotateGesture.h"
#include "Host/GridModel/GridView3DTableGroup.h"
#include "Host/Services/ServiceManager.h"
#include "Toolkit/Clock.h"
#include "Toolkit/DragDrop.h"
#include "Toolkit/SystemInformation.h"
#include "Zenfold/VxCommonObject.h"
#include "Zenfold/VxObjectBase.h"
#include "Zenfold/VxTypes.h"

namespace CommonControls {

namespace {

using Toolkit::Keys;
using Toolkit::MouseButtons;

// Shorthand for the media library that GridView3DSelection works on. DragItemsOut and OnMouseUp
// read the selected object set from it.
Host::MediaObjectLibrary& Library() { return GridView3DSelection::Library(); }

// The repeats of a held navigation key land at once: animated, they queue up behind the key and
// the view runs on for seconds after it is released. A single press animates as usual.
class InstantMovesWhileRepeating {
public:
    // The controller's current InstantMoves value is read before it may be switched on, so the
    // destructor puts back exactly what was there. A non-repeating press nested inside a repeating
    // one therefore leaves the outer setting intact.
    InstantMovesWhileRepeating(GridView3DController& controller, bool repeat, std::shared_ptr<bool> alive)
        : m_controller(controller), m_alive(std::move(alive)), m_previous(controller.InstantMoves()) {
        if (repeat) m_controller.SetInstantMoves(true);
    }
    // The flag passed in is the view's life flag. If a handler run during the move cleared it, the
    // controller reference may no longer be usable, so nothing is written.
    ~InstantMovesWhileRepeating() {
        if (*m_alive) m_controller.SetInstantMoves(m_previous);
    }
    // Copies are forbidden: two scopes restoring the same saved value would undo each other's
    // setting.
    InstantMovesWhileRepeating(const InstantMovesWhileRepeating&) = delete;
    InstantMovesWhileRepeating& operator=(const InstantMovesWhileRepeating&) = delete;

private:
    GridView3DController& m_controller;
    std::shared_ptr<bool> m_alive;
    bool m_previous;
};

}  // namespace

// Callers check this after any call that can run event handlers or pump messages. It is false once
// the view's life flag is cleared, the view is disposed, or the controller or key cursor
// controller is gone.
bool GridView3D::StillUsable(const std::shared_ptr<bool>& alive) const {
    return *alive && !IsDisposed() && m_controller && m_keyCursorController;
}

// Without a camera and scene there is nothing to redraw, so the call is a no-op.
void GridView3D::UpdateCamera() {
    if (m_camera && m_scene) m_camera->Update();
}

// ---------------------------------------------------------------------------------------------
// Look-ups

Host::GridView3DItem* GridView3D::GetItemAt(Toolkit::Point point) const { return ZenfoldItemAt(point); }

// Only items accept a pick, and their scene objects carry them as their own type.
GridView3DZenfoldItem* GridView3D::ZenfoldItemAt(Toolkit::Point point) const {
    // Before the screen and scene exist, no point can be picked.
    if (!m_screen || !m_scene) return nullptr;
    Zenfold::VxObjectBase* object =
        m_screen->GetObjectAtPos(Zenfold::Vx2DPoint(point.X, point.Y), m_scene->GetObjectList());
    if (!object) return nullptr;
    // A picked scene object that carries no item gives null here rather than an item.
    return object->GetUserDataAs<GridView3DZenfoldItem*>();
}

// Asks the cursor's table for the items in a zero-size rectangle at the cursor's cell, for example
// (3, 2, 0, 0) for cell (3, 2), and takes the first one returned. An empty result gives null.
Host::GridView3DItem* GridView3D::GetItemOnKeyCursor() const {
    if (!m_keyCursor || !m_keyCursor->Table()) return nullptr;
    const Toolkit::Point cell = m_keyCursor->PhysicalPosition();
    const auto items = m_keyCursor->Table()->FindItemsAtPhysicalXYArea(Toolkit::Rectangle(cell.X, cell.Y, 0, 0));
    return items.empty() ? nullptr : items.front();
}

// Walks every table of every group in list order, keeping a flat table index. Tables below
// startTableIndex are skipped; with groups of 2 and 3 tables and a start of 2, the search begins
// at the second group's first table. A negative start skips nothing.
Host::GridView3DItem* GridView3D::GetItem(const Host::MediaObjectBase* object, int startTableIndex) const {
    if (!m_tableGroupList || !object) return nullptr;
    int index = 0;
    for (const auto& group : m_tableGroupList->Items()) {
        for (const auto& table : group->Items()) {
            if (index++ < startTableIndex) continue;
            if (Host::GridView3DItem* item = GetItemAtTable(table.get(), object)) return item;
        }
    }
    return nullptr;
}

Host::GridView3DItem* GridView3D::GetItemAtTable(const Host::GridView3DTable* table, const Host::MediaObjectBase* object) {
    if (!table || !object) return nullptr;
    return table->FindItemByMediaObject(object);
}

// A negative index returns null without consulting the list.
Host::GridView3DTable* GridView3D::GetTable(int tableGroupListIndex) const {
    if (!m_tableGroupList || tableGroupListIndex < 0) return nullptr;
    return m_tableGroupList->GetTable(tableGroupListIndex);
}

// The cursor shows only while the view has focus and there is a front table. SetVisible is called
// only on an actual change.
void GridView3D::UpdateCursorVisibility() {
    if (!m_keyCursor || !m_controller) return;
    const bool visible = Focused() && m_controller->FrontTable() != nullptr;
    if (m_keyCursor->Visible() != visible) m_keyCursor->SetVisible(visible);
    // A step to another table keeps the cursor's cell, so no cell change re-ranked the new item.
    RaiseItemOnKeyCursor();
}

// Requiring a non-null owner table keeps an ownerless item from matching when there is no front
// table (null equal to null).
bool GridView3D::IsOnFrontTable(const Host::GridView3DItem* item) const {
    return item && m_controller && item->OwnerTable() && item->OwnerTable() == m_controller->FrontTable();
}

// An item that is not a scene item, or a view without a camera, yields an empty rectangle.
// OnMouseMove never starts a drag from an empty rectangle.
Toolkit::Rectangle GridView3D::GetItemScreenRectangle(Host::GridView3DItem* item) const {
    const auto* zenfold = dynamic_cast<const GridView3DZenfoldItem*>(item);
    if (!zenfold || !m_camera) return {};
    return RotateGesture::ItemScreenRectangle(ClientSize(), m_camera->Position(), m_camera->FocalLength(),
                                              zenfold->Position(), zenfold->Size());
}

// ---------------------------------------------------------------------------------------------
// Key cursor

void GridView3D::MoveKeyCursorOwn(Keys modifiers, const std::function<void()>& move) {
    // The life flag is copied first so the scope below can still test it after the view is gone.
    const auto alive = m_life.alive;
    struct Scope {
        GridView3D& view;
        std::shared_ptr<bool> alive;
        // Resets the own-move state on every exit, early returns included, unless the view died
        // meanwhile.
        ~Scope() {
            if (*alive) view.m_ownCursorMove = {};
        }
    } scope{*this, alive};
    // While active, OnKeyCursorPhysicalPositionChanged only records that the cell changed. The
    // follow-up then runs once, below, with the caller's modifiers instead of Keys::None.
    m_ownCursorMove = {true, false};
    move();
    if (!StillUsable(alive) || !m_ownCursorMove.moved) return;
    // Cleared before following, so cell changes caused by the follow-up itself are followed
    // normally instead of being swallowed.
    m_ownCursorMove = {};
    FollowKeyCursorMove(modifiers);
}

void GridView3D::MoveKeyCursorToItem(Host::GridView3DItem* item, Keys modifiers) {
    if (!item || !item->OwnerTable() || !m_keyCursor) return;
    // Table, cell and front-table status are read before the move, because SetTable changes what
    // IsOnFrontTable would report.
    Host::GridView3DTable* table = item->OwnerTable();
    const Toolkit::Point cell = item->PhysicalPosition();
    const bool onFront = IsOnFrontTable(item);
    MoveKeyCursorOwn(modifiers, [&] {
        m_keyCursor->SetTable(table);
        if (!m_keyCursor) return;
        // On the front table, the key cursor controller moves the cursor, the same path the arrow
        // keys use. On another table, the position is set directly.
        if (onFront) m_keyCursorController->MoveToPhysicalPosition(cell);
        else m_keyCursor->SetPhysicalPosition(cell);
    });
}

void GridView3D::MoveKeyCursor(Toolkit::Point moveAmount, Keys modifiers) {
    if (!m_controller || !m_keyCursor) return;
    Host::GridView3DTable* front = m_controller->FrontTable();
    if (!front) return;
    // When the cursor sits on another table, the first arrow press only brings it back to the cell
    // remembered on the front table (m_frontTableKeyCursorPosition).
    if (m_keyCursor->Table() != front) {
        // Only back to where it was on the front table; the next press moves it.
        m_keyCursor->SetTable(front);
        m_keyCursor->SetPhysicalPosition(m_frontTableKeyCursorPosition);
        return;
    }
    const auto alive = m_life.alive;
    MoveKeyCursorOwn(modifiers, [&] {
        if (moveAmount.X != 0) m_keyCursorController->MoveX(moveAmount.X);
        // MoveX can run handlers that dispose the view, so MoveY runs only if the view is still
        // usable.
        if (moveAmount.Y != 0 && StillUsable(alive)) m_keyCursorController->MoveY(moveAmount.Y);
    });
}

// Among items at one depth the scene paints the later-added ones last. The item under the key cursor
// is drawn enlarged over its neighbours' cells; entering it into the scene anew paints it over them.
void GridView3D::RaiseItemOnKeyCursor() {
    // Removing the object and adding it again puts it last in the scene's list, so it is painted
    // last. This is done only when the object belongs to this view's scene.
    auto* item = dynamic_cast<GridView3DZenfoldItem*>(GetItemOnKeyCursor());
    if (!item || !m_scene) return;
    Zenfold::VxCommonObject* object = item->ZenfoldObject();
    if (!object || object->GetScene() != m_scene.get()) return;
    m_scene->RemoveObject(object);
    m_scene->AddObject(object);
}

void GridView3D::OnKeyCursorPhysicalPositionChanged() {
    RaiseItemOnKeyCursor();
    // Outside an own move (for example, a cursor moved by other code), the change is followed at
    // once with no modifiers.
    if (m_ownCursorMove.active) m_ownCursorMove.moved = true;
    else FollowKeyCursorMove(Keys::None);
}

void GridView3D::FollowKeyCursorMove(Keys m) {
    // No follow-up while a saved state is being restored, while select-on-move is off, or while
    // the focused object is being searched for after a delete.
    if (m_restoringState || !m_selectObjectOnCursorMove || m_findingFocuseObjectOnDeleteObjects) return;
    const auto alive = m_life.alive;
    // FocusedItemChanged handlers run first and may dispose the view, hence the check that
    // follows.
    OnFocusedItemChanged(Toolkit::EventArgs::Empty());
    if (!StillUsable(alive) || !m_keyCursor) return;
    Host::GridView3DTable* front = m_controller->FrontTable();
    if (!front) return;

    const bool control = Toolkit::HasFlag(m, Keys::Control);
    const bool shift = Toolkit::HasFlag(m, Keys::Shift);
    const bool onFront = m_keyCursor->Table() == front;
    const Toolkit::Point cell = m_keyCursor->PhysicalPosition();
    enum class Change { Single, Range, Unchanged };
    Change change;
    // On the front table: Shift gives a range, Ctrl alone leaves the selection, no modifier
    // selects one item. On another table: without Ctrl, one item; Ctrl+Shift, a range; Ctrl alone,
    // unchanged.
    if (onFront) change = shift ? Change::Range : control ? Change::Unchanged : Change::Single;
    else change = !control ? Change::Single : shift ? Change::Range : Change::Unchanged;

    switch (change) {
        case Change::Single:
            // A single move onto an empty cell clears the selection.
            if (Host::GridView3DItem* item = GetItemOnKeyCursor()) m_selection->SelectOneItem(item);
            else m_selection->ReleaseAllItemsSelection();
            break;
        case Change::Range:
            // The range is always taken on the front table, up to the cursor's cell, even when the
            // cursor sits on another table.
            m_selection->SelectRangeFromAnchor(*front, cell);
            break;
        case Change::Unchanged:
            break;
    }
    if (!StillUsable(alive)) return;

    // The remembered cell is what MoveKeyCursor returns to. Only on the front table does the
    // camera scroll to the cursor; elsewhere the view is just redrawn.
    if (onFront) {
        m_frontTableKeyCursorPosition = cell;
        m_controller->JumpToKeyCursorPosition();
    } else {
        UpdateCamera();
    }
}

// Space with Ctrl toggles the item under the cursor; without Ctrl it adds it. Nothing happens on
// an empty cell.
void GridView3D::ChangeItemSelectionOnKeyCursor(Keys modifiers) {
    if (Host::GridView3DItem* item = GetItemOnKeyCursor()) {
        if (Toolkit::HasFlag(modifiers, Keys::Control)) m_selection->ReverseItemSelection(item);
        else m_selection->SelectItem(item);
    }
}

// ---------------------------------------------------------------------------------------------
// Mouse

void GridView3D::OnMouseDown(Toolkit::MouseEventArgs& e) {
    GridView3DSelection::Change change(*m_selection);
    const auto alive = m_life.alive;
    // Focus can raise focus events whose handlers dispose the view.
    Focus();
    if (!StillUsable(alive)) return;
    ClosePopupString();

    const Toolkit::Point point = e.Location();
    Host::GridView3DItem* item = GetItemAt(point);
    if (item) {
        // The drag threshold is the item's screen rectangle. Leaving it while a button is held
        // starts a drag-out in OnMouseMove.
        m_dragRectangle = GetItemScreenRectangle(item);
    } else {
        // On empty space, the system drag size is centred on the press. A 4×4 size at (100, 50)
        // gives (98, 48, 4, 4); leaving it starts a drag-scroll.
        const Toolkit::Size drag = Toolkit::SystemInformation::DragSize();
        m_dragRectangle = Toolkit::Rectangle(point.X - drag.Width / 2, point.Y - drag.Height / 2, drag.Width, drag.Height);
    }
    m_itemAtMouseDownPosition = item;
    m_itemsDraggedOut = false;
    // A rotate gesture starts only from this press; an older start point must not carry over.
    m_mouseDownPosition = Toolkit::Point();

    const Keys modifiers = ModifierKeys();
    // A Ctrl press on an item moves no cursor. The selection is toggled on release instead.
    if (item && !Toolkit::HasFlag(modifiers, Keys::Control)) {
        // Only a left press records the rotate start point.
        if (e.Button() == MouseButtons::Left) m_mouseDownPosition = point;
        if (IsOnFrontTable(item)) {
            const bool shift = Toolkit::HasFlag(modifiers, Keys::Shift);
            // Shift with the right button leaves both cursor and selection as they are.
            if (!(e.Button() == MouseButtons::Right && shift)) {
                // Pressing on a selected item keeps a multiple selection, so that it can be dragged.
                const Keys m = GridView3DSelection::IsSelected(item->MediaObject()) && !shift ? Keys::Control : modifiers;
                MoveKeyCursorToItem(item, m);
            }
        } else {
            // With no modifiers on another table the rule is Single, so the pressed item becomes
            // the only selection.
            MoveKeyCursorToItem(item, Keys::None);
        }
        if (!StillUsable(alive)) return;
    }
    // The base handler runs only while the view is still usable.
    Toolkit::Control::OnMouseDown(e);
}

void GridView3D::DragItemsOut(Host::GridView3DItem* item) {
    const auto alive = m_life.alive;
    {
        const Keys modifiers = ModifierKeys();
        // With Ctrl, the pressed item is added first. The cursor move then follows with Ctrl,
        // which on the front table leaves that enlarged selection unchanged.
        if (Toolkit::HasFlag(modifiers, Keys::Control)) m_selection->SelectItem(item);
        if (!StillUsable(alive)) return;
        MoveKeyCursorToItem(item, modifiers);
    }
    if (!StillUsable(alive)) return;

    // The drag carries the whole library selection, not only the pressed item. An empty selection
    // starts no drag.
    const std::vector<Host::MediaObjectPtr> selection = Library().SelectedObjectSet().ToVector();
    if (selection.empty()) return;
    auto data = std::make_shared<Toolkit::DataObject>();
    data->SetData(ReadOnlyMediaObjectCollection(selection));
    // A file drop list is offered only when the active service allows media objects to be copied,
    // and only if at least one object has a path.
    if (Host::ServiceManager::ActiveService().CanCopyMediaObjects()) {
        std::vector<std::string> paths;
        for (const Host::MediaObjectPtr& object : selection) {
            // Objects that are not files have no path; an empty entry would be a broken file name.
            std::string path = object->PathText();
            if (!path.empty()) paths.push_back(std::move(path));
        }
        if (!paths.empty()) data->SetFileDropList(paths);
    }
    // The release that ends the drag (if it reaches the view at all) belongs to the drag, not to a
    // click or a drag-scroll.
    m_itemsDraggedOut = true;
    // Clearing the threshold keeps moves during the drag from starting another one.
    m_dragRectangle = Toolkit::Rectangle();
    m_selection->DrawPendingFrame();
    DoDragDrop(data, Toolkit::DragDropEffects::Copy);
    // Only the life flag is checked, since nothing but a field of the view is written after the
    // drag.
    if (!*alive) return;
    m_itemAtMouseDownPosition = nullptr;
}

void GridView3D::OnMouseMove(Toolkit::MouseEventArgs& e) {
    GridView3DSelection::Change change(*m_selection);
    const auto alive = m_life.alive;
    const Toolkit::Point point = e.Location();
    // Either button counts, so a right drag also drags items out or scrolls.
    const bool buttonDown =
        Toolkit::HasFlag(e.Button(), MouseButtons::Left) || Toolkit::HasFlag(e.Button(), MouseButtons::Right);
    if (buttonDown) {
        // Acts only on the first move that leaves the threshold, which is then cleared in every
        // branch.
        if (!m_dragRectangle.IsEmpty() && !m_dragRectangle.Contains(point)) {
            if (m_itemAtMouseDownPosition) {
                DragItemsOut(m_itemAtMouseDownPosition);
            } else if (m_itemAtMouseDownPositionClearedOnTableGroupChanged) {
                m_dragRectangle = Toolkit::Rectangle();
            } else {
                // A drag from empty space clears the selection unless Ctrl is held, then turns
                // into drag-scrolling.
                if (!Toolkit::HasFlag(ModifierKeys(), Keys::Control)) {
                    m_selection->ReleaseAllItemsSelection();
                    if (!StillUsable(alive)) return;
                }
                m_dragRectangle = Toolkit::Rectangle();
                m_previousMousePosition = point;
                m_isDragScrolling = true;
            }
        } else if (m_isDragScrolling) {
            // One world unit per pixel: the content follows the pointer.
            const Toolkit::Point3D camera = m_camera->Position();
            // Pointer from (100, 100) to (110, 95): the camera moves to X − 10, Y − 5, with Z
            // unchanged.
            const Toolkit::Point3D moveTo(camera.X - (point.X - m_previousMousePosition.X),
                                          camera.Y + (point.Y - m_previousMousePosition.Y), camera.Z);
            m_controller->MoveCameraTo(moveTo);
            if (!StillUsable(alive)) return;
            // The reference point moves only after the camera did, so each delta is measured from
            // the last handled position.
            m_previousMousePosition = point;
        }
    } else {
        // With no button held, moves only feed the hover preview.
        m_popupPreview->OnPointerMoved(ZenfoldItemAt(point));
    }
    if (!StillUsable(alive)) return;
    Toolkit::Control::OnMouseMove(e);
}

void GridView3D::OnMouseUp(Toolkit::MouseEventArgs& e) {
    GridView3DSelection::Change change(*m_selection);
    const auto alive = m_life.alive;
    const Toolkit::Point point = e.Location();
    const bool left = e.Button() == MouseButtons::Left;
    const Keys modifiers = ModifierKeys();
    const bool control = Toolkit::HasFlag(modifiers, Keys::Control);
    // Captured before any handler can reset it; the context menu below needs the value as it was
    // at release.
    const bool draggedOut = m_itemsDraggedOut;
    Host::GridView3DItem* clicked = nullptr;

    if (draggedOut) {
        // A release that ends a drag-out is neither a click nor a selection change.
        m_itemsDraggedOut = false;
        m_itemAtMouseDownPosition = nullptr;
    } else if (Host::GridView3DItem* item = m_itemAtMouseDownPosition) {
        // Attaching a model (from any handler below) forgets the pressed item; from then on the item
        // may be gone and the gesture ends quietly.
        auto itemStillValid = [&] { return StillUsable(alive) && m_itemAtMouseDownPosition == item; };
        if (left) {
            // A Ctrl click toggles the item. A plain left click makes it the candidate for the
            // rotate gesture.
            if (control) m_selection->ReverseItemSelection(item);
            else clicked = item;
            if (itemStillValid()) MoveKeyCursorToItem(item, modifiers);
            // The press kept a multiple selection in case a drag followed. Without one, the click
            // leaves this item alone selected, as the cursor move does when it changes cells; with
            // the cursor already on the item no move was announced, so it is done here.
            if (!control && !Toolkit::HasFlag(modifiers, Keys::Shift) && itemStillValid() &&
                Library().SelectedObjectSet().Count() > 1 && item->MediaObject() &&
                Library().IsSelected(item->MediaObject().get()) && IsOnFrontTable(item) && m_selectObjectOnCursorMove)
                m_selection->SelectOneItem(item);
        }
        // ItemClicked is raised for either button; the popup string only for the left one.
        if (itemStillValid()) {
            GridView3DItemClickedEventArgs args(item);
            OnItemClicked(args);
        }
        if (left && itemStillValid()) ShowPopupString(item, point);
        if (!StillUsable(alive)) return;
        // A handler replaced the pressed item, so the click no longer counts as a rotate and the
        // table-group flag is reset.
        if (m_itemAtMouseDownPosition != item) {
            clicked = nullptr;
            m_itemAtMouseDownPositionClearedOnTableGroupChanged = false;
        }
        m_itemAtMouseDownPosition = nullptr;
    } else if (m_itemAtMouseDownPositionClearedOnTableGroupChanged) {
        m_itemAtMouseDownPositionClearedOnTableGroupChanged = false;
    } else if (!control) {
        m_selection->ReleaseAllItemsSelection();
        if (!StillUsable(alive)) return;
    }
    m_dragRectangle = Toolkit::Rectangle();
    m_isDragScrolling = false;

    // A rotate needs a start point recorded by a left press on an item without Ctrl.
    if (clicked && left && !control && IsOnFrontTable(clicked) && m_mouseDownPosition != Toolkit::Point()) {
        const Toolkit::Point start = m_mouseDownPosition;
        // Reset before rotating, so a later release cannot reuse this start point.
        m_mouseDownPosition = Toolkit::Point();
        RotateObject(clicked, start, point);
        if (!StillUsable(alive)) return;
    }
    Toolkit::Control::OnMouseUp(e);
    if (!StillUsable(alive)) return;
    // The context menu opens only on a right release that did not end a drag-out, and only after
    // the base handler ran.
    if (e.Button() == MouseButtons::Right && m_contextMenuStrip && !draggedOut) m_contextMenuStrip->Show(*this, point);
}

void GridView3D::RotateObject(Host::GridView3DItem* item, Toolkit::Point start, Toolkit::Point end) {
    const Toolkit::Rectangle rectangle = GetItemScreenRectangle(item);
    // Resolve returns no direction for a stroke that is not a rotate, and then no event is raised.
    if (const auto direction = RotateGesture::Resolve(rectangle, start, end)) {
        ItemRotateEventArgs args(*direction);
        OnItemRotate(args);
    }
}

void GridView3D::OnMouseDoubleClick(Toolkit::MouseEventArgs& e) {
    // A double-click on empty space raises nothing.
    if (Host::GridView3DItem* item = GetItemAt(e.Location())) {
        GridView3DItemClickedEventArgs args(item);
        OnItemDoubleClicked(args);
    }
}

void GridView3D::OnMouseWheel(Toolkit::MouseEventArgs& e) {
    const auto alive = m_life.alive;
    ClosePopupString();
    // Without Alt the wheel scrolls rows: lines = delta × scroll lines ÷ wheel delta. For 120, 3
    // and 120 this gives 3, so the view scrolls 3 cells up (−3). A 20-unit delta rounds to 0 and
    // scrolls nothing.
    if (!Toolkit::HasFlag(ModifierKeys(), Keys::Alt)) {
        const int lines = (e.Delta() * Toolkit::SystemInformation::MouseWheelScrollLines()) /
                          Toolkit::SystemInformation::MouseWheelScrollDelta();
        m_controller->ScrollCells(0, -lines);
        if (!StillUsable(alive)) return;
        Toolkit::Control::OnMouseWheel(e);
        return;
    }
    // A wheel turns several notches in quick succession; a depth step per notch would race through
    // the stack, so notches too close to the last processed one are dropped.
    if (m_lastMouseWheelEventProcessTime &&
        Toolkit::Clock::Now() - *m_lastMouseWheelEventProcessTime < s_ignoreMouseWheelEventTime) {
        return;
    }
    // One depth step per accepted notch: positive delta goes deeper, negative goes back, zero does
    // nothing.
    m_controller->ScrollZ((e.Delta() > 0) - (e.Delta() < 0));
    if (!StillUsable(alive)) return;
    Toolkit::Control::OnMouseWheel(e);
    if (!StillUsable(alive)) return;
    // The time is stored only for a processed notch, so dropped notches do not extend the quiet
    // window.
    m_lastMouseWheelEventProcessTime = Toolkit::Clock::Now();
}

void GridView3D::OnMouseWheelHorizontal(Toolkit::MouseEventArgs& e) {
    const auto alive = m_life.alive;
    ClosePopupString();
    // Same arithmetic as the vertical wheel; a positive delta scrolls columns to the right.
    const int columns = (e.Delta() * Toolkit::SystemInformation::MouseWheelScrollLines()) /
                        Toolkit::SystemInformation::MouseWheelScrollDelta();
    m_controller->ScrollCells(columns, 0);
    if (!StillUsable(alive)) return;
    Toolkit::Control::OnMouseWheelHorizontal(e);
}

void GridView3D::OnGotFocus(Toolkit::EventArgs&) {
    // Gaining focus shows the key cursor if there is a front table; the camera update redraws the
    // view.
    UpdateCursorVisibility();
    UpdateCamera();
}

void GridView3D::OnLostFocus(Toolkit::EventArgs&) {
    // Losing focus hides the key cursor.
    UpdateCursorVisibility();
    UpdateCamera();
}

// ---------------------------------------------------------------------------------------------
// Keys

bool GridView3D::IsInputKey(Keys keyData) {
    const int value = static_cast<int>(keyData);
    // Relies on the arrow key codes being contiguous from Left to Down. Arrows with and without
    // Shift, and Alt alone, are claimed as input keys so they reach OnKeyDown.
    if (value >= static_cast<int>(Keys::Left) && value <= static_cast<int>(Keys::Down)) return true;
    if (value >= static_cast<int>(Keys::Left | Keys::Shift) && value <= static_cast<int>(Keys::Down | Keys::Shift)) return true;
    if (keyData == Keys::Alt) return true;
    return Toolkit::Control::IsInputKey(keyData);
}

bool GridView3D::ProcessCmdKey(Keys keyData) {
    if (m_controller) {
        // The scope restores InstantMoves at every return below.
        InstantMovesWhileRepeating instant(*m_controller, IsKeyAutoRepeat(), m_life.alive);
        if (keyData == (Keys::Alt | Keys::PageUp)) {
            ClosePopupString();
            // Alt+PageUp goes one table deeper, Alt+PageDown one back; Alt+End and Alt+Home jump
            // to the last and first table.
            m_controller->ScrollZ(1);
            return true;
        }
        if (keyData == (Keys::Alt | Keys::PageDown)) {
            ClosePopupString();
            m_controller->ScrollZ(-1);
            return true;
        }
        if (keyData == (Keys::Alt | Keys::End)) {
            ClosePopupString();
            m_controller->JumpToEndTable();
            return true;
        }
        if (keyData == (Keys::Alt | Keys::Home)) {
            ClosePopupString();
            m_controller->BringTableToFront(0);
            return true;
        }
    }
    return Toolkit::Control::ProcessCmdKey(keyData);
}

void GridView3D::OnKeyDown(Toolkit::KeyEventArgs& e) {
    GridView3DSelection::Change change(*m_selection);
    // The scope covers every case of the switch; the previous setting is restored when the handler
    // returns.
    InstantMovesWhileRepeating instant(*m_controller, e.IsAutoRepeat(), m_life.alive);
    const Keys modifiers = e.Modifiers();
    switch (e.KeyCode()) {
        case Keys::Left:
        case Keys::Up:
        case Keys::Right:
        case Keys::Down: {
            const Keys code = e.KeyCode();
            // Left gives (−1, 0), Right (1, 0), Up (0, −1), Down (0, 1).
            const Toolkit::Point amount(code == Keys::Left ? -1 : code == Keys::Right ? 1 : 0,
                                        code == Keys::Up ? -1 : code == Keys::Down ? 1 : 0);
            ClosePopupString();
            MoveKeyCursor(amount, modifiers);
            e.SetHandled(true);
            break;
        }
        case Keys::PageUp:
            ClosePopupString();
            // PageUp and PageDown scroll the camera by one page vertically.
            m_controller->ScrollY(-1);
            e.SetHandled(true);
            break;
        case Keys::PageDown:
            ClosePopupString();
            m_controller->ScrollY(1);
            e.SetHandled(true);
            break;
        case Keys::Apps:
            // The Apps key toggles the main menu's drop-down.
            ClosePopupString();
            if (m_mainMenuStrip) {
                if (m_mainMenuStrip->IsOnDropDown()) m_mainMenuStrip->HideDropDown();
                else m_mainMenuStrip->ShowDropDown();
            }
            e.SetHandled(true);
            break;
        case Keys::Space:
            // Space and Enter are not marked handled.
            ChangeItemSelectionOnKeyCursor(modifiers);
            break;
        case Keys::Enter:
            if (Host::GridView3DItem* item = GetItemOnKeyCursor()) {
                GridView3DItemClickedEventArgs args(item);
                OnItemDoubleClicked(args);
            }
            break;
        case Keys::A:
            // Ctrl+A selects every item on the front table; A without Ctrl does nothing here.
            if (Toolkit::HasFlag(modifiers, Keys::Control)) m_selection->SelectAllItemsOnFrontTable();
            break;
        default:
            // Any other key goes to the base handler.
            Toolkit::Control::OnKeyDown(e);
            break;
    }
}

void GridView3D::OnKeyUp(Toolkit::KeyEventArgs& e) {
    // Releasing Alt would otherwise activate the window's menu.
    if (e.KeyCode() == Keys::Menu) e.SetHandled(true);
    Toolkit::Control::OnKeyUp(e);
}

}  // namespace CommonControls
