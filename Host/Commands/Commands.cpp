/*
 * Appends commands to a service's list and rejects null.
 */
#include "Host/Commands/Commands.h"

#include "Toolkit/Exceptions.h"

namespace Host {

// The null check comes before the push, so the list never holds a null.
CommandBase& Commands::Add(std::shared_ptr<CommandBase> command) {
    if (!command) throw Toolkit::ArgumentNullException("command");
    m_items.push_back(std::move(command));
    return *m_items.back();
}

}  // namespace Host
