/*
 * Keeps one process-wide table from a property name to its accessors in registration order,
 * guarded by one mutex. The built-in control properties are put in on the first Add or Find, so
 * they always precede caller registrations and lose to them in Find's newest-first search. Get and
 * Set call the accessor that Find returns after the lock is released. Set first requires a setter
 * and a value whose stored type equals the registered one.
 */
#include "Toolkit/PropertyRegistry.h"

#include <map>
#include <mutex>
#include <vector>

#include "Toolkit/Control.h"
#include "Toolkit/Exceptions.h"

namespace Toolkit {

namespace {

// This mutex is held while the matches functions run inside Find. Because std::mutex is not
// recursive, a matches function must not call back into the registry.
std::mutex g_mutex;

std::map<std::string, std::vector<std::shared_ptr<const PropertyAccessor>>>& Table() {
    // A function-local static is built on first use, so registration never runs before the table
    // exists.
    static std::map<std::string, std::vector<std::shared_ptr<const PropertyAccessor>>> table;
    return table;
}

template <typename V>
void RegisterControl(const std::string& name, V (Control::*getter)() const, void (Control::*setter)(V), Event<EventArgs> Control::*changed) {
    PropertyAccessor a;
    a.valueType = typeid(V);
    a.matches = [](Object& o) { return dynamic_cast<Control*>(&o) != nullptr; };
    // The getter's result is stored as V, the same type Set checks against valueType.
    a.get = [getter](Object& o) -> std::any { return std::any((dynamic_cast<Control&>(o).*getter)()); };
    a.set = [setter](Object& o, const std::any& v) { (dynamic_cast<Control&>(o).*setter)(std::any_cast<V>(v)); };
    a.subscribeChanged = [changed](Object& o, std::function<void()> h) {
        // The sender and arguments are dropped; the handler is called with none.
        return (dynamic_cast<Control&>(o).*changed).Subscribe([h](Object*, EventArgs&) { h(); });
    };
    Table()[name].push_back(std::make_shared<PropertyAccessor>(std::move(a)));
}

void RegisterBuiltIns() {
    // The lambda runs once per process; done only records that it has.
    static const bool done = [] {
        PropertyAccessor text;
        text.valueType = typeid(std::string);
        text.matches = [](Object& o) { return dynamic_cast<Control*>(&o) != nullptr; };
        text.get = [](Object& o) -> std::any { return std::any(dynamic_cast<Control&>(o).Text()); };
        text.set = [](Object& o, const std::any& v) { dynamic_cast<Control&>(o).SetText(std::any_cast<std::string>(v)); };
        text.subscribeChanged = [](Object& o, std::function<void()> h) {
            return dynamic_cast<Control&>(o).TextChanged.Subscribe([h](Object*, EventArgs&) { h(); });
        };
        // Text, Visible, Size and Location are built by hand with the same shape that
        // RegisterControl produces.
        Table()["Text"].push_back(std::make_shared<PropertyAccessor>(std::move(text)));
        RegisterControl<bool>("Enabled", &Control::Enabled, &Control::SetEnabled, &Control::EnabledChanged);
        RegisterControl<Color>("BackColor", &Control::BackColor, &Control::SetBackColor, &Control::BackColorChanged);
        RegisterControl<Color>("ForeColor", &Control::ForeColor, &Control::SetForeColor, &Control::ForeColorChanged);
        PropertyAccessor visible;
        visible.valueType = typeid(bool);
        visible.matches = [](Object& o) { return dynamic_cast<Control*>(&o) != nullptr; };
        visible.get = [](Object& o) -> std::any { return std::any(dynamic_cast<Control&>(o).Visible()); };
        visible.set = [](Object& o, const std::any& v) { dynamic_cast<Control&>(o).SetVisible(std::any_cast<bool>(v)); };
        visible.subscribeChanged = [](Object& o, std::function<void()> h) {
            return dynamic_cast<Control&>(o).VisibleChanged.Subscribe([h](Object*, EventArgs&) { h(); });
        };
        Table()["Visible"].push_back(std::make_shared<PropertyAccessor>(std::move(visible)));
        PropertyAccessor size;
        size.valueType = typeid(Size);
        size.matches = [](Object& o) { return dynamic_cast<Control*>(&o) != nullptr; };
        size.get = [](Object& o) -> std::any { return std::any(dynamic_cast<Control&>(o).Size()); };
        size.set = [](Object& o, const std::any& v) { dynamic_cast<Control&>(o).SetSize(std::any_cast<Size>(v)); };
        size.subscribeChanged = [](Object& o, std::function<void()> h) {
            return dynamic_cast<Control&>(o).SizeChanged.Subscribe([h](Object*, EventArgs&) { h(); });
        };
        Table()["Size"].push_back(std::make_shared<PropertyAccessor>(std::move(size)));
        PropertyAccessor location;
        location.valueType = typeid(Point);
        location.matches = [](Object& o) { return dynamic_cast<Control*>(&o) != nullptr; };
        location.get = [](Object& o) -> std::any { return std::any(dynamic_cast<Control&>(o).Location()); };
        location.set = [](Object& o, const std::any& v) { dynamic_cast<Control&>(o).SetLocation(std::any_cast<Point>(v)); };
        location.subscribeChanged = [](Object& o, std::function<void()> h) {
            return dynamic_cast<Control&>(o).LocationChanged.Subscribe([h](Object*, EventArgs&) { h(); });
        };
        Table()["Location"].push_back(std::make_shared<PropertyAccessor>(std::move(location)));
        return true;
    }();
    (void)done;
}

}  // namespace

void PropertyRegistry::Add(const std::string& name, PropertyAccessor accessor) {
    std::lock_guard lock(g_mutex);
    RegisterBuiltIns();
    // Appended last, so among the accessors that match an object, this is the one Find returns.
    Table()[name].push_back(std::make_shared<PropertyAccessor>(std::move(accessor)));
}

std::shared_ptr<const PropertyAccessor> PropertyRegistry::Find(Object& object, const std::string& name) {
    std::lock_guard lock(g_mutex);
    RegisterBuiltIns();
    auto it = Table().find(name);
    // An unknown name gives null.
    if (it == Table().end()) return nullptr;
    // Later registrations win: a derived class may redefine a property of its base.
    for (auto a = it->second.rbegin(); a != it->second.rend(); ++a) {
        // Example: register accessors for class A and then for B, derived from A, under one name.
        // A B object gets B's accessor; a plain A object fails B's match and gets A's.
        if ((*a)->matches(object)) return *a;
    }
    return nullptr;
}

std::any PropertyRegistry::Get(Object& object, const std::string& name) {
    const auto a = Find(object, name);
    // The shared_ptr keeps the accessor alive while it runs outside the lock.
    if (!a) throw NotImplementedException("プロパティ '" + name + "' はこのオブジェクトにありません。");
    return a->get(object);
}

void PropertyRegistry::Set(Object& object, const std::string& name, const std::any& value) {
    const auto a = Find(object, name);
    if (!a) throw NotImplementedException("プロパティ '" + name + "' はこのオブジェクトにありません。");
    if (!a->set) throw InvalidOperationException("プロパティ '" + name + "' は読み取り専用です。");
    // The type must match exactly: std::any("abc") holds const char*, so it is refused for the
    // std::string property Text.
    if (value.type() != a->valueType) throw InvalidCastException("プロパティ '" + name + "' に設定する値の型が違います。");
    a->set(object, value);
}

}  // namespace Toolkit
