#pragma once
// Whether a window shows a size grip in its lower-right corner.
namespace Toolkit {

enum class SizeGripStyle { Auto = 0, Show = 1, Hide = 2 };

}  // namespace Toolkit
