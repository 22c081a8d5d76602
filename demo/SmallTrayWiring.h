#pragma once
// The browser's small command tray (Shift+F4): the photo service's command targets (the service the
// large tray's wiring makes active) as thumbnails, with their pictures refreshed as the loader
// delivers them. Inside the tray, Ctrl+K opens the copy window (the installed services and their
// commands; a second demo service sits beside the photos) and Ctrl+H the help window with the
// browser's menu. Minimising the large tray switches to the small one; the small tray's "large
// tray" button switches back.
#include <memory>
#include <ostream>
#include <string>

#include "CommonControls/CommandTray/CommandHelpWindow.h"
#include "CommonControls/CommandTray/CommandListCopyWindow.h"
#include "CommonControls/CommandTray/CommandListSmallWindow.h"
#include "Host/Services/ServiceBase.h"
#include "Host/Services/ServiceManager.h"
#include "Toolkit/Form.h"
#include "TrayWiring.h"

namespace Demo {

class SmallTrayWiring {
public:
    // owner and tray are not owned and outlive the wiring.
    SmallTrayWiring(Toolkit::Form& owner, TrayWiring& tray);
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
    void SwitchToLarge();
    void SwitchToSmall();
    std::unique_ptr<Toolkit::MenuStrip> BuildBrowserMenu() const;

    Toolkit::Form& m_owner;
    TrayWiring& m_tray;
    Host::ServiceManager m_serviceManager;
    std::shared_ptr<Host::ServiceBase> m_secondService;
    std::unique_ptr<CommonControls::CommandListSmallWindow> m_smallTray;
    std::unique_ptr<CommonControls::CommandListCopyWindow> m_copyWindow;
    std::unique_ptr<CommonControls::CommandHelpWindow> m_helpWindow;
    std::string m_lastChosenCommand;
    Toolkit::Subscription m_trayKeys;
    Toolkit::Subscription m_modeChanged;
    // Switches run after the event that asked for them; they are dropped once the wiring is gone.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

}  // namespace Demo
