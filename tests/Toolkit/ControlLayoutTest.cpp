// Docking and anchoring of children, layout suspension and size limits.
#include <gtest/gtest.h>

#include <memory>

#include "EventSpy.h"
#include "Toolkit/Control.h"
#include "Toolkit/Layout.h"

using namespace Toolkit;

namespace {

// Adds a plain Control to the parent's Controls, which owns it, and returns a reference to it.
Control& AddChild(Control& parent, Rectangle bounds) {
    auto& c = parent.Controls().Add(std::make_unique<Control>());
    c.SetBounds(bounds);
    return c;
}

}  // namespace

// The 200 x 100 panel with padding 5 leaves (5, 5, 190, 90) for docking. Top takes 10 rows,
// leaving (5, 15, 190, 80). Bottom then takes the last 20, at y = 75. Left takes 30 columns of the
// remaining 60 rows, and fill gets (35, 15, 160, 60).
TEST(ControlLayoutTest, DockingTakesEdgesFromTheBackOfTheZOrderAndFillTakesTheRest) {
    Control panel;
    panel.SetSize({200, 100});
    panel.SetPadding(Padding(5));
    // Added front to back: the Fill child first, so that it is docked last.
    Control& fill = AddChild(panel, {0, 0, 1, 1});
    Control& left = AddChild(panel, {0, 0, 30, 1});
    Control& bottom = AddChild(panel, {0, 0, 1, 20});
    Control& top = AddChild(panel, {0, 0, 1, 10});
    fill.SetDock(DockStyle::Fill);
    left.SetDock(DockStyle::Left);
    bottom.SetDock(DockStyle::Bottom);
    top.SetDock(DockStyle::Top);

    EXPECT_EQ(top.Bounds(), Rectangle(5, 5, 190, 10));
    EXPECT_EQ(bottom.Bounds(), Rectangle(5, 75, 190, 20));
    EXPECT_EQ(left.Bounds(), Rectangle(5, 15, 30, 60));
    EXPECT_EQ(fill.Bounds(), Rectangle(35, 15, 160, 60));

    // At 300 x 200 the area is 290 x 190, so bottom sits at 200 - 5 - 20 = 175 and fill is 190 -
    // 10 - 20 = 160 rows tall.
    panel.SetSize({300, 200});
    EXPECT_EQ(bottom.Bounds(), Rectangle(5, 175, 290, 20));
    EXPECT_EQ(fill.Bounds(), Rectangle(35, 15, 260, 160));

    left.SetVisible(false);
    EXPECT_EQ(fill.Bounds(), Rectangle(5, 15, 290, 160)) << "hidden children take no room";

    // Fill now takes everything left after bottom: 190 - 20 = 170 rows from y = 5.
    top.BringToFront();  // now docked after fill, which leaves the remaining area as it was
    EXPECT_EQ(fill.Bounds(), Rectangle(5, 5, 290, 170));
    EXPECT_EQ(top.Bounds(), Rectangle(5, 5, 290, 10));
}

TEST(ControlLayoutTest, AnchorsKeepTheirDistancesWhenTheParentResizes) {
    struct Case {
        AnchorStyles anchor;
        Rectangle expected;
    };
    // The parent grows by 100 x 50. Anchoring right moves x from 10 to 110, and anchoring both
    // sides stretches 50 to 150. An axis with no anchor moves by half the change: y = 10 + 25 = 35
    // or x = 10 + 50 = 60.
    const Case cases[] = {
        {AnchorStyles::Top | AnchorStyles::Left, {10, 10, 50, 20}},
        {AnchorStyles::Top | AnchorStyles::Right, {110, 10, 50, 20}},
        {AnchorStyles::Left | AnchorStyles::Right, {10, 35, 150, 20}},  // vertically free: half the change
        {AnchorStyles::Top | AnchorStyles::Bottom, {60, 10, 50, 70}},
        {AnchorStyles::Bottom | AnchorStyles::Right, {110, 60, 50, 20}},
        {AnchorStyles::None, {60, 35, 50, 20}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.anchor));
        Control parent;
        parent.SetSize({200, 100});
        Control& child = AddChild(parent, {10, 10, 50, 20});
        child.SetAnchor(c.anchor);
        parent.SetSize({300, 150});
        EXPECT_EQ(child.Bounds(), c.expected);
        parent.SetSize({200, 100});
        EXPECT_EQ(child.Bounds(), Rectangle(10, 10, 50, 20)) << "and back without drift";
    }
}

