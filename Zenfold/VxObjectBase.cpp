/*
 * Keeps an object's own state and tells its scene when the depth index has to follow. Init, a
 * change of Z in SetPos and a change of visibility all call the scene's ObjectChanged, which takes
 * the object out of the index and puts it back under its new key. Dispose takes the object out of
 * its scene only once, and the destructor relies on that.
 */
#include "Zenfold/VxObjectBase.h"

#include "Toolkit/Exceptions.h"
#include "Zenfold/VxScene.h"

namespace Zenfold {

VxObjectBase::~VxObjectBase() { Dispose(); }

void VxObjectBase::Init(VxControl* control, const Vx3DPoint& centre, const VxSize3D& size, int visible,
                        std::any userData, int index) {
    if (m_disposed) throw Toolkit::ObjectDisposedException("VxObjectBase");
    if (!control) throw Toolkit::ArgumentNullException("control");
    m_pos = centre;
    m_size = size;
    m_visible = visible != 0;
    m_userData = std::move(userData);
    m_index = index;
    // Calling Init again on an object already in a scene re-keys it, since Z and visibility may
    // both have changed.
    if (m_scene) m_scene->ObjectChanged(this);
}

void VxObjectBase::SetPos(const Vx3DPoint& pos) {
    if (pos == m_pos) return;
    // Only Z is part of the index key, so a move in X or Y alone does not reach the scene. m_pos
    // is written first because Reindex reads the new Z from it.
    bool depthChanged = pos.m_dZ != m_pos.m_dZ;
    m_pos = pos;
    if (depthChanged && m_scene) m_scene->ObjectChanged(this);
}

// Size is not part of the depth key, so the scene is not told.
void VxObjectBase::SetSize(const VxSize3D& size) { m_size = size; }

void VxObjectBase::SetVisible(int visible) {
    bool v = visible != 0;
    if (v == m_visible) return;
    m_visible = v;
    if (m_scene) m_scene->ObjectChanged(this);
}

void VxObjectBase::Dispose() {
    if (m_disposed) return;
    m_disposed = true;
    if (m_scene) m_scene->RemoveObject(this);
    m_userData.reset();
}

AbstractDrawManagerCollection VxObjectBase::PrepareDraw(PrepareDrawCallBackArgs&) { return {}; }

bool VxObjectBase::HitTest(HitTestCallBackArgs&) { return false; }

}  // namespace Zenfold
