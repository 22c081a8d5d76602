#pragma once
// A perspective camera. It looks along +Z with +Y up: a point at depth d = Z - camera Z > 0 appears at
//   (W/2 + (X - camera X) * f / d,  H/2 - (Y - camera Y) * f / d)
// on a screen of W x H pixels (W/2 and H/2 integer divisions), f the focal length (transform
// property 0, 2000 until set). Objects are drawn when 0 < d <= range (and, for cameras that hide
// near objects, d > the hidden distance).
//
// A camera belongs to at most one scene and may be added to several screens; Update() redraws each
// of those screens before it returns.
#include <map>
#include <vector>

#include "Zenfold/VxTypes.h"

namespace Zenfold {

class VxControl;
class VxScene;
class VxScreen;

class VxCamera {
public:
    static constexpr int FocalLengthProperty = 0;
    static constexpr double DefaultFocalLength = 2000.0;

    VxCamera() = default;
    VxCamera(const VxCamera&) = delete;
    VxCamera& operator=(const VxCamera&) = delete;
    virtual ~VxCamera();

    // look and up of zero length stand for the default orientation (look +Z, up +Y). projectionMode
    // is kept and reported (1 = perspective; the only projection drawn). farRange: see SetRange.
    // A null control throws ArgumentNullException("control").
    void Init(VxControl* control, const Vx3DPoint& pos, const Vx3DPoint& look, const Vx3DPoint& up, int projectionMode,
              unsigned int farRange);

    Vx3DPoint GetPos() const { return m_pos; }
    void SetPos(const Vx3DPoint& pos) { m_pos = pos; }

    // look: the viewing direction; up: the up direction; third: up x look, the screen's right.
    // All unit length. The picture is always drawn looking along +Z with +Y up; other directions
    // are kept and reported only.
    void GetCameraDirection(Vx3DPoint& look, Vx3DPoint& up, Vx3DPoint& third) const;
    void SetCameraDirection(const Vx3DPoint& look, const Vx3DPoint& up);

    // Objects deeper than farRange (d > farRange) are not drawn.
    void SetRange(unsigned int farRange) { m_range = farRange; }
    unsigned int GetRange() const { return m_range; }

    // Key 0 is the focal length (finite and > 0, else ArgumentOutOfRangeException("value")); other
    // keys are kept and returned as given. An unknown key reads 0, key 0 reads 2000 until set.
    void SetTransProperty(int key, double value);
    double GetTransProperty(int key) const;
    double GetFocalLength() const { return m_focalLength; }
    int GetProjectionMode() const { return m_projectionMode; }

    // Objects at d <= this distance are not drawn (0 for a plain camera).
    virtual double GetNearCullDistance() const { return 0.0; }

    // Redraws every screen this camera is added to; the frames are on the windows when it returns.
    void Update();

    // Leaves its scene and its screens. Idempotent; the destructor calls it.
    void Dispose();
    bool IsDisposed() const { return m_disposed; }

    VxScene* GetScene() const { return m_scene; }
    const std::vector<VxScreen*>& GetScreens() const { return m_screens; }

private:
    friend class VxScene;
    friend class VxScreen;

    Vx3DPoint m_pos;
    Vx3DPoint m_look{0, 0, 1};
    Vx3DPoint m_up{0, 1, 0};
    unsigned int m_range = 0;
    double m_focalLength = DefaultFocalLength;
    std::map<int, double> m_properties;
    int m_projectionMode = 1;
    bool m_disposed = false;
    VxScene* m_scene = nullptr;
    std::vector<VxScreen*> m_screens;
};

}  // namespace Zenfold
