#pragma once
// The demo's main window: a title banner over the 3D thumbnail grid, plus what makes it a browser:
// the viewer (Enter or a double click), the hover preview, the popup string with the file's
// properties (a click), and a folder that is watched and rebuilt in place when files come and go.
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "CommonControls/GridView3D/GridView3D.h"
#include "CommonControls/WindowFramework/LineAnimationWindow.h"
#include "CommonControls/WindowFramework/ModeChangingWindow.h"
#include "CommonControls/WindowFramework/SkinBinding.h"
#include "ControlsGalleryWindow.h"
#include "PadWiring.h"
#include "PanelsWiring.h"
#include "ModeWiring.h"
#include "PropertyWiring.h"
#include "AutoBrowseWiring.h"
#include "VersionWiring.h"
#include "TrayWiring.h"
#include "SmallTrayWiring.h"
#include "PhotoLibrary/Settings/FolderViewRecord.h"
#include "FolderInfoWindow.h"
#include "OpeningPlacement.h"
#include "PhotoViewerWindow.h"
#include "PreviewPopup.h"
#include "StateFile.h"
#include "TitleBanner.h"
#include "Toolkit/FileSystemWatcher.h"
#include "Toolkit/Form.h"
#include "Toolkit/Timer.h"
#include "DialogsWiring.h"

namespace PhotoLibrary {
class FolderLibraryBuilder;
class FolderScanner;
class FolderScanBatchEventArgs;
class FolderScanCompletedEventArgs;
class ThumbnailLoader;
struct ScannedFile;
}

namespace Demo {

class LibraryBuildRunner;
class LibraryLoader;

struct BrowserOptions {
    std::optional<std::filesystem::path> folder;  // none: the built-in sample library
    Toolkit::Size clientSize{1280, 800};
    bool watchFolder = true;
    bool recursive = false;  // the folder's subfolders too
    std::optional<std::filesystem::path> openFile;  // a picture to show in the viewer at once
    // On: the folder is scanned and thumbnails are made on worker threads, the window shows the
    // first photos at once and the rest as they come. Off: everything is loaded before
    // LoadLibrary() returns (tests, screenshots).
    bool backgroundLoading = true;
    // The shared thumbnail cache's folder; empty: the user's ($XDG_CACHE_HOME/thumbnails).
    std::filesystem::path thumbnailCacheRoot;
    std::optional<std::filesystem::path> stateFile;  // see StateFile
    // A click shows the photo's properties; resting the pointer on a photo shows it larger.
    bool thumbnailTextInfo = true;
    bool popupPreview = true;
    // Prints when the first photos showed and when scanning and thumbnails were done.
    bool reportTiming = false;
    // Where the view stood when this folder was closed last (see OpeningPlacement). Used with
    // background loading; without it the view opens at the first table.
    std::optional<PhotoLibrary::FolderViewRecord> savedView;
    // How long the line from an opened thumbnail to the viewer stays, in milliseconds.
    int openLineDuration = 600;
    // The bar of mode tabs under the banner at start (Shift+F11 shows or hides it).
    bool modeTabs = false;
    // The command tray's copy command copies here without asking (the real-X check); empty asks.
    std::string copyFolder;
};

class BrowserWindow : public Toolkit::Form {
public:
    // Pointer rest before the preview opens, and how long it stays, in milliseconds.
    static constexpr int PreviewDelay = 700;
    static constexpr int PreviewDuration = 8000;
    // Quiet time after the last change in the folder before it is scanned again.
    static constexpr int RescanDelay = 800;
    // Time after LoadLibrary after which a scan still running counts as settled for the opening
    // position: the newest day of what was found by then (see OpeningPlacement).
    static constexpr int SettleTime = 2000;

    explicit BrowserWindow(BrowserOptions options);
    ~BrowserWindow() override;
    using Toolkit::Form::Dispose;

