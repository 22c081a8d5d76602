#pragma once
// The user's standard folders, as the freedesktop base-directory rules define them.
#include <filesystem>
#include <string>

namespace Toolkit {

class StandardPaths {
public:
    // $XDG_CONFIG_HOME when it is set to an absolute path, otherwise ~/.config.
    static std::filesystem::path ConfigHome();
    // ConfigHome()/organization[/application]: where an application keeps its settings files.
    // Empty names are left out. The folder is not created (saving a settings file creates it).
    static std::filesystem::path AppConfigLocation(const std::string& organization, const std::string& application = {});
};

}  // namespace Toolkit
