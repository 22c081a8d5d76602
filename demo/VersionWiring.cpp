/*
 * Shows and closes the splash and version windows for an owner form. The constructor hooks the
 * timer's Tick to CloseSplash, so ShowSplash only has to start the timer. CloseSplash stops the
 * timer first so it does not fire again, then closes and drops the window. ToggleVersionWindow
 * closes an open version window, or else builds a new one centred on the owner. WriteState treats
 * a disposed window the same as a missing one.
 */
#include "VersionWiring.h"

#include "CommonControls/Dialogs/StartupWindow.h"
#include "CommonControls/Dialogs/VersionInfoWindow.h"
#include "Host/Services/VersionInfo.h"

namespace Demo {

VersionWiring::VersionWiring(Toolkit::Form& owner) : m_owner(owner) {
    m_splashTimer.Tick += [this](Toolkit::Object*, Toolkit::EventArgs&) { CloseSplash(); };
}

VersionWiring::~VersionWiring() {
    // The timer is stopped before the windows are released, so a late Tick cannot call CloseSplash
    // while they are torn down.
    m_splashTimer.Stop();
    m_splash.reset();
    m_version.reset();
}

void VersionWiring::SetIdentity() {
    Host::VersionInfo::SetApplicationIdentity("cc-demo フォトブラウザ バージョン 0.1.0",
                                              "Copyright (C) 2026 CommonControls の開発者");
}

void VersionWiring::ShowSplash() {
    // A splash that is still alive is left alone, so a second call neither makes a new window nor
    // restarts the timer.
    if (m_splash && !m_splash->IsDisposed()) return;
    m_splash = std::make_unique<CommonControls::StartupWindow>();
    m_splash->Show();
    m_splashTimer.Start();
}

void VersionWiring::CloseSplash() {
    m_splashTimer.Stop();
    if (m_splash && !m_splash->IsDisposed()) m_splash->Close();
    m_splash.reset();
}

void VersionWiring::ToggleVersionWindow() {
    if (m_version && !m_version->IsDisposed() && m_version->Visible()) {
        m_version->Close();
        return;
    }
    // Closing disposes the window: each opening makes a new one, with the modules loaded by then.
    m_version = std::make_unique<CommonControls::VersionInfoWindow>();
    // Centring on the parent applies to modal windows only: this one is placed by hand.
    const Toolkit::Rectangle owner = m_owner.Bounds();
    m_version->SetStartPosition(Toolkit::FormStartPosition::Manual);
    // Centres by hand: an owner at X=100 with Width=800 and a window 400 wide gives X = 100 + (800
    // − 400) / 2 = 300.
    m_version->SetLocation({owner.X + (owner.Width - m_version->Width()) / 2, owner.Y + (owner.Height - m_version->Height()) / 2});
    m_version->Show(m_owner);
}

void VersionWiring::WriteState(std::ostream& out) const {
    out << "splash=" << (m_splash && !m_splash->IsDisposed() && m_splash->Visible() ? 1 : 0) << "\n";
    // -1 in the state file means there is no live splash window.
    out << "splashFrame=" << (m_splash && !m_splash->IsDisposed() ? m_splash->DisplayedFrame() : -1) << "\n";
    const bool versionShown = m_version && !m_version->IsDisposed() && m_version->Visible();
    out << "version=" << (versionShown ? 1 : 0) << "\n";
    out << "versionModules=" << (m_version && !m_version->IsDisposed() ? m_version->Version().ModuleList().size() : 0) << "\n";
}

}  // namespace Demo
