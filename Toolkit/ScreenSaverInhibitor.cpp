/*
 * Asks the freedesktop screen-saver service over D-Bus to hold off the screen saver, and gives
 * that hold back. Inhibit sends the application name and reason and keeps the returned cookie.
 * Release sends the cookie back with UnInhibit. m_state and m_status record the outcome of the
 * latest call. Each instance gets its own connection name from a process-wide counter; the
 * destructor releases first and then, for a private bus address, drops that named connection.
 */
#include "Toolkit/ScreenSaverInhibitor.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusReply>
#include <atomic>

namespace Toolkit {

namespace {

const char* const kService = "org.freedesktop.ScreenSaver";
const char* const kPath = "/org/freedesktop/ScreenSaver";
const char* const kInterface = "org.freedesktop.ScreenSaver";

// Atomic, so instances created on different threads still get distinct connection names.
std::atomic<int> g_connections{0};

// An empty address means the shared session bus. Otherwise Qt opens, or returns the already open,
// connection registered under this instance's name.
QDBusConnection Bus(const std::string& address, const std::string& name) {
    if (address.empty()) return QDBusConnection::sessionBus();
    return QDBusConnection::connectToBus(QString::fromStdString(address), QString::fromStdString(name));
}

}  // namespace

ScreenSaverInhibitor::ScreenSaverInhibitor(std::string applicationName, std::string busAddress)
    : m_applicationName(std::move(applicationName)),
      m_busAddress(std::move(busAddress)),
      m_connectionName("cc-screensaver-" + std::to_string(++g_connections)) {}

ScreenSaverInhibitor::~ScreenSaverInhibitor() {
    Release();
    // Only the private connection is dropped; the shared session bus stays open for the rest of
    // the process.
    if (!m_busAddress.empty()) QDBusConnection::disconnectFromBus(QString::fromStdString(m_connectionName));
}

bool ScreenSaverInhibitor::Inhibit(const std::string& reason) {
    // Only one cookie is held at a time; a repeated Inhibit makes no bus call.
    if (m_state == ScreenSaverInhibitState::Inhibited) return true;
    QDBusConnection bus = Bus(m_busAddress, m_connectionName);
    if (!bus.isConnected()) {
        m_state = ScreenSaverInhibitState::NoSessionBus;
        m_status = "no session bus";
        return false;
    }
    QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kInterface, "Inhibit");
    call << QString::fromStdString(m_applicationName) << QString::fromStdString(reason);
    // The call blocks for at most m_timeout milliseconds. A missing service, an error reply and a
    // timeout all come back as an invalid reply.
    QDBusReply<uint> reply = bus.call(call, QDBus::Block, m_timeout);
    if (!reply.isValid()) {
        m_state = ScreenSaverInhibitState::Failed;
        m_status = "inhibit failed: " + reply.error().name().toStdString();
        return false;
    }
    // The cookie is needed by Release to undo exactly this inhibition.
    m_cookie = reply.value();
    m_state = ScreenSaverInhibitState::Inhibited;
    m_status = "inhibited (cookie " + std::to_string(m_cookie) + ")";
    return true;
}

void ScreenSaverInhibitor::Release() {
    if (m_state != ScreenSaverInhibitState::Inhibited) return;
    QDBusConnection bus = Bus(m_busAddress, m_connectionName);
    // The state becomes Released before the call is made. A lost bus or a failed UnInhibit
    // therefore still leaves the object released, and a later Inhibit starts over.
    m_state = ScreenSaverInhibitState::Released;
    m_status = "released";
    if (!bus.isConnected()) {
        m_status = "released (bus gone)";
        return;
    }
    QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kInterface, "UnInhibit");
    call << uint(m_cookie);
    QDBusMessage reply = bus.call(call, QDBus::Block, m_timeout);
    // A failed UnInhibit is recorded only in the status text; the cookie is cleared either way.
    if (reply.type() == QDBusMessage::ErrorMessage) m_status = "release failed: " + reply.errorName().toStdString();
    m_cookie = 0;
}

}  // namespace Toolkit
