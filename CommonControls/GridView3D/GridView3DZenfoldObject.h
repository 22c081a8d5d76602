#pragma once
// What the scene adapters (table, item, key cursor, group separator) share: the one renderer object
// each owns, put into the view's scene by CreateZenfoldObject and released by ReleaseZenfoldObject,
// and the forwarding of its position, size and visibility. Without an object (before Create, after
// Dispose) the position reads as the origin, the size as 0 x 0 and the visibility as false, and
// setting them does nothing.
#include <any>
#include <memory>

#include "Toolkit/Geometry3D.h"
#include "Zenfold/VxCommonObject.h"
#include "Zenfold/VxScene.h"

namespace CommonControls {

class GridView3DZenfoldObject {
public:
    // Null until Create and after Dispose.
    Zenfold::VxCommonObject* ZenfoldObject() const { return m_object.get(); }

    Toolkit::Point3D Position() const;
    void SetPosition(const Toolkit::Point3D& value);
    Toolkit::Size3D Size() const;
    void SetSize(const Toolkit::Size3D& value);
    bool Visible() const;
    void SetVisible(bool value);

protected:
    GridView3DZenfoldObject() = default;
    ~GridView3DZenfoldObject() = default;
    GridView3DZenfoldObject(const GridView3DZenfoldObject&) = delete;
    GridView3DZenfoldObject& operator=(const GridView3DZenfoldObject&) = delete;

    // Replaces the object by a new visible one in scene, added last. userData is the adapter as its
    // own type (what a pick hands back); without a hit test the object is never picked. A null scene
    // (the view is disposed) throws ObjectDisposedException("GridView3D").
    void CreateZenfoldObject(Zenfold::VxScene* scene, std::any userData, const Toolkit::Point3D& position,
                             const Toolkit::Size3D& size, Zenfold::PrepareDrawCallBack prepareDraw,
                             Zenfold::HitTestCallBack hitTest = nullptr);
    void ReleaseZenfoldObject() { m_object.reset(); }

private:
    std::unique_ptr<Zenfold::VxCommonObject> m_object;
};

}  // namespace CommonControls
