// The grid view's construction, item size arithmetic, far plane, model attachment and painting.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "UniqueTempDir.h"
#include "CommonControls/GridView3D/GridView3D.h"
#include "CommonControls/GridView3D/GridView3DZenfoldCursor.h"
#include "CommonControls/GridView3D/GridView3DZenfoldTable.h"
#include "Host/GridModel/GridView3DTableGroup.h"
#include "Host/Media/GeneratedMediaObject.h"
#include "Toolkit/Bitmap.h"
#include "Toolkit/Exceptions.h"

using CommonControls::GridView3D;

namespace {

// Keeps the proposed item size, or answers a fixed one; can run a hook while the grid view asks.
class TestPresenter : public Host::IGridView3DItemPresenter {
public:
    // Optional hook run at the start of every GetItemSize call, so a test can act at the moment
    // the grid view asks the presenter for a size.
    std::function<void()> OnGetItemSize;
    // When set, GetItemSize returns this size in place of the proposed one; when empty, the
    // proposed size passes through unchanged.
    std::optional<Toolkit::Size> FixedSize;

    Toolkit::Size GetItemSize(Toolkit::Size proposed) override {
        if (OnGetItemSize) OnGetItemSize();
        return FixedSize.value_or(proposed);
    }
    // Thumbnail keeps the full item width but is 10 pixels shorter, so a 190 x 190 item gives a
    // 190 x 180 thumbnail.
    Toolkit::Rectangle GetThumbnailBounds(Toolkit::Size item) override { return {0, 0, item.Width, item.Height - 10}; }
    void Present(Host::ItemPresentArgs&) override {}
};

// groups[g] = number of tables of group g; every table 3 x 2 cells with one item per cell.
std::shared_ptr<Host::GridView3DTableGroupList> BuildModel(GridView3D& view, const std::vector<int>& groups,
                                                           std::shared_ptr<TestPresenter> presenter) {
    auto list = view.CreateTableGroupList();
    // z runs on across groups, so depths are 0, 1, 2, ... over the whole list, and n gives each
    // item a distinct object number.
    int z = 0, n = 0;
    for (int tables : groups) {
        auto& group = list->AddGroup(Host::GridView3DLayout(Host::AxisLayoutInfo::Uniform(3), Host::AxisLayoutInfo::Uniform(2)));
        for (int t = 0; t < tables; ++t) {
            auto table = view.CreateTable({3, 2}, {3, 2}, z++, nullptr);
            for (int y = 0; y < 2; ++y)
                for (int x = 0; x < 3; ++x)
                    table->AddItem(view.CreateItem(Host::GeneratedMediaObject::Create(++n), presenter, {x, y}));
            group.AddTable(std::move(table));
        }
    }
    return list;
}

class GridView3DTest : public ::testing::Test {
protected:
    void SetUp() override {
        view = std::make_unique<GridView3D>();
        view->SetBounds(0, 0, 640, 480);
    }
    std::unique_ptr<GridView3D> view;
    std::shared_ptr<TestPresenter> presenter = std::make_shared<TestPresenter>();
};

}  // namespace

TEST_F(GridView3DTest, NewViewShowsOneHundredTablesAndHasNoItemSizeYet) {
    EXPECT_EQ(view->MaximumVisibleTableCount(), 100);
    // Expected far plane is 0.2 + 2000 + 400 × 99 + 1.0: each of the 99 tables beyond the first
    // adds 400.
    EXPECT_DOUBLE_EQ(view->Camera().FarPlaneDistance(), 0.2 + 2000 + 400 * 99 + 1.0);
    EXPECT_EQ(view->ItemSize(), Toolkit::Size3D(0, 0, 0));
    EXPECT_EQ(view->ItemAreaSize(), Toolkit::SizeD(0, 0));
    EXPECT_EQ(view->TableGroupList(), nullptr);
    EXPECT_NE(view->KeyCursor(), nullptr);
    EXPECT_EQ(view->DisplayableItemCountInXByMaximumWidth(), 1);
}

