#pragma once
// The host's service registry and event hub.
//
// Services() is the process-wide set of services; its SelectedItem() is the active service. The set
// has a fallback service ("既定のサービス", empty, never in Items()) that SelectedItem() returns while
// no service is selected, so `ServiceManager::Services().SelectedItem()->ObjectLibrary()` is always
// safe to call.
//
// Instances are cheap: each one, while it lives, delivers the events of every service
// (CommandTargetRegistered, CommandTargetUnregistered, SelectedObjectsChanged) as its own, with
// itself as sender. Subscribe per instance; destruction stops the delivery. The accessors inherited
// from ServiceBase (ObjectLibrary, CommandTargets, PropertyProvider, CanCopyMediaObjects) answer for
// the active service.
#include <memory>

#include "Host/Services/ComponentSet.h"
#include "Host/Services/ServiceBase.h"

namespace Host {

class ServiceManager : public ServiceBase {
public:
    ServiceManager();
    ~ServiceManager() override;

    static ComponentSet<ServiceBase>& Services();
    // Services().SelectedItem(), never null.
    static ServiceBase& ActiveService();

    MediaObjectLibrary& ObjectLibrary() override { return ActiveService().ObjectLibrary(); }
    Host::CommandTargets& CommandTargets() override { return ActiveService().CommandTargets(); }
    const Host::PropertyProvider& PropertyProvider() const override { return ActiveService().PropertyProvider(); }
    bool CanCopyMediaObjects() const override { return ActiveService().CanCopyMediaObjects(); }
    ICommandListWindowSettings* CommandListWindowSettings() const override { return ActiveService().CommandListWindowSettings(); }

    // A service was started: the active service changed (raised on every live instance).
    Toolkit::Event<Toolkit::EventArgs> Started;

protected:
    virtual void OnStarted(Toolkit::EventArgs& e) { Started.Raise(this, e); }

private:
    friend class ServiceBase;
    enum class Kind { Registered, Unregistered, SelectionChanged };
    static void Deliver(Kind kind, Toolkit::EventArgs& e);
    Toolkit::Subscription m_started;
};

}  // namespace Host
