#pragma once
// The grid view's selection rules over the host's selection (the active service's object library),
// and the one place that keeps the items' pictures in step with it.
//
// Whatever changes the selection (these operations, the controller, the host, RestoreState), the
// library reports it through the view's ServiceManager; every object that entered or left the
// selection loses its visual-cache entry, so its item renders anew with or without the mark, and a
// frame is asked for:
// - inside a Change scope (the view's input handlers open one) at the end of the outermost scope,
//   unless a frame was drawn after the last change anyway (a cursor move that scrolled);
// - outside any scope (the host changed the selection) by invalidating the view.
#include <cstdint>
#include <memory>

#include "Host/GridModel/GridView3DTable.h"
#include "Host/Media/MediaObjectBase.h"
#include "Host/Services/MediaObjectLibrary.h"
#include "Host/Services/ServiceManager.h"
#include "Toolkit/Event.h"
#include "Toolkit/Geometry.h"

namespace CommonControls {

class GridView3D;

class GridView3DSelection {
public:
    // services: the view's own instance, which reports the selection changes of every service.
    GridView3DSelection(GridView3D& view, Host::ServiceManager& services);
    ~GridView3DSelection();
    GridView3DSelection(const GridView3DSelection&) = delete;
    GridView3DSelection& operator=(const GridView3DSelection&) = delete;

    // Stops following the selection (idempotent).
    void Dispose();

    // The anchor of Shift ranges: the front-table cell of the item last selected there.
    Toolkit::Point AnchorCell() const { return m_anchor; }

    static Host::MediaObjectLibrary& Library();
    static bool IsSelected(const Host::MediaObjectPtr& object);

    // The item's object alone (anchor: the item, when on the front table).
    void SelectOneItem(Host::GridView3DItem* item);
    // Adds the item's object (anchor as above).
    void SelectItem(Host::GridView3DItem* item);
    // Toggles the item's object (anchor as above).
    void ReverseItemSelection(Host::GridView3DItem* item);
    void ReleaseAllItemsSelection();
    void SelectAllItemsOnFrontTable();
    // Exactly the items of the front table's rectangle from the anchor to the cell (edges included);
    // the anchor stays.
    void SelectRangeFromAnchor(Host::GridView3DTable& frontTable, Toolkit::Point cursorCell);

    // Draws the frame a change scope still owes now, before a nested event loop (a drag) runs.
    void DrawPendingFrame();

    // While one lives, a frame for selection changes waits until the outermost scope ends.
    class Change {
    public:
        explicit Change(GridView3DSelection& selection);
        ~Change();
        Change(const Change&) = delete;
        Change& operator=(const Change&) = delete;

    private:
        GridView3DSelection& m_selection;
        std::shared_ptr<bool> m_alive;
    };

private:
    bool IsOnFrontTable(const Host::GridView3DItem* item) const;
    void SetAnchorIfOnFrontTable(const Host::GridView3DItem* item);
    void OnSelectedObjectsChanged(Host::SelectedObjectsChangedEventArgs& e);
    void EndChange();

    GridView3D& m_view;
    Toolkit::Subscription m_subscription;
    Toolkit::Point m_anchor;
    int m_changeDepth = 0;
    bool m_framePending = false;
    // The camera's update count when the selection last changed.
    std::uint64_t m_changedAtUpdate = 0;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

}  // namespace CommonControls
