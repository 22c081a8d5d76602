// Stock scroll bars: the platform's range rules (page in effect, the value the user can reach, the
// bounds pushing each other) and the Scroll/ValueChanged events for real input on the Qt bar.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QScrollBar>
#include <QWheelEvent>

#include "EventSpy.h"
#include "Toolkit/Exceptions.h"
#include "Toolkit/Form.h"
#include "Toolkit/HScrollBar.h"
#include "Toolkit/Internal/ControlWidget.h"
#include "Toolkit/VScrollBar.h"

using namespace Toolkit;
using TestSupport::EventSpy;

namespace {

QScrollBar* NativeOf(Control& c) { return Internal::WidgetOf(c)->findChild<QScrollBar*>(); }

void SendKey(QWidget* w, Qt::Key key) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    QApplication::sendEvent(w, &release);
}

struct RangeCase {
    int minimum, maximum, largeChange;
    int page, userMaximum;
};

TEST(ScrollBarTest, PageAndReachableMaximumFollowThePlatformRules) {
    const RangeCase cases[] = {
        {0, 99, 10, 10, 90},   // ordinary
        {0, 4, 10, 5, 0},      // page larger than the range: the user cannot move
        {0, 0, 10, 1, 0},      // a single value
        {5, 24, 7, 7, 18},     // offset range
        {0, 99, 0, 0, 99},     // no page: every value reachable
        {-10, 10, 1, 1, 10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.minimum) + ".." + std::to_string(c.maximum) + " page " + std::to_string(c.largeChange));
        VScrollBar bar;
        bar.SetMinimum(c.minimum);
        bar.SetMaximum(c.maximum);
        bar.SetLargeChange(c.largeChange);
        EXPECT_EQ(bar.PageSize(), c.page);
        EXPECT_EQ(bar.UserMaximum(), c.userMaximum);
        QScrollBar* native = NativeOf(bar);
        ASSERT_NE(native, nullptr);
        EXPECT_EQ(native->maximum(), c.userMaximum);
        EXPECT_EQ(native->pageStep(), c.page);
        // From code the whole range is allowed; the user's End key stops at the reachable maximum.
        bar.SetValue(c.maximum);
        EXPECT_EQ(bar.Value(), c.maximum);
        bar.SetValue(c.minimum);
        SendKey(native, Qt::Key_End);
        EXPECT_EQ(bar.Value(), c.userMaximum);
    }
}

TEST(ScrollBarTest, BoundsPushEachOtherAndCarryTheValue) {
    VScrollBar bar;
    bar.SetMaximum(50);
    bar.SetValue(40);
    EventSpy changes(bar.ValueChanged);
    bar.SetMaximum(20);  // value follows down
    EXPECT_EQ(bar.Value(), 20);
    EXPECT_EQ(changes.Count(), 1);
    bar.SetMaximum(-5);  // below the minimum: the minimum is lowered to it
    EXPECT_EQ(bar.Minimum(), -5);
    EXPECT_EQ(bar.Maximum(), -5);
    EXPECT_EQ(bar.Value(), -5);
    bar.SetMinimum(30);  // above the maximum: the maximum is raised to it
    EXPECT_EQ(bar.Maximum(), 30);
    EXPECT_EQ(bar.Value(), 30);
    EXPECT_EQ(changes.Count(), 3);

    HScrollBar h;
    h.SetLargeChange(5);
    h.SetSmallChange(8);
    EXPECT_EQ(h.SmallChange(), 5);  // never more than the page
}

TEST(ScrollBarTest, InvalidArgumentsNameTheParameter) {
    VScrollBar bar;
    bar.SetMinimum(10);
    bar.SetMaximum(20);
    for (int bad : {9, 21, -1}) {
        try {
            bar.SetValue(bad);
            ADD_FAILURE() << bad;
        } catch (const ArgumentOutOfRangeException& e) {
            EXPECT_EQ(e.ParamName(), "value");
        }
    }
    EXPECT_EQ(bar.Value(), 10);
    EXPECT_THROW(bar.SetLargeChange(-1), ArgumentOutOfRangeException);
    EXPECT_THROW(bar.SetSmallChange(-1), ArgumentOutOfRangeException);
}

TEST(ScrollBarTest, UserActionsRaiseScrollWithTheirTypeThenValueChanged) {
    Form form;
    auto& bar = form.Controls().Add(std::make_unique<VScrollBar>());
    bar.SetBounds(0, 0, 17, 200);
    bar.SetMaximum(99);
    bar.SetLargeChange(10);
    bar.SetSmallChange(2);
    std::vector<std::string> log;
    bar.Scroll += [&](Object* sender, ScrollEventArgs& e) {
        EXPECT_EQ(sender, &bar);
        EXPECT_EQ(e.ScrollOrientation(), ScrollOrientation::VerticalScroll);
        log.push_back(std::to_string(int(e.Type())) + ":" + std::to_string(e.OldValue()) + ">" + std::to_string(e.NewValue()));
    };
    bar.ValueChanged += [&](Object*, EventArgs&) { log.push_back("changed " + std::to_string(bar.Value())); };
    QScrollBar* native = NativeOf(bar);

    struct Step {
        Qt::Key key;
        std::vector<std::string> expected;
    };
    const Step steps[] = {
        {Qt::Key_Down, {"1:0>2", "changed 2", "8:2>2"}},
        {Qt::Key_PageDown, {"3:2>12", "changed 12", "8:12>12"}},
        {Qt::Key_Up, {"0:12>10", "changed 10", "8:10>10"}},
        {Qt::Key_PageUp, {"2:10>0", "changed 0", "8:0>0"}},
        {Qt::Key_End, {"7:0>90", "changed 90", "8:90>90"}},
        {Qt::Key_Home, {"6:90>0", "changed 0", "8:0>0"}},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(int(step.key));
        log.clear();
        SendKey(native, step.key);
        EXPECT_EQ(log, step.expected);
    }

    // The wheel scrolls by the platform's lines and never past what the user may reach.
    bar.SetValue(85);
    log.clear();
    QWheelEvent wheel(QPointF(5, 5), QPointF(native->mapToGlobal(QPoint(5, 5))), QPoint(), QPoint(0, -120 * 5), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(native, &wheel);
    EXPECT_EQ(bar.Value(), 90);
}

TEST(ScrollBarTest, ScrollHandlerMayChangeTheNewValueOrDisposeTheBar) {
    Form form;
    auto& bar = form.Controls().Add(std::make_unique<HScrollBar>());
    bar.SetBounds(0, 0, 200, 17);
    bar.SetMaximum(99);
    bar.Scroll += [](Object*, ScrollEventArgs& e) {
        if (e.Type() == ScrollEventType::LargeIncrement) e.SetNewValue(33);
    };
    SendKey(NativeOf(bar), Qt::Key_PageDown);
    EXPECT_EQ(bar.Value(), 33);
    EXPECT_EQ(NativeOf(bar)->value(), 33);

    bool disposedInHandler = false;
    bar.Scroll += [&](Object*, ScrollEventArgs&) {
        disposedInHandler = true;
        bar.Dispose();
    };
    SendKey(NativeOf(bar), Qt::Key_Right);
    EXPECT_TRUE(disposedInHandler);
    EXPECT_TRUE(bar.IsDisposed());
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace
