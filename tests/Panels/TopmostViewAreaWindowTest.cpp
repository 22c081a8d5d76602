// The view-area map as a window over a real grid view: following the camera, dragging the frame by
// whole cells with the pointer kept on the map, clicking a cell, the lost drags that must free the
// pointer, closing, and what it looks like.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>

#include "CommonControls/GridView3D/GridView3D.h"
#include "CommonControls/GridView3D/GridView3DController.h"
#include "CommonControls/Panels/TopmostViewAreaWindow.h"
#include "Host/Builders/SampleLibraryBuilder.h"
#include "Host/GridModel/GridView3DTable.h"
#include "Host/GridModel/GridView3DTableGroupList.h"
#include "Toolkit/Application.h"
#include "Toolkit/Bitmap.h"
#include "Toolkit/Cursor.h"
#include "Toolkit/ManualTime.h"
#include "support/Input.h"
#include "support/Render.h"

namespace CommonControls::Panels {
namespace {

namespace Input = TestSupport::Input;
using Toolkit::Point;

class TopmostViewAreaWindowTest : public ::testing::Test {
public:
    void SetUp() override {
        time.SetAutoStep(1000);
        view = std::make_unique<CommonControls::GridView3D>();
        view->SetBounds(0, 0, 640, 480);
        // Cells of 80 pixels: the view shows a part of a large table.
        view->SetMaximumSize({640, 480});
        view->SetDisplayableItemCountInXByMaximumWidth(8);
        map = std::make_unique<TopmostViewAreaWindow>();
        map->SetLocation({700, 300});
    }
    void TearDown() override {
        Input::Reset();
        map.reset();
        if (view && !view->IsDisposed()) view->AttachTableGroupList(nullptr);
        model.reset();
        view.reset();
        Toolkit::Cursor::SetClip({});
    }

    // A table larger than the view, so that the 3D view shows only part of it.
    void Attach() {
        Host::SampleLibraryBuilder builder(
            {.TableCount = 1, .Columns = 24, .Rows = 16, .VaryTableSizes = false, .SpanningColumns = false});
        model = builder.Build(*view);
        view->AttachTableGroupList(model);
        map->SetGridView3D(view.get());
        view->Controller().JumpToInitialPosition(nullptr);
        // Away from the label bands, where a step of one cell moves the shown area by one.
        view->Controller().ScrollCells(3, 2);
    }

    Toolkit::Rectangle Visible() const { return view->Controller().GetVisibilityPhysicalArea(); }
    Point FrameCentre() const {
        const Toolkit::RectangleF f = map->FrameRect();
        return {int(f.X + f.Width / 2), int(f.Y + f.Height / 2)};
    }
    void ShowMap() { TestSupport::ShowAndExpose(*map); }

