#pragma once
// Private to the toolkit: the platform style's look of buttons, check boxes and radio buttons,
// drawn through a toolkit Graphics (window paint or bitmap).
#include <string>

#include "Toolkit/ButtonBase.h"
#include "Toolkit/Color.h"
#include "Toolkit/Font.h"
#include "Toolkit/Geometry.h"

namespace Toolkit {
class Control;
class Graphics;
}  // namespace Toolkit

namespace Toolkit::Internal {

enum class ButtonKind { Push, Check, Radio };

// A snapshot of what the look depends on.
struct ButtonLook {
    ButtonKind kind = ButtonKind::Push;
    Rectangle bounds;
    std::string text;
    Font font;
    Color foreColor;
    ContentAlignment textAlign = ContentAlignment::MiddleCenter;
    bool enabled = true;
    bool pressed = false;
    bool hot = false;
    bool focused = false;
    bool isDefault = false;
    CheckState check = CheckState::Unchecked;
};

// Gathers the common part of the snapshot from a button.
ButtonLook LookOf(const Control& control, ButtonKind kind);
void DrawStandardButton(Graphics& graphics, const ButtonLook& look, const Control* control);

}  // namespace Toolkit::Internal
