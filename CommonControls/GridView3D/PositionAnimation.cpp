#include "CommonControls/GridView3D/PositionAnimation.h"

#include "Toolkit/Clock.h"

namespace CommonControls {

Toolkit::Point3D PositionAnimation::Interpolate(const Toolkit::Point3D& start, const Toolkit::Point3D& target,
                                                double fraction) {
    return {start.X + (target.X - start.X) * fraction, start.Y + (target.Y - start.Y) * fraction,
            start.Z + (target.Z - start.Z) * fraction};
}

int PositionAnimation::Run(const Toolkit::Point3D& start, const Toolkit::Point3D& target, std::int32_t ticks,
                           const Setter& setPosition, const Redraw& redraw) {
    if (start == target) return 0;
    int frames = 0;
    // The duration and the elapsed time are compared in the same unit (ms); the 100-ns tick count
    // only fixes the rounding of the duration.
    const double total = ticks / 10000.0;
    const double begin = Toolkit::Clock::Now();
    double elapsed = 0.0;
    while (elapsed < total) {
        // A clock that steps back (it should not) must not throw the object behind its start.
        const double fraction = elapsed > 0 ? elapsed / total : 0.0;
        setPosition(Interpolate(start, target, fraction));
        redraw();
        ++frames;
        elapsed = Toolkit::Clock::Now() - begin;
    }
    setPosition(target);
    redraw();
    return frames + 1;
}

}  // namespace CommonControls
