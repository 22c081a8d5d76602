#include "Toolkit/StandardPaths.h"

#include <QStandardPaths>
#include <QString>
#include <cstdlib>

namespace Toolkit {

std::filesystem::path StandardPaths::ConfigHome() {
    // Relative values are invalid by the base-directory rules and would make the settings follow
    // the working directory; Qt 6.4 takes them as they are, so they are checked here.
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg && std::filesystem::path(xdg).is_absolute())
        return std::filesystem::path(xdg);
    if (const char* home = std::getenv("HOME"); home && *home) return std::filesystem::path(home) / ".config";
    // No usable environment: let Qt find the home folder (from the password database).
    const QString location = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return std::filesystem::path(location.toStdString());
}

std::filesystem::path StandardPaths::AppConfigLocation(const std::string& organization, const std::string& application) {
    std::filesystem::path path = ConfigHome();
    if (!organization.empty()) path /= organization;
    if (!application.empty()) path /= application;
    return path;
}

}  // namespace Toolkit
