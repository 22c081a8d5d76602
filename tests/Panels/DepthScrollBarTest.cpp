// The depth bar as a window over a real grid view: taking contents, hovering, clicking, keys and the
// wheel, following the grid's camera, closing, resizing from the top edge, and what it must never
// touch (tables of a replaced model, a disposed grid view).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>

#include "CommonControls/GridView3D/GridView3D.h"
#include "CommonControls/GridView3D/GridView3DController.h"
#include "CommonControls/Panels/DepthScrollBar.h"
#include "Host/Builders/SampleLibraryBuilder.h"
#include "Host/GridModel/GridView3DContents.h"
#include "Host/Services/CommonSettings.h"
#include "Host/Skins/SkinManager.h"
#include "Host/Services/ServiceManager.h"
#include "Toolkit/Application.h"
#include "Toolkit/Bitmap.h"
#include "Toolkit/ManualTime.h"
#include "Toolkit/Form.h"
#include "support/Input.h"
#include "support/Render.h"
#include "support/UniqueTempDir.h"

namespace CommonControls::Panels {
namespace {

using Host::GridView3DContents;
using Host::GridView3DTableInfo;
using Host::GridView3DTableInfoPtr;

// The fixture owns the manual clock, a 640 × 480 grid view, the model shown in it and the bar,
// which is placed beside the view. TearDown destroys the bar before the view and model it points
// to. It then clears the selection in the active service's object library, because that library
// outlives the fixture and the screenshot test selects an item in it.
class DepthScrollBarTest : public ::testing::Test {
protected:
    void SetUp() override {
        time.SetAutoStep(1000);
        view = std::make_unique<CommonControls::GridView3D>();
        view->SetBounds(0, 0, 640, 480);
        bar = std::make_unique<DepthScrollBar>();
        bar->SetLocation({700, 100});
    }
    void TearDown() override {
        bar.reset();
        // A test may have disposed the view already. Detaching the model only applies to a view
        // that is still alive.
        if (view && !view->IsDisposed()) view->AttachTableGroupList(nullptr);
        model.reset();
        view.reset();
        Host::ServiceManager::ActiveService().ObjectLibrary().ClearSelectedObjectSet();
    }

    // Builds a sample library with the given number of tables, shows it in the view and moves the
    // camera to its start. It then gives the bar the view and contents made from that same model,
    // so row i stands for table i.
    void Attach(int tables) {
        Host::SampleLibraryBuilder builder({.TableCount = tables});
        model = builder.Build(*view);
        view->AttachTableGroupList(model);
        view->Controller().JumpToInitialPosition(nullptr);
        bar->SetGridView3D(view.get());
        bar->SetTableInfoList(GridView3DContents::FromTableGroupList(model.get()));
    }

    // Rows over the attached model's tables; hasItem[i] false gives a row without a table.
    GridView3DContents RowsFor(const std::vector<bool>& hasItem) {
        std::vector<GridView3DTableInfoPtr> rows;
        const auto tables = model->AllTables();
        for (std::size_t i = 0; i < hasItem.size(); ++i)
            rows.push_back(std::make_shared<GridView3DTableInfo>(hasItem[i] ? tables[i % tables.size()] : nullptr,
                                                                 "表" + std::to_string(i), "1枚", "4/" + std::to_string(i + 1)));
        return GridView3DContents(std::move(rows), true);
    }

    // x = 50 lies inside the depth view, and y is the row's centre line as the bar computes it.
    Toolkit::Point RowPoint(int index) const { return {50, bar->RowY(index)}; }
    Host::GridView3DTable* Front() const { return view->Controller().FrontTable(); }

