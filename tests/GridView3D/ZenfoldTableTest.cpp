// The table adapter inside a grid view: where it puts itself, its items and its separator, how they
// move, hide and re-lay together, and what it paints (grid lines and axis labels) at a distance.
#include <gtest/gtest.h>

#include <variant>
#include <vector>

#include "ZenfoldTestSupport.h"
#include "CommonControls/GridView3D/GridView3D.h"
#include "CommonControls/GridView3D/GridView3DZenfoldGroupSeparator.h"
#include "CommonControls/GridView3D/GridView3DZenfoldItem.h"
#include "CommonControls/GridView3D/GridView3DZenfoldTable.h"
#include "Host/GridModel/GridView3DTableGroup.h"
#include "Host/Media/GeneratedMediaObject.h"
#include "Host/Media/InternalMetadataClassNames.h"
#include "Host/Presenters/SeparatorPresenter.h"
#include "Toolkit/Bitmap.h"
#include "Toolkit/Brush.h"
#include "Toolkit/Exceptions.h"
#include "Toolkit/Graphics.h"

using CommonControls::GridView3D;
using CommonControls::GridView3DZenfoldGroupSeparator;
using CommonControls::GridView3DZenfoldItem;
using CommonControls::GridView3DZenfoldTable;
using Toolkit::Point3D;
using Toolkit::Size3D;

namespace {

using GridViewTest::kVisualCache;

// Items take whatever size the view proposes and draw nothing, so their sizes come only from the
// view's cell area, and their thumbnails fill that whole size.
class PlainItemPresenter : public Host::IGridView3DItemPresenter {
public:
    Toolkit::Size GetItemSize(Toolkit::Size proposed) override { return proposed; }
    Toolkit::Rectangle GetThumbnailBounds(Toolkit::Size s) override { return {0, 0, s.Width, s.Height}; }
    void Present(Host::ItemPresentArgs&) override {}
};

// Records every label it is asked to draw and fills its rectangle with a colour of its own.
class RecordingLabelPresenter : public Host::IGridView3DAxisLabelPresenter {
public:
    // A copy of the arguments of one label request, kept so the tests can check the rectangle, the
    // logical range, the depth and the table after drawing has finished.
    struct Call {
        char axis;
        Toolkit::Rectangle rect;
        int from, to, z, groupIndex;
        const Host::GridView3DTable* table;
        Toolkit::SizeD cell;
    };
    std::vector<Call> calls;

    // The red channel is 10 + 40 * logical, so logical 0 to 3 give 10, 50, 90 and 130. Each label
    // then paints a different colour, and a pixel read from a band bitmap shows which label
    // painted it.
    static Toolkit::Color ColorOf(int logical) { return Toolkit::Color::FromArgb(255, 10 + 40 * logical, 200, 7); }

