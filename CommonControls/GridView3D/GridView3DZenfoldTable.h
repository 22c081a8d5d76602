#pragma once
// The grid view's table: one flat scene object carrying the table's grid lines and its two axis-label
// bands, with the table's items and group separator standing just behind it.
//
// World layout: the top-left corner of the cell area is the world origin in X and Y for every table.
// The row-label column covers x -Lw..0, the column-label row y 0..Lh, cell (px, py) x cw*px..cw*(px+1)
// and y -ch*(py+1)..-ch*py. Depths: table Z, key cursor Z+0.05, items Z+0.1, separator Z+0.2, so that
// painted far to near the separator lies behind the items and the lines and labels lie over them.
//
// Moving the table moves its items and separator by the same displacement (a magnified item keeps its
// own offset); hiding it hides them.
//
// The scene object's user data is the table as `GridView3DZenfoldTable*`. Its hit test never
// accepts: only items are picked. It promises the renderer to paint only inside its projected
// rectangle (lines and labels), so a table that nearer cards hide is not asked to draw.
#include <memory>
#include <vector>

#include "CommonControls/GridView3D/GridView3DZenfoldObject.h"
#include "Host/GridModel/AxisLayoutInfo.h"
#include "Host/GridModel/GridView3DLayout.h"
#include "Host/GridModel/GridView3DTable.h"
#include "Toolkit/Color.h"
#include "Toolkit/ColorMatrix.h"
#include "Toolkit/Geometry.h"
#include "Toolkit/Geometry3D.h"
#include "Zenfold/DrawManagers.h"
#include "Zenfold/VxCommonObject.h"

namespace CommonControls {

class GridView3D;
class GridView3DSceneContext;
class GridView3DZenfoldItem;
class GridView3DZenfoldGroupSeparator;

class GridView3DZenfoldTable : public Host::GridView3DTable, public GridView3DZenfoldObject {
public:
    // What one frame of a table needs to know, gathered once so the geometry below can be computed
    // (and tested) without a window.
    struct Frame {
        Toolkit::Rectangle DrawRectangle;  // P: the table's projected rectangle
        Toolkit::Size ScreenSize;          // S
        Toolkit::SizeD CellSize;           // cw, ch (world units)
        int LabelWidth = 0;                // Lw: the row-label column
        int LabelHeight = 0;               // Lh: the column-label row
        int Columns = 0;                   // C
        int Rows = 0;                      // R

        double WorldWidth() const { return CellSize.Width * Columns + LabelWidth; }
        double WorldHeight() const { return CellSize.Height * Rows + LabelHeight; }
        // Screen pixels per world unit at the table's depth; 0 for a table without width.
        double Scale() const;
        // Screen edges of the cell area: left/top skip the label bands, right/bottom are the last pixels.
        int CellAreaLeft() const;
        int CellAreaTop() const;
        int CellAreaRight() const { return DrawRectangle.Right() - 1; }
        int CellAreaBottom() const { return DrawRectangle.Bottom() - 1; }
    };

    // One label: the logical position it stands for and its extent along the band's axis (screen pixels).
    struct LabelRun {
        int LogicalIndex = 0;
        int Start = 0;
        int Length = 0;
        friend bool operator==(const LabelRun&, const LabelRun&) = default;
    };

    // A null view throws ArgumentNullException("view").
    GridView3DZenfoldTable(GridView3D* view, Toolkit::Size logicalSize, Toolkit::Size physicalSize, int physicalZPositon,
                           std::shared_ptr<Host::GridView3DAxisLabel> axisLabel);
    ~GridView3DZenfoldTable() override;

    // Depth the table occupies (its separator plane lies this far behind it).
    static constexpr double Thickness() { return s_distanceToSeparator > s_distanceToItem ? s_distanceToSeparator : s_distanceToItem; }
    // Depth of the item plane behind the table plane.
    static constexpr double DistanceToItem() { return s_distanceToItem; }
    static constexpr double DistanceToSeparator() { return s_distanceToSeparator; }

