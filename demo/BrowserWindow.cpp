#include "BrowserWindow.h"

#include <algorithm>
#include <iostream>
#include <sstream>
#include <unordered_set>

#include "CommonControls/GridView3D/GridView3DController.h"
#include "LibraryBuildRunner.h"
#include "LibraryLoader.h"
#include "PhotoLibrary/Builders/FolderLibraryBuilder.h"
#include "PhotoLibrary/Builders/FolderScanner.h"
#include "PhotoLibrary/Media/FileMediaObject.h"
#include "PhotoLibrary/Media/FileThumbnailSource.h"
#include "PhotoLibrary/Thumbnails/ThumbnailLoader.h"
#include "Host/Builders/SampleLibraryBuilder.h"
#include "Host/GridModel/GridView3DCursor.h"
#include "Host/GridModel/GridView3DItem.h"
#include "Host/GridModel/GridView3DTable.h"
#include "Host/GridModel/GridView3DTableGroup.h"
#include "PhotoLibrary/Settings/FolderViewHistory.h"
#include "Host/Services/ServiceManager.h"
#include "Host/Skins/SkinManager.h"
#include "Toolkit/Screen.h"

namespace Demo {

namespace {
constexpr int kBannerHeight = 44;
// Cells follow the largest size the view may take, not its current size.
constexpr Toolkit::Size kGridMaximumSize{1920, 1080};
constexpr int kCellsAcrossMaximumWidth = 10;
}  // namespace

// The mode bar sits under the banner: docked after it, before the grid fills the rest.
static void BrowserWindow_AddModes(BrowserWindow& window, Toolkit::Panel*& bar, std::unique_ptr<ModeWiring>& modes,
                            TitleBanner& banner, const BrowserOptions& options) {
    auto panel = std::make_unique<Toolkit::Panel>();
    panel->SetName("ModeBar");
    panel->SetHeight(ModeWiring::BarHeight);
    panel->SetDock(Toolkit::DockStyle::Top);
    panel->SetVisible(options.modeTabs);
    bar = &window.Controls().Add(std::move(panel));
    window.Controls().SetChildIndex(*bar, 1);
    modes = std::make_unique<ModeWiring>(*bar, banner, options.folder.has_value(),
                                         ModeChoice{options.folder ? LibraryMode::Folder : LibraryMode::Sample, 8},
                                         [&window](ModeChoice choice) { window.ShowMode(choice); });
}

BrowserWindow::BrowserWindow(BrowserOptions options) : m_options(std::move(options)) {
    SetText("フォトブラウザ");
    SetBackColor(Toolkit::Color::FromArgb(0, 0, 0));
    SetClientSize(m_options.clientSize);
    SetKeyPreview(true);
    // First: the photo service becomes the active one before anything asks for the active service.
    m_tray = std::make_unique<TrayWiring>(*this);
    m_tray->SetCopyFolder(m_options.copyFolder);
    m_tray->SetFilesRemoved([this] { Rescan(); });

    auto grid = std::make_unique<CommonControls::GridView3D>();
    grid->SetName("GridView");
    grid->SetMaximumSize(kGridMaximumSize);
    grid->SetDisplayableItemCountInXByMaximumWidth(kCellsAcrossMaximumWidth);
    grid->SetDock(Toolkit::DockStyle::Fill);
    // A click on a thumbnail shows its properties beside the pointer.
    grid->SetEnableThumbnailTextInfo(m_options.thumbnailTextInfo);
    if (m_options.popupPreview) {
        grid->SetStartPopupPreviewTime(PreviewDelay);
        grid->SetClosePopupPreviewTime(PreviewDuration);
    }
    m_gridView = &Controls().Add(std::move(grid));
    m_panels = std::make_unique<PanelsWiring>(*this, *m_gridView);
    m_dialogs = std::make_unique<DialogsWiring>(*this, *m_gridView, [this](const PhotoFilter& f) {
        SetFileFilter(f.active ? std::function<bool(const std::filesystem::path&)>([f](const auto& p) { return f.Keeps(p); })
                               : nullptr);
    });
    m_pad = std::make_unique<PadWiring>(*this, *m_gridView, m_panels->DepthBar());
    m_autoBrowse = std::make_unique<AutoBrowseWiring>(*this, *m_gridView, [this](auto model) { ShowModel(std::move(model)); });
    m_versionWiring = std::make_unique<VersionWiring>(*this);
    m_smallTray = std::make_unique<SmallTrayWiring>(*this, *m_tray);

    auto banner = std::make_unique<TitleBanner>();
    banner->SetName("TitlePanel");
    banner->SetHeight(kBannerHeight);
    banner->SetDock(Toolkit::DockStyle::Top);
    m_banner = &Controls().Add(std::move(banner));
    // The banner takes its colours and picture from the skin, and follows a change at once.
    m_skinBinding = std::make_unique<CommonControls::SkinBinding>(*this, "BrowserWindow", std::vector<Toolkit::Control*>{m_banner},
                                                                  std::vector<Toolkit::Control*>{},
                                                                  CommonControls::SkinChangeVariant::InPlace);
    m_skinBinding->SetFixUp([this] { m_banner->Invalidate(); });
    m_skinBinding->Start();
    BrowserWindow_AddModes(*this, m_modeBar, m_modes, *m_banner, m_options);
    m_properties = std::make_unique<PropertyWiring>(*this);

    using CommonControls::GridView3DItemClickedEventArgs;
    m_subscriptions.push_back(m_gridView->ItemDoubleClicked.Subscribe(
        [this](Toolkit::Object*, GridView3DItemClickedEventArgs& e) { OpenItem(e.MediaObject()); }));
    m_subscriptions.push_back(m_gridView->ItemMouseEntered.Subscribe(
        [this](Toolkit::Object*, GridView3DItemClickedEventArgs& e) { ShowPreview(e.ClickedItem()); }));
    m_subscriptions.push_back(
        m_gridView->ItemMouseLeaved.Subscribe([this](Toolkit::Object*, Toolkit::EventArgs&) { HidePreview(); }));
    // A preview left beside an item that scrolled away would point at the wrong picture.
    m_subscriptions.push_back(m_gridView->Scroll.Subscribe([this](Toolkit::Object*, Toolkit::EventArgs&) { HidePreview(); }));
    // A press (a click, the start of a drag) or the wheel: the user has taken the view.
    m_subscriptions.push_back(
        m_gridView->MouseDown.Subscribe([this](Toolkit::Object*, Toolkit::MouseEventArgs& e) {
            m_lastGridPress = m_gridView->PointToScreen(e.Location());
            NoteUserMoved();
        }));
    m_subscriptions.push_back(
        m_gridView->MouseWheel.Subscribe([this](Toolkit::Object*, Toolkit::MouseEventArgs&) { NoteUserMoved(); }));

    m_rescanTimer.Tick += [this](Toolkit::Object*, Toolkit::EventArgs&) {
        m_rescanTimer.Stop();
        Rescan();
    };
    // Pictures arrive one by one; one repaint per burst is enough.
    m_repaintTimer.Tick += [this](Toolkit::Object*, Toolkit::EventArgs&) {
        m_repaintTimer.Stop();
        m_gridView->Invalidate();
        if (m_smallTray) m_smallTray->ThumbnailsArrived();
    };
    m_progressTimer.Tick += [this](Toolkit::Object*, Toolkit::EventArgs&) { UpdateProgress(); };
    m_settleTimer.Tick += [this](Toolkit::Object*, Toolkit::EventArgs&) {
        m_settleTimer.Stop();
        if (m_scanProgress == ScanProgress::Partial) m_scanProgress = ScanProgress::TimeUp;
        PlaceOpeningView();
    };
    m_openLineTimer.SetInterval(std::max(1, m_options.openLineDuration));
    m_openLineTimer.Tick += [this](Toolkit::Object*, Toolkit::EventArgs&) { CloseOpenLine(); };
    if (m_options.stateFile)
        m_stateFile = std::make_unique<StateFile>(*m_options.stateFile, [this] { return StateSnapshot(); });
}

BrowserWindow::~BrowserWindow() { Dispose(); }

void BrowserWindow::Dispose(bool disposing) {
    if (disposing) {
        m_subscriptions.clear();
        m_rescanTimer.Stop();
        m_repaintTimer.Stop();
        m_progressTimer.Stop();
        m_settleTimer.Stop();
        m_scanner.reset();  // joins the worker; nothing it posted arrives afterwards
        m_loader.reset();   // stops a build in progress and waits for it
        if (m_thumbnails) m_thumbnails->Dispose();
        m_stateFile.reset();
        m_watcher.reset();
        m_preview.reset();
        m_viewer.reset();
        m_infoWindow.reset();
        m_skinBinding.reset();
        m_openLineTimer.Stop();
        m_openLine.reset();
        m_reloadNotice.reset();
        m_pad.reset();
        m_panels.reset();
        m_properties.reset();
        m_modes.reset();
        m_dialogs.reset();
        m_autoBrowse.reset();
        m_versionWiring.reset();
        m_smallTray.reset();  // before the large tray, whose service and switch it uses
        m_tray.reset();
    }
    Toolkit::Form::Dispose(disposing);
}

std::shared_ptr<Host::GridView3DTableGroupList> BrowserWindow::BuildModel() {
    if (m_options.folder && !m_sampleMode) {
        EnsureBuilder();
        return m_builder->Build(*m_gridView);
    }
    Host::SampleLibraryOptions sample;
    sample.Columns = m_modeColumns;
    Host::SampleLibraryBuilder builder(sample);
    return builder.Build(*m_gridView);
}

void BrowserWindow::EnsureBuilder() {
    // One builder for the window's life: it hands back the same objects for unchanged files, so a
    // rebuilt model still matches the selection and the saved view.
    if (m_builder || !m_options.folder) return;
    PhotoLibrary::FolderLibraryOptions options;
    options.Recursive = m_options.recursive;
    options.Columns = m_modeColumns;
    m_builderColumns = m_modeColumns;
    m_builder = std::make_unique<PhotoLibrary::FolderLibraryBuilder>(*m_options.folder, options);
    m_builder->SetFileFilter(m_fileFilter);
    // With background loading every file object is made with a source of the loader.
    if (m_thumbnails) m_builder->SetThumbnailSourceFactory(m_thumbnails->SourceFactory());
    LibraryLoader::Handlers handlers;
    handlers.Replace = [this](std::shared_ptr<Host::GridView3DTableGroupList> model) {
        ShowModel(std::move(model));
        PlaceOpeningView();
    };
    handlers.Grown = [this] { OnLibraryGrown(); };
    handlers.Completed = [this] { OnLibraryLoaded(); };
    // The auto-browse walks the shown model from its own thread: nothing may change it meanwhile.
    handlers.CanGrow = [this] { return !(m_autoBrowse && m_autoBrowse->Running()); };
    m_loader = std::make_unique<LibraryLoader>(*m_gridView, *m_builder, CreateBuildRunner(), std::move(handlers));
}

std::unique_ptr<LibraryBuildRunner> BrowserWindow::CreateBuildRunner() { return std::make_unique<ThreadBuildRunner>(); }

void BrowserWindow::Report(const std::string& what) {
    if (!m_options.reportTiming) return;
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - m_loadStart);
    std::cout << "cc-demo: " << what << " after " << ms.count() << " ms" << std::endl;
}