    void PresentX(Host::AxisLabelPresentArgs& e) override { Record('X', e); }
    void PresentY(Host::AxisLabelPresentArgs& e) override { Record('Y', e); }

private:
    // The call is stored before painting, so the order of calls matches the order of requests. The
    // fill uses the label rectangle in screen coordinates, so a band bitmap that starts at (130,
    // 50) holds screen point (330, 50) at bitmap point (200, 0).
    void Record(char axis, Host::AxisLabelPresentArgs& e) {
        calls.push_back({axis, e.LabelRectangle(), e.LogicalIndexFrom(), e.LogicalIndexTo(), e.PhysicalZPosition(),
                         e.GroupIndex(), &e.Table(), e.ScaledCellSize()});
        Toolkit::SolidBrush brush(ColorOf(e.LogicalIndexFrom()));
        e.Graphics().FillRectangle(brush, e.LabelRectangle());
    }
};

// A grid view with cells of 200 x 200 (items 190 x 190) and one group of tables 4 x 3 at depths 0 and
// 1, each cell holding an item; the last table of the group carries a separator.
class ZenfoldTableTest : public ::testing::Test {
protected:
    // The view is 1280 wide but at most 830 wide, with 4 items per row. That gives 200 x 200
    // cells, and each table is 4 * 200 + 30 = 830 wide and 3 * 200 + 30 = 630 high, where 30 is
    // the label band.
    void SetUp() override {
        view = std::make_unique<GridView3D>();
        view->SetBounds(0, 0, 1280, 800);
        view->SetMaximumSize({830, 4000});
        view->SetDisplayableItemCountInXByMaximumWidth(4);
        view->SetGroupSeparatorPresenter(std::make_shared<Host::SeparatorPresenter>());
        view->SetIgnoreTableGroupSeparator(false);
        ASSERT_EQ(view->ItemAreaSize(), Toolkit::SizeD(200, 200));

        labels = std::make_shared<RecordingLabelPresenter>();
        axisLabel = view->CreateAxisLabel(labels);
        list = view->CreateTableGroupList();
        // A uniform 4 x 3 layout maps each logical column and row straight onto its physical one.
        // The label tests depend on this when they expect the logical index to equal the band
        // position.
        auto& group = list->AddGroup(Host::GridView3DLayout(Host::AxisLayoutInfo::Uniform(4), Host::AxisLayoutInfo::Uniform(3)));
        for (int z = 0; z < 2; ++z) {
            // Both tables share the one axis label, so every label request from either table
            // reaches the same recorder. Each item gets a new object number through ++objects.
            auto table = view->CreateTable({4, 3}, {4, 3}, z, axisLabel);
            for (int y = 0; y < 3; ++y)
                for (int x = 0; x < 4; ++x)
                    table->AddItem(view->CreateItem(Host::GeneratedMediaObject::Create(++objects), presenter, {x, y}));
            group.AddTable(std::move(table));
        }
        // The scene counts used in the tests are taken after this attach, with both tables, their
        // 24 items and the separator already present.
        view->AttachTableGroupList(list);
    }

    // The list is detached while the view still exists. The null check covers a SetUp that stopped
    // before the view was made.
    void TearDown() override {
        if (view) view->AttachTableGroupList(nullptr);
    }

    // Indices count tables across the whole list: 0 is the table at depth 0 and 1 is the one at
    // depth 1. The static_cast assumes every table was made by this view's CreateTable.
    GridView3DZenfoldTable& Table(int index) { return static_cast<GridView3DZenfoldTable&>(*list->GetTable(index)); }
    static GridView3DZenfoldItem& Item(GridView3DZenfoldTable& table, int i) {
        return static_cast<GridView3DZenfoldItem&>(*table.Items()[i]);
    }
    // dynamic_cast gives null when the table has no separator. The creation test relies on this
    // for table 0.
    static GridView3DZenfoldGroupSeparator* SeparatorOf(GridView3DZenfoldTable& table) {
        return dynamic_cast<GridView3DZenfoldGroupSeparator*>(table.Separator());
    }
    // Counts every object in the view's scene, including the key cursor.
    int SceneCount() const { return view->VxScene()->GetObjectList().GetCount(); }

    // Builds the draw arguments from the projected rectangle, the 1280 x 800 window and the camera
    // distance. The managers come back in paint order.
    Zenfold::AbstractDrawManagerCollection Draw(GridView3DZenfoldTable& table, Toolkit::Rectangle projected, double distance) {
        Zenfold::PrepareDrawCallBackArgs args{projected, {1280, 800}, distance};
        return table.ZenfoldObject()->PrepareDraw(args);
    }

    std::unique_ptr<GridView3D> view;
    std::shared_ptr<PlainItemPresenter> presenter = std::make_shared<PlainItemPresenter>();
    std::shared_ptr<RecordingLabelPresenter> labels;
    std::shared_ptr<Host::GridView3DAxisLabel> axisLabel;
    std::shared_ptr<Host::GridView3DTableGroupList> list;
    int objects = 0;
};

using GridViewTest::ExpectNear;

// Keeps the managers in their paint order. The pointers point into c, so they are valid only while
// c lives.
std::vector<const Zenfold::DrawImageManager*> Images(const Zenfold::AbstractDrawManagerCollection& c) {
    std::vector<const Zenfold::DrawImageManager*> out;
    for (const auto& m : c)
        if (auto* i = std::get_if<Zenfold::DrawImageManager>(&m)) out.push_back(i);
    return out;
}

// Like Images, but keeps the line managers, still in paint order and still pointing into c.
std::vector<const Zenfold::DrawLineManager*> Lines(const Zenfold::AbstractDrawManagerCollection& c) {
    std::vector<const Zenfold::DrawLineManager*> out;
    for (const auto& m : c)
        if (auto* l = std::get_if<Zenfold::DrawLineManager>(&m)) out.push_back(l);
    return out;
}

}  // namespace

