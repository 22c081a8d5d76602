#pragma once
// Watches folders for changes (files added, removed or renamed in them) and reports each changed
// folder on the user-interface thread. Changes come in bursts (a copy of a hundred photos is a
// hundred notifications); callers that rebuild something debounce them.
//
// A watched folder that is removed reports a change and is then waited for: its nearest existing
// ancestor is watched until it is made again, when it is watched again and reports a change (so a
// folder deleted and restored, or replaced by a sync tool, keeps being watched).
#include <memory>
#include <string>
#include <vector>

#include "Toolkit/Event.h"
#include "Toolkit/Object.h"

namespace Toolkit {

class FileSystemEventArgs : public EventArgs {
public:
    explicit FileSystemEventArgs(std::string fullPath) : m_fullPath(std::move(fullPath)) {}
    const std::string& FullPath() const { return m_fullPath; }

private:
    std::string m_fullPath;
};

class FileSystemWatcher : public Object {
public:
    FileSystemWatcher();
    ~FileSystemWatcher() override;
    FileSystemWatcher(const FileSystemWatcher&) = delete;
    FileSystemWatcher& operator=(const FileSystemWatcher&) = delete;

    // Starts watching a folder; false when it does not exist or the system refuses (for example
    // when the per-user watch limit is reached). Watching one already watched is a no-op (true).
    bool AddDirectory(const std::string& path);
    // Watches the folder and every folder below it (hidden folders and symbolic links skipped);
    // returns how many folders are watched now.
    int AddDirectoryTree(const std::string& root);
    void RemoveAll();
    // The folders asked for, in the order added, including removed ones waiting to come back.
    std::vector<std::string> Directories() const;

    void Dispose();

    Event<FileSystemEventArgs> Changed;

protected:
    virtual void OnChanged(FileSystemEventArgs& e) { Changed.Raise(this, e); }

private:
    struct Impl;
    void OnDirectoryChanged(const std::string& path);
    std::vector<std::string> Rearm();

    std::unique_ptr<Impl> m_impl;
};

}  // namespace Toolkit