void BrowserWindow::LoadLibrary() {
    m_loadStart = std::chrono::steady_clock::now();
    if (m_options.folder && m_options.backgroundLoading) {
        PhotoLibrary::ThumbnailLoaderOptions options;
        options.ThumbnailSize = PhotoLibrary::FileThumbnailSource::DefaultThumbnailSize;
        options.ThreadCount = PhotoLibrary::ThumbnailLoaderOptions::ThreadsBesideTheInterface();
        options.DevicePixelRatio = Toolkit::Screen::FromControl(*this).DevicePixelRatio();
        if (!m_options.thumbnailCacheRoot.empty()) options.CacheRoot = m_options.thumbnailCacheRoot;
        m_thumbnails = PhotoLibrary::ThumbnailLoader::Create(options);
        m_subscriptions.push_back(m_thumbnails->ThumbnailReady.Subscribe([this](Toolkit::Object*, PhotoLibrary::ThumbnailReadyEventArgs&) {
            if (!m_repaintTimer.Enabled()) m_repaintTimer.Start();
            if (!m_progressTimer.Enabled()) m_progressTimer.Start();
            if (m_tray) m_tray->ThumbnailsArrived();
        }));
        // Far tables give their pictures back; the loader brings them again from the disk cache.
        m_gridView->SetCanDisposeThumbnailImage(true);
        EnsureBuilder();  // the folder itself is read by the scanner
        ShowModel(m_gridView->CreateTableGroupList());
        m_placement = OpeningPlacement(m_options.savedView);
        m_placementActive = true;
        m_scanProgress = ScanProgress::Partial;
        m_settleTimer.Start();
        BeginScan();
    } else {
        ShowModel(BuildModel());
        m_shownOnce = true;
    }
    m_gridView->Focus();  // arrow keys, Page Up/Down and Alt + Page Up/Down go to the grid
    if (m_options.folder && m_options.watchFolder) WatchFolder();
    m_loaded = true;
    UpdateProgress();
    if (m_options.openFile) OpenItem(OpenedFileObject(*m_options.openFile));
    if (m_stateFile) m_stateFile->Update();
}