TEST_F(ZenfoldTableTest, CreatePutsTableItemsAndSeparatorAtTheirHomePlaces) {
    // Two tables of 12 items, one separator and the key cursor.
    EXPECT_EQ(SceneCount(), 2 + 24 + 1 + 1);
    // The expected table centre is (385, -285) because the 830 x 630 table reaches from x = -30 to
    // 800 and from y = 30 to -600. This puts the 30-pixel label band left of and above the cell
    // area, and the tables are 400 apart in depth.
    for (int z = 0; z < 2; ++z) {
        SCOPED_TRACE(z);
        GridView3DZenfoldTable& table = Table(z);
        ASSERT_NE(table.ZenfoldObject(), nullptr);
        EXPECT_EQ(table.ZenfoldObject()->GetUserDataAs<GridView3DZenfoldTable*>(), &table);
        // 830 x 630 with the cell area's top-left corner at the world origin.
        EXPECT_EQ(table.Size(), Size3D(830, 630, 0.2));
        ExpectNear(table.Position(), {385, -285, 400.0 * z});
        EXPECT_TRUE(table.Visible());
        for (const auto& each : table.Items()) {
            auto& item = static_cast<GridView3DZenfoldItem&>(*each);
            const Toolkit::Point p = item.PhysicalPosition();
            // Each item sits at the centre of its cell, 0.1 deeper than its table. For example,
            // cell (1, 2) is at (300, -500).
            ExpectNear(item.Position(), {100.0 + 200 * p.X, -(100.0 + 200 * p.Y), 400.0 * z + 0.1});
            EXPECT_EQ(item.Size(), Size3D(190, 190, 0));
        }
    }
    EXPECT_EQ(SeparatorOf(Table(0)), nullptr);
    GridView3DZenfoldGroupSeparator* separator = SeparatorOf(Table(1));
    ASSERT_NE(separator, nullptr);
    // The separator is 0.2 deeper than table 1 at 400, flat, and as large as the table.
    ExpectNear(separator->Position(), {385, -285, 400.2});
    EXPECT_EQ(separator->Size(), Size3D(830, 630, 0));
    EXPECT_TRUE(separator->Visible());
    // Only items are ever picked.
    Zenfold::HitTestCallBackArgs hit{{500, 300}, {0, 0, 1280, 800}};
    EXPECT_FALSE(Table(0).ZenfoldObject()->HitTest(hit));
}

TEST_F(ZenfoldTableTest, MovingCarriesItemsAndSeparatorByTheSameDisplacement) {
    GridView3DZenfoldTable& table = Table(1);
    // Item 5 is at physical cell (1, 1), because there are 4 items per row. Its home is therefore
    // (300, -300), which is what GetItemPosition is checked against below.
    GridView3DZenfoldItem& magnified = Item(table, 5);
    // An item brought forward by itself (as a magnification does) keeps its offset.
    const Point3D magnifiedAt = magnified.Position() + Toolkit::Vector3D(0, 0, -300);
    magnified.SetPosition(magnifiedAt);

    // The depth has a fractional half and points far toward the camera, to show that the same
    // vector is added exactly to every part.
    const Toolkit::Vector3D move(-40, 25, -4000.5);
    std::vector<Point3D> before;
    for (const auto& each : table.Items()) before.push_back(static_cast<GridView3DZenfoldItem&>(*each).Position());
    const Point3D separatorBefore = SeparatorOf(table)->Position();

    table.SetPosition(table.Position() + move);

    ExpectNear(table.Position(), Point3D(385, -285, 400) + move);
    for (std::size_t i = 0; i < before.size(); ++i) {
        SCOPED_TRACE(i);
        ExpectNear(Item(table, int(i)).Position(), before[i] + move);
    }
    ExpectNear(magnified.Position(), magnifiedAt + move);
    ExpectNear(SeparatorOf(table)->Position(), separatorBefore + move);
    // The item's home follows the table's current depth.
    ExpectNear(table.GetItemPosition(magnified), {300, -300, 400 - 4000.5 + 0.1});
    // The other table did not move.
    ExpectNear(Table(0).Position(), {385, -285, 0});
}

