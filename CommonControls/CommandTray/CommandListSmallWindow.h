#pragma once
// The compact command tray: a borderless, skinned, see-through frame of nine panels around an
// ImageListView of the current service's command targets, with close, "back to the large tray" and
// unregister buttons.
//
// It follows the service's registrations and unregistrations, accepts thumbnails dropped on it,
// moves when dragged by any frame panel or the thumbnail view (the pointer confined so that at most
// half the window leaves the working area), resizes from the bottom-right panel, and keeps its own
// location and size per service. Delete anywhere in the window unregisters the thumbnails
// highlighted in the view, in the order they were selected.
//
// A target whose thumbnail is not loaded yet shows a placeholder card; the host calls
// UpdateListViewItemImageList() when pictures arrive.
#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "CommonControls/Controls/ImageListView.h"
#include "CommonControls/Controls/StateImageButton.h"
#include "CommonControls/WindowFramework/SkinBinding.h"
#include "Host/Media/MediaObjectBase.h"
#include "Toolkit/Event.h"
#include "Toolkit/Form.h"
#include "Toolkit/Panel.h"
#include "Toolkit/ToolTip.h"

namespace Host {
class ServiceBase;
class ServiceManager;
class CommandTargetEventArgs;
}  // namespace Host

namespace CommonControls {

class CommandListSmallWindow : public Toolkit::Form {
public:
    static constexpr Toolkit::Color TransparentKey = Toolkit::Color::FromArgb(127, 0, 0);

    // skins: not owned; the process-wide manager by default.
    explicit CommandListSmallWindow(Host::SkinManager& skins = Host::SkinManager::Instance());
    ~CommandListSmallWindow() override;
    using Control::Dispose;

    // Refreshes every item whose object's thumbnail is in memory now, then repaints the view.
    void UpdateListViewItemImageList();
    // The top-right corner of the close button, in screen coordinates.
    Toolkit::Point LinePointCloseButton() const;

    // The user asked for the large tray.
    Toolkit::Event<Toolkit::EventArgs> WindowModeChanged;

    // --- parts, for the host and tests ---
    ImageListView& ThumbnailListView() const { return *m_thumbnailListView; }
    StateImageButton& CloseButton() const { return *m_closeButton; }
    StateImageButton& RestoreButton() const { return *m_restoreButton; }
    StateImageButton& UnregisterButton() const { return *m_unregisterButton; }
    Toolkit::Panel& Panel(const std::string& name) const;
    Toolkit::ToolTip& ToolTip() const { return *m_toolTip; }
    // The item shown for a target; null when it has none.
    ImageListViewItem* ItemOf(const Host::MediaObjectBase* object) const;
    bool ShowsPlaceholder(const Host::MediaObjectBase* object) const;
    bool IsMovingWindow() const { return m_movingWindow; }
    bool IsResizingWindow() const { return m_resizeWindow; }
    // Unregisters the thumbnails highlighted in the view (the unregister button and Delete).
    void UnregisterSelectedItems();

protected:
    virtual void OnWindowModeChanged(Toolkit::EventArgs& e) { WindowModeChanged.Raise(this, e); }
    void OnLoad(Toolkit::EventArgs& e) override;
    void OnFormClosing(Toolkit::FormClosingEventArgs& e) override;
    void OnDragEnter(Toolkit::DragEventArgs& e) override;
    void OnDragDrop(Toolkit::DragEventArgs& e) override;
    bool ProcessCmdKey(Toolkit::Keys keyData) override;
    void Dispose(bool disposing) override;

private:
    struct Entry {
        Host::MediaObjectPtr Object;
        ImageListViewItemPtr Item;
        bool Placeholder = false;
        std::uint64_t PictureId = 0;
        std::uint64_t PictureGeneration = 0;
    };

    void BuildLayout();
    Toolkit::Panel& AddPanel(const char* name, Toolkit::Rectangle bounds, Toolkit::AnchorStyles anchor);
    void HookWindowDrag(Toolkit::Control& control);
    void SetService(const std::shared_ptr<Host::ServiceBase>& service);
    void SaveSettings();
    void FillListView(const std::shared_ptr<Host::ServiceBase>& service);
    void AddItem(const Host::MediaObjectPtr& object);
    void OnRegistered(Host::CommandTargetEventArgs& e);
    void OnUnregistered(Host::CommandTargetEventArgs& e);
    void UpdateUnregisterButton();
    void BeginMove(Toolkit::Control& sender, Toolkit::Point point);
    void EndMove();

    Toolkit::Panel* m_listViewAreaPanel = nullptr;
    Toolkit::Panel* m_resizePanel = nullptr;
    std::map<std::string, Toolkit::Panel*> m_panels;
    ImageListView* m_thumbnailListView = nullptr;
    StateImageButton* m_closeButton = nullptr;
    StateImageButton* m_restoreButton = nullptr;
    StateImageButton* m_unregisterButton = nullptr;
    std::unique_ptr<Toolkit::ToolTip> m_toolTip;
    std::unique_ptr<Host::ServiceManager> m_serviceManager;
    std::vector<Toolkit::Subscription> m_serviceSubscriptions;
    std::unique_ptr<SkinBinding> m_skin;

    std::map<const Host::MediaObjectBase*, Entry> m_objectItemDictionary;
    mutable std::recursive_mutex m_syncObj;
    std::shared_ptr<Host::ServiceBase> m_currentService;
    std::shared_ptr<Host::ServiceBase> m_filledService;

    bool m_movingWindow = false;
    Toolkit::Point m_startMovingWindowMousePos;
    Toolkit::Point m_startMovingWindowDesktopLocation;
    bool m_resizeWindow = false;
    Toolkit::Point m_startResizingWindowMousePos;
    Toolkit::Size m_startResizingWindowSize;
    bool m_disposed = false;
};

}  // namespace CommonControls
