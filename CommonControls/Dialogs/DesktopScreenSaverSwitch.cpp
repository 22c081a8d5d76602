/*
 * Forwards each call to the screen saver inhibitor it owns, which is built with the application
 * name; the answer from Inhibit, the effect of Release and the status text all come from that one
 * inhibitor.
 */
#include "CommonControls/Dialogs/DesktopScreenSaverSwitch.h"

#include "Toolkit/ScreenSaverInhibitor.h"

namespace CommonControls {

DesktopScreenSaverSwitch::DesktopScreenSaverSwitch(std::string applicationName)
    : m_inhibitor(std::make_unique<Toolkit::ScreenSaverInhibitor>(std::move(applicationName))) {}

DesktopScreenSaverSwitch::~DesktopScreenSaverSwitch() = default;

bool DesktopScreenSaverSwitch::Inhibit(const std::string& reason) { return m_inhibitor->Inhibit(reason); }

void DesktopScreenSaverSwitch::Release() { m_inhibitor->Release(); }

std::string DesktopScreenSaverSwitch::Status() const { return m_inhibitor->Status(); }

}  // namespace CommonControls
