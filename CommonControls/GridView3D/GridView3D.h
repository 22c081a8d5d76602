#pragma once
// The 3D thumbnail grid: the host's grid model shown as tables standing one behind another in
// depth, seen through a perspective camera.
//
// Life of a view: construct (settings, scene, screen, camera, key cursor, controller, memory manager),
// CreateTableGroupList() and let the host fill it (the model calls back CreateTable / CreateItem /
// CreateAxisLabel), AttachTableGroupList(list), then position the view through the controller or
// RestoreState. Attaching another list (or null) disposes the previous model's scene adapters.
//
// Painting never goes through the usual paint path: the screen composites the scene and puts the
// frame on the window. While the view changes its scene it holds its lock; a paint arriving then
// is skipped, not delayed.
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "CommonControls/GridView3D/GridView3DAnimationSettings.h"
#include "CommonControls/GridView3D/GridView3DItemClickedEventArgs.h"
#include "CommonControls/GridView3D/GridView3DSceneContext.h"
#include "CommonControls/GridView3D/GridView3DSettings.h"
#include "CommonControls/GridView3D/GridViewMenus.h"
#include "CommonControls/GridView3D/PopupString.h"
#include "CommonControls/GridView3D/ViewCamera.h"
#include "Host/GridModel/GridView3DCursorController.h"
#include "Host/GridModel/GridView3DTableGroupList.h"
#include "Host/GridModel/GridViewState.h"
#include "Host/GridModel/IGridView3D.h"
#include "Host/GridModel/IGridView3DGroupSeparatorPresenter.h"
#include "Host/Services/ServiceManager.h"
#include "Toolkit/Control.h"
#include "Toolkit/Event.h"
#include "Toolkit/Geometry.h"
#include "Toolkit/Geometry3D.h"
#include "Toolkit/Keys.h"
#include "Toolkit/Timer.h"
#include "Zenfold/VxControl.h"
#include "Zenfold/VxScene.h"
#include "Zenfold/VxScreen.h"

namespace CommonControls {

class GridView3DController;
class GridView3DMemoryManager;
class GridView3DPopupPreview;
class GridView3DSelection;
class GridView3DZenfoldCursor;
class GridView3DZenfoldGroupSeparator;
class GridView3DZenfoldItem;

class GridView3D : public Toolkit::Control, public Host::IGridView3D {
public:
    using TableGroupListPtr = std::shared_ptr<Host::GridView3DTableGroupList>;

    GridView3D();
    ~GridView3D() override;
    using Toolkit::Control::Dispose;

    // ---- properties ----
    CommonControls::ViewCamera& Camera() const { return *m_camera; }
    GridView3DController& Controller() const { return *m_controller; }

    const std::shared_ptr<Host::IGridView3DGroupSeparatorPresenter>& GroupSeparatorPresenter() const {
        return m_groupSeparatorPresenter;
    }
    void SetGroupSeparatorPresenter(std::shared_ptr<Host::IGridView3DGroupSeparatorPresenter> value) {
        m_groupSeparatorPresenter = std::move(value);
    }

    // The look and geometry record. Null throws ArgumentNullException("value"); the new record is
    // read from the next use on, nothing is rebuilt.
    const std::shared_ptr<GridView3DSettings>& Settings() const { return m_context.Settings(); }
    void SetSettings(std::shared_ptr<GridView3DSettings> value) { m_context.SetSettings(std::move(value)); }

    const std::string& BackgroundImagePath() const { return m_backgroundImagePath; }
    // Null or empty clears the background; a path of a missing file is ignored and the old path stays.
    void SetBackgroundImagePath(const std::string& value);

    // Shown by the view itself on a right-button release (at the pointer) and on the Apps key.
    const std::shared_ptr<IContextMenuStrip>& ContextMenuStrip() const { return m_contextMenuStrip; }
    void SetContextMenuStrip(std::shared_ptr<IContextMenuStrip> value) { m_contextMenuStrip = std::move(value); }
    const std::shared_ptr<IToolStripMenuItem>& MainMenuRootMenuItem() const { return m_mainMenuStrip; }
    void SetMainMenuRootMenuItem(std::shared_ptr<IToolStripMenuItem> value) { m_mainMenuStrip = std::move(value); }

