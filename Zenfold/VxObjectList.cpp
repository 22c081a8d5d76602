/*
 * Reads a scene's objects by position in order of addition, from a slot array in which removed
 * objects leave nulls.
 */
#include "Zenfold/VxObjectList.h"

#include "Toolkit/Exceptions.h"
#include "Zenfold/VxObjectBase.h"

namespace Zenfold {

VxObjectBase* VxObjectList::GetAt(int index) const {
    if (index < 0 || std::size_t(index) >= m_live) throw Toolkit::ArgumentOutOfRangeException("index");
    // Null slots would shift positions, so an indexed read compacts first. The slot count equals
    // m_live only when no slot is empty.
    if (m_slots.size() != m_live) Compact();
    return m_slots[std::size_t(index)];
}

// Moves the live pointers left, keeping their order, and rewrites each object's m_listSlot so
// RemoveObject still finds it.
void VxObjectList::Compact() const {
    std::size_t w = 0;
    for (std::size_t r = 0; r < m_slots.size(); ++r) {
        VxObjectBase* o = m_slots[r];
        if (!o) continue;
        o->m_listSlot = w;
        m_slots[w++] = o;
    }
    m_slots.resize(w);
}

}  // namespace Zenfold
