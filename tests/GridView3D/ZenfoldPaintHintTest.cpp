// What the item and table adapters promise the renderer about their painting, and what that saves:
// an item wholly behind nearer cards is neither rendered nor asked for its thumbnail, and the frame
// is still exactly the one painting everything far to near gives.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "CommonControls/GridView3D/GridView3D.h"
#include "CommonControls/GridView3D/GridView3DSettings.h"
#include "CommonControls/GridView3D/GridView3DZenfoldItem.h"
#include "Host/GridModel/GridView3DTableGroup.h"
#include "Host/GridModel/ItemPresentArgs.h"
#include "Host/Media/GeneratedMediaObject.h"
#include "Host/Presenters/ThumbnailItemPresenter.h"
#include "Toolkit/Bitmap.h"
#include "Toolkit/PixelAccess.h"
#include "Zenfold/VxScreen.h"

using CommonControls::GridView3D;
using CommonControls::GridView3DZenfoldItem;

namespace {

// The product's card presenter, remembering which items it rendered.
class RecordingPresenter : public Host::ThumbnailItemPresenter {
public:
    std::set<const Host::GridView3DItem*> presented;
    void Present(Host::ItemPresentArgs& e) override {
        presented.insert(&e.Item());
        Host::ThumbnailItemPresenter::Present(e);
    }
};

std::vector<std::uint32_t> PixelsOf(const Toolkit::Bitmap& b) {
    std::vector<std::uint32_t> scratch;
    Toolkit::ConstPixels px = Toolkit::ReadPremultipliedPixels(b, scratch);
    std::vector<std::uint32_t> out;
    for (int y = 0; y < px.Height; ++y)
        for (int x = 0; x < px.Width; ++x) out.push_back(px.Scan0[y * px.Stride + x] | (px.OpaqueStorage ? 0xFF000000u : 0u));
    return out;
}

int FirstDifference(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b) {
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i]) return int(i);
    return -1;
}

// 640 x 480, cells of 200 with 190-pixel cards. A front table of 3 x 2 seen 1:1 (at the focal
// distance), and a second one of 3 x 2 three tables deeper (3200 away, scale 0.625): its card (1, 1)
// projects to 266..384 x 236..354, wholly inside the front card (1, 1) at 235..425 x 235..425; its
// other cards show through the gaps between the front cards.
class ZenfoldPaintHintTest : public ::testing::Test {
protected:
    static constexpr int W = 640, H = 480;

    void SetUp() override {
        view = std::make_unique<GridView3D>();
        view->SetBounds(0, 0, W, H);
        view->SetMaximumSize({630, 2000});
        view->SetDisplayableItemCountInXByMaximumWidth(3);
        model = view->CreateTableGroupList();
        auto& group = model->AddGroup();
        int n = 0;
        for (int z : {0, 3}) {
            auto table = view->CreateTable({3, 2}, {3, 2}, z, nullptr);
            for (int y = 0; y < 2; ++y)
                for (int x = 0; x < 3; ++x) table->AddItem(view->CreateItem(Host::GeneratedMediaObject::Create(++n), presenter, {x, y}));
            group.AddTable(std::move(table));
        }
        view->AttachTableGroupList(model);
        ASSERT_EQ(view->ItemSize(), Toolkit::Size3D(190, 190, 0));
        view->Camera().SetPosition({W * 0.5 - 30, 30 - H * 0.5, -2000});
        view->KeyCursorController().SetTable(model->GetTable(0));
        view->KeyCursorController().InitializeCursor();
    }
    void TearDown() override { view->AttachTableGroupList(nullptr); }

    GridView3DZenfoldItem& ItemAt(int table, int x, int y) {
        for (const auto& item : model->GetTable(table)->Items())
            if (item->PhysicalPosition() == Toolkit::Point(x, y)) return static_cast<GridView3DZenfoldItem&>(*item);
        throw std::logic_error("no item there");
    }
    static bool ThumbnailRequested(const GridView3DZenfoldItem& item) {
        return item.MediaObject()->ThumbnailSource()->IsThumbnailLoaded();
    }
    std::vector<std::uint32_t> Frame(bool occlusion) {
        Zenfold::VxScreen& screen = *view->VxScreen();
        screen.SetOcclusionCulling(occlusion);
        Toolkit::Bitmap target(W, H, Toolkit::PixelFormat::Format32bppPArgb);
        screen.RenderTo(target);
        stats = screen.GetLastFrameStatistics();
        return PixelsOf(target);
    }

    std::shared_ptr<RecordingPresenter> presenter = std::make_shared<RecordingPresenter>();
    std::unique_ptr<GridView3D> view;
    std::shared_ptr<Host::GridView3DTableGroupList> model;
    Zenfold::FrameStatistics stats;
};

}  // namespace

TEST_F(ZenfoldPaintHintTest, ACardHiddenBehindNearerCardsIsNeverRenderedNorItsThumbnailAskedAndTheFrameStaysExact) {
    GridView3DZenfoldItem& hidden = ItemAt(1, 1, 1);
    // The first frame decides before any card was rendered: cards promise to be opaque.
    const auto first = Frame(true);
    EXPECT_GE(stats.ObjectsHidden, 1);
    EXPECT_EQ(presenter->presented.count(&hidden), 0u);
    EXPECT_FALSE(ThumbnailRequested(hidden));
    EXPECT_EQ(hidden.ItemImage(), nullptr);
    for (const auto& [x, y] : {std::pair{0, 0}, {1, 1}, {2, 1}}) {
        SCOPED_TRACE(testing::Message() << "shown card " << x << "," << y);
        EXPECT_EQ(presenter->presented.count(&ItemAt(0, x, y)), 1u);
        EXPECT_TRUE(ThumbnailRequested(ItemAt(0, x, y)));
    }
    EXPECT_EQ(presenter->presented.count(&ItemAt(1, 2, 1)), 1u) << "a deeper card showing through a gap";

    const auto reference = Frame(false);  // every object asked, everything painted far to near
    EXPECT_EQ(FirstDifference(reference, first), -1);
    EXPECT_EQ(presenter->presented.count(&hidden), 1u);
    // Rendered now, its picture is known to be opaque: hidden again, same frame.
    EXPECT_EQ(FirstDifference(reference, Frame(true)), -1);
    EXPECT_GE(stats.ObjectsHidden, 1);
}

TEST_F(ZenfoldPaintHintTest, TheFocusedCardMayBeDrawnEnlargedSoItIsAskedEvenWhenItsCellIsHidden) {
    GridView3DZenfoldItem& focused = ItemAt(1, 1, 1);
    // Enlarged 1.5 times at 3200 away, the card reaches out of the front card into the gap above it.
    view->Settings()->SetEmphasizeItemFarPlane(4000);
    view->KeyCursorController().SetTable(model->GetTable(1));
    view->KeyCursorController().MoveToPhysicalPosition({1, 1});
    ASSERT_TRUE(focused.Focused());

    const auto fast = Frame(true);
    EXPECT_EQ(stats.ObjectsHidden, 0);
    EXPECT_EQ(presenter->presented.count(&focused), 1u);
    EXPECT_EQ(FirstDifference(Frame(false), fast), -1);
    // Focus moved away: the same card is hidden again.
    view->KeyCursorController().MoveToPhysicalPosition({0, 0});
    ASSERT_FALSE(focused.Focused());
    Frame(true);
    EXPECT_EQ(stats.ObjectsHidden, 1);
}
