/*
 * Keeps the renderer's camera behind a unique_ptr and forwards each property to it through the
 * ZenfoldHelper conversions. Every accessor except Update and Dispose goes through Require, so any
 * use after Dispose throws ObjectDisposedException. The far plane is the one value also held here,
 * because the renderer only takes a whole unsigned range.
 */
#include "CommonControls/GridView3D/ViewCamera.h"

#include "CommonControls/GridView3D/GridView3D.h"
#include "CommonControls/GridView3D/ZenfoldHelper.h"
#include "Toolkit/Exceptions.h"

namespace CommonControls {

namespace {
// NaN, zero and negatives give 0, values from 2^32-1 up saturate, and the rest lose their
// fraction: 40000.7 becomes 40000.
unsigned int ToRange(double value) {
    if (!(value > 0)) return 0;
    if (value >= 4294967295.0) return 4294967295u;
    return static_cast<unsigned int>(value);
}
}  // namespace

ViewCamera::ViewCamera(GridView3D& gridView)
    : m_vxCamera(std::make_unique<Zenfold::VxNearObjectHiidenCamera>()), m_gridView(&gridView) {
    m_vxCamera->Init(GridView3D::VxControl(), ZenfoldHelper::ConvertToVx3DPoint(DefaultPosition),
                     ZenfoldHelper::ConvertToVx3DPoint(DefaultLookDirection),
                     ZenfoldHelper::ConvertToVx3DPoint(DefaultUpDirection), 1, ToRange(DefaultFarPlaneDistance));
    m_vxCamera->SetTransProperty(Zenfold::VxCamera::FocalLengthProperty, DefaultFocalLength);
    m_vxCamera->SetObjectHiddenDistance(DefaultNearPlaneDistance);
    // Hiding is switched on only for a positive distance, the same rule SetNearPlaneDistance
    // keeps; with the default of 0 it stays off.
    m_vxCamera->SetObjectHidden(DefaultNearPlaneDistance > 0);
    m_farPlaneDistance = DefaultFarPlaneDistance;
}

ViewCamera::~ViewCamera() { Dispose(); }

static Zenfold::VxNearObjectHiidenCamera& Require(const std::unique_ptr<Zenfold::VxNearObjectHiidenCamera>& c) {
    if (!c) throw Toolkit::ObjectDisposedException("ViewCamera");
    return *c;
}

Toolkit::Point3D ViewCamera::Position() const { return ZenfoldHelper::ConvertToPoint3D(Require(m_vxCamera).GetPos()); }

void ViewCamera::SetPosition(const Toolkit::Point3D& value) {
    Require(m_vxCamera).SetPos(ZenfoldHelper::ConvertToVx3DPoint(value));
}

Toolkit::Vector3D ViewCamera::LookDirection() const {
    Zenfold::Vx3DPoint look, up, third;
    Require(m_vxCamera).GetCameraDirection(look, up, third);
    return ZenfoldHelper::ConvertToVector3D(look);
}

void ViewCamera::SetLookDirection(const Toolkit::Vector3D& value) {
    Zenfold::Vx3DPoint look, up, third;
    Require(m_vxCamera).GetCameraDirection(look, up, third);
    // The current up vector is read first and passed back, so only the look direction changes;
    // SetUpDirection does the reverse and keeps the look vector.
    m_vxCamera->SetCameraDirection(ZenfoldHelper::ConvertToVx3DPoint(value), up);
}

Toolkit::Vector3D ViewCamera::UpDirection() const {
    Zenfold::Vx3DPoint look, up, third;
    Require(m_vxCamera).GetCameraDirection(look, up, third);
    return ZenfoldHelper::ConvertToVector3D(up);
}

void ViewCamera::SetUpDirection(const Toolkit::Vector3D& value) {
    Zenfold::Vx3DPoint look, up, third;
    Require(m_vxCamera).GetCameraDirection(look, up, third);
    m_vxCamera->SetCameraDirection(look, ZenfoldHelper::ConvertToVx3DPoint(value));
}

double ViewCamera::NearPlaneDistance() const { return Require(m_vxCamera).GetObjectHiddenDistance(); }

void ViewCamera::SetNearPlaneDistance(double value) {
    Require(m_vxCamera).SetObjectHiddenDistance(value);
    m_vxCamera->SetObjectHidden(value > 0);
}

void ViewCamera::SetFarPlaneDistance(double value) {
    // The renderer is set before the field, so a disposed camera throws without changing the
    // stored value.
    Require(m_vxCamera).SetRange(ToRange(value));
    m_farPlaneDistance = value;
}

double ViewCamera::FocalLength() const {
    return Require(m_vxCamera).GetTransProperty(Zenfold::VxCamera::FocalLengthProperty);
}

void ViewCamera::SetFocalLength(double value) {
    Require(m_vxCamera).SetTransProperty(Zenfold::VxCamera::FocalLengthProperty, value);
}

void ViewCamera::Update() {
    // The count rises even after Dispose, when no frame is drawn.
    ++m_updateCount;
    if (m_vxCamera) m_vxCamera->Update();
}

void ViewCamera::Dispose() {
    // A second Dispose, such as the destructor's call after an explicit one, does nothing.
    if (!m_vxCamera) return;
    m_vxCamera->Dispose();
    m_vxCamera.reset();
}

}  // namespace CommonControls
