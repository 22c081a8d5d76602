#pragma once
// Button pictures that carry their caption. A StateImageButton draws its picture and nothing else,
// so a button whose artwork has no lettering gets its text drawn into every state's picture here.
#include <string>

#include "CommonControls/Controls/StateImageButtonState.h"
#include "Toolkit/Color.h"
#include "Toolkit/Font.h"

namespace CommonControls {

class CaptionedStateImages {
public:
    // A new set: each picture of `shapes` drawn at `size` (nearest neighbour, so that the key colour
    // around the shape stays exact), with `text` centred over it in `textColor`.
    static StateImageSet Make(const StateImageSet& shapes, Toolkit::Size size, const std::string& text,
                              const Toolkit::Font& font, Toolkit::Color textColor);
};

}  // namespace CommonControls
