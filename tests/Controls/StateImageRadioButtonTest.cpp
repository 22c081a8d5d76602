// The image radio button: the button's mouse rules and choice of bitmap with the selected set when
// checked, grouping through clicks, setters that repaint only their look, images released on disposal.
#include <gtest/gtest.h>

#include "CommonControls/Controls/StateImageRadioButton.h"
#include "StateImageTestSupport.h"
#include "Toolkit/Application.h"
#include "Toolkit/Button.h"
#include "Toolkit/SystemInformation.h"

using namespace CommonControls;
using namespace ControlsTest;
using Toolkit::Bitmap;
using Toolkit::Color;
using Toolkit::Keys;
using Toolkit::MouseButtons;
namespace Input = TestSupport::Input;

namespace {


// The same logging as the check box tests: one entry per paint, plus ImageToShow made public.
class LoggingRadio : public StateImageRadioButton {
public:
    std::vector<const Bitmap*> painted;
    const Bitmap* Showing() const { return ImageToShow(); }

protected:
    void OnPaint(Toolkit::PaintEventArgs& e) override {
        painted.push_back(ImageToShow());
        StateImageRadioButton::OnPaint(e);
    }
};

// Unchecked: normal, mouse-on, push, focused, disabled; then the selected five.
class StateImageRadioButtonTest : public FormFixture {
protected:
    void SetUp() override {
        FormFixture::SetUp();
        // The button far to the right takes the focus away from both radios without the pointer
        // touching them.
        other = &form.Controls().Add(std::make_unique<Toolkit::Button>());
        other->SetBounds(150, 10, 40, 20);
        for (int i = 0; i < 2; ++i) {
            // Two radios on the same form, at x 10 and x 60, each 40x40. The tests expect them to
            // act as one group.
            radios[i] = &form.Controls().Add(std::make_unique<LoggingRadio>());
            radios[i]->SetBounds(10 + i * 50, 10, 40, 40);
        }
        // Ten distinct solid bitmaps, with the two normal looks replaced by L shapes. Indices 0..4
        // are the unchecked looks and 5..9 are the selected set, in the order of the comment above
        // the fixture.
        for (int i = 0; i < 10; ++i) images[i] = Solid(Color::FromArgb(10 + i * 20, 0, 0));
        images[0] = LBitmap(Color::Gray(), kKey);
        images[5] = LBitmap(Color::Navy(), kKey);
        // Both radios get the same ten bitmaps, so the disposal test must dispose both before the
        // fixture is the only owner.
        for (LoggingRadio* r : radios) {
            r->SetNormalImage(images[0]);
            r->SetMouseOnImage(images[1]);
            r->SetPushImage(images[2]);
            r->SetFocusedImage(images[3]);
            r->SetDisabledImage(images[4]);
            r->SetSelectedImage(images[5]);
            r->SetSelectedMouseOnImage(images[6]);
            r->SetSelectedPushImage(images[7]);
            r->SetSelectedFocusedImage(images[8]);
            r->SetSelectedDisabledImage(images[9]);
        }
        Show();
        other->Focus();
        for (LoggingRadio* r : radios) r->painted.clear();
    }

    Toolkit::Button* other = nullptr;
    LoggingRadio* radios[2] = {};
    std::shared_ptr<Bitmap> images[10];
};

}  // namespace

// Traced: a press on unchecked a shows push image 2, and the release checks it. A press on checked
// a shows the selected push image 7. Dragging out of the shape clears pushed, and dragging back
// restores 7.
TEST_F(StateImageRadioButtonTest, ClickChecksWithTheSelectedSetAndUnchecksTheSibling) {
    LoggingRadio& a = *radios[0];
    LoggingRadio& b = *radios[1];
    Input::Press(a, {5, 5});
    EXPECT_EQ(a.Showing(), images[2].get()) << "pushed, unchecked: the push image";
    Input::Release(a, {5, 5});
    EXPECT_TRUE(a.Checked());
    EXPECT_FALSE(a.IsPushed());

    Input::Press(a, {5, 5});
    EXPECT_EQ(a.Showing(), images[7].get()) << "pushed, checked: the selected push image";
    // (30,30) lies in the magenta quarter of the L shape, so it is outside the region while the
    // capture still holds.
    Input::Move(a, {30, 30});
    EXPECT_FALSE(a.IsPushed()) << "out of the shape while captured";
    EXPECT_NE(a.painted.back(), images[7].get());
    Input::Move(a, {5, 5});
    EXPECT_EQ(a.painted.back(), images[7].get());
    Input::Release(a, {5, 5});

    // Form point (75,25) is (15,15) inside b, which spans x 60..100. Moving there first lets a see
    // the pointer leave.
    Input::Move(form, {75, 25});  // over b: a gets its leave
    // Clicking b checks it and unchecks a. Checked is off and the pointer has left, so a falls
    // back to its plain normal image 0.
    Input::Click(b, {5, 5});
    EXPECT_TRUE(b.Checked());
    EXPECT_FALSE(a.Checked());
    EXPECT_EQ(a.Showing(), images[0].get());
}

