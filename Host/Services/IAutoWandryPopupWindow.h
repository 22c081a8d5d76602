#pragma once
// The popup a service shows over each item during the auto-browse ("オートワンドリ"): the dialog
// floats the item enlarged in front of the camera and asks the service to cover it with this popup.
// Called on the user-interface thread only.
#include "Toolkit/Geometry.h"

namespace Toolkit {
class Form;
}

namespace Host {

class GridView3DItem;

class IAutoWandryPopupWindow {
public:
    virtual ~IAutoWandryPopupWindow() = default;
    // The size the popup wants; the item is magnified to fit it.
    virtual Toolkit::Size PopupSize() const = 0;
    // Shows the popup for the item: size and location (screen) of the magnified item, the window that
    // holds the grid view (not owned; may be null), the magnification ratio.
    virtual void Show(GridView3DItem& item, Toolkit::Size size, Toolkit::Point location, Toolkit::Form* owner,
                      double ratio) = 0;
    // Nothing when not shown.
    virtual void Close() = 0;
};

}  // namespace Host
