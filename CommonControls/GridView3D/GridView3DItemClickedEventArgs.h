/*
 * Event payloads for the 3D grid view. One carries the clicked item, which is never null, and
 * gives access to that item's media object. The other carries a rotation direction.
 */
#pragma once
#include "Host/GridModel/GridView3DItem.h"
#include "Host/GridModel/RotateDirection.h"
#include "Toolkit/Event.h"
#include "Toolkit/Exceptions.h"

namespace CommonControls {

class GridView3DItemClickedEventArgs : public Toolkit::EventArgs {
public:
    // A null item throws ArgumentNullException("clickedItem").
    explicit GridView3DItemClickedEventArgs(Host::GridView3DItem* clickedItem) : m_item(clickedItem) {
        if (!clickedItem) throw Toolkit::ArgumentNullException("clickedItem");
    }
    Host::GridView3DItem* ClickedItem() const { return m_item; }
    // The item is dereferenced without a check; the constructor's null test is what keeps this
    // valid.
    const Host::MediaObjectPtr& MediaObject() const { return m_item->MediaObject(); }

private:
    Host::GridView3DItem* m_item;
};

// Arguments of ItemRotate (the handler type of the design is (sender, RotateDirection)).
class ItemRotateEventArgs : public Toolkit::EventArgs {
public:
    explicit ItemRotateEventArgs(Host::RotateDirection direction) : m_direction(direction) {}
    Host::RotateDirection Direction() const { return m_direction; }

private:
    Host::RotateDirection m_direction;
};

}  // namespace CommonControls
