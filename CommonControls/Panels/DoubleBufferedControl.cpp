/*
 * Sets up the owner-painted control's styles and lets the key codes its owner lists through as
 * input keys.
 */
#include "CommonControls/Panels/DoubleBufferedControl.h"

#include <algorithm>

namespace CommonControls::Panels {

DoubleBufferedControl::DoubleBufferedControl() {
    SetDoubleBuffered(true);
    SetStyle(Toolkit::ControlStyles::Selectable | Toolkit::ControlStyles::UserMouse, true);
}

bool DoubleBufferedControl::IsInputKey(Toolkit::Keys keyData) {
    // Modifiers are stripped first, so listing Down also keeps Shift+Down. Unlisted keys are left
    // to the base class's decision.
    const Toolkit::Keys code = Toolkit::KeyCodeOf(keyData);
    if (std::find(m_inputKeys.begin(), m_inputKeys.end(), code) != m_inputKeys.end()) return true;
    return Control::IsInputKey(keyData);
}

}  // namespace CommonControls::Panels
