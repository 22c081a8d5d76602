#include "BrowserWindow.h"

#include "Host/Builders/FolderLibraryBuilder.h"
#include "Host/Builders/SampleLibraryBuilder.h"
#include "CommonControls/GridView3D/GridView3DController.h"
#include "Host/GridModel/GridView3DTableGroup.h"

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

    auto grid = std::make_unique<CommonControls::GridView3D>();
    grid->SetName("GridView");
    grid->SetMaximumSize(kGridMaximumSize);
    grid->SetDisplayableItemCountInXByMaximumWidth(kCellsAcrossMaximumWidth);
    grid->SetDock(Toolkit::DockStyle::Fill);
    // A click on a thumbnail shows its properties beside the pointer.
    grid->SetEnableThumbnailTextInfo(true);
    m_gridView = &Controls().Add(std::move(grid));

    auto banner = std::make_unique<TitleBanner>();
    banner->SetName("TitlePanel");
    banner->SetHeight(kBannerHeight);
    banner->SetDock(Toolkit::DockStyle::Top);
    m_banner = &Controls().Add(std::move(banner));
}

void BrowserWindow::LoadLibrary() {
    if (m_options.folder) {
        Host::FolderLibraryBuilder builder(*m_options.folder);
        m_model = builder.Build(*m_gridView);
    } else {
        Host::SampleLibraryBuilder builder;
        m_model = builder.Build(*m_gridView);
    }
    m_gridView->AttachTableGroupList(m_model);

    // The front table seen 1:1, its labels at the view's top-left corner.
    m_gridView->Controller().JumpToInitialPosition(nullptr);
    UpdateSubtitle();
    m_gridView->Camera().Update();
    m_gridView->Focus();  // arrow keys, Page Up/Down and Alt + Page Up/Down go to the grid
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

void BrowserWindow::UpdateSubtitle() {
    std::string source = m_options.folder ? m_options.folder->string() : std::string("サンプル ライブラリ");
    m_banner->SetSubtitle(source + "  ―  " + Summary());
}

}  // namespace Demo
