#pragma once
// The arithmetic of the sub-window frame: where a window opens over its owner, where the pointer
// may go while the title bar or the grip is dragged, the size a grip drag gives and the fallback
// minimum size. Pure functions, so that they can be checked without a window.
//
// Halves are integer divisions (truncated toward zero). A platform minimum or maximum size counts
// only when both its width and its height are above 0; otherwise the fallback minimum (for the
// minimum) or no limit (for the maximum) applies.
#include "Toolkit/Geometry.h"

namespace CommonControls {

// What the fallback minimum size is made of, as laid out when the window loads.
struct SubWindowTitleMetrics {
    int IconWidth = 0;             // the platform window icon (32 for the default icon)
    int VisibleButtonsWidth = 0;   // the visible minimize, maximize and close buttons together
    int TitleLabelX = 0;
    int CloseButtonX = 0;
    int CloseButtonWidth = 0;
    int LeftWidth = 0;             // the three title pieces
    int CenterWidth = 0;
    int RightWidth = 0;
    int LeftHeight = 0;
    int GripHeight = 0;
    int TitleSpaceWidth = 0;       // "　　" in the title font when there is a title, else 0
};

class SubWindowGeometry {
public:
    // The location that centres a window of the given size on its owner's bounds.
    static Toolkit::Point CenterOnOwner(const Toolkit::Rectangle& owner, Toolkit::Size window);

    // Where the pointer may go while the title bar drags the window: the window may leave the
    // working area by half its size on any side. clientPoint is the pointer in client coordinates.
    static Toolkit::Rectangle MoveConfinement(Toolkit::Point clientPoint, const Toolkit::Rectangle& workingArea,
                                              Toolkit::Size window);

    // Where the pointer may go while the grip resizes the window: from the window's location plus
    // its minimum size to its maximum size, or to the working area's right and bottom edges when
    // there is no maximum. Empty (no confinement) when nothing of it is left.
    static Toolkit::Rectangle ResizeConfinement(Toolkit::Point windowLocation, Toolkit::Size platformMinimum,
                                                Toolkit::Size platformMaximum, Toolkit::Size fallbackMinimum,
                                                const Toolkit::Rectangle& workingArea);

    // The window size for the pointer at `pointer` when the last step left the window at `lastSize`
    // with the pointer at `lastPointer`, limited by the minimum (platform or fallback) and maximum.
    static Toolkit::Size ResizeSize(Toolkit::Point pointer, Toolkit::Point lastPointer, Toolkit::Size lastSize,
                                    Toolkit::Size platformMinimum, Toolkit::Size platformMaximum,
                                    Toolkit::Size fallbackMinimum);

    // The minimum a grip drag keeps when the platform sets none.
    static Toolkit::Size FallbackMinimumSize(const SubWindowTitleMetrics& m);

    // The minimum and maximum that count (see above); an empty size when none does.
    static Toolkit::Size EffectiveMinimum(Toolkit::Size platformMinimum, Toolkit::Size fallbackMinimum);
    static bool Counts(Toolkit::Size limit) { return limit.Width > 0 && limit.Height > 0; }
};

}  // namespace CommonControls
