#pragma once
// The root of the library's top-level windows that take part in touch gestures. At load it asks for
// the zoom and rotate gestures; every gesture message becomes a call of one of four overridable
// handlers (which do nothing here); and the tablet's gesture-status query is answered so that pen
// flicks are not used on the window. The class keeps no state of its own.
//
// Failing gesture calls write one line each to the diagnostic trace (Toolkit::Trace):
// "×SetGestureConfig:[{0}]", "×GetGestureInfo:[{0}]", "×CloseGestureInfoHandle:[{0}]", with {0} the
// error code (or, for a registration that raised, the error's text).
#include <cstdint>

#include "Toolkit/Form.h"
#include "Toolkit/Geometry.h"

namespace CommonControls {

class GestureWindowBase : public Toolkit::Form {
public:
    static constexpr std::uint32_t GF_BEGIN = 1;

    GestureWindowBase();
    ~GestureWindowBase() override;
    using Toolkit::Form::Dispose;

    // A rotate argument as an angle in radians: 0 gives -6.2831853, 65535 gives 6.2831853.
    static double GID_ROTATE_ANGLE_FROM_ARGUMENT(std::int64_t arg);

protected:
    static constexpr std::uint32_t WM_GESTURE = 0x0119;
    static constexpr std::uint32_t WM_GESTURECOMMAND = 0x011D;
    static constexpr std::uint32_t WM_TABLET_FLICK = 0x02CB;
    static constexpr std::uint32_t WM_TABLET_QUERYSYSTEMGESTURESTATUS = 0x02CC;
    static constexpr std::uint32_t TABLET_DISABLE_FLICKS = 0x00010000;
    // What a handled gesture message answers.
    static constexpr std::intptr_t GestureMessageResult = 14;

    // Registers for the gestures, then runs the base (which raises Load): handlers of Load and
    // overrides that call this first find the registration done.
    void OnLoad(Toolkit::EventArgs& e) override;
    void OnFormClosing(Toolkit::FormClosingEventArgs& e) override;
    void WndProc(Toolkit::Message& m) override;

    // Gesture handlers; locations are in screen coordinates, arguments exactly as delivered (zoom:
    // the contacts' distance; rotate: the encoded angle, see GID_ROTATE_ANGLE_FROM_ARGUMENT).
    virtual void MainWindowGestureBegin(Toolkit::Point gestureLocation, std::uint64_t ullArguments);
    virtual void MainWindowGestureEnd(Toolkit::Point gestureLocation);
    virtual void MainWindowGestureZoom(Toolkit::Point gestureLocation, std::uint64_t ullArguments);
    virtual void MainWindowGestureRotate(std::int32_t dwFlags, std::uint64_t ullArguments);

private:
    void RegisterGestures();
    void DecodeGesture(std::intptr_t gestureInfoHandle);
};

}  // namespace CommonControls
