#pragma once
// The desktop's screen saver switch: org.freedesktop.ScreenSaver on the session bus, inhibited by
// cookie (Toolkit::ScreenSaverInhibitor).
#include <memory>
#include <string>

#include "CommonControls/Dialogs/IScreenSaverSwitch.h"

namespace Toolkit {
class ScreenSaverInhibitor;
}

namespace CommonControls {

class DesktopScreenSaverSwitch : public IScreenSaverSwitch {
public:
    explicit DesktopScreenSaverSwitch(std::string applicationName = "CommonControls");
    ~DesktopScreenSaverSwitch() override;
    bool Inhibit(const std::string& reason) override;
    void Release() override;
    // What happened last ("inhibited (cookie 7)", "no session bus", ...).
    std::string Status() const;

private:
    std::unique_ptr<Toolkit::ScreenSaverInhibitor> m_inhibitor;
};

}  // namespace CommonControls
