/*
 * Reads one window class's resource file from a skin once, at construction, and applies its
 * entries to controls on request. Each load error, parse warning and failed setter becomes a
 * warning line that starts with the skin's name.
 */
#include "Host/Skins/SkinResourceManager.h"

#include <exception>
#include <system_error>

namespace Host {

SkinResourceManager::SkinResourceManager(std::string windowClassName, const SkinInfo& skin,
                                         const SkinPropertyRegistry& registry)
    : m_windowClassName(std::move(windowClassName)), m_skin(skin), m_registry(registry) {
    const std::filesystem::path path = m_skin.ResourceFile(m_windowClassName);
    std::error_code ec;
    // No file: the skin leaves this window as it is; that is no fault.
    if (!std::filesystem::exists(std::filesystem::symlink_status(path, ec))) return;
    m_loaded = m_file.Load(path, MaxResourceFileSize);
    const std::string prefix = "skin \"" + m_skin.Name() + "\": ";
    if (!m_loaded) m_warnings.push_back(prefix + m_file.Error());
    for (const std::string& w : m_file.Warnings()) m_warnings.push_back(prefix + w);
}

void SkinResourceManager::ApplyResources(Toolkit::Control& target, const std::string& objectName) {
    if (!m_loaded) return;
    const std::string prefix = objectName + ".";
    for (const SkinTextFile::Entry& entry : m_file.Entries()) {
        // A key must start with "objectName." and have something after it: for "$this", the key
        // "$this.BackColor" gives the property "BackColor".
        if (entry.Key.size() <= prefix.size() || entry.Key.compare(0, prefix.size(), prefix) != 0) continue;
        const std::string property = entry.Key.substr(prefix.size());
        const std::string where = "skin \"" + m_skin.Name() + "\": " + m_windowClassName + ".skin:" +
                                  std::to_string(entry.Line) + ": " + entry.Key + ": ";
        const SkinPropertyRegistry::Setter* setter = m_registry.Find(target, property);
        if (!setter) {
            m_warnings.push_back(where + "no such property, skipped");
            continue;
        }
        // A throwing setter costs only its own entry, and later entries still apply. Warnings add
        // up across calls, so applying twice repeats them.
        try {
            (*setter)(target, SkinValue(entry.Value, m_skin.SkinAssembly()));
        } catch (const std::exception& e) {
            m_warnings.push_back(where + e.what() + ", skipped");
        }
    }
}

}  // namespace Host
