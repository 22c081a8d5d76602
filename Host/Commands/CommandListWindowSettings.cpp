/*
 * Counts each save, then runs the host's save hook if one is set.
 */
#include "Host/Commands/CommandListWindowSettings.h"

namespace Host {

void CommandListWindowSettings::Save() {
    ++m_saveCount;
    if (m_saveAction) m_saveAction(*this);
}

}  // namespace Host
