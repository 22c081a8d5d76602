#pragma once
// The menus the grid view opens by itself: the context menu on a right-button release and the
// host's main menu on the Apps key. The host supplies them; the view only asks them to show or
// hide, so any menu implementation can stand behind these two interfaces.
#include "Toolkit/Control.h"
#include "Toolkit/Geometry.h"

namespace CommonControls {

// Stands for the host's context menu.
class IContextMenuStrip {
public:
    virtual ~IContextMenuStrip() = default;
    // Opens the menu at position, in control's client coordinates.
    virtual void Show(Toolkit::Control& control, Toolkit::Point position) = 0;
};

// Stands for the root item of the host's main menu.
class IToolStripMenuItem {
public:
    virtual ~IToolStripMenuItem() = default;
    // Whether the item's drop-down is open now.
    virtual bool IsOnDropDown() const = 0;
    virtual void ShowDropDown() = 0;
    virtual void HideDropDown() = 0;
};

}  // namespace CommonControls
