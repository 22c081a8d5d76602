// The item adapter: when it renders its picture (cache entry, released bitmap, light), how the focused
// item is emphasised, what a pick hits, and the states it renders with.
#include <gtest/gtest.h>

#include <variant>

#include "ZenfoldTestSupport.h"
#include "CommonControls/GridView3D/GridView3D.h"
#include "CommonControls/GridView3D/GridView3DZenfoldItem.h"
#include "CommonControls/GridView3D/GridView3DZenfoldTable.h"
#include "Host/GridModel/GridView3DCursor.h"
#include "Host/GridModel/GridView3DTableGroup.h"
#include "Host/GridModel/ItemStates.h"
#include "Host/Media/GeneratedMediaObject.h"
#include "Host/Media/InternalMetadataClassNames.h"
#include "Host/Services/ServiceManager.h"
#include "Toolkit/Bitmap.h"
#include "Toolkit/Brush.h"
#include "Toolkit/Graphics.h"
#include "Toolkit/ImageAttributes.h"

using CommonControls::GridView3D;
using CommonControls::GridView3DZenfoldItem;
using CommonControls::GridView3DZenfoldTable;

namespace {

using GridViewTest::kVisualCache;

// Counts the renders and remembers what the last one was given.
class CountingPresenter : public Host::IGridView3DItemPresenter {
public:
    // Tests compare this count across draws to tell whether a draw rendered the picture again or
    // reused the cached one.
    int presents = 0;
    Toolkit::Rectangle lastBounds;
    // The (0, 0) entry of the colour matrix the presenter was given; the light test reads the red
    // factor from here.
    float lastMatrixRed = 0;
    // Holds -1 when the image attributes carry no colour matrix, so a missing matrix never matches
    // an expected red factor.
    float lastAttributesRed = 0;
    int lastStates = 0;
    const Host::GridView3DItem* lastItem = nullptr;

    Toolkit::Size GetItemSize(Toolkit::Size proposed) override { return proposed; }
    Toolkit::Rectangle GetThumbnailBounds(Toolkit::Size s) override { return {0, 0, s.Width, s.Height}; }
    // Fills the whole bounds with one opaque colour, so the centre pixel of the picture shows that
    // the render reached the item's bitmap.
    void Present(Host::ItemPresentArgs& e) override {
        ++presents;
        lastBounds = e.Bounds();
        lastMatrixRed = e.ColorMatrix()(0, 0);
        lastAttributesRed = e.ImageAttributes().GetColorMatrix() ? (*e.ImageAttributes().GetColorMatrix())(0, 0) : -1;
        lastStates = e.Item().States();
        lastItem = &e.Item();
        Toolkit::SolidBrush brush(Toolkit::Color::FromArgb(255, 90, 120, 150));
        e.Graphics().FillRectangle(brush, e.Bounds());
    }
};

// A grid view with items of 190 x 190 in cells of 200 x 200: one table 4 x 3 at depth 0 with items in
// the first row and one item without a media object at (3, 2).
class ZenfoldItemTest : public ::testing::Test {
protected:
    // With four items across and the 830 maximum width, the assertion at the end of SetUp checks
    // that items come out at 190 x 190, which the expected rectangles below rely on.
    void SetUp() override {
        view = std::make_unique<GridView3D>();
        view->SetBounds(0, 0, 1280, 800);
        view->SetMaximumSize({830, 4000});
        view->SetDisplayableItemCountInXByMaximumWidth(4);
        list = view->CreateTableGroupList();
        auto& group = list->AddGroup();
        auto table = view->CreateTable({4, 3}, {4, 3}, 0, nullptr);
        // Items 0 to 3 sit in row 0 and get generated media objects 1 to 4; Item(i) indexes in
        // this AddItem order.
        for (int x = 0; x < 4; ++x) table->AddItem(view->CreateItem(Host::GeneratedMediaObject::Create(x + 1), presenter, {x, 0}));
        // Added last, this becomes Item(4), the item without a media object.
        table->AddItem(view->CreateItem(nullptr, presenter, {3, 2}));
        group.AddTable(std::move(table));
        view->AttachTableGroupList(list);
        ASSERT_EQ(view->ItemSize(), Toolkit::Size3D(190, 190, 0));
    }
    void TearDown() override { view->AttachTableGroupList(nullptr); }

