#pragma once
// A 3D scene: the objects and the cameras that look at them.
//
// The scene refers to its objects and cameras; it owns neither. It keeps the visible objects in a
// depth index ordered by Z (ties: the object added later counts as nearer, so among equal depths the
// earlier-added object is painted first), so that drawing walks only the Z range a camera shows.
#include <cstdint>
#include <memory>
#include <set>
#include <vector>

#include "Zenfold/VxObjectList.h"

namespace Zenfold {

class VxCamera;
class VxControl;
class VxObjectBase;

class VxScene {
public:
    // Near-to-far order of the depth index: Z ascending, later-added first among equal Z.
    struct DepthOrder {
        using is_transparent = void;  // lower_bound(z) finds the first object at depth >= z
        bool operator()(const VxObjectBase* a, const VxObjectBase* b) const;
        bool operator()(const VxObjectBase* a, double z) const;
        bool operator()(double z, const VxObjectBase* b) const;
    };
    using DepthIndex = std::set<VxObjectBase*, DepthOrder>;

    VxScene();
    VxScene(const VxScene&) = delete;
    VxScene& operator=(const VxScene&) = delete;
    ~VxScene();

    // A null control throws ArgumentNullException("control").
    void Init(VxControl* control);

    // Adds a camera (null: ArgumentNullException("camera")). A camera belongs to one scene at a
    // time; adding it here takes it out of its previous scene. Adding it twice does nothing.
    void AddCamera(VxCamera* camera);
    void RemoveCamera(VxCamera* camera);
    const std::vector<VxCamera*>& GetCameras() const { return m_cameras; }

    // Adds an object (null: ArgumentNullException("object"); disposed: ObjectDisposedException).
    // An object belongs to one scene at a time; adding it twice does nothing.
    void AddObject(VxObjectBase* object);
    void RemoveObject(VxObjectBase* object);
    VxObjectList& GetObjectList() { return m_objects; }
    const VxObjectList& GetObjectList() const { return m_objects; }
    // Takes every object out of the scene (the owners still own and dispose them).
    void RemoveAllObjects();

    // Redraws, synchronously, every screen that shows one of this scene's cameras (each screen once).
    void Update();

    // Takes out all objects and cameras. Idempotent; the destructor calls it.
    void Dispose();
    bool IsDisposed() const { return m_disposed; }

    // The visible objects near to far (see DepthOrder). For the compositor.
    const DepthIndex& GetDepthIndex() const { return m_depthIndex; }
    // The same objects in the same order as a flat array, once the index has stayed the same since the
    // previous call (the camera moves over a still scene): walking it touches no tree nodes. Null while
    // the index changes from call to call; any change of the index drops it.
    const std::vector<VxObjectBase*>* SettledDepthIndex();
    // Counts changes of membership; the compositor checks it to notice objects removed mid-frame.
    std::uint64_t GetRemovalCount() const { return m_removals; }

private:
    friend class VxObjectBase;
    // Called by objects when Z or visibility changes.
    void ObjectChanged(VxObjectBase* object);
    void Unindex(VxObjectBase* object);
    void Reindex(VxObjectBase* object);
    void IndexChanged();

    VxControl* m_control = nullptr;
    VxObjectList m_objects{this};
    DepthIndex m_depthIndex;
    std::vector<VxCamera*> m_cameras;
    std::uint64_t m_nextSequence = 1;
    std::uint64_t m_removals = 0;
    std::uint64_t m_indexVersion = 0;               // counts changes of m_depthIndex
    std::uint64_t m_indexVersionSeen = ~std::uint64_t(0);
    std::vector<VxObjectBase*> m_settledIndex;
    bool m_settledIndexValid = false;
    bool m_disposed = false;
};

}  // namespace Zenfold
