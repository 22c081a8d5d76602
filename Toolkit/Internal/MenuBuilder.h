#pragma once
// Private to the toolkit: turns menu items into Qt actions and submenus.
#include <QMenu>
#include <QMenuBar>

#include "Toolkit/ToolStripItem.h"

namespace Toolkit::Internal {

// Replaces the actions of the menu (or menu bar) by the items: one action per shown item, a submenu
// for items with drop-down items, a separator for separators. Choosing an action calls the item's
// PerformClick, unless the item is gone by then.
void BuildMenu(QMenu& menu, const ToolStripItemCollection& items);
void BuildMenu(QMenuBar& bar, const ToolStripItemCollection& items);

}  // namespace Toolkit::Internal
