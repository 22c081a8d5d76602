/*
 * Keeps a camera's position, an orthonormal look/up frame, its focal length and other numeric
 * properties keyed by int, and the screens it redraws. Init checks the control and sets the frame
 * through SetCameraDirection. That call rebuilds up to be perpendicular to look, or falls back to
 * +Z look and +Y up. Dispose, also run by the destructor, detaches the camera once from its scene
 * and from every screen.
 */
#include "Zenfold/VxCamera.h"

#include <algorithm>
#include <cmath>

#include "Toolkit/Exceptions.h"
#include "Zenfold/VxScene.h"
#include "Zenfold/VxScreen.h"

namespace Zenfold {

namespace {

double Length(const Vx3DPoint& v) { return std::sqrt(v.m_dX * v.m_dX + v.m_dY * v.m_dY + v.m_dZ * v.m_dZ); }

Vx3DPoint Scale(const Vx3DPoint& v, double k) { return {v.m_dX * k, v.m_dY * k, v.m_dZ * k}; }

Vx3DPoint Cross(const Vx3DPoint& a, const Vx3DPoint& b) {
    return {a.m_dY * b.m_dZ - a.m_dZ * b.m_dY, a.m_dZ * b.m_dX - a.m_dX * b.m_dZ, a.m_dX * b.m_dY - a.m_dY * b.m_dX};
}

// A vector can be normalised only if its length is finite and non-zero.
bool Usable(const Vx3DPoint& v) {
    double l = Length(v);
    return std::isfinite(l) && l > 0;
}

}  // namespace

VxCamera::~VxCamera() { Dispose(); }

void VxCamera::Init(VxControl* control, const Vx3DPoint& pos, const Vx3DPoint& look, const Vx3DPoint& up,
                    int projectionMode, unsigned int farRange) {
    if (!control) throw Toolkit::ArgumentNullException("control");
    m_pos = pos;
    m_look = {0, 0, 1};
    m_up = {0, 1, 0};
    SetCameraDirection(look, up);
    m_projectionMode = projectionMode;
    m_range = farRange;
}

void VxCamera::GetCameraDirection(Vx3DPoint& look, Vx3DPoint& up, Vx3DPoint& third) const {
    look = m_look;
    up = m_up;
    // up × look is the same right vector SetCameraDirection built the frame from.
    third = Cross(m_up, m_look);
}

void VxCamera::SetCameraDirection(const Vx3DPoint& look, const Vx3DPoint& up) {
    // A zero (or unusable) vector keeps the default for that vector; an up parallel to look cannot
    // make a frame, so the default pair stays.
    Vx3DPoint l = Usable(look) ? Scale(look, 1.0 / Length(look)) : Vx3DPoint{0, 0, 1};
    Vx3DPoint u = Usable(up) ? Scale(up, 1.0 / Length(up)) : Vx3DPoint{0, 1, 0};
    Vx3DPoint right = Cross(u, l);
    if (!Usable(right)) {
        m_look = {0, 0, 1};
        m_up = {0, 1, 0};
        return;
    }
    // Keep look, make up perpendicular to it.
    right = Scale(right, 1.0 / Length(right));
    m_look = l;
    // Example look (0, 0, 2), up (0, 2, 1): l = (0, 0, 1), right normalises to (1, 0, 0), and up
    // becomes (0, 1, 0).
    m_up = Cross(l, right);
}

void VxCamera::SetTransProperty(int key, double value) {
    if (key == FocalLengthProperty) {
        if (!std::isfinite(value) || value <= 0) throw Toolkit::ArgumentOutOfRangeException("value");
        m_focalLength = value;
        return;
    }
    // Keys other than the focal length are stored unchecked; GetTransProperty reads an unset key
    // as 0.
    m_properties[key] = value;
}

double VxCamera::GetTransProperty(int key) const {
    if (key == FocalLengthProperty) return m_focalLength;
    auto it = m_properties.find(key);
    return it == m_properties.end() ? 0.0 : it->second;
}

void VxCamera::Update() {
    // A screen may leave the list while it draws (a callback disposing it): walk a copy.
    std::vector<VxScreen*> screens = m_screens;
    for (VxScreen* screen : screens)
        if (std::find(m_screens.begin(), m_screens.end(), screen) != m_screens.end()) screen->ReDraw();
}

void VxCamera::Dispose() {
    // m_disposed makes repeated calls, including the destructor's, do nothing.
    if (m_disposed) return;
    m_disposed = true;
    if (m_scene) m_scene->RemoveCamera(this);
    // Iterating a copy keeps the loop unaffected if a screen's RemoveCamera changes m_screens.
    std::vector<VxScreen*> screens = m_screens;
    for (VxScreen* screen : screens) screen->RemoveCamera(this);
    m_screens.clear();
}

}  // namespace Zenfold
