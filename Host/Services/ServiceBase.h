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

#include "Host/Commands/CommandBase.h"
#include "Host/Services/CommandTargets.h"
#include "Host/Services/ComponentSet.h"
#include "Host/Services/ICommandListWindowSettings.h"
#include "Host/Services/MediaObjectEventArgs.h"
#include "Host/Services/MediaObjectLibrary.h"
#include "Host/Services/PropertyProvider.h"
#include "Toolkit/Event.h"
#include "Toolkit/Object.h"

namespace Host {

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
    // The commands the service offers for its command targets, in menu order.
    ComponentSet<CommandBase>& Commands() { return m_commands; }
    const ComponentSet<CommandBase>& Commands() const { return m_commands; }
    // Where the command trays' placement is kept; null when the service keeps none. Not owned.
    virtual ICommandListWindowSettings* CommandListWindowSettings() const { return m_commandListWindowSettings; }
    void SetCommandListWindowSettings(ICommandListWindowSettings* value) { m_commandListWindowSettings = value; }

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
    ComponentSet<CommandBase> m_commands;
    ICommandListWindowSettings* m_commandListWindowSettings = nullptr;
};

}  // namespace Host
