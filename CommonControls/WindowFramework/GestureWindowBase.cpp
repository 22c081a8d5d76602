/*
 * Turns the window's gesture messages into calls of four virtual handlers. OnLoad registers zoom
 * and rotate through RegisterGestures. WndProc takes both gesture messages itself and hands their
 * info handle to DecodeGesture, which fetches the info, closes the handle on every exit and
 * dispatches by gesture id. The tablet status query is answered with the flick-disable flag, and
 * every other message goes to the base Form. Failing calls are written to the trace and never
 * raised to the caller.
 */
#include "CommonControls/WindowFramework/GestureWindowBase.h"

#include <exception>
#include <string>

#include "Toolkit/Gesture.h"
#include "Toolkit/Trace.h"

namespace CommonControls {

namespace {

// Writes one line of the form "×call:[detail]".
void TraceFailure(const char* call, const std::string& detail) {
    Toolkit::Trace::WriteLine(std::string("×") + call + ":[" + detail + "]");
}

// The detail is the last error code as decimal text, so this is called straight after the failing
// call.
void TraceLastError(const char* call) { TraceFailure(call, std::to_string(Toolkit::GetLastError())); }

}  // namespace

GestureWindowBase::GestureWindowBase() = default;

GestureWindowBase::~GestureWindowBase() { Dispose(); }

double GestureWindowBase::GID_ROTATE_ANGLE_FROM_ARGUMENT(std::int64_t arg) {
    // Scales 0..65535 to 0..4π, then shifts down by 2π. For example, 16384 gives about 3.1417 -
    // 6.2832 = -3.1415 (nearly -π), and 32768 gives about 0.
    return ((double(arg) / 65535.0) * 4.0 * 3.14159265) - 6.2831853;
}

void GestureWindowBase::OnLoad(Toolkit::EventArgs& e) {
    RegisterGestures();
    Toolkit::Form::OnLoad(e);
}

void GestureWindowBase::OnFormClosing(Toolkit::FormClosingEventArgs& e) { Toolkit::Form::OnFormClosing(e); }

void GestureWindowBase::RegisterGestures() {
    // Each entry enables only its own gesture. The count 2 passed below must match this array.
    const Toolkit::GESTURECONFIG configs[2] = {
        {Toolkit::GID_ZOOM, Toolkit::GC_ZOOM, 0},
        {Toolkit::GID_ROTATE, Toolkit::GC_ROTATE, 0},
    };
    // Both a false return and a thrown error are traced and swallowed, so a failed registration
    // never stops the load.
    try {
        if (!Toolkit::SetGestureConfig(Handle(), 0, 2, configs, sizeof(Toolkit::GESTURECONFIG))) {
            TraceLastError("SetGestureConfig");
        }
    } catch (const std::exception& ex) {
        TraceFailure("SetGestureConfig", ex.what());
    } catch (...) {
        TraceFailure("SetGestureConfig", "unknown error");
    }
}

void GestureWindowBase::WndProc(Toolkit::Message& m) {
    // Both gesture messages end here and never reach the base WndProc.
    if (m.Msg == int(WM_GESTURE) || m.Msg == int(WM_GESTURECOMMAND)) {
        // The result is set before decoding: a handler that throws leaves a finished answer.
        m.Result = GestureMessageResult;
        DecodeGesture(m.LParam);
        return;
    }
    // Answered with TABLET_DISABLE_FLICKS and not passed on to the base.
    if (m.Msg == int(WM_TABLET_QUERYSYSTEMGESTURESTATUS)) {
        m.Result = TABLET_DISABLE_FLICKS;
        return;
    }
    Toolkit::Form::WndProc(m);
}

void GestureWindowBase::DecodeGesture(std::intptr_t gestureInfoHandle) {
    Toolkit::GESTUREINFO info{};
    // cbSize tells the call how large the structure it fills is.
    info.cbSize = sizeof(Toolkit::GESTUREINFO);
    // A failed fetch is traced, and no handler runs.
    if (!Toolkit::GetGestureInfo(gestureInfoHandle, &info)) {
        TraceLastError("GetGestureInfo");
        return;
    }
    // The handle is closed however the handler leaves, a thrown error included.
    struct CloseOnExit {
        std::intptr_t handle;
        ~CloseOnExit() {
            try {
                // A false result is traced only. Nothing is rethrown from the destructor.
                if (!Toolkit::CloseGestureInfoHandle(handle)) TraceLastError("CloseGestureInfoHandle");
            } catch (...) {  // the trace could not be written; nothing may leave a destructor
            }
        }
    } closer{gestureInfoHandle};

    const Toolkit::Point location(info.ptsLocation.x, info.ptsLocation.y);
    // Only these four ids reach a handler. Every other id is ignored, but its handle is still
    // closed.
    switch (info.dwID) {
        case Toolkit::GID_BEGIN:
            MainWindowGestureBegin(location, info.ullArguments);
            break;
        case Toolkit::GID_END:
            MainWindowGestureEnd(location);
            break;
        case Toolkit::GID_ZOOM:
            MainWindowGestureZoom(location, info.ullArguments);
            break;
        case Toolkit::GID_ROTATE:
            // The rotate handler gets the flags instead of the location. GF_BEGIN is the bit an
            // override can compare them with.
            MainWindowGestureRotate(std::int32_t(info.dwFlags), info.ullArguments);
            break;
        default:  // pan, two-finger tap, press and tap: not used here
            break;
    }
}

// The four handlers do nothing, so overrides need not call them.
void GestureWindowBase::MainWindowGestureBegin(Toolkit::Point, std::uint64_t) {}

void GestureWindowBase::MainWindowGestureEnd(Toolkit::Point) {}

void GestureWindowBase::MainWindowGestureZoom(Toolkit::Point, std::uint64_t) {}

void GestureWindowBase::MainWindowGestureRotate(std::int32_t, std::uint64_t) {}

}  // namespace CommonControls