namespace {

// Photos gone from the folder leave the selection with the model they were in, so that nothing
// done to the selection reaches files that are no longer shown.
void DropSelectionOutside(const Host::GridView3DTableGroupList* model) {
    Host::MediaObjectLibrary& library = Host::ServiceManager::ActiveService().ObjectLibrary();
    if (library.SelectedObjectSet().Count() == 0) return;
    std::unordered_set<const Host::MediaObjectBase*> shown;
    for (int t = 0; model && t < int(model->TableCount()); ++t)
        if (const Host::GridView3DTable* table = model->GetTable(t))
            for (const auto& item : table->Items())
                if (item) shown.insert(item->MediaObject().get());
    std::vector<Host::MediaObjectPtr> gone;
    for (const Host::MediaObjectPtr& object : library.SelectedObjectSet())
        if (!shown.count(object.get())) gone.push_back(object);
    for (const Host::MediaObjectPtr& object : gone) library.CancelSelect(object);
}

// The view state looks for its photos from the tables it names on; a library built again may hold
// them in earlier tables (day tables turned to month tables): name those.
void PointStateAtMovedPhotos(Host::GridViewState& state, const Host::GridView3DTableGroupList& model) {
    auto indexOf = [&model](const Host::MediaObjectBase* object) {
        if (!object) return -1;
        int index = 0;
        for (const Host::GridView3DTable* table : model.AllTables()) {
            if (table->FindItemByMediaObject(object)) return index;
            ++index;
        }
        return -1;
    };
    if (const int front = indexOf(state.FocusedObjectAtFrontTable.get()); front >= 0 && front < state.FrontTableIndex)
        state.FrontTableIndex = front;
    // Never in front of the front table: a cursor photo found there is looked for as before, from the
    // front table on.
    if (const int cursor = indexOf(state.FocusedObject.get()); cursor >= 0 && cursor < state.FocusedObjectZPosition)
        state.FocusedObjectZPosition = std::max(cursor, state.FrontTableIndex);
}

}  // namespace

