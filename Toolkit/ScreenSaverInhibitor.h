#pragma once
// Keeps the screen saver and screen blanking away while held (a slide show), through the desktop's
// org.freedesktop.ScreenSaver service on the session bus: Inhibit(application, reason) returns a
// cookie, UnInhibit(cookie) releases it.
//
// It fails soft: without a session bus, or without the service, Inhibit returns false and Status()
// says why; nothing throws and nothing waits longer than the call timeout.
#include <cstdint>
#include <memory>
#include <string>

namespace Toolkit {

enum class ScreenSaverInhibitState { Released = 0, Inhibited = 1, NoSessionBus = 2, Failed = 3 };

class ScreenSaverInhibitor {
public:
    // busAddress: a D-Bus address to use instead of the session bus (empty: the session bus).
    explicit ScreenSaverInhibitor(std::string applicationName, std::string busAddress = std::string());
    ~ScreenSaverInhibitor();
    ScreenSaverInhibitor(const ScreenSaverInhibitor&) = delete;
    ScreenSaverInhibitor& operator=(const ScreenSaverInhibitor&) = delete;

    // Asks for inhibition (once; true at once while already held). False when it cannot be had.
    bool Inhibit(const std::string& reason);
    // Gives the cookie back (nothing while not held).
    void Release();

    bool IsInhibited() const { return m_state == ScreenSaverInhibitState::Inhibited; }
    std::uint32_t Cookie() const { return m_cookie; }
    ScreenSaverInhibitState State() const { return m_state; }
    // What happened last, for a log line or a status bar ("inhibited (cookie 7)", "no session bus", ...).
    const std::string& Status() const { return m_status; }
    // Milliseconds a bus call may take (default 2000).
    void SetTimeout(int milliseconds) { m_timeout = milliseconds; }

private:
    std::string m_applicationName;
    std::string m_busAddress;
    std::string m_connectionName;
    std::uint32_t m_cookie = 0;
    ScreenSaverInhibitState m_state = ScreenSaverInhibitState::Released;
    std::string m_status = "released";
    int m_timeout = 2000;
};

}  // namespace Toolkit
