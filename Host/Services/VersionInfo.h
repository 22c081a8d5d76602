#pragma once
// What the application tells about itself: its name and version text, its rights notice, and the
// modules (executable and shared libraries) loaded into the process with their versions.
//
// The host sets the identity once at start (SetApplicationIdentity); every VersionInfo made with the
// default constructor then carries it, and reads the process's loaded modules at that moment. The
// properties are registered for data binding ("ApplicationName", "CopyrightText",
// "ModuleListString").
#include <string>
#include <string_view>
#include <vector>

#include "Toolkit/Object.h"

namespace Host {

struct ModuleInfo {
    std::string OriginalFilename;  // the file's name
    std::string FileVersion;       // from the shared object's name ("6.4.2" of libX.so.6.4.2), else empty
    std::string FileDescription;   // the folder the file was loaded from
};

class VersionInfo : public Toolkit::Object {
public:
    // The identity set by the host and the modules loaded now.
    VersionInfo();
    VersionInfo(std::string applicationName, std::string copyrightText, std::vector<ModuleInfo> modules);

    const std::string& ApplicationName() const { return m_applicationName; }
    const std::string& CopyrightText() const { return m_copyrightText; }
    const std::vector<ModuleInfo>& ModuleList() const { return m_modules; }
    // One line per module: name, version and folder, separated by two spaces.
    std::string ModuleListString() const;

    static void SetApplicationIdentity(std::string applicationName, std::string copyrightText);

    // The file-backed mappings of a process map listing (the text of /proc/<pid>/maps), executable
    // first as listed, each file once; lines that are not file mappings are skipped.
    static std::vector<ModuleInfo> ParseModuleMap(std::string_view maps);
    // The modules of this process (empty where the map cannot be read).
    static std::vector<ModuleInfo> LoadedModules();

    static void RegisterProperties();

private:
    std::string m_applicationName;
    std::string m_copyrightText;
    std::vector<ModuleInfo> m_modules;
};

}  // namespace Host
