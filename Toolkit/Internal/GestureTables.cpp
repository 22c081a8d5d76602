/*
 * Keeps two process-wide tables behind one mutex: gesture-information records keyed by handles
 * that Open gives out, and each window's wanted-gesture set that Configure creates. Open stores a
 * copy of a record under a fresh handle, Read copies it back out, Close drops it, and IsOpen and
 * OpenCount inspect the table. Configure first erases sets for windows that Control::FromHandle no
 * longer resolves, then updates the set that IsWanted consults. A window counts as registered only
 * after its first Configure call.
 */
#include "Toolkit/Internal/GestureTables.h"

#include <array>
#include <mutex>
#include <unordered_map>

namespace Toolkit::Internal {

namespace {

// Wanted flags indexed by gesture id (GID_ZOOM .. GID_PRESSANDTAP used).
using WantedSet = std::array<bool, GID_PRESSANDTAP + 1>;

// All state lives in one function-local static that is built on first use, and every accessor
// takes the mutex before it touches either map.
struct Tables {
    std::mutex mutex;
    std::unordered_map<HGESTUREINFO, GESTUREINFO> open;
    // This is the next handle to give out. Open advances it by 8, so the first handles are
    // 0x10000, 0x10008 and 0x10010.
    HGESTUREINFO nextHandle = 0x10000;
    std::unordered_map<WindowHandle, WantedSet> configs;
};

Tables& State() {
    static Tables tables;
    return tables;
}

WantedSet PlatformDefaults() {
    WantedSet set{};
    // Every id from GID_ZOOM through GID_PRESSANDTAP starts wanted except GID_ROTATE. Any index
    // below GID_ZOOM stays false from the value-initialised array.
    for (std::uint32_t id = GID_ZOOM; id <= GID_PRESSANDTAP; ++id) set[id] = id != GID_ROTATE;
    return set;
}

}  // namespace

HGESTUREINFO GestureTables::Open(const GESTUREINFO& info) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    // Handles are never reused, so a stale copy of a closed one stays invalid.
    const HGESTUREINFO handle = s.nextHandle;
    s.nextHandle += 8;
    GESTUREINFO stored = info;
    // cbSize is forced to the structure's own size whatever the caller passed, so Read always
    // hands back a record with the size set.
    stored.cbSize = sizeof(GESTUREINFO);
    s.open.emplace(handle, stored);
    return handle;
}

bool GestureTables::Read(HGESTUREINFO handle, GESTUREINFO& info) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    auto it = s.open.find(handle);
    if (it == s.open.end()) return false;
    info = it->second;
    return true;
}

bool GestureTables::Close(HGESTUREINFO handle) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    return s.open.erase(handle) > 0;
}

bool GestureTables::IsOpen(HGESTUREINFO handle) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    return s.open.count(handle) > 0;
}

int GestureTables::OpenCount() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    return int(s.open.size());
}

void GestureTables::Configure(WindowHandle window, const GESTURECONFIG* entries, std::uint32_t count) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    // Window handles are never reused either: drop the configurations of windows that are gone.
    for (auto it = s.configs.begin(); it != s.configs.end();) {
        // The window being configured is kept even if no Control resolves from it yet. Every other
        // entry whose handle resolves to no Control is erased.
        if (it->first != window && !Control::FromHandle(it->first)) it = s.configs.erase(it);
        else ++it;
    }
    // try_emplace builds the defaults only when the window has no set yet. Later calls change the
    // existing set in place.
    auto [it, inserted] = s.configs.try_emplace(window, PlatformDefaults());
    WantedSet& set = it->second;
    for (std::uint32_t i = 0; i < count; ++i) {
        const GESTURECONFIG& c = entries[i];
        // An entry with dwID 0 addresses the whole set. When both dwWant and dwBlock carry
        // GC_ALLGESTURES, want wins.
        if (c.dwID == 0) {
            // The whole set at once: GC_ALLGESTURES wanted or blocked.
            if (c.dwWant & GC_ALLGESTURES) set.fill(true);
            else if (c.dwBlock & GC_ALLGESTURES) set.fill(false);
            continue;
        }
        // For a single gesture only bit 0 of dwWant and dwBlock is looked at. Want wins over
        // block, and an entry with neither bit leaves the flag as it is. Indexing relies on the
        // caller's validation keeping dwID inside the set.
        if (c.dwWant & 1u) set[c.dwID] = true;
        else if (c.dwBlock & 1u) set[c.dwID] = false;
    }
}

bool GestureTables::IsRegistered(WindowHandle window) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    return s.configs.count(window) > 0;
}

bool GestureTables::IsWanted(WindowHandle window, std::uint32_t gestureId) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    auto it = s.configs.find(window);
    if (it == s.configs.end()) return false;
    // Begin and end pass for any registered window even if blocked. Ids past the array's end count
    // as not wanted rather than being read.
    if (gestureId == GID_BEGIN || gestureId == GID_END) return true;
    return gestureId < it->second.size() && it->second[gestureId];
}

}  // namespace Toolkit::Internal