    // Both casts rely on the view's CreateTable and CreateItem producing the Zenfold adapter
    // types.
    GridView3DZenfoldTable& Table() { return static_cast<GridView3DZenfoldTable&>(*list->GetTable(0)); }
    GridView3DZenfoldItem& Item(int i) { return static_cast<GridView3DZenfoldItem&>(*Table().Items()[i]); }

    // By default the projected rectangle is the item's own 190 x 190 at scale 1, on an 1280 x 800
    // screen, at distance 2000.
    static Zenfold::AbstractDrawManagerCollection Draw(GridView3DZenfoldItem& item, double distance = 2000,
                                                       Toolkit::Rectangle projected = {100, 100, 190, 190}) {
        Zenfold::PrepareDrawCallBackArgs args{projected, {1280, 800}, distance};
        return item.ZenfoldObject()->PrepareDraw(args);
    }
    // std::get throws if the single draw manager is not an image, which fails the test.
    static const Zenfold::DrawImageManager& OnlyImage(const Zenfold::AbstractDrawManagerCollection& c) {
        EXPECT_EQ(c.Count(), 1u);
        return std::get<Zenfold::DrawImageManager>(c[0]);
    }
    // The pointer form of any_cast yields null instead of throwing, so a missing entry and an
    // entry of another type both give nullptr.
    static std::shared_ptr<Toolkit::Bitmap> CacheValue(const Host::MediaObjectBase& object) {
        const std::any value = object.GetMetadata(kVisualCache);
        const auto* held = std::any_cast<std::shared_ptr<Toolkit::Bitmap>>(&value);
        return held ? *held : nullptr;
    }

    std::unique_ptr<GridView3D> view;
    std::shared_ptr<CountingPresenter> presenter = std::make_shared<CountingPresenter>();
    std::shared_ptr<Host::GridView3DTableGroupList> list;
};

}  // namespace

TEST_F(ZenfoldItemTest, RendersOnceAndAgainExactlyOnceAfterItsCacheEntryIsRemoved) {
    GridView3DZenfoldItem& item = Item(0);
    const Host::MediaObjectPtr& object = item.MediaObject();
    EXPECT_EQ(item.ZenfoldObject()->GetUserDataAs<GridView3DZenfoldItem*>(), &item);

    // The presenter paints at the item's size from the origin (0, 0, 190, 190), while the image
    // manager carries the projected rectangle (100, 100, 190, 190).
    const Zenfold::DrawImageManager first = OnlyImage(Draw(item));
    EXPECT_EQ(presenter->presents, 1);
    EXPECT_EQ(presenter->lastItem, &item);
    EXPECT_EQ(presenter->lastBounds, Toolkit::Rectangle(0, 0, 190, 190));
    ASSERT_NE(item.ItemImage(), nullptr);
    EXPECT_EQ(first.Image, item.ItemImage());
    EXPECT_EQ(first.DrawRectangle, Toolkit::Rectangle(100, 100, 190, 190));
    EXPECT_EQ(item.ItemImage()->GetSize(), Toolkit::Size(190, 190));
    EXPECT_EQ(item.ItemImage()->GetPixel(95, 95), Toolkit::Color::FromArgb(255, 90, 120, 150));
    EXPECT_EQ(CacheValue(*object), item.ItemImage());

    // While the cache entry exists, further draws reuse the picture and leave the count at 1.
    Draw(item);
    Draw(item);
    EXPECT_EQ(presenter->presents, 1);

    // Removing the cache entry is what makes the next draw render again.
    object->RemoveMetadata(kVisualCache);
    const Zenfold::DrawImageManager second = OnlyImage(Draw(item));
    EXPECT_EQ(presenter->presents, 2);
    // A new bitmap, never the old one repainted: the renderer may keep scaled copies of the old one.
    EXPECT_NE(second.Image, first.Image);
    EXPECT_EQ(CacheValue(*object), item.ItemImage());
    Draw(item);
    EXPECT_EQ(presenter->presents, 2);
}

