// A screen bound to a control's window: frames reach the window inside its paint and, synchronously,
// outside it (the camera animations redraw in a loop without pumping messages).
#include <gtest/gtest.h>

#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include "support/Render.h"
#include "Toolkit/Form.h"
#include "Toolkit/Internal/ControlWidget.h"
#include "ZenfoldFixture.h"

namespace ZenfoldTest {
namespace {

// Paints like the grid view: the whole client area is the screen's frame.
class SceneView : public Toolkit::Control {
public:
    VxScreen* screen = nullptr;

protected:
    void OnPaintBackground(Toolkit::PaintEventArgs&) override {}
    void OnPaint(Toolkit::PaintEventArgs&) override {
        if (screen) screen->ReDraw();
    }
};

// What the window system holds for the control's window now, without painting anything anew.
QImage WindowContents(Toolkit::Control& control) {
    QWidget* widget = Toolkit::Internal::WidgetOf(control);
    QWindow* window = widget->window()->windowHandle();
    const QPoint at = widget->mapTo(widget->window(), QPoint(0, 0));
    return window->screen()
        ->grabWindow(window->winId(), at.x(), at.y(), widget->width(), widget->height())
        .toImage()
        .convertToFormat(QImage::Format_ARGB32);
}

class WindowTest : public ::testing::Test {
protected:
    WindowTest() {
        form.SetClientSize({120, 90});
        view = static_cast<SceneView*>(&form.AddControl(std::make_unique<SceneView>()));
        view->SetBounds(0, 0, 100, 80);
        control.Init(0, nullptr);
        scene.Init(&control);
        camera.Init(&control, {0, 0, 0}, {}, {}, 1, 40000);
        scene.AddCamera(&camera);
        screen.Init(&control, view->Handle(), VxRGB(0, 0, 255), nullptr, 3);
        screen.AddCamera(&camera);
        view->screen = &screen;
        picture.Init(&control, {0, 0, 2000}, {20, 20}, 1, nullptr, 0);
        picture.PrepareDrawCallBackDelegate = [this](PrepareDrawCallBackArgs& e) {
            ++draws;
            AbstractDrawManagerCollection c;
            c.Add(DrawImageManager{white, e.DrawRectangle});
            return c;
        };
        scene.AddObject(&picture);
    }

    Toolkit::Form form;
    SceneView* view = nullptr;
    VxControl control;
    VxScene scene;
    VxNearObjectHiidenCamera camera;
    VxScreen screen;
    VxCommonObject picture;
    std::shared_ptr<Toolkit::Bitmap> white = Solid(4, 4, 0xFFFFFFFFu);
    int draws = 0;
};

TEST_F(WindowTest, TheFrameIsDrawnIntoTheControlsOwnPaint) {
    auto shot = TestSupport::RenderControl(*view);
    EXPECT_EQ(shot->GetPixel(50, 40), Toolkit::Color::White());
    EXPECT_EQ(shot->GetPixel(2, 2), Toolkit::Color::FromArgb(0, 0, 255));
    ASSERT_NE(screen.GetBackBuffer(), nullptr);
    EXPECT_EQ(screen.GetBackBuffer()->GetSize(), Toolkit::Size(100, 80)) << "the client size";
}

TEST_F(WindowTest, CameraUpdateShowsTheFrameBeforeReturning) {
    TestSupport::ShowAndExpose(form);
    ASSERT_TRUE(TestSupport::IsExposed(*view));
    for (double x : {0.0, 30.0, -25.0}) {
        SCOPED_TRACE(x);
        camera.SetPos({x, 0, 0});
        const int before = draws;
        camera.Update();  // no events pumped: the window must already hold the new frame
        EXPECT_EQ(draws, before + 1);
        QImage window = WindowContents(*view);
        ASSERT_EQ(window.size(), QSize(100, 80));
        const int centre = 50 - int(x);  // the picture moves against the camera
        EXPECT_EQ(window.pixel(centre, 40), 0xFFFFFFFFu);
        EXPECT_EQ(window.pixel(centre - 15, 40), 0xFF0000FFu);
    }
    scene.Update();  // the scene redraws the screens of its cameras too
    EXPECT_GE(draws, 4);
}

TEST_F(WindowTest, AScreenWhoseWindowIsGoneDrawsNothing) {
    VxScreen orphan;
    orphan.Init(&control, 987654321u, VxRGB(0, 0, 0), nullptr, 3);
    orphan.AddCamera(&camera);
    const int before = draws;
    orphan.ReDraw();
    EXPECT_EQ(draws, before);
    EXPECT_EQ(orphan.GetBackBuffer(), nullptr);
}

}  // namespace
}  // namespace ZenfoldTest
