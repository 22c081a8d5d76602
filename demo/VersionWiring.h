#pragma once
// The browser's identity windows: the splash window while the program starts (closed by itself after
// a short while, or by its cancel button), and the version window (F12) with the modules loaded into
// the process.
#include <memory>
#include <ostream>

#include "Toolkit/Form.h"
#include "Toolkit/Timer.h"

namespace CommonControls {
class StartupWindow;
class VersionInfoWindow;
}  // namespace CommonControls

namespace Demo {

class VersionWiring {
public:
    static constexpr int SplashDuration = 2500;

    // owner is not owned and outlives the wiring.
    explicit VersionWiring(Toolkit::Form& owner);
    ~VersionWiring();
    VersionWiring(const VersionWiring&) = delete;
    VersionWiring& operator=(const VersionWiring&) = delete;

    // The name, version and rights notice every VersionInfo of the program carries.
    static void SetIdentity();

    // Shows the splash now; it closes itself after SplashDuration.
    void ShowSplash();
    // F12: opens the version window, or closes it when open.
    void ToggleVersionWindow();

    CommonControls::StartupWindow* Splash() const { return m_splash.get(); }
    CommonControls::VersionInfoWindow* VersionWindow() const { return m_version.get(); }
    // Lines for the state file.
    void WriteState(std::ostream& out) const;

private:
    void CloseSplash();

    Toolkit::Form& m_owner;
    std::unique_ptr<CommonControls::StartupWindow> m_splash;
    std::unique_ptr<CommonControls::VersionInfoWindow> m_version;
    Toolkit::Timer m_splashTimer{SplashDuration};
};

}  // namespace Demo
