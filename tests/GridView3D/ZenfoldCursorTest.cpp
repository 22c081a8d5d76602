// The key-cursor adapter: where it stands (cell and table) and the frame it paints.
#include <gtest/gtest.h>

#include <variant>

#include "ZenfoldTestSupport.h"
#include "CommonControls/GridView3D/GridView3D.h"
#include "CommonControls/GridView3D/GridView3DZenfoldCursor.h"
#include "CommonControls/GridView3D/GridView3DZenfoldTable.h"
#include "Host/GridModel/GridView3DTableGroup.h"
#include "Toolkit/Bitmap.h"

using CommonControls::GridView3D;
using CommonControls::GridView3DZenfoldCursor;
using CommonControls::GridView3DZenfoldTable;
using Toolkit::Point3D;

namespace {

// Cells of 200 x 200; empty tables 4 x 3 at depths 0, 1 and 3.
class ZenfoldCursorTest : public ::testing::Test {
protected:
    // A maximum width of 830 with 4 items across sets up the cell size. The list is attached
    // before the cursor is built on the view, and Create runs before any test uses ZenfoldObject.
    void SetUp() override {
        view = std::make_unique<GridView3D>();
        view->SetMaximumSize({830, 4000});
        view->SetDisplayableItemCountInXByMaximumWidth(4);
        list = view->CreateTableGroupList();
        auto& group = list->AddGroup();
        for (int z : {0, 1, 3}) group.AddTable(view->CreateTable({4, 3}, {4, 3}, z, nullptr));
        view->AttachTableGroupList(list);
        cursor = std::make_unique<GridView3DZenfoldCursor>(*view);
        cursor->Create();
    }
    // The cursor, which holds the view, is released before the list is detached.
    void TearDown() override {
        cursor.reset();
        view->AttachTableGroupList(nullptr);
    }

    // Returns the list's table as GridView3DZenfoldTable, the type SetTable is called with here.
    GridView3DZenfoldTable& Table(int index) { return static_cast<GridView3DZenfoldTable&>(*list->GetTable(index)); }

    Zenfold::AbstractDrawManagerCollection Draw(Toolkit::Rectangle projected) {
        // Asks the cursor's Zenfold object for one frame's draw list for the given projected
        // rectangle on a 1280 x 800 view.
        Zenfold::PrepareDrawCallBackArgs args{projected, {1280, 800}, 2000};
        return cursor->ZenfoldObject()->PrepareDraw(args);
    }

    std::unique_ptr<GridView3D> view;
    std::shared_ptr<Host::GridView3DTableGroupList> list;
    std::unique_ptr<GridView3DZenfoldCursor> cursor;
};

using GridViewTest::ExpectNear;

}  // namespace

TEST_F(ZenfoldCursorTest, DepthFollowsTheTableAndXAndYFollowTheCellAlone) {
    ExpectNear(cursor->Position(), {0, 0, 0});
    EXPECT_EQ(cursor->ZenfoldObject()->GetUserDataAs<GridView3DZenfoldCursor*>(), cursor.get());
    Point3D seenByHandler;
    // The handler records the position it sees, which shows whether the event comes before or
    // after the move.
    cursor->PhysicalPositionChanged += [&](Toolkit::Object*, Toolkit::EventArgs&) { seenByHandler = cursor->Position(); };

    struct Step {
        const char* name;
        int table;  // -1: leave the table
        Toolkit::Point cell;
        Point3D expected;
    };
    // A cell maps to its centre, with Y going down, so (2, 1) gives x = 2 × 200 + 100 = 500 and y
    // = −(200 + 100) = −300. Depth 1 gives z = 400.05 and depth 3 gives 1200.05, which is 400 per
    // depth step plus 0.05.
    const Step steps[] = {
        {"onto the table at depth 1", 1, {0, 0}, {0, 0, 400.05}},
        {"to cell (2, 1)", 1, {2, 1}, {500, -300, 400.05}},
        {"onto the table at depth 3: only the depth changes", 2, {2, 1}, {500, -300, 1200.05}},
        {"to cell (0, 2)", 2, {0, 2}, {100, -500, 1200.05}},
        {"off every table: nothing moves", -1, {0, 2}, {100, -500, 1200.05}},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        // A null table detaches the cursor, and it keeps its last position.
        cursor->SetTable(s.table < 0 ? nullptr : &Table(s.table));
        cursor->SetPhysicalPosition(s.cell);
        ExpectNear(cursor->Position(), s.expected);
    }
    // The event is raised after the move.
    ExpectNear(seenByHandler, {100, -500, 1200.05});
}

