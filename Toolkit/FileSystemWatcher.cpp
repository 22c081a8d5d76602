/*
 * Watches folders through QFileSystemWatcher and reports each changed wanted folder via OnChanged.
 * Qt stops watching a folder once it is removed from disk. Rearm, run on every change, watches the
 * nearest existing ancestor of a missing wanted folder as a lookout. When the folder reappears,
 * Rearm watches it again and reports it. Dispose destroys Impl, after which every member returns
 * early.
 */
#include "Toolkit/FileSystemWatcher.h"

#include <QFileSystemWatcher>
#include <QString>

#include <algorithm>
#include <filesystem>
#include <set>
#include <system_error>

#include "Toolkit/Application.h"

namespace Toolkit {

namespace {

bool IsDirectory(const std::string& path) {
    std::error_code ec;
    return std::filesystem::is_directory(path, ec);
}

// The closest folder above `path` that exists now (the root at worst).
std::string NearestExistingAncestor(const std::string& path) {
    std::filesystem::path p = std::filesystem::path(path).parent_path();
    while (p.has_relative_path() && !IsDirectory(p.string())) p = p.parent_path();
    return p.string();
}

}  // namespace

struct FileSystemWatcher::Impl {
    QFileSystemWatcher watcher;
    // The folders the caller added, in order; Directories returns a copy of this list.
    std::vector<std::string> wanted;
    // Ancestors watched only to see a removed folder come back; their own changes are not reported.
    std::set<std::string> lookouts;

    bool Wanted(const std::string& path) const { return std::find(wanted.begin(), wanted.end(), path) != wanted.end(); }
    bool Watched(const std::string& path) const { return watcher.directories().contains(QString::fromStdString(path)); }
};

FileSystemWatcher::FileSystemWatcher() {
    // Runs before Impl builds its QObject-based watcher.
    Application::EnsureInitialized();
    m_impl = std::make_unique<Impl>();
    QObject::connect(&m_impl->watcher, &QFileSystemWatcher::directoryChanged,
                     [this](const QString& path) { OnDirectoryChanged(path.toStdString()); });
}

FileSystemWatcher::~FileSystemWatcher() { Dispose(); }

void FileSystemWatcher::Dispose() { m_impl.reset(); }

void FileSystemWatcher::OnDirectoryChanged(const std::string& path) {
    if (!m_impl) return;
    std::vector<std::string> changed;
    // A change on a lookout is not reported itself; it only triggers Rearm, which may bring wanted
    // folders back.
    if (m_impl->Wanted(path)) changed.push_back(path);
    for (std::string& back : Rearm())
        if (back != path) changed.push_back(std::move(back));
    for (const std::string& folder : changed) {
        if (!m_impl) return;  // a handler disposed the watcher
        FileSystemEventArgs e(folder);
        OnChanged(e);
    }
}

// Watches again the wanted folders that exist again and keeps a lookout on the nearest existing
// ancestor of each one still missing. Returns the folders watched again.
std::vector<std::string> FileSystemWatcher::Rearm() {
    std::vector<std::string> back;
    std::set<std::string> needed;
    for (const std::string& folder : m_impl->wanted) {
        if (m_impl->Watched(folder)) continue;
        // A folder that exists again is watched, and any lookout on the same path is dropped from
        // the set.
        if (IsDirectory(folder) && m_impl->watcher.addPath(QString::fromStdString(folder))) {
            back.push_back(folder);
            m_impl->lookouts.erase(folder);
            continue;
        }
        const std::string ancestor = NearestExistingAncestor(folder);
        // A wanted ancestor is already watched and reported, so it needs no lookout. An empty
        // ancestor gets none.
        if (!ancestor.empty() && !m_impl->Wanted(ancestor)) needed.insert(ancestor);
    }
    for (auto it = m_impl->lookouts.begin(); it != m_impl->lookouts.end();) {
        if (needed.count(*it)) {
            ++it;
            continue;
        }
        // Lookouts that no missing folder needs any more are unwatched.
        m_impl->watcher.removePath(QString::fromStdString(*it));
        it = m_impl->lookouts.erase(it);
    }
    for (const std::string& ancestor : needed) {
        if (m_impl->Watched(ancestor)) continue;
        if (m_impl->watcher.addPath(QString::fromStdString(ancestor))) m_impl->lookouts.insert(ancestor);
    }
    // A folder made again between its removal and the lookout being set up has been missed by the
    // lookout; look once more.
    if (!back.empty() || !needed.empty()) {
        for (const std::string& folder : m_impl->wanted) {
            if (m_impl->Watched(folder) || !IsDirectory(folder)) continue;
            if (m_impl->watcher.addPath(QString::fromStdString(folder))) back.push_back(folder);
        }
    }
    return back;
}

bool FileSystemWatcher::AddDirectory(const std::string& path) {
    if (!m_impl) return false;
    if (!IsDirectory(path)) return false;
    if (m_impl->Wanted(path)) return true;
    const QString qpath = QString::fromStdString(path);
    // A path that is already a watched lookout is promoted to wanted without another addPath.
    // Otherwise addPath must succeed, which can fail at the system's watch limit.
    if (m_impl->lookouts.erase(path) == 0 || !m_impl->Watched(path)) {
        if (!m_impl->watcher.addPath(qpath)) return false;
    }
    m_impl->wanted.push_back(path);
    return true;
}

int FileSystemWatcher::AddDirectoryTree(const std::string& root) {
    namespace fs = std::filesystem;
    // When the root cannot be added, the current count is returned unchanged.
    if (!m_impl || !AddDirectory(root)) return m_impl ? int(m_impl->wanted.size()) : 0;
    std::error_code ec;
    // Folders that deny access are skipped, and any other iteration error sets ec and ends the
    // loop.
    fs::recursive_directory_iterator it(root, fs::directory_options::skip_permission_denied, ec), end;
    while (!ec && it != end) {
        const fs::directory_entry& entry = *it;
        const std::string name = entry.path().filename().string();
        std::error_code typeError;
        const bool isLink = entry.is_symlink(typeError);
        // Symlinked folders are never added.
        if (!isLink && entry.is_directory(typeError)) {
            if (!name.empty() && name[0] == '.') {
                // A folder whose name starts with a dot is skipped along with its whole subtree.
                it.disable_recursion_pending();
            } else if (!AddDirectory(entry.path().string())) {
                break;  // the watch limit: the folders watched so far still report
            }
        }
        // increment with an error_code ends the loop on failure instead of throwing.
        it.increment(ec);
    }
    // Counts every wanted folder, including ones added before this tree.
    return int(m_impl->wanted.size());
}

void FileSystemWatcher::RemoveAll() {
    if (!m_impl) return;
    const QStringList dirs = m_impl->watcher.directories();
    // Removes lookouts and wanted folders from Qt alike.
    if (!dirs.isEmpty()) m_impl->watcher.removePaths(dirs);
    m_impl->wanted.clear();
    m_impl->lookouts.clear();
}

std::vector<std::string> FileSystemWatcher::Directories() const {
    if (!m_impl) return {};
    return m_impl->wanted;
}

}  // namespace Toolkit
