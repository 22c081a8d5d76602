/*
 * Runs one modal auto-browse session for a grid view. While it runs, the popup is registered with
 * the active service and incoming models are held back. Run shows the dialog and blocks until it
 * closes, then unregisters and closes the popup. After that it passes the last held model, if any,
 * to the show callback. HoldModel is the gate other code uses while a session is running.
 * WriteState reports the session, popup and screen-saver state as key=value lines.
 */
#include "AutoBrowseWiring.h"

#include "AutoBrowsePopup.h"
#include "CommonControls/Dialogs/AutoWandryDialog.h"
#include "CommonControls/Dialogs/DesktopScreenSaverSwitch.h"
#include "CommonControls/GridView3D/GridView3D.h"
#include "Host/Services/AutoWandryPopupWindows.h"
#include "Host/Services/ServiceManager.h"

namespace Demo {

AutoBrowseWiring::AutoBrowseWiring(Toolkit::Form& owner, CommonControls::GridView3D& view,
                                   std::function<void(ModelPtr)> showModel)
    : m_owner(owner),
      m_view(view),
      m_showModel(std::move(showModel)),
      m_popup(std::make_shared<AutoBrowsePopup>()),
      m_screenSaver(std::make_shared<CommonControls::DesktopScreenSaverSwitch>("cc-demo")) {}

AutoBrowseWiring::~AutoBrowseWiring() {
    // The popup is unregistered before it is disposed, so the service is never left holding a
    // disposed window.
    Host::AutoWandryPopupWindows::Set(Host::ServiceManager::ActiveService(), nullptr);
    m_popup->Dispose();
}

void AutoBrowseWiring::Run() {
    // Guards against re-entry, since ShowDialog runs a nested loop that could call Run again.
    if (m_running || m_view.IsDisposed()) return;
    m_running = true;
    m_holding = true;
    ++m_runs;
    Host::AutoWandryPopupWindows::Set(Host::ServiceManager::ActiveService(), m_popup);
    {
        CommonControls::AutoWandryDialog dialog(m_view, {}, m_screenSaver);
        // In the owner's lower-left corner, off the middle where the photos are shown.
        const Toolkit::Rectangle owner = m_owner.Bounds();
        dialog.SetStartPosition(Toolkit::FormStartPosition::Manual);
        dialog.SetLocation({owner.X + 16, owner.Bottom() - dialog.Height() - 16});
        // m_dialog points at a stack object only while ShowDialog blocks. It is cleared before the
        // dialog is destroyed, so WriteState never reads a dead dialog.
        m_dialog = &dialog;
        dialog.ShowDialog(m_owner);
        m_dialog = nullptr;
    }
    Host::AutoWandryPopupWindows::Set(Host::ServiceManager::ActiveService(), nullptr);
    m_popup->Close();
    // Both flags are cleared before the held model is replayed. HoldModel therefore refuses it,
    // and a new Run may start.
    m_holding = false;
    m_running = false;
    if (m_heldModel && !m_view.IsDisposed()) {
        // The member is emptied before the callback runs, so a callback that holds or runs again
        // starts from a clean state. Only the last model held is shown, because HoldModel
        // overwrites earlier ones.
        ModelPtr model = std::move(m_heldModel);
        m_heldModel.reset();
        m_showModel(std::move(model));
    }
}

bool AutoBrowseWiring::HoldModel(const ModelPtr& model) {
    // Returns false outside a session; true means the model was kept for after the dialog closes.
    if (!m_holding) return false;
    m_heldModel = model;
    return true;
}

void AutoBrowseWiring::WriteState(std::ostream& out) const {
    out << "autobrowse=" << (m_running ? 1 : 0) << "\n";
    out << "autobrowseRuns=" << m_runs << "\n";
    out << "autobrowseShows=" << m_popup->ShowCount() << "\n";
    const Host::MediaObjectPtr& object = m_popup->Object();
    out << "autobrowseItem=" << (object ? object->PathText() : std::string()) << "\n";
    // Reports 0 when no dialog is open, whatever was clicked earlier.
    out << "autobrowseStopping=" << (m_dialog && m_dialog->StopClicked() ? 1 : 0) << "\n";
    out << "autobrowseHeld=" << (m_heldModel ? 1 : 0) << "\n";
    out << "screensaver=" << m_screenSaver->Status() << "\n";
}

}  // namespace Demo