void BrowserWindow::ShowModel(std::shared_ptr<Host::GridView3DTableGroupList> model) {
    if (m_autoBrowse && m_autoBrowse->HoldModel(model)) return;  // shown when the auto-browse ends
    HidePreview();
    const bool placed = m_model && m_model->TableCount() > 0;
    if (!placed) {
        m_model = std::move(model);
        m_gridView->AttachTableGroupList(m_model);
        // The front table seen 1:1, its labels at the view's top-left corner.
        m_gridView->Controller().JumpToInitialPosition(nullptr);
    } else {
        Host::GridViewState state = m_gridView->SaveState();
        m_model = std::move(model);
        m_gridView->AttachTableGroupList(m_model);
        PointStateAtMovedPhotos(state, *m_model);
        m_gridView->RestoreState(state);
    }
    DropSelectionOutside(m_model.get());
    m_gridView->Camera().Update();
    UpdateSubtitle();
    if (m_panels) m_panels->ModelChanged(m_model.get());
    if (!m_reportedFirstPhotos && m_model && m_model->ItemCount() > 0) {
        m_reportedFirstPhotos = true;
        // The frame itself follows with the next paint, in the same turn of the event loop.
        Report("first " + std::to_string(m_model->ItemCount()) + " photos on screen");
    }
}

void BrowserWindow::BeginScan() {
    // A rescan keeps the complete old library shown until it has the complete new one.
    if (m_loader) m_loader->BeginScan(m_shownOnce);
    StartScan();
}

void BrowserWindow::StartScan() {
    m_scanner.reset();
    m_scanner = std::make_unique<PhotoLibrary::FolderScanner>(*m_options.folder, m_builder->ScanOptions());
    // A rescan runs behind the pictures in view (nothing waits for it: the old library stays shown).
    m_scanner->SetBackground(m_shownOnce || (m_placementActive && m_placement.IsDone()));
    m_scanner->BatchFound += [this](Toolkit::Object*, PhotoLibrary::FolderScanBatchEventArgs& e) { OnScanBatch(e); };
    m_scanner->ScanCompleted += [this](Toolkit::Object*, PhotoLibrary::FolderScanCompletedEventArgs& e) { OnScanCompleted(e); };
    m_scanner->Start();
    m_progressTimer.Start();
    UpdateProgress();
}

void BrowserWindow::OnScanBatch(PhotoLibrary::FolderScanBatchEventArgs& e) {
    if (m_sampleMode || !m_loader) return;  // the folder's tab is not shown; choosing it reads the folder again
    // Each batch joins the shown library in place; only a change of layout builds it again.
    m_loader->TakeBatch(std::move(e.Files()));
    UpdateProgress();
}

void BrowserWindow::OnScanCompleted(PhotoLibrary::FolderScanCompletedEventArgs& e) {
    if (m_sampleMode || !m_loader) return;
    m_scanErrors.clear();
    for (const PhotoLibrary::FolderScanError& error : e.Errors()) m_scanErrors.push_back(error.Path.string() + ": " + error.Message);
    Report("scan complete, " + std::to_string(m_loader->FileCount()) + " photos");
    // A rescan that only found new files grows the shown library; a removed or changed file builds
    // it again (away from this thread when it is big). OnLibraryLoaded follows once it shows.
    m_loader->CompleteScan();
    UpdateProgress();
}

void BrowserWindow::OnLibraryGrown() {
    m_gridView->Invalidate();  // one frame with the next paint
    UpdateSubtitle();
    if (m_panels) m_panels->ModelChanged(m_model.get());
    PlaceOpeningView();
}

