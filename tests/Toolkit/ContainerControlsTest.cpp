// Stock containers: tab control selection and pages, the split container's distance under drags and
// resizes, the flow layout panel's placement for each direction and its automatic scrolling, the
// group box's inner area. Also renders every stock control once to a PNG for a person to look at.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTabBar>

#include "EventSpy.h"
#include "Input.h"
#include "Render.h"
#include "Toolkit/Exceptions.h"
#include "Toolkit/FlowLayoutPanel.h"
#include "Toolkit/Form.h"
#include "Toolkit/GroupBox.h"
#include "Toolkit/HScrollBar.h"
#include "Toolkit/Internal/ControlWidget.h"
#include "Toolkit/ProgressBar.h"
#include "Toolkit/SplitContainer.h"
#include "Toolkit/TabControl.h"
#include "Toolkit/TextBox.h"
#include "Toolkit/VScrollBar.h"

using namespace Toolkit;
namespace Input = TestSupport::Input;
using TestSupport::EventSpy;

namespace {

// Creates a plain child of the given size with a margin of 2 on every side. In a flow layout each
// box therefore takes its size plus 4, so a 40-wide box advances the next one by 44.
Control& AddBox(Control& parent, int w, int h) {
    auto& c = parent.Controls().Add(std::make_unique<Control>());
    c.SetSize({w, h});
    c.SetMargin(Toolkit::Padding(2));
    return c;
}

TEST(TabControlTest, SelectionFollowsPagesCodeAndClicks) {
    Form form;
    form.SetClientSize({300, 200});
    auto& tabs = form.Controls().Add(std::make_unique<TabControl>());
    tabs.SetBounds(0, 0, 300, 200);
    // The spy records SelectedIndex at each SelectedIndexChanged, which lets the whole order of
    // selections be compared afterwards.
    EventSpy<EventArgs, int> changes(tabs.SelectedIndexChanged, [&](const EventArgs&) { return tabs.SelectedIndex(); });
    EXPECT_EQ(tabs.SelectedIndex(), -1);
    EXPECT_EQ(tabs.SelectedTab(), nullptr);

    // Only the first page added changes the selection, to index 0. Later adds leave it alone,
    // which is why one value is recorded here.
    TabPage& a = tabs.TabPages().Add("A");
    TabPage& b = tabs.TabPages().Add("B");
    TabPage& c = tabs.TabPages().Add("C");
    EXPECT_EQ(tabs.SelectedIndex(), 0);  // the first page is selected when added
    EXPECT_EQ(changes.Values(), std::vector<int>{0});
    // Only the selected page's widget is shown, and that page fills the control's display
    // rectangle.
    EXPECT_TRUE(Internal::WidgetOf(b)->isHidden());
    EXPECT_EQ(a.Bounds(), tabs.DisplayRectangle());

    tabs.SetSelectedIndex(2);
    EXPECT_EQ(tabs.SelectedTab(), &c);
    EXPECT_FALSE(Internal::WidgetOf(c)->isHidden());
    EXPECT_TRUE(Internal::WidgetOf(a)->isHidden());
    EXPECT_EQ(c.Bounds(), tabs.DisplayRectangle());

    // A click on a tab selects it, as a user would.
    auto* bar = Internal::WidgetOf(tabs)->findChild<QTabBar*>();
    ASSERT_NE(bar, nullptr);
    ASSERT_EQ(bar->count(), 3);
    const QPoint onB = bar->tabRect(1).center();
    QMouseEvent press(QEvent::MouseButtonPress, onB, bar->mapToGlobal(onB), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(bar, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, onB, bar->mapToGlobal(onB), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(bar, &release);
    EXPECT_EQ(tabs.SelectedTab(), &b);
    // The recorded indices are 0 from the first add, 2 from the code above and 1 from the click.
    EXPECT_EQ(changes.Values(), (std::vector<int>{0, 2, 1}));

    // Caption changes reach the tab.
    b.SetText("Bee");
    EXPECT_EQ(bar->tabText(1).toStdString(), "Bee");

    // Removing a page before the selected one keeps the same page selected.
    std::unique_ptr<TabPage> removedA = tabs.TabPages().Remove(a);
    ASSERT_NE(removedA, nullptr);
    EXPECT_EQ(tabs.SelectedTab(), &b);
    EXPECT_EQ(tabs.SelectedIndex(), 0);
    // Removing the selected last page selects the page that is now last.
    tabs.SetSelectedIndex(1);
    std::unique_ptr<TabPage> removedC = tabs.TabPages().RemoveAt(1);
    EXPECT_EQ(tabs.SelectedTab(), &b);
    EXPECT_FALSE(Internal::WidgetOf(b)->isHidden());
    // Clearing leaves nothing selected and empties the bar. The last value the spy recorded is -1.
    tabs.TabPages().Clear();
    EXPECT_EQ(tabs.SelectedIndex(), -1);
    EXPECT_EQ(bar->count(), 0);
    EXPECT_EQ(changes.Last().value, -1);

    // -1 is accepted as "no selection", so -2 is the first invalid index. A null page and indexing
    // an empty collection both throw.
    EXPECT_THROW(tabs.SetSelectedIndex(-2), ArgumentOutOfRangeException);
    EXPECT_THROW(tabs.TabPages().Add(std::unique_ptr<TabPage>()), ArgumentNullException);
    EXPECT_THROW(tabs.TabPages()[0], ArgumentOutOfRangeException);
}

TEST(SplitContainerTest, DistanceStaysWithinMinimumsAndFollowsADrag) {
    Form form;
    form.SetClientSize({400, 300});
    auto& split = form.Controls().Add(std::make_unique<SplitContainer>());
    split.SetBounds(0, 0, 400, 300);
    split.SetPanel1MinSize(100);
    split.SetPanel2MinSize(50);
    EventSpy moved(split.SplitterMoved);

    struct Case {
        int requested, expected;
    };
    // The splitter is 4 wide, as the Panel2 bounds show. 20 is raised to the Panel1 minimum of
    // 100, and 390 is lowered to 400 - 50 - 4 = 346 so that Panel2 keeps its 50. Each of the four
    // settings changes the distance, giving four SplitterMoved events.
    const Case cases[] = {{150, 150}, {20, 100}, {390, 400 - 50 - 4}, {200, 200}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.requested);
        split.SetSplitterDistance(c.requested);
        EXPECT_EQ(split.SplitterDistance(), c.expected);
        EXPECT_EQ(split.Panel1().Bounds(), Rectangle(0, 0, c.expected, 300));
        EXPECT_EQ(split.Panel2().Bounds(), Rectangle(c.expected + 4, 0, 400 - c.expected - 4, 300));
    }
    EXPECT_EQ(moved.Count(), 4);
    EXPECT_THROW(split.SetSplitterDistance(-1), ArgumentOutOfRangeException);

    // Drag the bar by its middle: the offset inside the bar is kept.
    Input::Drag(split, {201, 150}, {251, 150});
    EXPECT_EQ(split.SplitterDistance(), 250);
    // A drop at x = 5 asks for a distance of 4, which clamps up to the Panel1 minimum of 100.
    Input::Drag(split, {251, 150}, {5, 150});
    EXPECT_EQ(split.SplitterDistance(), 100);
    // With the splitter fixed, a drag that grabs the bar at 101 moves nothing.
    split.SetIsSplitterFixed(true);
    Input::Drag(split, {101, 150}, {201, 150});
    EXPECT_EQ(split.SplitterDistance(), 100);

    // The same distance of 100 now runs vertically: Panel1 is 400x100 and Panel2 starts below the
    // 4-pixel bar at 104.
    split.SetOrientation(Orientation::Horizontal);
    EXPECT_EQ(split.Panel1().Bounds(), Rectangle(0, 0, 400, 100));
    EXPECT_EQ(split.Panel2().Top(), 104);
}

TEST(SplitContainerTest, FixedPanelDecidesWhoKeepsItsLengthOnResize) {
    struct Case {
        FixedPanel fixed;
        int expectedDistance;  // after 400 -> 600 wide with distance 100
    };
    // Each case widens the split from 400 to 600 with distance 100. A fixed Panel1 keeps 100. With
    // no fixed panel the distance scales in proportion: 100 × 600 / 400 = 150.
    const Case cases[] = {{FixedPanel::Panel1, 100}, {FixedPanel::Panel2, 400}, {FixedPanel::None, 150}};
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.fixed));
        Form form;
        // The form is 700 wide so that the split's later width of 600 fits inside it.
        form.SetClientSize({700, 300});
        auto& split = form.Controls().Add(std::make_unique<SplitContainer>());
        split.SetBounds(0, 0, 400, 300);
        split.SetFixedPanel(c.fixed);
        split.SetSplitterDistance(100);
        split.SetWidth(600);
        EXPECT_EQ(split.SplitterDistance(), c.expectedDistance);
        // Whichever panel is fixed, Panel2 always reaches the new right edge at 600.
        EXPECT_EQ(split.Panel2().Right(), 600);
    }
}