    Toolkit::ManualTime time;
    std::unique_ptr<CommonControls::GridView3D> view;
    std::shared_ptr<Host::GridView3DTableGroupList> model;
    std::unique_ptr<DepthScrollBar> bar;
};

// Maximum is the last item-bearing index minus one, and Minimum is the smaller of 0 and Maximum.
// One row, or a row followed by empty entries, gives -1/-1. Six item rows give 4/0. Whatever the
// contents, the value starts at the top value, so row 0 sits 10 pixels above the bottom and
// becomes current.
TEST_F(DepthScrollBarTest, ContentsSetTheScrollRangeAndPutRowZeroAtTheBottom) {
    Attach(6);
    const int h = bar->DepthView().Height();
    struct Case { std::vector<bool> rows; int maximum; int minimum; };
    const Case cases[] = {
        {{true}, -1, -1},                                    // last item-bearing entry 0
        {{true, false, false}, -1, -1},
        {{true, true, true, true, true, true}, 4, 0},       // last at 5: page 5, T = 0
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rows.size());
        bar->SetTableInfoList(RowsFor(c.rows));
        EXPECT_EQ(bar->ScrollBar().Maximum(), c.maximum);
        EXPECT_EQ(bar->ScrollBar().Minimum(), c.minimum);
        EXPECT_EQ(bar->ScrollBar().Value(), bar->ScrollBar().UserMaximum());
        EXPECT_EQ(bar->RowY(0), h - 10);
        EXPECT_EQ(bar->CurrentRow(), 0);
        EXPECT_EQ(bar->InfoLabel().Text(), "表0\n1枚");
    }
    // A page is the view height less the two 10-pixel margins, divided by the 16-pixel gap. For a
    // 284-high view that is 264 / 16 = 16 rows.
    EXPECT_EQ(bar->ScrollBar().LargeChange(), (h - 20) / 16);
    // Undated contents disable the date button.
    bar->SetTableInfoList(GridView3DContents(RowsFor({true}).AllTableInfo(), false));
    EXPECT_FALSE(bar->DateShowButton().Enabled());
    // Empty contents also clear the info label.
    bar->SetTableInfoList(GridView3DContents());
    EXPECT_EQ(bar->InfoLabel().Text(), "");
}

// Hovering over row 1 or row 3 makes that row current. Row 2 has no table, and y = 2 lies above
// the list, so both leave row 1 current. Hovering moves neither the scroll value nor the grid's
// front table.
TEST_F(DepthScrollBarTest, HoverMovesTheCurrentRowOnlyOverRowsWithItems) {
    Attach(6);
    bar->Show();
    Toolkit::Application::DoEvents();
    bar->SetTableInfoList(RowsFor({true, true, false, true}));
    Host::GridView3DTable* front = Front();
    const int value = bar->ScrollBar().Value();
    TestSupport::Input::Move(bar->DepthView(), RowPoint(1));
    EXPECT_EQ(bar->CurrentRow(), 1);
    TestSupport::Input::Move(bar->DepthView(), RowPoint(2));  // no items: unchanged
    EXPECT_EQ(bar->CurrentRow(), 1);
    TestSupport::Input::Move(bar->DepthView(), {50, 2});      // above the list
    EXPECT_EQ(bar->CurrentRow(), 1);
    TestSupport::Input::Move(bar->DepthView(), RowPoint(3));
    EXPECT_EQ(bar->CurrentRow(), 3);
    EXPECT_EQ(bar->ScrollBar().Value(), value);  // no scrolling
    EXPECT_EQ(Front(), front);                   // no jump
}

// A click both selects the row and brings its table to the front, and the depth view keeps the
// focus. Row 0 sits at the bottom, so Down lowers the row index to 2 without a jump, until Enter
// brings that table to the front.
TEST_F(DepthScrollBarTest, ClickAndEnterBringTheRowsTableToTheFrontAndKeepTheFocus) {
    Attach(6);
    bar->Show();
    bar->Activate();
    Toolkit::Application::DoEvents();
    const auto tables = model->AllTables();
    TestSupport::Input::Click(bar->DepthView(), RowPoint(3));
    EXPECT_EQ(bar->CurrentRow(), 3);
    EXPECT_EQ(Front(), tables[3]);
    EXPECT_TRUE(bar->DepthView().Focused());
    TestSupport::Input::KeyPress(bar->DepthView(), Toolkit::Keys::Down);  // moves the row, never jumps
    EXPECT_EQ(bar->CurrentRow(), 2);
    EXPECT_EQ(Front(), tables[3]);
    TestSupport::Input::KeyPress(bar->DepthView(), Toolkit::Keys::Enter);
    EXPECT_EQ(Front(), tables[2]);
    // The front-most and back-most buttons.
    bar->BottomMostButton().PerformClick();
    EXPECT_EQ(Front(), tables[5]);
    bar->TopMostButton().PerformClick();
    EXPECT_EQ(Front(), tables[0]);
}

// Moving the camera through the controller alone must make row 30 current and scroll it inside the
// 10-pixel margins. The info line joins the table description with its item count.
TEST_F(DepthScrollBarTest, FollowsTheGridViewsFrontTable) {
    Attach(40);
    view->Controller().BringTableToFront(model->AllTables()[30]);
    EXPECT_EQ(bar->CurrentRow(), 30);
    const int y = bar->RowY(30);
    EXPECT_GE(y, 10);
    EXPECT_LE(y, bar->DepthView().Height() - 10);
    EXPECT_NE(bar->GetTopmostZInfo(), "");
    EXPECT_EQ(bar->GetTopmostZInfo(), model->AllTables()[30]->Description() + " " +
                                          std::to_string(model->AllTables()[30]->Items().size()) + "枚");
}

// One notch of +120 moves the value one row deeper. Two notches back would go one past the top
// value, but the value stops at the top. The current row stays 0 throughout.
TEST_F(DepthScrollBarTest, TheWheelScrollsButNeverMovesTheCurrentRow) {
    Attach(40);
    bar->Show();
    Toolkit::Application::DoEvents();
    const int top = bar->ScrollBar().UserMaximum();
    ASSERT_EQ(bar->ScrollBar().Value(), top);
    TestSupport::Input::Wheel(bar->DepthView(), {50, 50}, 120);
    EXPECT_EQ(bar->ScrollBar().Value(), top - 1);
    TestSupport::Input::Wheel(bar->DepthView(), {50, 50}, -120);
    TestSupport::Input::Wheel(bar->DepthView(), {50, 50}, -120);  // never past T
    EXPECT_EQ(bar->ScrollBar().Value(), top);
    EXPECT_EQ(bar->CurrentRow(), 0);
}

TEST_F(DepthScrollBarTest, RowsOfAReplacedModelAreNeverTouched) {
    Attach(6);
    bar->Show();
    Toolkit::Application::DoEvents();
    // The row's position is taken while the model still exists, because RowPoint cannot be used
    // once it is gone.
    const Toolkit::Point row3 = RowPoint(3);
    // The host replaces the model and has not given the bar new contents yet.
    view->AttachTableGroupList(nullptr);
    model.reset();
    // Click, Enter, the bottom-most button and a full render all run against contents whose tables
    // belong to the freed model. The info line must come back empty.
    TestSupport::Input::Click(bar->DepthView(), row3);
    TestSupport::Input::KeyPress(bar->DepthView(), Toolkit::Keys::Enter);
    bar->BottomMostButton().PerformClick();
    auto picture = TestSupport::RenderControl(*bar);
    EXPECT_EQ(bar->GetTopmostZInfo(), "");
}

// Disposing the grid view must clear the bar's reference to it, and a later button click must find
// no front table to report.
TEST_F(DepthScrollBarTest, ADisposedGridViewIsDropped) {
    Attach(6);
    view->AttachTableGroupList(nullptr);
    model.reset();
    view->Dispose();
    EXPECT_EQ(bar->GridView3D(), nullptr);
    bar->TopMostButton().PerformClick();
    EXPECT_EQ(bar->GetTopmostZInfo(), "");
}

// Unchecking the date button changes the bar's own flag. A close by the user only hides the bar,
// and nothing is saved. Closing the owner closes the bar for real, which saves once and writes the
// unchecked choice. The last line puts back the shared setting for later tests.
TEST_F(DepthScrollBarTest, TheUsersCloseHidesARealCloseSavesTheDateChoice) {
    Attach(6);
    Host::CommonSettings::Instance().SetViewDateOnDepthPanel(true);
    int saves = 0;
    auto saving = Host::CommonSettings::Instance().SettingsSaving.Subscribe(
        [&](Toolkit::Object*, Toolkit::EventArgs&) { ++saves; });
    Toolkit::Form owner;
    owner.SetBounds(0, 0, 200, 200);
    owner.Show();
    bar->Show(owner);
    Toolkit::Application::DoEvents();
    bar->DateShowButton().SetChecked(false);
    EXPECT_FALSE(bar->ViewDateOnDepthPanel());
    bar->Close();
    EXPECT_FALSE(bar->Visible());
    EXPECT_FALSE(bar->IsDisposed());
    EXPECT_EQ(saves, 0);
    // Show() keeps the width.
    const int width = bar->Width();
    bar->Show();
    EXPECT_EQ(bar->Width(), width);
    owner.Close();  // closes the bar with it
    EXPECT_EQ(saves, 1);
    EXPECT_FALSE(Host::CommonSettings::Instance().ViewDateOnDepthPanel());
    Host::CommonSettings::Instance().SetViewDateOnDepthPanel(true);
}

TEST_F(DepthScrollBarTest, ASkinChangeShowsTheBarAndGivesTheDepthViewItsPlace) {
    TestSupport::UniqueTempDir dir;
    for (const char* name : {"a", "b"}) {
        std::filesystem::create_directories(dir / name);
        // Two minimal skins, "a" and "b". Only "b" gives the depth view a 110 × 200 size.
        std::ofstream(dir / name / "skin.txt") << "Name = " << name << "\n";
    }
    std::ofstream(dir / "b" / "DepthScrollBar.skin") << "DummyPanel.Size = 110, 200\n";
    Host::SkinManager& skins = Host::SkinManager::Instance();
    // Warnings are turned off before the temporary skins are loaded.
    skins.SetEchoWarnings(false);
    skins.LoadSkins({dir.Path()});
    Attach(6);
    bar->Show();
    Toolkit::Application::DoEvents();
    const Toolkit::Size size = bar->Size();
    bar->Hide();
    // Choosing a skin while the bar is hidden shows it again at its old outer size, while the
    // depth view takes the skin's width. Loading an empty skin list afterwards removes the
    // temporary skins from the shared manager.
    skins.SetSelectedSkin(skins.Skins()[1]);
    EXPECT_TRUE(bar->Visible());
    EXPECT_EQ(bar->Size(), size);
    EXPECT_EQ(bar->DepthView().Width(), 110);
    skins.LoadSkins({});
}

TEST_F(DepthScrollBarTest, DatesWithoutVisibleTablesStandAtTheRightAndNoFrameIsDrawn) {
    Attach(6);
    bar->Show();
    Toolkit::Application::DoEvents();
    bar->DateShowButton().SetChecked(true);
    ASSERT_TRUE(bar->DatesShown());
    // Counts the pixels of one RGB value in the given rectangle, ignoring alpha and clipping the
    // rectangle to the bitmap.
    auto count = [](const Toolkit::Bitmap& b, int x0, int x1, int y0, int y1, uint32_t rgb) {
        int n = 0;
        for (int y = std::max(0, y0); y < std::min(b.Height(), y1); ++y)
            for (int x = std::max(0, x0); x < std::min(b.Width(), x1); ++x) n += (b.GetPixel(x, y).ToArgb() & 0xFFFFFF) == rgb;
        return n;
    };
    const int w = bar->DepthView().Width();
    const int y = bar->RowY(0);
    auto shown = TestSupport::RenderControl(bar->DepthView());
    EXPECT_GT(count(*shown, 0, w, 0, shown->Height(), 0x7FFFD4), 0);  // the frame over the shown tables
    // Once every table is hidden, no frame may be drawn. The dates must still appear at the right
    // of the view.
    for (auto* table : model->AllTables()) table->SetVisible(false);
    bar->DepthView().Refresh();
    auto hidden = TestSupport::RenderControl(bar->DepthView());
    EXPECT_EQ(count(*hidden, 0, w, 0, hidden->Height(), 0x7FFFD4), 0);
    // The date of row 0 is written in the bar colour between W - 35 and W - 8, on the row's line.
    EXPECT_GT(count(*hidden, w - 35, w - 8, y - 5, y + 5, 0x45A2F8), 0);
    // The bars end 4 pixels before it (x_end = W - 39), leaving the gap free.
    EXPECT_EQ(count(*hidden, w - 38, w - 36, y - 5, y + 5, 0x45A2F8), 0);
}

// Pressing at (60, 10) in the top strip and moving the pointer down by dy screen pixels asks for
// height start - dy, with the bottom edge held still. A request equal to either limit is refused,
// and the last allowed height stays. So dy = start - minimum leaves minimum + 1 from the step
// before.
TEST_F(DepthScrollBarTest, TheTopEdgeResizeKeepsTheBottomAndStaysStrictlyInsideTheLimits) {
    Attach(40);
    TestSupport::ShowAndExpose(*bar);
    const int minimum = bar->MinimumSize().Height;
    const int maximum = bar->MaximumSize().Height;
    // At least two heights must lie strictly between the limits for the steps to be meaningful.
    ASSERT_LT(minimum + 2, maximum);
    const int bottom = bar->Top() + bar->Height();
    const int start = bar->Height();
    Toolkit::Control& strip = bar->SizeChangePanel();
    const Toolkit::Point grab = strip.PointToScreen({60, 10});
    TestSupport::Input::Press(strip, {60, 10});
    // Each step is a pointer at grab + dy on the screen; the height is start - dy when allowed.
    struct Step { int dy; int expectHeight; };
    const Step steps[] = {
        {20, start - 20},
        {start - minimum - 1, minimum + 1},  // one above the minimum
        {start - minimum, minimum + 1},      // the minimum itself is refused
        {start - minimum + 30, minimum + 1},
        {start - maximum, minimum + 1},      // the maximum itself is refused
        {start - maximum + 1, maximum - 1},
        {start - maximum - 40, maximum - 1},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.dy);
        TestSupport::Input::Move(strip, strip.PointToClient({grab.X, grab.Y + s.dy}));
        EXPECT_EQ(bar->Height(), s.expectHeight);
        EXPECT_EQ(bar->Top() + bar->Height(), bottom);
        // The depth view stays 67 pixels shorter than the bar at every accepted height.
        EXPECT_EQ(bar->DepthView().Height(), s.expectHeight - 67);  // the view keeps its margins
    }
    TestSupport::Input::Release(strip, strip.PointToClient({grab.X, grab.Y}));
}