TEST_F(ZenfoldItemTest, ReleasedPictureIsFreedAndRenderedAgainWithoutAddingTheEntryTwice) {
    GridView3DZenfoldItem& item = Item(1);
    const Host::MediaObjectPtr& object = item.MediaObject();
    Draw(item);
    // Taken after the first render, so the second render must reuse the existing entry and keep
    // this count unchanged.
    const std::size_t entries = object->MetadataCount();
    std::weak_ptr<Toolkit::Bitmap> released = item.ItemImage();

    // Drops the bitmap but keeps the cache entry, as the next three checks show.
    item.ReleaseItemImage();
    EXPECT_EQ(item.ItemImage(), nullptr);
    EXPECT_TRUE(object->ContainsMetadata(kVisualCache));
    // Releasing is how memory is given back: the entry must not keep the picture alive.
    EXPECT_TRUE(released.expired());

    // With no picture held, the draw renders once more; the presenter count goes from 1 to 2.
    EXPECT_NE(OnlyImage(Draw(item)).Image, nullptr);
    EXPECT_EQ(presenter->presents, 2);
    EXPECT_EQ(object->MetadataCount(), entries);
    EXPECT_TRUE(object->ContainsMetadata(kVisualCache));
    Draw(item);
    EXPECT_EQ(presenter->presents, 2);

    // Disposal lets go of the picture and the scene object alike.
    std::weak_ptr<Toolkit::Bitmap> current = item.ItemImage();
    // Dispose must remove exactly one object from the scene, the item's own.
    const int before = view->VxScene()->GetObjectList().GetCount();
    item.Dispose();
    EXPECT_TRUE(current.expired());
    EXPECT_EQ(item.ZenfoldObject(), nullptr);
    EXPECT_EQ(view->VxScene()->GetObjectList().GetCount(), before - 1);
}

TEST_F(ZenfoldItemTest, CrossingTheLightBandRendersAgainWithTheNewMatrix) {
    GridView3DZenfoldItem& item = Item(2);
    struct Step {
        double distance;
        int presents;
        float red;
    };
    // Default item light: unchanged below 2400, red, green and blue halved from 2400 on.
    const Step steps[] = {{2000, 1, 1.0f}, {2399, 1, 1.0f}, {2400, 2, 0.5f}, {3000, 2, 0.5f}, {1200, 3, 1.0f}};
    // Steps run in order and the presenter count accumulates, so each expected count depends on
    // the steps before it.
    for (const Step& s : steps) {
        SCOPED_TRACE(s.distance);
        Draw(item, s.distance);
        EXPECT_EQ(presenter->presents, s.presents);
        EXPECT_EQ(presenter->lastMatrixRed, s.red);
        EXPECT_EQ(presenter->lastAttributesRed, s.red);
        EXPECT_EQ(item.ColorMatrix()(0, 0), s.red);
    }
}

TEST_F(ZenfoldItemTest, FocusedItemIsEnlargedAboutItsCentreOnlyWithinTheEmphasisBand) {
    GridView3DZenfoldItem& item = Item(1);
    Host::GridView3DCursor cursor;
    const Toolkit::Rectangle normal(100, 100, 190, 190);
    // 285 is 1.5 x 190; the origin moves back by 95 / 2, truncated to 47, so 100 - 47 = 53.
    const Toolkit::Rectangle enlarged(53, 53, 285, 285);  // 285 = 1.5 x 190; moved back by 95 / 2
    struct Case {
        const char* name;
        bool focused;
        double distance;
        Toolkit::Rectangle expected;
    };
    // Enlargement applies only while focused and at a distance from 0 to 2200 inclusive; 2200.01
    // and 2400 fall outside.
    const Case cases[] = {
        {"front table", true, 2000, enlarged},
        {"near edge of the band", true, 0, enlarged},
        {"far edge of the band", true, 2200, enlarged},
        {"just beyond the band", true, 2200.01, normal},
        {"deeper table", true, 2400, normal},
        {"not focused", false, 2000, normal},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A null table makes the item unfocused; the assertion below checks that Focused() follows
        // this cursor.
        cursor.SetTable(c.focused ? &Table() : nullptr);
        cursor.SetPhysicalPosition(item.PhysicalPosition());
        ASSERT_EQ(item.Focused(), c.focused);
        EXPECT_EQ(OnlyImage(Draw(item, c.distance, normal)).DrawRectangle, c.expected);
    }
}

