#pragma once
// How a skinned window follows the selected skin, for every window that takes its artwork from
// one. The window builds its own layout, then makes a binding with its class name, its skinnable
// children in their fixed order and the containers whose layout is suspended while a skin is
// applied, and calls Start(). Start applies the selected skin and follows SelectedSkinChanged until
// the window really closes (a closing that was not cancelled) or is disposed.
//
// On a change, by SkinChangeVariant:
//  - FloatingWindow (the floating panels): remember the size; hide; apply; the window's fix-up;
//    restore the size; show (also a window that was hidden before); invalidate and update unless
//    SetRepaintAfterChange(false).
//  - InPlace (the axis description window, the host's main window): apply, the fix-up, then
//    invalidate and update; size and visibility are left alone.
//
// Applying (SetSkin): a Host::SkinResourceManager for the class over the skin's folder; layout
// suspended on the window and the containers; ApplyResources(child, child's name) for each child in
// order, then ApplyResources(window, "$this"); layout resumed without a layout pass. What a broken
// skin made it skip goes to the manager's warnings. A null skin (none installed) applies nothing.
#include <functional>
#include <string>
#include <vector>

#include "Host/Skins/SkinManager.h"
#include "Host/Skins/SkinPropertyRegistry.h"
#include "Toolkit/Event.h"
#include "Toolkit/Form.h"

namespace CommonControls {

enum class SkinChangeVariant { FloatingWindow, InPlace };

class SkinBinding {
public:
    // window, children and containers are not owned and must outlive the binding's subscription
    // (they do when the binding is a member of the window). Null children are skipped.
    SkinBinding(Toolkit::Form& window, std::string windowClassName, std::vector<Toolkit::Control*> skinnableChildren,
                std::vector<Toolkit::Control*> layoutContainers, SkinChangeVariant variant,
                Host::SkinManager& manager = Host::SkinManager::Instance(),
                const Host::SkinPropertyRegistry& registry = Host::SkinPropertyRegistry::Instance());
    ~SkinBinding();
    SkinBinding(const SkinBinding&) = delete;
    SkinBinding& operator=(const SkinBinding&) = delete;

    // Subscribes and applies the selected skin. Once only (InvalidOperationException after Dispose).
    void Start();
    void SetSkin(const Host::SkinInfo* skin);
    // Runs after each change's apply, before the size is restored (a drawing surface taking the new
    // size of its placeholder, say).
    void SetFixUp(std::function<void()> fixUp) { m_fixUp = std::move(fixUp); }
    // Floating windows: whether the window is invalidated and updated after a change (default on).
    void SetRepaintAfterChange(bool value) { m_repaintAfterChange = value; }
    bool IsSubscribed() const { return m_skinChanged.Active(); }
    // Ends the subscriptions; idempotent.
    void Dispose();

private:
    void OnSkinChanged();

    Toolkit::Form& m_window;
    std::string m_windowClassName;
    std::vector<Toolkit::Control*> m_children;
    std::vector<Toolkit::Control*> m_containers;
    SkinChangeVariant m_variant;
    Host::SkinManager& m_manager;
    const Host::SkinPropertyRegistry& m_registry;
    std::function<void()> m_fixUp;
    bool m_repaintAfterChange = true;
    bool m_started = false;
    bool m_disposed = false;
    Toolkit::Subscription m_skinChanged;
    Toolkit::Subscription m_closed;
    Toolkit::Subscription m_windowDisposed;
};

}  // namespace CommonControls