void BrowserWindow::OnLibraryLoaded() {
    m_scanProgress = ScanProgress::Complete;
    PlaceOpeningView();
    m_shownOnce = true;
    HideReloadNotice();
    UpdateProgress();
}

void BrowserWindow::PlaceOpeningView() {
    if (!m_placementActive || m_placement.IsDone()) return;
    m_placement.TryPlace(*m_gridView, m_scanProgress);
    if (m_placement.IsDone()) EndOpeningPlacement();
}

void BrowserWindow::EndOpeningPlacement() {
    m_settleTimer.Stop();
    // The opening position waited for the scan; from now on the pictures in view come first.
    if (m_scanner) m_scanner->SetBackground(true);
}

void BrowserWindow::NoteUserMoved() {
    const bool pending = m_placementActive && !m_placement.IsDone();
    m_placement.SetUserMoved();
    if (pending) EndOpeningPlacement();
}

std::optional<PhotoLibrary::FolderViewRecord> BrowserWindow::CurrentView() const {
    if (!m_options.folder) return std::nullopt;
    // Nobody has seen the view where it belongs yet: what was saved still says it best.
    if (m_placementActive && !m_placement.IsDone()) return m_options.savedView;
    return OpeningPlacement::Capture(*m_gridView, PhotoLibrary::FolderViewHistory::KeyOf(*m_options.folder));
}

bool BrowserWindow::IsLoading() const {
    return (m_scanner && m_scanner->IsScanning()) || (m_loader && m_loader->IsBuilding()) ||
           (m_thumbnails && m_thumbnails->PendingCount() > 0);
}

void BrowserWindow::SetSettingsProblems(std::vector<std::string> problems) {
    m_settingsProblems = std::move(problems);
    UpdateProgress();
}

std::string BrowserWindow::ProgressText() const {
    if ((m_scanner && m_scanner->IsScanning()) || (m_loader && m_loader->IsBuilding()))
        return "フォルダーを読み込み中… " + std::to_string(m_loader ? m_loader->FileCount() : 0) + " 枚";
    if (m_thumbnails) {
        if (const std::size_t pending = m_thumbnails->PendingCount(); pending > 0)
            return "サムネイルを作成中… 残り " + std::to_string(pending) + " 枚";
    }
    if (!m_scanErrors.empty()) return "読めないフォルダー: " + std::to_string(m_scanErrors.size());
    if (!m_settingsProblems.empty()) {
        std::string text = "設定ファイルの問題: " + m_settingsProblems.front();
        if (m_settingsProblems.size() > 1) text += " ほか " + std::to_string(m_settingsProblems.size() - 1) + " 件";
        return text;
    }
    return "";
}

void BrowserWindow::UpdateProgress() {
    m_banner->SetStatus(ProgressText());
    if (m_thumbnails && !m_reportedThumbnails && m_shownOnce && !IsLoading()) {
        m_reportedThumbnails = true;
        Report("thumbnails in view loaded (" + std::to_string(m_thumbnails->DecodedCount()) + " decoded, " +
               std::to_string(m_thumbnails->FromCacheCount()) + " from the shared cache)");
    }
    if (!IsLoading() && m_progressTimer.Enabled()) m_progressTimer.Stop();
}

void BrowserWindow::WatchFolder() {
    m_watcher = std::make_unique<Toolkit::FileSystemWatcher>();
    if (m_options.recursive) m_watcher->AddDirectoryTree(m_options.folder->string());
    else m_watcher->AddDirectory(m_options.folder->string());
    m_watcher->Changed += [this](Toolkit::Object*, Toolkit::FileSystemEventArgs&) {
        m_rescanTimer.Stop();  // restart: rescan once the burst is over
        m_rescanTimer.Start();
    };
}

void BrowserWindow::SetFileFilter(std::function<bool(const std::filesystem::path&)> keep) {
    m_fileFilter = std::move(keep);
    if (!m_builder) return;
    m_builder->SetFileFilter(m_fileFilter);
    Rescan();
}

void BrowserWindow::Rescan() {
    if (!m_options.folder || !m_builder || m_sampleMode) return;
    ShowReloadNotice();
    if (m_options.backgroundLoading) {
        BeginScan();
        return;
    }
    ShowModel(BuildModel());
    HideReloadNotice();
}

void BrowserWindow::ShowReloadNotice() {
    if (!Visible()) return;
    if (!m_reloadNotice || m_reloadNotice->IsDisposed()) {
        m_reloadNotice = std::make_unique<CommonControls::ModeChangingWindow>();
        m_reloadNotice->SetModeChanging(false);
    }
    // In the middle of the view.
    const Toolkit::Rectangle view = m_gridView->RectangleToScreen(m_gridView->ClientRectangle());
    m_reloadNotice->SetLocation({view.X + (view.Width - m_reloadNotice->Width()) / 2,
                                 view.Y + (view.Height - m_reloadNotice->Height()) / 2});
    m_reloadNotice->Show();
    m_reloadNotice->Refresh();
}

