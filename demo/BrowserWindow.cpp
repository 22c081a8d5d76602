#include "BrowserWindow.h"

#include <sstream>

#include "CommonControls/GridView3D/GridView3DController.h"
#include "Host/Builders/FolderLibraryBuilder.h"
#include "Host/Builders/SampleLibraryBuilder.h"
#include "Host/GridModel/GridView3DCursor.h"
#include "Host/GridModel/GridView3DTableGroup.h"
#include "Host/Services/ServiceManager.h"

namespace Demo {

namespace {
constexpr int kBannerHeight = 44;
// Cells follow the largest size the view may take, not its current size.
constexpr Toolkit::Size kGridMaximumSize{1920, 1080};
constexpr int kCellsAcrossMaximumWidth = 10;
}  // namespace

BrowserWindow::BrowserWindow(BrowserOptions options) : m_options(std::move(options)) {
    SetText("フォトブラウザ");
    SetBackColor(Toolkit::Color::FromArgb(0, 0, 0));
    SetClientSize(m_options.clientSize);
    SetKeyPreview(true);

    auto grid = std::make_unique<CommonControls::GridView3D>();
    grid->SetName("GridView");
    grid->SetMaximumSize(kGridMaximumSize);
    grid->SetDisplayableItemCountInXByMaximumWidth(kCellsAcrossMaximumWidth);
    grid->SetDock(Toolkit::DockStyle::Fill);
    // A click on a thumbnail shows its properties beside the pointer.
    grid->SetEnableThumbnailTextInfo(true);
    grid->SetStartPopupPreviewTime(PreviewDelay);
    grid->SetClosePopupPreviewTime(PreviewDuration);
    m_gridView = &Controls().Add(std::move(grid));

    auto banner = std::make_unique<TitleBanner>();
    banner->SetName("TitlePanel");
    banner->SetHeight(kBannerHeight);
    banner->SetDock(Toolkit::DockStyle::Top);
    m_banner = &Controls().Add(std::move(banner));

    using CommonControls::GridView3DItemClickedEventArgs;
    m_subscriptions.push_back(m_gridView->ItemDoubleClicked.Subscribe(
        [this](Toolkit::Object*, GridView3DItemClickedEventArgs& e) { OpenItem(e.MediaObject()); }));
    m_subscriptions.push_back(m_gridView->ItemMouseEntered.Subscribe(
        [this](Toolkit::Object*, GridView3DItemClickedEventArgs& e) { ShowPreview(e.ClickedItem()); }));
    m_subscriptions.push_back(
        m_gridView->ItemMouseLeaved.Subscribe([this](Toolkit::Object*, Toolkit::EventArgs&) { HidePreview(); }));
    // A preview left beside an item that scrolled away would point at the wrong picture.
    m_subscriptions.push_back(m_gridView->Scroll.Subscribe([this](Toolkit::Object*, Toolkit::EventArgs&) { HidePreview(); }));

    m_rescanTimer.Tick += [this](Toolkit::Object*, Toolkit::EventArgs&) {
        m_rescanTimer.Stop();
        Rescan();
    };
    if (m_options.stateFile)
        m_stateFile = std::make_unique<StateFile>(*m_options.stateFile, [this] { return StateSnapshot(); });
}

BrowserWindow::~BrowserWindow() { Dispose(); }

void BrowserWindow::Dispose(bool disposing) {
    if (disposing) {
        m_subscriptions.clear();
        m_rescanTimer.Stop();
        m_stateFile.reset();
        m_watcher.reset();
        m_preview.reset();
        m_viewer.reset();
    }
    Toolkit::Form::Dispose(disposing);
}

std::shared_ptr<Host::GridView3DTableGroupList> BrowserWindow::BuildModel() {
    if (m_options.folder) {
        // One builder for the window's life: it hands back the same objects for unchanged files, so
        // a rebuilt model still matches the selection and the saved view.
        if (!m_builder) m_builder = std::make_unique<Host::FolderLibraryBuilder>(*m_options.folder);
        return m_builder->Build(*m_gridView);
    }
    Host::SampleLibraryBuilder builder;
    return builder.Build(*m_gridView);
}

void BrowserWindow::LoadLibrary() {
    m_model = BuildModel();
    m_gridView->AttachTableGroupList(m_model);

    // The front table seen 1:1, its labels at the view's top-left corner.
    m_gridView->Controller().JumpToInitialPosition(nullptr);
    UpdateSubtitle();
    m_gridView->Camera().Update();
    m_gridView->Focus();  // arrow keys, Page Up/Down and Alt + Page Up/Down go to the grid
    if (m_options.folder && m_options.watchFolder) WatchFolder();
    m_loaded = true;
    if (m_stateFile) m_stateFile->Update();
}

void BrowserWindow::WatchFolder() {
    m_watcher = std::make_unique<Toolkit::FileSystemWatcher>();
    m_watcher->AddDirectory(m_options.folder->string());
    m_watcher->Changed += [this](Toolkit::Object*, Toolkit::FileSystemEventArgs&) {
        m_rescanTimer.Stop();  // restart: rescan once the burst is over
        m_rescanTimer.Start();
    };
}

void BrowserWindow::Rescan() {
    if (!m_options.folder || !m_model) return;
    HidePreview();
    Host::GridViewState state = m_gridView->SaveState();
    m_model = BuildModel();
    m_gridView->AttachTableGroupList(m_model);
    m_gridView->RestoreState(state);
    UpdateSubtitle();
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

void BrowserWindow::OpenItem(const Host::MediaObjectPtr& obj) {
    if (!obj) return;
    HidePreview();
    const std::vector<Host::MediaObjectPtr> objects = ObjectsInTableOrder();
    int index = 0;
    for (size_t i = 0; i < objects.size(); ++i)
        if (objects[i].get() == obj.get()) index = int(i);
    if (!m_viewer || m_viewer->IsDisposed()) {
        m_viewer = std::make_unique<PhotoViewerWindow>();
        m_viewer->SetOwner(this);
    }
    m_viewer->ShowPhotos(objects.empty() ? std::vector<Host::MediaObjectPtr>{obj} : objects, index);
    m_lastOpened = obj->DisplayName();
    m_viewer->Show();
    m_viewer->Activate();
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
    m_preview->ShowFor(item->MediaObject(), m_gridView->RectangleToScreen(client));
}

void BrowserWindow::HidePreview() {
    if (m_preview) m_preview->HidePreview();
}

void BrowserWindow::OnKeyDown(Toolkit::KeyEventArgs& e) {
    if (e.KeyCode() == Toolkit::Keys::F5 && m_options.folder) {
        e.SetHandled(true);
        Rescan();
        return;
    }
    Toolkit::Form::OnKeyDown(e);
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
    return out.str();
}

void BrowserWindow::UpdateSubtitle() {
    std::string source = m_options.folder ? m_options.folder->string() : std::string("サンプル ライブラリ");
    m_banner->SetSubtitle(source + "  ―  " + Summary());
}

}  // namespace Demo
