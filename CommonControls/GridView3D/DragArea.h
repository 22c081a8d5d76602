#pragma once
// The four quadrants of an item's screen rectangle, as the rotate gesture sees them.

namespace CommonControls {

enum class DragArea : int {
    Left_Top = 0,
    Right_Top = 1,
    Left_Bottom = 2,
    Right_Bottom = 3,
};

}  // namespace CommonControls