TEST_F(ZenfoldItemTest, APickHitsOnlyTheUnenlargedRectangle) {
    GridView3DZenfoldItem& item = Item(1);
    Host::GridView3DCursor cursor;
    cursor.SetTable(&Table());
    cursor.SetPhysicalPosition(item.PhysicalPosition());
    // The drawn rectangle is enlarged to 53..337, yet the picks below test against the unenlarged
    // 100..289.
    ASSERT_EQ(OnlyImage(Draw(item)).DrawRectangle, Toolkit::Rectangle(53, 53, 285, 285));

    struct Case {
        Toolkit::Point point;
        bool hit;
    };
    // (60, 60) lies inside the enlarged rectangle but misses; 100 and 289 are the first and last
    // pixels that hit, and 290 on either axis misses.
    const Case cases[] = {{{60, 60}, false},   {{300, 200}, false}, {{100, 100}, true},
                          {{289, 289}, true},  {{290, 150}, false}, {{150, 290}, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.point.X << "," << c.point.Y);
        Zenfold::HitTestCallBackArgs args{c.point, {100, 100, 190, 190}};
        EXPECT_EQ(item.ZenfoldObject()->HitTest(args), c.hit);
    }
}

TEST_F(ZenfoldItemTest, RendersWithTheSelectionAndCommandTargetStates) {
    GridView3DZenfoldItem& item = Item(3);
    const Host::MediaObjectPtr& object = item.MediaObject();
    Host::ServiceBase& service = Host::ServiceManager::ActiveService();
    // The destructor undoes the selection and the registration on the shared active service even
    // when an assertion fails, so later tests start from a clean service.
    struct Restore {
        Host::ServiceBase& service;
        Host::MediaObjectPtr object;
        ~Restore() {
            service.ObjectLibrary().CancelSelect(object);
            service.CommandTargets().Unregister({object});
        }
    } restore{service, object};

    struct Case {
        bool selected;
        bool target;
        int states;
    };
    // The expected values are 1, plus 4 when selected, plus 8 when a command target.
    const Case cases[] = {{false, false, 1}, {true, false, 5}, {false, true, 9}, {true, true, 13}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "selected " << c.selected << ", target " << c.target);
        if (c.selected)
            service.ObjectLibrary().Select(object);
        else
            service.ObjectLibrary().CancelSelect(object);
        if (c.target)
            service.CommandTargets().Register({object});
        else
            service.CommandTargets().Unregister({object});
        // Forces a render, so the presenter sees the states of this case rather than a cached
        // picture.
        object->RemoveMetadata(kVisualCache);
        Draw(item);
        EXPECT_EQ(item.States(), c.states);
        EXPECT_EQ(presenter->lastStates, c.states);  // set before the presenter draws
        EXPECT_EQ(GridView3DZenfoldItem::ComputeStates(object.get()), c.states);
    }
}

TEST_F(ZenfoldItemTest, AnItemWithoutSizeDrawsNothingAndOneWithoutObjectFollowsItsSize) {
    GridView3DZenfoldItem& item = Item(0);
    // A width of 0.5, a zero size and a negative height each draw nothing and render nothing.
    for (Toolkit::Size3D size : {Toolkit::Size3D(0, 0, 0), Toolkit::Size3D(0.5, 190, 0), Toolkit::Size3D(190, -3, 0)}) {
        SCOPED_TRACE(testing::Message() << size.X << " x " << size.Y);
        item.SetSize(size);
        EXPECT_TRUE(Draw(item).IsEmpty());
    }
    EXPECT_EQ(presenter->presents, 0);

    // Nobody can remove the cache entry of an item without a media object, so its own size decides.
    GridView3DZenfoldItem& bare = Item(4);
    ASSERT_EQ(bare.MediaObject(), nullptr);
    Draw(bare);
    Draw(bare);
    // The second draw with an unchanged size reuses the picture.
    EXPECT_EQ(presenter->presents, 1);
    // Changing the size alone makes the next draw render at 120 x 80.
    bare.SetSize({120, 80, 0});
    Draw(bare);
    EXPECT_EQ(presenter->presents, 2);
    EXPECT_EQ(bare.ItemImage()->GetSize(), Toolkit::Size(120, 80));
}

