// The demo photo browser.
//
//   cc-demo [FOLDER|PICTURE] [--screenshot PATH] [--tour] [--size WxH] [--recursive] [--state-file PATH] [--no-watch]
//
// With a display the window opens. Without one (or with --screenshot) the window is rendered to a
// PNG file whose path is printed. --state-file keeps a small file with the browser's state up to
// date (for scripts driving the window); --no-watch stops rebuilding when the folder changes;
// --recursive shows the photos of the subfolders too. --status-ms sets how long the line from an
// opened photo to the viewer stays (the real-X checks look at it).
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string>

#include "BrowserWindow.h"
#include "DemoSkins.h"
#include "Host/Skins/SkinManager.h"
#include "Host/Services/CommonGridViewSettings.h"
#include "PhotoLibrary/Settings/FolderViewHistory.h"
#include "PhotoLibrary/Settings/HostSettings.h"
#include "Host/Services/AxisDescriptionWindowSettings.h"
#include "Host/Services/CommonSettings.h"
#include "Toolkit/Application.h"
#include "Toolkit/Bitmap.h"

namespace {

struct Arguments {
    Demo::BrowserOptions options;
    std::string screenshot;
    bool tour = false;
    bool recursiveGiven = false;
    bool ok = true;
};

Arguments Parse(int argc, char** argv) {
    Arguments a;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--screenshot" && i + 1 < argc) {
            a.screenshot = argv[++i];
        } else if (arg == "--size" && i + 1 < argc) {
            int w = 0, h = 0;
            if (std::sscanf(argv[++i], "%dx%d", &w, &h) == 2 && w > 0 && h > 0) a.options.clientSize = {w, h};
            else a.ok = false;
        } else if (arg == "--state-file" && i + 1 < argc) {
            a.options.stateFile = std::filesystem::path(argv[++i]);
        } else if (arg == "--recursive" || arg == "-r") {
            a.options.recursive = true;
            a.recursiveGiven = true;
        } else if (arg == "--status-ms" && i + 1 < argc) {
            // How long the status line stays (the real-X checks look at it).
            int ms = 0;
            if (std::sscanf(argv[++i], "%d", &ms) == 1 && ms > 0) a.options.openLineDuration = ms;
            else a.ok = false;
        } else if (arg == "--mode-tabs") {
            a.options.modeTabs = true;
        } else if (arg == "--copy-folder" && i + 1 < argc) {
            // The tray's copy command copies here without asking (the real-X check).
            a.options.copyFolder = argv[++i];
        } else if (arg == "--no-watch") {
            a.options.watchFolder = false;
        } else if (arg == "--tour") {
            a.tour = true;
        } else if (arg == "-h" || arg == "--help") {
            a.ok = false;
        } else if (!arg.empty() && arg[0] != '-') {
            a.options.folder = std::filesystem::path(arg);
        } else {
            a.ok = false;
        }
    }
    return a;
}

}  // namespace

