#pragma once
// A command a service offers for its command targets (copy to a folder, open, ...). The tray lists
// them by DisplayName, with Description as the tip.
#include <string>

#include "Toolkit/Object.h"

namespace Host {

class CommandBase : public Toolkit::Object {
public:
    explicit CommandBase(std::string displayName = {}, std::string description = {})
        : m_displayName(std::move(displayName)), m_description(std::move(description)) {}
    CommandBase(const CommandBase&) = delete;
    CommandBase& operator=(const CommandBase&) = delete;

    virtual const std::string& DisplayName() const { return m_displayName; }
    void SetDisplayName(std::string value) { m_displayName = std::move(value); }
    virtual const std::string& Description() const { return m_description; }
    void SetDescription(std::string value) { m_description = std::move(value); }

private:
    std::string m_displayName;
    std::string m_description;
};

}  // namespace Host
