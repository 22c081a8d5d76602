#pragma once
// What names one view of a service (its "DisplayName", bindable), shown by the mode tabs.
#include <string>

#include "Toolkit/Object.h"
#include "Toolkit/PropertyChanged.h"

namespace Host {

class GridView3DHeaderInfo : public Toolkit::Object, public Toolkit::INotifyPropertyChanged {
public:
    explicit GridView3DHeaderInfo(std::string displayName = {});

    const std::string& DisplayName() const { return m_displayName; }
    // Raises PropertyChanged("DisplayName") when the name changes.
    void SetDisplayName(std::string value);

protected:
    virtual void OnPropertyChanged(Toolkit::PropertyChangedEventArgs& e);

private:
    std::string m_displayName;
};

}  // namespace Host
