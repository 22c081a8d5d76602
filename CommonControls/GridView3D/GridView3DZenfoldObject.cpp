/*
 * Creates, positions and releases the one renderer object that each scene adapter owns.
 * CreateZenfoldObject builds a new VxCommonObject, wires its draw and hit-test callbacks, and adds
 * it to the scene, while m_object keeps ownership. The accessors forward to that object and fall
 * back to fixed defaults when it is absent.
 */
#include "CommonControls/GridView3D/GridView3DZenfoldObject.h"

#include "CommonControls/GridView3D/GridView3D.h"
#include "CommonControls/GridView3D/ZenfoldHelper.h"
#include "Toolkit/Exceptions.h"

namespace CommonControls {

void GridView3DZenfoldObject::CreateZenfoldObject(Zenfold::VxScene* scene, std::any userData,
                                                  const Toolkit::Point3D& position, const Toolkit::Size3D& size,
                                                  Zenfold::PrepareDrawCallBack prepareDraw,
                                                  Zenfold::HitTestCallBack hitTest) {
    // The null check comes before the reset, so a failed Create leaves any previous object in
    // place.
    if (!scene) throw Toolkit::ObjectDisposedException("GridView3D");
    // The old object is released before the new one is built, so a repeated Create never leaves
    // two objects in the scene.
    m_object.reset();
    auto object = std::make_unique<Zenfold::VxCommonObject>();
    object->Init(GridView3D::VxControl(), ZenfoldHelper::ConvertToVx3DPoint(position),
                 ZenfoldHelper::ConvertToVxSize3D(size), 1, std::move(userData), scene->GetObjectList().GetCount());
    object->PrepareDrawCallBackDelegate = std::move(prepareDraw);
    // Without a hit test, a callback that always returns false is installed, so the object can
    // never be picked.
    object->HitTestCallBackDelegate =
        hitTest ? std::move(hitTest) : Zenfold::HitTestCallBack([](Zenfold::HitTestCallBackArgs&) { return false; });
    // The scene receives only a raw pointer; ownership moves to m_object after the add.
    scene->AddObject(object.get());
    m_object = std::move(object);
}

Toolkit::Point3D GridView3DZenfoldObject::Position() const {
    // Without an object the position reads as the origin.
    return m_object ? ZenfoldHelper::ConvertToPoint3D(m_object->GetPos()) : Toolkit::Point3D{0, 0, 0};
}

void GridView3DZenfoldObject::SetPosition(const Toolkit::Point3D& value) {
    if (m_object) m_object->SetPos(ZenfoldHelper::ConvertToVx3DPoint(value));
}

Toolkit::Size3D GridView3DZenfoldObject::Size() const {
    return m_object ? ZenfoldHelper::ConvertToSize3D(m_object->GetSize()) : Toolkit::Size3D();
}

void GridView3DZenfoldObject::SetSize(const Toolkit::Size3D& value) {
    if (m_object) m_object->SetSize(ZenfoldHelper::ConvertToVxSize3D(value));
}

// Without an object the visibility reads as false; otherwise any non-zero renderer flag counts as
// visible.
bool GridView3DZenfoldObject::Visible() const { return m_object && m_object->GetVisible() != 0; }

void GridView3DZenfoldObject::SetVisible(bool value) {
    if (m_object) m_object->SetVisible(value ? 1 : 0);
}

}  // namespace CommonControls