    CommonControls::GridView3D& GridView() const { return *m_gridView; }
    // Builds the model and puts the camera at the start. Called once the window has its size.
    void LoadLibrary();
    // Scans the folder again; the model is rebuilt once the scan is complete and the view brought
    // back where it was (same front table, key cursor, selection). Nothing happens for the sample
    // library.
    void Rescan();
    // True while the folder is scanned or thumbnails are made.
    bool IsLoading() const;
    // The banner's progress text (empty when nothing is in progress). With nothing in progress it
    // tells of the settings file's problems, if any.
    std::string ProgressText() const;
    // Problems with the settings file (what loading it found, a failed save), shown in the banner.
    void SetSettingsProblems(std::vector<std::string> problems);
    const std::vector<std::string>& SettingsProblems() const { return m_settingsProblems; }
    PhotoLibrary::ThumbnailLoader* Thumbnails() const { return m_thumbnails.get(); }
    // Folders the last scan could not read.
    const std::vector<std::string>& ScanErrors() const { return m_scanErrors; }
    // Opens obj in the viewer, with the library's other photos a step away.
    void OpenItem(const Host::MediaObjectPtr& obj);

    // Where the view stands, for the settings (none for the sample library or an empty one). Until
    // the opening position has been taken, the saved view it was to restore.
    std::optional<PhotoLibrary::FolderViewRecord> CurrentView() const;
    const OpeningPlacement& Placement() const { return m_placement; }

    std::string Summary() const;
    // The lines the state file carries.
    std::string StateSnapshot() const;
    PhotoViewerWindow* Viewer() const { return m_viewer.get(); }
    // The depth bar and the axis window.
    PanelsWiring& Panels() const { return *m_panels; }
    // The settings (F10) and narrowing (Ctrl+F) dialogs.
    DialogsWiring& Dialogs() const { return *m_dialogs; }
    // Shows only the photos the filter keeps (none: all), scanning the folder again.
    void SetFileFilter(std::function<bool(const std::filesystem::path&)> keep);
    PadWiring& Pad() const { return *m_pad; }
    AutoBrowseWiring& AutoBrowse() const { return *m_autoBrowse; }
    VersionWiring& Versions() const { return *m_versionWiring; }
    TrayWiring& Tray() const { return *m_tray; }
    // The small command tray (Shift+F4) and its copy and help windows.
    SmallTrayWiring& SmallTray() const { return *m_smallTray; }
    // The controls gallery (F9), null until first opened.
    ControlsGalleryWindow* Gallery() const { return m_gallery.get(); }
    void ShowGallery();
    PreviewPopup* Preview() const { return m_preview.get(); }
    // The information window (F7): made on first use, shown over this window, hidden on close.
    FolderInfoWindow* InfoWindow() const { return m_infoWindow.get(); }
    void ShowInfoWindow();
    // The status windows: the line to the viewer just opened, the notice while the folder is read again.
    CommonControls::LineAnimationWindow* OpenLine() const { return m_openLine.get(); }
    CommonControls::ModeChangingWindow* ReloadNotice() const { return m_reloadNotice.get(); }
    // The skin of the banner (F6 switches to the next installed skin).
    void SwitchToNextSkin();
    const std::shared_ptr<Host::GridView3DTableGroupList>& Model() const { return m_model; }
    // Takes the scan's batches into the shown library; null until a folder is read.
    LibraryLoader* Loader() const { return m_loader.get(); }

    // The scripted tour of screenshot mode: named steps, each a move of the view.
    std::vector<std::pair<std::string, std::function<void()>>> TourSteps();

    // The property window (F11) and the mode tabs and logos (Shift+F11).
    PropertyWiring& Properties() const { return *m_properties; }
    ModeWiring& Modes() const { return *m_modes; }
    Toolkit::Panel& ModeBar() const { return *m_modeBar; }
    // Shows a library mode in a view (the mode tabs call it).
    void ShowMode(ModeChoice choice);

protected:
    void OnKeyDown(Toolkit::KeyEventArgs& e) override;
    void OnFormClosed(Toolkit::FormClosedEventArgs& e) override;
    void Dispose(bool disposing) override;

