/*
 * Connects a window to the skin manager. The constructor checks the name and strips nulls from its
 * lists. Start subscribes to skin changes and to the window's FormClosed and Disposed, then
 * applies the current skin. OnSkinChanged reapplies the skin according to the variant, and Dispose
 * drops all three subscriptions. m_started makes Start run once, and m_disposed turns later change
 * events into no-ops and makes Start throw.
 */
#include "CommonControls/WindowFramework/SkinBinding.h"

#include <algorithm>

#include "Host/Skins/SkinResourceManager.h"
#include "Toolkit/Exceptions.h"

namespace CommonControls {

SkinBinding::SkinBinding(Toolkit::Form& window, std::string windowClassName, std::vector<Toolkit::Control*> skinnableChildren,
                         std::vector<Toolkit::Control*> layoutContainers, SkinChangeVariant variant,
                         Host::SkinManager& manager, const Host::SkinPropertyRegistry& registry)
    : m_window(window),
      m_windowClassName(std::move(windowClassName)),
      m_children(std::move(skinnableChildren)),
      m_containers(std::move(layoutContainers)),
      m_variant(variant),
      m_manager(manager),
      m_registry(registry) {
    // An empty class name is rejected here, because the name picks the skin's resources in
    // SetSkin.
    if (m_windowClassName.empty()) throw Toolkit::ArgumentException("windowClassName", "ウィンドウ クラス名が空です。");
    // Nulls are removed once, so SetSkin's loops need no checks. The remaining entries keep their
    // order.
    m_children.erase(std::remove(m_children.begin(), m_children.end(), nullptr), m_children.end());
    m_containers.erase(std::remove(m_containers.begin(), m_containers.end(), nullptr), m_containers.end());
}

SkinBinding::~SkinBinding() { Dispose(); }

void SkinBinding::Start() {
    if (m_disposed) throw Toolkit::InvalidOperationException("SkinBinding は破棄されています。");
    // A repeated Start does nothing and adds no second subscription.
    if (m_started) return;
    m_started = true;
    m_skinChanged = m_manager.SelectedSkinChanged.Subscribe([this](Toolkit::Object*, Toolkit::EventArgs&) { OnSkinChanged(); });
    // FormClosed is raised only for a closing nobody cancelled.
    m_closed = m_window.FormClosed.Subscribe([this](Toolkit::Object*, Toolkit::FormClosedEventArgs&) { Dispose(); });
    m_windowDisposed = m_window.Disposed.Subscribe([this](Toolkit::Object*, Toolkit::EventArgs&) { Dispose(); });
    SetSkin(m_manager.SelectedSkin().get());
}

void SkinBinding::Dispose() {
    if (m_disposed) return;
    // The flag is set first, so a Dispose reached again through the window's events returns at
    // once.
    m_disposed = true;
    m_skinChanged.Reset();
    m_closed.Reset();
    m_windowDisposed.Reset();
}

void SkinBinding::SetSkin(const Host::SkinInfo* skin) {
    // With a null skin or a disposed window, nothing is applied and no warnings are reported.
    if (!skin || m_window.IsDisposed()) return;
    Host::SkinResourceManager resources(m_windowClassName, *skin, m_registry);
    m_window.SuspendLayout();
    // Containers are suspended in order and resumed in reverse, so the suspend and resume calls
    // nest.
    for (Toolkit::Control* container : m_containers) container->SuspendLayout();
    for (Toolkit::Control* child : m_children) resources.ApplyResources(*child, child->Name());
    // The window's own resources ("$this") are applied after all children.
    resources.ApplyResources(m_window, "$this");
    for (auto it = m_containers.rbegin(); it != m_containers.rend(); ++it) (*it)->ResumeLayout(false);
    m_window.ResumeLayout(false);
    m_manager.ReportWarnings(resources.Warnings());
}

void SkinBinding::OnSkinChanged() {
    if (m_disposed || m_window.IsDisposed()) return;
    const Host::SkinInfo* skin = m_manager.SelectedSkin().get();
    if (m_variant == SkinChangeVariant::InPlace) {
        SetSkin(skin);
        if (m_fixUp) m_fixUp();
        m_window.Invalidate();
        m_window.Update();
        return;
    }
    // The size is read before hiding and applying, because the window's skin resources may set a
    // size. It is restored after the fix-up.
    const Toolkit::Size size = m_window.Size();
    m_window.Hide();
    SetSkin(skin);
    if (m_fixUp) m_fixUp();
    m_window.SetSize(size);
    // The window is shown even if it was hidden before the change.
    m_window.Show();
    if (m_repaintAfterChange) {
        m_window.Invalidate();
        m_window.Update();
    }
}

}  // namespace CommonControls
