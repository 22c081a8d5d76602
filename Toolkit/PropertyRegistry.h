#pragma once
// Named properties for data binding: a property is reached by its name through a getter and a setter
// registered for a class (and found for every class derived from it). Values travel as std::any of
// the property's own type.
//
//   PropertyRegistry::Register<MyModel, std::string>("Title", &MyModel::Title, &MyModel::SetTitle);
//   std::any v = PropertyRegistry::Get(model, "Title");
//
// The toolkit registers the common control properties ("Text", "Visible", "Enabled", "Size",
// "Location", "BackColor", "ForeColor") for Control, with the control's own change event.
#include <any>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <type_traits>

#include "Toolkit/Event.h"

namespace Toolkit {

struct PropertyAccessor {
    std::type_index valueType = typeid(void);
    // Null unless the object is of the registered class.
    std::function<bool(Object&)> matches;
    std::function<std::any(Object&)> get;
    std::function<void(Object&, const std::any&)> set;  // null for a read-only property
    // Subscribes to the object's own notification of a change of this property (may be null).
    std::function<Subscription(Object&, std::function<void()>)> subscribeChanged;
};

class PropertyRegistry {
public:
    template <typename T, typename V, typename G, typename S = std::nullptr_t>
    static void Register(const std::string& name, G getter, S setter = nullptr,
                         std::function<Subscription(T&, std::function<void()>)> changed = nullptr) {
        static_assert(std::is_base_of_v<Object, T>, "properties belong to toolkit objects");
        PropertyAccessor a;
        a.valueType = typeid(V);
        a.matches = [](Object& o) { return dynamic_cast<T*>(&o) != nullptr; };
        a.get = [getter](Object& o) -> std::any { return std::any(V((dynamic_cast<T&>(o).*getter)())); };
        if constexpr (!std::is_same_v<S, std::nullptr_t>) {
            a.set = [setter](Object& o, const std::any& v) { (dynamic_cast<T&>(o).*setter)(std::any_cast<V>(v)); };
        }
        if (changed) {
            a.subscribeChanged = [changed](Object& o, std::function<void()> h) { return changed(dynamic_cast<T&>(o), std::move(h)); };
        }
        Add(name, std::move(a));
    }

    static void Add(const std::string& name, PropertyAccessor accessor);
    // The accessor of the most recently registered class the object belongs to, or null.
    static std::shared_ptr<const PropertyAccessor> Find(Object& object, const std::string& name);
    // NotImplementedException when the object has no such property; InvalidCastException when
    // the value is not of the property's type; InvalidOperationException for a read-only property.
    static std::any Get(Object& object, const std::string& name);
    static void Set(Object& object, const std::string& name, const std::any& value);
};

}  // namespace Toolkit
