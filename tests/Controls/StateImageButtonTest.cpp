// The image button: which bitmap each state shows, when the image setters repaint, the mouse flags
// through real input (hover, captured drags across the shape, the right button), keys that click
// without the push image, the shape from the normal image and the background colour, image sets,
// and images shared with other owners.
#include <gtest/gtest.h>

#include "CommonControls/Controls/StateImageButton.h"
#include "EventSpy.h"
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


// Records the bitmap of every paint.
class LoggingButton : public StateImageButton {
public:
    // The bitmap chosen at each paint, in paint order; tests clear it just before the step whose
    // repaints they count.
    std::vector<const Bitmap*> painted;
    // Reads the protected choice of image at any moment, without waiting for a paint.
    const Bitmap* Showing() const { return ImageToShow(); }

protected:
    // Recorded before the base paints, so each entry is the bitmap that paint used.
    void OnPaint(Toolkit::PaintEventArgs& e) override {
        painted.push_back(ImageToShow());
        StateImageButton::OnPaint(e);
    }
};

// Each test starts with a shown form, an enabled and unfocused button at 10, 10 of 40 by 40
// showing its normal image, focus on the plain button at 150, 10, and an empty paint log.
class StateImageButtonTest : public FormFixture {
protected:
    void SetUp() override {
        FormFixture::SetUp();
        other = &form.Controls().Add(std::make_unique<Toolkit::Button>());
        other->SetBounds(150, 10, 40, 20);
        button = &form.Controls().Add(std::make_unique<LoggingButton>());
        button->SetBounds(10, 10, 40, 40);
        // The normal image is the L bitmap, whose key-coloured quarter falls outside the button's
        // shape; the other four images are solid colours, so any paint can be told apart by
        // pointer.
        normal = LBitmap(Color::Gray(), kKey);
        push = Solid(Color::Blue());
        mouseOn = Solid(Color::Green());
        focused = Solid(Color::Yellow());
        disabled = Solid(Color::DarkGray());
        button->SetNormalImage(normal);
        button->SetPushImage(push);
        button->SetMouseOnImage(mouseOn);
        button->SetFocusedImage(focused);
        button->SetDisabledImage(disabled);
        Show();
        // Focus goes to the other button so the button under test starts unfocused and its focused
        // image does not show.
        other->Focus();
        button->painted.clear();
    }

    Toolkit::Button* other = nullptr;
    LoggingButton* button = nullptr;
    std::shared_ptr<Bitmap> normal, push, mouseOn, focused, disabled;
};

}  // namespace

TEST_F(StateImageButtonTest, DragOutOfTheShapeAndBackShowsNormalThenPushAndReleaseClearsPushed) {
    // (5, 5) is inside the L; (30, 30) is in its key quarter, inside the rectangle but outside the shape.
    Input::Press(*button, {5, 5});
    EXPECT_TRUE(button->IsPushed());
    EXPECT_EQ(button->Showing(), push.get());
    // Whether the press gave the button focus is read here rather than assumed, and the image
    // expected on leaving the shape is chosen from it.
    const bool focusedNow = button->Focused();
    button->painted.clear();

    // While captured, a move into the key quarter clears both pushed and mouse-on and repaints
    // once.
    Input::Move(*button, {30, 30});
    ASSERT_EQ(button->painted.size(), 1u) << "one repaint on leaving the shape";
    EXPECT_EQ(button->painted[0], focusedNow ? focused.get() : normal.get());
    EXPECT_FALSE(button->IsPushed());
    EXPECT_FALSE(button->IsMouseOn());

    Input::Move(*button, {30, 32});
    EXPECT_EQ(button->painted.size(), 1u) << "moving outside changes nothing";

    // Back inside the shape with the capture still held, pushed returns and the push image shows
    // again.
    Input::Move(*button, {6, 6});
    ASSERT_EQ(button->painted.size(), 2u) << "one repaint on coming back";
    EXPECT_EQ(button->painted[1], push.get());
    EXPECT_TRUE(button->IsMouseOn()) << "a captured move back into the shape sets mouse-on";

    // The release happens at 60, 60, outside the button's rectangle altogether.
    Input::Move(*button, {60, 60});
    Input::Release(*button, {60, 60});
    EXPECT_FALSE(button->IsPushed()) << "the release clears pushed wherever the pointer is";
    EXPECT_FALSE(button->Capture());
}

TEST_F(StateImageButtonTest, MouseOnComesFromHoverNotFromEntering) {
    // Form point 15, 15 is button point 5, 5, inside the L, because the button's bounds start at
    // 10, 10.
    Input::Move(form, {15, 15});
    EXPECT_FALSE(button->IsMouseOn()) << "entering alone does not set mouse-on";
    EXPECT_EQ(button->Showing(), normal.get());

    // The fixture's time is moved on by the system hover time, which is what sets mouse-on.
    time.Advance(Toolkit::SystemInformation::MouseHoverTime());
    EXPECT_TRUE(button->IsMouseOn());
    ASSERT_FALSE(button->painted.empty());
    EXPECT_EQ(button->painted.back(), mouseOn.get()) << "the hover repaints at once";

    // Form point 120, 100 lies outside the button, so the pointer has left it.
    Input::Move(form, {120, 100});
    EXPECT_FALSE(button->IsMouseOn());
    EXPECT_EQ(button->painted.back(), normal.get()) << "leaving repaints at once";
}

