/*
 * Keeps a list of entries, each holding a type, a property name, a type test and a setter.
 * Register wraps a typed setter with a dynamic_cast test, RegisterCore stores the entry or
 * replaces an existing one, and Find walks the list from the newest entry to pick the setter for a
 * control.
 */
#include "Host/Skins/SkinPropertyRegistry.h"

#include "Toolkit/Bitmap.h"
#include "Toolkit/Exceptions.h"

namespace Host {

SkinPropertyRegistry& SkinPropertyRegistry::Instance() {
    // The registry is filled inside the static's initialiser, so every caller of Instance finds
    // the Control properties already registered.
    static SkinPropertyRegistry registry = [] {
        SkinPropertyRegistry r;
        r.RegisterControlProperties();
        return r;
    }();
    return registry;
}

void SkinPropertyRegistry::RegisterControlProperties() {
    using Toolkit::Control;
    Register<Control>("Location", [](Control& c, const SkinValue& v) { c.SetLocation(v.AsPoint()); });
    Register<Control>("Size", [](Control& c, const SkinValue& v) { c.SetSize(v.AsSize()); });
    Register<Control>("ClientSize", [](Control& c, const SkinValue& v) { c.SetClientSize(v.AsSize()); });
    Register<Control>("BackColor", [](Control& c, const SkinValue& v) {
        const Toolkit::Color color = v.AsColor();
        // A translucent colour on a control that cannot show one would throw from the setter.
        if (color.A() != 255 && !c.GetStyle(Toolkit::ControlStyles::SupportsTransparentBackColor))
            throw SkinValueException("\"" + v.Text() + "\": this control takes only opaque colours");
        c.SetBackColor(color);
    });
    Register<Control>("ForeColor", [](Control& c, const SkinValue& v) { c.SetForeColor(v.AsColor()); });
    Register<Control>("BackgroundImage", [](Control& c, const SkinValue& v) { c.SetBackgroundImage(v.AsPicture()); });
    Register<Control>("BackgroundImageLayout",
                      [](Control& c, const SkinValue& v) { c.SetBackgroundImageLayout(v.AsImageLayout()); });
    Register<Control>("Text", [](Control& c, const SkinValue& v) { c.SetText(v.Text()); });
    Register<Control>("Visible", [](Control& c, const SkinValue& v) { c.SetVisible(v.AsBool()); });
    Register<Control>("Font", [](Control& c, const SkinValue& v) { c.SetFont(v.AsFont()); });
}

void SkinPropertyRegistry::RegisterCore(std::type_index type, const std::string& property,
                                        std::function<bool(Toolkit::Control&)> accepts, Setter setter) {
    if (property.empty()) throw Toolkit::ArgumentException("property", "プロパティ名が空です。");
    if (!setter) throw Toolkit::ArgumentNullException("setter");
    for (Entry& e : m_entries)
        if (e.Type == type && e.Property == property) {
            e.Set = std::move(setter);
            return;
        }
    m_entries.push_back({type, property, std::move(accepts), std::move(setter)});
}

const SkinPropertyRegistry::Setter* SkinPropertyRegistry::Find(Toolkit::Control& target, const std::string& property) const {
    // Searches newest first. Suppose "BackColor" is registered for Control and later for a derived
    // button type: a button gets the later setter, while a plain Control fails that entry's
    // dynamic_cast test and falls back to the Control setter.
    for (auto it = m_entries.rbegin(); it != m_entries.rend(); ++it)
        if (it->Property == property && it->Accepts(target)) return &it->Set;
    return nullptr;
}

}  // namespace Host
