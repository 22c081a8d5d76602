/*
 * Keeps one process-wide map from a service's address to its popup, guarded by one mutex. Set
 * writes or erases an entry, and Of looks one up and hands back a shared reference.
 * OfActiveService asks ServiceManager for the active service and looks that one up.
 */
#include "Host/Services/AutoWandryPopupWindows.h"

#include <map>
#include <mutex>

#include "Host/Services/ServiceManager.h"

namespace Host {

namespace {

struct Registry {
    std::mutex mutex;
    // Keyed by address alone, so an entry left behind by a destroyed service would match a later
    // service created at the same address.
    std::map<const ServiceBase*, std::shared_ptr<IAutoWandryPopupWindow>> popups;
};

Registry& TheRegistry() {
    static Registry* registry = new Registry;  // never destroyed: popups may be asked for at exit
    return *registry;
}

}  // namespace

void AutoWandryPopupWindows::Set(const ServiceBase& service, std::shared_ptr<IAutoWandryPopupWindow> popup) {
    auto& registry = TheRegistry();
    std::lock_guard lock(registry.mutex);
    if (popup) registry.popups[&service] = std::move(popup);
    else registry.popups.erase(&service);
}

std::shared_ptr<IAutoWandryPopupWindow> AutoWandryPopupWindows::Of(const ServiceBase& service) {
    auto& registry = TheRegistry();
    std::lock_guard lock(registry.mutex);
    const auto found = registry.popups.find(&service);
    return found == registry.popups.end() ? nullptr : found->second;
}

std::shared_ptr<IAutoWandryPopupWindow> AutoWandryPopupWindows::OfActiveService() {
    return Of(ServiceManager::ActiveService());
}

}  // namespace Host
