/*
 * The system side of gesture delivery. Handle and registration queries forward to
 * Internal::GestureTables, the tables Gesture.cpp also reads, so a handle opened here is one
 * GetGestureInfo accepts. Notify walks up from the target offering WM_GESTURENOTIFY. Deliver walks
 * up to the first control that wants the gesture ID and sends WM_GESTURE with a fresh handle.
 */
#include "Toolkit/GestureDelivery.h"

#include "Toolkit/Internal/GestureTables.h"

namespace Toolkit {

HGESTUREINFO GestureDelivery::OpenHandle(const GESTUREINFO& info) { return Internal::GestureTables::Open(info); }

bool GestureDelivery::IsHandleOpen(HGESTUREINFO handle) { return Internal::GestureTables::IsOpen(handle); }

int GestureDelivery::OpenHandleCount() { return Internal::GestureTables::OpenCount(); }

bool GestureDelivery::IsRegistered(WindowHandle window) { return Internal::GestureTables::IsRegistered(window); }

bool GestureDelivery::IsWanted(WindowHandle window, std::uint32_t gestureId) {
    return Internal::GestureTables::IsWanted(window, gestureId);
}

Control* GestureDelivery::Notify(Control& target, POINTS location, std::uint32_t instanceId) {
    if (target.IsDisposed()) return nullptr;
    GESTURENOTIFYSTRUCT notify{};
    notify.cbSize = sizeof(GESTURENOTIFYSTRUCT);
    notify.hwndTarget = target.Handle();
    notify.ptsLocation = location;
    notify.dwInstanceID = instanceId;
    for (Control* c = &target; c; c = c->Parent()) {
        // The answer may dispose the window; only its handle is kept across the call.
        const WindowHandle handle = c->Handle();
        c->SendMessage(WM_GESTURENOTIFY, 0, std::intptr_t(&notify));
        // The handle is looked up again because the answer may have disposed the control; a
        // disposed window ends the whole walk with null instead of moving on to its parents.
        Control* still = Control::FromHandle(handle);
        if (!still) return nullptr;
        if (IsRegistered(handle)) return still;
    }
    return nullptr;
}

bool GestureDelivery::Deliver(Control& target, const GESTUREINFO& info) {
    if (target.IsDisposed()) return false;
    Control* receiver = nullptr;
    // Controls without a created handle are skipped, since registration and wanted gestures are
    // keyed by window handle.
    for (Control* c = &target; c; c = c->Parent()) {
        if (c->IsHandleCreated() && IsWanted(c->Handle(), info.dwID)) {
            receiver = c;
            break;
        }
    }
    if (!receiver) return false;
    GESTUREINFO record = info;
    record.cbSize = sizeof(GESTUREINFO);
    // hwndTarget names the control the gesture happened over, which may be a child of the
    // receiver.
    record.hwndTarget = target.Handle();
    const HGESTUREINFO handle = OpenHandle(record);
    struct CloseLeftOpen {
        HGESTUREINFO handle;
        // Runs when SendMessage returns or throws, so no handle outlives the delivery; the result
        // of closing a handle the window already closed is ignored.
        ~CloseLeftOpen() { Internal::GestureTables::Close(handle); }
    } closer{handle};
    receiver->SendMessage(WM_GESTURE, 0, handle);
    return true;
}

}  // namespace Toolkit
