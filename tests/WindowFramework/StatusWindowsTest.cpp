// The two status windows: where the line window goes and what it draws, and the mode notice's texts.
#include <gtest/gtest.h>

#include "CommonControls/WindowFramework/LineAnimationWindow.h"
#include "CommonControls/WindowFramework/ModeChangingWindow.h"
#include "Toolkit/Application.h"
#include "Toolkit/Bitmap.h"
#include "support/Render.h"

namespace {

using CommonControls::LineAnimationWindow;
using CommonControls::ModeChangingWindow;
using Toolkit::Point;
using Toolkit::Rectangle;

// Each case gives a line's two ends, the window bounds they should produce and the line in that
// window's client coordinates. The window covers the box between the smaller and larger
// coordinates, with width and height equal to the differences. For example, (300, 200) to (100,
// 50) gives left 100, top 50, size 200 x 150, and maps the from end to (200, 150) and the to end
// to (0, 0).
TEST(LineAnimationWindowTest, CoversTheLinesBoxAtLeastOnePixelEachWay) {
    struct Case {
        Point from, to;
        Rectangle bounds;
        Point clientFrom, clientTo;
    };
    const Case cases[] = {
        {{300, 200}, {100, 50}, {100, 50, 200, 150}, {200, 150}, {0, 0}},
        {{100, 50}, {300, 200}, {100, 50, 200, 150}, {0, 0}, {200, 150}},
        {{10, 400}, {60, 380}, {10, 380, 50, 20}, {0, 20}, {50, 0}},
        // Horizontal and vertical lines would get a window without height or width.
        {{10, 20}, {110, 20}, {10, 20, 100, 1}, {0, 0}, {100, 0}},
        {{40, 90}, {40, 10}, {40, 10, 1, 80}, {0, 80}, {0, 0}},
        {{7, 7}, {7, 7}, {7, 7, 1, 1}, {0, 0}, {0, 0}},
    };
    // One test runs every case, so SCOPED_TRACE labels each failure with the endpoints of the case
    // that produced it.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.from.X) + "," + std::to_string(c.from.Y) + " to " + std::to_string(c.to.X) + "," +
                     std::to_string(c.to.Y));
        LineAnimationWindow window(c.from, c.to);
        EXPECT_EQ(window.Bounds(), c.bounds);
        // The pair is compared in order, from end first, so a line drawn right to left or bottom
        // to top keeps its direction inside the window.
        EXPECT_EQ(window.ClientLine(), std::make_pair(c.clientFrom, c.clientTo));
        // From and To return the screen points as given, whichever corner of the box they fall on.
        EXPECT_EQ(window.From(), c.from);
        EXPECT_EQ(window.To(), c.to);
    }
}

TEST(LineAnimationWindowTest, IsAnInvisibleTopMostWindowThatTakesNoInput) {
    // Black is both the background and the transparency key, so only what is drawn in the red
    // foreground colour stays visible. Input transparency lets pointer events pass through to the
    // windows below.
    LineAnimationWindow window({0, 0}, {50, 50});
    EXPECT_EQ(window.FormBorderStyle(), Toolkit::FormBorderStyle::None);
    EXPECT_TRUE(window.TopMost());
    EXPECT_FALSE(window.ShowInTaskbar());
    EXPECT_TRUE(window.InputTransparent());
    EXPECT_EQ(window.StartPosition(), Toolkit::FormStartPosition::Manual);
    EXPECT_EQ(window.TransparencyKey(), Toolkit::Color::Black());
    EXPECT_EQ(window.BackColor(), Toolkit::Color::Black());
    EXPECT_EQ(window.ForeColor(), Toolkit::Color::Red());
    // Shown where it was put, not where a window manager would put a new window.
    window.Show();
    // DoEvents lets pending window events run, so any placement the platform applied on showing
    // would already be visible when Location is read.
    Toolkit::Application::DoEvents();
    EXPECT_EQ(window.Location(), Point(0, 0));
}

