#pragma once
// A flat rectangle standing in the scene, parallel to the screen, painted by its owner.
//
// The owner keeps the object (by value or unique_ptr; it never moves) and adds it to a scene; the scene
// only refers to it. Disposing or destroying the object takes it out of its scene, so owners may drop
// objects in any order relative to the scene. Position, size and visibility changes reach the scene's
// depth index at once: the screen walks only the depth range the camera shows, so objects far away
// cost nothing per frame.
#include <any>
#include <cstdint>

#include "Zenfold/DrawManagers.h"
#include "Zenfold/VxTypes.h"

namespace Zenfold {

class VxControl;
class VxScene;

// What the owner promises about what its prepare-draw callback paints, every frame, relative to the
// object's projected rectangle. The screen uses it to skip the callbacks of objects that nearer
// content hides: an object that paints inside its rectangle only and whose rectangle nearer opaque
// pictures cover wholly is not asked to draw at all.
//
// "Inside" includes the pixel column just right of the rectangle and the pixel row just below it:
// one-pixel lines drawn along the right and bottom edges (end points included) land there.
enum class VxPaintHint : std::uint8_t {
    None,          // no promise (the default): always asked
    InsideBounds,  // paints nothing outside its projected rectangle (and its right and bottom edge lines)
    FillsBounds,   // InsideBounds, and covers the whole rectangle with opaque pixels
};

class VxObjectBase {
public:
    VxObjectBase() = default;
    VxObjectBase(const VxObjectBase&) = delete;
    VxObjectBase& operator=(const VxObjectBase&) = delete;
    virtual ~VxObjectBase();

    // centre: the rectangle's centre in world units; size: its width and height; visible: 0 or 1
    // (any non-zero value counts as 1); userData: whatever the owner wants back (usually itself);
    // index: the owner's number for the object (by convention the scene's object count). A null
    // control throws ArgumentNullException("control"); a disposed object throws ObjectDisposedException.
    // Calling Init again re-initialises position, size, visibility, user data and index.
    void Init(VxControl* control, const Vx3DPoint& centre, const VxSize3D& size, int visible, std::any userData,
              int index);

    Vx3DPoint GetPos() const { return m_pos; }
    void SetPos(const Vx3DPoint& pos);
    VxSize3D GetSize() const { return m_size; }
    void SetSize(const VxSize3D& size);
    int GetVisible() const { return m_visible ? 1 : 0; }
    void SetVisible(int visible);

    const std::any& GetUserData() const { return m_userData; }
    // The user data as T, or T{} when it holds something else (e.g. GetUserDataAs<MyItem*>()).
    template <typename T>
    T GetUserDataAs() const {
        if (const T* p = std::any_cast<T>(&m_userData)) return *p;
        return T{};
    }
    int GetIndex() const { return m_index; }

    // See VxPaintHint. A broken FillsBounds promise (a translucent or missing picture) costs time, never
    // pixels: the objects it was taken to hide are then asked after all, after the others. The screen
    // reads the hint once a frame, before any callback; derived objects whose promise changes with
    // their state (VxCommonObject's PaintHintCallBackDelegate) answer it then.
    virtual VxPaintHint GetPaintHint() const { return m_paintHint; }
    void SetPaintHint(VxPaintHint hint) { m_paintHint = hint; }

    // The scene the object was added to, or null.
    VxScene* GetScene() const { return m_scene; }

    // Leaves the scene and drops the user data. Idempotent; the destructor calls it.
    void Dispose();
    bool IsDisposed() const { return m_disposed; }

    // Called by the screen while it draws, far to near, only for objects that pass the culling.
    // The base draws nothing and hits nothing.
    virtual AbstractDrawManagerCollection PrepareDraw(PrepareDrawCallBackArgs& args);
    virtual bool HitTest(HitTestCallBackArgs& args);

    // Bookkeeping of the owning scene (read by the screen's compositor).
    std::uint64_t SceneSequence() const { return m_sequence; }  // order of addition to the scene
    double IndexedDepth() const { return m_indexedZ; }           // Z under which the scene indexed it
    bool IsDepthIndexed() const { return m_depthIndexed; }

private:
    friend class VxScene;
    friend class VxObjectList;

    Vx3DPoint m_pos;
    VxSize3D m_size;
    bool m_visible = true;
    std::any m_userData;
    int m_index = 0;
    bool m_disposed = false;
    VxPaintHint m_paintHint = VxPaintHint::None;

    VxScene* m_scene = nullptr;
    std::size_t m_listSlot = 0;   // position in the scene's insertion-order list
    std::uint64_t m_sequence = 0;
    double m_indexedZ = 0;
    bool m_depthIndexed = false;
};

}  // namespace Zenfold
