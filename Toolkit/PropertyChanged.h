#pragma once
// Change notification by property name, for data binding: an object that implements
// INotifyPropertyChanged raises PropertyChanged with the name of the property that changed (an empty
// name means that all of them may have changed).
#include <string>

#include "Toolkit/Event.h"

namespace Toolkit {

class PropertyChangedEventArgs : public EventArgs {
public:
    explicit PropertyChangedEventArgs(std::string propertyName) : m_name(std::move(propertyName)) {}
    const std::string& PropertyName() const { return m_name; }

private:
    std::string m_name;
};

class INotifyPropertyChanged {
public:
    virtual ~INotifyPropertyChanged() = default;
    Event<PropertyChangedEventArgs> PropertyChanged;
};

}  // namespace Toolkit
