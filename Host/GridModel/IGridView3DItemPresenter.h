#pragma once
// Draws grid items. One presenter is usually shared (std::shared_ptr) by all items of a model.
#include "Host/GridModel/ItemPresentArgs.h"
#include "Toolkit/Geometry.h"

namespace Host {

class IGridView3DItemPresenter {
public:
    virtual ~IGridView3DItemPresenter() = default;
    // The item size to use when the grid view proposes `proposed` (the presenter has the last word).
    virtual Toolkit::Size GetItemSize(Toolkit::Size proposed) = 0;
    // The thumbnail's rectangle inside an item of the given size, in item pixels.
    virtual Toolkit::Rectangle GetThumbnailBounds(Toolkit::Size itemSize) = 0;
    // Draws the item into e.Bounds() of e.Graphics().
    virtual void Present(ItemPresentArgs& e) = 0;
};

}  // namespace Host
