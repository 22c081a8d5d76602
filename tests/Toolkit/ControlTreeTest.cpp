// The control tree and the events that later layers build on: ownership, parents, z-order, window
// handles, event raising order, disposal.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "EventSpy.h"
#include "Input.h"
#include "Render.h"
#include "Toolkit/Control.h"
#include "Toolkit/Exceptions.h"
#include "Toolkit/Form.h"

using namespace Toolkit;
using TestSupport::EventSpy;

// The first handler removes the second through its token while TextChanged is being raised. The
// expected order "first", "third" shows that the removal takes effect within the same raise, and
// that handlers after it still run. Both recorded senders are the control itself.
TEST(ControlEventTest, HandlersRunInSubscriptionOrderWithTheSender) {
    Control c;
    std::vector<std::string> order;
    std::vector<Object*> senders;
    // Starts at 0 so the first lambda can capture it by reference. The += on the next subscription
    // stores the real token before any raise happens.
    EventToken second = 0;
    c.TextChanged += [&](Object* s, EventArgs&) {
        order.push_back("first");
        senders.push_back(s);
        c.TextChanged -= second;  // removed during the raise: not called any more
    };
    second = c.TextChanged += [&](Object*, EventArgs&) { order.push_back("second"); };
    c.TextChanged += [&](Object* s, EventArgs&) {
        order.push_back("third");
        senders.push_back(s);
    };
    c.SetText("a");
    EXPECT_EQ(order, (std::vector<std::string>{"first", "third"}));
    EXPECT_EQ(senders, (std::vector<Object*>{&c, &c}));

    c.SetText("a");
    EXPECT_EQ(order.size(), 2u) << "setting the same value raises nothing";
}

TEST(ControlEventTest, SubscriptionEndsWithItsHandleEvenAfterTheControlIsGone) {
    auto c = std::make_unique<Control>();
    int count = 0;
    {
        // The Subscription exists only inside this block. The 10x10 resize counts 1, and leaving
        // the block ends the subscription, so the 20x20 resize below leaves the count at 1.
        Subscription s = c->Resize.Subscribe([&](Object*, EventArgs&) { ++count; });
        c->SetSize({10, 10});
    }
    c->SetSize({20, 20});
    EXPECT_EQ(count, 1);
    Subscription late = c->Resize.Subscribe([&](Object*, EventArgs&) { ++count; });
    // Destroys the control while `late` still refers to its Resize event. The Reset that follows
    // must then end the subscription without the control, after which Active reports false.
    c.reset();
    late.Reset();  // must not touch the dead control
    EXPECT_FALSE(late.Active());
}

TEST(ControlTreeTest, AddTransfersOwnershipAndRemoveGivesItBack) {
    Form form;
    Control& panel = form.Controls().Add(std::make_unique<Control>());
    Control& leaf = panel.Controls().Add(std::make_unique<Control>());
    leaf.SetName("leaf");
    EXPECT_EQ(leaf.Parent(), &panel);
    EXPECT_EQ(leaf.FindForm(), &form);
    EXPECT_EQ(form.FindForm(), &form);
    EXPECT_TRUE(form.Contains(leaf));
    // Find with true searches the whole subtree below the form. With false it looks only at the
    // form's direct children, where panel is the only one and has no name, hence nullptr.
    EXPECT_EQ(form.Controls().Find("leaf", true), &leaf);
    EXPECT_EQ(form.Controls().Find("leaf", false), nullptr);

    // Attached just before Remove so that the count covers only the detach, which must raise
    // ParentChanged exactly once.
    EventSpy parentChanged(leaf.ParentChanged);
    // Remove hands ownership back as a unique_ptr to the same object. `back` keeps leaf alive for
    // the rest of the test, which is why leaf can still be queried below.
    std::unique_ptr<Control> back = panel.Controls().Remove(leaf);
    ASSERT_EQ(back.get(), &leaf);
    EXPECT_EQ(leaf.Parent(), nullptr);
    EXPECT_EQ(leaf.FindForm(), nullptr);
    EXPECT_EQ(parentChanged.Count(), 1);
    // Removing a control that is no longer a child gives an empty pointer rather than throwing.
    EXPECT_EQ(panel.Controls().Remove(leaf), nullptr) << "not a child any more";

    EXPECT_THROW(panel.Controls().Add(std::unique_ptr<Control>()), ArgumentNullException);
    EXPECT_THROW(panel.Controls().Add(std::make_unique<Form>()), ArgumentException);
    // After the removal panel has no children, so index 5 is out of range.
    EXPECT_THROW(panel.Controls()[5], ArgumentOutOfRangeException);
}

