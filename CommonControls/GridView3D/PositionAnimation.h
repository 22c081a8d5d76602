#pragma once
// The wall-clock move shared by the camera, table and item animations.
//
// The object goes from start to target linearly in elapsed time, redrawing after each step; the
// number of frames is whatever the drawing speed allows. The loop blocks the user-interface thread
// and pumps no messages, and it always ends with the object exactly on the target and one last
// redraw. Time is read from Toolkit::Clock only, so tests drive it with a ManualClock.
#include <cstdint>
#include <functional>

#include "Toolkit/Geometry3D.h"

namespace CommonControls {

class PositionAnimation {
public:
    using Setter = std::function<void(const Toolkit::Point3D&)>;
    using Redraw = std::function<void()>;

    // Moves from start to target over `ticks` 100-nanosecond ticks (see
    // CameraGeometry::AnimationTicks). A target equal to start returns at once without setting or
    // redrawing; a zero (or negative) time sets the target and redraws once. Returns the number of
    // redraws made.
    static int Run(const Toolkit::Point3D& start, const Toolkit::Point3D& target, std::int32_t ticks,
                   const Setter& setPosition, const Redraw& redraw);

    // start + (target - start) * fraction, coordinate by coordinate.
    static Toolkit::Point3D Interpolate(const Toolkit::Point3D& start, const Toolkit::Point3D& target, double fraction);
};

}  // namespace CommonControls