TEST_F(DepthScrollBarTest, ScreenshotsWithAndWithoutDates) {
    Attach(12);
    // A fixed 152 × 351 size makes the saved screenshots comparable between runs.
    bar->SetSize({152, 351});
    bar->Show();
    Toolkit::Application::DoEvents();
    // Select one item of the front table, so that its column is lit.
    auto& library = Host::ServiceManager::ActiveService().ObjectLibrary();
    library.Select(model->AllTables()[0]->Items()[0]->MediaObject());
    bar->DateShowButton().SetChecked(true);
    auto withDates = TestSupport::RenderControl(*bar);
    TestSupport::SaveArtifact(*withDates, "depth_bar_dates");
    bar->DateShowButton().SetChecked(false);
    auto without = TestSupport::RenderControl(*bar);
    TestSupport::SaveArtifact(*without, "depth_bar_no_dates");
    // The key-colour corners of the window are see-through; the depth view is not.
    EXPECT_EQ(without->GetPixel(0, 0).A(), 0);
    EXPECT_EQ(without->GetPixel(bar->DepthView().Left() + 50, bar->DepthView().Top() + 50).A(), 255);
    // The lit column of row 0 is drawn in the selected colour at the row's centre line.
    const Toolkit::Point viewAt = bar->DepthView().Location();
    const int y = viewAt.Y + bar->RowY(0);
    bool lit = false;
    // The lit column is looked for from 13 to 39 pixels into the depth view, on row 0's centre
    // line.
    for (int x = viewAt.X + 13; x < viewAt.X + 40; ++x)
        lit = lit || (without->GetPixel(x, y).ToArgb() & 0xFFFFFF) == 0xC9F8FF;
    EXPECT_TRUE(lit);
}

}  // namespace
}  // namespace CommonControls::Panels