TEST_F(ZenfoldTableTest, HidingHidesItemsAndSeparatorAndShowingShowsThem) {
    GridView3DZenfoldTable& table = Table(1);
    // Hiding comes first and showing second, so the second pass proves that showing brings the
    // items and the separator back. Table 0 must stay visible in both passes.
    for (bool visible : {false, true}) {
        SCOPED_TRACE(visible);
        table.SetVisible(visible);
        EXPECT_EQ(table.Visible(), visible);
        EXPECT_EQ(table.ZenfoldObject()->GetVisible() != 0, visible);
        for (const auto& each : table.Items()) EXPECT_EQ(static_cast<GridView3DZenfoldItem&>(*each).Visible(), visible);
        EXPECT_EQ(SeparatorOf(table)->Visible(), visible);
        EXPECT_TRUE(Table(0).Visible());
    }
}

TEST_F(ZenfoldTableTest, ResizeReturnsHomeWithTheNewCellSizeAndInvalidatesEveryPicture) {
    GridView3DZenfoldTable& table = Table(1);
    // The table is first moved 900 nearer. The position checks below show that Resize puts it back
    // at its home depth of 400, not at the moved one.
    table.SetPosition(table.Position() + Toolkit::Vector3D(0, 0, -900));
    for (const auto& each : table.Items())
        each->MediaObject()->AddMetadata(kVisualCache, std::shared_ptr<Toolkit::Bitmap>());

    view->SetDisplayableItemCountInXByMaximumWidth(2);  // cells 400 x 400, items 390 x 390
    ASSERT_EQ(view->ItemAreaSize(), Toolkit::SizeD(400, 400));
    table.Resize();

    // 4 * 400 + 30 = 1630 and 3 * 400 + 30 = 1230. The centre is (1630 / 2 - 30, -(1230 / 2 - 30))
    // = (785, -585).
    EXPECT_EQ(table.Size(), Size3D(1630, 1230, 0.2));
    ExpectNear(table.Position(), {785, -585, 400});
    for (const auto& each : table.Items()) {
        auto& item = static_cast<GridView3DZenfoldItem&>(*each);
        const Toolkit::Point p = item.PhysicalPosition();
        SCOPED_TRACE(testing::Message() << p.X << "," << p.Y);
        EXPECT_EQ(item.Size(), Size3D(390, 390, 0));
        ExpectNear(item.Position(), {200.0 + 400 * p.X, -(200.0 + 400 * p.Y), 400.1});
        EXPECT_FALSE(item.MediaObject()->ContainsMetadata(kVisualCache));
    }
    ExpectNear(SeparatorOf(table)->Position(), {785, -585, 400.2});
    EXPECT_EQ(SeparatorOf(table)->Size(), Size3D(1630, 1230, 0));
}

TEST_F(ZenfoldTableTest, ASeparatorGivenLaterIsPlacedBehindSizedAndShownLikeTheTable) {
    GridView3DZenfoldTable& table = Table(0);
    // The table is moved and hidden before the separator arrives, to check that SetSeparator
    // copies the table's current depth and visibility, not the home ones.
    table.SetPosition({385, -285, -50});
    table.SetVisible(false);
    std::unique_ptr<GridView3DZenfoldGroupSeparator> separator = view->CreateGroupSeparator();
    separator->Create();
    GridView3DZenfoldGroupSeparator* raw = separator.get();
    table.SetSeparator(std::move(separator));

    ASSERT_EQ(SeparatorOf(table), raw);
    // -50 + 0.2: the separator goes 0.2 behind the table's current depth.
    ExpectNear(raw->Position(), {385, -285, -49.8});
    EXPECT_EQ(raw->Size(), Size3D(830, 630, 0));
    EXPECT_FALSE(raw->Visible());
}