// The new width and height are the old ones times the ratio, truncated; the origin moves back by
// half the growth, truncated. For 191 wide by 1.5: 286.5 gives 286, and (286 - 191) / 2 gives 47,
// so x = 53.
TEST(ZenfoldItemGeometry, EmphasizedRectangleGrowsAboutTheCentreWithIntegerHalves) {
    struct Case {
        Toolkit::Rectangle r;
        double ratio;
        Toolkit::Rectangle expected;
    };
    const Case cases[] = {
        {{100, 100, 190, 190}, 1.5, {53, 53, 285, 285}},
        {{100, 100, 191, 101}, 1.5, {53, 75, 286, 151}},  // 286.5 and 151.5 truncate
        {{-40, 10, 20, 20}, 2.0, {-50, 0, 40, 40}},
        {{0, 0, 190, 190}, 1.0, {0, 0, 190, 190}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.r.Width << "x" << c.r.Height << " by " << c.ratio);
        EXPECT_EQ(GridView3DZenfoldItem::EmphasizedRectangle(c.r, c.ratio), c.expected);
    }
}

namespace CommonControls {

// Items far behind are shown a few pixels wide; their pictures are rendered at a halving of the
// full size that still covers what is shown, and rendered again when the item comes closer.
TEST_F(ZenfoldItemTest, APictureIsRenderedNoLargerThanHalvingsOfTheFullSizeThatStillCoverItsProjection) {
    GridView3DZenfoldItem& item = Item(0);
    // Halvings of 190 are 95, 47 and 23; 23 no longer covers 40, so the picture is 47 x 47.
    Draw(item, 2000, {0, 0, 40, 40});
    ASSERT_NE(item.ItemImage(), nullptr);
    EXPECT_EQ(item.ItemImage()->GetSize(), Toolkit::Size(47, 47));
    EXPECT_EQ(CacheValue(*item.MediaObject()), item.ItemImage());
    EXPECT_EQ(presenter->lastBounds, Toolkit::Rectangle(0, 0, 47, 47));

    Draw(item, 2000, {0, 0, 45, 45});  // still covered: nothing rendered
    EXPECT_EQ(presenter->presents, 1);

    // 95 does not cover 120, so the full 190 is rendered.
    Draw(item, 2000, {0, 0, 120, 120});  // closer: a larger halving
    EXPECT_EQ(presenter->presents, 2);
    EXPECT_EQ(item.ItemImage()->GetSize(), Toolkit::Size(190, 190));
    EXPECT_EQ(CacheValue(*item.MediaObject()), item.ItemImage());
}

// The size halves, truncating, while the half still covers the shown size on both sides; the floor
// is 11 per side. 190 shown at 3 stops at 11 instead of 5, and 200 x 100 shown at 20 x 10 goes 100
// x 50, 50 x 25, 25 x 12, where 12 x 6 would no longer cover a width of 20.
TEST(ZenfoldItemGeometry, RenderSizeHalvesWhileTheHalfCoversTheShownSize) {
    struct Case {
        Toolkit::Size full, shown, expected;
    };
    const Case cases[] = {
        {{190, 190}, {190, 190}, {190, 190}},
        {{190, 190}, {285, 285}, {190, 190}},  // emphasised: never above the full size
        {{190, 190}, {95, 95}, {95, 95}},
        {{190, 190}, {96, 96}, {190, 190}},
        {{190, 190}, {3, 3}, {11, 11}},        // not below the minimum side
        {{200, 100}, {20, 60}, {200, 100}},    // both sides must stay covered
        {{200, 100}, {20, 10}, {25, 12}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.full.Width << "x" << c.full.Height << " shown " << c.shown.Width << "x"
                                        << c.shown.Height);
        EXPECT_EQ(GridView3DZenfoldItem::RenderSize(c.full, c.shown), c.expected);
    }
}

}  // namespace CommonControls
