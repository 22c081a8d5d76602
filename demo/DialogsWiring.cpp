/*
 * Ties an owner form and a grid view to a photo service that is registered with the service
 * manager for as long as this object lives. The service's setting manager reads and writes the
 * view's popup-preview start time, and its hosted search control edits m_condition. HandleKey
 * opens the modal settings window on F10 and the modeless narrowing window on Ctrl+F; every
 * condition change in the narrowing window passes the stored condition to the narrow callback.
 * WriteState writes key=value lines with the screen rectangles and values of these dialogs.
 */
#include "DialogsWiring.h"

#include <string>

#include "CommonControls/Controls/ListComboBoxList.h"
#include "CommonControls/Dialogs/SettingWindow.h"
#include "CommonControls/GridView3D/GridView3DController.h"
#include "Host/Services/CommonGridViewSettings.h"
#include "Host/Services/ServiceManager.h"

namespace Demo {

namespace {

// "x,y,w,h" of a control on the screen; empty when there is none or it is not shown.
std::string ScreenRect(const Toolkit::Control* control) {
    // A missing, disposed or hidden control gives "", so a reader can tell whether a control is
    // present or absent.
    if (!control || control->IsDisposed() || !control->Visible()) return "";
    const Toolkit::Rectangle r = control->RectangleToScreen(control->ClientRectangle());
    return std::to_string(r.X) + "," + std::to_string(r.Y) + "," + std::to_string(r.Width) + "," + std::to_string(r.Height);
}

// The screen centres "x,y" of the items of the combo box's open drop-down, separated by ";".
std::string DropDownItems(const CommonControls::ComboBoxBase* combo) {
    if (!combo || !combo->IsDroppedDown()) return "";
    const auto* list = dynamic_cast<const CommonControls::ListComboBoxList*>(&combo->DropDown());
    if (!list) return "";
    std::string out;
    // Each item's rectangle is turned into its centre; for example, 100,200,80,20 becomes
    // "140,210".
    for (int i = 0; i < list->List().Items().Count(); ++i) {
        const Toolkit::Rectangle r = list->List().RectangleToScreen(list->List().GetItemRectangle(i));
        out += (i ? ";" : "") + std::to_string(r.X + r.Width / 2) + "," + std::to_string(r.Y + r.Height / 2);
    }
    return out;
}

}  // namespace

DialogsWiring::DialogsWiring(Toolkit::Form& owner, CommonControls::GridView3D& view, FilterSink narrow)
    : m_owner(owner), m_view(view), m_narrow(std::move(narrow)) {
    // The search control is put into the service's hosted controls, and only a pointer to it is
    // kept here. The service is added last, once it is complete.
    m_service = std::make_shared<Host::ServiceBase>("写真");
    m_service->SetSettingControlManager(std::make_shared<PhotoSettingManager>(
        [this] { return m_view.StartPopupPreviewTime(); }, [this](int value) { m_view.SetStartPopupPreviewTime(value); }));
    auto& control = m_service->HostedControls().Put(std::make_unique<PhotoSearchControl>(m_condition));
    m_searchControl = &control;
    m_service->SetSearchConditionViewItem(&control);
    Host::ServiceManager::Services().Add(m_service);
}

// The narrowing window, which was made over m_service, is disposed before the service is removed
// from the manager.
DialogsWiring::~DialogsWiring() {
    if (m_narrowing) m_narrowing->Dispose();
    m_narrowing.reset();
    Host::ServiceManager::Services().Remove(m_service.get());
}

bool DialogsWiring::HandleKey(Toolkit::KeyEventArgs& e) {
    // F10 counts only without Ctrl and Shift, while Ctrl+F counts whatever the Shift state. Each
    // returns true, so the caller can stop looking for other handlers.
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
    // m_settingsOpen blocks a second F10 while ShowDialog runs its loop. m_settingsWindow points
    // at the window on the stack only for the dialog's lifetime, so WriteState can read it.
    if (m_settingsOpen) return;
    m_settingsOpen = true;
    // The settings page is reloaded before each showing.
    if (auto* manager = dynamic_cast<PhotoSettingManager*>(m_service->SettingControlManager())) manager->Page().Reload();
    CommonControls::SettingWindow window;
    m_settingsWindow = &window;
    window.ShowDialog(m_owner);
    m_settingsWindow = nullptr;
    m_settingsOpen = false;
}

CommonControls::SearchConditionWindow* DialogsWiring::NarrowingWindow() const {
    // A narrowing window that has been disposed counts as none.
    return m_narrowing && !m_narrowing->IsDisposed() ? m_narrowing.get() : nullptr;
}

void DialogsWiring::ShowNarrowing() {
    // A narrowing window that is already open is activated rather than opened a second time.
    if (CommonControls::SearchConditionWindow* open = NarrowingWindow()) {
        open->Activate();
        return;
    }
    // The window closes for good; the next opening makes a new one over the same control.
    m_narrowing.reset();
    m_narrowing = std::make_unique<CommonControls::SearchConditionWindow>(m_service.get());
    // Assigning to m_conditionChanged replaces the previous window's subscription. An empty narrow
    // callback is skipped.
    m_conditionChanged = m_narrowing->ConditionChanged.Subscribe([this](Toolkit::Object*, Toolkit::EventArgs&) {
        if (m_narrow) m_narrow(m_condition.Stored());
    });
    m_narrowing->Show(m_owner);
}

void DialogsWiring::WriteState(std::ostream& out) const {
    out << "narrowing_open=" << (NarrowingWindow() && NarrowingWindow()->Visible() ? 1 : 0) << "\n";
    out << "narrowing_active=" << (Filter().active ? 1 : 0) << "\n";
    // Where the real-X checks click and type, and what the settings dialog changed.
    const CommonControls::SearchConditionWindow* narrowing = NarrowingWindow();
    const bool narrowingShown = narrowing && narrowing->Visible();
    // The check box, name box and apply button are reported only while the narrowing window is
    // shown; otherwise their values are empty.
    out << "narrowingCheck=" << ScreenRect(narrowingShown ? narrowing->ReleaseCheckBox : nullptr) << "\n";
    out << "narrowingChecked=" << (narrowingShown && narrowing->ReleaseCheckBox->Checked() ? 1 : 0) << "\n";
    out << "narrowingName=" << ScreenRect(narrowingShown ? &m_searchControl->NameBox() : nullptr) << "\n";
    // The name text is read from the search control, which stays in the service even while no
    // narrowing window exists.
    out << "narrowingNameText=" << (m_searchControl ? m_searchControl->NameBox().Text() : "") << "\n";
    out << "narrowingApply=" << ScreenRect(narrowingShown ? narrowing->SearchButton : nullptr) << "\n";
    out << "narrowingNamePart=" << Filter().namePart << "\n";
    const CommonControls::SettingWindow* settings = m_settingsWindow;
    // The settings window counts as shown only if it also has a common page.
    const bool settingsShown = settings && settings->Visible() && settings->CommonPage();
    out << "settings=" << (settingsShown ? 1 : 0) << "\n";
    const CommonControls::CommonSettingPage* page = settingsShown ? settings->CommonPage() : nullptr;
    out << "settingsScrollSpeed=" << ScreenRect(page ? &page->ScrollSpeed->ArrowButton() : nullptr) << "\n";
    out << "settingsSkin=" << ScreenRect(page ? &page->SkinComboBox->ArrowButton() : nullptr) << "\n";
    // The scroll-speed list is used if it is dropped down, and the skin list otherwise; if neither
    // is open, the result is "".
    out << "settingsDropDown=" << DropDownItems(page ? (page->ScrollSpeed->IsDroppedDown() ? page->ScrollSpeed : page->SkinComboBox) : nullptr)
        << "\n";
    out << "settingsScrollSpeedText=" << (page ? page->ScrollSpeed->EditText() : "") << "\n";
    out << "settingsSkinText=" << (page ? page->SkinComboBox->EditText() : "") << "\n";
    out << "settingsOk=" << ScreenRect(settingsShown ? settings->AcceptButton : nullptr) << "\n";
    // This is the stored setting; the next line gives the duration the view's animations actually
    // take.
    out << "scrollSpeed=" << static_cast<int>(Host::CommonGridViewSettings::Instance().ScrollSpeed()) << "\n";
    // What the view's animations take now: the live effect of the scroll speed.
    out << "scrollDuration=" << static_cast<int>(m_view.Controller().AnimationSettings().DurationMilliseconds()) << "\n";
}

}  // namespace Demo
