#include "DialogsWiring.h"

#include "CommonControls/Dialogs/SettingWindow.h"
#include "Host/Services/ServiceManager.h"

namespace Demo {

DialogsWiring::DialogsWiring(Toolkit::Form& owner, CommonControls::GridView3D& view, FilterSink narrow)
    : m_owner(owner), m_view(view), m_narrow(std::move(narrow)) {
    m_service = std::make_shared<Host::ServiceBase>("写真");
    m_service->SetSettingControlManager(std::make_shared<PhotoSettingManager>(
        [this] { return m_view.StartPopupPreviewTime(); }, [this](int value) { m_view.SetStartPopupPreviewTime(value); }));
    auto& control = m_service->HostedControls().Put(std::make_unique<PhotoSearchControl>(m_condition));
    m_service->SetSearchConditionViewItem(&control);
    Host::ServiceManager::Services().Add(m_service);
}

DialogsWiring::~DialogsWiring() {
    if (m_narrowing) m_narrowing->Dispose();
    m_narrowing.reset();
    Host::ServiceManager::Services().Remove(m_service.get());
}

bool DialogsWiring::HandleKey(Toolkit::KeyEventArgs& e) {
    if (e.KeyCode() == Toolkit::Keys::F10 && !e.Control() && !e.Shift()) {
        e.SetHandled(true);
        ShowSettings();
        return true;
    }
    if (e.KeyCode() == Toolkit::Keys::F && e.Control()) {
        e.SetHandled(true);
        ShowNarrowing();
        return true;
    }
    return false;
}

void DialogsWiring::ShowSettings() {
    if (m_settingsOpen) return;
    m_settingsOpen = true;
    if (auto* manager = dynamic_cast<PhotoSettingManager*>(m_service->SettingControlManager())) manager->Page().Reload();
    CommonControls::SettingWindow window;
    window.ShowDialog(m_owner);
    m_settingsOpen = false;
}

CommonControls::SearchConditionWindow* DialogsWiring::NarrowingWindow() const {
    return m_narrowing && !m_narrowing->IsDisposed() ? m_narrowing.get() : nullptr;
}

void DialogsWiring::ShowNarrowing() {
    if (CommonControls::SearchConditionWindow* open = NarrowingWindow()) {
        open->Activate();
        return;
    }
    // The window closes for good; the next opening makes a new one over the same control.
    m_narrowing.reset();
    m_narrowing = std::make_unique<CommonControls::SearchConditionWindow>(m_service.get());
    m_conditionChanged = m_narrowing->ConditionChanged.Subscribe([this](Toolkit::Object*, Toolkit::EventArgs&) {
        if (m_narrow) m_narrow(m_condition.Stored());
    });
    m_narrowing->Show(m_owner);
}

void DialogsWiring::WriteState(std::ostream& out) const {
    out << "narrowing_open=" << (NarrowingWindow() && NarrowingWindow()->Visible() ? 1 : 0) << "\n";
    out << "narrowing_active=" << (Filter().active ? 1 : 0) << "\n";
}

}  // namespace Demo