    Toolkit::ManualTime time;
    std::unique_ptr<CommonControls::GridView3D> view;
    std::shared_ptr<Host::GridView3DTableGroupList> model;
    std::unique_ptr<TopmostViewAreaWindow> map;
};

TEST_F(TopmostViewAreaWindowTest, TheMapFollowsEveryCameraMove) {
    EXPECT_TRUE(map->Map().Empty());  // nothing before a grid view moves
    Attach();
    ASSERT_FALSE(map->Map().Empty());
    EXPECT_NEAR(map->Map().ObjectWidth, 116.0f / 24.0f, 1e-4);
    EXPECT_EQ(map->Map().TableArea.X, 6);
    EXPECT_EQ(map->VisibilityPhysicalArea(), Visible());
    ASSERT_LT(Visible().Width, 24);
    view->Controller().ScrollCells(3, 2);
    EXPECT_EQ(map->VisibilityPhysicalArea(), Visible());
    EXPECT_GT(map->VisibilityPhysicalArea().X, 0);
}

TEST_F(TopmostViewAreaWindowTest, DraggingTheFrameScrollsByWholeCellsWithThePointerKeptOnTheMap) {
    Attach();
    ShowMap();
    const float cell = map->Map().ObjectWidth;
    const int startX = Visible().X;
    const Point from = FrameCentre();
    Input::Press(map->Surface(), from);
    ASSERT_TRUE(map->Dragging());
    EXPECT_TRUE(Toolkit::Cursor::IsClipped());
    EXPECT_EQ(Toolkit::Cursor::Clip(), map->Surface().RectangleToScreen(map->Surface().ClientRectangle()));

    Input::Move(map->Surface(), {from.X + int(cell * 1.5f), from.Y});
    EXPECT_EQ(Visible().X, startX + 1);
    auto dragging = TestSupport::RenderControl(*map);
    TestSupport::SaveArtifact(*dragging, "view_area_map_dragging");
    const auto frames = view->Controller().AnimationFrameCount();
    Input::Move(map->Surface(), {from.X + int(cell * 2.0f), from.Y});  // half a cell past the step
    EXPECT_EQ(Visible().X, startX + 1);
    EXPECT_EQ(view->Controller().AnimationFrameCount(), frames);  // the (0, 0) scroll draws nothing
    Input::Move(map->Surface(), {from.X + int(cell * 2.6f), from.Y});  // a whole cell past it
    EXPECT_EQ(Visible().X, startX + 2);
    // The pointer cannot leave the map.
    Input::Move(map->Surface(), {from.X + 400, from.Y});
    EXPECT_TRUE(map->Surface().RectangleToScreen(map->Surface().ClientRectangle()).Contains(Toolkit::Cursor::Position()));

    Input::Release(map->Surface(), map->Surface().PointToClient(Toolkit::Cursor::Position()));
    EXPECT_FALSE(map->Dragging());
    EXPECT_FALSE(Toolkit::Cursor::IsClipped());
}

TEST_F(TopmostViewAreaWindowTest, APressOutsideTheFrameDoesNotDragAndItsReleaseScrollsToTheCell) {
    Attach();
    ShowMap();
    const Toolkit::Rectangle area = map->Map().TableArea;
    const Point target{area.Right() - 3, area.Bottom() - 3};  // the table's far corner, outside the frame
    ASSERT_FALSE(map->FrameRect().Contains(float(target.X), float(target.Y)));
    const Toolkit::Rectangle before = Visible();
    Input::Press(map->Surface(), target);
    EXPECT_FALSE(map->Dragging());
    EXPECT_FALSE(Toolkit::Cursor::IsClipped());
    Input::Release(map->Surface(), target);
    EXPECT_GT(Visible().X, before.X);
    EXPECT_GT(Visible().Y, before.Y);
    // Without a grid view every press and release is ignored.
    map->SetGridView3D(nullptr);
    Input::Click(map->Surface(), FrameCentre());
    EXPECT_FALSE(map->Dragging());
}

TEST_F(TopmostViewAreaWindowTest, ALostDragFreesThePointer) {
    struct Case { const char* name; std::function<void(TopmostViewAreaWindowTest&)> lose; };
    const Case cases[] = {
        {"hidden", [](TopmostViewAreaWindowTest& t) { t.map->Hide(); }},
        {"grabbed away", [](TopmostViewAreaWindowTest& t) { t.map->Surface().SetCapture(false); }},
        {"disposed", [](TopmostViewAreaWindowTest& t) { t.map.reset(); }},
    };
    Attach();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (!map) {
            map = std::make_unique<TopmostViewAreaWindow>();
            map->SetLocation({700, 300});
            map->SetGridView3D(view.get());
            view->Controller().ScrollCells(0, 0);
        }
        ShowMap();
        Input::Press(map->Surface(), FrameCentre());
        ASSERT_TRUE(map->Dragging());
        ASSERT_TRUE(Toolkit::Cursor::IsClipped());
        c.lose(*this);
        EXPECT_FALSE(Toolkit::Cursor::IsClipped());
        if (map) EXPECT_FALSE(map->Dragging());
        Input::Reset();
    }
}

TEST_F(TopmostViewAreaWindowTest, TheUsersCloseReallyClosesAndADisposedGridViewIsDropped) {
    Attach();
    ShowMap();
    view->AttachTableGroupList(nullptr);
    view.reset();
    EXPECT_EQ(map->GridView3D(), nullptr);
    EXPECT_TRUE(map->Map().Empty());
    bool closed = false;
    auto sub = map->FormClosed.Subscribe([&](Toolkit::Object*, Toolkit::FormClosedEventArgs&) { closed = true; });
    map->Close();
    EXPECT_TRUE(closed);
    EXPECT_TRUE(map->IsDisposed());
}

TEST_F(TopmostViewAreaWindowTest, ScreenshotOfTheMapOnSeeThroughCorners) {
    Attach();
    view->Controller().ScrollCells(5, 4);
    ShowMap();
    auto shot = TestSupport::RenderControl(*map);
    TestSupport::SaveArtifact(*shot, "view_area_map");
    EXPECT_EQ(shot->GetPixel(0, 0).A(), 0);  // the key-colour corner
    ASSERT_NE(map->Region(), nullptr);
    EXPECT_FALSE(map->Region()->IsVisible(0, 0));
    EXPECT_TRUE(map->Region()->IsVisible(76, 76));
    // The frame's top edge in the frame colour.
    const Toolkit::RectangleF f = map->FrameRect();
    const Point surface = map->Surface().Location();
    const Toolkit::Color want = TopmostViewAreaWindow::DataAreaColor();
    bool edge = false;
    for (int dy = -1; dy <= 1; ++dy) {
        const Toolkit::Color c = shot->GetPixel(surface.X + int(f.X + f.Width / 2), surface.Y + int(f.Y) + dy);
        edge = edge || (std::abs(c.R() - want.R()) < 40 && std::abs(c.G() - want.G()) < 40 && std::abs(c.B() - want.B()) < 40);
    }
    EXPECT_TRUE(edge);
}

}  // namespace
}  // namespace CommonControls::Panels