TEST_F(GridView3DTest, ItemSizeFollowsMaximumWidthAndCount) {
    struct Case { int maxWidth; int count; double cell; double item; double cellHeight; };
    // Cell width is (maxWidth - 30) / count truncated and the item is the cell minus 5 pixels of
    // padding on each side, e.g. (1030 - 30) / 5 = 200 and 200 - 10 = 190.
    const Case cases[] = {
        {1030, 5, 200, 190, 200},
        {1000, 3, 323, 313, 323},  // (1000 - 30) / 3 truncates
        {20, 2, 0, 0, 10},         // narrower than the label column: the cell is just its padding high
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.maxWidth << "/" << c.count);
        // A fresh view per case, so no case depends on sizes left by the previous one.
        auto v = std::make_unique<GridView3D>();
        v->SetMaximumSize({c.maxWidth, 2000});
        v->SetDisplayableItemCountInXByMaximumWidth(c.count);
        EXPECT_DOUBLE_EQ(v->ItemAreaSize().Width, c.cell);
        EXPECT_DOUBLE_EQ(v->ItemAreaSize().Height, c.cellHeight);
        EXPECT_DOUBLE_EQ(v->ItemSize().X, c.item);
        EXPECT_DOUBLE_EQ(v->ItemSize().Y, c.item);
    }
}

TEST_F(GridView3DTest, PresenterHasTheLastWordOnItemSizeAndTheKeyCursorFrameFollows) {
    view->SetMaximumSize({1030, 2000});
    view->SetDisplayableItemCountInXByMaximumWidth(5);
    view->AttachTableGroupList(BuildModel(*view, {1}, presenter));
    // Frame is the item size plus 5 at a 2-pixel offset: 190 + 5 = 195 here, and 150 + 5 by 100 +
    // 5 = 155 x 105 below.
    EXPECT_EQ(view->KeyCursor()->FrameRectangle(), Toolkit::Rectangle(2, 2, 195, 195));
    EXPECT_EQ(view->ItemThumbnailBounds(), Toolkit::Rectangle(0, 0, 190, 180));

    presenter->FixedSize = Toolkit::Size(150, 100);
    // Changing the count makes the view ask the presenter again; the fixed 150 x 100 answer wins
    // and the cell becomes the item plus 10 (160 x 110).
    view->SetDisplayableItemCountInXByMaximumWidth(4);
    EXPECT_EQ(view->ItemSize(), Toolkit::Size3D(150, 100, 0));
    EXPECT_EQ(view->ItemAreaSize(), Toolkit::SizeD(160, 110));
    EXPECT_EQ(view->KeyCursor()->FrameRectangle(), Toolkit::Rectangle(2, 2, 155, 105));
}

TEST_F(GridView3DTest, UnchangedSizePropertiesDoNotRecompute) {
    view->SetMaximumSize({1030, 2000});
    view->SetDisplayableItemCountInXByMaximumWidth(5);
    // A new padding would change the cell if the size were computed again.
    view->Settings()->SetItemAreaPadding(Toolkit::Padding(20));
    // Setting the same count and maximum size again must not recompute, so the new padding is not
    // applied yet and the item stays 190.
    view->SetDisplayableItemCountInXByMaximumWidth(5);
    view->SetMaximumSize({1030, 2000});
    EXPECT_DOUBLE_EQ(view->ItemSize().X, 190);
    view->SetDisplayableItemCountInXByMaximumWidth(4);
    // A real change recomputes with the new padding: (1030 - 30) / 4 = 250, minus 20 on each side
    // gives 210.
    EXPECT_DOUBLE_EQ(view->ItemSize().X, 250 - 40);
}

