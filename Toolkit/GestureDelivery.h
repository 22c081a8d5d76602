#pragma once
// The system side of the gesture functions (Gesture.h): opens gesture-information handles and
// delivers WM_GESTURE / WM_GESTURENOTIFY messages to registered windows. The toolkit's input feeds it
// from Qt's touch and touchpad events; tests may call it to stand in for the system.
#include <cstdint>

#include "Toolkit/Gesture.h"

namespace Toolkit {

class GestureDelivery {
public:
    // A handle to a copy of the record (cbSize set), open until CloseGestureInfoHandle.
    static HGESTUREINFO OpenHandle(const GESTUREINFO& info);
    static bool IsHandleOpen(HGESTUREINFO handle);
    static int OpenHandleCount();

    // Whether the window called SetGestureConfig successfully, and whether it wants the gesture.
    static bool IsRegistered(WindowHandle window);
    static bool IsWanted(WindowHandle window, std::uint32_t gestureId);

    // The start of a gesture at the screen location over `target`: sends WM_GESTURENOTIFY (LParam =
    // the address of a GESTURENOTIFYSTRUCT) to the target and then its parents, until one is
    // registered after its answer. Returns that control, or null when no window takes part.
    static Control* Notify(Control& target, POINTS location, std::uint32_t instanceId);

    // Sends WM_GESTURE with a new handle for the record to the first control at or above `target`
    // that wants the gesture (hwndTarget = target). A handle the window leaves open is closed
    // afterwards, as default processing would. Returns false when no control wants it.
    static bool Deliver(Control& target, const GESTUREINFO& info);
};

}  // namespace Toolkit
