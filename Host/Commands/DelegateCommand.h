#pragma once
// A command whose action is a function (the demo's commands, tests).
#include <functional>

#include "Host/Commands/CommandBase.h"

namespace Host {

class DelegateCommand : public CommandBase {
public:
    using Action = std::function<void(CommandTargets&)>;
    // A null action throws ArgumentNullException("action").
    DelegateCommand(std::string displayName, std::string description, Action action,
                    std::shared_ptr<Toolkit::Bitmap> icon = {});

    void Execute(CommandTargets& targets) override;

private:
    Action m_action;
};

}  // namespace Host
