#pragma once
// Which service offers a popup for the auto-browse ("オートワンドリ"), and that popup. A service
// registers its popup here; the dialog asks for the active service's (ServiceManager::ActiveService()).
// Called on the user-interface thread.
#include <memory>

#include "Host/Services/IAutoWandryPopupWindow.h"

namespace Host {

class ServiceBase;

class AutoWandryPopupWindows {
public:
    // Null removes the service's popup. The registry does not keep the service alive; a service that
    // goes away should remove its entry.
    static void Set(const ServiceBase& service, std::shared_ptr<IAutoWandryPopupWindow> popup);
    // The service's popup, or null.
    static std::shared_ptr<IAutoWandryPopupWindow> Of(const ServiceBase& service);
    // The active service's popup, or null.
    static std::shared_ptr<IAutoWandryPopupWindow> OfActiveService();
};

}  // namespace Host