    // Whether a left click on an item opens the popup string with its texts. False closes an open one.
    bool EnableThumbnailTextInfo() const { return m_enableThumbnailTextInfo; }
    void SetEnableThumbnailTextInfo(bool value);
    // The popup preview (ItemMouseEntered / ItemMouseLeaved) runs only once the host has set the
    // start time; it starts that long after the pointer came to rest on an item and closes itself
    // after the close time. Values must be above 0 (ArgumentOutOfRangeException "Interval").
    int StartPopupPreviewTime() const;
    void SetStartPopupPreviewTime(int value);
    int ClosePopupPreviewTime() const;
    void SetClosePopupPreviewTime(int value);

    bool IgnoreTableGroupSeparator() const { return m_ignoreTableGroupSeparator; }
    void SetIgnoreTableGroupSeparator(bool value) { m_ignoreTableGroupSeparator = value; }
    bool CanDisposeThumbnailImage() const { return m_canDisposeThumbnailImage; }
    void SetCanDisposeThumbnailImage(bool value) { m_canDisposeThumbnailImage = value; }

    // How many cells fill MaximumSize's width (less the row-label column). Below 1 throws
    // ArgumentOutOfRangeException("value", "1未満は設定できない。").
    int DisplayableItemCountInXByMaximumWidth() const { return m_displayableItemCountInXByMaximumWidth; }
    void SetDisplayableItemCountInXByMaximumWidth(int value);
    // The cell size follows MaximumSize, not the current size.
    void SetMaximumSize(Toolkit::Size value) override;

    // Derived from the camera's far plane. 0 or less throws
    // ArgumentOutOfRangeException("value", "1以上を設定してください。").
    int MaximumVisibleTableCount() const;
    void SetMaximumVisibleTableCount(int value);

    // Read through to the current settings record.
    std::shared_ptr<ViewLight> TableLight() const { return Settings()->TableLight(); }
    std::shared_ptr<ViewLight> ItemLight() const { return Settings()->ItemLight(); }
    Toolkit::Color GridLineColor() const { return Settings()->GridLineColor(); }
    Toolkit::Color KeyCursorFrameColor() const { return Settings()->KeyCursorFrameColor(); }
    int KeyCursorFrameSize() const { return Settings()->KeyCursorFrameSize(); }
    int AxisLabelVisibleCount() const { return Settings()->AxisLabelVisibleCount(); }
    Toolkit::Padding ItemAreaPadding() const { return Settings()->ItemAreaPadding(); }
    double ItemHeightRatio() const { return Settings()->ItemHeightRatio(); }
    int AxisXLabelHeight() const { return Settings()->AxisXLabelHeight(); }
    int AxisYLabelWidth() const { return Settings()->AxisYLabelWidth(); }
    double DistanceBetweenTables() const { return Settings()->DistanceBetweenTables(); }
    double EmphasizedItemDrawingRatio() const { return Settings()->EmphasizedItemDrawingRatio(); }
    double EmphasizeItemNearPlane() const { return Settings()->EmphasizeItemNearPlane(); }
    double EmphasizeItemFarPlane() const { return Settings()->EmphasizeItemFarPlane(); }

    // ---- library-internal accessors ----
    static Zenfold::VxControl* VxControl();
    Zenfold::VxScene* VxScene() const { return m_scene.get(); }
    Zenfold::VxScreen* VxScreen() const { return m_screen.get(); }
    Host::GridView3DTableGroupList* TableGroupList() const { return m_tableGroupList.get(); }
    const TableGroupListPtr& SharedTableGroupList() const { return m_tableGroupList; }
    Toolkit::SizeD ItemAreaSize() const { return m_context.ItemAreaSize(); }
    Toolkit::Rectangle ItemThumbnailBounds() const { return m_context.ItemThumbnailBounds(); }
    Toolkit::Size3D ItemSize() const { return m_context.ItemSize(); }
    // What the scene adapters see of the view.
    const GridView3DSceneContext& SceneContext() const { return m_context; }
    GridView3DZenfoldCursor* KeyCursor() const { return m_keyCursor.get(); }
    Host::GridView3DCursorController& KeyCursorController() const { return *m_keyCursorController; }
    GridView3DMemoryManager& MemoryManager() const { return *m_memoryManager; }
    GridView3DSelection& Selection() const { return *m_selection; }
    bool RestoringState() const { return m_restoringState; }
    bool SelectObjectOnCursorMove() const { return m_selectObjectOnCursorMove; }
    void SetSelectObjectOnCursorMove(bool value) { m_selectObjectOnCursorMove = value; }
    // Raises Scroll with empty arguments; the controller calls it after each camera move.
    void RaiseScrollEvent();
    // True while the view changes its scene (a paint then is skipped).
    bool IsChangingScene() const { return m_sceneChanging > 0; }
    // The key cursor shows exactly while the view has the focus and there is a front table; its item
    // is ranked over its neighbours again (the cursor may have changed tables).
    void UpdateCursorVisibility();
    // Alt + wheel notches closer together than this (ms) are dropped.
    static double IgnoreMouseWheelEventTime() { return s_ignoreMouseWheelEventTime; }