TEST_F(GridView3DTest, InvalidValuesAreRejectedWithTheirMessagesAndChangeNothing) {
    try {
        // Zero is below the minimum of 1; the test checks the parameter name and the exact message
        // text, then that the count kept its default of 1.
        view->SetDisplayableItemCountInXByMaximumWidth(0);
        FAIL();
    } catch (const Toolkit::ArgumentOutOfRangeException& e) {
        EXPECT_EQ(e.ParamName(), "value");
        EXPECT_EQ(e.Message(), "1未満は設定できない。");
    }
    EXPECT_EQ(view->DisplayableItemCountInXByMaximumWidth(), 1);

    const double far = view->Camera().FarPlaneDistance();
    // Both zero and a negative count must throw without touching the far plane, which is compared
    // after the loop.
    for (int n : {0, -3}) {
        try {
            view->SetMaximumVisibleTableCount(n);
            FAIL();
        } catch (const Toolkit::ArgumentOutOfRangeException& e) {
            EXPECT_EQ(e.ParamName(), "value");
            EXPECT_EQ(e.Message(), "1以上を設定してください。");
        }
    }
    EXPECT_EQ(view->Camera().FarPlaneDistance(), far);

    auto settings = view->Settings();
    // A null settings object throws and the previous settings object stays in place.
    EXPECT_THROW(view->SetSettings(nullptr), Toolkit::ArgumentNullException);
    EXPECT_EQ(view->Settings(), settings);
}

TEST_F(GridView3DTest, VisibleTableCountRoundTripsThroughTheFarPlane) {
    // The count is stored only through the far plane distance, so each value must be recovered
    // exactly from it.
    for (int n : {1, 2, 37, 100}) {
        SCOPED_TRACE(n);
        view->SetMaximumVisibleTableCount(n);
        EXPECT_EQ(view->MaximumVisibleTableCount(), n);
    }
    // The count read back depends on the settings at the time of reading.
    view->SetMaximumVisibleTableCount(10);
    // With 10 tables the far plane is 0.2 + 2000 + 400 × 9 + 1.0 = 5601.2; reading it back at 200
    // per table gives 3600 / 200 + 1 = 19.
    view->Settings()->SetDistanceBetweenTables(200);
    EXPECT_EQ(view->MaximumVisibleTableCount(), 19);
}

TEST_F(GridView3DTest, AttachingNumbersTablesAcrossGroupsAndPutsSeparatorsOnLastTables) {
    struct Case { bool ignore; bool presenterSet; std::vector<bool> separators; };
    // Groups {2, 3} give tables 0 to 4; the last table of each group (1 and 4) gets a separator
    // only when separators are not ignored and a presenter is set.
    const Case cases[] = {
        {true, true, {false, false, false, false, false}},
        {false, true, {false, true, false, false, true}},
        {false, false, {false, false, false, false, false}},
    };
    class Separators : public Host::IGridView3DGroupSeparatorPresenter {
        std::shared_ptr<Toolkit::Bitmap> Make() { return std::make_shared<Toolkit::Bitmap>(4, 4); }
    public:
        std::shared_ptr<Toolkit::Bitmap> ImageTop() override { return Make(); }
        std::shared_ptr<Toolkit::Bitmap> ImageMiddle() override { return Make(); }
        std::shared_ptr<Toolkit::Bitmap> ImageBottom() override { return Make(); }
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "ignore=" << c.ignore << " presenter=" << c.presenterSet);
        // Both settings are applied before attaching, since the separators are decided when the
        // model is attached.
        view->SetIgnoreTableGroupSeparator(c.ignore);
        view->SetGroupSeparatorPresenter(c.presenterSet ? std::make_shared<Separators>() : nullptr);
        auto model = BuildModel(*view, {2, 3}, presenter);
        view->AttachTableGroupList(model);
        auto tables = model->AllTables();
        ASSERT_EQ(tables.size(), 5u);
        for (int i = 0; i < 5; ++i) {
            // Table indices run on across the group boundary, 0 to 4, not restarting at 0 for the
            // second group.
            EXPECT_EQ(tables[i]->GroupListIndex(), i);
            EXPECT_EQ(tables[i]->Separator() != nullptr, c.separators[i]) << "table " << i;
        }
        EXPECT_EQ(view->TableGroupList(), model.get());
        // Detaching at the end of each case leaves the view empty for the next case.
        view->AttachTableGroupList(nullptr);
    }
}