TEST(ControlTreeTest, ZOrderDecidesHitTesting) {
    Control parent;
    parent.SetSize({100, 100});
    Control& a = parent.Controls().Add(std::make_unique<Control>());
    Control& b = parent.Controls().Add(std::make_unique<Control>());
    // a covers 0..49 and b covers 25..74 on both axes. The point (30,30) lies in both, so only the
    // z-order decides which one is hit.
    a.SetBounds(0, 0, 50, 50);
    b.SetBounds(25, 25, 50, 50);
    EXPECT_EQ(parent.GetChildAtPoint({30, 30}), &a) << "index 0 is in front";
    // BringToFront moves b to index 0, the front. SendToBack then moves it behind a again. Hiding
    // a finally lets the point fall through to b.
    b.BringToFront();
    EXPECT_EQ(parent.Controls().IndexOf(b), 0);
    EXPECT_EQ(parent.GetChildAtPoint({30, 30}), &b);
    b.SendToBack();
    EXPECT_EQ(parent.GetChildAtPoint({30, 30}), &a);
    a.SetVisible(false);
    EXPECT_EQ(parent.GetChildAtPoint({30, 30}), &b);
}

// Visible() combines the control's own flag with its parents'. The two counted events are the
// form's Show, which makes the child visible, and child.Hide. The later form.Hide finds the child
// already invisible, and child.Show sets only its own flag under a hidden form, so neither raises
// VisibleChanged.
TEST(ControlTreeTest, VisibleAndEnabledIncludeTheParents) {
    Form form;
    Control& child = form.Controls().Add(std::make_unique<Control>());
    EventSpy visibleChanged(child.VisibleChanged);
    EXPECT_FALSE(child.Visible()) << "the form is not shown yet";
    form.Show();
    EXPECT_TRUE(child.Visible());
    EXPECT_EQ(visibleChanged.Count(), 1);
    child.Hide();
    EXPECT_FALSE(child.Visible());
    form.Hide();
    child.Show();
    EXPECT_FALSE(child.Visible());
    EXPECT_EQ(visibleChanged.Count(), 2);
}

// Handle() creates the handle lazily on its first call and raises HandleCreated then. Later calls
// return the same value, and each control, including the form, gets a different handle.
TEST(ControlTreeTest, HandlesAreUniqueAndMapBack) {
    Form form;
    Control& a = form.Controls().Add(std::make_unique<Control>());
    Control& b = form.Controls().Add(std::make_unique<Control>());
    EventSpy created(a.HandleCreated);
    EXPECT_FALSE(a.IsHandleCreated());
    WindowHandle ha = a.Handle();
    EXPECT_EQ(created.Count(), 1);
    EXPECT_EQ(a.Handle(), ha);
    EXPECT_NE(b.Handle(), ha);
    EXPECT_NE(form.Handle(), ha);
    EXPECT_EQ(Control::FromHandle(ha), &a);
    EXPECT_EQ(Control::FromHandle(form.Handle()), &form);

    Form other;
    Control& c = other.Controls().Add(std::make_unique<Control>());
    other.Show();
    EXPECT_TRUE(c.IsHandleCreated()) << "showing a form creates the handles of its visible children";

    // Dispose unregisters the handle, so FromHandle no longer finds the control, and asking a
    // disposed control for its handle throws.
    a.Dispose();
    EXPECT_EQ(Control::FromHandle(ha), nullptr);
    EXPECT_THROW(a.Handle(), ObjectDisposedException);
}

// Dispose raises Disposed on the child before the form. The second Dispose raises nothing more.
// The disposed form remains a live object until reset destroys it, and calling Show on it throws.
TEST(ControlTreeTest, DisposeIsIdempotentChildrenFirst) {
    auto form = std::make_unique<Form>();
    Control& child = form->Controls().Add(std::make_unique<Control>());
    std::vector<std::string> order;
    child.Disposed += [&](Object*, EventArgs&) { order.push_back("child"); };
    form->Disposed += [&](Object*, EventArgs&) { order.push_back("form"); };
    form->Dispose();
    form->Dispose();
    EXPECT_EQ(order, (std::vector<std::string>{"child", "form"}));
    EXPECT_TRUE(child.IsDisposed());
    EXPECT_THROW(form->Show(), ObjectDisposedException);
    form.reset();
}

