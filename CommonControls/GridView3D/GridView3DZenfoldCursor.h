#pragma once
// The key cursor in the scene: a frame drawn around the current cell, standing between the table
// plane and the item plane (table Z + 0.05) so that the frame lies over the items.
//
// X and Y follow the cell alone (moving to another table changes only the depth). The grid view sizes
// it to one cell and sets the frame's colour, width and rectangle. Its picture is one cell large and is
// made anew on every frame. The scene object's user data is the cursor as `GridView3DZenfoldCursor*`;
// it is never picked.
#include <memory>

#include "CommonControls/GridView3D/GridView3DZenfoldObject.h"
#include "Host/GridModel/GridView3DCursor.h"
#include "Toolkit/Color.h"
#include "Toolkit/Geometry.h"
#include "Toolkit/Geometry3D.h"
#include "Zenfold/DrawManagers.h"
#include "Zenfold/VxCommonObject.h"

namespace CommonControls {

class GridView3D;
class GridView3DSceneContext;

class GridView3DZenfoldCursor : public Host::GridView3DCursor, public GridView3DZenfoldObject {
public:
    explicit GridView3DZenfoldCursor(GridView3D& view);
    ~GridView3DZenfoldCursor() override;

    // The frame, in the cursor's own pixels; drawn with its stroke inside the rectangle.
    Toolkit::Rectangle FrameRectangle() const { return m_frameRectangle; }
    void SetFrameRectangle(const Toolkit::Rectangle& value) { m_frameRectangle = value; }
    int FrameWidth() const { return m_frameWidth; }
    void SetFrameWidth(int value) { m_frameWidth = value; }
    Toolkit::Color FrameColor() const { return m_frameColor; }
    void SetFrameColor(Toolkit::Color value) { m_frameColor = value; }

    // Puts the cursor into the grid view's scene at the origin with size 0 x 0. Creating again first
    // releases the previous scene object. Throws ObjectDisposedException when the view has no scene.
    void Create();
    // Releases the scene object and leaves the table (idempotent).
    void Dispose() override;

    virtual Zenfold::AbstractDrawManagerCollection PrepareDraw(Zenfold::PrepareDrawCallBackArgs& e);

    // Puts the scene object on the centre of the cursor's cell at the current cell size, keeping its
    // depth. Position changes do this by themselves; the grid view calls it when the cell size changes
    // (a cursor that never moved would otherwise stay at the origin).
    void PlaceAtCell();

protected:
    // Moves to the centre of the new cell, keeping the depth, then raises the event.
    void OnPhysicalPositionChanged(Toolkit::EventArgs& e) override;
    // Takes the new table's depth (plus half the item distance), keeping X and Y.
    void OnTableChanged() override;

private:
    const GridView3DSceneContext* m_context;
    Toolkit::Rectangle m_frameRectangle;
    int m_frameWidth = 0;
    Toolkit::Color m_frameColor;
};

}  // namespace CommonControls