TEST_F(ZenfoldTableTest, DisposeTakesTheTableAndItsItemsOutOfTheSceneAndRejectsANullView) {
    const int before = SceneCount();
    GridView3DZenfoldTable& table = Table(0);
    table.Dispose();
    EXPECT_EQ(table.ZenfoldObject(), nullptr);
    for (const auto& each : table.Items()) EXPECT_EQ(static_cast<GridView3DZenfoldItem&>(*each).ZenfoldObject(), nullptr);
    // Table 0 has no separator, so disposing it removes only the table object and its 12 items.
    EXPECT_EQ(SceneCount(), before - 1 - 12);
    table.Dispose();  // idempotent
    EXPECT_EQ(SceneCount(), before - 1 - 12);

    try {
        // A table built without a view must throw ArgumentNullException naming "view". If it does
        // not throw, the FAIL line reports it.
        GridView3DZenfoldTable orphan(nullptr, {1, 1}, {1, 1}, 0, nullptr);
        FAIL() << "a table without a view was built";
    } catch (const Toolkit::ArgumentNullException& e) {
        EXPECT_EQ(e.ParamName(), "view");
    }
}

TEST_F(ZenfoldTableTest, LabelsAreDrawnOnlyInsideTheLabelDistanceAndOverTheLines) {
    struct Case {
        const char* name;
        double distance;
        int visibleCount;
        std::size_t images;
        Toolkit::Color lineColor;
    };
    const Toolkit::Color full = Toolkit::Color::FromArgb(255, 130, 136, 138);
    const Toolkit::Color halved = Toolkit::Color::FromArgb(255, 65, 68, 69);
    // At a label count of 1, distance 2399.5 still draws labels but 2400 does not, so the limit is
    // exclusive; a count of 2 brings 2400 back inside. At 2400 every line channel is halved with
    // integer division (130 to 65, 137 would be 68), while 2000, 0 and -100 keep the full colour.
    const Case cases[] = {
        {"front table", 2000, 1, 2, full},
        {"just inside f + n*D", 2399.5, 1, 2, full},
        {"exactly f + n*D: lines only, dimmed by the light", 2400, 1, 0, halved},
        {"two tables carry labels", 2400, 2, 2, halved},
        {"at the camera", 0, 1, 0, full},
        {"behind the camera", -100, 1, 0, full},
    };
    // The projected rectangle has the table's own 830 x 630 size, so one world unit is one pixel.
    const Toolkit::Rectangle projected(100, 50, 830, 630);  // scale 1
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        view->Settings()->SetAxisLabelVisibleCount(c.visibleCount);
        const Zenfold::AbstractDrawManagerCollection drawn = Draw(Table(0), projected, c.distance);
        const auto lines = Lines(drawn);
        // 4 columns need 5 vertical lines and 3 rows need 4 horizontal ones.
        EXPECT_EQ(lines.size(), 5u + 4u);
        for (const auto* line : lines) EXPECT_EQ(line->Color, c.lineColor);
        EXPECT_EQ(Images(drawn).size(), c.images);
        // Labels come after every line, so they are painted over them.
        if (c.images) EXPECT_TRUE(std::holds_alternative<Zenfold::DrawImageManager>(drawn[lines.size()]));
    }
}

