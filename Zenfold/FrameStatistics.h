#pragma once
// What the last frame of a screen cost; for tests and benchmarks.
#include <cstdint>

namespace Zenfold {

struct FrameStatistics {
    int ObjectsWalked = 0;        // visible objects in the camera's depth range that were looked at
    int ObjectsDrawn = 0;         // prepare-draw callbacks made
    int ObjectsHidden = 0;        // objects not asked to draw: nearer opaque pictures cover them
    int Managers = 0;             // managers returned by the callbacks
    int ManagersCulled = 0;       // managers wholly covered by nearer opaque images, not painted
    int ClipRectangles = 0;       // pieces the uncovered parts were cut into
    std::int64_t PixelsPainted = 0;  // pixels written, background included
};

}  // namespace Zenfold
