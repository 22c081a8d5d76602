#pragma once
// Arguments of one axis-label draw: the surface (already translated so that callers draw in screen
// coordinates), the label's rectangle, the scaled cell size, the group's layout, the logical range
// the label stands for (from .. to, both included), the table and its depth and index in the group,
// the colour adjustment at the table's distance and the grid-line colour.
#include "Toolkit/Color.h"
#include "Toolkit/ColorMatrix.h"
#include "Toolkit/Geometry.h"

namespace Toolkit {
class Graphics;
}

namespace Host {

class GridView3DLayout;
class GridView3DTable;

class AxisLabelPresentArgs {
public:
    AxisLabelPresentArgs(Toolkit::Graphics& graphics, Toolkit::Rectangle labelRectangle, Toolkit::SizeD scaledCellSize,
                         const GridView3DLayout& layout, int logicalIndexFrom, int logicalIndexTo, int physicalZPosition,
                         int groupIndex, GridView3DTable& table, const Toolkit::ColorMatrix& colorMatrix,
                         Toolkit::Color gridLineColor)
        : m_graphics(graphics),
          m_labelRectangle(labelRectangle),
          m_scaledCellSize(scaledCellSize),
          m_layout(layout),
          m_logicalIndexFrom(logicalIndexFrom),
          m_logicalIndexTo(logicalIndexTo),
          m_physicalZPosition(physicalZPosition),
          m_groupIndex(groupIndex),
          m_table(table),
          m_colorMatrix(colorMatrix),
          m_gridLineColor(gridLineColor) {}

    Toolkit::Graphics& Graphics() const { return m_graphics; }
    Toolkit::Rectangle LabelRectangle() const { return m_labelRectangle; }
    Toolkit::SizeD ScaledCellSize() const { return m_scaledCellSize; }
    const GridView3DLayout& Layout() const { return m_layout; }
    int LogicalIndexFrom() const { return m_logicalIndexFrom; }
    int LogicalIndexTo() const { return m_logicalIndexTo; }
    int PhysicalZPosition() const { return m_physicalZPosition; }
    int GroupIndex() const { return m_groupIndex; }
    GridView3DTable& Table() const { return m_table; }
    const Toolkit::ColorMatrix& ColorMatrix() const { return m_colorMatrix; }
    Toolkit::Color GridLineColor() const { return m_gridLineColor; }

private:
    Toolkit::Graphics& m_graphics;
    Toolkit::Rectangle m_labelRectangle;
    Toolkit::SizeD m_scaledCellSize;
    const GridView3DLayout& m_layout;
    int m_logicalIndexFrom;
    int m_logicalIndexTo;
    int m_physicalZPosition;
    int m_groupIndex;
    GridView3DTable& m_table;
    Toolkit::ColorMatrix m_colorMatrix;
    Toolkit::Color m_gridLineColor;
};

}  // namespace Host
