#pragma once
// The browser's command tray: the photo service ("写真") with its three commands on the checked
// rows — copy to a folder, open with the default application, move to the trash — the tray window
// (F4), and its placement and header kept in the settings file.
#include <filesystem>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "FileJobWindow.h"
#include "Toolkit/Event.h"
#include "Toolkit/Form.h"
#include "Toolkit/Timer.h"

namespace CommonControls {
class CommandListWindow;
}
namespace Host {
class CommandListWindowSettings;
class ServiceBase;
}  // namespace Host
namespace PhotoLibrary {
class HostSettings;
}

namespace Demo {

class TrayWiring {
public:
    // owner is not owned and outlives the wiring. Makes the photo service the active one.
    explicit TrayWiring(Toolkit::Form& owner);
    ~TrayWiring();
    TrayWiring(const TrayWiring&) = delete;
    TrayWiring& operator=(const TrayWiring&) = delete;

    // Placement and header from the settings; each change the tray saves is written to the file.
    void UseSettings(PhotoLibrary::HostSettings& settings, std::filesystem::path path);
    // Called with the files the trash command moved away (the browser rescans).
    void SetFilesRemoved(std::function<void()> action) { m_filesRemoved = std::move(action); }
    // A folder for the copy command without asking (the real-X check); empty asks.
    void SetCopyFolder(std::string folder) { m_copyFolder = std::move(folder); }

    // Thumbnails were loaded: the tray's rows take theirs (coalesced).
    void ThumbnailsArrived();
    // F4: shows the tray (made on first use), or hides it.
    void ToggleTray();
    // Shows the tray if it is not shown; closes it if it is.
    void ShowTray();
    void HideTray();
    // Called when the user minimises the tray (the host shows the small tray instead).
    void SetSwitchToSmall(std::function<void()> action) { m_switchToSmall = std::move(action); }
    CommonControls::CommandListWindow* Tray() const { return m_tray.get(); }
    Host::ServiceBase& Service() const { return *m_service; }
    // Runs a command of the service by its name, as its button does (tests, the state file's checks).
    void RunCommand(const std::string& name);

    // A copy or trash run is under way; the counts of the last finished run.
    bool JobRunning() const { return m_job && m_job->IsRunning(); }
    int LastJobDone() const { return m_lastJobDone; }
    int LastJobFailed() const { return m_lastJobFailed; }

    // Lines for the state file.
    void WriteState(std::ostream& out) const;

private:
    void AddCommands();
    std::vector<std::string> CheckedPaths() const;
    void CopyToFolder();
    void OpenWithDefaultApplication();
    void MoveToTrash();
    void RunJob(const std::string& title, std::vector<std::string> paths, FileJobWindow::Step step,
                std::function<void(const std::vector<std::string>& done)> after);

    Toolkit::Form& m_owner;
    std::shared_ptr<Host::ServiceBase> m_service;
    std::shared_ptr<Host::CommandListWindowSettings> m_placement;
    std::unique_ptr<CommonControls::CommandListWindow> m_tray;
    std::unique_ptr<FileJobWindow> m_job;
    std::function<void()> m_filesRemoved;
    std::function<void()> m_switchToSmall;
    Toolkit::Subscription m_modeChanged;
    std::string m_copyFolder;
    Toolkit::Timer m_imageTimer{250};
    int m_lastJobDone = 0;
    int m_lastJobFailed = 0;
};

}  // namespace Demo
