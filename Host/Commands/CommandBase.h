#pragma once
// One command of a service (copy to a folder, open, move to the trash...): the texts and icon of its
// button in the command tray, and what it does with the service's command targets.
#include <memory>
#include <string>

#include "Toolkit/Bitmap.h"
#include "Toolkit/Object.h"

namespace Host {

class CommandTargets;

class CommandBase : public Toolkit::Object {
public:
    CommandBase(std::string displayName, std::string description = {}, std::shared_ptr<Toolkit::Bitmap> icon = {});
    ~CommandBase() override;
    CommandBase(const CommandBase&) = delete;
    CommandBase& operator=(const CommandBase&) = delete;

    const std::string& DisplayName() const { return m_displayName; }
    const std::string& Description() const { return m_description; }
    // The button's picture; null for none.
    const std::shared_ptr<Toolkit::Bitmap>& IconImage() const { return m_icon; }
    void SetIconImage(std::shared_ptr<Toolkit::Bitmap> icon) { m_icon = std::move(icon); }

    // Runs the command on the targets (usually on the selected ones). May throw: callers report the
    // reason to the user.
    virtual void Execute(CommandTargets& targets) = 0;

private:
    std::string m_displayName;
    std::string m_description;
    std::shared_ptr<Toolkit::Bitmap> m_icon;
};

}  // namespace Host
