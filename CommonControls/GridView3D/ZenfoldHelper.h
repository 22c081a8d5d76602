#pragma once
// Conversions between the renderer's value types and the grid view's 3D value types.
#include "Toolkit/Geometry3D.h"
#include "Zenfold/VxTypes.h"

namespace CommonControls {

class ZenfoldHelper {
public:
    static Zenfold::Vx3DPoint ConvertToVx3DPoint(const Toolkit::Vector3D& v) { return {v.X, v.Y, v.Z}; }
    static Zenfold::Vx3DPoint ConvertToVx3DPoint(const Toolkit::Point3D& p) { return {p.X, p.Y, p.Z}; }
    // Depth is dropped: scene objects are flat.
    static Zenfold::VxSize3D ConvertToVxSize3D(const Toolkit::Size3D& s) { return {s.X, s.Y}; }
    static Toolkit::Point3D ConvertToPoint3D(const Zenfold::Vx3DPoint& p) { return {p.m_dX, p.m_dY, p.m_dZ}; }
    static Toolkit::Vector3D ConvertToVector3D(const Zenfold::Vx3DPoint& p) { return {p.m_dX, p.m_dY, p.m_dZ}; }
    static Toolkit::Size3D ConvertToSize3D(const Zenfold::VxSize3D& s) { return {s.m_dWidth, s.m_dHeight, 0.0}; }
};

}  // namespace CommonControls