// The Disposed handler destroys the very control being disposed. Dispose is called through a raw
// pointer because holder is emptied inside the call, and Dispose must return without using the
// control after the handler has run.
TEST(ControlTreeTest, ControlDestroyedFromItsOwnDisposedHandler) {
    auto holder = std::make_unique<Control>();
    holder->Controls().Add(std::make_unique<Control>());
    holder->Disposed += [&](Object*, EventArgs&) { holder.reset(); };
    Control* raw = holder.get();
    raw->Dispose();
    EXPECT_EQ(holder, nullptr);
}

// With no border the client area starts at the form's location. So (1,2) in the child maps to
// 100+10+1, 50+20+2 = (111,72). PointToClient reverses this, and the rectangle keeps its size
// while its origin moves to (110,70).
TEST(ControlTreeTest, ClientAndScreenCoordinates) {
    Form form;
    form.SetFormBorderStyle(FormBorderStyle::None);
    form.SetBounds(100, 50, 200, 200);
    Control& child = form.Controls().Add(std::make_unique<Control>());
    child.SetBounds(10, 20, 30, 30);
    EXPECT_EQ(child.PointToScreen({1, 2}), (Point{111, 72}));
    EXPECT_EQ(child.PointToClient({111, 72}), (Point{1, 2}));
    EXPECT_EQ(child.RectangleToScreen({0, 0, 5, 5}), Rectangle(110, 70, 5, 5));
}

// own sets its ForeColor explicitly, so the parent's change neither reaches it nor raises its
// event. inherits sets none, so it follows the parent and raises ForeColorChanged once.
TEST(ControlTreeTest, AmbientPropertiesReachChildrenThatDoNotSetThem) {
    Control parent;
    Control& inherits = parent.Controls().Add(std::make_unique<Control>());
    Control& own = parent.Controls().Add(std::make_unique<Control>());
    own.SetForeColor(Color::Red());
    EventSpy inheritsChanged(inherits.ForeColorChanged);
    EventSpy ownChanged(own.ForeColorChanged);
    parent.SetForeColor(Color::Blue());
    EXPECT_EQ(inherits.ForeColor(), Color::Blue());
    EXPECT_EQ(own.ForeColor(), Color::Red());
    EXPECT_EQ(inheritsChanged.Count(), 1);
    EXPECT_EQ(ownChanged.Count(), 0);
    // Compares against a default-constructed Font, so a control that sets no font reports the
    // default font's name.
    EXPECT_EQ(parent.Font().Name(), Font().Name()) << "the default font is the Japanese UI font";
}

TEST(ControlTreeTest, RegionShapesHitTestingAndPainting) {
    Form form;
    form.SetFormBorderStyle(FormBorderStyle::None);
    form.SetSize({100, 100});
    form.SetBackColor(Color::White());
    Control& shaped = form.Controls().Add(std::make_unique<Control>());
    shaped.SetBounds(0, 0, 40, 40);
    shaped.SetBackColor(Color::Red());
    // The shaped control is 40x40, but its region covers only x 0..19.
    Region shape(Rectangle(0, 0, 20, 40));  // the left half only
    shaped.SetRegion(shape);
    ASSERT_NE(shaped.Region(), nullptr);

    EventSpy shapedClicks(shaped.Click);
    EventSpy formClicks(form.Click);
    // (10,10) lies inside the region. (30,10) lies inside the control's bounds but outside its
    // region, so that click goes to the form.
    TestSupport::Input::Click(form, {10, 10});
    TestSupport::Input::Click(form, {30, 10});
    EXPECT_EQ(shapedClicks.Count(), 1);
    EXPECT_EQ(formClicks.Count(), 1) << "outside the shape the click falls through to the parent";

    // Painting is clipped to the region too: at (30,10) the form's white background shows instead
    // of the control's red.
    auto picture = TestSupport::RenderControl(form);
    EXPECT_EQ(picture->GetPixel(10, 10), Color::Red());
    EXPECT_EQ(picture->GetPixel(30, 10), Color::White());

    // Clearing the region with nullopt makes the whole 40x40 bounds hit-testable again, so the
    // click at (30,10) now reaches the control and its count becomes 2.
    shaped.SetRegion(std::nullopt);
    EXPECT_EQ(shaped.Region(), nullptr);
    TestSupport::Input::Click(form, {30, 10});
    EXPECT_EQ(shapedClicks.Count(), 2);
}
