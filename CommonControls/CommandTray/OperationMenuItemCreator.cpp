/*
 * Builds a menu item from an operation, copying its name, check state and enabled state once.
 */
#include "CommonControls/CommandTray/OperationMenuItemCreator.h"

#include "Toolkit/Exceptions.h"

namespace CommonControls {

std::unique_ptr<Toolkit::ToolStripMenuItem> OperationMenuItemCreator::CreateMenuItem(const std::shared_ptr<Host::Operation>& source) {
    if (!source) throw Toolkit::ArgumentNullException("source");
    auto item = std::make_unique<Toolkit::ToolStripMenuItem>(source->DisplayName());
    item->SetCheckState(source->CheckState());
    item->SetEnabled(source->Enabled());
    // The tag keeps the shared operation, so whoever handles the item can get back to it.
    item->SetTag(source);
    return item;
}

}  // namespace CommonControls