TEST_F(ZenfoldCursorTest, TakesTheTablesCurrentDepthWhenTheTableWasMovedAway) {
    cursor->SetPhysicalPosition({1, 1});
    GridView3DZenfoldTable& table = Table(0);
    // After being made, table 0 is moved to z = −2000.2. The cursor takes the table's current z
    // plus its 0.05, and cell (1, 1) still gives (300, −300).
    table.SetPosition(table.Position() + Toolkit::Vector3D(0, 0, -2000.2));
    cursor->SetTable(&table);
    ExpectNear(cursor->Position(), {300, -300, -2000.2 + 0.05});
}

TEST_F(ZenfoldCursorTest, PaintsItsFrameInsideTheRectangleOnATransparentCellEachFrame) {
    // The frame rectangle covers pixels 2 to 17. A width of 2 paints columns and rows 2–3 and
    // 16–17 of that span, so (4, 4) inside and (1, 1) or (18, 18) outside stay transparent.
    cursor->SetSize({20, 20, 0});
    cursor->SetFrameRectangle({2, 2, 16, 16});
    cursor->SetFrameWidth(2);
    const Toolkit::Color frame = Toolkit::Color::FromArgb(255, 201, 248, 255);
    cursor->SetFrameColor(frame);

    const Toolkit::Rectangle projected(300, 200, 40, 40);
    Zenfold::AbstractDrawManagerCollection drawn = Draw(projected);
    ASSERT_EQ(drawn.Count(), 1u);
    // The one entry is an image of the cursor's 20 x 20 size, whose draw rectangle is the
    // projected 40 x 40.
    const auto& image = std::get<Zenfold::DrawImageManager>(drawn[0]);
    EXPECT_EQ(image.DrawRectangle, projected);
    ASSERT_EQ(image.Image->GetSize(), Toolkit::Size(20, 20));
    struct Probe {
        int x, y;
        bool onFrame;
    };
    const Probe probes[] = {{2, 2, true},    {3, 10, true},  {17, 17, true}, {16, 5, true}, {10, 16, true},
                            {1, 1, false},   {4, 4, false},  {10, 10, false}, {15, 15, false},
                            {18, 18, false}, {19, 0, false}, {0, 10, false}};
    for (const Probe& p : probes) {
        SCOPED_TRACE(testing::Message() << p.x << "," << p.y);
        const Toolkit::Color c = image.Image->GetPixel(p.x, p.y);
        if (p.onFrame)
            EXPECT_EQ(c, frame);
        else
            EXPECT_EQ(c.A(), 0);
    }

    // A new colour shows at the next frame, with nothing else to do.
    cursor->SetFrameColor(Toolkit::Color::Red());
    drawn = Draw(projected);
    // Only SetFrameColor was called, yet the next PrepareDraw already paints red.
    EXPECT_EQ(std::get<Zenfold::DrawImageManager>(drawn[0]).Image->GetPixel(2, 2), Toolkit::Color::Red());

    Zenfold::HitTestCallBackArgs hit{{310, 210}, projected};
    // A point inside the projected rectangle does not count as a hit on the cursor.
    EXPECT_FALSE(cursor->ZenfoldObject()->HitTest(hit));
}

TEST_F(ZenfoldCursorTest, WithoutASizeItDrawsNothing) {
    // The size the grid view gives it only once a model with items is attached.
    EXPECT_EQ(cursor->Size(), Toolkit::Size3D(0, 0, 0));
    cursor->SetFrameWidth(2);
    // At zero size, PrepareDraw returns an empty collection even though a frame width is set.
    EXPECT_TRUE(Draw({0, 0, 10, 10}).IsEmpty());
}
