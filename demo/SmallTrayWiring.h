#pragma once
// The browser's small command tray (Shift+F4): the active photo service's command targets as
// thumbnails, with their pictures refreshed as the loader delivers them. Inside the tray, Ctrl+K
// opens the copy window (the installed services and their commands; a second demo service sits
// beside the photos) and Ctrl+H the help window with the browser's menu.
#include <memory>
#include <ostream>
#include <string>

#include "CommonControls/CommandTray/CommandHelpWindow.h"
#include "CommonControls/CommandTray/CommandListCopyWindow.h"
#include "CommonControls/CommandTray/CommandListSmallWindow.h"
#include "Host/Services/CommandListWindowSettings.h"
#include "Host/Services/ServiceBase.h"
#include "Host/Services/ServiceManager.h"
#include "Toolkit/Form.h"

namespace Demo {

class SmallTrayWiring {
public:
    // owner is not owned and outlives the wiring.
    explicit SmallTrayWiring(Toolkit::Form& owner);
    ~SmallTrayWiring();
    SmallTrayWiring(const SmallTrayWiring&) = delete;
    SmallTrayWiring& operator=(const SmallTrayWiring&) = delete;

    // Shift+F4: shows the tray (made on first use), or brings it forward.
    void ShowSmallTray();
    // Pictures arrived: the tray takes the new ones.
    void ThumbnailsArrived();
    // Ctrl+K in the tray; returns the dialog's result (the choice is kept in LastChosenCommand()).
    Toolkit::DialogResult ShowCopyWindow();
    // Ctrl+H in the tray.
    void ShowHelpWindow();

    CommonControls::CommandListSmallWindow* SmallTray() const { return m_smallTray.get(); }
    CommonControls::CommandListCopyWindow* CopyWindow() const { return m_copyWindow.get(); }
    CommonControls::CommandHelpWindow* HelpWindow() const { return m_helpWindow.get(); }
    const std::string& LastChosenCommand() const { return m_lastChosenCommand; }
    // Lines for the state file.
    void WriteState(std::ostream& out) const;

private:
    void EnsureServices();
    std::unique_ptr<Toolkit::MenuStrip> BuildBrowserMenu() const;

    Toolkit::Form& m_owner;
    Host::ServiceManager m_serviceManager;
    Host::CommandListWindowSettings m_settings;
    std::shared_ptr<Host::ServiceBase> m_secondService;
    std::unique_ptr<CommonControls::CommandListSmallWindow> m_smallTray;
    std::unique_ptr<CommonControls::CommandListCopyWindow> m_copyWindow;
    std::unique_ptr<CommonControls::CommandHelpWindow> m_helpWindow;
    std::string m_lastChosenCommand;
    Toolkit::Subscription m_trayKeys;
};

}  // namespace Demo
