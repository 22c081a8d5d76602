#pragma once
// The picture behind the last table of a group: the presenter's top, middle and bottom images drawn
// across the table's projected width, the top and bottom at their scaled heights and the middle
// stretched over the gap between them. The owning table places and sizes it (table Z + 0.2).
//
// The scene object's user data is the separator as `GridView3DZenfoldGroupSeparator*`; it is never
// picked.
#include <memory>

#include "CommonControls/GridView3D/GridView3DZenfoldObject.h"
#include "Host/GridModel/GridView3DGroupSeparator.h"
#include "Toolkit/Geometry.h"
#include "Toolkit/Geometry3D.h"
#include "Zenfold/DrawManagers.h"
#include "Zenfold/VxCommonObject.h"

namespace CommonControls {

class GridView3D;
class GridView3DSceneContext;

class GridView3DZenfoldGroupSeparator : public Host::GridView3DGroupSeparator, public GridView3DZenfoldObject {
public:
    // Where the three images go on screen.
    struct Layout {
        Toolkit::Rectangle Top;
        Toolkit::Rectangle Middle;
        Toolkit::Rectangle Bottom;
        friend bool operator==(const Layout&, const Layout&) = default;
    };

    // Without a presenter nothing is drawn.
    GridView3DZenfoldGroupSeparator(GridView3D& view,
                                    std::shared_ptr<Host::IGridView3DGroupSeparatorPresenter> presenter);
    ~GridView3DZenfoldGroupSeparator() override;

    // Puts the separator into the grid view's scene at the origin with size 0 x 0. Creating again
    // first releases the previous scene object. Throws ObjectDisposedException when the view has no scene.
    void Create();
    // Releases the scene object (idempotent).
    void Dispose() override;

    virtual Zenfold::AbstractDrawManagerCollection PrepareDraw(Zenfold::PrepareDrawCallBackArgs& e);

    // Heights scale with the projected width (integer arithmetic). When the three do not fit, the
    // middle keeps its own height and the bottom extends below the projected rectangle. An image
    // size with no width counts as no image (height 0).
    static Layout ComputeLayout(const Toolkit::Rectangle& projected, Toolkit::Size top, Toolkit::Size middle,
                                Toolkit::Size bottom);

private:
    const GridView3DSceneContext* m_context;
};

}  // namespace CommonControls
