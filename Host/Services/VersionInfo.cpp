/*
 * Collects the application's identity and the list of loaded modules. The name and rights text
 * live in one mutex-guarded object set by SetApplicationIdentity; the default constructor copies
 * it under the lock and then reads the modules through LoadedModules, which reads /proc/self/maps
 * and passes the text to ParseModuleMap. Each module's version comes from the digits after ".so."
 * in its file name. Both constructors call RegisterProperties, which registers the three bindable
 * getters once per process.
 */
#include "Host/Services/VersionInfo.h"

#include <fstream>
#include <mutex>
#include <set>
#include <sstream>

#include "Toolkit/PropertyRegistry.h"

namespace Host {

namespace {

struct Identity {
    std::mutex mutex;
    std::string name;
    std::string copyright;
};

Identity& TheIdentity() {
    static Identity identity;
    return identity;
}

// Empty parts fail, so "libX.so.1..2" gives no version.
bool IsVersionPart(std::string_view part) {
    if (part.empty()) return false;
    for (char c : part)
        if (c < '0' || c > '9') return false;
    return true;
}

// "libQt6Core.so.6.4.2" -> "6.4.2"; "" when the name carries no numeric version after ".so.".
std::string VersionOf(std::string_view fileName) {
    const auto at = fileName.rfind(".so.");
    if (at == std::string_view::npos) return {};
    // Example: "libfoo.so.1.2" leaves rest "1.2"; the loop checks "1" and then "2". "libfoo.so.1a"
    // fails on "1a" and yields "". For "libfoo.so." rest is empty, the loop never runs and "" is
    // returned.
    std::string_view rest = fileName.substr(at + 4);
    std::string_view check = rest;
    while (!check.empty()) {
        const auto dot = check.find('.');
        if (!IsVersionPart(check.substr(0, dot))) return {};
        if (dot == std::string_view::npos) break;
        check.remove_prefix(dot + 1);
    }
    return std::string(rest);
}

}  // namespace

VersionInfo::VersionInfo() {
    RegisterProperties();
    {
        auto& identity = TheIdentity();
        std::lock_guard lock(identity.mutex);
        // Copied under the lock, so an identity set at the same moment is read whole, never half
        // old and half new.
        m_applicationName = identity.name;
        m_copyrightText = identity.copyright;
    }
    m_modules = LoadedModules();
}

VersionInfo::VersionInfo(std::string applicationName, std::string copyrightText, std::vector<ModuleInfo> modules)
    : m_applicationName(std::move(applicationName)), m_copyrightText(std::move(copyrightText)), m_modules(std::move(modules)) {
    RegisterProperties();
}

std::string VersionInfo::ModuleListString() const {
    std::string text;
    for (const auto& module : m_modules) {
        if (!text.empty()) text += '\n';
        text += module.OriginalFilename;
        if (!module.FileVersion.empty()) text += "  " + module.FileVersion;
        if (!module.FileDescription.empty()) text += "  " + module.FileDescription;
    }
    return text;
}

void VersionInfo::SetApplicationIdentity(std::string applicationName, std::string copyrightText) {
    auto& identity = TheIdentity();
    std::lock_guard lock(identity.mutex);
    identity.name = std::move(applicationName);
    identity.copyright = std::move(copyrightText);
}

std::vector<ModuleInfo> VersionInfo::ParseModuleMap(std::string_view maps) {
    std::vector<ModuleInfo> modules;
    std::set<std::string, std::less<>> seen;
    while (!maps.empty()) {
        const auto end = maps.find('\n');
        std::string_view line = maps.substr(0, end);
        // The last line may have no newline; then the whole remainder is consumed.
        maps.remove_prefix(end == std::string_view::npos ? maps.size() : end + 1);
        // address perms offset device inode path: the path is whatever follows the fifth field.
        std::size_t pos = 0;
        // Example: "7f00-7f10 r-xp 00000000 08:01 1234   /usr/lib/libc.so.6". Each pass skips
        // spaces and stops on the space after a field, so after five passes pos rests just after
        // the inode.
        for (int field = 0; field < 5 && pos != std::string_view::npos; ++field) {
            pos = line.find_first_not_of(' ', pos);
            if (pos == std::string_view::npos) break;
            pos = line.find(' ', pos);
        }
        // A line that ends with its fifth field has no path and is skipped.
        if (pos == std::string_view::npos) continue;
        pos = line.find_first_not_of(' ', pos);
        if (pos == std::string_view::npos || line[pos] != '/') continue;  // anonymous, [heap], [stack] ...
        std::string_view path = line.substr(pos);
        // " (deleted)" is 10 characters; it is stripped only when it ends the path.
        if (const auto deleted = path.rfind(" (deleted)"); deleted != std::string_view::npos && deleted + 10 == path.size())
            path = path.substr(0, deleted);
        // The transparent comparator lets the string_view be looked up without building a string.
        if (seen.count(path)) continue;
        seen.emplace(path);
        const auto slash = path.rfind('/');
        ModuleInfo module;
        module.OriginalFilename = std::string(path.substr(slash + 1));
        module.FileVersion = VersionOf(module.OriginalFilename);
        // The path starts with '/', so slash is found; for "/init" slash is 0 and the folder is
        // "/". For "/usr/lib/libc.so.6" the folder is "/usr/lib" and the name "libc.so.6".
        module.FileDescription = std::string(path.substr(0, slash == 0 ? 1 : slash));
        // A path ending in '/' gives an empty name and is dropped, though it stays in seen.
        if (module.OriginalFilename.empty()) continue;
        modules.push_back(std::move(module));
    }
    return modules;
}

std::vector<ModuleInfo> VersionInfo::LoadedModules() {
    std::ifstream in("/proc/self/maps");
    if (!in) return {};
    std::ostringstream text;
    // The whole file is read at once and then parsed; a map that cannot be opened gives an empty
    // list.
    text << in.rdbuf();
    return ParseModuleMap(text.str());
}

void VersionInfo::RegisterProperties() {
    static std::once_flag once;
    std::call_once(once, [] {
        Toolkit::PropertyRegistry::Register<VersionInfo, std::string>("ApplicationName", &VersionInfo::ApplicationName);
        Toolkit::PropertyRegistry::Register<VersionInfo, std::string>("CopyrightText", &VersionInfo::CopyrightText);
        Toolkit::PropertyRegistry::Register<VersionInfo, std::string>("ModuleListString", &VersionInfo::ModuleListString);
    });
}

}  // namespace Host
