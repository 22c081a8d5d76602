/*
 * Builds the mode bar: a ModeViewTab per library mode (the folder one only with hasFolder), each
 * backed by its own ServiceBase holding an 8-column and a 4-column view, plus a right-to-left
 * strip of generated logos on the banner. Clicks anywhere on a tab and its view changes go to
 * Choose, which turns the tab's selected view into a ModeChoice and calls apply only when it
 * differs from m_current. ShowSelection and Choose set m_updating while they change tab state, so
 * any choose handler reached meanwhile does nothing.
 */
#include "ModeWiring.h"

#include <any>

#include "Host/GridModel/GridView3DContents.h"
#include "Host/GridModel/GridView3DHeaderInfo.h"
#include "TitleBanner.h"
#include "Toolkit/Brush.h"
#include "Toolkit/Graphics.h"
#include "Toolkit/StringFormat.h"

namespace Demo {

namespace {

// Column counts of each service's views in insertion order, so view 0 has 8 columns and view 1 has
// 4; ShowSelection pairs these indices with the tab's view buttons.
constexpr int kColumns[] = {8, 4};

// Only a header name beginning with "4" gives 4; "8 列", any other name or a missing header give 8.
int ColumnsOf(const Host::GridView3DContents& view) {
    // The views carry their column count in their name ("8 列", "4 列").
    return view.HeaderInfo() && view.HeaderInfo()->DisplayName().rfind("4", 0) == 0 ? 4 : 8;
}

const Toolkit::Color kTabBack = Toolkit::Color::FromArgb(34, 40, 48);
const Toolkit::Color kTabSelected = Toolkit::Color::FromArgb(52, 92, 132);

}  // namespace

ModeWiring::ModeWiring(Toolkit::Panel& bar, TitleBanner& banner, bool hasFolder, ModeChoice initial,
                       std::function<void(ModeChoice)> apply)
    : m_apply(std::move(apply)), m_current(initial) {
    bar.SetBackColor(Toolkit::Color::FromArgb(20, 24, 30));
    bar.SetForeColor(Toolkit::Color::FromArgb(232, 236, 240));
    // Tabs start 8 px in; with a folder tab first, the sample tab moves to 8 + 117 + 8 = 133.
    int x = 8;
    if (hasFolder) {
        AddMode(bar, LibraryMode::Folder, "フォルダー", x);
        x += 117 + 8;
    }
    AddMode(bar, LibraryMode::Sample, "サンプル", x);

    m_logoData = std::make_shared<CommonControls::LogoDataFlowLayoutPanel::LogoCollection>();
    m_logoData->Add(std::make_shared<Host::LogoData>(MakeLogo("CC", Toolkit::Color::FromArgb(37, 179, 255))));
    m_logoData->Add(std::make_shared<Host::LogoData>(MakeLogo("3D", Toolkit::Color::FromArgb(240, 150, 40))));
    m_logoData->Add(std::make_shared<Host::LogoData>(MakeLogo("Qt 6", Toolkit::Color::FromArgb(65, 205, 82))));
    auto logos = std::make_unique<CommonControls::LogoDataFlowLayoutPanel>();
    logos->SetName("LogoPanel");
    logos->SetFlowDirection(Toolkit::FlowDirection::RightToLeft);
    logos->SetWrapContents(false);
    logos->SetSizeMode(Toolkit::PictureBoxSizeMode::CenterImage);
    logos->SetPictureBoxSize({0, 28});
    logos->SetPicturBoxMargin(Toolkit::Padding(3, 8, 3, 8));
    // Right-aligned with a 4 px margin: on a 1000 px banner the strip spans x 816 to 996.
    logos->SetBounds(banner.Width() - LogoAreaWidth - 4, 0, LogoAreaWidth, banner.Height() - 1);
    logos->SetAnchor(Toolkit::AnchorStyles::Top | Toolkit::AnchorStyles::Right);
    // The banner's colours come from the skin and change with it.
    logos->SetStyle(Toolkit::ControlStyles::SupportsTransparentBackColor, true);
    logos->SetBackColor(Toolkit::Color::Transparent());
    logos->SetDataSource(m_logoData);
    m_logos = &banner.Controls().Add(std::move(logos));
    banner.SetRightInset(LogoAreaWidth + 8);

    // Run after every tab exists, so each one reflects the initial choice.
    for (auto& mode : m_modes) ShowSelection(*mode);
}

// Clearing first ends the handlers, which capture this and raw Mode pointers, before any other
// member goes.
ModeWiring::~ModeWiring() { m_subscriptions.clear(); }

// The width comes from measuring the text on a 1×1 probe bitmap: text 30.6 px wide gives 30 + 14 =
// 44 px, by 24 px high.
std::shared_ptr<Toolkit::Bitmap> ModeWiring::MakeLogo(const std::string& text, Toolkit::Color back) {
    const Toolkit::Font font("DejaVu Sans", 13.0f, Toolkit::FontStyle::Bold, Toolkit::GraphicsUnit::Pixel);
    Toolkit::Bitmap probe(1, 1);
    const int width = int(Toolkit::Graphics::FromImage(probe)->MeasureString(text, font).Width) + 14;
    auto logo = std::make_shared<Toolkit::Bitmap>(width, 24);
    auto g = Toolkit::Graphics::FromImage(*logo);
    g->Clear(Toolkit::Color::Transparent());
    g->FillRectangle(Toolkit::SolidBrush(back), Toolkit::Rectangle(0, 0, width, 24));
    Toolkit::StringFormat centred;
    centred.Alignment = Toolkit::StringAlignment::Center;
    centred.LineAlignment = Toolkit::StringAlignment::Center;
    g->DrawString(text, font, Toolkit::SolidBrush(Toolkit::Color::White()), Toolkit::RectangleF(0, 0, float(width), 24.0f), &centred);
    return logo;
}

void ModeWiring::AddMode(Toolkit::Panel& bar, LibraryMode libraryMode, const char* name, int x) {
    auto mode = std::make_unique<Mode>();
    mode->mode = libraryMode;
    mode->service = std::make_unique<Host::ServiceBase>(name);
    for (int columns : kColumns) {
        auto view = std::make_shared<Host::GridView3DContents>();
        view->SetHeaderInfo(std::make_shared<Host::GridView3DHeaderInfo>(std::to_string(columns) + " 列"));
        mode->service->GridView3DContentsSet().Add(view);
    }
    auto tab = std::make_unique<CommonControls::ModeViewTab>(mode->service.get());
    tab->SetName(libraryMode == LibraryMode::Folder ? "FolderModeTab" : "SampleModeTab");
    tab->SetLocation({x, 2});
    tab->SetBackColor(kTabBack);
    mode->tab = &bar.Controls().Add(std::move(tab));
    // The Mode lives on the heap behind its unique_ptr, so this pointer stays valid after the
    // unique_ptr moves into m_modes and while the vector grows.
    Mode* raw = mode.get();
    CommonControls::ModeViewTab& t = *mode->tab;
    // Shared by the tab, its labels, its flow panels and ViewChanged, so a click anywhere on the
    // tab or a view switch chooses this mode.
    auto choose = [this, raw](Toolkit::Object*, Toolkit::EventArgs&) {
        if (!m_updating) Choose(*raw);
    };
    m_subscriptions.push_back(t.Click.Subscribe(choose));
    m_subscriptions.push_back(t.ModeNameLabel().Click.Subscribe(choose));
    m_subscriptions.push_back(t.ViewNameLabel().Click.Subscribe(choose));
    m_subscriptions.push_back(t.ViewAreaFlowLayoutPanel().Click.Subscribe(choose));
    m_subscriptions.push_back(t.ViewSelectionFlowLayoutPanel().Click.Subscribe(choose));
    m_subscriptions.push_back(t.ViewChanged.Subscribe(choose));
    m_subscriptions.push_back(t.SelectedChanged.Subscribe([raw](Toolkit::Object*, Toolkit::EventArgs&) {
        raw->tab->SetBackColor(raw->tab->Selected() ? kTabSelected : kTabBack);
    }));
    m_modes.push_back(std::move(mode));
}

void ModeWiring::ShowSelection(const Mode& mode) {
    // Mirrors m_current on the tab without applying it again.
    m_updating = true;
    const auto& views = mode.service->GridView3DContentsSet().Items();
    for (std::size_t i = 0; i < views.size(); ++i) {
        // Relies on the tab's view buttons standing in the order of the service's views; no button
        // is unchecked here.
        if (ColumnsOf(*views[i]) == m_current.columns) mode.tab->ViewButtons()[i]->SetChecked(true);
    }
    if (mode.mode == m_current.mode) mode.tab->SetSelected(true);
    m_updating = false;
}

void ModeWiring::Choose(Mode& mode) {
    // Example: the sample tab with "4 列" selected and m_current {Sample, 8} gives {Sample, 4},
    // which is applied; clicking again stops at the comparison. No selected view counts as 8.
    const auto selected = mode.service->GridView3DContentsSet().SelectedItem();
    ModeChoice choice{mode.mode, selected ? ColumnsOf(*selected) : 8};
    m_updating = true;
    mode.tab->SetSelected(true);
    m_updating = false;
    if (choice == m_current) return;
    m_current = choice;
    if (m_apply) m_apply(choice);
}

CommonControls::ModeViewTab* ModeWiring::Tab(LibraryMode mode) const {
    for (const auto& m : m_modes) {
        if (m->mode == mode) return m->tab;
    }
    return nullptr;
}

void ModeWiring::WriteState(std::ostream& out) const {
    out << "mode=" << (m_current.mode == LibraryMode::Folder ? "folder" : "sample") << "\n";
    out << "modeColumns=" << m_current.columns << "\n";
}

}  // namespace Demo
