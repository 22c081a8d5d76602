#pragma once
// The command tray ("コマンドトレイ"): the current service's command targets as a checked list on
// the left (the checked rows are the selected targets), one button per command on the right.
//
// The rows follow the service's CommandTargetRegistered / CommandTargetUnregistered events; a row is
// made once per registration and reused when the rows are rebuilt (sorting, reordering). Rows are
// reordered by dragging them, thumbnails dragged from the grid view are registered where they are
// dropped, the list scrolls one row per 500 ms while a drag rests on its first or last visible row.
// The placement is kept per service (ICommandListWindowSettings). Minimising raises
// WindowModeChanged (the host switches to the small tray).
//
// Threads: everything runs on the interface thread; UpdateListViewItemText and
// UpdateListViewItemImageList may be called from any thread and are carried over to it.
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "CommonControls/CommandTray/CommandTrayGeometry.h"
#include "CommonControls/WindowFramework/SubWindowBase.h"
#include "Host/Media/MediaObjectBase.h"
#include "Toolkit/FlowLayoutPanel.h"
#include "Toolkit/ImageList.h"
#include "Toolkit/ListView.h"
#include "Toolkit/SplitContainer.h"
#include "Toolkit/Timer.h"

namespace Host {
class CommandBase;
class CommandListItemManager;
class ServiceBase;
class ServiceManager;
}  // namespace Host

namespace CommonControls {

class CommandListWindow : public SubWindowBase {
public:
    static constexpr const char* MessageTitle = "コマンドトレイ";
    static const std::string& NoTargetMessage();
    static constexpr Toolkit::Size CommandButtonSize{188, 40};
    static constexpr int CheckBoxMarginLeft = 2;
    static constexpr int CheckBoxMarginRight = 2;
    static constexpr int ScrollInterval = 500;

    CommandListWindow();
    explicit CommandListWindow(Toolkit::Form* owner);
    ~CommandListWindow() override;
    using SubWindowBase::Dispose;

    // Focuses the first button of that command. Null throws ArgumentNullException("command").
    void SelectCommand(const Host::CommandBase* command);
    // Refresh the rows' texts / thumbnails from the service (any thread).
    void UpdateListViewItemText();
    void UpdateListViewItemImageList();

    // What a click on the check-all box does: all rows checked unless all are, then none.
    void ToggleAllChecks();
    // What a click on a column's header does (not the check-all box).
    void SortByColumn(int column);
    // What a drop on the list does, given where it lands (0..rows; the list's drop handler takes it
    // from the insertion mark): registers the objects first when asked (a drag from the grid view),
    // moves them together before that place, rebuilds the rows keeping the top row in view.
    void DropObjects(const std::vector<Host::MediaObjectPtr>& objects, int insertionIndex, bool registerFirst);
    // Runs a command as its button does.
    void ExecuteCommand(Host::CommandBase& command);
    // What the release button does.
    void ReleaseCheckedTargets();

    Toolkit::Event<Toolkit::EventArgs> WindowModeChanged;

    Toolkit::SplitContainer* ViewSplitContainer = nullptr;
    Toolkit::ListView* CommandTargetListView = nullptr;
    Toolkit::Label* CheckedItemCountLabel = nullptr;
    Toolkit::Label* CheckedItemCountValueLabel = nullptr;
    Toolkit::Label* ItemCountLabel = nullptr;
    Toolkit::Label* ItemCountValueLabel = nullptr;
    Toolkit::Button* ReleaseCommandButton = nullptr;
    Toolkit::FlowLayoutPanel* CommandButtonFlowLayoutPanel = nullptr;
    Toolkit::ToolTip DescriptionToolTip;
    Toolkit::ImageList ThumbnailImageList;
    Toolkit::Timer ListViewScrollTimer;