TEST_F(StateImageButtonTest, RightButtonReleasesTheCaptureAndKeepsPushed) {
    Input::Press(*button, {5, 5});
    ASSERT_TRUE(button->Capture());
    // A right press while the left is held drops the capture but leaves pushed set.
    Input::Press(*button, {5, 5}, MouseButtons::Right);
    EXPECT_FALSE(button->Capture());
    EXPECT_TRUE(button->IsPushed());
    button->painted.clear();
    Input::Move(*button, {30, 30});
    EXPECT_TRUE(button->IsPushed()) << "without the capture a move out of the shape changes nothing";
    EXPECT_TRUE(button->painted.empty());
    Input::Release(*button, {30, 30}, MouseButtons::Right);
    // Only the left release clears pushed; the right release before it leaves it set.
    Input::Release(*button, {30, 30});
    EXPECT_FALSE(button->IsPushed());
}

TEST_F(StateImageButtonTest, KeysClickWithoutThePushImage) {
    TestSupport::EventSpy clicks(button->Click);
    ASSERT_TRUE(button->Focus());
    button->painted.clear();
    Input::KeyDown(*button, Keys::Space);
    // Refresh forces a paint while Space is held, so the log records what a held key looks like.
    button->Refresh();
    EXPECT_FALSE(button->IsPushed());
    EXPECT_EQ(button->Showing(), focused.get()) << "Space held: still the focused look";
    Input::KeyUp(*button, Keys::Space);
    EXPECT_EQ(clicks.Count(), 1);
    for (const Bitmap* b : button->painted) EXPECT_NE(b, push.get());
    EXPECT_EQ(button->Showing(), focused.get());
}

TEST_F(StateImageButtonTest, ChoiceOfBitmapFollowsTheState) {
    EXPECT_EQ(button->Showing(), normal.get());
    button->Focus();
    EXPECT_EQ(button->Showing(), focused.get());
    button->SetFocusedImage(nullptr);
    EXPECT_EQ(button->Showing(), normal.get()) << "focused without a focused image falls back to normal";
    button->SetEnabled(false);
    EXPECT_EQ(button->Showing(), disabled.get());
    button->SetDisabledImage(nullptr);
    EXPECT_EQ(button->Showing(), normal.get()) << "disabled without a disabled image follows the other rules";
    button->SetEnabled(true);
    // Focus is moved away before the press so the pushed checks below are not mixed with the
    // focused state.
    other->Focus();
    Input::Press(*button, {5, 5});
    button->SetPushImage(nullptr);
    EXPECT_EQ(button->Showing(), normal.get()) << "pushed without a push image shows the normal image";
    Input::Release(*button, {5, 5});
    button->SetNormalImage(nullptr);
    EXPECT_EQ(button->Showing(), nullptr) << "no normal image: the standard look";
}

TEST_F(StateImageButtonTest, SettersRepaintOnlyWhenTheirImageShows) {
    auto replacement = Solid(Color::Red());
    struct Case {
        const char* name;
        // Plain functions rather than member pointers: GCC's alignment sanitizer misreads calls through them.
        void (*set)(StateImageButton&, std::shared_ptr<Bitmap>);
        bool repaints;
    };
    const Case enabledUnfocused[] = {
        {"normal", [](StateImageButton& b, std::shared_ptr<Bitmap> p) { b.SetNormalImage(std::move(p)); }, true},
        {"push", [](StateImageButton& b, std::shared_ptr<Bitmap> p) { b.SetPushImage(std::move(p)); }, false},
        {"mouse-on", [](StateImageButton& b, std::shared_ptr<Bitmap> p) { b.SetMouseOnImage(std::move(p)); }, false},
        {"focused", [](StateImageButton& b, std::shared_ptr<Bitmap> p) { b.SetFocusedImage(std::move(p)); }, false},
        {"disabled", [](StateImageButton& b, std::shared_ptr<Bitmap> p) { b.SetDisabledImage(std::move(p)); }, false},
    };
    // An enabled, unfocused button shows its normal image, so only the normal setter is expected
    // to repaint.
    for (const Case& c : enabledUnfocused) {
        SCOPED_TRACE(c.name);
        button->painted.clear();
        c.set(*button, replacement);
        EXPECT_EQ(!button->painted.empty(), c.repaints);
    }
    button->SetEnabled(false);
    // Pending paints from disabling are run before the log is cleared, so only the setter's own
    // repaint is counted.
    Toolkit::Application::DoEvents();
    button->painted.clear();
    button->SetDisabledImage(disabled);
    EXPECT_EQ(button->painted.size(), 1u) << "the disabled image repaints a disabled button";
    button->painted.clear();
    // A disabled button with a disabled image does not show its normal image, so setting it
    // repaints nothing.
    button->SetNormalImage(normal);
    EXPECT_TRUE(button->painted.empty());
}

