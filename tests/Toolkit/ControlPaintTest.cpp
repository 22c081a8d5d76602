// Painting of controls: synchronous Update, PresentFrame on and off the paint path, rendering of a
// control tree through its paint handlers, background colours and images.
#include <gtest/gtest.h>

#include <memory>

#include "Render.h"
#include "Toolkit/Application.h"
#include "Toolkit/Bitmap.h"
#include "Toolkit/Brush.h"
#include "Toolkit/Control.h"
#include "Toolkit/Exceptions.h"
#include "Toolkit/Form.h"
#include "Toolkit/Graphics.h"

using namespace Toolkit;

namespace {

// The Graphics draws into the bitmap and is destroyed when the function returns, after the Clear.
std::unique_ptr<Bitmap> SolidBitmap(int w, int h, Color c) {
    auto b = std::make_unique<Bitmap>(w, h);
    auto g = Graphics::FromImage(*b);
    g->Clear(c);
    return b;
}

// Fills itself blue in OnPaint, counts paints, and optionally presents a frame from inside the paint.
class Canvas : public Control {
public:
    int paints = 0;
    Rectangle lastClip;
    // When non-null, OnPaint presents this bitmap during the paint; the Canvas does not own it.
    const Bitmap* frameInPaint = nullptr;

protected:
    void OnPaint(PaintEventArgs& e) override {
        ++paints;
        lastClip = e.ClipRectangle();
        // Filling the whole client area blue lets the pixel checks tell OnPaint's drawing apart
        // from a presented frame or a background.
        e.Graphics().FillRectangle(SolidBrush(Color::Blue()), ClientRectangle());
        if (frameInPaint) PresentFrame(*frameInPaint);
        Control::OnPaint(e);
    }
};

class ControlPaintTest : public ::testing::Test {
protected:
    void SetUp() override {
        form.SetFormBorderStyle(FormBorderStyle::None);
        form.SetBounds(0, 0, 200, 120);
        canvas = &form.Controls().Add(std::make_unique<Canvas>());
        canvas->SetBounds(10, 10, 80, 60);
        TestSupport::ShowAndExpose(form);
        // The counter is reset after the form is shown, so each test counts only its own paints.
        canvas->paints = 0;
    }

    Form form;
    Canvas* canvas = nullptr;
};

}  // namespace

// Invalidate only marks the area, and Update paints the pending region synchronously, so a later
// DoEvents finds nothing left to paint.
TEST_F(ControlPaintTest, InvalidateThenUpdatePaintsOnceSynchronously) {
    ASSERT_TRUE(TestSupport::IsExposed(form));
    canvas->Invalidate();
    EXPECT_EQ(canvas->paints, 0) << "invalidating alone paints nothing yet";
    canvas->Update();
    EXPECT_EQ(canvas->paints, 1);
    Application::DoEvents();
    EXPECT_EQ(canvas->paints, 1) << "the pending repaint was consumed by Update";

    canvas->Update();
    EXPECT_EQ(canvas->paints, 1) << "nothing invalid, nothing painted";

    canvas->Invalidate({5, 6, 10, 12});
    canvas->Update();
    EXPECT_EQ(canvas->paints, 2);
    // The paint's clip lies within the invalidated rectangle.
    EXPECT_TRUE(Rectangle(5, 6, 10, 12).Contains(canvas->lastClip));
}

TEST_F(ControlPaintTest, PresentFrameShowsTheFrameWithoutPainting) {
    auto frame = SolidBitmap(80, 60, Color::Red());
    // The 80 x 60 frame covers the whole canvas, so both (1, 1) and (79, 59) read red.
    canvas->PresentFrame(*frame);
    EXPECT_EQ(canvas->paints, 0);
    auto screen = TestSupport::GrabScreen(*canvas);
    EXPECT_EQ(screen->GetPixel(1, 1), Color::Red());
    EXPECT_EQ(screen->GetPixel(79, 59), Color::Red());

    // The frame is not kept: the next ordinary paint draws through OnPaint again.
    canvas->Refresh();
    EXPECT_EQ(canvas->paints, 1);
    EXPECT_EQ(TestSupport::GrabScreen(*canvas)->GetPixel(1, 1), Color::Blue());
}