    // Starts the folder scanner, whose batches and completion come to the two handlers below
    // (tests stand in for the scanner by overriding this and calling them).
    virtual void StartScan();
    void OnScanBatch(PhotoLibrary::FolderScanBatchEventArgs& e);
    void OnScanCompleted(PhotoLibrary::FolderScanCompletedEventArgs& e);
    // Where big whole builds of the library run (tests give one they step by hand).
    virtual std::unique_ptr<LibraryBuildRunner> CreateBuildRunner();

private:
    std::shared_ptr<Host::GridView3DTableGroupList> BuildModel();
    void EnsureBuilder();
    void PlaceOpeningView();
    void EndOpeningPlacement();
    void NoteUserMoved();
    // Makes model the view's, keeping the view where it was unless it is the first non-empty one.
    void ShowModel(std::shared_ptr<Host::GridView3DTableGroupList> model);
    void UpdateProgress();
    std::vector<Host::MediaObjectPtr> ObjectsInTableOrder() const;
    Host::MediaObjectPtr OpenedFileObject(const std::filesystem::path& path) const;
    void UpdateSubtitle();
    void ShowPreview(Host::GridView3DItem* item);
    void HidePreview();
    void WatchFolder();
    void ShowReloadNotice();
    void HideReloadNotice();
    void ShowOpenLine(const Host::MediaObjectPtr& obj);
    void CloseOpenLine();

    BrowserOptions m_options;
    TitleBanner* m_banner = nullptr;
    std::vector<std::string> m_settingsProblems;
    CommonControls::GridView3D* m_gridView = nullptr;
    std::shared_ptr<Host::GridView3DTableGroupList> m_model;
    std::unique_ptr<PhotoLibrary::FolderLibraryBuilder> m_builder;
    std::unique_ptr<PhotoLibrary::FolderScanner> m_scanner;
    std::shared_ptr<PhotoLibrary::ThumbnailLoader> m_thumbnails;
    // Whether the model showed the folder once already, and what takes the scan's files into it.
    bool m_shownOnce = false;
    std::unique_ptr<LibraryLoader> m_loader;
    void BeginScan();
    void OnLibraryGrown();
    void OnLibraryLoaded();
    // The opening position (with background loading of a folder only).
    OpeningPlacement m_placement;
    bool m_placementActive = false;
    ScanProgress m_scanProgress = ScanProgress::Partial;
    Toolkit::Timer m_settleTimer{SettleTime};
    std::vector<std::string> m_scanErrors;
    Toolkit::Timer m_repaintTimer{40};
    Toolkit::Timer m_progressTimer{250};
    std::unique_ptr<PhotoViewerWindow> m_viewer;
    std::unique_ptr<ControlsGalleryWindow> m_gallery;
    std::unique_ptr<DialogsWiring> m_dialogs;
    std::function<bool(const std::filesystem::path&)> m_fileFilter;
    std::unique_ptr<PanelsWiring> m_panels;  // depth bar (F2) and axis window
    std::unique_ptr<PadWiring> m_pad;        // operation pad (F3) and its view-area map
    std::unique_ptr<AutoBrowseWiring> m_autoBrowse;  // F8
    std::unique_ptr<VersionWiring> m_versionWiring;  // splash, F12
    std::unique_ptr<TrayWiring> m_tray;      // the command tray (F4) and the photo commands
    std::unique_ptr<SmallTrayWiring> m_smallTray;  // Shift+F4
    std::unique_ptr<PreviewPopup> m_preview;
    std::unique_ptr<FolderInfoWindow> m_infoWindow;
    std::unique_ptr<Toolkit::FileSystemWatcher> m_watcher;
    Toolkit::Timer m_rescanTimer{RescanDelay};
    std::unique_ptr<StateFile> m_stateFile;
    std::string m_lastOpened;
    bool m_loaded = false;
    std::chrono::steady_clock::time_point m_loadStart;
    bool m_reportedFirstPhotos = false;
    bool m_reportedThumbnails = false;
    void Report(const std::string& what);
    std::vector<Toolkit::Subscription> m_subscriptions;
    std::unique_ptr<CommonControls::SkinBinding> m_skinBinding;
    std::unique_ptr<CommonControls::ModeChangingWindow> m_reloadNotice;
    std::unique_ptr<CommonControls::LineAnimationWindow> m_openLine;
    Toolkit::Timer m_openLineTimer{600};
    std::optional<Toolkit::Point> m_lastGridPress;  // screen point of the last press in the view (state file)
    std::unique_ptr<PropertyWiring> m_properties;
    std::unique_ptr<ModeWiring> m_modes;
    Toolkit::Panel* m_modeBar = nullptr;
    // The sample library shown although a folder was given (its tab), and the columns of a table.
    bool m_sampleMode = false;
    int m_modeColumns = 8;
    int m_builderColumns = 8;
};

}  // namespace Demo
