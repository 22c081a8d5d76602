#pragma once
// Menu items for the host's operations: the text, check state and enabled state of the operation,
// and the operation as the item's tag.
#include <memory>

#include "Host/Commands/Operation.h"
#include "Toolkit/ToolStripItem.h"

namespace CommonControls {

class OperationMenuItemCreator {
public:
    // Null throws ArgumentNullException("source").
    static std::unique_ptr<Toolkit::ToolStripMenuItem> CreateMenuItem(const std::shared_ptr<Host::Operation>& source);
};

}  // namespace CommonControls
