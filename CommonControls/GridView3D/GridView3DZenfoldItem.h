#pragma once
// One thumbnail cell in the scene. The item renders its picture once into a bitmap through the host's
// item presenter and keeps it while nothing changed; the focused item is drawn enlarged about its
// centre while it stands within the emphasis distance band. Items are the only scene objects a pick
// can return.
//
// When the picture is up to date: the media object carries the visual-cache entry
// (Host::InternalMetadataClassNames::GridView3DItemVisualCache, holding a std::shared_ptr<Toolkit::Bitmap>).
// Whoever changes what the picture shows (selection, command-target marking, size) removes the entry,
// and the item renders anew at its next frame. A changed lighting matrix (the table crossing the
// light's distance band) or a released bitmap also makes it render anew.
//
// Each render makes a NEW bitmap: the renderer may hold scaled copies of the previous one, keyed by
// the bitmap's identity.
//
// Paint promise (PaintHint): an item paints only inside its cell's projected rectangle, and covers it
// with its card; so the renderer skips items that nearer cards hide, without rendering their pictures
// or asking for their thumbnails. The focused item makes no promise (it may be drawn enlarged).
//
// The scene object's user data is the item as `GridView3DZenfoldItem*`.
#include <memory>
#include <optional>

#include "CommonControls/GridView3D/GridView3DZenfoldObject.h"
#include "Host/GridModel/GridView3DItem.h"
#include "Toolkit/Bitmap.h"
#include "Toolkit/ColorMatrix.h"
#include "Toolkit/Geometry.h"
#include "Toolkit/Geometry3D.h"
#include "Zenfold/DrawManagers.h"
#include "Zenfold/VxCommonObject.h"

namespace CommonControls {

class GridView3D;
class GridView3DSceneContext;

class GridView3DZenfoldItem : public Host::GridView3DItem, public GridView3DZenfoldObject {
public:
    // mediaObject may be null.
    GridView3DZenfoldItem(GridView3D& view, Host::MediaObjectPtr mediaObject,
                          std::shared_ptr<Host::IGridView3DItemPresenter> presenter, Toolkit::Point physicalPosition);
    ~GridView3DZenfoldItem() override;

    // Puts the item into the grid view's scene at the origin with the view's ItemSize; the table then
    // places it. Creating again first releases the previous scene object. Throws
    // ObjectDisposedException when the view has no scene.
    void Create();
    // Releases the scene object and the bitmap (idempotent).
    void Dispose() override;

    // The matrix the current bitmap was rendered with; the base's while there is none.
    Toolkit::ColorMatrix ColorMatrix() const override;

    // Forgets the bitmap to free its memory; the item renders anew when it is next drawn. The
    // visual-cache entry stays (so the next render does not add it again) but no longer keeps the
    // picture alive.
    void ReleaseItemImage();
    // The current picture, or null (not drawn yet, released, or an empty item size).
    const std::shared_ptr<Toolkit::Bitmap>& ItemImage() const { return m_itemImage; }

    virtual Zenfold::AbstractDrawManagerCollection PrepareDraw(Zenfold::PrepareDrawCallBackArgs& e);
    // True exactly when the point lies in the unenlarged projected rectangle.
    virtual bool HitTest(Zenfold::HitTestCallBackArgs& e);
    // What the item promises the renderer for the coming frame: nothing while focused; painting
    // inside its rectangle when its last picture has transparent pixels; else covering the rectangle
    // opaquely (also before the first picture: cards are opaque, and a broken promise only costs time).
    Zenfold::VxPaintHint PaintHint() const;

    // r enlarged by ratio about its centre: sizes (int)(ratio*w) x (int)(ratio*h), the location moved
    // back by half the growth (integer division).
    static Toolkit::Rectangle EmphasizedRectangle(const Toolkit::Rectangle& r, double ratio);
    // The size the item's picture is rendered at: the full size halved while the half still covers
    // the shown size (and MinimumRenderSide).
    static constexpr int MinimumRenderSide = 8;
    static Toolkit::Size RenderSize(Toolkit::Size fullSize, Toolkit::Size shownSize);
    // The item's ItemStates for the active service: Normal (1), or 5 when selected; plus 8 for a
    // command target.
    static int ComputeStates(const Host::MediaObjectBase* mediaObject);

private:
    bool IsImageCurrent(const Toolkit::ColorMatrix& matrix, bool cacheEntryPresent) const;
    // Renders into a new bitmap and takes it (with its matrix) only when the presenter finished.
    void RenderItemImage(const Toolkit::ColorMatrix& matrix, Toolkit::Size size);

    const GridView3DSceneContext* m_context;
    std::shared_ptr<Toolkit::Bitmap> m_itemImage;
    // Kept by value: a light may hand out the same matrix object again after its elements were edited.
    std::optional<Toolkit::ColorMatrix> m_colorAdjustMatrix;
};

}  // namespace CommonControls
