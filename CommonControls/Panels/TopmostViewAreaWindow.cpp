/*
 * Shows the grid view's front table as a small map, with the shown cells framed, on a borderless
 * window shaped by its background. The map is rebuilt on the view's Scroll event. A left press
 * inside the frame starts a drag that scrolls the view cell by cell, with the pointer clipped to
 * the surface. A left click that starts no drag scrolls by the cells ClickScroll finds. A drag
 * ends on release, lost capture, a move without the left button, hiding, closing or disposal, and
 * every release hands activation back to the owner.
 */
#include "CommonControls/Panels/TopmostViewAreaWindow.h"

#include "CommonControls/Controls/ImageRegion.h"
#include "CommonControls/GridView3D/GridView3D.h"
#include "CommonControls/GridView3D/GridView3DController.h"
#include "CommonControls/Panels/PanelSkinProperties.h"
#include "CommonControls/Resources/Images.h"
#include "Host/GridModel/GridView3DTable.h"
#include "Toolkit/Brush.h"
#include "Toolkit/Cursor.h"
#include "Toolkit/Graphics.h"
#include "Toolkit/Pen.h"

namespace CommonControls::Panels {

namespace {

// This is both the back colour and the transparency key, so pixels of this colour are see-through.
const Toolkit::Color kKey = Toolkit::Color::FromArgb(127, 0, 0);

// This is an equality test, not a flag test: a press or release with another button also held
// counts as none.
bool LeftAlone(const Toolkit::MouseEventArgs& e) { return e.Button() == Toolkit::MouseButtons::Left; }

}  // namespace

TopmostViewAreaWindow::TopmostViewAreaWindow() {
    PanelSkinProperties::RegisterOnce();
    SetFormBorderStyle(Toolkit::FormBorderStyle::None);
    SetControlBox(false);
    SetMinimizeBox(false);
    SetMaximizeBox(false);
    SetShowInTaskbar(false);
    SetStartPosition(Toolkit::FormStartPosition::Manual);
    SetText("TopmostViewAreaWindow");
    SetClientSize({152, 152});
    // Minimum and maximum share the width, so only the height can change, by up to 6 pixels.
    SetMinimumSize({152, 152});
    SetMaximumSize({152, 158});
    SetBackColor(kKey);
    SetTransparencyKey(kKey);
    SetBackgroundImage(CommonControls::Resources::Images().GetBitmap("TopmostViewAreaWindow/background.png"));
    SetBackgroundImageLayout(Toolkit::ImageLayout::None);

    auto panel = std::make_unique<Toolkit::Panel>();
    panel->SetName("DummyPanel");
    // The 128-pixel surface sits 12 pixels in. Anchored top and bottom, it grows with the window's
    // height while its width stays put.
    panel->SetBounds(12, 12, 128, 128);
    panel->SetAnchor(Toolkit::AnchorStyles::Top | Toolkit::AnchorStyles::Bottom | Toolkit::AnchorStyles::Left);
    panel->SetBackColor(Toolkit::Color::Transparent());
    // The control collection takes the panel; m_dummyPanel only points into it.
    m_dummyPanel = &Controls().Add(std::move(panel));
    m_dummyPanel->Paint += [this](Toolkit::Object*, Toolkit::PaintEventArgs& e) { PaintSurface(e); };
    m_dummyPanel->MouseDown += [this](Toolkit::Object*, Toolkit::MouseEventArgs& e) { OnSurfaceMouseDown(e); };
    m_dummyPanel->MouseMove += [this](Toolkit::Object*, Toolkit::MouseEventArgs& e) { OnSurfaceMouseMove(e); };
    m_dummyPanel->MouseUp += [this](Toolkit::Object*, Toolkit::MouseEventArgs& e) { OnSurfaceMouseUp(e); };
    m_dummyPanel->MouseCaptureChanged += [this](Toolkit::Object*, Toolkit::EventArgs&) {
        // Losing the capture mid-drag ends the drag and releases the pointer clip.
        if (m_draggingFlag && !m_dummyPanel->Capture()) {
            EndDrag();
            RepaintSurface();
        }
    };

    m_skin = std::make_unique<SkinBinding>(*this, "TopmostViewAreaWindow", std::vector<Toolkit::Control*>{m_dummyPanel},
                                           std::vector<Toolkit::Control*>{}, SkinChangeVariant::FloatingWindow);
    // The skin may bring another background: the shape follows it.
    m_skin->SetFixUp([this] { UpdateRegion(); });
    m_skin->Start();
    UpdateRegion();

    m_selectionChanged = m_serviceManager.SelectedObjectsChanged.Subscribe(
        [this](Toolkit::Object*, Host::SelectedObjectsChangedEventArgs&) {
            // Only the stored visible area is refreshed here; nothing repaints until the surface
            // is next refreshed.
            if (m_gridView) m_visibilityPhysicalArea = m_gridView->Controller().GetVisibilityPhysicalArea();
        });
}

TopmostViewAreaWindow::~TopmostViewAreaWindow() { Dispose(true); }

void TopmostViewAreaWindow::SetGridView3D(CommonControls::GridView3D* view) {
    // Setting the same view again keeps the current subscriptions. The old subscriptions are
    // dropped first so the previous view's events stop. m_map and the visible area stay as they
    // were until the new view's Scroll calls Rebuild.
    if (m_gridView == view) return;
    m_gridScroll = {};
    m_gridDisposed = {};
    m_gridView = view;
    m_frontTable = nullptr;
    if (!view) return;
    m_frontTable = view->Controller().FrontTable();
    m_gridScroll = view->Scroll.Subscribe([this](Toolkit::Object*, Toolkit::EventArgs&) { Rebuild(); });
    m_gridDisposed = view->Disposed.Subscribe([this](Toolkit::Object*, Toolkit::EventArgs&) {
        // The view is gone: any drag ends, and everything drawn from the view is forgotten, so
        // painting stops at the empty map.
        EndDrag();
        m_gridScroll = {};
        m_gridView = nullptr;
        m_frontTable = nullptr;
        m_map = {};
        m_gridDisposed = {};
    });
}

Host::GridView3DTable* TopmostViewAreaWindow::FrontTable() const {
    // The table as the controller knows it now: a replaced model leaves none behind.
    return m_gridView ? m_gridView->Controller().FrontTable() : nullptr;
}

// Form::Show may change the width; if it does, the old width is put back.
void TopmostViewAreaWindow::Show() {
    const int width = Width();
    Form::Show();
    if (Width() != width) SetWidth(width);
}

void TopmostViewAreaWindow::Rebuild() {
    if (!m_gridView) return;
    // The table is asked for anew each time, so a replaced model is picked up. With no table, the
    // map and visible area are cleared.
    m_frontTable = FrontTable();
    if (!m_frontTable) {
        m_map = {};
        m_visibilityPhysicalArea = {};
        RepaintSurface();
        return;
    }
    m_map = TopmostViewAreaGeometry::Build(m_frontTable->PhysicalSize(), m_dummyPanel->ClientSize());
    m_visibilityPhysicalArea = m_gridView->Controller().GetVisibilityPhysicalArea();
    RepaintSurface();
}

Toolkit::RectangleF TopmostViewAreaWindow::FrameRect() const {
    return TopmostViewAreaGeometry::Frame(m_map, m_visibilityPhysicalArea, m_dummyPanel->ClientSize(), false);
}

void TopmostViewAreaWindow::RepaintSurface() {
    if (m_dummyPanel && !m_dummyPanel->IsDisposed()) m_dummyPanel->Refresh();
}

void TopmostViewAreaWindow::UpdateRegion() {
    if (const auto& image = BackgroundImage()) SetRegion(ImageRegion::GetImageRegion(this, *image, BackColor()));
    else SetRegion(std::nullopt);
}

void TopmostViewAreaWindow::OnBackColorChanged(Toolkit::EventArgs& e) {
    Form::OnBackColorChanged(e);
    UpdateRegion();
}

void TopmostViewAreaWindow::PaintSurface(Toolkit::PaintEventArgs& e) {
    if (!m_gridView || m_map.Empty()) return;
    Toolkit::Graphics& g = e.Graphics();
    const Toolkit::Rectangle area = m_map.TableArea;
    Toolkit::SolidBrush areaBrush(ViewAreaColor());
    g.FillRectangle(areaBrush, Toolkit::Rectangle{area.X, area.Y, area.Width, area.Height + 1});
    if (!m_frontTable) return;
    // During a drag, the dashed rectangle moves in whole-cell steps. Otherwise the frame comes
    // from the stored visible area.
    if (m_draggingFlag) {
        Toolkit::Pen pen(DraggingFrameColor(), 1.0f);
        pen.SetDashStyle(Toolkit::DashStyle::Dash);
        g.DrawRectangle(pen, m_draggingRect);
    } else {
        Toolkit::Pen pen(DataAreaColor(), 1.0f);
        g.DrawRectangle(pen, FrameRect());
    }
}

void TopmostViewAreaWindow::OnSurfaceMouseDown(Toolkit::MouseEventArgs& e) {
    if (!LeftAlone(e) || !m_gridView || !FrontTable() || m_map.Empty()) return;
    m_frontTable = FrontTable();
    // The hit test uses the height-limited frame. A press outside it does nothing here and counts
    // only on release, as a click. The anchor is the cursor's screen position, like the positions
    // DragStep gets later.
    m_draggingRect = TopmostViewAreaGeometry::Frame(m_map, m_visibilityPhysicalArea, m_dummyPanel->ClientSize(), true);
    if (!m_draggingRect.Contains(static_cast<float>(e.X()), static_cast<float>(e.Y()))) return;
    m_draggingFlag = true;
    m_draggingMousePos = Toolkit::Cursor::Position();
    Toolkit::Cursor::SetClip(m_dummyPanel->RectangleToScreen(m_dummyPanel->ClientRectangle()));
    // Marks the clip as this window's, so EndDrag resets it only once per drag, however often
    // EndDrag runs.
    m_ownsClip = true;
    RepaintSurface();
}

void TopmostViewAreaWindow::OnSurfaceMouseMove(Toolkit::MouseEventArgs& e) {
    if (!m_draggingFlag) return;
    // The release went elsewhere (a grab taken away from us): the drag is over.
    if (!Toolkit::HasFlag(e.Button(), Toolkit::MouseButtons::Left) || !m_gridView) {
        EndDrag();
        RepaintSurface();
        return;
    }
    // The rectangle moves by whole cells only. ScrollCells is called even when no cell was
    // crossed, with 0 and 0.
    const ViewAreaDragStep step = TopmostViewAreaGeometry::DragStep(m_map, m_draggingMousePos, Toolkit::Cursor::Position());
    m_draggingMousePos = step.Anchor;
    m_draggingRect.X += static_cast<float>(step.CellsX) * m_map.ObjectWidth;
    m_draggingRect.Y += static_cast<float>(step.CellsY) * m_map.ObjectHeight;
    RepaintSurface();
    m_gridView->Controller().ScrollCells(step.CellsX, step.CellsY);
}

void TopmostViewAreaWindow::OnSurfaceMouseUp(Toolkit::MouseEventArgs& e) {
    // During a drag, any release other than a lone left one keeps the drag going; the next move
    // without the left button ends it.
    if (m_draggingFlag) {
        if (LeftAlone(e)) {
            EndDrag();
            RepaintSurface();
        }
    } else if (LeftAlone(e) && m_gridView && FrontTable() && !m_map.Empty()) {
        m_frontTable = FrontTable();
        if (const auto cells = TopmostViewAreaGeometry::ClickScroll(m_map, m_frontTable->PhysicalSize(),
                                                                    m_visibilityPhysicalArea, {e.X(), e.Y()}))
            m_gridView->Controller().ScrollCells(cells->X, cells->Y);
    }
    // This runs for every release on the surface, whatever the button.
    ActivateOwner();
}

void TopmostViewAreaWindow::EndDrag() {
    m_draggingFlag = false;
    if (m_ownsClip) {
        m_ownsClip = false;
        Toolkit::Cursor::SetClip({});
    }
}

void TopmostViewAreaWindow::ActivateOwner() {
    if (Toolkit::Form* owner = Owner(); owner && !owner->IsDisposed()) owner->Activate();
}

void TopmostViewAreaWindow::OnMouseUp(Toolkit::MouseEventArgs& e) {
    Form::OnMouseUp(e);
    ActivateOwner();
}

void TopmostViewAreaWindow::OnVisibleChanged(Toolkit::EventArgs& e) {
    // A drag ends before the base runs, so VisibleChanged handlers already see it over.
    if (!Visible()) EndDrag();
    Form::OnVisibleChanged(e);
}

void TopmostViewAreaWindow::OnFormClosing(Toolkit::FormClosingEventArgs& e) {
    Form::OnFormClosing(e);
    // A cancelled close leaves the window open and the drag going.
    if (!e.Cancel()) EndDrag();
}

void TopmostViewAreaWindow::Dispose(bool disposing) {
    // This block runs once. Dropping the subscriptions stops the grid view and the service manager
    // from calling into this window. The base Dispose runs on every call.
    if (!m_disposed && disposing) {
        m_disposed = true;
        EndDrag();
        if (m_skin) m_skin->Dispose();
        m_gridScroll = {};
        m_gridDisposed = {};
        m_selectionChanged = {};
        m_gridView = nullptr;
        m_frontTable = nullptr;
    }
    Form::Dispose(disposing);
}

}  // namespace CommonControls::Panels