    // ---- look-ups ----
    // The item drawn at the client point, or null.
    Host::GridView3DItem* GetItemAt(Toolkit::Point point) const;
    // Where the item is drawn, in client coordinates (the projection of its 3D box); empty for null.
    Toolkit::Rectangle GetItemScreenRectangle(Host::GridView3DItem* item) const;
    // The item on the key cursor's cell, or null.
    Host::GridView3DItem* GetItemOnKeyCursor() const;
    // The first item showing object on the tables counted from startTableIndex on (all groups, in
    // order); null when there is no model or no such item.
    Host::GridView3DItem* GetItem(const Host::MediaObjectBase* object, int startTableIndex = 0) const;
    static Host::GridView3DItem* GetItemAtTable(const Host::GridView3DTable* table, const Host::MediaObjectBase* object);
    // The table at that position counted over all groups; null outside or without a model.
    Host::GridView3DTable* GetTable(int tableGroupListIndex) const;

    // ---- popup string and popup preview ----
    void ShowPopupString(Host::GridView3DItem* item, Toolkit::Point clientPoint);
    void ClosePopupString();
    void ClosePopupPreviewWindow();
    // The open popup string, or null.
    PopupString* CurrentPopupString() const { return m_popupString.get(); }
    bool PopupPreviewShowing() const;

    // ---- operations ----
    // Updates the scene while holding the view's lock.
    void UpdateView();
    virtual TableGroupListPtr CreateTableGroupList();
    // Makes list the current model and builds its scene objects; null detaches.
    virtual void AttachTableGroupList(TableGroupListPtr list);
    [[deprecated("CreateTableGroupList()を利用するように変更する必要あり。")]] TableGroupListPtr GetSource() {
        return CreateTableGroupList();
    }
    [[deprecated("AttachTableGroupList()をを利用するように変更する必要あり。")]] void SetSource(TableGroupListPtr list) {
        AttachTableGroupList(std::move(list));
    }

    // Factories the host's model calls while it builds (IGridView3D).
    std::unique_ptr<Host::GridView3DItem> CreateItem(Host::MediaObjectPtr mediaObject,
                                                     std::shared_ptr<Host::IGridView3DItemPresenter> presenter,
                                                     Toolkit::Point physicalPosition) override;
    [[deprecated("MediaObjectBase引数付の方を利用するように変更する必要あり。")]] std::unique_ptr<Host::GridView3DItem>
    CreateItem(std::shared_ptr<Host::IGridView3DItemPresenter> presenter, Toolkit::Point physicalPosition) {
        return CreateItem(nullptr, std::move(presenter), physicalPosition);
    }
    std::unique_ptr<Host::GridView3DTable> CreateTable(Toolkit::Size logicalSize, Toolkit::Size physicalSize,
                                                       int physicalZPositon,
                                                       std::shared_ptr<Host::GridView3DAxisLabel> axisLabel) override;
    std::unique_ptr<Host::GridView3DAxisLabel> CreateAxisLabel(
        std::shared_ptr<Host::IGridView3DAxisLabelPresenter> presenter) override;
    std::unique_ptr<GridView3DZenfoldGroupSeparator> CreateGroupSeparator();

    // Re-lays every table after an item size change, keeping the view where it was.
    void UpdateItemSize();

    // ---- view state ----
    virtual Host::GridViewState SaveState();
    // Brings the view back to a saved state, also after the model was rebuilt. Null (or no model, or
    // no front table in the state) resets: no front table, nothing selected. The state's table
    // indexes are lowered to the model's last table (the record is changed).
    virtual void RestoreState(Host::GridViewState* state);
    void RestoreState(Host::GridViewState& state) { RestoreState(&state); }
    // The object nearest to the key cursor that is not excluded, searched along the cursor's row of
    // the front table, then of the tables behind it, then of those in front; null when none. The key
    // cursor stays where the search ended.
    virtual Host::MediaObjectPtr GetFocusedObjectExcludeObjects(const std::vector<Host::MediaObjectPtr>& excludeObjects);

