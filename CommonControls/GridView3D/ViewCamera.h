#pragma once
// The grid view's camera: wraps the renderer's camera and speaks the 3D value types the grid view
// computes with. Only its position changes after construction; it looks along +Z with +Y up.
#include <cstdint>
#include <memory>

#include "Toolkit/Geometry3D.h"
#include "Toolkit/Object.h"
#include "Zenfold/VxNearObjectHiidenCamera.h"

namespace CommonControls {

class GridView3D;

class ViewCamera : public Toolkit::Object {
public:
    static constexpr Toolkit::Point3D DefaultPosition{0, 0, 0};
    static constexpr Toolkit::Vector3D DefaultLookDirection{0, 0, 0};
    static constexpr Toolkit::Vector3D DefaultUpDirection{0, 0, 0};
    static constexpr double DefaultNearPlaneDistance = 0.0;
    static constexpr double DefaultFarPlaneDistance = 40000.0;
    static constexpr double DefaultFocalLength = 2000.0;

    explicit ViewCamera(GridView3D& gridView);
    ~ViewCamera() override;
    ViewCamera(const ViewCamera&) = delete;
    ViewCamera& operator=(const ViewCamera&) = delete;

    // The renderer's camera, for adding it to the scene and the screen; null after Dispose.
    Zenfold::VxNearObjectHiidenCamera* VxCamera() const { return m_vxCamera.get(); }

    Toolkit::Point3D Position() const;
    void SetPosition(const Toolkit::Point3D& value);
    Toolkit::Vector3D LookDirection() const;
    void SetLookDirection(const Toolkit::Vector3D& value);
    Toolkit::Vector3D UpDirection() const;
    void SetUpDirection(const Toolkit::Vector3D& value);
    // Objects at or nearer than this distance are hidden; 0 switches hiding off.
    double NearPlaneDistance() const;
    void SetNearPlaneDistance(double value);
    // The renderer takes the whole part; the exact value is kept and read back.
    double FarPlaneDistance() const { return m_farPlaneDistance; }
    void SetFarPlaneDistance(double value);
    double FocalLength() const;
    void SetFocalLength(double value);

    // Redraws the scene with the current camera; the frame is on screen when it returns.
    void Update();
    // How many times Update was called: tells whether a frame came after some change.
    std::uint64_t UpdateCount() const { return m_updateCount; }
    void Dispose();

private:
    std::unique_ptr<Zenfold::VxNearObjectHiidenCamera> m_vxCamera;
    GridView3D* m_gridView;
    double m_farPlaneDistance = DefaultFarPlaneDistance;
    std::uint64_t m_updateCount = 0;
};

}  // namespace CommonControls
