/*
 * Holds the bindable display name of a header and raises PropertyChanged("DisplayName") on each
 * real change. The first construction registers the name's getter and setter with the property
 * registry, so the property can be reached by name.
 */
#include "Host/GridModel/GridView3DHeaderInfo.h"

#include <mutex>

#include "Toolkit/PropertyRegistry.h"

namespace Host {

GridView3DHeaderInfo::GridView3DHeaderInfo(std::string displayName) : m_displayName(std::move(displayName)) {
    // call_once runs the registration exactly once, even when the first constructions happen on
    // several threads.
    static std::once_flag registered;
    std::call_once(registered, [] {
        Toolkit::PropertyRegistry::Register<GridView3DHeaderInfo, std::string>(
            "DisplayName", &GridView3DHeaderInfo::DisplayName, &GridView3DHeaderInfo::SetDisplayName);
    });
}

void GridView3DHeaderInfo::SetDisplayName(std::string value) {
    // An equal name raises no event.
    if (value == m_displayName) return;
    m_displayName = std::move(value);
    Toolkit::PropertyChangedEventArgs e("DisplayName");
    OnPropertyChanged(e);
}

// The header itself is passed as the sender.
void GridView3DHeaderInfo::OnPropertyChanged(Toolkit::PropertyChangedEventArgs& e) { PropertyChanged.Raise(this, e); }

}  // namespace Host
