#pragma once
// The logical layout of a table group: one AxisLayoutInfo per axis (columns and rows).
#include <utility>

#include "Host/GridModel/AxisLayoutInfo.h"

namespace Host {

class GridView3DLayout {
public:
    GridView3DLayout() = default;
    GridView3DLayout(AxisLayoutInfo x, AxisLayoutInfo y) : m_x(std::move(x)), m_y(std::move(y)) {}

    const AxisLayoutInfo& XAxisLayoutInfo() const { return m_x; }
    const AxisLayoutInfo& YAxisLayoutInfo() const { return m_y; }
    void SetXAxisLayoutInfo(AxisLayoutInfo value) { m_x = std::move(value); }
    void SetYAxisLayoutInfo(AxisLayoutInfo value) { m_y = std::move(value); }

    friend bool operator==(const GridView3DLayout&, const GridView3DLayout&) = default;

private:
    AxisLayoutInfo m_x;
    AxisLayoutInfo m_y;
};

}  // namespace Host