// Shrinking to 10 wide would make the width 80 - 90 = -10, which is clamped to 0. The original
// distances are kept, so growing back gives 80 again.
TEST(ControlLayoutTest, StretchingNeverGoesNegativeAndRecoversTheOriginalSize) {
    Control parent;
    parent.SetSize({100, 100});
    Control& child = AddChild(parent, {10, 10, 80, 20});
    child.SetAnchor(AnchorStyles::Left | AnchorStyles::Right | AnchorStyles::Top);
    parent.SetSize({10, 100});
    EXPECT_EQ(child.Width(), 0);
    parent.SetSize({100, 100});
    EXPECT_EQ(child.Width(), 80);
}

// The grip's bounds are set while the window is 0 x 0 and layout is suspended. ResumeLayout(false)
// treats them as meant for 376 x 359, so growing by 100 each way moves the grip by 100: (459,
// 441).
TEST(ControlLayoutTest, ResumeLayoutWithoutLayoutKeepsBoundsBuiltForTheFinalSize) {
    Control window;  // starts at 0 x 0, as a window under construction
    window.SuspendLayout();
    Control& grip = AddChild(window, {359, 341, 18, 19});
    grip.SetAnchor(AnchorStyles::Bottom | AnchorStyles::Right);
    window.SetSize({376, 359});
    window.ResumeLayout(false);
    EXPECT_EQ(grip.Bounds(), Rectangle(359, 341, 18, 19));

    window.SetSize({476, 459});
    EXPECT_EQ(grip.Location(), (Point{459, 441}));
}

// While suspended, neither the resize nor the Dock change raises Layout. Resume runs a single
// pass, which docks the child across the new width of 120.
TEST(ControlLayoutTest, SuspendedLayoutRunsOnceOnResume) {
    Control parent;
    parent.SetSize({100, 100});
    TestSupport::EventSpy layouts(parent.Layout);
    parent.SuspendLayout();
    Control& child = AddChild(parent, {0, 0, 10, 10});
    child.SetDock(DockStyle::Top);
    parent.SetSize({120, 100});
    EXPECT_EQ(layouts.Count(), 0);
    EXPECT_EQ(child.Width(), 10);
    parent.ResumeLayout();
    EXPECT_EQ(layouts.Count(), 1);
    EXPECT_EQ(child.Bounds(), Rectangle(0, 0, 120, 10));
}

TEST(ControlLayoutTest, SizeLimitsClampEveryChange) {
    Control c;
    c.SetMinimumSize({20, 10});
    // A maximum height of 0 leaves the height unbounded, while the width is clamped to 100.
    c.SetMaximumSize({100, 0});
    c.SetSize({5, 5});
    EXPECT_EQ(c.Size(), (Size{20, 10}));
    c.SetSize({500, 500});
    EXPECT_EQ(c.Size(), (Size{100, 500})) << "0 means no maximum";
}

// Measure stores distances to the display edges: Right = 100 - (10 + 20) = 70 and Bottom = 50 - (5
// + 10) = 35. Anchoring right in a width of 150 gives x = 150 - 70 - 20 = 60.
TEST(ControlLayoutTest, EngineArithmetic) {
    const Rectangle display{0, 0, 100, 50};
    const auto d = LayoutEngine::Measure(display, {10, 5, 20, 10});
    EXPECT_EQ(d.Right, 70);
    EXPECT_EQ(d.Bottom, 35);
    EXPECT_EQ(LayoutEngine::Anchor(AnchorStyles::Right, d, {0, 0, 150, 50}, {20, 10}), Rectangle(60, 5, 20, 10))
        << "vertically unanchored: moves by half the (zero) change";
    // Docking right takes 30 columns from the right edge, starting at x = 100 - 30 = 70; Remaining
    // is what lies left of that.
    const Rectangle taken = LayoutEngine::Dock(DockStyle::Right, display, {30, 0});
    EXPECT_EQ(taken, Rectangle(70, 0, 30, 50));
    EXPECT_EQ(LayoutEngine::Remaining(DockStyle::Right, display, taken), Rectangle(0, 0, 70, 50));
}
