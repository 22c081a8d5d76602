/*
 * Drives the camera and table placement of a 3D grid view. It pages within the front table, steps
 * through the stack of tables in depth, jumps to items and the key cursor, zooms and magnifies
 * items, selects items, and saves and restores the view. The front table is held in m_frontTable,
 * and the movable area derived from it clamps camera targets. Finish recomputes the scrollable
 * directions and raises the scroll event at the end of most operations. Multi-step operations pump
 * the message loop between steps, and because handlers may destroy the controller or the view,
 * they copy the shared m_alive flag first and recheck it and HasLiveView after every pump or
 * handler-raising call.
 */
#include "CommonControls/GridView3D/GridView3DController.h"

#include <cmath>

#include "CommonControls/GridView3D/GridView3D.h"
#include "CommonControls/GridView3D/GridView3DMemoryManager.h"
#include "CommonControls/GridView3D/GridView3DZenfoldCursor.h"
#include "CommonControls/GridView3D/GridView3DZenfoldItem.h"
#include "CommonControls/GridView3D/GridView3DZenfoldTable.h"
#include "CommonControls/GridView3D/PositionAnimation.h"
#include "Host/GridModel/GridView3DTableGroup.h"
#include "Host/GridModel/GridView3DTableGroupList.h"
#include "Host/Media/InternalMetadataClassNames.h"
#include "Host/Services/ServiceManager.h"
#include "Toolkit/Application.h"
#include "Toolkit/Exceptions.h"

