#pragma once
// The five looks of a StateImageButton, and an image set: one picture per look, handed to a button
// to swap its whole look at once (StateImageButton::ApplyImageSet). Pictures are shared: several
// buttons of one set draw the same bitmaps.
#include <cstdint>
#include <map>
#include <memory>

#include "Toolkit/Bitmap.h"

namespace CommonControls {

enum class StateImageButtonState : std::int32_t { Normal = 0, Pushed = 1, MouseOn = 2, Focused = 3, Disabled = 4 };

using StateImageSet = std::map<StateImageButtonState, std::shared_ptr<Toolkit::Bitmap>>;

}  // namespace CommonControls
