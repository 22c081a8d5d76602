/*
 * Turns a path into an absolute, percent-encoded file URL and hands it to a process-wide launcher.
 * The launcher lives in a mutex-guarded shared pointer, created lazily as the desktop launcher.
 * Tests can replace it, and setting null brings back the desktop launcher on the next use.
 */
#include "Toolkit/DefaultApplication.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>
#include <mutex>

#include "Toolkit/Exceptions.h"

namespace Toolkit {

namespace {

std::mutex g_mutex;
std::shared_ptr<UrlLauncher> g_launcher;

class DesktopUrlLauncher : public UrlLauncher {
public:
    bool Launch(const std::string& url) override {
        // StrictMode makes Qt reject malformed URL text instead of repairing it.
        return QDesktopServices::openUrl(QUrl(QString::fromStdString(url), QUrl::StrictMode));
    }
};

}  // namespace

std::string DefaultApplication::FileUrl(const std::string& path) {
    if (path.empty()) throw ArgumentException("path", "パスを空にすることはできません。");
    // Relative paths are resolved against the process's current directory.
    const QString absolute = QFileInfo(QString::fromStdString(path)).absoluteFilePath();
    return QUrl::fromLocalFile(absolute).toString(QUrl::FullyEncoded).toStdString();
}

bool DefaultApplication::Open(const std::string& path) { return Launcher()->Launch(FileUrl(path)); }

std::shared_ptr<UrlLauncher> DefaultApplication::Launcher() {
    std::lock_guard lock(g_mutex);
    // The desktop launcher is created on first use and again after SetLauncher(nullptr).
    if (!g_launcher) g_launcher = std::make_shared<DesktopUrlLauncher>();
    // A copy of the pointer is returned, so a concurrent SetLauncher cannot destroy a launcher
    // still in use.
    return g_launcher;
}

void DefaultApplication::SetLauncher(std::shared_ptr<UrlLauncher> launcher) {
    std::lock_guard lock(g_mutex);
    g_launcher = std::move(launcher);
}

}  // namespace Toolkit