// The 30 x 20 frame is drawn at the client origin inside the paint: (0, 0) to (29, 19) are red,
// while (31, 21) keeps the blue fill.
TEST_F(ControlPaintTest, PresentFrameInsideOnPaintDrawsIntoThatPaint) {
    auto frame = SolidBitmap(30, 20, Color::Red());
    canvas->frameInPaint = frame.get();
    auto picture = TestSupport::RenderControl(*canvas);
    EXPECT_EQ(canvas->paints, 1);
    EXPECT_EQ(picture->GetPixel(0, 0), Color::Red());
    EXPECT_EQ(picture->GetPixel(29, 19), Color::Red());
    EXPECT_EQ(picture->GetPixel(31, 21), Color::Blue()) << "outside the frame the paint's own drawing stays";

    canvas->Refresh();
    EXPECT_EQ(TestSupport::GrabScreen(*canvas)->GetPixel(5, 5), Color::Red()) << "and likewise on the window";
}

TEST_F(ControlPaintTest, DrawToBitmapRendersChildrenAtTheirPlaces) {
    form.SetBackColor(Color::Lime());
    auto& hidden = form.Controls().Add(std::make_unique<Canvas>());
    hidden.SetBounds(120, 10, 30, 30);
    hidden.SetVisible(false);

    Bitmap target(220, 140);
    // The form is drawn into (10, 10, 200, 120) of the target, so form pixel (5, 5) lands at (15,
    // 15). The canvas at (10, 10) lands at (20, 20) onward, and the hidden child would have
    // covered 130 to 160.
    form.DrawToBitmap(target, {10, 10, 200, 120});
    EXPECT_EQ(target.GetPixel(15, 15), Color::Lime());
    EXPECT_EQ(target.GetPixel(25, 25), Color::Blue()) << "child at (10, 10) drawn at the target offset";
    EXPECT_EQ(target.GetPixel(135, 25), Color::Lime()) << "hidden children are not drawn";
    EXPECT_EQ(target.GetPixel(5, 5).A(), 0) << "outside the target nothing is touched";

    // A target rectangle outside the bitmap is rejected with ArgumentException.
    EXPECT_THROW(form.DrawToBitmap(target, {300, 0, 10, 10}), ArgumentException);
}

// A control that was never shown still renders its BackColor through RenderControl.
TEST_F(ControlPaintTest, DrawToBitmapWorksForControlsNeverShown) {
    Control standalone;
    standalone.SetSize({40, 30});
    standalone.SetBackColor(Color::Yellow());
    auto picture = TestSupport::RenderControl(standalone);
    EXPECT_EQ(picture->GetPixel(20, 15), Color::Yellow());
}

TEST_F(ControlPaintTest, BackgroundFollowsTheParentUnlessSetAndImagesFollowTheirLayout) {
    Control parent;
    parent.SetSize({60, 40});
    parent.SetBackColor(Color::Navy());
    auto& child = parent.Controls().Add(std::make_unique<Control>());
    child.SetBounds(0, 0, 40, 20);
    // A child without its own BackColor reports the parent's colour.
    EXPECT_EQ(child.BackColor(), Color::Navy()) << "ambient from the parent";

    auto image = std::shared_ptr<Bitmap>(SolidBitmap(4, 4, Color::Red()).release());
    child.SetBackgroundImage(image);
    // Centring the 4 x 4 image in the 40 x 20 child puts it at ((40 - 4) / 2, (20 - 4) / 2) = (18,
    // 8). Pixel (2, 2) is child background, and (50, 30) lies outside the child.
    child.SetBackgroundImageLayout(ImageLayout::Center);
    auto picture = TestSupport::RenderControl(parent);
    EXPECT_EQ(picture->GetPixel(19, 9), Color::Red()) << "centred image at (18, 8)";
    EXPECT_EQ(picture->GetPixel(2, 2), Color::Navy());
    EXPECT_EQ(picture->GetPixel(50, 30), Color::Navy());

    // Stretch scales the image over the whole 40 x 20 child, so (2, 2) turns red.
    child.SetBackgroundImageLayout(ImageLayout::Stretch);
    picture = TestSupport::RenderControl(parent);
    EXPECT_EQ(picture->GetPixel(2, 2), Color::Red());
}

TEST_F(ControlPaintTest, TranslucentBackColorNeedsTheStyleAndLetsTheParentShowThrough) {
    Control parent;
    parent.SetSize({40, 40});
    parent.SetBackColor(Color::Lime());
    auto& child = parent.Controls().Add(std::make_unique<Control>());
    child.SetBounds(0, 0, 20, 20);
    // Transparent is rejected unless SupportsTransparentBackColor is set. Once it is allowed, the
    // parent's lime shows through the child.
    EXPECT_THROW(child.SetBackColor(Color::Transparent()), ArgumentException);
    child.SetStyle(ControlStyles::SupportsTransparentBackColor, true);
    child.SetBackColor(Color::Transparent());
    EXPECT_EQ(TestSupport::RenderControl(parent)->GetPixel(5, 5), Color::Lime());
}
