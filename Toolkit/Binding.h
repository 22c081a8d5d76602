#pragma once
// Simple data binding: a property of a control follows a property of a data source, by name.
//
//   Bindings::Of(label).Add("Text", model, "Title");
//
// When bound, and whenever the source raises PropertyChanged for the member (or with an empty name),
// the control's property is set from the source's. With DataSourceUpdateMode::OnPropertyChanged
// (the default here), a change of the control's property (its own change event) is written back to
// the source; OnValidation writes back when the control loses the focus; Never only reads.
// Properties are reached through PropertyRegistry. With formatting enabled, a value that is not of
// the control property's type is converted when it is a number or bool shown as text; otherwise a
// type mismatch is an InvalidCastException. Format and Parse, when set, convert each way.
//
// The data source must outlive the binding (remove the bindings first); the bindings of a control
// go with it when it is disposed.
#include <any>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "Toolkit/Control.h"

namespace Toolkit {

enum class DataSourceUpdateMode { OnValidation = 0, OnPropertyChanged = 1, Never = 2 };

class Binding {
public:
    // The member's property must exist on the source: NotImplementedException when bound otherwise.
    Binding(std::string propertyName, Object& dataSource, std::string dataMember, bool formattingEnabled = false,
            DataSourceUpdateMode updateMode = DataSourceUpdateMode::OnPropertyChanged);
    ~Binding();
    Binding(const Binding&) = delete;
    Binding& operator=(const Binding&) = delete;

    const std::string& PropertyName() const { return m_propertyName; }
    Object& DataSource() const { return m_source; }
    const std::string& BindingMemberInfo() const { return m_member; }
    bool FormattingEnabled() const { return m_formattingEnabled; }
    DataSourceUpdateMode UpdateMode() const { return m_updateMode; }
    Toolkit::Control* Control() const { return m_control; }
    bool IsBinding() const { return m_control != nullptr; }

    // Source value -> control value, and back (each may be null).
    std::function<std::any(const std::any&)> Format;
    std::function<std::any(const std::any&)> Parse;

    // Sets the control's property from the source / the source's from the control.
    void ReadValue();
    void WriteValue();

private:
    friend class ControlBindingsCollection;
    void Attach(Toolkit::Control& control);
    void Detach();
    std::any Convert(const std::any& value, const std::type_index& target, bool toControl) const;

    std::string m_propertyName;
    Object& m_source;
    std::string m_member;
    bool m_formattingEnabled;
    DataSourceUpdateMode m_updateMode;
    Toolkit::Control* m_control = nullptr;
    bool m_updating = false;
    std::vector<Subscription> m_subscriptions;
};

class ControlBindingsCollection {
public:
    explicit ControlBindingsCollection(Toolkit::Control& control) : m_control(control) {}
    ControlBindingsCollection(const ControlBindingsCollection&) = delete;
    ControlBindingsCollection& operator=(const ControlBindingsCollection&) = delete;

    // Binds at once (the control takes the source's value). ArgumentNullException("binding") for
    // null; ArgumentException("binding") when the property is already bound.
    Binding& Add(std::unique_ptr<Binding> binding);
    Binding& Add(const std::string& propertyName, Object& dataSource, const std::string& dataMember,
                 bool formattingEnabled = false, DataSourceUpdateMode updateMode = DataSourceUpdateMode::OnPropertyChanged);
    void Remove(Binding& binding);
    void Clear();
    int Count() const { return int(m_items.size()); }
    Binding& operator[](int index) const;  // ArgumentOutOfRangeException("index")
    // The binding of the control property, or null.
    Binding* operator[](const std::string& propertyName) const;

private:
    Toolkit::Control& m_control;
    std::vector<std::unique_ptr<Binding>> m_items;
};

// The bindings of each control, created on first use and dropped when the control is disposed.
class Bindings {
public:
    static ControlBindingsCollection& Of(Control& control);
    static bool Has(const Control& control);
};

}  // namespace Toolkit
