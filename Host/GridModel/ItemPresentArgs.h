#pragma once
// Arguments of IGridView3DItemPresenter::Present: the item to draw, the surface (the item's own
// bitmap), the rectangle to fill, and the colour adjustment the grid view applies at the item's
// distance. Presenters draw pictures through DrawImage(..., &ImageAttributes()) and tint plain
// colours by ColorMatrix() so that the whole item darkens with depth.
#include "Toolkit/ColorMatrix.h"
#include "Toolkit/Geometry.h"

namespace Toolkit {
class Graphics;
class ImageAttributes;
}  // namespace Toolkit

namespace Host {

class GridView3DItem;

class ItemPresentArgs {
public:
    ItemPresentArgs(GridView3DItem& item, Toolkit::Graphics& graphics, Toolkit::Rectangle bounds,
                    const Toolkit::ImageAttributes& imageAttributes, const Toolkit::ColorMatrix& colorMatrix)
        : m_item(item), m_graphics(graphics), m_bounds(bounds), m_imageAttributes(imageAttributes), m_colorMatrix(colorMatrix) {}

    GridView3DItem& Item() const { return m_item; }
    Toolkit::Graphics& Graphics() const { return m_graphics; }
    Toolkit::Rectangle Bounds() const { return m_bounds; }
    const Toolkit::ImageAttributes& ImageAttributes() const { return m_imageAttributes; }
    const Toolkit::ColorMatrix& ColorMatrix() const { return m_colorMatrix; }

private:
    GridView3DItem& m_item;
    Toolkit::Graphics& m_graphics;
    Toolkit::Rectangle m_bounds;
    const Toolkit::ImageAttributes& m_imageAttributes;
    const Toolkit::ColorMatrix& m_colorMatrix;
};

}  // namespace Host
