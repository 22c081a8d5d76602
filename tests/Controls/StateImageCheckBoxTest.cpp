// The image check box: the standard look until both normal images are set, the order of preference
// of its looks (mouse-on before mouse-down), mouse flags without capture or shape test, the shape
// from the normal image set last, setters that repaint only their look, images released on disposal.
#include <gtest/gtest.h>

#include "CommonControls/Controls/StateImageCheckBox.h"
#include "StateImageTestSupport.h"
#include "Toolkit/Application.h"
#include "Toolkit/Button.h"
#include "Toolkit/SystemInformation.h"

using namespace CommonControls;
using namespace ControlsTest;
using Toolkit::Bitmap;
using Toolkit::Color;
using Toolkit::Keys;
namespace Input = TestSupport::Input;

namespace {


// A check box that records which image each paint chose and exposes the protected ImageToShow.
// Tests can then compare what was drawn with what would be drawn now.
class LoggingCheckBox : public StateImageCheckBox {
public:
    // One entry per OnPaint call, in call order. A null entry is a paint that chose no image, that
    // is, the standard look.
    std::vector<const Bitmap*> painted;
    const Bitmap* Showing() const { return ImageToShow(); }

protected:
    void OnPaint(Toolkit::PaintEventArgs& e) override {
        // The choice is logged before the base class paints, so each paint adds exactly one entry
        // whatever the base does.
        painted.push_back(ImageToShow());
        StateImageCheckBox::OnPaint(e);
    }
};

// Each test gets a focusable button and a 40x40 box at (10,10) with all ten looks set. The box is
// shown, unfocused and not under the pointer, and its paint log is empty.
class StateImageCheckBoxTest : public FormFixture {
protected:
    void SetUp() override {
        FormFixture::SetUp();
        // The button sits at x 150, clear of the box, so focusing it takes the focus off the box
        // without the pointer ever touching the box.
        other = &form.Controls().Add(std::make_unique<Toolkit::Button>());
        other->SetBounds(150, 10, 40, 20);
        box = &form.Controls().Add(std::make_unique<LoggingCheckBox>());
        box->SetBounds(10, 10, 40, 40);
        // Ten solid bitmaps whose red channel steps by 20 (10, 30, ... 190), so every look is a
        // distinct pointer. The two normal looks are then replaced by L shapes so that the region
        // has a see-through quarter.
        for (int i = 0; i < 10; ++i) images[i] = Solid(Color::FromArgb(10 + i * 20, 0, 0));
        images[0] = LBitmap(Color::Gray(), kKey);
        images[5] = LBitmap(Color::Navy(), kKey);
        // Index order used by every test: 0..4 are the unchecked normal, mouse-on, mouse-down,
        // focused and disabled looks, and 5..9 are the checked ones in the same order.
        box->SetUncheckedNormalImage(images[0]);
        box->SetUncheckedMouseOnImage(images[1]);
        box->SetUncheckedMouseDownImage(images[2]);
        box->SetUncheckedFocusedImage(images[3]);
        box->SetUncheckedDisabledImage(images[4]);
        box->SetCheckedNormalImage(images[5]);
        box->SetCheckedMouseOnImage(images[6]);
        box->SetCheckedMouseDownImage(images[7]);
        box->SetCheckedFocusedImage(images[8]);
        box->SetCheckedDisabledImage(images[9]);
        Show();
        other->Focus();
        box->painted.clear();
    }

    Toolkit::Button* other = nullptr;
    LoggingCheckBox* box = nullptr;
    std::shared_ptr<Bitmap> images[10];
};

}  // namespace

TEST_F(StateImageCheckBoxTest, StandardLookUntilBothNormalImagesAreSet) {
    auto& plain = form.Controls().Add(std::make_unique<LoggingCheckBox>());
    plain.SetUncheckedNormalImage(images[0]);
    EXPECT_EQ(plain.Showing(), nullptr) << "only the unchecked normal image: standard look";
    plain.SetCheckedNormalImage(images[5]);
    EXPECT_EQ(plain.Showing(), images[0].get());
}