    // Read-only views for the host and tests.
    Host::ServiceBase* CurrentService() const { return m_currentService; }
    int ScrollingDirection() const { return m_listViewScrollingDirection; }
    int ScrollingIndex() const { return m_listViewCurrentScrollingIndex; }
    Toolkit::Rectangle CheckBoxRect() const { return m_checkBoxRect; }
    // The row of an object, or null.
    Toolkit::ListViewItem* RowOf(const Host::MediaObjectBase* obj) const;
    // Rows added to the list and count updates since construction (the check-all recount is once).
    int CountUpdates() const { return m_countUpdates; }

    // First visible row and last fully visible row of the list (null for none).
    Toolkit::ListViewItem* FirstVisibleRow() const;
    Toolkit::ListViewItem* LastFullyVisibleRow() const;

protected:
    virtual void OnWindowModeChanged(Toolkit::EventArgs& e);
    void OnLoad(Toolkit::EventArgs& e) override;
    void OnFormClosing(Toolkit::FormClosingEventArgs& e) override;
    void OnWindowStateChanging(WindowStateChangingEventArgs& e) override;
    void OnDragEnter(Toolkit::DragEventArgs& e) override;
    void OnDragDrop(Toolkit::DragEventArgs& e) override;
    void Dispose(bool disposing) override;

private:
    void InitializeComponent();
    void SetService(Host::ServiceBase* service);
    void SaveSettings(Host::ServiceBase& service);
    void RestoreSettings(Host::ServiceBase& service);
    void BuildCommandButtons(Host::ServiceBase* service);
    void BuildList(Host::ServiceBase* service);
    void AddRow(const Host::MediaObjectPtr& obj);
    void RebuildRows();
    void UpdateCounts();
    void UpdateSelectedCount();
    void RemoveRows(const std::vector<Host::MediaObjectPtr>& objects);
    bool SupportedDrag(const Toolkit::DragEventArgs& e) const;
    void ShowNoTargetMessage();
    // Runs update on every row with the current service's manager, on the interface thread (carried
    // there from any other), over a copy of the rows taken under the lock; then repaints the list.
    using RowUpdate = std::function<void(Host::CommandListItemManager&, const Host::MediaObjectPtr&, Toolkit::ListViewItem&)>;
    void UpdateRows(RowUpdate update);

    // List handlers.
    void ListItemChecked(Toolkit::ItemCheckedEventArgs& e);
    void ListColumnClick(Toolkit::ColumnClickEventArgs& e);
    void ListDrawColumnHeader(Toolkit::DrawListViewColumnHeaderEventArgs& e);
    void ListItemDrag(Toolkit::ItemDragEventArgs& e);
    void ListDragEnter(Toolkit::DragEventArgs& e);
    void ListDragOver(Toolkit::DragEventArgs& e);
    void ListDragLeave();
    void ListDragDrop(Toolkit::DragEventArgs& e);
    void ScrollTimerTick();
    void StopScrolling();

    std::unique_ptr<Host::ServiceManager> m_serviceManager;
    std::vector<Toolkit::Subscription> m_subscriptions;
    std::unordered_map<const Host::MediaObjectBase*, std::shared_ptr<Toolkit::ListViewItem>> m_objectItemDictionary;
    mutable std::recursive_mutex m_syncObj;
    Toolkit::Form* m_owner = nullptr;
    int m_listViewHeaderHeight = 0;
    Toolkit::Rectangle m_checkBoxRect;
    Host::ServiceBase* m_currentService = nullptr;
    Host::ServiceBase* m_buttonsService = nullptr;
    Host::ServiceBase* m_listService = nullptr;
    bool m_serviceSet = false;
    int m_listViewScrollingDirection = 0;
    int m_listViewCurrentScrollingIndex = -1;
    bool m_bulkCheck = false;
    // Stands in the image list's slots of unregistered rows.
    std::shared_ptr<Toolkit::Bitmap> m_releasedImage;
    int m_countUpdates = 0;
    // Shared with calls posted to the interface thread: false once the window is gone.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

}  // namespace CommonControls