void BrowserWindow::HideReloadNotice() {
    if (m_reloadNotice && !m_reloadNotice->IsDisposed()) m_reloadNotice->Hide();
}

std::vector<Host::MediaObjectPtr> BrowserWindow::ObjectsInTableOrder() const {
    std::vector<Host::MediaObjectPtr> objects;
    if (!m_model) return objects;
    for (Host::GridView3DTable* table : m_model->AllTables()) {
        // Items of a table in reading order: row by row, left to right.
        std::vector<Host::GridView3DItem*> items;
        for (const auto& item : table->Items()) items.push_back(item.get());
        std::stable_sort(items.begin(), items.end(), [](const Host::GridView3DItem* a, const Host::GridView3DItem* b) {
            const Toolkit::Point pa = a->PhysicalPosition(), pb = b->PhysicalPosition();
            return pa.Y != pb.Y ? pa.Y < pb.Y : pa.X < pb.X;
        });
        for (Host::GridView3DItem* item : items)
            if (item->MediaObject()) objects.push_back(item->MediaObject());
    }
    return objects;
}

Host::MediaObjectPtr BrowserWindow::OpenedFileObject(const std::filesystem::path& path) const {
    // The library's own object when the folder has been read already, so the viewer steps from it.
    for (const Host::MediaObjectPtr& object : ObjectsInTableOrder())
        if (std::filesystem::path(object->PathText()) == path) return object;
    return PhotoLibrary::FileMediaObject::Create(path.string());
}

void BrowserWindow::OpenItem(const Host::MediaObjectPtr& obj) {
    if (!obj) return;
    HidePreview();
    std::vector<Host::MediaObjectPtr> objects = ObjectsInTableOrder();
    int index = -1;
    for (size_t i = 0; i < objects.size() && index < 0; ++i)
        if (objects[i].get() == obj.get()) index = int(i);
    if (index < 0) {  // not (yet) in the library: shown on its own
        objects = {obj};
        index = 0;
    }
    if (!m_viewer || m_viewer->IsDisposed()) {
        m_viewer = std::make_unique<PhotoViewerWindow>();
        m_viewer->SetOwner(this);
    }
    m_viewer->ShowPhotos(std::move(objects), index);
    m_lastOpened = obj->DisplayName();
    m_viewer->Show();
    m_viewer->Activate();
    ShowOpenLine(obj);
}

void BrowserWindow::ShowOpenLine(const Host::MediaObjectPtr& obj) {
    CloseOpenLine();
    if (!Visible() || !m_viewer || !m_viewer->Visible()) return;
    // From the thumbnail when it is in view, else from the middle of the view.
    Toolkit::Rectangle from = m_gridView->RectangleToScreen(m_gridView->ClientRectangle());
    if (m_model)
        for (Host::GridView3DTable* table : m_model->AllTables())
            for (const auto& item : table->Items())
                if (item->MediaObject().get() == obj.get()) {
                    const Toolkit::Rectangle r = m_gridView->GetItemScreenRectangle(item.get());
                    if (r.Width > 0 && r.Height > 0) from = m_gridView->RectangleToScreen(r);
                }
    const Toolkit::Rectangle to = m_viewer->Bounds();
    m_openLine = std::make_unique<CommonControls::LineAnimationWindow>(
        Toolkit::Point(from.X + from.Width / 2, from.Y + from.Height / 2), Toolkit::Point(to.X + to.Width / 2, to.Y + to.Height / 2));
    m_openLine->Show();
    m_openLine->LineAnimationDrawLine();
    m_openLineTimer.Start();
}

void BrowserWindow::CloseOpenLine() {
    m_openLineTimer.Stop();
    m_openLine.reset();
}

void BrowserWindow::SwitchToNextSkin() {
    Host::SkinManager& skins = Host::SkinManager::Instance();
    if (Host::SkinInfoPtr next = skins.NextSkin(); next && !(*next == *skins.SelectedSkin())) skins.SetSelectedSkin(next);
}

void BrowserWindow::ShowPreview(Host::GridView3DItem* item) {
    if (!item || !item->MediaObject()) return;
    // The viewer already shows the picture large.
    if (m_viewer && !m_viewer->IsDisposed() && m_viewer->Visible()) return;
    const Toolkit::Rectangle client = m_gridView->GetItemScreenRectangle(item);
    if (client.Width <= 0 || client.Height <= 0) return;
    if (!m_preview) {
        m_preview = std::make_unique<PreviewPopup>();
        m_preview->SetOwner(this);
    }
    m_preview->SetPictureLoader(m_thumbnails);  // sharp pictures come from the thumbnail pool
    m_preview->ShowFor(item->MediaObject(), m_gridView->RectangleToScreen(client));
}

