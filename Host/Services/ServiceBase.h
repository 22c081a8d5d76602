#pragma once
// A service of the host application (a "mode" such as the photo library): its objects and
// selection, its command targets, its property texts and whether its objects may be copied as
// files. The accessors are virtual so that ServiceManager can route them to the active service.
//
// Events: SelectedObjectsChanged (the library's selection changed), CommandTargetRegistered and
// CommandTargetUnregistered. Each is raised on the service and then delivered by every live
// ServiceManager instance.
#include <memory>
#include <string>

#include "Host/Services/CommandTargets.h"
#include "Host/Services/ComponentSet.h"
#include "Host/Services/ControlShelf.h"
#include "Host/Services/MediaObjectEventArgs.h"
#include "Host/Services/MediaObjectLibrary.h"
#include "Host/Services/PropertyProvider.h"
#include "Toolkit/Event.h"
#include "Toolkit/Object.h"

namespace Toolkit {
class Control;
}

namespace Host {

class GridView3DContents;
class ISearchConditionViewItem;
class SettingControlManagerBase;
class Commands;
class CommandListItemManager;
class ICommandListWindowSettings;

class ServiceBase : public Toolkit::Object {
public:
    explicit ServiceBase(std::string displayName = {});
    ~ServiceBase() override;
    ServiceBase(const ServiceBase&) = delete;
    ServiceBase& operator=(const ServiceBase&) = delete;

    virtual const std::string& DisplayName() const { return m_displayName; }
    void SetDisplayName(std::string value) { m_displayName = std::move(value); }
    virtual bool Installed() const { return m_installed; }
    void SetInstalled(bool value) { m_installed = value; }

    virtual MediaObjectLibrary& ObjectLibrary() { return m_objectLibrary; }
    virtual Host::CommandTargets& CommandTargets() { return m_commandTargets; }
    virtual const Host::PropertyProvider& PropertyProvider() const { return *m_propertyProvider; }
    // Null restores the default provider.
    void SetPropertyProvider(std::shared_ptr<Host::PropertyProvider> provider);
    // Whether dragged thumbnails also carry their files (copy to other applications).
    virtual bool CanCopyMediaObjects() const { return m_canCopyMediaObjects; }
    void SetCanCopyMediaObjects(bool value) { m_canCopyMediaObjects = value; }
    // The commands of the command tray's buttons (empty unless the host adds some).
    virtual Host::Commands& Commands();
    // The tray's columns and rows; null for none.
    virtual Host::CommandListItemManager* CommandListItemManager() const { return m_commandListItemManager.get(); }
    void SetCommandListItemManager(std::shared_ptr<Host::CommandListItemManager> manager);
    // Where the tray's placement is kept; null for nowhere.
    virtual ICommandListWindowSettings* CommandListWindowSettings() const { return m_commandListWindowSettings.get(); }
    void SetCommandListWindowSettings(std::shared_ptr<ICommandListWindowSettings> settings);

    // The control the service shows in the property window, or null. The service owns it; a window
    // that shows it borrows it (LendPropertyViewItem) and gives it back when it closes, so that the
    // next window can show it again. Stays non-null while it is lent.
    Toolkit::Control* PropertyViewItem() const { return m_propertyViewItemRaw; }
    // Replaces (and destroys) the control; InvalidOperationException while it is lent.
    void SetPropertyViewItem(std::unique_ptr<Toolkit::Control> control);
    bool IsPropertyViewItemLent() const { return m_propertyViewItemRaw && !m_propertyViewItem; }
    // The control itself, for a window to add; InvalidOperationException when there is none or it
    // is already lent. The service must outlive the borrower.
    std::unique_ptr<Toolkit::Control> LendPropertyViewItem();
    // ArgumentException("control") for another control than the one lent.
    void ReturnPropertyViewItem(std::unique_ptr<Toolkit::Control> control);

    // The views of the service (each a GridView3DContents with its header information); the
    // selected one is the view shown.
    ComponentSet<GridView3DContents>& GridView3DContentsSet() { return m_contentsSet; }
    // The service's setting pages for the settings dialog (null: none).
    virtual SettingControlManagerBase* SettingControlManager() const { return m_settingControlManager.get(); }
    void SetSettingControlManager(std::shared_ptr<SettingControlManagerBase> manager) {
        m_settingControlManager = std::move(manager);
    }
    // The control that edits the service's search condition (null: none). Not owned: the service
    // keeps the control itself on HostedControls(), from which the narrowing dialog borrows it.
    virtual ISearchConditionViewItem* SearchConditionViewItem() const { return m_searchConditionViewItem; }
    void SetSearchConditionViewItem(ISearchConditionViewItem* item) { m_searchConditionViewItem = item; }
    ControlShelf& HostedControls() { return m_hostedControls; }

    Toolkit::Event<SelectedObjectsChangedEventArgs> SelectedObjectsChanged;
    Toolkit::Event<CommandTargetEventArgs> CommandTargetRegistered;
    Toolkit::Event<CommandTargetEventArgs> CommandTargetUnregistered;

    // Raise the events on this service and deliver them through every ServiceManager. Called by
    // the service's CommandTargets and MediaObjectLibrary.
    void RaiseCommandTargetRegistered(CommandTargetEventArgs& e);
    void RaiseCommandTargetUnregistered(CommandTargetEventArgs& e);
    void RaiseSelectedObjectsChanged(SelectedObjectsChangedEventArgs& e);

protected:
    virtual void OnSelectedObjectsChanged(SelectedObjectsChangedEventArgs& e);
    virtual void OnCommandTargetRegistered(CommandTargetEventArgs& e);
    virtual void OnCommandTargetUnregistered(CommandTargetEventArgs& e);

private:
    friend class ServiceManager;
    std::string m_displayName;
    bool m_installed = true;
    bool m_canCopyMediaObjects = true;
    MediaObjectLibrary m_objectLibrary;
    Host::CommandTargets m_commandTargets;
    std::shared_ptr<Host::PropertyProvider> m_propertyProvider;
    Toolkit::Subscription m_selectionSubscription;
    std::unique_ptr<Toolkit::Control> m_propertyViewItem;
    Toolkit::Control* m_propertyViewItemRaw = nullptr;
    ComponentSet<GridView3DContents> m_contentsSet;
    std::shared_ptr<SettingControlManagerBase> m_settingControlManager;
    ISearchConditionViewItem* m_searchConditionViewItem = nullptr;
    ControlShelf m_hostedControls;
    std::unique_ptr<Host::Commands> m_commands;
    std::shared_ptr<Host::CommandListItemManager> m_commandListItemManager;
    std::shared_ptr<ICommandListWindowSettings> m_commandListWindowSettings;
};

}  // namespace Host
