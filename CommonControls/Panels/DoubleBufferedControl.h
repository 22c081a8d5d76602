#pragma once
// A plain control painted by its owner through its Paint event, double-buffered, selectable and
// taking its own mouse input. Owners that drive it from the keyboard name the keys it keeps from
// the form's dialog-key processing (arrows, Enter, ...).
#include <vector>

#include "Toolkit/Control.h"
#include "Toolkit/Keys.h"

namespace CommonControls::Panels {

class DoubleBufferedControl : public Toolkit::Control {
public:
    DoubleBufferedControl();

    // Key codes (modifiers ignored) delivered to OnKeyDown instead of the dialog-key processing.
    const std::vector<Toolkit::Keys>& InputKeys() const { return m_inputKeys; }
    void SetInputKeys(std::vector<Toolkit::Keys> keys) { m_inputKeys = std::move(keys); }

protected:
    bool IsInputKey(Toolkit::Keys keyData) override;

private:
    std::vector<Toolkit::Keys> m_inputKeys;
};

}  // namespace CommonControls::Panels