void BrowserWindow::HidePreview() {
    if (m_preview) m_preview->HidePreview();
}

void BrowserWindow::ShowInfoWindow() {
    if (!m_infoWindow) m_infoWindow = std::make_unique<FolderInfoWindow>();
    const int selected = int(Host::ServiceManager::ActiveService().ObjectLibrary().SelectedObjectSet().Count());
    m_infoWindow->SetInfo({m_options.folder ? m_options.folder->string() : std::string(),
                           m_model ? int(m_model->ItemCount()) : 0, m_model ? int(m_model->TableCount()) : 0, selected});
    if (!m_infoWindow->Visible()) m_infoWindow->Show(*this);
    m_infoWindow->Activate();
}

void BrowserWindow::OnKeyDown(Toolkit::KeyEventArgs& e) {
    if (m_dialogs && m_dialogs->HandleKey(e)) return;
    if (e.KeyCode() == Toolkit::Keys::Q && e.Control()) {
        e.SetHandled(true);
        Close();
        return;
    }
    if (e.KeyCode() == Toolkit::Keys::F7) {
        e.SetHandled(true);
        ShowInfoWindow();
        return;
    }
    if (e.KeyCode() == Toolkit::Keys::F6) {
        e.SetHandled(true);
        SwitchToNextSkin();
        return;
    }
    if (e.KeyCode() == Toolkit::Keys::F5 && m_options.folder) {
        e.SetHandled(true);
        Rescan();
        return;
    }
    if (e.KeyCode() == Toolkit::Keys::F2 && m_panels) {
        e.SetHandled(true);
        m_panels->ToggleDepthBar();
        return;
    }
    if (e.KeyCode() == Toolkit::Keys::F11 && m_properties) {
        e.SetHandled(true);
        if (e.Control()) {
            m_properties->ShowFaceIndexWindow();
        } else if (e.Shift()) {
            m_modeBar->SetVisible(!m_modeBar->Visible());
            if (m_stateFile) m_stateFile->Update();
        } else {
            m_properties->ShowPropertyWindow();
        }
        return;
    }
    if (e.KeyCode() == Toolkit::Keys::F3 && m_pad) {
        e.SetHandled(true);
        m_pad->TogglePad();
        return;
    }
    if (e.KeyCode() == Toolkit::Keys::F4 && !e.Shift() && m_tray) {
        e.SetHandled(true);
        m_tray->ToggleTray();
        return;
    }
    if (e.KeyCode() == Toolkit::Keys::F4 && e.Shift() && m_smallTray) {
        e.SetHandled(true);
        m_smallTray->ShowSmallTray();
        return;
    }
    if (e.KeyCode() == Toolkit::Keys::F9) {
        e.SetHandled(true);
        ShowGallery();
        return;
    }
    if (e.KeyCode() == Toolkit::Keys::F8 && m_autoBrowse) {
        e.SetHandled(true);
        HidePreview();
        m_autoBrowse->Run();
        return;
    }
    if (e.KeyCode() == Toolkit::Keys::F12 && m_versionWiring) {
        e.SetHandled(true);
        m_versionWiring->ToggleVersionWindow();
        return;
    }
    // Any other key but a lone modifier is the user's move (the grid's keys come here first).
    using Toolkit::Keys;
    const Keys key = e.KeyCode();
    const bool modifierOnly = key == Keys::ShiftKey || key == Keys::ControlKey || key == Keys::Menu ||
                              key == Keys::LShiftKey || key == Keys::RShiftKey || key == Keys::LControlKey ||
                              key == Keys::RControlKey || key == Keys::LMenu || key == Keys::RMenu;
    if (!modifierOnly) NoteUserMoved();
    Toolkit::Form::OnKeyDown(e);
}

void BrowserWindow::ShowGallery() {
    if (!m_gallery || m_gallery->IsDisposed()) {
        m_gallery = std::make_unique<ControlsGalleryWindow>();
        m_gallery->SetOwner(this);
    }
    m_gallery->Show();
    m_gallery->Activate();
}

void BrowserWindow::OnFormClosed(Toolkit::FormClosedEventArgs& e) {
    HidePreview();
    if (m_viewer && !m_viewer->IsDisposed()) m_viewer->Close();
    Toolkit::Form::OnFormClosed(e);
}

std::vector<std::pair<std::string, std::function<void()>>> BrowserWindow::TourSteps() {
    auto& controller = m_gridView->Controller();
    return {
        {"start", [] {}},
        {"page-right", [&controller] { controller.ScrollX(1); }},
        {"two-tables-deeper", [&controller] { controller.ScrollZ(2); }},
        {"zoom-to-item", [&controller] {
             if (auto* front = controller.FrontTable())
                 if (auto* item = front->FindTopLeftItem()) controller.ZoomToItem(item, 0.6);
         }},
    };
}