namespace CommonControls {

namespace {

// Message for the ArgumentOutOfRangeException thrown by SetFocusedItem when the item is not on the
// front table.
constexpr const char* kItemNotOnFrontTable = "最前面のテーブルに含まれるアイテムしか設定できません。";
// Message for the InvalidOperationException thrown by Restore when the state belongs to another
// shared table group list.
constexpr const char* kTableGroupListMismatch = "TableGroupListが一致しないと復元できない。";

// Yields null for tables or items that are not of the zenfold kind; callers then skip any
// positioning that needs Position or SetPosition.
GridView3DZenfoldTable* AsZenfold(Host::GridView3DTable* table) { return dynamic_cast<GridView3DZenfoldTable*>(table); }
GridView3DZenfoldItem* AsZenfold(Host::GridView3DItem* item) { return dynamic_cast<GridView3DZenfoldItem*>(item); }

// Used where sizeRatio divides the focal length.
void RequireSizeRatio(double sizeRatio) {
    // The negated comparison also rejects NaN, since NaN > 0 is false; zero, negatives and
    // infinities are rejected too.
    if (!(sizeRatio > 0) || !std::isfinite(sizeRatio)) throw Toolkit::ArgumentOutOfRangeException("sizeRatio");
}

// A table reference for the span of one step, which handlers run during the step may outlive.
class TableRef {
public:
    explicit TableRef(Host::GridView3DTable* table) { m_link.Reset(table); }
    Host::GridView3DTable* Get() const { return m_link.Get(); }

private:
    Host::GridView3DTableLink m_link;
};

}  // namespace

// Marks JumpToInitialPosition for its span; a nested run restores the outer mark, and a controller
// destroyed meanwhile is left alone.
class GridView3DController::PositioningMark {
public:
    // Saves the controller's current mark so that a nested positioning run can put back the outer
    // value instead of clearing it.
    explicit PositioningMark(GridView3DController& controller)
        : m_controller(controller), m_alive(controller.m_alive), m_previous(controller.m_initializingPosition) {
        m_controller.m_initializingPosition = true;
    }
    ~PositioningMark() {
        // m_alive is shared with the controller, whose destructor sets it to false; the reference
        // m_controller is only touched while the flag is still true.
        if (*m_alive) m_controller.m_initializingPosition = m_previous;
    }
    PositioningMark(const PositioningMark&) = delete;
    PositioningMark& operator=(const PositioningMark&) = delete;

private:
    GridView3DController& m_controller;
    std::shared_ptr<bool> m_alive;
    bool m_previous;
};

// The reference form cannot be null, so unlike the pointer form it needs no check.
GridView3DController::GridView3DController(GridView3D& gridView) : m_gridView(&gridView) {}

GridView3DController::GridView3DController(GridView3D* view) : m_gridView(view) {
    if (!view) throw Toolkit::ArgumentNullException("view");
}

// Every copy of this flag held by a running operation now reads false, which is how Pump,
// OnFrontTableChanged and the stepping loops learn to stop.
GridView3DController::~GridView3DController() { *m_alive = false; }

// ---------------------------------------------------------------------------------------------
// Small helpers

ViewMetrics GridView3DController::Metrics() const {
    // FocalLength is read only from a live view; otherwise it keeps whatever default ViewMetrics
    // gives it.
    ViewMetrics m;
    const Toolkit::Size client = m_gridView->ClientSize();
    m.Width = client.Width;
    m.Height = client.Height;
    const Toolkit::SizeD cell = m_gridView->ItemAreaSize();
    m.CellWidth = cell.Width;
    m.CellHeight = cell.Height;
    m.LabelWidth = m_gridView->AxisYLabelWidth();
    m.LabelHeight = m_gridView->AxisXLabelHeight();
    if (HasLiveView()) m.FocalLength = m_gridView->Camera().FocalLength();
    return m;
}

// Camera access throughout the controller is gated on this: the view must be undisposed and still
// have a scene.
bool GridView3DController::HasLiveView() const { return !m_gridView->IsDisposed() && m_gridView->VxScene() != nullptr; }

bool GridView3DController::Pump() {
    // The flag and the view pointer are copied before DoEvents because handlers run there may
    // destroy this controller; the result tells callers whether they may still touch members.
    const std::shared_ptr<bool> alive = m_alive;
    GridView3D* view = m_gridView;
    Toolkit::Application::DoEvents();
    return *alive && !view->IsDisposed() && view->VxScene() != nullptr;
}

void GridView3DController::UpdateCamera() {
    if (HasLiveView()) m_gridView->Camera().Update();
}

// Ensures a front table left from an earlier model is not used. A null table, a table without a
// group, or a group owned by another list all give false.
bool GridView3DController::IsTableOfCurrentList(const Host::GridView3DTable* table) const {
    const Host::GridView3DTableGroupList* list = m_gridView->TableGroupList();
    return table && list && table->Group() && table->Group()->Owner() == list;
}

// Example: a distance between tables of 200 and a PhysicalZPosition of 3 give a home depth of 600.
double GridView3DController::HomeDepth(const Host::GridView3DTable& table) const {
    return m_gridView->DistanceBetweenTables() * table.PhysicalZPosition();
}

double GridView3DController::TableZ(const Host::GridView3DTable& table) const {
    // Zenfold tables report their current, possibly mid-animation depth, while other tables fall
    // back to their home depth. The const_cast is needed only because AsZenfold takes a non-const
    // pointer.
    if (auto* zenfold = AsZenfold(const_cast<Host::GridView3DTable*>(&table))) return zenfold->Position().Z;
    return HomeDepth(table);
}

GridView3DZenfoldTable* GridView3DController::ZenfoldFrontTable() const { return AsZenfold(m_frontTable.Get()); }

void GridView3DController::SetFrontTable(Host::GridView3DTable* table) { m_frontTable.Reset(table); }

// Returns the next table in the same group; otherwise it returns the first table of the first
// later non-empty group, and null at the end of the stack. Example: with groups A[a0,a1], B[],
// C[c0], NextTable(a1) skips the empty B and returns c0.
Host::GridView3DTable* GridView3DController::NextTable(const Host::GridView3DTable& table) const {
    const Host::GridView3DTableGroup* group = table.Group();
    if (!group) return nullptr;
    const auto& tables = group->Items();
    const std::size_t next = static_cast<std::size_t>(table.GroupIndex()) + 1;
    // The non-negative test keeps a GroupIndex of -1 from wrapping to index 0 through the size_t
    // addition.
    if (table.GroupIndex() >= 0 && next < tables.size()) return tables[next].get();
    const Host::GridView3DTableGroupList* list = group->Owner();
    if (!list) return nullptr;
    bool passed = false;
    for (const auto& g : list->Items()) {
        if (passed && !g->Items().empty()) return g->Items().front().get();
        if (g.get() == group) passed = true;
    }
    return nullptr;
}

Host::GridView3DTable* GridView3DController::PreviousTable(const Host::GridView3DTable& table) const {
    const Host::GridView3DTableGroup* group = table.Group();
    if (!group) return nullptr;
    const auto& tables = group->Items();
    const int index = table.GroupIndex();
    // Mirrors NextTable. An index inside the group returns its predecessor; index 0, or an index
    // past the group's size, falls through to the last table of the nearest earlier non-empty
    // group.
    if (index > 0 && static_cast<std::size_t>(index) <= tables.size()) return tables[index - 1].get();
    const Host::GridView3DTableGroupList* list = group->Owner();
    if (!list) return nullptr;
    const auto& groups = list->Items();
    bool passed = false;
    for (auto it = groups.rbegin(); it != groups.rend(); ++it) {
        if (passed && !(*it)->Items().empty()) return (*it)->Items().back().get();
        if (it->get() == group) passed = true;
    }
    return nullptr;
}

void GridView3DController::SetGroupVisible(Host::GridView3DTableGroup* group, bool visible) {
    if (!group) return;
    for (const auto& table : group->Items()) table->SetVisible(visible);
}

void GridView3DController::UpdateCursorVisibility() { m_gridView->UpdateCursorVisibility(); }

// ---------------------------------------------------------------------------------------------
// Camera placement

void GridView3DController::UpdateCameraMovableArea(Host::GridView3DTable* frontTable) {
    // Without a front table the movable area returns to its default value.
    if (!frontTable) {
        m_movableAreaOfCamera = {};
        return;
    }
    const ViewMetrics m = Metrics();
    // The area depends on the client size, the cell and label sizes, and the front table's
    // physical size. It must be recomputed whenever any of these or the front table changes.
    m_movableAreaOfCamera = CameraGeometry::ComputeMovableArea(m, CameraGeometry::TableSize(m, frontTable->PhysicalSize()));
}

void GridView3DController::AdjustCameraPosition(Toolkit::Point3D& cameraPosition) const {
    cameraPosition = CameraGeometry::Clamp(m_movableAreaOfCamera, cameraPosition);
}

void GridView3DController::UpdateScrollableDirections(const Toolkit::Point3D& cameraPosition) {
    // Planar directions come from where the camera sits in the movable area. ZMinus is added when
    // the front table is not at depth 0, and ZPlus when it lies before the last table of the last
    // group. An empty last group yields no ZPlus.
    Direction3D directions = Direction3D::None;
    Host::GridView3DTable* front = m_frontTable.Get();
    if (front) directions |= CameraGeometry::PlanarDirections(m_movableAreaOfCamera, cameraPosition);
    const Host::GridView3DTableGroupList* list = m_gridView->TableGroupList();
    if (front && list && !list->Items().empty()) {
        if (front->PhysicalZPosition() > 0) directions |= Direction3D::ZMinus;
        const auto& lastGroup = list->Items().back();
        if (!lastGroup->Items().empty() && front->PhysicalZPosition() < lastGroup->Items().back()->PhysicalZPosition()) {
            directions |= Direction3D::ZPlus;
        }
    }
    m_scrollableDirections = directions;
}

// Reads the camera position; does nothing without a live view.
void GridView3DController::UpdateScrollableDirections() {
    if (!HasLiveView()) return;
    UpdateScrollableDirections(m_gridView->Camera().Position());
}

// Moves the camera at once to the top-left position at the table's depth. It then returns the
// position that brings the key cursor's cell into view from there, or cell (0,0) when there is no
// cursor.
Toolkit::Point3D GridView3DController::GetInitialCameraPositionAt(Host::GridView3DTable& frontTable) {
    const GridView3DZenfoldCursor* cursor = m_gridView->KeyCursor();
    const Toolkit::Point cell = cursor ? cursor->PhysicalPosition() : Toolkit::Point();
    m_gridView->Camera().SetPosition(CameraGeometry::TopLeftCameraPosition(Metrics(), TableZ(frontTable)));
    return GetCameraPositionContainPhysicalPosition(cell);
}

Toolkit::Point3D GridView3DController::GetCameraPositionContainPhysicalPosition(Toolkit::Point physicalPosition) const {
    // Works from the camera's current position, so the result depends on where the camera is now.
    return CameraGeometry::ContainCell(Metrics(), m_gridView->Camera().Position(), physicalPosition);
}

Toolkit::Point3D GridView3DController::GetCameraPositionAfterMovingCells(int cellsX, int cellsY) const {
    return CameraGeometry::MoveByCells(Metrics(), m_gridView->Camera().Position(), cellsX, cellsY);
}

// Yields an empty rectangle when there is no live view.
Toolkit::Rectangle GridView3DController::GetVisibilityPhysicalArea() const {
    if (!HasLiveView()) return {};
    return CameraGeometry::VisiblePhysicalArea(Metrics(), m_gridView->Camera().Position());
}

// ---------------------------------------------------------------------------------------------
// Animations

std::int32_t GridView3DController::AnimationTicks(bool half) const {
    // When half is true, the camera and table animations get half the item duration.
    // m_instantMoves forces zero ticks for all animations.
    return m_instantMoves ? 0 : CameraGeometry::AnimationTicks(m_animationSettings.DurationMilliseconds(), half);
}

void GridView3DController::MoveCameraWithAnimation(const Toolkit::Point3D& moveTo) {
    if (!HasLiveView()) return;
    ViewCamera& camera = m_gridView->Camera();
    // Runs from the current camera position to moveTo, setting the camera each frame and updating
    // it; the value Run returns accumulates in m_animationFrames.
    m_animationFrames += PositionAnimation::Run(
        camera.Position(), moveTo, AnimationTicks(true),
        [&camera](const Toolkit::Point3D& p) { camera.SetPosition(p); }, [&camera] { camera.Update(); });
}

void GridView3DController::MoveTableWithAnimation(GridView3DZenfoldTable& table, const Toolkit::Point3D& moveTo) {
    if (!HasLiveView()) return;
    ViewCamera& camera = m_gridView->Camera();
    // The table's frames are redrawn through the camera's Update, so the whole scene refreshes as
    // the table moves.
    m_animationFrames += PositionAnimation::Run(
        table.Position(), moveTo, AnimationTicks(true),
        [&table](const Toolkit::Point3D& p) { table.SetPosition(p); }, [&camera] { camera.Update(); });
}

void GridView3DController::MoveItemWithAnimation(GridView3DZenfoldItem& item, const Toolkit::Point3D& moveTo) {
    if (!HasLiveView()) return;
    ViewCamera& camera = m_gridView->Camera();
    // Items animate over the full duration, while camera and table moves take half.
    m_animationFrames += PositionAnimation::Run(
        item.Position(), moveTo, AnimationTicks(false),
        [&item](const Toolkit::Point3D& p) { item.SetPosition(p); }, [&camera] { camera.Update(); });
}

// ---------------------------------------------------------------------------------------------
// Finishing and the front table

void GridView3DController::Finish() {
    // Directions are reread from the camera before the event, so handlers see up-to-date scroll
    // state.
    UpdateScrollableDirections();
    m_gridView->RaiseScrollEvent();
}

void GridView3DController::OnFrontTableChanged() {
    const std::shared_ptr<bool> alive = m_alive;
    // Releasing images may run further code, so the alive flag is checked before the cursor is
    // touched.
    m_gridView->MemoryManager().ReleaseNotVisibleItemImage();
    if (!*alive || !m_gridView->KeyCursor()) return;
    const bool wasVisible = m_gridView->KeyCursor()->Visible();
    // Moving the cursor to the new table may raise its position event, whose handlers may do
    // anything; look everything up again afterwards.
    m_gridView->KeyCursorController().SetTable(m_frontTable.Get());
    if (!*alive || !HasLiveView() || !m_gridView->KeyCursor()) return;
    UpdateCursorVisibility();
    // The camera is redrawn only when the cursor's visibility flipped. It is skipped during
    // JumpToInitialPosition, which updates the camera itself at the end.
    if (m_gridView->KeyCursor()->Visible() != wasVisible && !m_initializingPosition) UpdateCamera();
}

// Places the camera without animation after clamping it. It then performs the same two steps as
// Finish, but using the camera's actual position.
void GridView3DController::MoveCameraTo(const Toolkit::Point3D& moveTo) {
    if (!HasLiveView()) return;
    Toolkit::Point3D p = moveTo;
    AdjustCameraPosition(p);
    ViewCamera& camera = m_gridView->Camera();
    camera.SetPosition(p);
    camera.Update();
    UpdateScrollableDirections(camera.Position());
    m_gridView->RaiseScrollEvent();
}

// ---------------------------------------------------------------------------------------------
// Paging

void GridView3DController::ScrollX(int pages) {
    if (!m_frontTable.Get() || !HasLiveView()) return;
    // Moves pages toward zero. Example: pages = 3 gives step -1 and up to three animated pages
    // with two pumps between them; pages = -2 pages back twice.
    const int step = pages >= 0 ? -1 : 1;
    while (pages != 0) {
        if (!m_frontTable.Get()) break;  // cleared by something that ran during the last pump
        Toolkit::Point3D p = m_gridView->Camera().Position();
        const Toolkit::Point3D before = p;
        // A positive page count pages forward, a negative one pages backward.
        p.X = CameraGeometry::PageX(Metrics(), p.X, pages > 0);
        AdjustCameraPosition(p);
        MoveCameraWithAnimation(p);
        pages += step;
        // At the limit every further page would repeat this one; spare the user the pumps.
        if (p == before) break;
        // There is no pump after the last page. If the pump reports the controller or view gone,
        // the method returns without Finish, because members may no longer be valid.
        if (pages != 0 && !Pump()) return;
    }
    Finish();
}

void GridView3DController::ScrollY(int pages) {
    if (!m_frontTable.Get() || !HasLiveView()) return;
    const int step = pages >= 0 ? -1 : 1;
    while (pages != 0) {
        if (!m_frontTable.Get()) break;
        Toolkit::Point3D p = m_gridView->Camera().Position();
        const Toolkit::Point3D before = p;
        p.Y = CameraGeometry::PageY(Metrics(), p.Y, pages > 0);
        AdjustCameraPosition(p);
        MoveCameraWithAnimation(p);
        pages += step;
        if (p == before) break;
        if (pages != 0 && !Pump()) return;
    }
    Finish();
}

// A single animated move by whole cells, clamped to the movable area.
void GridView3DController::ScrollCells(int cellsX, int cellsY) {
    if (!HasLiveView()) return;
    Toolkit::Point3D p = GetCameraPositionAfterMovingCells(cellsX, cellsY);
    AdjustCameraPosition(p);
    MoveCameraWithAnimation(p);
    Finish();
}

// ---------------------------------------------------------------------------------------------
// Depth

void GridView3DController::ScrollZ(int indexes) {
    // A front table left over from a model that has since been replaced cannot be stepped from.
    if (!m_gridView->TableGroupList() || !IsTableOfCurrentList(m_frontTable.Get()) || !HasLiveView()) return;
    // The alive flag is copied before stepping because pumps and cursor handlers inside the steps
    // may destroy the controller.
    const std::shared_ptr<bool> alive = m_alive;
    if (indexes > 0) StepForward(indexes);
    // Negating INT32_MIN would overflow, so it maps to INT32_MAX, which simply steps until the
    // first table.
    if (indexes < 0) StepBackward(indexes == INT32_MIN ? INT32_MAX : -indexes);
    if (!*alive || !HasLiveView()) return;
    Finish();
}

void GridView3DController::StepForward(int count) {
    const std::shared_ptr<bool> alive = m_alive;
    // Read once; a passed table is parked this far behind the camera's new depth.
    const double thickness = GridView3DZenfoldTable::Thickness();
    while (count > 0) {
        // Each step re-resolves the front table from the link, since the previous pump may have
        // changed or cleared it.
        TableRef oldFront(m_frontTable.Get());
        if (!IsTableOfCurrentList(oldFront.Get())) return;
        TableRef next(NextTable(*oldFront.Get()));
        if (!next.Get()) return;  // the end of the stack

        UpdateCameraMovableArea(next.Get());
        Toolkit::Point3D p = m_gridView->Camera().Position();
        // Putting the camera one focal length in front of the table puts the table on the focal
        // plane. Example: a table at Z 600 with focal length 500 gives camera Z 100.
        p.Z = TableZ(*next.Get()) - Metrics().FocalLength;
        AdjustCameraPosition(p);
        MoveCameraWithAnimation(p);

        if (m_gridView->KeyCursor()) {
            // Setting the cursor's table may raise handlers, so liveness is rechecked before the
            // view is used.
            m_gridView->KeyCursorController().SetTable(oldFront.Get());
            if (!*alive || !HasLiveView()) return;
            UpdateCursorVisibility();
        }
        if (!oldFront.Get() || !next.Get()) return;

        // The passed table slides to just behind the camera.
        if (GridView3DZenfoldTable* passed = AsZenfold(oldFront.Get())) {
            const Toolkit::Point3D at = passed->Position();
            MoveTableWithAnimation(*passed, {at.X, at.Y, p.Z - thickness});
        }

        // The front table changes only after the camera and the passed table have been animated.
        // OnFrontTableChanged then moves the cursor to the new front.
        SetFrontTable(next.Get());
        OnFrontTableChanged();
        if (!*alive || !HasLiveView() || !next.Get() || !oldFront.Get()) return;

        // Crossing into another group shows the new group, unless separators are ignored. It hides
        // the old group and redraws.
        if (next.Get()->Group() != oldFront.Get()->Group()) {
            if (!m_gridView->IgnoreTableGroupSeparator()) SetGroupVisible(next.Get()->Group(), true);
            SetGroupVisible(oldFront.Get()->Group(), false);
            UpdateCamera();
        }
        // The last step returns without pumping; ScrollZ then calls Finish.
        if (--count == 0) return;
        if (!Pump()) return;
    }
}

// Unlike StepForward, group visibility is switched before the animations, so the returning table's
// group is already shown while it slides back.
void GridView3DController::StepBackward(int count) {
    const std::shared_ptr<bool> alive = m_alive;
    while (count > 0) {
        TableRef front(m_frontTable.Get());
        if (!IsTableOfCurrentList(front.Get())) return;
        TableRef previous(PreviousTable(*front.Get()));
        if (!previous.Get()) return;  // the first table

        if (previous.Get()->Group() != front.Get()->Group()) {
            if (!m_gridView->IgnoreTableGroupSeparator()) SetGroupVisible(front.Get()->Group(), false);
            SetGroupVisible(previous.Get()->Group(), true);
        }

        // The table comes back from behind the camera to its home depth.
        if (GridView3DZenfoldTable* returning = AsZenfold(previous.Get())) {
            const Toolkit::Point3D at = returning->Position();
            // The table returns from behind the camera to its home depth, not to its current Z.
            MoveTableWithAnimation(*returning, {at.X, at.Y, HomeDepth(*returning)});
        }

        // The area and camera target are computed for the previous table, which then becomes the
        // front table.
        UpdateCameraMovableArea(previous.Get());
        Toolkit::Point3D p = m_gridView->Camera().Position();
        p.Z = TableZ(*previous.Get()) - Metrics().FocalLength;
        AdjustCameraPosition(p);
        MoveCameraWithAnimation(p);

        SetFrontTable(previous.Get());
        OnFrontTableChanged();
        if (!*alive || !HasLiveView()) return;

        if (--count == 0) return;
        if (!Pump()) return;
    }
}

// Places every table at once, without animation. A missing list, a negative index or no live view
// clears the front table.
void GridView3DController::BringTableToFront(int tableIndex) {
    Host::GridView3DTableGroupList* list = m_gridView->TableGroupList();
    if (!list || tableIndex < 0 || !HasLiveView()) {
        SetFrontTable(nullptr);
        OnFrontTableChanged();
        return;
    }
    const std::shared_ptr<bool> alive = m_alive;
    const ViewMetrics m = Metrics();
    // Example: focal length 500 and thickness 10 put each table before the target 510 in front of
    // its home depth, which is behind the camera once the camera sits 500 in front of the target.
    const double behindCamera = m.FocalLength + GridView3DZenfoldTable::Thickness();
    const bool ignoreSeparators = m_gridView->IgnoreTableGroupSeparator();
    ViewCamera& camera = m_gridView->Camera();
    bool matched = false;

    for (const auto& group : list->Items()) {
        bool frontInGroup = false;
        for (const auto& table : group->Items()) {
            GridView3DZenfoldTable* zenfold = AsZenfold(table.get());
            if (zenfold) {
                Toolkit::Point3D at = zenfold->Position();
                // Every zenfold table is first reset to its home depth, so earlier animations
                // leave no stale Z.
                at.Z = HomeDepth(*table);
                // Tables in front of the new front table wait behind the camera.
                if (table->GroupListIndex() < tableIndex) at.Z -= behindCamera;
                zenfold->SetPosition(at);
            }
            // The camera is placed immediately at the matching table, clamped to that table's new
            // movable area.
            if (table->GroupListIndex() == tableIndex) {
                SetFrontTable(table.get());
                matched = true;
                frontInGroup = true;
                UpdateCameraMovableArea(table.get());
                Toolkit::Point3D p = camera.Position();
                p.Z = TableZ(*table) - m.FocalLength;
                AdjustCameraPosition(p);
                camera.SetPosition(p);
            }
        }
        // With separators ignored the stack reads as one run: groups are shown once a front table
        // exists. Otherwise only the front table's group is.
        SetGroupVisible(group.get(), ignoreSeparators ? m_frontTable.Get() != nullptr : frontInGroup);
    }
    // An index past the end of the stack leaves no front table.
    if (!matched) SetFrontTable(nullptr);

    OnFrontTableChanged();
    if (!*alive || !HasLiveView()) return;
    // The redraw is skipped while JumpToInitialPosition runs, since it updates the camera itself,
    // and while the view is restoring state.
    if (!m_initializingPosition && !m_gridView->RestoringState()) UpdateCamera();
    Finish();
}

void GridView3DController::BringTableToFront(Host::GridView3DTable* table) {
    if (!table) throw Toolkit::ArgumentNullException("table");
    BringTableToFront(table->GroupListIndex());
}

void GridView3DController::JumpToStartTable() { BringTableToFront(0); }

// Index 0 is used when there is no list or every group is empty.
void GridView3DController::JumpToEndTable() {
    // The last table of the stack; when the last group is empty, the last table there is at all.
    int index = 0;
    if (const Host::GridView3DTableGroupList* list = m_gridView->TableGroupList()) {
        const auto& groups = list->Items();
        for (auto it = groups.rbegin(); it != groups.rend(); ++it) {
            if (!(*it)->Items().empty()) {
                index = (*it)->Items().back()->GroupListIndex();
                break;
            }
        }
    }
    BringTableToFront(index);
}

void GridView3DController::ScrollToTable(Host::GridView3DTable* targetTable) {
    if (!targetTable) throw Toolkit::ArgumentNullException("targetTable");
    const Host::GridView3DTable* front = m_frontTable.Get();
    // Steps by the difference in group list indexes. Example: a front at index 2 and a target at 5
    // give ScrollZ(3), three forward steps.
    ScrollZ(front ? targetTable->GroupListIndex() - front->GroupListIndex() : targetTable->GroupListIndex());
}

// ---------------------------------------------------------------------------------------------
// Positioning on items and the key cursor

void GridView3DController::JumpToInitialPosition(const Host::MediaObjectPtr& focusedObject) {
    // The mark keeps camera placement immediate, without animation or Finish, during everything
    // called from here, including JumpToKeyCursorPosition run from the cursor's event.
    if (!HasLiveView()) return;
    const std::shared_ptr<bool> alive = m_alive;
    PositioningMark mark(*this);

    Host::GridView3DItem* item = m_gridView->GetItem(focusedObject.get());
    const bool found = item != nullptr;
    if (!found) {
        // Without a matching item, the first table comes to the front and the cursor is
        // initialised there.
        BringTableToFront(0);
        if (!*alive || !HasLiveView()) return;
        m_gridView->KeyCursorController().InitializeCursor();
    } else {
        const Toolkit::Point cell = item->PhysicalPosition();
        // The cell is read before BringTableToFront, whose handlers may change the item.
        BringTableToFront(item->OwnerTable()->GroupListIndex());
        if (!*alive || !HasLiveView()) return;
        // The cursor's position event makes the grid view call JumpToKeyCursorPosition, which places
        // the camera at once while this mark is set.
        m_gridView->KeyCursorController().MoveToPhysicalPosition(cell);
        // A cursor already standing on that cell raises no event, and the cell would stay wherever
        // the table's placement left it. Placing the camera here too costs nothing when the
        // handler already did (the cell is then in view and the position does not change).
        if (!*alive || !HasLiveView()) return;
        JumpToKeyCursorPosition();
    }
    if (!*alive || !HasLiveView()) return;

    ViewCamera& camera = m_gridView->Camera();
    if (Host::GridView3DTable* front = m_frontTable.Get()) {
        // A found item keeps the camera where the cursor placement left it. Otherwise the camera
        // goes to the front table's top-left, adjusted to contain the cursor cell.
        Toolkit::Point3D p = found ? camera.Position() : GetInitialCameraPositionAt(*front);
        AdjustCameraPosition(p);
        camera.SetPosition(p);
        camera.Update();
        Finish();
    } else {
        // Without a front table, the scene is only redrawn and the movable area is cleared.
        camera.Update();
        UpdateCameraMovableArea(nullptr);
        Finish();
    }
}

void GridView3DController::JumpToKeyCursorPosition() {
    if (!HasLiveView()) return;
    const GridView3DZenfoldCursor* cursor = m_gridView->KeyCursor();
    if (!cursor) return;
    Toolkit::Point3D p = GetCameraPositionContainPhysicalPosition(cursor->PhysicalPosition());
    // A view smaller than a cell (or than its labels) cannot contain the cell; it shows what it can
    // of it from within the movable area instead of leaving the table.
    AdjustCameraPosition(p);
    // During initial positioning the camera is set directly. There is no animation, Finish or
    // Update, because JumpToInitialPosition does them once at the end.
    if (m_initializingPosition) {
        m_gridView->Camera().SetPosition(p);
        return;
    }
    const std::shared_ptr<bool> alive = m_alive;
    MoveCameraWithAnimation(p);
    Finish();
    // Finish raises the scroll event, whose handlers may destroy the controller.
    if (!*alive) return;
    UpdateCamera();
}

void GridView3DController::ScrollToItem(Host::GridView3DItem* targetItem) {
    if (!targetItem) throw Toolkit::ArgumentNullException("targetItem");
    GridView3DZenfoldItem* item = AsZenfold(targetItem);
    if (!item || !HasLiveView()) return;
    // ContainItem works from the camera's current position and the item's cell and 3D position.
    // This path does not clamp the camera and does not call Finish.
    const Toolkit::Point3D p = CameraGeometry::ContainItem(Metrics(), m_gridView->Camera().Position(),
                                                           item->PhysicalPosition(), item->Position());
    MoveCameraWithAnimation(p);
}

void GridView3DController::ZoomToItem(Host::GridView3DItem* targetItem, double sizeRatio) {
    if (!targetItem) throw Toolkit::ArgumentNullException("targetItem");
    RequireSizeRatio(sizeRatio);
    GridView3DZenfoldItem* item = AsZenfold(targetItem);
    if (!item || !HasLiveView()) return;
    const Toolkit::Point3D at = item->Position();
    // The camera goes onto the item's X and Y, focal length divided by sizeRatio in front of it.
    // Example: focal length 500 and sizeRatio 2 give a distance of 250.
    MoveCameraWithAnimation({at.X, at.Y, at.Z - Metrics().FocalLength / sizeRatio});
}

void GridView3DController::ZoomOutFromItem(Host::GridView3DItem* targetItem) {
    if (!targetItem) throw Toolkit::ArgumentNullException("targetItem");
    GridView3DZenfoldItem* item = AsZenfold(targetItem);
    if (!item || !item->OwnerTable() || !HasLiveView()) return;
    const Toolkit::Point3D at = item->Position();
    // Returns the camera to the owner table's viewing depth, centred on the item but clamped to
    // the movable area.
    Toolkit::Point3D p{at.X, at.Y, TableZ(*item->OwnerTable()) - Metrics().FocalLength};
    AdjustCameraPosition(p);
    MoveCameraWithAnimation(p);
}

void GridView3DController::MagnifyItem(Host::GridView3DItem* targetItem, double sizeRatio) {
    // A null item is ignored here rather than rejected, though sizeRatio is still validated.
    if (!targetItem) return;
    RequireSizeRatio(sizeRatio);
    GridView3DZenfoldItem* item = AsZenfold(targetItem);
    if (!item || !HasLiveView()) return;
    const Toolkit::Rectangle t = m_gridView->ItemThumbnailBounds();
    const double h = m_gridView->ItemSize().Y;
    const Toolkit::Point3D camera = m_gridView->Camera().Position();
    // The picture's centre goes onto the line of sight, sizeRatio times nearer than the focal plane.
    MoveItemWithAnimation(*item, {camera.X, camera.Y + ((t.Bottom() + t.Top()) - h) * 0.5,
                                  camera.Z + Metrics().FocalLength / sizeRatio});
}

void GridView3DController::ResetItemMagnification(Host::GridView3DItem* targetItem) {
    if (!targetItem || !targetItem->OwnerTable() || !HasLiveView()) return;
    GridView3DZenfoldItem* item = AsZenfold(targetItem);
    GridView3DZenfoldTable* table = AsZenfold(targetItem->OwnerTable());
    if (!item || !table) return;
    // The item returns to the position its table computes for it.
    MoveItemWithAnimation(*item, table->GetItemPosition(*item));
}

Toolkit::Point GridView3DController::GetItemInfo(Host::GridView3DItem* item) const {
    if (!item) throw Toolkit::ArgumentNullException("item");
    GridView3DZenfoldItem* zenfold = AsZenfold(item);
    // Non-zenfold items, or a missing live view, yield the screen point of the client origin.
    if (!zenfold || !HasLiveView()) return m_gridView->PointToScreen({});
    const ViewMetrics m = Metrics();
    const Toolkit::Point3D at = zenfold->Position();
    const Toolkit::Point3D camera = m_gridView->Camera().Position();
    // Y is flipped because scene Y grows upward while client Y grows downward. Example: width 800,
    // item X 150 and camera X 100 give client X 400 + 50 = 450.
    const Toolkit::Point client(CameraGeometry::TruncateToInt(m.HalfWidth() + at.X - camera.X),
                                CameraGeometry::TruncateToInt(m.HalfHeight() + camera.Y - at.Y));
    return m_gridView->PointToScreen(client);
}

// ---------------------------------------------------------------------------------------------
// Key cursor item and selection

Host::GridView3DItem* GridView3DController::KeyItem() const { return m_gridView->GetItemOnKeyCursor(); }

// The focused item is the item under the key cursor.
Host::GridView3DItem* GridView3DController::FocusedItem() const { return KeyItem(); }

void GridView3DController::SetFocusedItem(Host::GridView3DItem* value) {
    if (!value) throw Toolkit::ArgumentNullException("value");
    Host::GridView3DTable* front = m_frontTable.Get();
    // Only items on the current front table are accepted; with no front table, every item is
    // rejected.
    if (!front || value->OwnerTable() != front) throw Toolkit::ArgumentOutOfRangeException("value", kItemNotOnFrontTable);
    GridView3DZenfoldCursor* cursor = m_gridView->KeyCursor();
    if (!cursor) return;
    const Toolkit::Point cell = value->PhysicalPosition();
    if (cursor->Table() != front) cursor->SetTable(front);
    // KeyCursor is read again after SetTable, and nothing is moved if the view no longer has a
    // cursor.
    if (GridView3DZenfoldCursor* current = m_gridView->KeyCursor()) current->SetPhysicalPosition(cell);
}

bool GridView3DController::CanSelectTable() const {
    const Host::GridView3DItem* item = KeyItem();
    return item && item->OwnerTable();
}

// Select-all needs the same key item with an owner table as select-table.
bool GridView3DController::CanSelectAll() const { return CanSelectTable(); }

bool GridView3DController::CanSelectRow() const {
    const Host::GridView3DItem* item = KeyItem();
    if (!item || !item->OwnerTable()) return false;
    const int y = item->PhysicalPosition().Y;
    // A row is selectable only when the cursor's Y lies inside the table's physical height.
    return 0 <= y && y < item->OwnerTable()->PhysicalSize().Height;
}

bool GridView3DController::CanSelectColumn() const {
    const Host::GridView3DItem* item = KeyItem();
    if (!item || !item->OwnerTable()) return false;
    const int x = item->PhysicalPosition().X;
    return 0 <= x && x < item->OwnerTable()->PhysicalSize().Width;
}

// Depth selection needs the cursor cell to be inside the table on both axes.
bool GridView3DController::CanSelectDepth() const { return CanSelectRow() && CanSelectColumn(); }

void GridView3DController::SelectItems(const std::vector<Host::GridView3DItem*>& items) {
    // Take the objects first: selection handlers run inside the loop and may rebuild the model.
    std::vector<Host::MediaObjectPtr> objects;
    objects.reserve(items.size());
    for (const Host::GridView3DItem* item : items) {
        if (item && item->MediaObject()) objects.push_back(item->MediaObject());
    }
    const std::shared_ptr<bool> alive = m_alive;
    for (const Host::MediaObjectPtr& object : objects) {
        // Each object's cached visual metadata is removed before the object is selected in the
        // active object library.
        object->RemoveMetadata(Host::InternalMetadataClassNames::GridView3DItemVisualCache);
        Host::ServiceManager::ActiveService().ObjectLibrary().Select(object);
    }
    // The redraw happens only if the controller survived the selection handlers.
    if (*alive) UpdateCamera();
}

void GridView3DController::SelectRow() {
    if (!CanSelectRow()) return;
    Host::GridView3DItem* item = KeyItem();
    SelectItems(item->OwnerTable()->FindItemsAtLogicalYByPhysical(item->PhysicalPosition().Y));
}

void GridView3DController::SelectColumn() {
    if (!CanSelectColumn()) return;
    Host::GridView3DItem* item = KeyItem();
    SelectItems(item->OwnerTable()->FindItemsAtLogicalXByPhysical(item->PhysicalPosition().X));
}

void GridView3DController::SelectTable() {
    Host::GridView3DItem* item = KeyItem();
    if (!item || !item->OwnerTable()) return;
    std::vector<Host::GridView3DItem*> items;
    for (const auto& each : item->OwnerTable()->Items()) items.push_back(each.get());
    SelectItems(items);
}

void GridView3DController::SelectDepth() {
    if (!CanSelectDepth()) return;
    Host::GridView3DItem* item = KeyItem();
    const Host::GridView3DTable* owner = item->OwnerTable();
    std::vector<Host::GridView3DItem*> items;
    if (const Host::GridView3DTableGroup* group = owner->Group()) {
        // Collects the items at the cursor's cell on the tables the owner's group returns for the
        // rear of its depth.
        for (Host::GridView3DTable* table : group->FindTablesRearOfLogicalZByPhysical(owner->PhysicalZPosition())) {
            for (Host::GridView3DItem* each : table->FindItemsAtLogicalXYByPhysical(item->PhysicalPosition())) {
                items.push_back(each);
            }
        }
    }
    SelectItems(items);
}

void GridView3DController::SelectAll() {
    Host::GridView3DItem* item = KeyItem();
    // A key item is required even though the selection then spans every table of the list.
    if (!item || !item->OwnerTable()) return;
    std::vector<Host::GridView3DItem*> items;
    if (const Host::GridView3DTableGroupList* list = m_gridView->TableGroupList()) {
        for (Host::GridView3DTable* table : list->AllTables()) {
            for (const auto& each : table->Items()) items.push_back(each.get());
        }
    }
    SelectItems(items);
}

// ---------------------------------------------------------------------------------------------
// State

GridView3DState GridView3DController::Save() const {
    // Without a live view the state records the default camera point.
    const Toolkit::Point3D camera = HasLiveView() ? m_gridView->Camera().Position() : Toolkit::Point3D();
    return GridView3DState(m_gridView->SharedTableGroupList(), ZenfoldFrontTable(), camera);
}

void GridView3DController::Restore(const GridView3DState& state) {
    // The list check comes before the live-view check, so a mismatched state throws even without a
    // scene.
    if (!state.IsStateOf(m_gridView->SharedTableGroupList())) throw Toolkit::InvalidOperationException(kTableGroupListMismatch);
    if (!HasLiveView()) return;
    const std::shared_ptr<bool> alive = m_alive;
    if (GridView3DZenfoldTable* front = state.FrontTable()) {
        BringTableToFront(front->GroupListIndex());
        if (!*alive || !HasLiveView()) return;
    }
    ViewCamera& camera = m_gridView->Camera();
    // The saved camera position is applied unclamped after BringTableToFront has placed the
    // camera.
    camera.SetPosition(state.CameraPosition());
    camera.Update();
}

// Re-derives the movable area from the current front table and clamps the camera into it. Finish
// then refreshes the directions and raises the scroll event.
void GridView3DController::UpdateState() {
    if (!HasLiveView()) return;
    UpdateCameraMovableArea(m_frontTable.Get());
    ViewCamera& camera = m_gridView->Camera();
    Toolkit::Point3D p = camera.Position();
    AdjustCameraPosition(p);
    camera.SetPosition(p);
    Finish();
}

void GridView3DController::OnGridViewSizeChanged() {
    if (!HasLiveView()) return;
    ViewCamera& camera = m_gridView->Camera();
    if (Host::GridView3DTable* front = m_frontTable.Get()) {
        // The movable area depends on the client size, so it is recomputed and the camera is
        // clamped again.
        UpdateCameraMovableArea(front);
        Toolkit::Point3D p = camera.Position();
        AdjustCameraPosition(p);
        camera.SetPosition(p);
    }
    camera.Update();
    UpdateScrollableDirections();
    // The scroll event is raised only when a table group list exists.
    if (m_gridView->TableGroupList()) m_gridView->RaiseScrollEvent();
}

}  // namespace CommonControls
