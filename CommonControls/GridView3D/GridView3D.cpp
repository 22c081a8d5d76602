/*
 * Builds and runs the 3D grid view: the constructor creates the scene, screen, camera and key
 * cursor, then the controller, services, selection and popup preview. AttachTableGroupList
 * disposes the old model's scene objects and builds each table of the new one, and the
 * TableInserted and ItemsInserted subscriptions keep a growing model in the scene. Cell sizes come
 * first from MaximumSize and then from the first item's presenter. Every scene change runs under
 * SceneChange, which holds m_lock and raises m_sceneChanging, so OnPaint skips frames meanwhile.
 * Dispose releases the adapters, the scene, the camera and the screen, in that order.
 */
#include "CommonControls/GridView3D/GridView3D.h"

#include <filesystem>
#include <utility>

#include "CommonControls/GridView3D/GridView3DController.h"
#include "CommonControls/GridView3D/GridView3DMemoryManager.h"
#include "CommonControls/GridView3D/GridView3DPopupPreview.h"
#include "CommonControls/GridView3D/GridView3DSelection.h"
#include "CommonControls/GridView3D/GridView3DZenfoldAxisLabel.h"
#include "CommonControls/GridView3D/GridView3DZenfoldCursor.h"
#include "CommonControls/GridView3D/GridView3DZenfoldGroupSeparator.h"
#include "CommonControls/GridView3D/GridView3DZenfoldItem.h"
#include "CommonControls/GridView3D/GridView3DZenfoldTable.h"
#include "CommonControls/Resources/Messages.h"
#include "Host/GridModel/GridView3DTableGroup.h"
#include "Host/Media/InternalMetadataClassNames.h"
#include "Host/Services/CommonGridViewSettings.h"
#include "Host/Services/MediaObjectEventArgs.h"
#include "Toolkit/Exceptions.h"