TEST(LineAnimationWindowTest, DrawsOnlyTheRedLineOnTheKeyColour) {
    struct Case {
        Point from, to;
        std::vector<Point> onLine, offLine;
        const char* artifact;
    };
    // In the diagonal case the window is 200 x 150, so the last pixel is (199, 149) and the middle
    // of the line is (100, 75). The off-line points are the two other corners and a point above
    // the line. The horizontal case has no off-line points, because a one-pixel-high window holds
    // only line pixels.
    const Case cases[] = {
        {{300, 200}, {100, 50}, {{0, 0}, {100, 75}, {199, 149}}, {{199, 0}, {0, 149}, {150, 20}}, "line-window-diagonal"},
        {{10, 20}, {110, 20}, {{0, 0}, {50, 0}, {99, 0}}, {}, "line-window-horizontal"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.artifact);
        LineAnimationWindow window(c.from, c.to);
        window.Show();
        // The line is drawn explicitly after Show and before the frame is captured.
        window.LineAnimationDrawLine();
        const auto frame = TestSupport::RenderControl(window);
        TestSupport::SaveArtifact(*frame, c.artifact);
        for (const Point& p : c.onLine) EXPECT_EQ(frame->GetPixel(p.X, p.Y), Toolkit::Color::Red()) << p.X << "," << p.Y;
        // Off the line: the key colour, which the rendering already leaves see-through.
        for (const Point& p : c.offLine) {
            const Toolkit::Color pixel = frame->GetPixel(p.X, p.Y);
            // Either a fully transparent pixel or opaque black counts, because the key colour may
            // come out as either in the captured frame.
            EXPECT_TRUE(pixel.A() == 0 || pixel == Toolkit::Color::Black()) << p.X << "," << p.Y;
        }
    }
}

TEST(LineAnimationWindowTest, WithoutPointsItIsOnlyTheWindow) {
    LineAnimationWindow window;
    // Without endpoints the window keeps a default client size of 292 x 266, and (146, 133) is
    // exactly its centre.
    EXPECT_EQ(window.ClientSize(), Toolkit::Size(292, 266));
    window.Show();
    const auto frame = TestSupport::RenderControl(window);
    const Toolkit::Color middle = frame->GetPixel(146, 133);
    EXPECT_TRUE(middle.A() == 0 || middle == Toolkit::Color::Black());
}

TEST(ModeChangingWindowTest, ShowsOneOfItsTwoTexts) {
    ModeChangingWindow window;
    // The notice starts in the mode-changing state.
    EXPECT_TRUE(window.ModeChanging());
    EXPECT_EQ(window.ClientSize(), Toolkit::Size(300, 70));
    EXPECT_EQ(window.ModeChangingLabel().Text(), "モード切替中...");
    EXPECT_EQ(window.ReloadingLabel().Text(), "再読み込み中...");
    EXPECT_TRUE(window.TopMost());
    EXPECT_FALSE(window.ShowInTaskbar());
    EXPECT_EQ(window.FormBorderStyle(), Toolkit::FormBorderStyle::None);
    window.Show();
    // After Show, exactly one of the two labels is visible.
    EXPECT_TRUE(window.ModeChangingLabel().Visible());
    EXPECT_FALSE(window.ReloadingLabel().Visible());
    TestSupport::SaveArtifact(*TestSupport::RenderControl(window), "mode-changing-window");

    // Passing false swaps which label is visible.
    window.SetModeChanging(false);
    EXPECT_FALSE(window.ModeChanging());
    EXPECT_FALSE(window.ModeChangingLabel().Visible());
    EXPECT_TRUE(window.ReloadingLabel().Visible());
    const auto frame = TestSupport::RenderControl(window);
    TestSupport::SaveArtifact(*frame, "mode-changing-window-reloading");
    // White text over the picture, inside the label; the picture, not the plain control colour, around it.
    const Rectangle label = window.ReloadingLabel().Bounds();
    int white = 0;
    // White pixels are counted only within the reloading label's bounds. More than 20 is taken as
    // text having been drawn there.
    for (int y = label.Y; y < label.Bottom(); ++y)
        for (int x = label.X; x < label.Right(); ++x)
            if (frame->GetPixel(x, y) == Toolkit::Color::White()) ++white;
    EXPECT_GT(white, 20);
    // (20, 60) is inside the 300 x 70 client area. It must differ from the plain control colour,
    // which shows that a background picture is drawn there.
    EXPECT_NE(frame->GetPixel(20, 60), Toolkit::Color::Control());

    // The toggle also works back, restoring the first label.
    window.SetModeChanging(true);
    EXPECT_TRUE(window.ModeChanging());
    EXPECT_TRUE(window.ModeChangingLabel().Visible());
    EXPECT_FALSE(window.ReloadingLabel().Visible());
}

}  // namespace
