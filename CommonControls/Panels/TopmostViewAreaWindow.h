#pragma once
// The view-area map under the operation pad: the grid's front table as a filled rectangle fitted
// to the map surface, and on it a frame round the cells the 3D view shows. Dragging the frame
// scrolls the grid by whole cells (the pointer stays on the map meanwhile); a click scrolls the
// clicked cell into the frame's corner. The map is rebuilt on every camera move of the grid view.
//
// Unlike the depth bar and the pad, the user's close really closes it. A grid view that is
// disposed is dropped together with its subscription; a drag whose capture is lost (hidden,
// disposed, grabbed away) ends and frees the pointer.
#include <memory>

#include "CommonControls/Panels/TopmostViewAreaGeometry.h"
#include "CommonControls/WindowFramework/SkinBinding.h"
#include "Host/Services/ServiceManager.h"
#include "Toolkit/Form.h"
#include "Toolkit/Panel.h"

namespace Host {
class GridView3DTable;
}

namespace CommonControls {
class GridView3D;
}

namespace CommonControls::Panels {

class TopmostViewAreaWindow : public Toolkit::Form {
public:
    static constexpr int s_margin = TopmostViewAreaGeometry::s_margin;
    static constexpr float s_minObjSize = TopmostViewAreaGeometry::s_minObjSize;
    static Toolkit::Color ViewAreaColor() { return Toolkit::Color::FromArgb(192, 41, 97, 149); }
    static Toolkit::Color DataAreaColor() { return Toolkit::Color::FromArgb(37, 195, 221); }
    static Toolkit::Color DraggingFrameColor() { return Toolkit::Color::White(); }

    TopmostViewAreaWindow();
    ~TopmostViewAreaWindow() override;

    // The grid view followed and driven; not owned. Null detaches. The map waits for its next Scroll.
    CommonControls::GridView3D* GridView3D() const { return m_gridView; }
    void SetGridView3D(CommonControls::GridView3D* view);

    // Shows the window keeping the width it had.
    using Toolkit::Form::Show;
    void Show();

    // --- what owners, tests and checks read ---
    Toolkit::Panel& Surface() const { return *m_dummyPanel; }
    const ViewAreaMap& Map() const { return m_map; }
    Toolkit::Rectangle VisibilityPhysicalArea() const { return m_visibilityPhysicalArea; }
    bool Dragging() const { return m_draggingFlag; }
    Toolkit::RectangleF DraggingRect() const { return m_draggingRect; }
    // The frame of the shown cells as painted, in the surface's coordinates.
    Toolkit::RectangleF FrameRect() const;

protected:
    void OnFormClosing(Toolkit::FormClosingEventArgs& e) override;
    void OnMouseUp(Toolkit::MouseEventArgs& e) override;
    void OnBackColorChanged(Toolkit::EventArgs& e) override;
    void OnVisibleChanged(Toolkit::EventArgs& e) override;
    void Dispose(bool disposing) override;
    bool ShowWithoutActivation() const override { return true; }

private:
    void Rebuild();
    void UpdateRegion();
    void RepaintSurface();
    void ActivateOwner();
    void EndDrag();
    Host::GridView3DTable* FrontTable() const;
    void PaintSurface(Toolkit::PaintEventArgs& e);
    void OnSurfaceMouseDown(Toolkit::MouseEventArgs& e);
    void OnSurfaceMouseMove(Toolkit::MouseEventArgs& e);
    void OnSurfaceMouseUp(Toolkit::MouseEventArgs& e);

    Host::ServiceManager m_serviceManager;
    Toolkit::Panel* m_dummyPanel = nullptr;
    ViewAreaMap m_map;
    bool m_draggingFlag = false;
    bool m_ownsClip = false;
    Toolkit::RectangleF m_draggingRect;
    Toolkit::Point m_draggingMousePos;
    Toolkit::Rectangle m_visibilityPhysicalArea;
    CommonControls::GridView3D* m_gridView = nullptr;
    Host::GridView3DTable* m_frontTable = nullptr;
    Toolkit::Subscription m_gridScroll;
    Toolkit::Subscription m_gridDisposed;
    Toolkit::Subscription m_selectionChanged;
    std::unique_ptr<SkinBinding> m_skin;
    bool m_disposed = false;
};

}  // namespace CommonControls::Panels