int main(int argc, char** argv) {
    Arguments args = Parse(argc, argv);
    if (!args.ok) {
        std::cerr << "usage: cc-demo [FOLDER|PICTURE] [--screenshot PATH] [--tour] [--size WxH] [--recursive] [--state-file PATH] [--no-watch] [--status-ms MS] [--mode-tabs]\n";
        return 2;
    }
    // A picture (a file manager's "open with") opens in the viewer, its folder behind it.
    if (args.options.folder && std::filesystem::is_regular_file(*args.options.folder)) {
        args.options.openFile = std::filesystem::absolute(*args.options.folder);
        args.options.folder = args.options.openFile->parent_path();
    }
    if (args.options.folder && !std::filesystem::is_directory(*args.options.folder)) {
        std::cerr << "cc-demo: not a folder: " << args.options.folder->string() << "\n";
        return 2;
    }
    Toolkit::Application::Initialize(argc, argv);
    const bool headless = Toolkit::Application::IsHeadless();
    if (headless && args.screenshot.empty()) args.screenshot = "demo.png";
    // A screenshot shows the folder complete; a window shows it at once and fills it as it loads.
    args.options.backgroundLoading = args.screenshot.empty();
    args.options.reportTiming = args.screenshot.empty();

    // Settings shape the interactive window only: screenshots look the same on every machine.
    PhotoLibrary::HostSettings settings;
    const std::filesystem::path settingsPath = PhotoLibrary::HostSettings::DefaultPath();
    const bool useSettings = args.screenshot.empty();
    Toolkit::Subscription scrollTracking;  // the settings dialog's scroll speed is kept in the file
    if (useSettings) {
        settings.Load(settingsPath);
        for (const std::string& warning : settings.Warnings()) std::cerr << "cc-demo: settings: " << warning << "\n";
        settings.ApplyScrollDuration(Host::CommonGridViewSettings::Instance());
        scrollTracking = settings.TrackScrollDuration(Host::CommonGridViewSettings::Instance());
        if (!args.recursiveGiven) args.options.recursive = settings.RecursiveScan();
        args.options.thumbnailTextInfo = settings.ThumbnailTextInfo();
        args.options.popupPreview = settings.PopupPreview();
        if (args.options.folder) args.options.savedView = settings.FolderViews().Find(*args.options.folder);
    }

    // The skins installed with the program; the user's choice of the last run, else the default.
    Host::SkinManager& skins = Host::SkinManager::Instance();
    skins.LoadSkins(Demo::DemoSkins::Folders());
    if (useSettings && !settings.SelectedSkin().empty() && !skins.SelectSkinByName(settings.SelectedSkin()))
        std::cerr << "cc-demo: skin \"" << settings.SelectedSkin() << "\" is not installed; using the default\n";

    // The floating panels' choices live in the settings file; the library reads them from its shared
    // settings objects, and each save there is written to the file at once.
    Toolkit::Subscription axisSaving, dateSaving;
    if (useSettings) {
        Host::AxisDescriptionWindowSettings& axis = Host::AxisDescriptionWindowSettings::Instance();
        axis.SetShowAxisDescriptionWindow(settings.ShowAxisDescriptionWindow());
        axis.SetAutoCloseTime(settings.AxisDescriptionAutoCloseTime());
        Host::CommonSettings::Instance().SetViewDateOnDepthPanel(settings.ViewDateOnDepthPanel());
        auto savePanels = [&settings, &settingsPath](Toolkit::Object*, Toolkit::EventArgs&) {
            settings.SetShowAxisDescriptionWindow(Host::AxisDescriptionWindowSettings::Instance().ShowAxisDescriptionWindow());
            settings.SetViewDateOnDepthPanel(Host::CommonSettings::Instance().ViewDateOnDepthPanel());
            if (Toolkit::SaveResult saved = settings.Save(settingsPath); !saved)
                std::cerr << "cc-demo: the settings could not be saved: " << saved.Message << "\n";
        };
        axisSaving = axis.SettingsSaving.Subscribe(savePanels);
        dateSaving = Host::CommonSettings::Instance().SettingsSaving.Subscribe(savePanels);
    }

    Demo::VersionWiring::SetIdentity();
    Demo::BrowserWindow window(args.options);
    window.Panels().SetOfferAxisWindow(useSettings);
    if (useSettings) window.Tray().UseSettings(settings, settingsPath);
    if (useSettings && !settings.Warnings().empty()) window.SetSettingsProblems(settings.Warnings());
    if (useSettings && settings.WindowBounds()) {
        window.SetStartPosition(Toolkit::FormStartPosition::Manual);
        window.SetBounds(settings.WindowBounds()->X, settings.WindowBounds()->Y, settings.WindowBounds()->Width,
                         settings.WindowBounds()->Height);
        if (settings.WindowMaximized()) window.SetWindowState(Toolkit::FormWindowState::Maximized);
    }
    window.Show();
    // Screenshots show the browser alone; scripts that drive the window (--state-file) keep their focus.
    if (args.screenshot.empty() && !args.options.stateFile) window.Versions().ShowSplash();
    Toolkit::Application::DoEvents();
    window.LoadLibrary();

    if (!args.screenshot.empty()) {
        auto shoot = [&window](const std::filesystem::path& path) {
            Toolkit::Application::DoEvents();
            Toolkit::Bitmap frame(window.ClientSize().Width, window.ClientSize().Height);
            window.DrawToBitmap(frame, Toolkit::Rectangle(0, 0, frame.Width(), frame.Height()));
            if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path());
            frame.Save(path.string());
            std::cout << "Screenshot written to " << path.string() << " (" << window.Summary() << ")\n";
        };
        try {
            const auto path = std::filesystem::absolute(args.screenshot);
            if (!args.tour) {
                shoot(path);
                return 0;
            }
            int n = 1;
            for (auto& [name, step] : window.TourSteps()) {
                step();
                auto stepPath = path;
                stepPath.replace_filename(path.stem().string() + "-" + std::to_string(n++) + "-" + name +
                                          path.extension().string());
                shoot(stepPath);
            }
            // Last, the viewer on the photo under the key cursor.
            if (Host::GridView3DItem* item = window.GridView().GetItemOnKeyCursor()) {
                window.OpenItem(item->MediaObject());
                if (Demo::PhotoViewerWindow* viewer = window.Viewer()) {
                    Toolkit::Application::DoEvents();
                    Toolkit::Bitmap frame(viewer->ClientSize().Width, viewer->ClientSize().Height);
                    viewer->DrawToBitmap(frame, Toolkit::Rectangle(0, 0, frame.Width(), frame.Height()));
                    auto viewerPath = path;
                    viewerPath.replace_filename(path.stem().string() + "-" + std::to_string(n) + "-viewer" + path.extension().string());
                    frame.Save(viewerPath.string());
                    std::cout << "Screenshot written to " << viewerPath.string() << " (" << viewer->Text() << ")\n";
                }
            }
        } catch (const std::exception& e) {
            std::cerr << "cc-demo: " << e.what() << "\n";
            return 1;
        }
        return 0;
    }
    bool settingsSaved = false;
    bool saveFailureShown = false;
    auto saveSettings = [&]() -> Toolkit::SaveResult {
        if (args.options.folder) settings.SetLastFolder(std::filesystem::absolute(*args.options.folder).lexically_normal().string());
        settings.SetRecursiveScan(args.options.recursive);
        if (const Host::SkinInfoPtr& skin = Host::SkinManager::Instance().SelectedSkin()) settings.SetSelectedSkin(skin->Name());
        // A failed save (a full disk, say) leaves the previous file as it was.
        Toolkit::SaveResult saved = settings.Save(settingsPath);
        if (saved) settingsSaved = true;
        else std::cerr << "cc-demo: the settings could not be saved: " << saved.Message << "\n";
        return saved;
    };
    auto keepPlacement = window.FormClosing.Subscribe([&](Toolkit::Object*, Toolkit::FormClosingEventArgs& e) {
        const bool maximized = window.WindowState() == Toolkit::FormWindowState::Maximized;
        settings.SetWindowMaximized(maximized);
        if (!maximized && PhotoLibrary::HostSettings::IsValidWindowBounds(window.Bounds())) settings.SetWindowBounds(window.Bounds());
        // The next start of this folder opens where the user leaves it now.
        if (const auto view = window.CurrentView(); view && PhotoLibrary::FolderViewHistory::IsValid(*view))
            settings.FolderViews().Remember(*view);
        // Saved while the window still stands, so that a failure can be shown in it: the user's first
        // close then stays open once with the reason in the banner; closing again quits unsaved.
        const Toolkit::SaveResult saved = saveSettings();
        if (!saved && !saveFailureShown && e.CloseReason() == Toolkit::CloseReason::UserClosing) {
            saveFailureShown = true;
            std::vector<std::string> problems = settings.Warnings();
            problems.insert(problems.begin(), saved.Message + " (もう一度閉じると保存せずに終了します)");
            window.SetSettingsProblems(std::move(problems));
            e.SetCancel(true);
        }
    });
    const int result = Toolkit::Application::Run(window);
    if (!settingsSaved && !saveFailureShown) (void)saveSettings();
    return result;
}
