#pragma once
// The navigation controller: owns the front table and moves the camera over it and through the
// depth stack.
//
// Every table stands at its home depth D*z (D = DistanceBetweenTables, z = PhysicalZPosition); the
// camera stands the focal length f in front of the front table, which is thus seen at 1:1. Tables
// in front of the front table are slid behind the camera (f + 0.2 nearer than home). Camera moves
// are clamped to the movable area of the front table and animated on the wall clock
// (PositionAnimation); after most moves the scrollable directions are recomputed and the grid
// view's Scroll event is raised ("finish").
//
// Re-entrancy. The multi-page scrolls (ScrollX/ScrollY/ScrollZ with more than one step) let the
// application process its pending messages between steps, so input handlers may call the
// controller again, attach another model or dispose the grid view meanwhile. Every step therefore
// starts from the state left by whatever ran before it, and a walk stops when its model was replaced
// or its view (or the controller itself) went away during the pump. Animations themselves pump
// nothing.
#include <cstdint>
#include <memory>

#include "CommonControls/GridView3D/CameraGeometry.h"
#include "CommonControls/GridView3D/Direction3D.h"
#include "CommonControls/GridView3D/GridView3DAnimationSettings.h"
#include "CommonControls/GridView3D/GridView3DState.h"
#include "Host/GridModel/GridView3DItem.h"
#include "Host/GridModel/GridView3DTable.h"
#include "Host/Media/MediaObjectBase.h"
#include "Toolkit/Geometry.h"
#include "Toolkit/Geometry3D.h"
#include "Toolkit/Object.h"

namespace Host {
class GridView3DTableGroup;
class GridView3DTableGroupList;
}  // namespace Host

namespace CommonControls {

class GridView3D;
class GridView3DZenfoldItem;
class GridView3DZenfoldTable;

class GridView3DController : public Toolkit::Object {
public:
    explicit GridView3DController(GridView3D& gridView);
    // A null view throws ArgumentNullException("view").
    explicit GridView3DController(GridView3D* view);
    ~GridView3DController() override;
    GridView3DController(const GridView3DController&) = delete;
    GridView3DController& operator=(const GridView3DController&) = delete;

    GridView3D& GridView() const { return *m_gridView; }

    const GridView3DAnimationSettings& AnimationSettings() const { return m_animationSettings; }
    void SetAnimationSettings(const GridView3DAnimationSettings& value) { m_animationSettings = value; }
    // While true, every move lands at once with one frame instead of animating. The grid view sets it
    // for the repeats of a held navigation key, so that they do not queue up seconds of animation.
    bool InstantMoves() const { return m_instantMoves; }
    void SetInstantMoves(bool value) { m_instantMoves = value; }

    // The table the user is looking at, or null.
    Host::GridView3DTable* FrontTable() const { return m_frontTable.Get(); }
    Direction3D ScrollableDirections() const { return m_scrollableDirections; }
    // The rectangle the camera's X and Y are clamped to (all zero without a front table).
    const MovableArea& MovableAreaOfCamera() const { return m_movableAreaOfCamera; }
    // The numbers the camera arithmetic reads from the grid view now.
    ViewMetrics Metrics() const;

    // The item under the key cursor, or null. Setting moves the key cursor onto the item: null throws
    // ArgumentNullException("value"), an item not on the front table ArgumentOutOfRangeException.
    Host::GridView3DItem* FocusedItem() const;
    void SetFocusedItem(Host::GridView3DItem* value);

    // Page the camera sideways (pages > 0: to the right) or vertically (pages > 0: down). A page that
    // passes the table's home edge stops there. Nothing at all without a front table.
    void ScrollX(int pages);
    void ScrollY(int pages);
    // Step the front table through the depth stack (indexes > 0: deeper). Stops at either end.
    void ScrollZ(int indexes);

    void JumpToStartTable();
    void JumpToEndTable();
    // tableIndex counts over all groups (GroupListIndex). A negative index (or no model) leaves no
    // front table and raises no Scroll.
    void BringTableToFront(int tableIndex);
    // Null throws ArgumentNullException("table").
    void BringTableToFront(Host::GridView3DTable* table);

    // Places the view on the object's item (or on the first table) at once, without animation.
    void JumpToInitialPosition(const Host::MediaObjectPtr& focusedObject);
    // Brings the key cursor's cell into view.
    void JumpToKeyCursorPosition();

    GridView3DState Save() const;
    // Throws InvalidOperationException("TableGroupListが一致しないと復元できない。") for a state
    // saved for another table group list; nothing changes then.
    void Restore(const GridView3DState& state);