// Unlike the check box, a move alone does not set mouse-on. It comes only after the system hover
// time passes on the test clock.
TEST_F(StateImageRadioButtonTest, MouseOnFromHoverAndTheRightButtonReleasesTheCapture) {
    LoggingRadio& a = *radios[0];
    Input::Move(form, {15, 15});
    EXPECT_FALSE(a.IsMouseOn());
    time.Advance(Toolkit::SystemInformation::MouseHoverTime());
    EXPECT_TRUE(a.IsMouseOn());
    EXPECT_EQ(a.painted.back(), images[1].get());

    // A right press during a left press drops the capture but keeps pushed set. Only the later
    // left release clears it.
    Input::Press(a, {5, 5});
    Input::Press(a, {5, 5}, MouseButtons::Right);
    EXPECT_FALSE(a.Capture());
    EXPECT_TRUE(a.IsPushed());
    Input::Release(a, {5, 5}, MouseButtons::Right);
    Input::Release(a, {5, 5});
    EXPECT_FALSE(a.IsPushed());
}

// Key path: focused image 3, then the selected focused image 8 after Space. No paint in the log
// chose push image 2 or 7.
TEST_F(StateImageRadioButtonTest, KeysCheckWithoutThePushImage) {
    LoggingRadio& a = *radios[0];
    a.Focus();
    EXPECT_EQ(a.Showing(), images[3].get());
    Input::KeyPress(a, Keys::Space);
    EXPECT_TRUE(a.Checked());
    EXPECT_EQ(a.Showing(), images[8].get());
    for (const Bitmap* p : a.painted) {
        EXPECT_NE(p, images[2].get());
        EXPECT_NE(p, images[7].get());
    }
}

// Only the setter of the showing look repaints. Unchecked, that is SetNormalImage; once checked,
// it is SetSelectedImage, and the unchecked normal setter goes quiet.
TEST_F(StateImageRadioButtonTest, SettersRepaintOnlyTheShowingLookOfTheCheckState) {
    LoggingRadio& a = *radios[0];
    auto replacement = Solid(Color::Red());
    a.SetSelectedImage(replacement);
    a.SetPushImage(replacement);
    a.SetDisabledImage(replacement);
    EXPECT_TRUE(a.painted.empty());
    a.SetNormalImage(images[0]);
    EXPECT_EQ(a.painted.size(), 1u);
    a.SetChecked(true);
    // Pumping the events runs the repaint that SetChecked asked for, so clearing the log
    // afterwards leaves only setter paints to count.
    Toolkit::Application::DoEvents();
    a.painted.clear();
    a.SetNormalImage(images[0]);
    EXPECT_TRUE(a.painted.empty()) << "checked: the unchecked normal image does not show";
    a.SetSelectedImage(images[5]);
    EXPECT_EQ(a.painted.size(), 1u);
}

// With no selected image a checked radio falls back to unchecked normal image 0. With no normal
// image it shows the standard look and has no region.
TEST_F(StateImageRadioButtonTest, CheckedWithoutASelectedImageShowsTheUncheckedOne) {
    LoggingRadio& a = *radios[0];
    a.SetSelectedImage(nullptr);
    a.SetChecked(true);
    EXPECT_EQ(a.Showing(), images[0].get());
    a.SetNormalImage(nullptr);
    EXPECT_EQ(a.Showing(), nullptr) << "no normal image: the standard look";
    EXPECT_EQ(a.Region(), nullptr);
}

// Both radios must be disposed, because both hold the shared images; afterwards each fixture
// pointer is the only owner.
TEST_F(StateImageRadioButtonTest, DisposingReleasesTheImages) {
    radios[0]->Dispose();
    radios[1]->Dispose();
    for (auto& image : images) EXPECT_EQ(image.use_count(), 1);
}
