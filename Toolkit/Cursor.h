#pragma once
// The mouse pointer: its position, its confinement and the application-wide shape override.
//
// On a headless (offscreen) platform the position is the toolkit's own record, updated from every
// mouse event that reaches the application (real or synthesised by tests), so that code reading
// Control::MousePosition() agrees with the events it handles; setting it moves only that record.
//
// Clip confines the pointer: while set, every mouse move outside it is pulled back to its nearest
// point (the pointer is warped where the platform allows; the recorded position is clamped).
#include <optional>

#include "Toolkit/ControlEnums.h"
#include "Toolkit/Geometry.h"

namespace Toolkit {

class Cursor {
public:
    static Point Position();
    static void SetPosition(Point screenPoint);
    // The confinement, or the virtual screen when the pointer is free.
    static Rectangle Clip();
    // An empty rectangle releases the pointer.
    static void SetClip(const Rectangle& screenRect);
    static bool IsClipped();
    // The shape shown over every window of the application; Default lets each control's Cursor show.
    static Cursors Current();
    static void SetCurrent(Cursors cursor);
};

}  // namespace Toolkit
