#pragma once

namespace Toolkit {

// The border of a panel, list or text control.
enum class BorderStyle { None = 0, FixedSingle = 1, Fixed3D = 2 };

}  // namespace Toolkit
