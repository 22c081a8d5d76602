/*
 * Creates the photo service with three file commands, adds it to the global services as the
 * selected one, and runs the large command tray that lists its targets. The tray window is made on
 * each show and destroyed on each hide. Its placement and header layout live in settings objects
 * that outlive it and are written back to HostSettings on change. Copy and trash run one at a time
 * as FileJobWindow jobs whose counts feed WriteState; opening runs directly. Picture arrivals are
 * gathered by a timer before the tray refreshes its images.
 */
#include "TrayWiring.h"

#include <algorithm>
#include <cstdio>

#include "CommonControls/CommandTray/CommandListWindow.h"
#include "FileCopier.h"
#include "Host/Commands/CommandListItemManager.h"
#include "Host/Commands/CommandListWindowSettings.h"
#include "Host/Commands/Commands.h"
#include "Host/Commands/DelegateCommand.h"
#include "Host/Services/ServiceManager.h"
#include "PhotoLibrary/Settings/HostSettings.h"
#include "Toolkit/DefaultApplication.h"
#include "Toolkit/FolderBrowserDialog.h"
#include "Toolkit/MessageBox.h"
#include "Toolkit/Trash.h"

namespace Demo {

namespace {
constexpr const char* kCopy = "フォルダへコピー";
constexpr const char* kOpen = "既定のアプリで開く";
constexpr const char* kTrash = "ゴミ箱へ移動";
}  // namespace

TrayWiring::TrayWiring(Toolkit::Form& owner) : m_owner(owner) {
    m_service = std::make_shared<Host::ServiceBase>("写真");
    m_service->SetCommandListItemManager(std::make_shared<Host::CommandListItemManager>());
    m_placement = std::make_shared<Host::CommandListWindowSettings>();
    m_service->SetCommandListWindowSettings(m_placement);
    AddCommands();
    m_imageTimer.Tick += [this](Toolkit::Object*, Toolkit::EventArgs&) {
        // Stopping on the first tick makes the timer one-shot; since ThumbnailsArrived starts it
        // only when it is stopped, a burst of arrivals gives one refresh.
        m_imageTimer.Stop();
        if (m_tray && m_tray->Visible()) m_tray->UpdateListViewItemImageList();
    };
    Host::ServiceManager::Services().Add(m_service);
    Host::ServiceManager::Services().SetSelectedItem(m_service);
}

TrayWiring::~TrayWiring() {
    m_imageTimer.Stop();
    if (m_job) m_job->Dispose();
    m_job.reset();
    m_modeChanged.Reset();
    if (m_tray) m_tray->Dispose();
    m_tray.reset();
    // Removal is by pointer; m_service still keeps the object alive until the wiring ends.
    Host::ServiceManager::Services().Remove(m_service.get());
}

void TrayWiring::UseSettings(PhotoLibrary::HostSettings& settings, std::filesystem::path path) {
    const auto& stored = settings.CommandTray();
    if (stored.bounds) {
        m_placement->SetCommandListWindowLocation({stored.bounds->X, stored.bounds->Y});
        m_placement->SetCommandListWindowSize({stored.bounds->Width, stored.bounds->Height});
    }
    // The stored state uses 2 for maximized; any other number restores as normal, and saving
    // writes 0 for normal.
    m_placement->SetCommandListWindowState(stored.state == 2 ? Toolkit::FormWindowState::Maximized
                                                             : Toolkit::FormWindowState::Normal);
    m_placement->SetCommandListWindowSplitterDistance(stored.splitterDistance);
    auto* manager = m_service->CommandListItemManager();
    manager->RestoreHeaderState(stored.headerState);

    // Captures settings by reference, so it must outlive these callbacks. A failed save is only
    // reported on stderr.
    auto save = [&settings, path] {
        if (Toolkit::SaveResult saved = settings.Save(path); !saved)
            std::fprintf(stderr, "cc-demo: the settings could not be saved: %s\n", saved.Message.c_str());
    };
    m_placement->SetSaveAction([&settings, save](const Host::CommandListWindowSettings& p) {
        auto value = settings.CommandTray();
        const Toolkit::Point at = p.CommandListWindowLocation();
        // Bounds are saved only when a location was set and the rectangle passes
        // IsValidWindowBounds; otherwise the stored bounds stay.
        if (at != p.InvalidCommandListWindowLocation()) {
            const Toolkit::Rectangle bounds(at.X, at.Y, p.CommandListWindowSize().Width, p.CommandListWindowSize().Height);
            if (PhotoLibrary::HostSettings::IsValidWindowBounds(bounds)) value.bounds = bounds;
        }
        value.state = p.CommandListWindowState() == Toolkit::FormWindowState::Maximized ? 2 : 0;
        value.splitterDistance = p.CommandListWindowSplitterDistance();
        settings.SetCommandTray(value);
        save();
    });
    manager->SetHeaderStateSink([&settings, save](const std::string& header) {
        auto value = settings.CommandTray();
        // An unchanged header layout is not written again.
        if (value.headerState == header) return;
        value.headerState = header;
        settings.SetCommandTray(value);
        save();
    });
}

void TrayWiring::ThumbnailsArrived() {
    if (m_tray && !m_imageTimer.Enabled()) m_imageTimer.Start();
}

void TrayWiring::ToggleTray() {
    if (m_tray && m_tray->Visible())
        HideTray();
    else
        ShowTray();
}

void TrayWiring::ShowTray() {
    // A visible tray is kept; otherwise a new window replaces it, after the old subscription is
    // dropped.
    if (m_tray && m_tray->Visible()) return;
    m_modeChanged.Reset();
    m_tray = std::make_unique<CommonControls::CommandListWindow>(&m_owner);
    m_modeChanged = m_tray->WindowModeChanged.Subscribe([this](Toolkit::Object*, Toolkit::EventArgs&) {
        if (m_switchToSmall) m_switchToSmall();
    });
    m_tray->Show();
}

void TrayWiring::HideTray() {
    if (!m_tray) return;
    m_modeChanged.Reset();
    if (m_tray->Visible()) m_tray->Close();
    // The window is destroyed, not just hidden, so the next ShowTray builds a new one.
    m_tray.reset();
}

void TrayWiring::AddCommands() {
    auto& commands = m_service->Commands();
    commands.Add(std::make_shared<Host::DelegateCommand>(kCopy, "チェックした写真を選んだフォルダへコピーします（上書きしません）",
                                                         [this](Host::CommandTargets&) { CopyToFolder(); }));
    commands.Add(std::make_shared<Host::DelegateCommand>(kOpen, "チェックした写真を既定のアプリで開きます",
                                                         [this](Host::CommandTargets&) { OpenWithDefaultApplication(); }));
    commands.Add(std::make_shared<Host::DelegateCommand>(kTrash, "チェックした写真をゴミ箱へ移動します",
                                                         [this](Host::CommandTargets&) { MoveToTrash(); }));
}

void TrayWiring::RunCommand(const std::string& name) {
    for (const auto& command : m_service->Commands().Items()) {
        if (command->DisplayName() != name) continue;
        // Only the first command with a matching display name runs, through the tray when one
        // exists; an unknown name does nothing.
        if (m_tray)
            m_tray->ExecuteCommand(*command);
        else
            command->Execute(m_service->CommandTargets());
        return;
    }
}

std::vector<std::string> TrayWiring::CheckedPaths() const {
    std::vector<std::string> paths;
    for (const auto& obj : m_service->CommandTargets().SelectedTargets()) {
        std::string path = obj->PathText();
        // Targets without a path are skipped, so the result can be shorter than the checked count,
        // or empty.
        if (!path.empty()) paths.push_back(std::move(path));
    }
    return paths;
}

void TrayWiring::RunJob(const std::string& title, std::vector<std::string> paths, FileJobWindow::Step step,
                        std::function<void(const std::vector<std::string>& done)> after) {
    // A running job refuses a new one with a message; a finished job is disposed and replaced.
    if (m_job && m_job->IsRunning()) {
        Toolkit::MessageBox::Show(&m_owner, "前の処理がまだ終わっていません。", title);
        return;
    }
    if (m_job) m_job->Dispose();
    m_job = std::make_unique<FileJobWindow>(title, std::move(paths), std::move(step));
    m_job->Start(&m_owner, [this, after](const std::vector<std::string>& done, const std::vector<FileJobFailure>& failed) {
        // These counts stay until the next job finishes.
        m_lastJobDone = int(done.size());
        m_lastJobFailed = int(failed.size());
        if (after) after(done);
    });
}

void TrayWiring::CopyToFolder() {
    std::vector<std::string> paths = CheckedPaths();
    if (paths.empty()) {
        Toolkit::MessageBox::Show(&m_owner, "チェックした写真にファイルがありません。", kCopy);
        return;
    }
    std::string folder = m_copyFolder;
    // A preset m_copyFolder skips the dialog; cancelling the dialog starts no job.
    if (folder.empty()) {
        Toolkit::FolderBrowserDialog dialog;
        dialog.SetDescription("コピー先のフォルダを選んでください");
        if (dialog.ShowDialog(&m_owner) != Toolkit::DialogResult::OK) return;
        folder = dialog.SelectedPath();
    }
    const std::filesystem::path target(folder);
    RunJob(kCopy, std::move(paths), [target](const std::string& path) {
        CopyOutcome outcome = FileCopier::CopyInto(path, target);
        // An empty string means success to the job; any other text is the failure reason.
        return outcome.copied ? std::string() : outcome.error;
    }, nullptr);
}

void TrayWiring::OpenWithDefaultApplication() {
    std::vector<FileJobFailure> failed;
    const std::vector<std::string> paths = CheckedPaths();
    for (const std::string& path : paths)
        if (!Toolkit::DefaultApplication::Open(path)) failed.push_back({path, "開けるアプリがありません"});
    if (!failed.empty())
        Toolkit::MessageBox::Show(&m_owner, FileJobWindow::Summary(kOpen, paths.size(), paths.size() - failed.size(), failed, false),
                                  kOpen, Toolkit::MessageBoxButtons::OK, Toolkit::MessageBoxIcon::Warning);
}

void TrayWiring::MoveToTrash() {
    std::vector<std::string> paths = CheckedPaths();
    // With no checked files nothing happens and no question is asked.
    if (paths.empty()) return;
    const std::string question = std::to_string(paths.size()) + " 枚の写真をゴミ箱へ移動しますか？";
    if (Toolkit::MessageBox::Show(&m_owner, question, kTrash, Toolkit::MessageBoxButtons::YesNo,
                                  Toolkit::MessageBoxIcon::Question) != Toolkit::DialogResult::Yes)
        return;
    RunJob(kTrash, std::move(paths),
           [](const std::string& path) {
               Toolkit::TrashResult result = Toolkit::Trash::MoveToTrash(path);
               // A failure without error text gets a fixed message, so every failure has a reason.
               return result.moved ? std::string() : (result.error.empty() ? std::string("移動できません") : result.error);
           },
           [this](const std::vector<std::string>& done) {
               // The trashed files leave the trays at once; the model follows on the rescan.
               std::vector<Host::MediaObjectPtr> gone;
               for (const auto& obj : m_service->CommandTargets().Targets())
                   if (std::find(done.begin(), done.end(), obj->PathText()) != done.end()) gone.push_back(obj);
               m_service->CommandTargets().Unregister(gone);
               for (const auto& obj : gone) m_service->ObjectLibrary().CancelSelect(obj);
               if (!gone.empty() && m_filesRemoved) m_filesRemoved();
           });
}

void TrayWiring::WriteState(std::ostream& out) const {
    const auto& targets = m_service->CommandTargets();
    out << "tray_visible=" << (m_tray && m_tray->Visible() ? 1 : 0) << "\n";
    out << "tray_rows=" << targets.Targets().Count() << "\n";
    out << "tray_checked=" << targets.SelectedTargets().size() << "\n";
    out << "tray_order=";
    bool first = true;
    for (const auto& obj : targets.Targets()) {
        out << (first ? "" : "|") << obj->DisplayName();
        first = false;
    }
    out << "\n";
    // Where the tray's list, its first rows and its first command button are on the screen.
    if (m_tray && m_tray->Visible()) {
        const auto& list = *m_tray->CommandTargetListView;
        const Toolkit::Point origin = list.PointToScreen({0, 0});
        out << "tray_list=" << origin.X << "," << origin.Y << "," << list.Width() << "," << list.Height() << "\n";
        out << "tray_row_y=";
        // Covers at most eight rows; each value is the screen Y of a row's centre, e.g. origin Y
        // 200, row Y 20 and height 30 give 235.
        for (int i = 0; i < list.Items().Count() && i < 8; ++i) {
            const Toolkit::Rectangle r = list.GetItemRect(i);
            out << (i ? "," : "") << origin.Y + r.Y + r.Height / 2;
        }
        out << "\n";
        auto& buttons = m_tray->CommandButtonFlowLayoutPanel->Controls();
        if (buttons.Count() > 0) {
            const Toolkit::Point at = buttons[0].PointToScreen({0, 0});
            out << "tray_button0=" << at.X << "," << at.Y << "," << buttons[0].Width() << "," << buttons[0].Height() << "\n";
        }
    } else {
        // Without a visible tray these keys are still written, empty.
        out << "tray_list=\ntray_row_y=\ntray_button0=\n";
    }
    out << "tray_job_running=" << (m_job && m_job->IsRunning() ? 1 : 0) << "\n";
    out << "tray_job_done=" << m_lastJobDone << "\n";
    out << "tray_job_failed=" << m_lastJobFailed << "\n";
}

}  // namespace Demo
