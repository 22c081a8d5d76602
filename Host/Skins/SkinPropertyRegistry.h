#pragma once
// Which properties a skin may set, per control type, and how: the stand-in for reflection. Every
// Toolkit::Control has Location, Size, ClientSize, BackColor, ForeColor, BackgroundImage,
// BackgroundImageLayout, Text, Visible and Font. Other control types add theirs from their own layer:
//
//     Host::SkinPropertyRegistry::Instance().Register<StateImageButton>(
//         "NormalImage", [](StateImageButton& b, const Host::SkinValue& v) { b.SetNormalImage(v.AsPicture()); });
//
// (once, e.g. from a function-local static in the control's constructor). A later registration of
// the same type and property replaces the earlier one; for a target, the latest registration whose
// type the target is wins, so a derived type can redefine a property of its base.
// Registration and lookup belong to the user-interface thread.
#include <functional>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "Host/Skins/SkinValue.h"
#include "Toolkit/Control.h"

namespace Host {

class SkinPropertyRegistry {
public:
    using Setter = std::function<void(Toolkit::Control& target, const SkinValue& value)>;

    // The process-wide registry, with the Control properties registered.
    static SkinPropertyRegistry& Instance();
    // An empty registry (tests); RegisterControlProperties fills in the common ones.
    SkinPropertyRegistry() = default;
    void RegisterControlProperties();

    template <typename T>
    void Register(const std::string& property, std::function<void(T&, const SkinValue&)> setter) {
        static_assert(std::is_base_of_v<Toolkit::Control, T>, "skin properties belong to controls");
        RegisterCore(std::type_index(typeid(T)), property,
                     [](Toolkit::Control& c) { return dynamic_cast<T*>(&c) != nullptr; },
                     [setter = std::move(setter)](Toolkit::Control& c, const SkinValue& v) { setter(dynamic_cast<T&>(c), v); });
    }

    // The setter for that property of target, or null when target's types have none.
    const Setter* Find(Toolkit::Control& target, const std::string& property) const;

private:
    struct Entry {
        std::type_index Type;
        std::string Property;
        std::function<bool(Toolkit::Control&)> Accepts;
        Setter Set;
    };
    void RegisterCore(std::type_index type, const std::string& property, std::function<bool(Toolkit::Control&)> accepts,
                      Setter setter);

    std::vector<Entry> m_entries;
};

}  // namespace Host
