#pragma once
// Private to the toolkit: the process-wide state behind the gesture functions: the open
// gesture-information handles and each registered window's gesture configuration. Thread-safe.
#include <cstdint>

#include "Toolkit/Gesture.h"

namespace Toolkit::Internal {

class GestureTables {
public:
    static HGESTUREINFO Open(const GESTUREINFO& info);
    static bool Read(HGESTUREINFO handle, GESTUREINFO& info);
    static bool Close(HGESTUREINFO handle);
    static bool IsOpen(HGESTUREINFO handle);
    static int OpenCount();

    // Applies the entries (already validated) to the window's configuration, creating it from the
    // platform defaults (every gesture but rotation wanted) on the first call.
    static void Configure(WindowHandle window, const GESTURECONFIG* entries, std::uint32_t count);
    static bool IsRegistered(WindowHandle window);
    // GID_BEGIN and GID_END go to every registered window; the others when wanted.
    static bool IsWanted(WindowHandle window, std::uint32_t gestureId);
};

}  // namespace Toolkit::Internal
