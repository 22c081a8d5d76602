#include "Host/Services/ServiceBase.h"

#include "Host/Services/ServiceManager.h"
#include "Host/Services/SettingControlManagerBase.h"

namespace Host {

ServiceBase::ServiceBase(std::string displayName)
    : m_displayName(std::move(displayName)), m_commandTargets(this), m_propertyProvider(std::make_shared<Host::PropertyProvider>()) {
    m_selectionSubscription = m_objectLibrary.SelectedObjectsChanged.Subscribe(
        [this](Toolkit::Object*, SelectedObjectsChangedEventArgs& e) { RaiseSelectedObjectsChanged(e); });
}

ServiceBase::~ServiceBase() = default;

void ServiceBase::SetPropertyProvider(std::shared_ptr<Host::PropertyProvider> provider) {
    m_propertyProvider = provider ? std::move(provider) : std::make_shared<Host::PropertyProvider>();
}

void ServiceBase::RaiseCommandTargetRegistered(CommandTargetEventArgs& e) {
    OnCommandTargetRegistered(e);
    ServiceManager::Deliver(ServiceManager::Kind::Registered, e);
}

void ServiceBase::RaiseCommandTargetUnregistered(CommandTargetEventArgs& e) {
    OnCommandTargetUnregistered(e);
    ServiceManager::Deliver(ServiceManager::Kind::Unregistered, e);
}

void ServiceBase::RaiseSelectedObjectsChanged(SelectedObjectsChangedEventArgs& e) {
    OnSelectedObjectsChanged(e);
    ServiceManager::Deliver(ServiceManager::Kind::SelectionChanged, e);
}

void ServiceBase::OnSelectedObjectsChanged(SelectedObjectsChangedEventArgs& e) { SelectedObjectsChanged.Raise(this, e); }
void ServiceBase::OnCommandTargetRegistered(CommandTargetEventArgs& e) { CommandTargetRegistered.Raise(this, e); }
void ServiceBase::OnCommandTargetUnregistered(CommandTargetEventArgs& e) { CommandTargetUnregistered.Raise(this, e); }

}  // namespace Host