// Traced: a move over the box paints mouse-on image 1. A press still shows 1 because mouse-on
// outranks mouse-down. A release over the box checks it and shows the checked mouse-on image 6.
TEST_F(StateImageCheckBoxTest, MouseOnComesBeforeMouseDownAndAClickToggles) {
    // Form point (15,15) is box point (5,5), because the box starts at (10,10).
    Input::Move(form, {15, 15});
    EXPECT_TRUE(box->IsMouseOn()) << "any move over the box sets mouse-on";
    EXPECT_EQ(box->painted.back(), images[1].get());

    Input::Press(*box, {5, 5});
    EXPECT_TRUE(box->IsMouseDown());
    EXPECT_EQ(box->Showing(), images[1].get()) << "mouse-on hides the mouse-down look";
    Input::Release(*box, {5, 5});
    EXPECT_FALSE(box->IsMouseDown());
    EXPECT_TRUE(box->Checked());
    EXPECT_EQ(box->Showing(), images[6].get()) << "checked: the checked set";

    // Pressed and dragged away: every move keeps mouse-on, there is no shape test.
    Input::Press(*box, {5, 5});
    // (110,90) lies well outside the 40x40 box, yet mouse-on stays set.
    Input::Move(*box, {110, 90});
    EXPECT_TRUE(box->IsMouseOn());
    // A release away from the box leaves Checked as it was, so toggling needs the release over the
    // box even without a shape test.
    Input::Release(*box, {110, 90});
    EXPECT_FALSE(box->IsMouseDown());
    EXPECT_TRUE(box->Checked()) << "released outside: no toggle";
}

// Traced: focused with no mouse-on shows image 3. Space checks the box and the focused look
// becomes the checked one, image 8.
TEST_F(StateImageCheckBoxTest, LooksInOrderOfPreference) {
    // Without mouse-on: focused before mouse-down, disabled before all.
    box->Focus();
    EXPECT_EQ(box->Showing(), images[3].get());
    Input::KeyPress(*box, Keys::Space);
    EXPECT_TRUE(box->Checked()) << "Space toggles";
    EXPECT_EQ(box->Showing(), images[8].get());
    // The whole log since SetUp is searched, so no paint on the key path chose either mouse-down
    // image.
    for (const Bitmap* b : box->painted) {
        EXPECT_NE(b, images[2].get()) << "keys never show the mouse-down look";
        EXPECT_NE(b, images[7].get());
    }
    other->Focus();
    // Disabled while checked picks image 9 ahead of every other look.
    box->SetEnabled(false);
    EXPECT_EQ(box->Showing(), images[9].get());
    box->SetCheckedDisabledImage(nullptr);
    EXPECT_EQ(box->Showing(), images[5].get()) << "disabled without its image: the normal one";
}

// The region follows the L bitmaps: their bottom-right quarter (x and y both 20 or more) is
// magenta, the key and form colour, so box point (30,30) is outside.
TEST_F(StateImageCheckBoxTest, ShapeFromTheNormalImageSetLast) {
    ASSERT_NE(box->Region(), nullptr);
    EXPECT_FALSE(box->Region()->IsVisible(30, 30));
    // A 20x20 gray square as the checked normal image: point (25,5) lies past its right edge, so
    // the region traced from it leaves that point out.
    box->SetCheckedNormalImage(Solid(Color::Gray(), 20, 20));
    EXPECT_FALSE(box->Region()->IsVisible(25, 5)) << "the checked normal image, set last, gives the shape";
    // Before this the background matched the magenta key. With orange, (30,30) in image 0's
    // magenta quarter is expected inside as well, so the see-through colour goes with the
    // background colour.
    box->SetBackColor(Color::Orange());
    EXPECT_TRUE(box->Region()->IsVisible(25, 5)) << "a new background colour retraces the unchecked normal image";
    EXPECT_TRUE(box->Region()->IsVisible(30, 30));
    // Clearing either normal image drops the region altogether, as the standard look has none.
    box->SetUncheckedNormalImage(nullptr);
    EXPECT_EQ(box->Region(), nullptr);
}

// The box shows the unchecked normal look here, so only that setter may repaint. Setting the
// mouse-down, focused or checked normal image adds nothing to the log.
TEST_F(StateImageCheckBoxTest, SettersRepaintOnlyTheShowingLook) {
    auto replacement = Solid(Color::Red());
    box->SetUncheckedMouseDownImage(replacement);
    box->SetCheckedNormalImage(images[5]);
    box->SetUncheckedFocusedImage(replacement);
    EXPECT_TRUE(box->painted.empty());
    // Setting the bitmap the box already holds still paints once, so the setter does not compare
    // the new image with the old one.
    box->SetUncheckedNormalImage(images[0]);
    EXPECT_EQ(box->painted.size(), 1u);
}

// After Dispose the fixture's pointers are each the only owner, so the box kept no share of any
// image.
TEST_F(StateImageCheckBoxTest, DisposingReleasesTheImages) {
    std::weak_ptr<Bitmap> weak = images[3];
    box->Dispose();
    for (auto& image : images) EXPECT_EQ(image.use_count(), 1);
    // Image 3 is still alive because the fixture owns it; Dispose gave up only the box's share.
    EXPECT_FALSE(weak.expired());
}
