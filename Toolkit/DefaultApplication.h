#pragma once
// Opens a file or folder with the desktop's default application for it. The path travels as a
// file URL to the desktop's launcher (never through a shell), so no character of a file name is
// interpreted. The launcher is replaceable in tests.
#include <memory>
#include <string>

namespace Toolkit {

class UrlLauncher {
public:
    virtual ~UrlLauncher() = default;
    // Hands the URL (file:///...) to the desktop; false when nothing could open it.
    virtual bool Launch(const std::string& url) = 0;
};

class DefaultApplication {
public:
    // The path is made absolute. ArgumentException("path") for an empty path; false when the
    // desktop could not open it.
    static bool Open(const std::string& path);
    // The file URL Open hands on for the path (percent-encoded, absolute).
    static std::string FileUrl(const std::string& path);

    static std::shared_ptr<UrlLauncher> Launcher();
    // Null restores the desktop's launcher.
    static void SetLauncher(std::shared_ptr<UrlLauncher> launcher);
};

}  // namespace Toolkit