TEST_F(ZenfoldTableTest, LabelBandsHoldOneLabelPerLogicalPositionDrawnInScreenCoordinates) {
    // The column band starts after the 30-pixel corner, at x 100 + 30 = 130, and runs to 930, so
    // it is 800 wide. The row band likewise runs from y 80 to 680.
    const Zenfold::AbstractDrawManagerCollection drawn = Draw(Table(0), {100, 50, 830, 630}, 2000);
    const auto images = Images(drawn);
    ASSERT_EQ(images.size(), 2u);
    // Each bitmap is exactly the visible band.
    EXPECT_EQ(images[0]->DrawRectangle, Toolkit::Rectangle(130, 50, 800, 30));
    EXPECT_EQ(images[1]->DrawRectangle, Toolkit::Rectangle(100, 80, 30, 600));
    EXPECT_EQ(images[0]->Image->GetSize(), Toolkit::Size(800, 30));

    using Call = RecordingLabelPresenter::Call;
    // Labels are 200 wide from x 130. The last one ends at 929 instead of 930, which is why it is
    // 199 wide.
    const std::vector<Toolkit::Rectangle> expectedRects = {
        {130, 50, 200, 30}, {330, 50, 200, 30}, {530, 50, 200, 30}, {730, 50, 199, 30},
        {100, 80, 30, 200}, {100, 280, 30, 200}, {100, 480, 30, 199}};
    ASSERT_EQ(labels->calls.size(), expectedRects.size());
    for (std::size_t i = 0; i < expectedRects.size(); ++i) {
        const Call& call = labels->calls[i];
        SCOPED_TRACE(i);
        // The 4 column calls come before the 3 row calls, so the logical index is the position
        // within each axis.
        const int logical = i < 4 ? int(i) : int(i) - 4;
        EXPECT_EQ(call.axis, i < 4 ? 'X' : 'Y');
        EXPECT_EQ(call.rect, expectedRects[i]);
        EXPECT_EQ(call.from, logical);
        EXPECT_EQ(call.to, logical);
        EXPECT_EQ(call.z, 0);
        EXPECT_EQ(call.groupIndex, 0);
        EXPECT_EQ(call.table, &Table(0));
        EXPECT_EQ(call.cell, Toolkit::SizeD(200, 200));
    }
    // What the presenter drew at screen (330, 50) is at (200, 0) of the band's bitmap.
    const Toolkit::Bitmap& columns = *images[0]->Image;
    EXPECT_EQ(columns.GetPixel(0, 0), RecordingLabelPresenter::ColorOf(0));
    // Band point (200, 29) is screen point (330, 79), inside column 1's label.
    EXPECT_EQ(columns.GetPixel(200, 29), RecordingLabelPresenter::ColorOf(1));
    EXPECT_EQ(columns.GetPixel(798, 0), RecordingLabelPresenter::ColorOf(3));
    EXPECT_EQ(columns.GetPixel(799, 0).A(), 0);  // the last label stops one pixel short
    const Toolkit::Bitmap& rows = *images[1]->Image;
    EXPECT_EQ(rows.GetPixel(0, 200), RecordingLabelPresenter::ColorOf(1));
}

TEST_F(ZenfoldTableTest, ScrolledTableKeepsItsBandsAtTheWindowEdgesAndDrawsOnlyTheVisibleRuns) {
    // Table scrolled 600 left and 300 up: column labels pinned to the window's top, row labels to its left.
    const Zenfold::AbstractDrawManagerCollection drawn = Draw(Table(0), {-500, -250, 830, 630}, 2000);
    const auto images = Images(drawn);
    ASSERT_EQ(images.size(), 2u);
    // The band is clipped to the window: it runs from x 0 to the table's right edge at -500 + 830
    // = 330. The row band likewise ends at -250 + 630 = 380.
    EXPECT_EQ(images[0]->DrawRectangle, Toolkit::Rectangle(0, 0, 330, 30));
    EXPECT_EQ(images[1]->DrawRectangle, Toolkit::Rectangle(0, 0, 30, 380));
    std::vector<int> columns;
    for (const auto& call : labels->calls)
        if (call.axis == 'X') columns.push_back(call.from);
    EXPECT_EQ(columns, (std::vector<int>{2, 3}));  // the first run reaching x >= 0 is column 2 at -70
    // Column 2 covers x -70 to 130, so it paints the band's first pixel.
    EXPECT_EQ(images[0]->Image->GetPixel(0, 0), RecordingLabelPresenter::ColorOf(2));
}

TEST_F(ZenfoldTableTest, TableWithoutColumnsDrawsNoColumnLabelsAndOneVerticalLine) {
    auto other = view->CreateTableGroupList();
    // A table with 0 columns is only the 30-pixel row band wide. It is attached through its own
    // list so that it gets scene objects.
    other->AddGroup().AddTable(view->CreateTable({0, 3}, {0, 3}, 0, axisLabel));
    view->AttachTableGroupList(other);
    auto& empty = static_cast<GridView3DZenfoldTable&>(*other->GetTable(0));
    ASSERT_EQ(empty.Size(), Size3D(30, 630, 0.2));

    const Zenfold::AbstractDrawManagerCollection drawn = Draw(empty, {100, 50, 30, 630}, 2000);
    int vertical = 0;
    for (const auto* line : Lines(drawn))
        if (line->StartPoint.X == line->EndPoint.X && line->StartPoint.Y != line->EndPoint.Y) {
            ++vertical;
            // 100 + 30 - 1: the only vertical line is on the last pixel of the row band.
            EXPECT_EQ(line->StartPoint.X, 129);
        }
    EXPECT_EQ(vertical, 1);
    for (const auto& call : labels->calls) EXPECT_EQ(call.axis, 'Y');
    EXPECT_EQ(Images(drawn).size(), 1u);
}
