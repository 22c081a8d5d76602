#pragma once
// The objects of a scene in the order they were added (what VxScene::GetObjectList() returns).
// Removing objects is cheap: slots are emptied and the list is compacted on the next indexed read.
#include <cstddef>
#include <vector>

namespace Zenfold {

class VxObjectBase;
class VxScene;

class VxObjectList {
public:
    VxObjectList(const VxObjectList&) = delete;
    VxObjectList& operator=(const VxObjectList&) = delete;

    // The number of objects in the scene.
    int GetCount() const { return static_cast<int>(m_live); }
    // The i-th object in order of addition; ArgumentOutOfRangeException("index") outside 0..count-1.
    VxObjectBase* GetAt(int index) const;
    VxScene* GetScene() const { return m_scene; }

    // Calls f(VxObjectBase*) for each object in order of addition. f must not change the scene.
    template <typename F>
    void ForEach(F&& f) const {
        for (VxObjectBase* o : m_slots)
            if (o) f(o);
    }

private:
    friend class VxScene;
    explicit VxObjectList(VxScene* scene) : m_scene(scene) {}
    void Compact() const;

    VxScene* m_scene;
    mutable std::vector<VxObjectBase*> m_slots;  // null = removed
    std::size_t m_live = 0;
};

}  // namespace Zenfold
