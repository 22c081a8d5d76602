/*
 * Out-of-line constructor and defaulted destructor of the command base, storing its display name,
 * description and icon.
 */
#include "Host/Commands/CommandBase.h"

namespace Host {

CommandBase::CommandBase(std::string displayName, std::string description, std::shared_ptr<Toolkit::Bitmap> icon)
    : m_displayName(std::move(displayName)), m_description(std::move(description)), m_icon(std::move(icon)) {}

CommandBase::~CommandBase() = default;

}  // namespace Host