struct FlowCase {
    FlowDirection direction;
    bool wrap;
    std::vector<Point> expected;  // locations of three 40x20 boxes with margin 2 in a 100x100 panel
};

TEST(FlowLayoutPanelTest, PlacesChildrenAlongEachDirection) {
    // LeftToRight: boxes sit at 2 and 2 + 44 = 46. The third would end at 90 + 42 = 132, past 100,
    // so with wrapping it drops to y = 2 + 24 = 26. RightToLeft starts at 100 - 42 = 58 and then
    // 14. BottomUp starts at 100 - 22 = 78 and climbs by 24.
    const FlowCase cases[] = {
        {FlowDirection::LeftToRight, true, {{2, 2}, {46, 2}, {2, 26}}},
        {FlowDirection::LeftToRight, false, {{2, 2}, {46, 2}, {90, 2}}},
        {FlowDirection::RightToLeft, true, {{58, 2}, {14, 2}, {58, 26}}},
        {FlowDirection::TopDown, true, {{2, 2}, {2, 26}, {2, 50}}},
        {FlowDirection::BottomUp, true, {{2, 78}, {2, 54}, {2, 30}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(int(c.direction)) + (c.wrap ? " wrap" : " no wrap"));
        Form form;
        auto& flow = form.Controls().Add(std::make_unique<FlowLayoutPanel>());
        flow.SetSize({100, 100});
        flow.SetFlowDirection(c.direction);
        flow.SetWrapContents(c.wrap);
        std::vector<Control*> boxes;
        for (int i = 0; i < 3; ++i) boxes.push_back(&AddBox(flow, 40, 20));
        for (int i = 0; i < 3; ++i) EXPECT_EQ(boxes[std::size_t(i)]->Location(), c.expected[std::size_t(i)]) << i;
    }
}

TEST(FlowLayoutPanelTest, HiddenChildrenTakeNoPlaceAndAutoScrollShowsTheRest) {
    Form form;
    form.SetClientSize({200, 200});
    auto& flow = form.Controls().Add(std::make_unique<FlowLayoutPanel>());
    flow.SetSize({100, 60});
    Control& first = AddBox(flow, 40, 20);
    Control& second = AddBox(flow, 40, 20);
    first.Hide();
    // A hidden child takes no slot, so second moves into first's place at (2, 2) and returns to 46
    // once first is shown again.
    EXPECT_EQ(second.Location(), (Point{2, 2}));
    first.Show();
    EXPECT_EQ(second.Location(), (Point{46, 2}));

    std::vector<Control*> more;
    // Two 44-wide boxes fit per 100-wide row and a third does not. Eight boxes make 4 rows of 24,
    // which is 96 in a panel 60 high.
    for (int i = 0; i < 6; ++i) more.push_back(&AddBox(flow, 40, 20));  // 8 boxes: 4 rows of 24
    EXPECT_FALSE(flow.ScrollBarVisible());
    flow.SetAutoScroll(true);
    EXPECT_TRUE(flow.ScrollBarVisible());
    EXPECT_EQ(flow.ContentSize().Height, 96);
    auto* bar = Internal::WidgetOf(flow)->findChild<QScrollBar*>();
    ASSERT_NE(bar, nullptr);
    // The scroll range is content minus view: 96 - 60 = 36.
    EXPECT_EQ(bar->maximum(), 96 - 60);
    // The bar takes its strip: the rows are laid out in what remains, clear of it.
    EXPECT_LE(second.Right() + 2, 100 - bar->width());

    // Scrolling by 20 moves the children up by 20, so first goes to 2 - 20 = -18.
    // AutoScrollPosition reports the negated offset.
    bar->setValue(20);  // as a user drag would
    EXPECT_EQ(first.Location(), (Point{2, -18}));
    EXPECT_EQ(flow.AutoScrollPosition(), (Point{0, -20}));
    // A request for 1000 clamps to the maximum of 36, reported as -36.
    flow.SetAutoScrollPosition({0, 1000});  // kept within the content
    EXPECT_EQ(flow.AutoScrollPosition(), (Point{0, -36}));
    // One notch of the wheel upward brings the view back to the top, and the position does not go
    // above 0.
    Input::Wheel(flow, {10, 10}, 120);
    EXPECT_EQ(flow.AutoScrollPosition(), (Point{0, 0}));

    // Turning auto scroll off hides the bar and drops the offset, so first is back at (2, 2).
    flow.SetAutoScroll(false);
    EXPECT_FALSE(flow.ScrollBarVisible());
    EXPECT_EQ(first.Location(), (Point{2, 2}));
}

TEST(GroupBoxTest, DockedChildrenGoInsideTheFrame) {
    Form form;
    auto& group = form.Controls().Add(std::make_unique<GroupBox>());
    group.SetBounds(0, 0, 200, 100);
    group.SetText("Group");
    auto& child = group.Controls().Add(std::make_unique<Control>());
    child.SetDock(DockStyle::Fill);
    // The inner area starts below the caption (Y greater than 3) and stops 3 pixels short of the
    // 200-wide right edge. A filled child takes exactly that area.
    const Rectangle inner = group.DisplayRectangle();
    EXPECT_EQ(child.Bounds(), inner);
    EXPECT_GT(inner.Y, 3);
    EXPECT_EQ(inner.Right(), 197);
}

// Renders a form with every stock control (the widgets as the window system would show them).
TEST(StockControlsRenderTest, RendersEveryControlToAPicture) {
    Form form;
    form.SetClientSize({460, 300});
    auto& v = form.Controls().Add(std::make_unique<VScrollBar>());
    v.SetBounds(10, 10, 17, 120);
    // Maximum 99, large change 25 and value 30 put the thumb partway along the bar, so the picture
    // shows a thumb that is not at either end.
    v.SetMaximum(99);
    v.SetLargeChange(25);
    v.SetValue(30);
    auto& h = form.Controls().Add(std::make_unique<HScrollBar>());
    h.SetBounds(40, 10, 180, 17);
    auto& text = form.Controls().Add(std::make_unique<TextBox>());
    text.SetBounds(40, 40, 180, 22);
    text.SetText("テキスト text");
    auto& multi = form.Controls().Add(std::make_unique<TextBox>());
    multi.SetMultiline(true);
    multi.SetBounds(40, 70, 180, 60);
    multi.SetText("line one\nline two");
    auto& progress = form.Controls().Add(std::make_unique<ProgressBar>());
    progress.SetBounds(40, 140, 180, 20);
    progress.SetValue(60);
    auto& group = form.Controls().Add(std::make_unique<GroupBox>());
    group.SetBounds(10, 170, 210, 120);
    group.SetText("グループ");
    auto& flow = group.Controls().Add(std::make_unique<FlowLayoutPanel>());
    flow.SetDock(DockStyle::Fill);
    flow.SetAutoScroll(true);
    for (int i = 0; i < 12; ++i) {
        auto& box = flow.Controls().Add(std::make_unique<Control>());
        box.SetSize({40, 24});
        box.SetBackColor(Color::FromArgb(255, 60 + 15 * i, 120, 200 - 10 * i));
    }
    auto& tabs = form.Controls().Add(std::make_unique<TabControl>());
    tabs.SetBounds(240, 10, 210, 130);
    tabs.TabPages().Add("一般").SetBackColor(Color::White());
    tabs.TabPages().Add("表示");
    auto& split = form.Controls().Add(std::make_unique<SplitContainer>());
    split.SetBounds(240, 150, 210, 140);
    split.SetSplitterDistance(80);
    split.Panel1().SetBackColor(Color::FromArgb(255, 171, 171, 171));
    split.Panel2().SetBackColor(Color::FromArgb(255, 220, 230, 240));

    TestSupport::ShowAndExpose(form);
    const QImage picture = Internal::WidgetOf(form)->grab().toImage();
    ASSERT_FALSE(picture.isNull());
    // CC_TEST_ARTIFACTS names the output directory given by the build. mkpath creates it if it is
    // missing, so the save can succeed.
    QDir().mkpath(CC_TEST_ARTIFACTS);
    EXPECT_TRUE(picture.save(QString(CC_TEST_ARTIFACTS) + "/stock-controls.png"));
    // The text box shows its text on white: not the form's grey.
    const QColor inside = picture.pixelColor(40 + 170, 40 + 11);
    EXPECT_EQ(inside, QColor(Qt::white));
}

}  // namespace