    // Puts the table, its items and its separator into the grid view's scene. Creating again first
    // releases the previous scene objects. Throws ObjectDisposedException when the view has no scene.
    void Create() override;
    // Re-applies the geometry after the cell size changed; also returns the table to its home
    // position, and makes every item render anew at its new size.
    void Resize() override;
    // Releases the scene object (items and separator are the grid view's to dispose, before this).
    void Dispose() override;
    // After the model put items into this table (GridView3DTableGroupList::InsertItems): the new items
    // enter the scene, every item stands on its cell again, and the table grows downwards by the
    // rows added, its top edge and depth kept. Pictures already made stay (the cell size is the same).
    // Nothing before Create().
    void ItemsInserted(const std::vector<Host::GridView3DItem*>& items);

    // Where the table stands when nothing moved it: its depth is DistanceBetweenTables x PhysicalZPosition.
    Toolkit::Point3D HomePosition() const;
    // The centre of the item's cell, at the item plane of the table's current depth.
    Toolkit::Point3D GetItemPosition(const Host::GridView3DItem& item) const;
    Toolkit::Point3D GetItemPosition(Toolkit::Point physicalPosition) const;

    // The scene object's centre (the home position before Create). Setting it moves the items and the
    // separator by the same displacement.
    Toolkit::Point3D Position() const;
    void SetPosition(const Toolkit::Point3D& value);
    // Width cw*C + Lw, height ch*R + Lh (of the scene object once created), depth Thickness().
    Toolkit::Size3D Size() const;
    void SetSize(const Toolkit::Size3D& value);
    // The scene object's visibility (the model's flag before Create). Setting it also sets the items'
    // and the separator's.
    bool Visible() const override;
    void SetVisible(bool value) override;
    // A separator that already has a scene object is placed behind the table, sized and shown like it.
    void SetSeparator(std::unique_ptr<Host::GridView3DGroupSeparator> separator) override;

    // What the scene callback paints: grid lines, then axis labels over them.
    virtual Zenfold::AbstractDrawManagerCollection PrepareDraw(Zenfold::PrepareDrawCallBackArgs& e);

    // ---- geometry, free of any window ----
    // The grid-line colour at a distance: per output channel j of R, G, B, A,
    // R*M[0][j] + G*M[1][j] + B*M[2][j] + A*M[3][j] + 255*M[4][j], clamped to 0..255, truncated.
    static Toolkit::Color AdjustColor(Toolkit::Color color, const Toolkit::ColorMatrix& matrix);
    // Lines between logical columns and rows, only on screen; every column and row of one logical
    // position shares one band without a line inside, and the right and bottom edges always get one.
    static void AddGridLines(Zenfold::AbstractDrawManagerCollection& out, const Frame& frame,
                             const Host::GridView3DLayout& layout, Toolkit::Color color);
    // Labels are drawn only on tables in front of the camera and nearer than f + n*D.
    static bool AxisLabelsVisible(double distance, double focalLength, int visibleCount, double distanceBetweenTables);
    // The band's start along one screen axis, pinned to the window's edge while the table scrolls under
    // it and kept within the table's projected extent [projectedStart, projectedEnd).
    static int LabelBandPosition(int screenExtent, double focalLength, double distance, int projectedStart,
                                 int projectedEnd, int thickness);
    // The runs of physical positions 0..count-1 that form one logical position each, as label extents
    // in a band starting at bandStart and ending before bandEnd. Runs wholly before 0 are skipped; the
    // walk stops at the first run starting beyond screenExtent. Appends to out.
    static void CollectLabelRuns(const Host::AxisLayoutInfo& axis, int count, double scaledCell, int bandStart,
                                 int bandEnd, int screenExtent, std::vector<LabelRun>& out);

private:
    // Width cw*C + Lw and height ch*R + Lh for the current cell size.
    Toolkit::Size3D LayoutSize() const;
    GridView3DZenfoldItem* ZenfoldItemOf(Host::GridView3DItem* item) const;
    GridView3DZenfoldGroupSeparator* ZenfoldSeparator() const;
    void PlaceSeparator(GridView3DZenfoldGroupSeparator& separator) const;
    Frame MakeFrame(const Zenfold::PrepareDrawCallBackArgs& e) const;
    void AddAxisLabels(Zenfold::AbstractDrawManagerCollection& out, const Frame& frame, double distance,
                       const Toolkit::ColorMatrix& matrix, Toolkit::Color gridLineColor);

    static constexpr double s_distanceToItem = 0.1;
    static constexpr double s_distanceToSeparator = 0.2;

    const GridView3DSceneContext* m_context;
    std::vector<LabelRun> m_labelRuns;  // reused by every frame's label walk
};

}  // namespace CommonControls
