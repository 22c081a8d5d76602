#pragma once
// A service's commands in the order their buttons appear.
#include <memory>
#include <vector>

#include "Host/Commands/CommandBase.h"

namespace Host {

class Commands {
public:
    const std::vector<std::shared_ptr<CommandBase>>& Items() const { return m_items; }
    // Null throws ArgumentNullException("command"). Returns the command.
    CommandBase& Add(std::shared_ptr<CommandBase> command);
    void Clear() { m_items.clear(); }

private:
    std::vector<std::shared_ptr<CommandBase>> m_items;
};

}  // namespace Host
