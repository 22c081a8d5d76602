/*
 * Owns the floating operation pad and its view-area map, and links the pad's buttons to the grid
 * view and to a depth bar owned elsewhere. The constructor builds pad and map and subscribes each
 * button; the pad is first placed and shown on the owner's Shown, and ShowPad then re-applies both
 * toggle buttons so the bar and map follow them. The map can be disposed on its own, so uses go
 * through Map or EnsureMap, which rebuilds it. WriteState turns pad, satellites and request counts
 * into key=value lines.
 */
#include "PadWiring.h"

#include <algorithm>

#include "CommonControls/GridView3D/GridView3DController.h"
#include "CommonControls/GridView3D/ViewCamera.h"
#include "Host/GridModel/GridViewState.h"
#include "Toolkit/Cursor.h"
#include "Toolkit/Screen.h"

namespace Demo {

using CommonControls::Panels::OperationPanel;
using CommonControls::Panels::TopmostViewAreaWindow;

// Large gives 6, Small 16, and Medium or any other size 10.
int PadWiring::CellsAcross(Host::ThumbnailSize size) {
    switch (size) {
    case Host::ThumbnailSize::Large: return 6;
    case Host::ThumbnailSize::Small: return 16;
    default: return 10;
    }
}

PadWiring::PadWiring(Toolkit::Form& owner, CommonControls::GridView3D& view, CommonControls::Panels::DepthScrollBar& bar)
    : m_owner(owner), m_view(view), m_bar(bar) {
    m_pad = std::make_unique<OperationPanel>();
    m_pad->SetOwner(&owner);
    m_pad->SetThumbnailSize(Host::ThumbnailSize::Medium);
    m_pad->SetDepthScrollBarInstance(&bar);
    m_pad->BtnViewDepthPanel().SetChecked(true);
    m_pad->BtnViewScrollPanel().SetChecked(true);
    // Needs m_pad, so it follows the pad's creation; the map exists before the pad is first shown.
    EnsureMap();

    OperationPanel& pad = *m_pad;
    auto click = [](Toolkit::Control& button, std::function<void()> action) {
        return button.Click.Subscribe([action = std::move(action)](Toolkit::Object*, Toolkit::EventArgs&) { action(); });
    };
    m_subscriptions.push_back(click(pad.BtnScrollUp(), [this] { m_view.Controller().ScrollCells(0, -1); }));
    m_subscriptions.push_back(click(pad.BtnScrollDown(), [this] { m_view.Controller().ScrollCells(0, 1); }));
    m_subscriptions.push_back(click(pad.BtnScrollLeft(), [this] { m_view.Controller().ScrollCells(-1, 0); }));
    m_subscriptions.push_back(click(pad.BtnScrollRight(), [this] { m_view.Controller().ScrollCells(1, 0); }));
    m_subscriptions.push_back(click(pad.BtnScrollForward(), [this] { m_view.Controller().ScrollZ(1); }));
    m_subscriptions.push_back(click(pad.BtnScrollBackward(), [this] { m_view.Controller().ScrollZ(-1); }));
    m_subscriptions.push_back(pad.ThumbnailSizeChanged.Subscribe([this](Toolkit::Object*, Toolkit::EventArgs&) { ApplyThumbnailSize(); }));
    m_subscriptions.push_back(pad.ViewDepthPanel.Subscribe(
        [this](Toolkit::Object*, Toolkit::EventArgs&) { SetBarShown(m_pad->BtnViewDepthPanel().Checked()); }));
    m_subscriptions.push_back(pad.ViewScrollPanel.Subscribe(
        [this](Toolkit::Object*, Toolkit::EventArgs&) { SetMapShown(m_pad->BtnViewScrollPanel().Checked()); }));
    // Hiding the pad hides the map with it but leaves the bar and both toggle buttons as they are.
    m_subscriptions.push_back(pad.ViewOperationPanel.Subscribe([this](Toolkit::Object*, Toolkit::EventArgs&) {
        m_pad->Hide();
        if (Map()) m_map->Hide();
    }));
    // The command tray, search and settings windows answer these once they exist.
    m_subscriptions.push_back(pad.Select.Subscribe([this](Toolkit::Object*, Toolkit::EventArgs&) { ++m_selectRequests; }));
    m_subscriptions.push_back(pad.Search.Subscribe([this](Toolkit::Object*, Toolkit::EventArgs&) { ++m_searchRequests; }));
    m_subscriptions.push_back(pad.Settings.Subscribe([this](Toolkit::Object*, Toolkit::EventArgs&) { ++m_settingsRequests; }));
    // First placement waits for the owner's Shown, when PlacePad reads the view's screen position.
    m_subscriptions.push_back(owner.Shown.Subscribe([this](Toolkit::Object*, Toolkit::EventArgs&) { ShowPad(); }));
}

// Subscriptions go first so no handler runs during teardown; the pad's links to the bar and map
// are cleared before the map, then the pad, is freed.
PadWiring::~PadWiring() {
    m_subscriptions.clear();
    if (m_pad) {
        m_pad->SetDepthScrollBarInstance(nullptr);
        m_pad->SetTopmostViewWindowInstance(nullptr);
    }
    m_map.reset();
    m_pad.reset();
}

TopmostViewAreaWindow* PadWiring::Map() const { return m_map && !m_map->IsDisposed() ? m_map.get() : nullptr; }

void PadWiring::EnsureMap() {
    if (Map()) return;
    m_map = std::make_unique<TopmostViewAreaWindow>();
    m_map->SetOwner(&m_owner);
    m_map->SetGridView3D(&m_view);
    m_pad->SetTopmostViewWindowInstance(m_map.get());
    // The map is built on the grid's next camera move; a step of nothing is one.
    m_view.Controller().ScrollCells(0, 0);
    // Centred under the pad: pad left 100 and width 200 with a 160-wide map give x 120, right
    // below the pad's bottom.
    m_map->SetLocation({m_pad->Left() + (m_pad->Width() - m_map->Width()) / 2, m_pad->Top() + m_pad->Height()});
}

void PadWiring::PlacePad() {
    // The whole bar above it on the screen and, room allowing, the map below it.
    const Toolkit::Rectangle screen = Toolkit::Screen::FromControl(m_owner).WorkingArea();
    const Toolkit::Point topLeft = m_view.PointToScreen({0, 0});
    // Centred where the depth bar stood alone before (along the grid's right edge).
    const int x = topLeft.X + std::max(0, m_view.Width() - 16 - (m_bar.Width() + m_pad->Width()) / 2);
    const int belowBar = std::max(topLeft.Y + 8, screen.Y + m_bar.Height() + 4);
    const int aboveMapEnd = screen.Bottom() - m_pad->Height() - 152 - 4;
    // Example: work area 0 to 1040, pad 300 high, grid top 50, bar 60 high: belowBar is max(58,
    // 64) = 64, aboveMapEnd 1040 - 300 - 156 = 584, so y is 64; the outer max keeps the pad inside
    // the work area's top.
    m_pad->SetLocation({x, std::max(screen.Y, std::min(belowBar, aboveMapEnd))});
    m_placed = true;
}

void PadWiring::ShowPad() {
    if (!m_placed) PlacePad();
    m_pad->Show();
    SetBarShown(m_pad->BtnViewDepthPanel().Checked());
    SetMapShown(m_pad->BtnViewScrollPanel().Checked());
}

// The toggle buttons stay checked while hidden, so showing again restores the satellites they
// name.
void PadWiring::TogglePad() {
    if (m_pad->Visible()) {
        m_pad->Hide();
        if (Map()) m_map->Hide();
        return;
    }
    ShowPad();
}

// A disposed bar is left alone, button included; showing also re-links the bar to the pad.
void PadWiring::SetBarShown(bool shown) {
    if (m_bar.IsDisposed()) return;
    if (shown) {
        m_pad->SetDepthScrollBarInstance(&m_bar);
        m_bar.Show();
    } else {
        m_bar.Hide();
    }
    // Reached from the toggle and from ShowPad, so the button is brought in line with the state in
    // both cases.
    if (m_pad->BtnViewDepthPanel().Checked() != shown) m_pad->BtnViewDepthPanel().SetChecked(shown);
}

void PadWiring::SetMapShown(bool shown) {
    if (shown) {
        // Recreates a closed map and re-centres it under the pad's current position.
        EnsureMap();
        m_map->SetLocation({m_pad->Left() + (m_pad->Width() - m_map->Width()) / 2, m_pad->Top() + m_pad->Height()});
        m_map->Show();
    } else if (Map()) {
        m_map->Hide();
    }
    if (m_pad->BtnViewScrollPanel().Checked() != shown) m_pad->BtnViewScrollPanel().SetChecked(shown);
}

void PadWiring::ApplyThumbnailSize() {
    const int cells = CellsAcross(m_pad->ThumbnailSize());
    // Example: Small gives 16; if the view already shows 16 across, nothing is redone.
    if (cells == m_view.DisplayableItemCountInXByMaximumWidth()) return;
    m_view.SetDisplayableItemCountInXByMaximumWidth(cells);
    // The cells take their new size when the model is laid out again; the view keeps its place.
    if (auto model = m_view.SharedTableGroupList()) {
        Host::GridViewState state = m_view.SaveState();
        m_view.AttachTableGroupList(model);
        m_view.RestoreState(state);
        m_view.Camera().Update();
    }
}

void PadWiring::WriteState(std::ostream& out) const {
    // Writes e.g. "pad=100,64,200,300", or just "pad=" when the form is null, disposed or hidden.
    const auto bounds = [&out](const char* key, const Toolkit::Form* form) {
        out << key << "=";
        if (form && !form->IsDisposed() && form->Visible()) {
            const Toolkit::Rectangle b = form->Bounds();
            out << b.X << "," << b.Y << "," << b.Width << "," << b.Height;
        }
        out << "\n";
    };
    bounds("pad", m_pad.get());
    bounds("padBar", &m_bar);
    const TopmostViewAreaWindow* map = Map();
    bounds("padMap", map);
    if (map && map->Visible()) {
        const Toolkit::Rectangle surface = map->Surface().RectangleToScreen(map->Surface().ClientRectangle());
        out << "mapSurface=" << surface.X << "," << surface.Y << "," << surface.Width << "," << surface.Height << "\n";
        const Toolkit::RectangleF f = map->FrameRect();
        out << "mapFrame=" << int(f.X) << "," << int(f.Y) << "," << int(f.Width) << "," << int(f.Height) << "\n";
        out << "mapDragging=" << (map->Dragging() ? 1 : 0) << "\n";
    } else {
        out << "mapSurface=\nmapFrame=\nmapDragging=0\n";
    }
    const Toolkit::Rectangle vis = m_view.Controller().GetVisibilityPhysicalArea();
    out << "visibleCells=" << vis.X << "," << vis.Y << "," << vis.Width << "," << vis.Height << "\n";
    out << "padThumbnailSize=" << static_cast<int>(m_pad->ThumbnailSize()) << "\n";
    out << "padSelect=" << m_selectRequests << "\n";
    out << "padSearch=" << m_searchRequests << "\n";
    out << "padSettings=" << m_settingsRequests << "\n";
    out << "clipped=" << (Toolkit::Cursor::IsClipped() ? 1 : 0) << "\n";
}

}  // namespace Demo