    // ---- events ----
    Toolkit::Event<Toolkit::EventArgs> Scroll;
    Toolkit::Event<GridView3DItemClickedEventArgs> ItemClicked;
    Toolkit::Event<GridView3DItemClickedEventArgs> ItemDoubleClicked;
    Toolkit::Event<GridView3DItemClickedEventArgs> ItemMouseEntered;
    Toolkit::Event<Toolkit::EventArgs> ItemMouseLeaved;
    Toolkit::Event<ItemRotateEventArgs> ItemRotate;
    Toolkit::Event<Toolkit::EventArgs> FocusedItemChanged;

protected:
    void Dispose(bool disposing) override;

    virtual void OnScroll(Toolkit::EventArgs& e) { Scroll.Raise(this, e); }
    virtual void OnItemClicked(GridView3DItemClickedEventArgs& e) { ItemClicked.Raise(this, e); }
    virtual void OnItemDoubleClicked(GridView3DItemClickedEventArgs& e) { ItemDoubleClicked.Raise(this, e); }
    // Also closes the popup string and restarts the close timer of the preview.
    virtual void OnItemMouseEntered(GridView3DItemClickedEventArgs& e);
    virtual void OnItemMouseLeaved(Toolkit::EventArgs& e) { ItemMouseLeaved.Raise(this, e); }
    virtual void OnItemRotate(ItemRotateEventArgs& e) { ItemRotate.Raise(this, e); }
    virtual void OnFocusedItemChanged(Toolkit::EventArgs& e) { FocusedItemChanged.Raise(this, e); }

    void OnPaint(Toolkit::PaintEventArgs& e) override;
    void OnPaintBackground(Toolkit::PaintEventArgs& e) override;
    void OnSizeChanged(Toolkit::EventArgs& e) override;

    void OnMouseDown(Toolkit::MouseEventArgs& e) override;
    void OnMouseMove(Toolkit::MouseEventArgs& e) override;
    void OnMouseUp(Toolkit::MouseEventArgs& e) override;
    void OnMouseWheel(Toolkit::MouseEventArgs& e) override;
    // A tilt wheel (or a sideways touchpad scroll) moves over the columns as the wheel moves over the rows.
    void OnMouseWheelHorizontal(Toolkit::MouseEventArgs& e) override;
    void OnMouseDoubleClick(Toolkit::MouseEventArgs& e) override;
    void OnMouseLeave(Toolkit::EventArgs& e) override;
    void OnKeyDown(Toolkit::KeyEventArgs& e) override;
    void OnKeyUp(Toolkit::KeyEventArgs& e) override;
    bool IsInputKey(Toolkit::Keys keyData) override;
    bool ProcessCmdKey(Toolkit::Keys keyData) override;
    void OnGotFocus(Toolkit::EventArgs& e) override;
    void OnLostFocus(Toolkit::EventArgs& e) override;

private:
    class SceneChange;
    void CreateZenfold();
    void CreateKeyCursor();
    void DisposeKeyCursor();
    void RemoveAllObjectsFromScene();
    void DeleteZenfoldObjects();
    void DeleteZenfold();
    void CalculateItemSize();
    void AdjustItemSize(Host::GridView3DTableGroupList* list);
    // The attached model grew (GridView3DTableGroupList::TableInserted / ItemsInserted).
    void OnModelTableInserted(Host::GridView3DTableInsertedEventArgs& e);
    void OnModelItemsInserted(Host::GridView3DItemsInsertedEventArgs& e);
    // After the model grew: every table back in its place around the same front table, the camera
    // over the same part of it.
    void KeepFrontTable();
    void ChangeScrollSpeed();
    void OnCommandTargetsChanged(Host::CommandTargetEventArgs& e);
    void OnKeyCursorPhysicalPositionChanged();

    // ---- input and selection (GridView3DInput.cpp) ----
    GridView3DZenfoldItem* ZenfoldItemAt(Toolkit::Point point) const;
    bool IsOnFrontTable(const Host::GridView3DItem* item) const;
    // Controller move on the front table, direct move on any other.
    void MoveKeyCursorToItem(Host::GridView3DItem* item, Toolkit::Keys modifiers);
    // Runs move, a move of the key cursor made by the view itself; a cell change it makes is
    // followed up once it is done, with the modifiers it was made with.
    void MoveKeyCursorOwn(Toolkit::Keys modifiers, const std::function<void()>& move);
    // Focus event, selection by the modifiers, scrolling to the cursor.
    void FollowKeyCursorMove(Toolkit::Keys modifiers);
    void MoveKeyCursor(Toolkit::Point moveAmount, Toolkit::Keys modifiers);
    // Paints the (enlarged) item under the key cursor over its neighbours at the same depth.
    void RaiseItemOnKeyCursor();
    void ChangeItemSelectionOnKeyCursor(Toolkit::Keys modifiers);
    void RotateObject(Host::GridView3DItem* item, Toolkit::Point start, Toolkit::Point end);
    void DragItemsOut(Host::GridView3DItem* item);
    void UpdateCamera();
    // False once the view was destroyed or disposed, e.g. by a handler of an event it raised.
    bool StillUsable(const std::shared_ptr<bool>& alive) const;
    // The end of RestoreState: focus event, controller state, camera.
    void AnnounceRestoredView(const std::shared_ptr<bool>& alive);