    // Null arguments throw ArgumentNullException with the parameter's name.
    void ScrollToTable(Host::GridView3DTable* targetTable);
    void ScrollToItem(Host::GridView3DItem* targetItem);
    // sizeRatio must be finite and above 0 (ArgumentOutOfRangeException("sizeRatio")).
    void ZoomToItem(Host::GridView3DItem* targetItem, double sizeRatio);
    void ZoomOutFromItem(Host::GridView3DItem* targetItem);
    // Floats the item sizeRatio times enlarged in front of the camera; nothing for a null item.
    void MagnifyItem(Host::GridView3DItem* targetItem, double sizeRatio);
    // Returns a magnified item to its cell; nothing for a null item or one without a table.
    void ResetItemMagnification(Host::GridView3DItem* targetItem);
    // The item's centre in screen coordinates.
    Toolkit::Point GetItemInfo(Host::GridView3DItem* item) const;

    // The cells in view (label bands included).
    Toolkit::Rectangle GetVisibilityPhysicalArea() const;

    // Selection around the key cursor's item; each adds to the selection, never clears it.
    bool CanSelectRow() const;
    bool CanSelectColumn() const;
    bool CanSelectTable() const;
    bool CanSelectDepth() const;
    bool CanSelectAll() const;
    void SelectRow();
    void SelectColumn();
    void SelectTable();
    void SelectDepth();
    void SelectAll();

    // ---- library-internal ----
    // Clamps, moves the camera at once, redraws and finishes (drag-scrolling).
    void MoveCameraTo(const Toolkit::Point3D& moveTo);
    // Moves by whole cells (mouse wheel, view-area window), clamped and animated.
    void ScrollCells(int cellsX, int cellsY);
    // Re-clamps the camera for the front table and finishes (no redraw).
    void UpdateState();
    void OnGridViewSizeChanged();
    // The front table as the scene's table (null when none).
    GridView3DZenfoldTable* ZenfoldFrontTable() const;
    // The number of frames the animations drew since construction (benchmarks, diagnostics).
    std::int64_t AnimationFrameCount() const { return m_animationFrames; }

private:
    class PositioningMark;

    // Animations (camera and table take half of Duration, items all of it).
    // The time of a move in 100-ns ticks (half of Duration when half); 0 for instant moves.
    std::int32_t AnimationTicks(bool half) const;
    void MoveCameraWithAnimation(const Toolkit::Point3D& moveTo);
    void MoveTableWithAnimation(GridView3DZenfoldTable& table, const Toolkit::Point3D& moveTo);
    void MoveItemWithAnimation(GridView3DZenfoldItem& item, const Toolkit::Point3D& moveTo);

    void UpdateCameraMovableArea(Host::GridView3DTable* frontTable);
    void AdjustCameraPosition(Toolkit::Point3D& cameraPosition) const;
    void UpdateScrollableDirections(const Toolkit::Point3D& cameraPosition);
    void UpdateScrollableDirections();
    Toolkit::Point3D GetInitialCameraPositionAt(Host::GridView3DTable& frontTable);
    Toolkit::Point3D GetCameraPositionContainPhysicalPosition(Toolkit::Point physicalPosition) const;
    Toolkit::Point3D GetCameraPositionAfterMovingCells(int cellsX, int cellsY) const;

    // Directions, then Scroll.
    void Finish();
    void OnFrontTableChanged();
    void SetFrontTable(Host::GridView3DTable* table);
    void StepForward(int count);
    void StepBackward(int count);
    void SetGroupVisible(Host::GridView3DTableGroup* group, bool visible);
    void UpdateCursorVisibility();
    void UpdateCamera();
    // Lets pending messages run. False when the controller was destroyed or its view disposed
    // meanwhile: the caller must then return without touching anything.
    [[nodiscard]] bool Pump();
    bool HasLiveView() const;
    // Whether table is a live table of the grid view's current model.
    bool IsTableOfCurrentList(const Host::GridView3DTable* table) const;
    Host::GridView3DTable* NextTable(const Host::GridView3DTable& table) const;
    Host::GridView3DTable* PreviousTable(const Host::GridView3DTable& table) const;
    Host::GridView3DItem* KeyItem() const;
    void SelectItems(const std::vector<Host::GridView3DItem*>& items);
    double TableZ(const Host::GridView3DTable& table) const;
    double HomeDepth(const Host::GridView3DTable& table) const;

    GridView3D* m_gridView;
    GridView3DAnimationSettings m_animationSettings;
    bool m_instantMoves = false;
    Host::GridView3DTableLink m_frontTable;
    MovableArea m_movableAreaOfCamera;
    Direction3D m_scrollableDirections = Direction3D::None;
    bool m_initializingPosition = false;
    std::int64_t m_animationFrames = 0;
    // Cleared by the destructor; a pump that outlived the controller sees it.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

}  // namespace CommonControls