std::string BrowserWindow::Summary() const {
    if (!m_model) return "";
    return std::to_string(m_model->TableCount()) + " テーブル / " + std::to_string(m_model->ItemCount()) + " 枚";
}

std::string BrowserWindow::StateSnapshot() const {
    std::ostringstream out;
    const Host::GridView3DTable* front = m_gridView->Controller().FrontTable();
    out << "front=" << (front ? front->GroupListIndex() : -1) << "\n";
    const Host::GridView3DCursorController& cursorController = m_gridView->KeyCursorController();
    const Host::GridView3DTable* cursorTable = cursorController.Table();
    const Toolkit::Point cell = cursorController.Cursor() ? cursorController.Cursor()->PhysicalPosition() : Toolkit::Point{};
    out << "cursor=" << (cursorTable ? cursorTable->GroupListIndex() : -1) << "," << cell.X << "," << cell.Y << "\n";
    out << "selected=" << Host::ServiceManager::ActiveService().ObjectLibrary().SelectedObjectSet().Count() << "\n";
    out << "items=" << (m_model ? m_model->ItemCount() : 0) << "\n";
    out << "opened=" << m_lastOpened << "\n";
    out << "ready=" << (m_loaded ? 1 : 0) << "\n";
    out << "tables=" << (m_model ? m_model->TableCount() : 0) << "\n";
    const Host::GridView3DItem* frontItem = front ? front->FindTopLeftItem() : nullptr;
    out << "frontItem=" << (frontItem && frontItem->MediaObject() ? frontItem->MediaObject()->PathText() : "") << "\n";
    const Host::GridView3DItem* cursorItem = m_gridView->GetItemOnKeyCursor();
    out << "cursorItem=" << (cursorItem && cursorItem->MediaObject() ? cursorItem->MediaObject()->PathText() : "") << "\n";
    out << "placed=" << (m_placementActive && m_placement.IsDone() ? 1 : 0) << "\n";
    const Host::SkinInfoPtr& skin = Host::SkinManager::Instance().SelectedSkin();
    out << "skin=" << (skin ? skin->Name() : "") << "\n";
    out << "gridPress=" << (m_lastGridPress ? std::to_string(m_lastGridPress->X) + "," + std::to_string(m_lastGridPress->Y) : "")
        << "\n";
    if (m_panels) m_panels->WriteState(out);
    if (m_properties) m_properties->WriteState(out);
    if (m_modes) {
        m_modes->WriteState(out);
        out << "modeBar=" << (m_modeBar->Visible() ? 1 : 0) << "\n";
    }
    if (m_dialogs) m_dialogs->WriteState(out);
    if (m_pad) m_pad->WriteState(out);
    if (m_autoBrowse) m_autoBrowse->WriteState(out);
    if (m_versionWiring) m_versionWiring->WriteState(out);
    if (m_tray) m_tray->WriteState(out);
    if (m_smallTray) m_smallTray->WriteState(out);
    if (m_loader) {
        out << "libraryComplete=" << (m_loader->IsComplete() ? 1 : 0) << "\n";
        out << "wholeBuilds=" << m_loader->WholeBuilds() << "\n";
        out << "growths=" << m_loader->Growths() << "\n";
    }
    out << "notice=" << (m_reloadNotice && !m_reloadNotice->IsDisposed() && m_reloadNotice->Visible() ? 1 : 0) << "\n";
    if (m_openLine) {
        const Toolkit::Rectangle b = m_openLine->Bounds();
        out << "line=" << b.X << "," << b.Y << "," << b.Width << "," << b.Height << "\n";
        out << "lineFrom=" << m_openLine->From().X << "," << m_openLine->From().Y << "\n";
    } else {
        out << "line=\nlineFrom=\n";
    }
    return out.str();
}

void BrowserWindow::UpdateSubtitle() {
    std::string source = m_options.folder ? m_options.folder->string() : std::string("サンプル ライブラリ");
    m_banner->SetSubtitle(source + "  ―  " + Summary());
}

void BrowserWindow::ShowMode(ModeChoice choice) {
    const bool sample = choice.mode == LibraryMode::Sample && m_options.folder;
    m_sampleMode = sample;
    m_modeColumns = choice.columns;
    if (m_options.folder && !sample && m_builder && m_builderColumns != choice.columns) {
        // The folder's builder lays its tables out with its columns: a new one for the new view.
        m_scanner.reset();
        m_loader.reset();
        m_builder.reset();
    }
    m_placementActive = false;
    // Another library or layout: the view starts at its front table.
    m_model.reset();
    ShowModel(BuildModel());
    m_shownOnce = true;
    if (m_stateFile) m_stateFile->Update();
}

}  // namespace Demo
