/*
 * Builds the scene object for a group separator and, on each frame, lays the presenter's three
 * images over the separator's projected rectangle. Create registers the object with a draw
 * callback only, so a pick never returns it. PrepareDraw fetches the images from the presenter
 * anew on every frame, gets their rectangles from ComputeLayout and emits one image draw for each
 * image that exists and touches the screen. Dispose releases the scene object before the base
 * class disposes.
 */
#include "CommonControls/GridView3D/GridView3DZenfoldGroupSeparator.h"

#include <algorithm>
#include <climits>

#include "CommonControls/GridView3D/GridView3D.h"
#include "CommonControls/GridView3D/ZenfoldHelper.h"
#include "Toolkit/Bitmap.h"
#include "Toolkit/Exceptions.h"

namespace CommonControls {

namespace {

constexpr Toolkit::Point3D s_defaultPosition{0, 0, 0};
constexpr Toolkit::Size3D s_defaultSize{0, 0, 0};

// An image's height at the projected width, in integer arithmetic (64-bit: a wide projection times
// a tall image must not overflow).
int ScaledHeight(Toolkit::Size image, int projectedWidth) {
    // A non-positive width gives height 0, which also keeps the division below from dividing by
    // zero.
    if (image.Width <= 0) return 0;
    // Example: a 200 x 50 image at projected width 400 gives 50 * 400 / 200 = 100; the division
    // truncates toward zero.
    const long long height = static_cast<long long>(image.Height) * projectedWidth / image.Width;
    // Clamped to a quarter of the int range, so that adding a height to a rectangle coordinate in
    // ComputeLayout cannot overflow int.
    return static_cast<int>(std::clamp<long long>(height, INT_MIN / 4, INT_MAX / 4));
}

}  // namespace

GridView3DZenfoldGroupSeparator::GridView3DZenfoldGroupSeparator(
    GridView3D& view, std::shared_ptr<Host::IGridView3DGroupSeparatorPresenter> presenter)
    : Host::GridView3DGroupSeparator(std::move(presenter)), m_context(&view.SceneContext()) {}

GridView3DZenfoldGroupSeparator::~GridView3DZenfoldGroupSeparator() { GridView3DZenfoldGroupSeparator::Dispose(); }

void GridView3DZenfoldGroupSeparator::Create() {
    CreateZenfoldObject(m_context->Scene(), std::any(this), s_defaultPosition, s_defaultSize,
                        [this](Zenfold::PrepareDrawCallBackArgs& e) { return PrepareDraw(e); });
}

void GridView3DZenfoldGroupSeparator::Dispose() {
    ReleaseZenfoldObject();
    Host::GridView3DGroupSeparator::Dispose();
}

GridView3DZenfoldGroupSeparator::Layout GridView3DZenfoldGroupSeparator::ComputeLayout(const Toolkit::Rectangle& projected,
                                                                                      Toolkit::Size top,
                                                                                      Toolkit::Size middle,
                                                                                      Toolkit::Size bottom) {
    const int width = projected.Width;
    Layout layout;
    // The top image starts at the projected top, and the middle follows directly under it.
    layout.Top = {projected.Left(), projected.Top(), width, ScaledHeight(top, width)};
    layout.Middle = {projected.Left(), layout.Top.Bottom(), width, ScaledHeight(middle, width)};
    const int bottomHeight = ScaledHeight(bottom, width);
    // The bottom image is first anchored so that it ends at the projected bottom.
    layout.Bottom = {projected.Left(), projected.Bottom() - bottomHeight, width, bottomHeight};
    // Too little room: the middle keeps its own height and the bottom goes below the table.
    if (layout.Middle.Bottom() > layout.Bottom.Top()) layout.Bottom.Y = layout.Middle.Bottom();
    // Example: projected Y 0, height 100; top 30, middle 50, bottom 40. Middle spans 30..80 and
    // Bottom would start at 60, so Bottom moves to 80 and the middle height is 80 - 30 = 50. With
    // top 10, middle 20, bottom 10, Bottom stays at 90 and the middle stretches to 80.
    layout.Middle.Height = layout.Bottom.Top() - layout.Top.Bottom();
    return layout;
}

Zenfold::AbstractDrawManagerCollection GridView3DZenfoldGroupSeparator::PrepareDraw(Zenfold::PrepareDrawCallBackArgs& e) {
    const std::shared_ptr<Host::IGridView3DGroupSeparatorPresenter>& presenter = Presenter();
    // With no presenter there is nothing to draw, so an empty collection is returned.
    if (!presenter) return Zenfold::AbstractDrawManagerCollection::Empty();
    std::shared_ptr<const Toolkit::Bitmap> images[3] = {presenter->ImageTop(), presenter->ImageMiddle(),
                                                        presenter->ImageBottom()};
    auto sizeOf = [](const std::shared_ptr<const Toolkit::Bitmap>& image) {
        return image ? image->GetSize() : Toolkit::Size();
    };
    // A missing image gives a default Size, which ComputeLayout treats as height 0.
    const Layout layout = ComputeLayout(e.DrawRectangle, sizeOf(images[0]), sizeOf(images[1]), sizeOf(images[2]));
    const Toolkit::Rectangle rectangles[3] = {layout.Top, layout.Middle, layout.Bottom};
    const Toolkit::Rectangle screen(0, 0, e.ScreenSize.Width, e.ScreenSize.Height);

    Zenfold::AbstractDrawManagerCollection result;
    for (int i = 0; i < 3; ++i)
        if (images[i] && rectangles[i].IntersectsWith(screen))
            result.Add(Zenfold::DrawImageManager{std::move(images[i]), rectangles[i]});
    return result;
}

}  // namespace CommonControls
