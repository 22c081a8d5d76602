/*
 * Binds one control property to one member of a data source through PropertyRegistry accessors.
 * ReadValue copies source to control, WriteValue copies control to source, and m_updating stops a
 * write from echoing back as a read. Convert applies Format or Parse first and then a few built-in
 * text and number conversions. ControlBindingsCollection owns the bindings of one control.
 * Bindings::Of keeps one collection per control in a static registry and drops it when the control
 * raises Disposed.
 */
#include "Toolkit/Binding.h"

#include <map>
#include <sstream>
#include <typeindex>

#include "Toolkit/Exceptions.h"
#include "Toolkit/PropertyChanged.h"
#include "Toolkit/PropertyRegistry.h"

namespace Toolkit {

namespace {

// ok tells the caller whether the type was one of the handled ones. Doubles use default stream
// formatting, so 3.14159265 becomes "3.14159". bool uses the same "True"/"False" spelling that
// Convert accepts back.
std::string ToText(const std::any& v, bool& ok) {
    ok = true;
    if (v.type() == typeid(std::string)) return std::any_cast<std::string>(v);
    if (v.type() == typeid(const char*)) return std::any_cast<const char*>(v);
    if (v.type() == typeid(int)) return std::to_string(std::any_cast<int>(v));
    if (v.type() == typeid(long long)) return std::to_string(std::any_cast<long long>(v));
    if (v.type() == typeid(bool)) return std::any_cast<bool>(v) ? "True" : "False";
    if (v.type() == typeid(double)) {
        std::ostringstream s;
        s << std::any_cast<double>(v);
        return s.str();
    }
    ok = false;
    return {};
}

}  // namespace

Binding::Binding(std::string propertyName, Object& dataSource, std::string dataMember, bool formattingEnabled,
                 DataSourceUpdateMode updateMode)
    : m_propertyName(std::move(propertyName)),
      m_source(dataSource),
      m_member(std::move(dataMember)),
      m_formattingEnabled(formattingEnabled),
      m_updateMode(updateMode) {}

Binding::~Binding() { Detach(); }

// The order of tries is: the user converter, an exact type match, any supported value to text,
// text to int, double or bool, and otherwise an exception. With formatting enabled, int 42 aimed
// at a string property becomes "42". An empty string aimed at an int makes stoi throw, which
// becomes InvalidCastException. "true" in lower case matches no rule and reaches the final throw.
std::any Binding::Convert(const std::any& value, const std::type_index& target, bool toControl) const {
    // Format is used toward the control and Parse toward the source. Without a converter the value
    // passes through unchanged.
    const auto& convert = toControl ? Format : Parse;
    std::any v = convert ? convert(value) : value;
    if (std::type_index(v.type()) == target) return v;
    if (m_formattingEnabled && target == std::type_index(typeid(std::string))) {
        bool ok = false;
        std::string text = ToText(v, ok);
        if (ok) return std::any(text);
    }
    if (m_formattingEnabled && v.type() == typeid(std::string)) {
        const std::string& text = std::any_cast<const std::string&>(v);
        try {
            if (target == std::type_index(typeid(int))) return std::any(std::stoi(text));
            if (target == std::type_index(typeid(double))) return std::any(std::stod(text));
        } catch (const std::exception&) {
            throw InvalidCastException("'" + text + "' を数値に変換できません。");
        }
        if (target == std::type_index(typeid(bool)) && (text == "True" || text == "False")) return std::any(text == "True");
    }
    // The message names the control property when converting toward the control and the data
    // member otherwise.
    throw InvalidCastException("プロパティ '" + (toControl ? m_propertyName : m_member) + "' に設定する値の型が違います。");
}

// Both accessors must exist before anything changes. The first ReadValue pushes the source's
// current value into the control; if it throws, m_control is reset so the binding stays unattached
// and no subscriptions are made.
void Binding::Attach(Toolkit::Control& control) {
    auto sourceAccessor = PropertyRegistry::Find(m_source, m_member);
    if (!sourceAccessor) throw NotImplementedException("データ ソースにプロパティ '" + m_member + "' がありません。");
    auto controlAccessor = PropertyRegistry::Find(control, m_propertyName);
    if (!controlAccessor) throw NotImplementedException("コントロールにプロパティ '" + m_propertyName + "' がありません。");
    m_control = &control;
    try {
        ReadValue();
    } catch (...) {
        m_control = nullptr;
        throw;
    }
    if (auto* notify = dynamic_cast<INotifyPropertyChanged*>(&m_source)) {
        m_subscriptions.push_back(notify->PropertyChanged.Subscribe([this](Object*, PropertyChangedEventArgs& e) {
            // An empty property name is treated as "everything changed" and refreshes the control
            // too.
            if (e.PropertyName().empty() || e.PropertyName() == m_member) ReadValue();
        }));
    }
    // OnPropertyChanged prefers the accessor's own change hook and falls back to the control's
    // PropertyChanged. OnValidation writes on LostFocus. Never subscribes nothing, and WriteValue
    // also returns early for it.
    if (m_updateMode == DataSourceUpdateMode::OnPropertyChanged) {
        if (controlAccessor->subscribeChanged) {
            m_subscriptions.push_back(controlAccessor->subscribeChanged(control, [this] { WriteValue(); }));
        } else if (auto* notify = dynamic_cast<INotifyPropertyChanged*>(&control)) {
            m_subscriptions.push_back(notify->PropertyChanged.Subscribe([this](Object*, PropertyChangedEventArgs& e) {
                if (e.PropertyName() == m_propertyName) WriteValue();
            }));
        }
    } else if (m_updateMode == DataSourceUpdateMode::OnValidation) {
        m_subscriptions.push_back(control.LostFocus.Subscribe([this](Object*, EventArgs&) { WriteValue(); }));
    }
}

void Binding::Detach() {
    m_subscriptions.clear();
    m_control = nullptr;
}

void Binding::ReadValue() {
    // Setting the control can fire its change hook, which calls WriteValue. m_updating makes that
    // call return at once, so a value never bounces back and forth.
    if (!m_control || m_updating) return;
    auto controlAccessor = PropertyRegistry::Find(*m_control, m_propertyName);
    // A control property without a setter is skipped silently.
    if (!controlAccessor || !controlAccessor->set) return;
    std::any value = Convert(PropertyRegistry::Get(m_source, m_member), controlAccessor->valueType, true);
    m_updating = true;
    // m_updating is reset on both paths, so one failing set does not block every later update.
    try {
        controlAccessor->set(*m_control, value);
    } catch (...) {
        m_updating = false;
        throw;
    }
    m_updating = false;
}

void Binding::WriteValue() {
    if (!m_control || m_updating || m_updateMode == DataSourceUpdateMode::Never) return;
    auto sourceAccessor = PropertyRegistry::Find(m_source, m_member);
    if (!sourceAccessor || !sourceAccessor->set) return;
    std::any value = Convert(PropertyRegistry::Get(*m_control, m_propertyName), sourceAccessor->valueType, false);
    m_updating = true;
    try {
        sourceAccessor->set(m_source, value);
    } catch (...) {
        m_updating = false;
        throw;
    }
    m_updating = false;
}

Binding& ControlBindingsCollection::Add(std::unique_ptr<Binding> binding) {
    if (!binding) throw ArgumentNullException("binding");
    // Only one binding per property name is allowed; a duplicate is rejected before it is
    // attached.
    if ((*this)[binding->PropertyName()]) throw ArgumentException("binding", "プロパティ '" + binding->PropertyName() + "' は既にバインドされています。");
    // Attaching happens before storing, so a failed Attach destroys the binding and leaves the
    // collection unchanged.
    binding->Attach(m_control);
    m_items.push_back(std::move(binding));
    return *m_items.back();
}

Binding& ControlBindingsCollection::Add(const std::string& propertyName, Object& dataSource, const std::string& dataMember,
                                        bool formattingEnabled, DataSourceUpdateMode updateMode) {
    return Add(std::make_unique<Binding>(propertyName, dataSource, dataMember, formattingEnabled, updateMode));
}

void ControlBindingsCollection::Remove(Binding& binding) {
    for (auto it = m_items.begin(); it != m_items.end(); ++it) {
        if (it->get() == &binding) {
            // Erasing destroys the binding, and its destructor detaches it.
            m_items.erase(it);
            return;
        }
    }
}

void ControlBindingsCollection::Clear() { m_items.clear(); }

Binding& ControlBindingsCollection::operator[](int index) const {
    if (index < 0 || index >= Count()) throw ArgumentOutOfRangeException("index");
    return *m_items[std::size_t(index)];
}

Binding* ControlBindingsCollection::operator[](const std::string& propertyName) const {
    for (const auto& b : m_items) {
        if (b->PropertyName() == propertyName) return b.get();
    }
    return nullptr;
}

namespace {

// One registry slot: the control's collection plus the Disposed subscription that removes the slot
// again.
struct Entry {
    std::unique_ptr<ControlBindingsCollection> bindings;
    Subscription disposed;
};

// A function-local static map keyed by control address, created on first use.
std::map<const Control*, Entry>& Registry() {
    static std::map<const Control*, Entry> registry;
    return registry;
}

}  // namespace

ControlBindingsCollection& Bindings::Of(Control& control) {
    auto& registry = Registry();
    auto it = registry.find(&control);
    if (it != registry.end()) return *it->second.bindings;
    Entry entry;
    entry.bindings = std::make_unique<ControlBindingsCollection>(control);
    const Control* key = &control;
    // The handler captures only the address, used as the map key.
    entry.disposed = control.Disposed.Subscribe([key](Object*, EventArgs&) {
        auto& r = Registry();
        auto found = r.find(key);
        if (found == r.end()) return;
        // Keep the entry alive until the raise is over: this handler belongs to it.
        auto bindings = std::move(found->second.bindings);
        Subscription sub = std::move(found->second.disposed);
        r.erase(found);
        // The collection is destroyed here; the moved Subscription sub lives until the handler
        // returns.
        bindings.reset();
    });
    return *registry.emplace(key, std::move(entry)).first->second.bindings;
}

// Unlike Of, this never creates a collection.
bool Bindings::Has(const Control& control) { return Registry().count(&control) != 0; }

}  // namespace Toolkit
