// The group-separator adapter: how its three images share the projected rectangle and which of them
// it hands to the renderer.
#include <gtest/gtest.h>

#include <variant>

#include "CommonControls/GridView3D/GridView3D.h"
#include "CommonControls/GridView3D/GridView3DZenfoldGroupSeparator.h"
#include "Toolkit/Bitmap.h"

using CommonControls::GridView3D;
using CommonControls::GridView3DZenfoldGroupSeparator;
using Layout = GridView3DZenfoldGroupSeparator::Layout;

namespace {

// Images 100 wide with heights 20, 10 and 30 make the scaled heights in the tests easy to trace.
class FixedSeparatorPresenter : public Host::IGridView3DGroupSeparatorPresenter {
public:
    std::shared_ptr<Toolkit::Bitmap> top = std::make_shared<Toolkit::Bitmap>(100, 20);
    std::shared_ptr<Toolkit::Bitmap> middle = std::make_shared<Toolkit::Bitmap>(100, 10);
    std::shared_ptr<Toolkit::Bitmap> bottom = std::make_shared<Toolkit::Bitmap>(100, 30);
    std::shared_ptr<Toolkit::Bitmap> ImageTop() override { return top; }
    std::shared_ptr<Toolkit::Bitmap> ImageMiddle() override { return middle; }
    std::shared_ptr<Toolkit::Bitmap> ImageBottom() override { return bottom; }
};

}  // namespace

// The caps scale by projected width over image width, 200 / 100 = 2, giving a 40 top and a 60
// bottom; in the first case the middle takes the remaining 300 - 100 = 200.
TEST(ZenfoldSeparatorLayout, TopAndBottomScaleWithTheWidthAndTheMiddleFillsTheGap) {
    struct Case {
        const char* name;
        Toolkit::Rectangle projected;
        Toolkit::Size top, middle, bottom;
        Layout expected;
    };
    const Case cases[] = {
        {"room to spare: the middle stretches", {0, 0, 200, 300}, {100, 20}, {100, 10}, {100, 30},
         {{0, 0, 200, 40}, {0, 40, 200, 200}, {0, 240, 200, 60}}},
        {"exactly enough room", {0, 0, 200, 120}, {100, 20}, {100, 10}, {100, 30},
         {{0, 0, 200, 40}, {0, 40, 200, 20}, {0, 60, 200, 60}}},
        // Smaller than the three together: the middle keeps its natural height and the bottom extends
        // below the projected rectangle (to 120 of 100).
        {"too little room", {0, 0, 200, 100}, {100, 20}, {100, 10}, {100, 30},
         {{0, 0, 200, 40}, {0, 40, 200, 20}, {0, 60, 200, 60}}},
        // 33 * 150 / 100 = 49.5 and 7 * 150 / 100 = 10.5 truncate.
        {"integer heights", {10, 20, 150, 400}, {100, 33}, {100, 10}, {100, 7},
         {{10, 20, 150, 49}, {10, 69, 150, 341}, {10, 410, 150, 10}}},
        {"missing middle image", {0, 0, 200, 300}, {100, 20}, {}, {100, 30},
         {{0, 0, 200, 40}, {0, 40, 200, 200}, {0, 240, 200, 60}}},
    };
    // Each case passes the three image sizes directly, so an empty middle size needs no bitmap.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Layout l = GridView3DZenfoldGroupSeparator::ComputeLayout(c.projected, c.top, c.middle, c.bottom);
        EXPECT_EQ(l.Top, c.expected.Top);
        EXPECT_EQ(l.Middle, c.expected.Middle);
        EXPECT_EQ(l.Bottom, c.expected.Bottom);
    }
}

// The separator hands over the images in top, middle, bottom order and leaves out any that lie
// wholly outside the 1280 x 800 screen.
TEST(ZenfoldSeparatorDrawing, HandsOverOnlyTheImagesOnScreenInTopMiddleBottomOrder) {
    GridView3D view;
    auto presenter = std::make_shared<FixedSeparatorPresenter>();
    GridView3DZenfoldGroupSeparator separator(view, presenter);
    separator.Create();
    EXPECT_EQ(separator.ZenfoldObject()->GetUserDataAs<GridView3DZenfoldGroupSeparator*>(), &separator);
    EXPECT_EQ(separator.Size(), Toolkit::Size3D(0, 0, 0));

    struct Case {
        const char* name;
        Toolkit::Rectangle projected;
        std::vector<std::pair<std::shared_ptr<Toolkit::Bitmap>, Toolkit::Rectangle>> expected;
    };
    const Case cases[] = {
        {"fully on screen", {100, 100, 200, 300},
         {{presenter->top, {100, 100, 200, 40}}, {presenter->middle, {100, 140, 200, 200}}, {presenter->bottom, {100, 340, 200, 60}}}},
        // The top cap lies above the window.
        {"scrolled up", {100, -150, 200, 300},
         {{presenter->middle, {100, -110, 200, 200}}, {presenter->bottom, {100, 90, 200, 60}}}},
        // Only the top cap reaches into the window.
        {"scrolled down", {100, 780, 200, 300}, {{presenter->top, {100, 780, 200, 40}}}},
        {"off to the right", {1280, 100, 200, 300}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Zenfold::PrepareDrawCallBackArgs args{c.projected, {1280, 800}, 2000};
        const Zenfold::AbstractDrawManagerCollection drawn = separator.ZenfoldObject()->PrepareDraw(args);
        ASSERT_EQ(drawn.Count(), c.expected.size());
        for (std::size_t i = 0; i < c.expected.size(); ++i) {
            const auto& image = std::get<Zenfold::DrawImageManager>(drawn[i]);
            EXPECT_EQ(image.Image, c.expected[i].first);
            EXPECT_EQ(image.DrawRectangle, c.expected[i].second);
        }
    }
    // A point inside the projected rectangle still does not hit: the separator never reports a
    // pick.
    Zenfold::HitTestCallBackArgs hit{{150, 200}, {100, 100, 200, 300}};
    EXPECT_FALSE(separator.ZenfoldObject()->HitTest(hit));

    // Without a presenter there are no images, so the draw collection is empty.
    GridView3DZenfoldGroupSeparator bare(view, nullptr);
    bare.Create();
    Zenfold::PrepareDrawCallBackArgs args{{100, 100, 200, 300}, {1280, 800}, 2000};
    EXPECT_TRUE(bare.ZenfoldObject()->PrepareDraw(args).IsEmpty());
}
