#include "StateFile.h"

#include <fstream>
#include <system_error>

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
    std::filesystem::path temp = m_path;
    temp += ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << now;
        out.flush();
        if (!out) return false;
    }
    std::error_code ec;
    std::filesystem::rename(temp, m_path, ec);
    if (ec) {
        std::filesystem::remove(temp, ec);
        return false;
    }
    m_last = now;
    m_written = true;
    return true;
}

}  // namespace Demo
