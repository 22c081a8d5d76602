// The viewer's gestures: a pinch zooms the photo and a turn rotates it, through real touch and
// touchpad input; the keys zoom by steps and put it back; another photo starts as it was fitted.
#include <gtest/gtest.h>

#include <memory>

#include "Host/Media/GeneratedMediaObject.h"
#include "PhotoViewerWindow.h"
#include "Toolkit/Bitmap.h"
#include "support/Input.h"
#include "support/Render.h"
#include "support/Touch.h"

namespace {

using Toolkit::Keys;
using TestSupport::Touch::TouchpadStep;
namespace Input = TestSupport::Input;

// The window is placed at the origin with two generated photos, and the first one is shown. SetUp
// fails the test if that photo did not load.
class PhotoViewerGestureTest : public ::testing::Test {
protected:
    void SetUp() override {
        Input::Reset();
        viewer.SetStartPosition(Toolkit::FormStartPosition::Manual);
        viewer.SetLocation({0, 0});
        viewer.ShowPhotos({Host::GeneratedMediaObject::Create(3), Host::GeneratedMediaObject::Create(4)}, 0);
        TestSupport::ShowAndExpose(viewer);
        ASSERT_NE(viewer.Picture(), nullptr) << viewer.LoadError();
    }
    void TearDown() override {
        TestSupport::Touch::Reset();
        Input::Reset();
    }
    Demo::PhotoViewerWindow viewer;
};

// Compares pixels on a grid of every fourth row and column; for example, a 400 by 300 picture
// gives 7,500 samples.
int DifferingPixels(const Toolkit::Bitmap& a, const Toolkit::Bitmap& b) {
    int n = 0;
    for (int y = 0; y < a.Height(); y += 4)
        for (int x = 0; x < a.Width(); x += 4) n += a.GetPixel(x, y) != b.GetPixel(x, y);
    return n;
}

}  // namespace

TEST_F(PhotoViewerGestureTest, PinchZoomsAndTurnRotatesThePhoto) {
    const auto fitted = TestSupport::RenderControl(viewer);
    const Toolkit::Point centre{viewer.ClientSize().Width / 2, viewer.ClientSize().Height / 2};

    // Fingers 100 px apart spread to 200 px while turning 30° counter-clockwise.
    TestSupport::Touch::PinchAndTurn(viewer, centre, 100, 200, 30, 8);
    // Spreading the fingers from 100 to 200 px doubles the distance, and so doubles the zoom.
    EXPECT_NEAR(viewer.Zoom(), 2.0, 0.05);
    EXPECT_NEAR(viewer.Rotation(), 30.0, 1.0);
    const auto turned = TestSupport::RenderControl(viewer);
    TestSupport::SaveArtifact(*turned, "demo-viewer-pinch-turn");
    EXPECT_GT(DifferingPixels(*fitted, *turned), 100) << "the picture on the screen changed";

    // A second gesture goes on from there: pinching back to half the distance halves the zoom.
    TestSupport::Touch::PinchAndTurn(viewer, centre, 200, 100, -30, 8);
    EXPECT_NEAR(viewer.Zoom(), 1.0, 0.05);
    EXPECT_NEAR(viewer.Rotation(), 0.0, 1.0);
}

TEST_F(PhotoViewerGestureTest, TouchpadPinchZoomsWithinLimits) {
    const Toolkit::Point p{200, 200};
    TestSupport::Touch::Touchpad(viewer, TouchpadStep::Begin, 0, p);
    // A zoom step of 0.5 from the fitted zoom of 1 gives 1.5.
    TestSupport::Touch::Touchpad(viewer, TouchpadStep::Zoom, 0.5, p);
    EXPECT_NEAR(viewer.Zoom(), 1.5, 0.01);
    TestSupport::Touch::Touchpad(viewer, TouchpadStep::Rotate, -90, p);
    EXPECT_NEAR(viewer.Rotation(), -90.0, 0.1);
    // Twenty steps of 1.0 go far past the limit, so the zoom must stop exactly at MaximumZoom.
    for (int i = 0; i < 20; ++i) TestSupport::Touch::Touchpad(viewer, TouchpadStep::Zoom, 1.0, p);
    EXPECT_EQ(viewer.Zoom(), Demo::PhotoViewerWindow::MaximumZoom);
    TestSupport::Touch::Touchpad(viewer, TouchpadStep::End, 0, p);
}

TEST_F(PhotoViewerGestureTest, KeysZoomAndResetAndAnotherPhotoStartsFitted) {
    // Each key step multiplies by 1.25: two steps give 1.25 × 1.25 = 1.5625, and Subtract divides
    // back to 1.25.
    Input::KeyPress(viewer, Keys::Add);
    Input::KeyPress(viewer, Keys::Add);
    EXPECT_NEAR(viewer.Zoom(), 1.5625, 1e-9);
    Input::KeyPress(viewer, Keys::Subtract);
    EXPECT_NEAR(viewer.Zoom(), 1.25, 1e-9);
    for (int i = 0; i < 20; ++i) Input::KeyPress(viewer, Keys::Subtract);
    EXPECT_EQ(viewer.Zoom(), Demo::PhotoViewerWindow::MinimumZoom);
    viewer.SetRotation(45);
    // D0 resets both the zoom and the rotation to the fitted view.
    Input::KeyPress(viewer, Keys::D0);
    EXPECT_EQ(viewer.Zoom(), 1.0);
    EXPECT_EQ(viewer.Rotation(), 0.0);

    viewer.SetZoom(3.0);
    viewer.SetRotation(-20);
    // Moving to the next photo drops the zoom of 3 and the rotation of -20 and shows the photo
    // fitted.
    Input::KeyPress(viewer, Keys::Right);
    EXPECT_EQ(viewer.CurrentIndex(), 1);
    EXPECT_EQ(viewer.Zoom(), 1.0);
    EXPECT_EQ(viewer.Rotation(), 0.0);
}
