#pragma once
// Button pictures that carry their caption. A StateImageButton draws its picture and nothing else,
// so a button whose artwork has no lettering gets its text drawn into every state's picture here.
#include <string>

#include "CommonControls/Controls/StateImageButtonState.h"
#include "Toolkit/Color.h"
#include "Toolkit/Font.h"

namespace CommonControls {

class StateImageButton;

class CaptionedStateImages {
public:
    // A new set: each picture of `shapes` drawn at `size` (nearest neighbour, so that the key colour
    // around the shape stays exact), with `text` centred over it in `textColor`.
    static StateImageSet Make(const StateImageSet& shapes, Toolkit::Size size, const std::string& text,
                              const Toolkit::Font& font, Toolkit::Color textColor);
    // The button's own pictures (whatever set them last: its window or a skin) with its Text and
    // ForeColor drawn over them, at the button's size.
    static void Caption(StateImageButton& button, const Toolkit::Font& font);
};

}  // namespace CommonControls