TEST_F(StateImageButtonTest, ShapeFollowsTheNormalImageAndTheBackgroundColour) {
    // The shape comes from the normal image with the background colour as key: 5, 5 is in the L,
    // 30, 30 in the key quarter.
    ASSERT_NE(button->Region(), nullptr);
    EXPECT_TRUE(button->Region()->IsVisible(5, 5));
    EXPECT_FALSE(button->Region()->IsVisible(30, 30)) << "the key quarter is outside";

    // A background colour no pixel has: the whole bitmap (less the cut corner) is the shape.
    button->SetBackColor(Color::Orange());
    ASSERT_NE(button->Region(), nullptr);
    EXPECT_TRUE(button->Region()->IsVisible(30, 30));
    // Traced from the 40 by 40 bitmap: the outline cuts the south-east corner, so the last pixel,
    // 39, 39, is left out, as the 3 by 3 square loses 2, 2.
    EXPECT_FALSE(button->Region()->IsVisible(39, 39));

    button->SetNormalImage(nullptr);
    EXPECT_EQ(button->Region(), nullptr) << "no normal image: rectangular again";
    // A solid orange image against an orange background is all key pixels, so the button keeps no
    // shape.
    button->SetNormalImage(Solid(Color::Orange()));
    EXPECT_EQ(button->Region(), nullptr) << "a bitmap of key pixels only gives no shape";
}

TEST_F(StateImageButtonTest, ImageSetReplacesAllFiveAndClearsTheMissing) {
    auto setNormal = LBitmap(Color::Navy(), kKey);
    auto setPush = Solid(Color::Cyan());
    // Two entries given: the other three images become null, and the button repaints with the new
    // normal image.
    button->ApplyImageSet({{StateImageButtonState::Normal, setNormal}, {StateImageButtonState::Pushed, setPush}});
    EXPECT_EQ(button->NormalImage(), setNormal);
    EXPECT_EQ(button->PushImage(), setPush);
    EXPECT_EQ(button->MouseOnImage(), nullptr);
    EXPECT_EQ(button->FocusedImage(), nullptr);
    EXPECT_EQ(button->DisabledImage(), nullptr);
    EXPECT_EQ(button->painted.back(), setNormal.get());
}

TEST_F(StateImageButtonTest, DisposingReleasesSharedImagesWithoutDestroyingThem) {
    // A second button of the same set draws the same pictures.
    auto& twin = form.Controls().Add(std::make_unique<StateImageButton>());
    twin.SetBounds(60, 10, 40, 40);
    twin.SetNormalImage(normal);
    twin.SetPushImage(push);
    // The count is taken after both buttons and the fixture hold the normal image, so Dispose must
    // lower it by exactly one.
    const long before = normal.use_count();

    button->Dispose();
    EXPECT_EQ(normal.use_count(), before - 1) << "the disposed button let go of its picture";
    EXPECT_EQ(twin.NormalImage(), normal);
    EXPECT_EQ(normal->Width(), 40) << "the picture is still whole for the other button";
    auto rendered = TestSupport::RenderControl(twin);
    // Pixel 2, 2 lies in the L's gray part, drawn by the remaining button from the shared bitmap.
    EXPECT_EQ(rendered->GetPixel(2, 2), Color::Gray());

    // Replacing an image leaves the old one to its other owners.
    std::weak_ptr<Bitmap> oldPush = push;
    twin.SetPushImage(Solid(Color::Red()));
    EXPECT_FALSE(oldPush.expired());
}

TEST_F(StateImageButtonTest, ReleaseOutsideTheShapeDoesNotClick) {
    TestSupport::EventSpy clicks(button->Click);
    // Pushed in the shape and released in the key quarter gives no click; a second press released
    // at 30, 5, outside the key quarter, gives one.
    Input::Press(*button, {5, 5});
    Input::Move(*button, {30, 30});
    Input::Release(*button, {30, 30});
    EXPECT_EQ(clicks.Count(), 0) << "the key quarter is inside the rectangle but outside the shape";
    Input::Press(*button, {5, 5});
    Input::Release(*button, {30, 5});
    EXPECT_EQ(clicks.Count(), 1);
}

TEST_F(StateImageButtonTest, InheritedBackgroundColourIsTheKeyToo) {
    // A button without a colour of its own takes its parent's, and follows it.
    auto& plain = form.Controls().Add(std::make_unique<StateImageButton>());
    plain.SetBounds(60, 60, 40, 40);
    plain.SetNormalImage(normal);
    ASSERT_NE(plain.Region(), nullptr);
    EXPECT_FALSE(plain.Region()->IsVisible(30, 30)) << "the form's magenta is the key";
    form.SetBackColor(Color::Orange());
    ASSERT_NE(plain.Region(), nullptr);
    EXPECT_TRUE(plain.Region()->IsVisible(30, 30)) << "the new inherited colour is no pixel's";
}