namespace CommonControls {

namespace {
// Table thickness: the larger of the item and separator offsets behind the table plane.
constexpr double kTableThickness = 0.2;
}  // namespace

// Each view's scene and screen are initialised against this pointer. The lambda runs only on the
// first call, and every later call returns the same object, which is never deleted.
Zenfold::VxControl* GridView3D::VxControl() {
    static Zenfold::VxControl* control = [] {
        auto* c = new Zenfold::VxControl();  // lives for the process, shared by every grid view
        c->Init(0, nullptr);
        return c;
    }();
    return control;
}

GridView3D::GridView3D() {
    try {
        SetStyle(Toolkit::ControlStyles::AllPaintingInWmPaint, true);
        SetStyle(Toolkit::ControlStyles::UserPaint, true);
        CreateZenfold();
        SetMaximumVisibleTableCount(100);
        m_controller = std::make_unique<GridView3DController>(*this);
        m_keyCursorController = std::make_unique<Host::GridView3DCursorController>();
        m_keyCursorController->SetCursor(m_keyCursor.get());
        // Runs once now and again on each SettingsSaving, so the animation length follows the
        // saved duration setting.
        ChangeScrollSpeed();
        m_settingsSavingSubscription = Host::CommonGridViewSettings::Instance().SettingsSaving.Subscribe(
            [this](Toolkit::Object*, Toolkit::EventArgs&) { ChangeScrollSpeed(); });
        m_serviceManager = std::make_unique<Host::ServiceManager>();
        auto onTargets = [this](Toolkit::Object*, Host::CommandTargetEventArgs& e) { OnCommandTargetsChanged(e); };
        m_registeredSubscription = m_serviceManager->CommandTargetRegistered.Subscribe(onTargets);
        m_unregisteredSubscription = m_serviceManager->CommandTargetUnregistered.Subscribe(onTargets);
        m_memoryManager = std::make_unique<GridView3DMemoryManager>(*this);
        m_selection = std::make_unique<GridView3DSelection>(*this, *m_serviceManager);
        CreatePopupPreview();
    } catch (...) {
        Toolkit::Control::Dispose();
        throw;
    }
}

// Dispose(bool) below returns at once when m_disposed is already set, so a second pass releases
// nothing twice.
GridView3D::~GridView3D() { Toolkit::Control::Dispose(); }

// The scene and the screen share one camera. The screen draws into this window's handle on a black
// background. The context gets the scene and the camera so that the adapters can reach them. The
// key cursor comes last because it sizes itself from the context's cell size.
void GridView3D::CreateZenfold() {
    m_scene = std::make_unique<Zenfold::VxScene>();
    m_scene->Init(VxControl());
    m_camera = std::make_unique<CommonControls::ViewCamera>(*this);
    m_scene->AddCamera(m_camera->VxCamera());
    m_screen = std::make_unique<Zenfold::VxScreen>();
    m_screen->Init(VxControl(), Handle(), Zenfold::VxRGB(0, 0, 0), nullptr, 3);
    m_screen->AddCamera(m_camera->VxCamera());
    m_context.SetScene(m_scene.get(), m_camera.get());
    CreateKeyCursor();
}

void GridView3D::CreateKeyCursor() {
    m_keyCursor = std::make_unique<GridView3DZenfoldCursor>(*this);
    m_keyCursor->Create();
    m_keyCursor->SetSize({ItemAreaSize().Width, ItemAreaSize().Height, 0.0});
    m_keyCursor->PlaceAtCell();
    m_keyCursor->SetFrameColor(KeyCursorFrameColor());
    m_keyCursor->SetFrameWidth(KeyCursorFrameSize());
    // The token is kept so that DisposeKeyCursor can unsubscribe before it disposes the cursor.
    m_keyCursorToken = m_keyCursor->PhysicalPositionChanged +=
        [this](Toolkit::Object*, Toolkit::EventArgs&) { OnKeyCursorPhysicalPositionChanged(); };
}

// Does nothing when there is no cursor. It unsubscribes first so that no position event reaches
// the view during disposal, and it detaches the cursor controller so that the controller keeps no
// pointer to the disposed cursor.
void GridView3D::DisposeKeyCursor() {
    if (!m_keyCursor) return;
    m_keyCursor->PhysicalPositionChanged -= m_keyCursorToken;
    m_keyCursorToken = 0;
    if (m_keyCursorController) m_keyCursorController->SetCursor(nullptr);
    m_keyCursor->Dispose();
    m_keyCursor.reset();
}

// Worked cases: an empty value goes to the screen as nullptr and is stored even when SetBackImage
// fails, because of the !value.empty() test. A missing file returns before the screen is touched.
// Without a screen, a valid path is stored but not shown.
void GridView3D::SetBackgroundImagePath(const std::string& value) {
    if (!value.empty()) {
        std::error_code ec;
        if (!std::filesystem::is_regular_file(value, ec)) return;
    }
    if (m_screen && !m_screen->SetBackImage(value.empty() ? nullptr : value.c_str(), 1) && !value.empty()) {
        return;  // the file exists but cannot be shown: keep the old picture and path
    }
    m_backgroundImagePath = value;
}

void GridView3D::SetDisplayableItemCountInXByMaximumWidth(int value) {
    if (value < 1) throw Toolkit::ArgumentOutOfRangeException("value", Messages::ValueBelowOne);
    // Setting the same count again does not recompute the cell size.
    if (value == m_displayableItemCountInXByMaximumWidth) return;
    m_displayableItemCountInXByMaximumWidth = value;
    CalculateItemSize();
}

void GridView3D::SetMaximumSize(Toolkit::Size value) {
    if (value == MaximumSize()) return;
    Toolkit::Control::SetMaximumSize(value);
    CalculateItemSize();
}

int GridView3D::MaximumVisibleTableCount() const {
    return static_cast<int>((m_camera->FarPlaneDistance() - m_camera->FocalLength()) / DistanceBetweenTables()) + 1;
}

void GridView3D::SetMaximumVisibleTableCount(int value) {
    if (value <= 0) throw Toolkit::ArgumentOutOfRangeException("value", Messages::ValueAtLeastOne);
    // The far plane lies one table thickness plus one unit beyond the deepest table that must stay
    // visible.
    m_camera->SetFarPlaneDistance(kTableThickness + m_camera->FocalLength() + DistanceBetweenTables() * (value - 1) + 1.0);
}

void GridView3D::RaiseScrollEvent() { OnScroll(Toolkit::EventArgs::Empty()); }

// Holds the view's lock and marks the scene as changing, so that a paint arriving meanwhile (from
// another thread, or from a message pump run by the host's model code on this thread) is skipped.
class GridView3D::SceneChange {
public:
    // The mutex is recursive, so nested SceneChange guards on one thread do not deadlock, and the
    // counter records the nesting. A paint on the same thread still gets the lock through
    // try_lock, so only the counter stops it there. A paint from another thread fails at the lock.
    explicit SceneChange(GridView3D& view) : m_view(view), m_guard(view.m_lock) { ++m_view.m_sceneChanging; }
    ~SceneChange() { --m_view.m_sceneChanging; }

private:
    GridView3D& m_view;
    std::lock_guard<std::recursive_mutex> m_guard;
};

void GridView3D::UpdateView() {
    SceneChange change(*this);
    if (m_scene) m_scene->Update();
}

GridView3D::TableGroupListPtr GridView3D::CreateTableGroupList() {
    return std::make_shared<Host::GridView3DTableGroupList>(this);
}

void GridView3D::AttachTableGroupList(TableGroupListPtr list) {
    SceneChange change(*this);
    m_itemAtMouseDownPositionClearedOnTableGroupChanged = false;
    if (m_itemAtMouseDownPosition) {
        m_itemAtMouseDownPosition = nullptr;
        m_itemAtMouseDownPositionClearedOnTableGroupChanged = true;
    }
    RemoveAllObjectsFromScene();
    m_tableInsertedSubscription.Reset();
    m_itemsInsertedSubscription.Reset();
    AdjustItemSize(list.get());
    if (list) {
        // The index counts tables over all groups from 0. Only the last table of each group gets a
        // separator, and only when a presenter is set and separators are not ignored.
        int index = 0;
        for (const auto& group : list->Items()) {
            const auto& tables = group->Items();
            for (std::size_t t = 0; t < tables.size(); ++t) {
                auto* table = static_cast<GridView3DZenfoldTable*>(tables[t].get());
                const bool last = t + 1 == tables.size();
                if (m_groupSeparatorPresenter && last && !m_ignoreTableGroupSeparator) {
                    table->SetSeparator(CreateGroupSeparator());
                }
                table->SetGroupListIndex(index++);
                table->Create();
            }
        }
        // A model that grows while shown (a scan in progress) is followed without attaching it again.
        m_tableInsertedSubscription = list->TableInserted.Subscribe(
            [this](Toolkit::Object*, Host::GridView3DTableInsertedEventArgs& e) { OnModelTableInserted(e); });
        m_itemsInsertedSubscription = list->ItemsInserted.Subscribe(
            [this](Toolkit::Object*, Host::GridView3DItemsInsertedEventArgs& e) { OnModelItemsInserted(e); });
    }
    m_tableGroupList = std::move(list);
}

void GridView3D::OnModelTableInserted(Host::GridView3DTableInsertedEventArgs& e) {
    // A model event arriving after Dispose began is dropped.
    if (m_disposed) return;
    SceneChange change(*this);
    auto* table = static_cast<GridView3DZenfoldTable*>(e.Table());
    const auto& tables = e.Group()->Items();
    // The separator belongs to the last table of a group.
    if (m_groupSeparatorPresenter && !m_ignoreTableGroupSeparator && tables.back().get() == table) {
        if (tables.size() > 1) {
            auto* previousLast = static_cast<GridView3DZenfoldTable*>(tables[tables.size() - 2].get());
            if (previousLast->Separator()) previousLast->SetSeparator(nullptr);
        }
        table->SetSeparator(CreateGroupSeparator());
    }
    // The cell size follows the first item of the model; a model attached empty learns it now.
    if (m_tableGroupList && m_tableGroupList->TableCount() == 1) AdjustItemSize(m_tableGroupList.get());
    // Without a scene the table is not built; AttachTableGroupList builds the tables when a list
    // is attached.
    if (m_scene) table->Create();
    KeepFrontTable();
}

void GridView3D::OnModelItemsInserted(Host::GridView3DItemsInsertedEventArgs& e) {
    if (m_disposed) return;
    SceneChange change(*this);
    auto* table = static_cast<GridView3DZenfoldTable*>(e.Table());
    // The model's item count equals the batch size only when these are its first items. Every
    // table is then re-laid with the cell size learned from them.
    if (m_tableGroupList && m_tableGroupList->ItemCount() == e.Items().size()) {
        // The first items of a model attached without any: the cell size follows them.
        AdjustItemSize(m_tableGroupList.get());
        for (Host::GridView3DTable* other : m_tableGroupList->AllTables()) other->Resize();
    }
    table->ItemsInserted(e.Items());
    // The key cursor stays on its photo.
    if (m_keyCursor && m_keyCursor->Table() == e.Table() && !e.Moved().empty())
        m_keyCursor->SetPhysicalPosition(e.NewPositionOf(m_keyCursor->PhysicalPosition()));
    // Only added rows shift the tables; items fitted into existing rows leave the frame alone.
    if (e.RowsAdded() > 0) KeepFrontTable();
}

void GridView3D::KeepFrontTable() {
    if (!m_controller || !m_scene) return;
    Host::GridView3DTable* front = m_controller->FrontTable();
    if (!front) return;
    // Insertions come many in a row (a scan batch adds dozens of tables): the frame follows with the
    // next paint, once, instead of a whole frame drawn at once for each of them. As while a state
    // is restored, the cursor's moves meanwhile select nothing.
    const bool restoring = std::exchange(m_restoringState, true);
    m_controller->BringTableToFront(front->GroupListIndex());
    m_restoringState = restoring;
    Invalidate();
}

// RemoveAllObjects also drops the key cursor's scene object, so a new cursor is created and handed
// to the cursor controller.
void GridView3D::RemoveAllObjectsFromScene() {
    if (m_scene) {
        m_scene->RemoveAllObjects();
        DisposeKeyCursor();
        CreateKeyCursor();
        m_keyCursorController->SetCursor(m_keyCursor.get());
    }
    DeleteZenfoldObjects();
}

// For each table, its items are disposed, then its separator, then the table itself. The model's
// lists keep their entries.
void GridView3D::DeleteZenfoldObjects() {
    if (!m_tableGroupList) return;
    for (const auto& group : m_tableGroupList->Items()) {
        for (const auto& table : group->Items()) {
            for (const auto& item : table->Items()) item->Dispose();
            if (auto* separator = table->Separator()) separator->Dispose();
            table->Dispose();
        }
    }
}

void GridView3D::DeleteZenfold() {
    DeleteZenfoldObjects();
    DisposeKeyCursor();
    // The context is cleared before the scene and the camera are disposed, so nothing can reach
    // them through it afterwards.
    m_context.SetScene(nullptr, nullptr);
    if (m_scene) {
        m_scene->Dispose();
        m_scene.reset();
    }
    if (m_camera) {
        m_camera->Dispose();
        m_camera.reset();
    }
    if (m_screen) {
        m_screen->Dispose();
        m_screen.reset();
    }
}

void GridView3D::Dispose(bool disposing) {
    if (m_disposed) return;
    // m_disposed is set before anything is released, so model callbacks arriving during disposal
    // return at once.
    m_disposed = true;
    if (disposing) {
        try {
            if (m_selection) m_selection->Dispose();
            // A popup or a preview tick after disposal would tell the host about items of a dead view.
            ClosePopupString();
            if (m_popupPreview) m_popupPreview->Dispose();
            DeleteZenfold();
            m_settingsSavingSubscription.Reset();
            m_registeredSubscription.Reset();
            m_unregisteredSubscription.Reset();
        } catch (...) {
            Toolkit::Control::Dispose(disposing);
            throw;
        }
    }
    Toolkit::Control::Dispose(disposing);
}

std::unique_ptr<Host::GridView3DItem> GridView3D::CreateItem(Host::MediaObjectPtr mediaObject,
                                                             std::shared_ptr<Host::IGridView3DItemPresenter> presenter,
                                                             Toolkit::Point physicalPosition) {
    return std::make_unique<GridView3DZenfoldItem>(*this, std::move(mediaObject), std::move(presenter), physicalPosition);
}

std::unique_ptr<Host::GridView3DTable> GridView3D::CreateTable(Toolkit::Size logicalSize, Toolkit::Size physicalSize,
                                                               int physicalZPositon,
                                                               std::shared_ptr<Host::GridView3DAxisLabel> axisLabel) {
    return std::make_unique<GridView3DZenfoldTable>(this, logicalSize, physicalSize, physicalZPositon, std::move(axisLabel));
}

std::unique_ptr<Host::GridView3DAxisLabel> GridView3D::CreateAxisLabel(
    std::shared_ptr<Host::IGridView3DAxisLabelPresenter> presenter) {
    return std::make_unique<GridView3DZenfoldAxisLabel>(std::move(presenter));
}

std::unique_ptr<GridView3DZenfoldGroupSeparator> GridView3D::CreateGroupSeparator() {
    return std::make_unique<GridView3DZenfoldGroupSeparator>(*this, m_groupSeparatorPresenter);
}

// Example: a MaximumSize width of 1000, a label width of 40 and a count of 4 give w = 240. With a
// horizontal padding of 20 the item width is 220, a ratio of 0.75 makes the height 165, and a
// vertical padding of 10 makes the cell height 175. A negative w becomes 0. AdjustItemSize may
// then replace these sizes with the first item's.
void GridView3D::CalculateItemSize() {
    const Toolkit::Padding padding = ItemAreaPadding();
    const int w = (MaximumSize().Width - AxisYLabelWidth()) / m_displayableItemCountInXByMaximumWidth;
    const double cellWidth = std::max(0, w);
    const double itemWidth = std::max(0.0, cellWidth - padding.Horizontal());
    const double itemHeight = std::max(0.0, ItemHeightRatio() * itemWidth);
    const double cellHeight = std::max(0.0, itemHeight + padding.Vertical());
    m_context.SetItemSizes({cellWidth, cellHeight}, {itemWidth, itemHeight, 0.0});
    AdjustItemSize(m_tableGroupList.get());
}

// Returns with nothing changed unless the first group's first table holds a first item with a
// presenter. The presenter gets the current item size, truncated to ints, and returns the size to
// use; the cell is that size plus the padding, and the key cursor's frame is inset by half the
// padding on each side.
void GridView3D::AdjustItemSize(Host::GridView3DTableGroupList* list) {
    if (!list || list->Items().empty()) return;
    const auto& firstGroup = list->Items().front();
    if (!firstGroup || firstGroup->Items().empty()) return;
    const auto& firstTable = firstGroup->Items().front();
    if (!firstTable || firstTable->Items().empty()) return;
    const auto& firstItem = firstTable->Items().front();
    if (!firstItem || !firstItem->Presenter()) return;

    const Toolkit::Padding padding = ItemAreaPadding();
    const Toolkit::Size s = firstItem->Presenter()->GetItemSize(
        Toolkit::Size(static_cast<int>(ItemSize().X), static_cast<int>(ItemSize().Y)));
    m_context.SetItemSizes({double(s.Width + padding.Horizontal()), double(s.Height + padding.Vertical())},
                           {double(s.Width), double(s.Height), 0.0});
    m_context.SetItemThumbnailBounds(firstItem->Presenter()->GetThumbnailBounds(s));
    if (m_keyCursor) {
        const double cw = ItemAreaSize().Width;
        const double ch = ItemAreaSize().Height;
        m_keyCursor->SetSize({cw, ch, 0.0});
        m_keyCursor->SetFrameRectangle(Toolkit::Rectangle(padding.Left / 2, padding.Top / 2,
                                                          static_cast<int>(cw - padding.Horizontal() * 0.5),
                                                          static_cast<int>(ch - padding.Vertical() * 0.5)));
        m_keyCursor->SetFrameWidth(KeyCursorFrameSize());
        m_keyCursor->PlaceAtCell();
    }
}

// The state is saved before the re-layout and restored after it, so the camera and the cursor
// return to the same objects.
void GridView3D::UpdateItemSize() {
    if (!m_tableGroupList) return;
    Host::GridViewState state = SaveState();
    for (const auto& group : m_tableGroupList->Items())
        for (const auto& table : group->Items()) table->Resize();
    RestoreState(state);
}

void GridView3D::ChangeScrollSpeed() {
    GridView3DAnimationSettings settings(
        GridView3DAnimationSettings::Duration_t(Host::CommonGridViewSettings::Instance().CurrentDurationTime()));
    // Zero steps are handed to the controller together with the duration from the shared settings.
    settings.SetAnimationSteps(0);
    m_controller->SetAnimationSettings(settings);
}

// Null targets are skipped. Each remaining object loses its cached visual metadata so that it is
// rebuilt, and the camera update then redraws the items.
void GridView3D::OnCommandTargetsChanged(Host::CommandTargetEventArgs& e) {
    for (const auto& object : e.TargetObjects()) {
        if (object) object->RemoveMetadata(Host::InternalMetadataClassNames::GridView3DItemVisualCache);
    }
    if (m_camera) m_camera->Update();
}

void GridView3D::OnPaint(Toolkit::PaintEventArgs&) {
    std::unique_lock guard(m_lock, std::try_to_lock);
    // The frame is dropped, not queued: the next invalidation draws the finished scene.
    if (!guard.owns_lock() || m_sceneChanging > 0) return;  // the scene is being changed: skip this frame
    if (m_screen) m_screen->ReDraw();
}

// Left empty so that the window is not erased underneath the frame the screen draws, which would
// flicker.
void GridView3D::OnPaintBackground(Toolkit::PaintEventArgs&) {}

void GridView3D::OnSizeChanged(Toolkit::EventArgs&) {
    // A size change that arrives before the controller exists is ignored.
    if (m_controller) m_controller->OnGridViewSizeChanged();
}

}  // namespace CommonControls
