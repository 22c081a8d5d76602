/*
 * Runs a command by calling a stored function, and rejects a missing function when the command is
 * built.
 */
#include "Host/Commands/DelegateCommand.h"

#include "Toolkit/Exceptions.h"

namespace Host {

DelegateCommand::DelegateCommand(std::string displayName, std::string description, Action action,
                                 std::shared_ptr<Toolkit::Bitmap> icon)
    : CommandBase(std::move(displayName), std::move(description), std::move(icon)), m_action(std::move(action)) {
    // Checked once here, so Execute can call the action without testing it.
    if (!m_action) throw Toolkit::ArgumentNullException("action");
}

void DelegateCommand::Execute(CommandTargets& targets) { m_action(targets); }

}  // namespace Host
