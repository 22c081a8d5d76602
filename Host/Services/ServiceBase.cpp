/*
 * Builds a service around its object library, command targets and property provider. Selection
 * changes from the library are forwarded through RaiseSelectedObjectsChanged. Each Raise method
 * first fires the event on this service through its virtual On method, then hands the same
 * arguments to ServiceManager::Deliver so every live manager fires it too. The property control is
 * lent out as the owning pointer while a raw pointer is kept, so the control can be recognised
 * when it comes back.
 */
#include "Host/Services/ServiceBase.h"

#include "Host/GridModel/GridView3DContents.h"
#include "Host/Commands/CommandListItemManager.h"
#include "Host/Commands/Commands.h"
#include "Host/Commands/ICommandListWindowSettings.h"
#include "Host/Services/ServiceManager.h"
#include "Toolkit/Control.h"
#include "Toolkit/Exceptions.h"
#include "Host/Services/SettingControlManagerBase.h"

namespace Host {

ServiceBase::ServiceBase(std::string displayName)
    : m_displayName(std::move(displayName)), m_commandTargets(this), m_propertyProvider(std::make_shared<Host::PropertyProvider>()),
      m_commands(std::make_unique<Host::Commands>()) {
    // The subscription is kept in a member so the handler stays attached while the service lives.
    m_selectionSubscription = m_objectLibrary.SelectedObjectsChanged.Subscribe(
        [this](Toolkit::Object*, SelectedObjectsChangedEventArgs& e) { RaiseSelectedObjectsChanged(e); });
}

ServiceBase::~ServiceBase() = default;

void ServiceBase::SetPropertyViewItem(std::unique_ptr<Toolkit::Control> control) {
    // Replacing the control while it is lent would leave the borrower's control unmatched when it
    // is returned.
    if (IsPropertyViewItemLent()) throw Toolkit::InvalidOperationException("プロパティ コントロールは表示中です。");
    m_propertyViewItem = std::move(control);
    m_propertyViewItemRaw = m_propertyViewItem.get();
}

std::unique_ptr<Toolkit::Control> ServiceBase::LendPropertyViewItem() {
    // The owning pointer is empty both when no control was set and while it is lent; the raw
    // pointer tells the two cases apart for the message.
    if (!m_propertyViewItem) {
        throw Toolkit::InvalidOperationException(m_propertyViewItemRaw ? "プロパティ コントロールは表示中です。"
                                                                       : "プロパティ コントロールがありません。");
    }
    return std::move(m_propertyViewItem);
}

void ServiceBase::ReturnPropertyViewItem(std::unique_ptr<Toolkit::Control> control) {
    // Only the control that was lent is accepted, and only while it is out; a second return
    // throws.
    if (!control || control.get() != m_propertyViewItemRaw || m_propertyViewItem) throw Toolkit::ArgumentException("control");
    m_propertyViewItem = std::move(control);
}

void ServiceBase::SetPropertyProvider(std::shared_ptr<Host::PropertyProvider> provider) {
    // Null falls back to a new default provider, so PropertyProvider() always has an object to
    // return.
    m_propertyProvider = provider ? std::move(provider) : std::make_shared<Host::PropertyProvider>();
}

Commands& ServiceBase::Commands() { return *m_commands; }

void ServiceBase::SetCommandListItemManager(std::shared_ptr<Host::CommandListItemManager> manager) {
    m_commandListItemManager = std::move(manager);
}

void ServiceBase::SetCommandListWindowSettings(std::shared_ptr<ICommandListWindowSettings> settings) {
    m_commandListWindowSettings = std::move(settings);
}

void ServiceBase::RaiseCommandTargetRegistered(CommandTargetEventArgs& e) {
    // Subscribers of this service hear the event before the managers deliver it.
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
