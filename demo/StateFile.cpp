#include "StateFile.h"

#include "Toolkit/SettingsStore.h"

namespace Demo {

StateFile::StateFile(std::filesystem::path path, std::function<std::string()> snapshot, int intervalMs)
    : m_path(std::move(path)), m_snapshot(std::move(snapshot)), m_timer(intervalMs) {
    m_timer.Tick += [this](Toolkit::Object*, Toolkit::EventArgs&) { Update(); };
    m_timer.Start();
}

bool StateFile::Update() {
    const std::string now = m_snapshot ? m_snapshot() : std::string();
    if (m_written && now == m_last) return true;
    // Readers poll the file: they must never see it half written.
    if (!Toolkit::WriteFileAtomically(m_path, now)) return false;
    m_last = now;
    m_written = true;
    return true;
}

}  // namespace Demo