    // ---- popup string, popup preview and view state (GridView3DViewState.cpp) ----
    void CreatePopupPreview();
    Host::GridView3DItem* FindNotExcludedOnCursorRow(const std::vector<Host::MediaObjectPtr>& excludeObjects);

    std::shared_ptr<Host::IGridView3DGroupSeparatorPresenter> m_groupSeparatorPresenter;
    bool m_ignoreTableGroupSeparator = true;
    bool m_canDisposeThumbnailImage = false;
    bool m_selectObjectOnCursorMove = true;

    std::unique_ptr<Zenfold::VxScene> m_scene;
    std::unique_ptr<Zenfold::VxScreen> m_screen;
    std::unique_ptr<CommonControls::ViewCamera> m_camera;
    std::unique_ptr<GridView3DController> m_controller;
    TableGroupListPtr m_tableGroupList;

    GridView3DSceneContext m_context;
    std::unique_ptr<Host::ServiceManager> m_serviceManager;
    std::string m_backgroundImagePath;
    std::unique_ptr<GridView3DZenfoldCursor> m_keyCursor;
    Toolkit::EventToken m_keyCursorToken = 0;
    std::unique_ptr<Host::GridView3DCursorController> m_keyCursorController;
    int m_displayableItemCountInXByMaximumWidth = 1;
    Toolkit::Point m_frontTableKeyCursorPosition;
    std::unique_ptr<GridView3DMemoryManager> m_memoryManager;
    std::unique_ptr<GridView3DSelection> m_selection;
    bool m_restoringState = false;
    bool m_itemAtMouseDownPositionClearedOnTableGroupChanged = false;
    Host::GridView3DItem* m_itemAtMouseDownPosition = nullptr;

    // Mouse and keyboard state.
    std::shared_ptr<IContextMenuStrip> m_contextMenuStrip;
    std::shared_ptr<IToolStripMenuItem> m_mainMenuStrip;
    Toolkit::Rectangle m_dragRectangle;
    Toolkit::Point m_mouseDownPosition;
    Toolkit::Point m_previousMousePosition;
    bool m_isDragScrolling = false;
    // A drag-out ran for the current press: the rest of that gesture changes nothing.
    bool m_itemsDraggedOut = false;
    std::optional<double> m_lastMouseWheelEventProcessTime;
    inline static double s_ignoreMouseWheelEventTime = 100.0;
    // While the view moves the key cursor itself, the cursor's change event only notes the change.
    struct OwnCursorMove {
        bool active = false;
        bool moved = false;
    } m_ownCursorMove;
    bool m_findingFocuseObjectOnDeleteObjects = false;

    // Popup string and popup preview.
    std::unique_ptr<PopupString> m_popupString;
    bool m_enableThumbnailTextInfo = false;
    std::unique_ptr<GridView3DPopupPreview> m_popupPreview;

    Toolkit::Subscription m_tableInsertedSubscription;
    Toolkit::Subscription m_itemsInsertedSubscription;
    Toolkit::Subscription m_settingsSavingSubscription;
    Toolkit::Subscription m_registeredSubscription;
    Toolkit::Subscription m_unregisteredSubscription;
    std::recursive_mutex m_lock;
    int m_sceneChanging = 0;
    bool m_disposed = false;

    // Turns false when the view is destroyed (declared last: destroyed first), so that code that
    // raised an event can tell whether a handler destroyed the view.
    struct LifeToken {
        std::shared_ptr<bool> alive = std::make_shared<bool>(true);
        LifeToken() = default;
        LifeToken(const LifeToken&) = delete;
        LifeToken& operator=(const LifeToken&) = delete;
        ~LifeToken() { *alive = false; }
    };
    LifeToken m_life;
};

}  // namespace CommonControls
