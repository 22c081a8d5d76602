/*
 * Owns the depth scroll bar and the one-time axis description window for the browser form. The bar
 * is created with the wiring but placed and shown only when the owner raises Shown, which is also
 * when the axis window may be offered. ModelChanged feeds the bar the tables of each new model,
 * ToggleDepthBar hides and shows it, and WriteState reports both windows as key=value lines. Uses
 * of the bar check that it exists and is not disposed.
 */
#include "PanelsWiring.h"

#include <algorithm>

#include "Host/GridModel/GridView3DContents.h"
#include "Host/Services/AxisDescriptionWindowSettings.h"

namespace Demo {

PanelsWiring::PanelsWiring(Toolkit::Form& owner, CommonControls::GridView3D& view) : m_owner(owner), m_view(view) {
    m_depthBar = std::make_unique<CommonControls::Panels::DepthScrollBar>();
    m_depthBar->SetOwner(&owner);
    m_depthBar->SetGridView3D(&view);
    // Placement and first show wait for the owner's Shown so the grid's screen position is read
    // then; the axis window is offered at the same moment only when m_offerAxisWindow is set.
    m_ownerShown = owner.Shown.Subscribe([this](Toolkit::Object*, Toolkit::EventArgs&) {
        PlaceDepthBar();
        m_depthBar->Show();
        if (m_offerAxisWindow) ShowAxisWindowIfWanted();
    });
    // The bar is owned by the browser: the browser closing closes it for real, which saves the
    // date choice.
}

PanelsWiring::~PanelsWiring() {
    // The Shown subscription is dropped first so its handler cannot reach the bar or axis window
    // while they are freed.
    m_ownerShown = {};
    m_axisWindow.reset();
    m_depthBar.reset();
}

void PanelsWiring::PlaceDepthBar() {
    // Along the grid's right edge, a little in from the top.
    const Toolkit::Point corner = m_view.PointToScreen({m_view.Width(), 0});
    // Example: the grid's top-right corner at (1200, 100) and a 40 px bar give (1144, 116); x
    // never goes below 0.
    m_depthBar->SetLocation({std::max(0, corner.X - m_depthBar->Width() - 16), corner.Y + 16});
    m_placed = true;
}

void PanelsWiring::ModelChanged(const Host::GridView3DTableGroupList* model) {
    if (!m_depthBar || m_depthBar->IsDisposed()) return;
    m_depthBar->SetTableInfoList(Host::GridView3DContents::FromTableGroupList(model));
}

void PanelsWiring::ToggleDepthBar() {
    if (!m_depthBar || m_depthBar->IsDisposed()) return;
    if (m_depthBar->Visible()) {
        m_depthBar->Hide();
        return;
    }
    // Placed on the first show only; later shows keep it where it stands.
    if (!m_placed) PlaceDepthBar();
    m_depthBar->Show();
}

void PanelsWiring::ShowAxisWindowIfWanted() {
    if (m_axisWindowOffered) return;
    // Set before the settings check, so a declined setting also counts as offered and the window
    // is never built later.
    m_axisWindowOffered = true;
    if (!Host::AxisDescriptionWindowSettings::Instance().ShowAxisDescriptionWindow()) return;
    m_axisWindow = std::make_unique<CommonControls::Panels::AxisDescriptionWindow>();
    m_axisWindow->SetDescriptionImage(CommonControls::Panels::AxisDescriptionWindow::DefaultDescriptionImage());
    m_axisWindow->SetDescriptionText(
        "横軸: 撮影時刻の順に並んだ写真\n縦軸: 行ごとに続く写真\n奥行き: 撮影日。手前のテーブルほど古い日付です。\n\n"
        "右の奥行きバーで日付を選ぶと、その日のテーブルが手前に来ます。");
    m_axisWindow->SetOwner(&m_owner);
    const Toolkit::Rectangle b = m_owner.Bounds();
    // Centres a 480×270 area on the owner: an owner at (0, 0) sized 1280×720 gives (400, 225); a
    // smaller owner puts it at its own corner.
    m_axisWindow->SetLocation({b.X + std::max(0, (b.Width - 480) / 2), b.Y + std::max(0, (b.Height - 270) / 2)});
    m_axisWindow->Show();
}

void PanelsWiring::WriteState(std::ostream& out) const {
    const bool bar = m_depthBar && !m_depthBar->IsDisposed();
    const bool barShown = bar && m_depthBar->Visible();
    out << "depthBar=" << (barShown ? 1 : 0) << "\n";
    if (barShown) {
        const Toolkit::Point view = m_depthBar->DepthView().PointToScreen({0, 0});
        out << "depthView=" << view.X << "," << view.Y << "," << m_depthBar->DepthView().Width() << ","
            << m_depthBar->DepthView().Height() << "\n";
    } else {
        out << "depthView=\n";
    }
    out << "depthRows=" << (bar ? m_depthBar->RowCount() : 0) << "\n";
    // Without a usable bar: zero rows, current row -1 and value 0.
    out << "depthCurrent=" << (bar ? m_depthBar->CurrentRow() : -1) << "\n";
    out << "depthValue=" << (bar ? m_depthBar->ScrollBar().Value() : 0) << "\n";
    // The rows inside the depth view, as index:y of their centre lines in the view's coordinates.
    out << "depthVisibleRows=";
    if (bar) {
        const int h = m_depthBar->DepthView().Height();
        bool first = true;
        for (int i = 0; i < m_depthBar->RowCount(); ++i) {
            const int y = m_depthBar->RowY(i);
            // Only rows at least 8 px from each edge: with a 200 px view, y from 8 to 192.
            if (y < 8 || y > h - 8) continue;
            out << (first ? "" : ",") << i << ":" << y;
            first = false;
        }
    }
    out << "\n";
    const bool axis = m_axisWindow && !m_axisWindow->IsDisposed() && m_axisWindow->Visible();
    out << "axisWindow=" << (axis ? 1 : 0) << "\n";
    // "次回からは表示しない", on the screen, while the window shows.
    out << "axisCheckBox=";
    if (axis) {
        const Toolkit::Control& box = m_axisWindow->ShowWindowCheckBox();
        const Toolkit::Rectangle r = box.RectangleToScreen(box.ClientRectangle());
        out << r.X << "," << r.Y << "," << r.Width << "," << r.Height;
    }
    out << "\n";
    out << "axisWindowOffered=" << (m_axisWindowOffered ? 1 : 0) << "\n";
    // Whether this start showed the window at all, its check box's state and its close button.
    out << "axisWindowShown=" << (m_axisWindow ? 1 : 0) << "\n";
    out << "axisChecked=" << (axis && m_axisWindow->ShowWindowCheckBox().Checked() ? 1 : 0) << "\n";
    out << "axisCloseButton=";
    if (axis) {
        const Toolkit::Control& close = m_axisWindow->CloseButton();
        const Toolkit::Rectangle r = close.RectangleToScreen(close.ClientRectangle());
        out << r.X << "," << r.Y << "," << r.Width << "," << r.Height;
    }
    out << "\n";
}

}  // namespace Demo
