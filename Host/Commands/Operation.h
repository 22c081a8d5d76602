#pragma once
// One entry of the host's menus: what it says, whether it is checked and whether it can be chosen.
// Menus built from operations keep the operation as the item's tag.
#include <string>

#include "Toolkit/CheckState.h"
#include "Toolkit/Object.h"

namespace Host {

class Operation : public Toolkit::Object {
public:
    explicit Operation(std::string displayName = {}) : m_displayName(std::move(displayName)) {}

    const std::string& DisplayName() const { return m_displayName; }
    void SetDisplayName(std::string value) { m_displayName = std::move(value); }
    Toolkit::CheckState CheckState() const { return m_checkState; }
    void SetCheckState(Toolkit::CheckState value) { m_checkState = value; }
    bool Enabled() const { return m_enabled; }
    void SetEnabled(bool value) { m_enabled = value; }

private:
    std::string m_displayName;
    Toolkit::CheckState m_checkState = Toolkit::CheckState::Unchecked;
    bool m_enabled = true;
};

}  // namespace Host
