/*
 * Keeps a scene's cameras and objects, and mirrors every visible object whose Z compares equal to
 * itself in a std::set ordered by DepthOrder. AddObject appends the object to the insertion-order
 * list and indexes it. Object setters come back through ObjectChanged, which erases the object and
 * reinserts it under its new Z. Each index change bumps a version, which SettledDepthIndex
 * compares to decide when to flatten the set into a vector.
 */
#include "Zenfold/VxScene.h"

#include <algorithm>

#include "Toolkit/Exceptions.h"
#include "Zenfold/VxCamera.h"
#include "Zenfold/VxObjectBase.h"
#include "Zenfold/VxScreen.h"

namespace Zenfold {

// Among equal Z, the larger sequence (added later) sorts first, that is nearer. For example, A
// with sequence 1 and B with sequence 2, both at Z 5, sort as B then A, so a far-to-near walk
// paints A first.
bool VxScene::DepthOrder::operator()(const VxObjectBase* a, const VxObjectBase* b) const {
    if (a->IndexedDepth() != b->IndexedDepth()) return a->IndexedDepth() < b->IndexedDepth();
    return a->SceneSequence() > b->SceneSequence();
}

// These mixed forms let lower_bound and upper_bound search by a bare Z without an object in hand.
bool VxScene::DepthOrder::operator()(const VxObjectBase* a, double z) const { return a->IndexedDepth() < z; }

bool VxScene::DepthOrder::operator()(double z, const VxObjectBase* b) const { return z < b->IndexedDepth(); }

VxScene::VxScene() = default;

VxScene::~VxScene() { Dispose(); }

void VxScene::Init(VxControl* control) {
    if (!control) throw Toolkit::ArgumentNullException("control");
    m_control = control;
}

void VxScene::AddCamera(VxCamera* camera) {
    if (!camera) throw Toolkit::ArgumentNullException("camera");
    if (m_disposed) throw Toolkit::ObjectDisposedException("VxScene");
    if (camera->m_scene == this) return;
    // The camera is detached from its old scene first, so that its m_scene and both scenes' lists
    // agree.
    if (camera->m_scene) camera->m_scene->RemoveCamera(camera);
    camera->m_scene = this;
    m_cameras.push_back(camera);
}

void VxScene::RemoveCamera(VxCamera* camera) {
    if (!camera || camera->m_scene != this) return;
    camera->m_scene = nullptr;
    m_cameras.erase(std::remove(m_cameras.begin(), m_cameras.end(), camera), m_cameras.end());
}

void VxScene::AddObject(VxObjectBase* object) {
    if (!object) throw Toolkit::ArgumentNullException("object");
    if (object->IsDisposed()) throw Toolkit::ObjectDisposedException("VxObjectBase");
    if (m_disposed) throw Toolkit::ObjectDisposedException("VxScene");
    if (object->m_scene == this) return;
    if (object->m_scene) object->m_scene->RemoveObject(object);
    object->m_scene = this;
    // Sequences start at 1 and only grow, so an object that is removed and added again counts as
    // the newest among equal depths.
    object->m_sequence = m_nextSequence++;
    // Recording the slot lets RemoveObject empty it directly, without searching the list.
    object->m_listSlot = m_objects.m_slots.size();
    m_objects.m_slots.push_back(object);
    ++m_objects.m_live;
    Reindex(object);
}

void VxScene::RemoveObject(VxObjectBase* object) {
    if (!object || object->m_scene != this) return;
    Unindex(object);
    // The slot is nulled rather than erased, so the other objects' m_listSlot values stay right.
    m_objects.m_slots[object->m_listSlot] = nullptr;
    --m_objects.m_live;
    object->m_scene = nullptr;
    ++m_removals;
    // Compact once half the slots are empty: removing every object one by one stays linear.
    if (m_objects.m_slots.size() > 32 && m_objects.m_live * 2 < m_objects.m_slots.size()) m_objects.Compact();
}

void VxScene::RemoveAllObjects() {
    for (VxObjectBase* o : m_objects.m_slots) {
        if (!o) continue;
        o->m_scene = nullptr;
        // The whole index is cleared below, so the flags are reset here instead of calling Unindex
        // for each object.
        o->m_depthIndexed = false;
    }
    m_objects.m_slots.clear();
    m_objects.m_live = 0;
    m_depthIndex.clear();
    IndexChanged();
    ++m_removals;
}

const std::vector<VxObjectBase*>* VxScene::SettledDepthIndex() {
    if (m_settledIndexValid) return &m_settledIndex;
    // The first call after a change only records the version and returns null. A second call with
    // no change in between builds the flat copy. For example, with version 7 unseen the call
    // returns null; if the next call still finds 7, it copies. A scene that changes every frame
    // therefore never pays for the copy.
    if (m_indexVersionSeen != m_indexVersion) {
        m_indexVersionSeen = m_indexVersion;
        return nullptr;
    }
    m_settledIndex.assign(m_depthIndex.begin(), m_depthIndex.end());
    m_settledIndexValid = true;
    return &m_settledIndex;
}

void VxScene::IndexChanged() {
    ++m_indexVersion;
    m_settledIndexValid = false;
}

void VxScene::Update() {
    // Collects the distinct screens of all cameras, so a screen showing two of this scene's
    // cameras is redrawn once.
    std::vector<VxScreen*> screens;
    for (VxCamera* camera : m_cameras)
        for (VxScreen* screen : camera->m_screens)
            if (std::find(screens.begin(), screens.end(), screen) == screens.end()) screens.push_back(screen);
    for (VxScreen* screen : screens) screen->ReDraw();
}

void VxScene::Dispose() {
    if (m_disposed) return;
    RemoveAllObjects();
    // Cameras are only detached from the scene; their links to screens stay.
    for (VxCamera* camera : m_cameras) camera->m_scene = nullptr;
    m_cameras.clear();
    m_disposed = true;
}

void VxScene::ObjectChanged(VxObjectBase* object) {
    Unindex(object);
    Reindex(object);
}

void VxScene::Unindex(VxObjectBase* object) {
    if (!object->m_depthIndexed) return;
    // The set compares by m_indexedZ, not m_pos, because SetPos has already changed m_pos.m_dZ by
    // the time this runs.
    m_depthIndex.erase(object);  // found by the key it was indexed under
    object->m_depthIndexed = false;
    IndexChanged();
}

void VxScene::Reindex(VxObjectBase* object) {
    // Only visible objects with a usable depth are indexed: the rest can never be drawn or picked.
    if (!object->m_visible || !(object->m_pos.m_dZ == object->m_pos.m_dZ)) return;
    // The key is stored apart from m_pos, so Unindex can still find the entry after the position
    // changes.
    object->m_indexedZ = object->m_pos.m_dZ;
    m_depthIndex.insert(object);
    object->m_depthIndexed = true;
    IndexChanged();
}

}  // namespace Zenfold