TEST_F(GridView3DTest, AttachingReplacesTheSceneObjectsOfThePreviousModel) {
    auto first = BuildModel(*view, {2}, presenter);
    view->AttachTableGroupList(first);
    // 2 tables + 12 items + the key cursor
    EXPECT_EQ(view->VxScene()->GetObjectList().GetCount(), 15);
    // The cursor is placed on an old table so that the next attach can show the cursor is replaced
    // rather than left pointing at a disposed table.
    view->KeyCursorController().SetTable(first->GetTable(1));
    ASSERT_EQ(view->KeyCursor()->Table(), first->GetTable(1));

    auto second = BuildModel(*view, {1}, presenter);
    view->AttachTableGroupList(second);
    EXPECT_EQ(view->VxScene()->GetObjectList().GetCount(), 8);
    EXPECT_EQ(view->KeyCursor()->Table(), nullptr) << "a new key cursor without a table";
    EXPECT_EQ(view->KeyCursorController().Cursor(), view->KeyCursor());
    // Attaching a new model disposes every table of the previous one.
    for (auto* table : first->AllTables()) EXPECT_TRUE(table->IsDisposed());

    view->AttachTableGroupList(nullptr);
    EXPECT_EQ(view->TableGroupList(), nullptr);
    EXPECT_EQ(view->VxScene()->GetObjectList().GetCount(), 1);
}

TEST_F(GridView3DTest, BackgroundImagePathIgnoresMissingFilesAndClearsOnEmpty) {
    // A unique scratch directory keeps the test's image file apart from other runs.
    const TestSupport::UniqueTempDir scratch("cc-gridview-bg");
    const auto& dir = scratch.Path();
    const auto path = (dir / "back.png").string();
    // A real 8 x 8 image is written so that the first path names an existing file.
    Toolkit::Bitmap(8, 8).Save(path);

    view->SetBackgroundImagePath(path);
    EXPECT_EQ(view->BackgroundImagePath(), path);
    // A path to a file that does not exist is ignored and the earlier path is kept, while an empty
    // string clears it.
    view->SetBackgroundImagePath((dir / "missing.png").string());
    EXPECT_EQ(view->BackgroundImagePath(), path);
    view->SetBackgroundImagePath("");
    EXPECT_EQ(view->BackgroundImagePath(), "");
}

TEST_F(GridView3DTest, APaintDuringAttachIsSkippedNotDelayed) {
    const Toolkit::Color marker = Toolkit::Color::FromArgb(255, 0, 255);
    Toolkit::Bitmap canvas(64, 48);
    // Paints the whole canvas in the marker colour, so any pixel the view draws shows up as a
    // change.
    auto fill = [&] {
        for (int y = 0; y < canvas.Height(); ++y)
            for (int x = 0; x < canvas.Width(); ++x) canvas.SetPixel(x, y, marker);
    };
    bool painted = false;
    // The view asks the presenter for the item size while attaching, so this hook tries to paint
    // in the middle of the scene rebuild and records whether anything was drawn.
    presenter->OnGetItemSize = [&] {
        fill();
        view->DrawToBitmap(canvas, {0, 0, 64, 48});
        painted = canvas.GetPixel(10, 10) != marker;
    };
    view->SetMaximumSize({1030, 2000});
    view->SetDisplayableItemCountInXByMaximumWidth(5);  // asks the presenter only once a model exists
    view->AttachTableGroupList(BuildModel(*view, {1}, presenter));
    EXPECT_FALSE(painted) << "the paint ran while the scene was being rebuilt";

    presenter->OnGetItemSize = nullptr;
    fill();
    view->DrawToBitmap(canvas, {0, 0, 64, 48});
    // After the attach has finished, a paint does draw and turns the sampled pixel black.
    EXPECT_EQ(canvas.GetPixel(10, 10), Toolkit::Color::FromArgb(0, 0, 0)) << "a later paint draws the scene";
}

TEST_F(GridView3DTest, DisposeReleasesTheSceneAndIsIdempotent) {
    view->AttachTableGroupList(BuildModel(*view, {1}, presenter));
    view->Dispose();
    EXPECT_EQ(view->VxScene(), nullptr);
    EXPECT_EQ(view->KeyCursor(), nullptr);
    // A second Dispose on an already disposed view must return without throwing.
    view->Dispose();
}
