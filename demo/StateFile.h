#pragma once
// Publishes the browser's state to a file for scripts that drive the window from outside (the X11
// input check): a few "name=value" lines, rewritten atomically whenever they change. Polled on a
// timer, so no code path that changes the state has to remember to report it.
#include <filesystem>
#include <functional>
#include <string>

#include "Toolkit/Timer.h"

namespace Demo {

class StateFile {
public:
    StateFile(std::filesystem::path path, std::function<std::string()> snapshot, int intervalMs = 50);
    // Writes now if the snapshot changed. Returns false when the file could not be written.
    bool Update();
    const std::string& LastWritten() const { return m_last; }

private:
    std::filesystem::path m_path;
    std::function<std::string()> m_snapshot;
    std::string m_last;
    bool m_written = false;
    Toolkit::Timer m_timer;
};

}  // namespace Demo
