#pragma once
// Direction of a rotate gesture on a thumbnail, as seen on screen. The values are fixed (0 and 1):
// the grid view's gesture tables use them.

namespace Host {

enum class RotateDirection : int {
    Left = 0,   // counter-clockwise
    Right = 1,  // clockwise
    CounterClockwise = Left,
    Clockwise = Right,
};

}  // namespace Host
