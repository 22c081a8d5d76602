/*
 * Keeps the process-wide service set and a registry of live ServiceManager instances. Each
 * constructor adds its instance to the registry and the destructor removes it. Deliver sends one
 * service's event to every registered manager through that manager's On method, so each raises it
 * with itself as sender. The registry mutex is held only while copying or searching the list,
 * never while handlers run, so a handler may create or destroy managers.
 */
#include "Host/Services/ServiceManager.h"

#include <algorithm>
#include <mutex>
#include <vector>

namespace Host {

namespace {

// Live ServiceManager instances. Delivery walks a snapshot and re-checks membership before each
// call, so a manager destroyed by an earlier handler is skipped, not called.
struct Registry {
    std::mutex mutex;
    std::vector<ServiceManager*> managers;

    bool Contains(ServiceManager* m) {
        std::lock_guard lock(mutex);
        return std::find(managers.begin(), managers.end(), m) != managers.end();
    }
};

Registry& TheRegistry() {
    // Leaked on purpose so a manager destroyed after static teardown can still lock and erase
    // itself.
    static Registry* registry = new Registry;  // never destroyed: managers may outlive static teardown
    return *registry;
}

}  // namespace

ServiceManager::ServiceManager() : ServiceBase("ServiceManager") {
    auto& registry = TheRegistry();
    std::lock_guard lock(registry.mutex);
    registry.managers.push_back(this);
    // Any change of the selected service raises Started on this instance with empty arguments.
    m_started = Services().SelectedItemChanged.Subscribe([this](Toolkit::Object*, Toolkit::EventArgs&) { OnStarted(Toolkit::EventArgs::Empty()); });
}

ServiceManager::~ServiceManager() {
    auto& registry = TheRegistry();
    std::lock_guard lock(registry.mutex);
    std::erase(registry.managers, this);
}

ComponentSet<ServiceBase>& ServiceManager::Services() {
    // Created once on first use and never freed; the fallback service is set before anyone can
    // read SelectedItem.
    static ComponentSet<ServiceBase>* services = [] {
        auto* set = new ComponentSet<ServiceBase>;
        set->SetFallbackItem(std::make_shared<ServiceBase>("既定のサービス"));
        return set;
    }();
    return *services;
}

ServiceBase& ServiceManager::ActiveService() { return *Services().SelectedItem(); }

void ServiceManager::Deliver(Kind kind, Toolkit::EventArgs& e) {
    auto& registry = TheRegistry();
    std::vector<ServiceManager*> snapshot;
    {
        std::lock_guard lock(registry.mutex);
        snapshot = registry.managers;
    }
    for (ServiceManager* manager : snapshot) {
        // A manager destroyed by an earlier handler in this loop is no longer in the registry and
        // is skipped.
        if (!registry.Contains(manager)) continue;
        switch (kind) {
            // The cast matches the Kind passed by the ServiceBase Raise methods: the two target
            // kinds carry CommandTargetEventArgs, selection changes carry
            // SelectedObjectsChangedEventArgs.
            case Kind::Registered: manager->OnCommandTargetRegistered(static_cast<CommandTargetEventArgs&>(e)); break;
            case Kind::Unregistered: manager->OnCommandTargetUnregistered(static_cast<CommandTargetEventArgs&>(e)); break;
            case Kind::SelectionChanged:
                manager->OnSelectedObjectsChanged(static_cast<SelectedObjectsChangedEventArgs&>(e));
                break;
        }
    }
}

}  // namespace Host
