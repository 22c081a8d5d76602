#include "Toolkit/FileSystemWatcher.h"

#include <QFileSystemWatcher>
#include <QString>

#include <filesystem>
#include <system_error>

#include "Toolkit/Application.h"

namespace Toolkit {

struct FileSystemWatcher::Impl {
    QFileSystemWatcher watcher;
};

FileSystemWatcher::FileSystemWatcher() {
    Application::EnsureInitialized();
    m_impl = std::make_unique<Impl>();
    QObject::connect(&m_impl->watcher, &QFileSystemWatcher::directoryChanged, [this](const QString& path) {
        FileSystemEventArgs e(path.toStdString());
        OnChanged(e);
    });
}

FileSystemWatcher::~FileSystemWatcher() { Dispose(); }

void FileSystemWatcher::Dispose() { m_impl.reset(); }

bool FileSystemWatcher::AddDirectory(const std::string& path) {
    if (!m_impl) return false;
    std::error_code ec;
    if (!std::filesystem::is_directory(path, ec)) return false;
    const QString qpath = QString::fromStdString(path);
    if (m_impl->watcher.directories().contains(qpath)) return true;
    return m_impl->watcher.addPath(qpath);
}

int FileSystemWatcher::AddDirectoryTree(const std::string& root) {
    namespace fs = std::filesystem;
    if (!m_impl || !AddDirectory(root)) return m_impl ? int(m_impl->watcher.directories().size()) : 0;
    std::error_code ec;
    fs::recursive_directory_iterator it(root, fs::directory_options::skip_permission_denied, ec), end;
    while (!ec && it != end) {
        const fs::directory_entry& entry = *it;
        const std::string name = entry.path().filename().string();
        std::error_code typeError;
        const bool isLink = entry.is_symlink(typeError);
        if (!isLink && entry.is_directory(typeError)) {
            if (!name.empty() && name[0] == '.') {
                it.disable_recursion_pending();
            } else if (!AddDirectory(entry.path().string())) {
                break;  // the watch limit: the folders watched so far still report
            }
        }
        it.increment(ec);
    }
    return int(m_impl->watcher.directories().size());
}

void FileSystemWatcher::RemoveAll() {
    if (!m_impl) return;
    const QStringList dirs = m_impl->watcher.directories();
    if (!dirs.isEmpty()) m_impl->watcher.removePaths(dirs);
}

std::vector<std::string> FileSystemWatcher::Directories() const {
    std::vector<std::string> result;
    if (!m_impl) return result;
    for (const QString& d : m_impl->watcher.directories()) result.push_back(d.toStdString());
    return result;
}

}  // namespace Toolkit
