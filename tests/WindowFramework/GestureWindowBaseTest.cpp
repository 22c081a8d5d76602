// The gesture window base: registration before the Load handlers, gesture messages decoded into
// the four handlers with the handle closed on every path (a throwing handler included), the three
// trace lines, the tablet query, the angle conversion, and real touch and touchpad input.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <stdexcept>
#include <string>
#include <vector>

#include "CommonControls/WindowFramework/GestureWindowBase.h"
#include "Touch.h"
#include "Toolkit/Gesture.h"
#include "Toolkit/GestureDelivery.h"
#include "Toolkit/TraceRecorder.h"

using namespace Toolkit;
using CommonControls::GestureWindowBase;
using TestSupport::Touch::TouchpadStep;

namespace {

// One recorded handler call. Fields a handler does not receive stay zero or default, so the
// defaulted == compares whole calls.
struct Call {
    std::string handler;
    Point location;       // begin, end, zoom
    std::int32_t flags;   // rotate
    std::uint64_t arguments;
    friend bool operator==(const Call&, const Call&) = default;
    // Lets gtest print calls when an expectation fails.
    friend std::ostream& operator<<(std::ostream& os, const Call& c) {
        return os << c.handler << "(" << c.location.X << "," << c.location.Y << " flags " << c.flags << " arg "
                  << c.arguments << ")";
    }
};

// A gesture window that records every handler call. It can be told to make one named handler
// throw, or to close the gesture handle itself.
class ProbeWindow : public GestureWindowBase {
public:
    ProbeWindow() { SetClientSize({400, 300}); }
    // Disposed here, while the derived overrides still exist.
    ~ProbeWindow() override { Dispose(); }

    std::vector<Call> calls;
    // Compared with the name of each recorded call; on a match, Record throws after recording.
    std::string throwIn;          // the handler that throws
    bool closeHandleItself = false;
    // The LParam of the last gesture message, kept so that a handler can close the same handle.
    std::intptr_t lastHandle = 0;

    std::vector<std::string> Handlers() const {
        std::vector<std::string> out;
        for (const auto& c : calls) out.push_back(c.handler);
        return out;
    }
    using GestureWindowBase::GestureMessageResult;
    using GestureWindowBase::WM_GESTURECOMMAND;
    using GestureWindowBase::WM_TABLET_FLICK;
    using GestureWindowBase::WM_TABLET_QUERYSYSTEMGESTURESTATUS;

protected:
    void WndProc(Message& m) override {
        // Both gesture messages carry the handle in LParam. It is saved before the base class
        // decodes and closes it.
        if (m.Msg == WM_GESTURE || m.Msg == int(WM_GESTURECOMMAND)) lastHandle = m.LParam;
        GestureWindowBase::WndProc(m);
    }
    void MainWindowGestureBegin(Point location, std::uint64_t args) override { Record({"Begin", location, 0, args}); }
    void MainWindowGestureEnd(Point location) override { Record({"End", location, 0, 0}); }
    void MainWindowGestureZoom(Point location, std::uint64_t args) override { Record({"Zoom", location, 0, args}); }
    void MainWindowGestureRotate(std::int32_t flags, std::uint64_t args) override { Record({"Rotate", {}, flags, args}); }

private:
    void Record(const Call& c) {
        calls.push_back(c);
        // Closed before any throw, so the base class meets an already closed handle.
        if (closeHandleItself) CloseGestureInfoHandle(lastHandle);
        if (throwIn == c.handler) throw std::runtime_error("handler failed");
    }
};

// Builds a GESTUREINFO from the given fields and registers it with GestureDelivery. The returned
// handle is what the tests send as LParam.
HGESTUREINFO Open(std::uint32_t id, std::uint32_t flags, std::int16_t x, std::int16_t y, std::uint64_t args) {
    GESTUREINFO info{};
    info.dwID = id;
    info.dwFlags = flags;
    info.ptsLocation = {x, y};
    info.ullArguments = args;
    return GestureDelivery::OpenHandle(info);
}

class GestureWindowBaseTest : public ::testing::Test {
protected:
    // Resets the synthesized touch state so one test's input does not leak into the next.
    void TearDown() override { TestSupport::Touch::Reset(); }
    // Collects trace lines for the test's lifetime; most tests expect it to stay empty.
    TraceRecorder trace;
};

}  // namespace

TEST_F(GestureWindowBaseTest, RegistersZoomAndRotateBeforeLoadHandlers) {
    ProbeWindow window;
    bool registeredInLoad = false, zoomInLoad = false, rotateInLoad = false;
    window.Load += [&](Object*, EventArgs&) {
        const WindowHandle h = window.Handle();
        registeredInLoad = GestureDelivery::IsRegistered(h);
        zoomInLoad = GestureDelivery::IsWanted(h, GID_ZOOM);
        rotateInLoad = GestureDelivery::IsWanted(h, GID_ROTATE);
    };
    // Handle() is read only once a handle exists, so this check cannot be what creates one.
    EXPECT_FALSE(window.IsHandleCreated() && GestureDelivery::IsRegistered(window.Handle())) << "nothing before load";
    window.Show();
    EXPECT_TRUE(registeredInLoad);
    EXPECT_TRUE(zoomInLoad);
    EXPECT_TRUE(rotateInLoad);
    EXPECT_TRUE(GestureDelivery::IsWanted(window.Handle(), GID_PAN)) << "unlisted gestures keep the defaults";
    EXPECT_TRUE(trace.Lines().empty());
}

TEST_F(GestureWindowBaseTest, EachGestureReachesItsHandlerAndTheHandleIsClosed) {
    ProbeWindow window;
    struct Case {
        std::uint32_t id;
        std::uint32_t flags;
        std::vector<Call> expected;
    };
    // The location -20, 700 must come through unchanged, negative X included. End receives no
    // arguments, Rotate receives the flags and no location, and pan, two-finger tap, rollover and
    // the unknown id 42 reach no handler.
    const Case cases[] = {
        {GID_BEGIN, 1, {{"Begin", {-20, 700}, 0, 99}}},
        {GID_END, 4, {{"End", {-20, 700}, 0, 0}}},
        {GID_ZOOM, 0, {{"Zoom", {-20, 700}, 0, 99}}},
        {GID_ROTATE, 5, {{"Rotate", {}, 5, 99}}},
        {GID_PAN, 0, {}},
        {GID_TWOFINGERTAP, 0, {}},
        {GID_ROLLOVER, 0, {}},
        {42, 0, {}},
    };
    // Both message numbers must be decoded the same way.
    for (int msg : {WM_GESTURE, int(ProbeWindow::WM_GESTURECOMMAND)}) {
        for (const Case& c : cases) {
            SCOPED_TRACE("message " + std::to_string(msg) + " gesture " + std::to_string(c.id));
            window.calls.clear();
            const HGESTUREINFO h = Open(c.id, c.flags, -20, 700, 99);
            // Every message gets GestureMessageResult, whether a handler ran or not.
            EXPECT_EQ(window.SendMessage(msg, 0, h), ProbeWindow::GestureMessageResult);
            EXPECT_EQ(window.calls, c.expected);
            EXPECT_FALSE(GestureDelivery::IsHandleOpen(h)) << "closed, handler or not";
        }
    }
    EXPECT_TRUE(trace.Lines().empty());
}

// A handle that is already closed and a zero LParam each leave one trace line, and each still gets
// 14, without calling any handler.
TEST_F(GestureWindowBaseTest, RefusedHandleLeavesOneTraceLineAndStillAnswers14) {
    ProbeWindow window;
    const HGESTUREINFO closed = Open(GID_ZOOM, 0, 1, 1, 1);
    ASSERT_TRUE(CloseGestureInfoHandle(closed));
    EXPECT_EQ(window.SendMessage(int(ProbeWindow::WM_GESTURECOMMAND), 0, closed), 14);
    EXPECT_EQ(window.SendMessage(WM_GESTURE, 12345, 0), 14);
    EXPECT_TRUE(window.calls.empty());
    EXPECT_EQ(trace.Lines(), (std::vector<std::string>{"×GetGestureInfo:[6]", "×GetGestureInfo:[6]"}));
}

// The handle must be closed before the handler's exception leaves SendMessage, and closing it must
// produce no trace line.
TEST_F(GestureWindowBaseTest, ThrowingHandlerStillClosesTheHandleThenTheErrorLeaves) {
    ProbeWindow window;
    window.throwIn = "Zoom";
    const HGESTUREINFO h = Open(GID_ZOOM, 0, 3, 4, 150);
    EXPECT_THROW(window.SendMessage(WM_GESTURE, 0, h), std::runtime_error);
    EXPECT_EQ(window.Handlers(), std::vector<std::string>{"Zoom"});
    EXPECT_FALSE(GestureDelivery::IsHandleOpen(h));
    EXPECT_TRUE(trace.Lines().empty());
}

// The handler closes the handle itself, so the base class's own close fails and leaves exactly one
// trace line, while the answer stays 14.
TEST_F(GestureWindowBaseTest, HandleClosedByTheHandlerLeavesTheCloseTraceLine) {
    ProbeWindow window;
    window.closeHandleItself = true;
    EXPECT_EQ(window.SendMessage(WM_GESTURE, 0, Open(GID_BEGIN, 1, 0, 0, 0)), 14);
    EXPECT_EQ(window.Handlers(), std::vector<std::string>{"Begin"});
    EXPECT_EQ(trace.Lines(), std::vector<std::string>{"×CloseGestureInfoHandle:[6]"});
}

TEST_F(GestureWindowBaseTest, TabletQueryIsAnsweredAndFlicksGoToDefaultProcessing) {
    ProbeWindow window;
    // The tablet status query gets 65536 and a flick gets 0.
    EXPECT_EQ(window.SendMessage(int(ProbeWindow::WM_TABLET_QUERYSYSTEMGESTURESTATUS)), 65536);
    EXPECT_EQ(window.SendMessage(int(ProbeWindow::WM_TABLET_FLICK), 1, 2), 0);
    // Default processing still runs for other messages: a close request closes.
    bool closing = false;
    window.FormClosing += [&](Object*, FormClosingEventArgs&) { closing = true; };
    window.Show();
    // The window must be shown, so that the close request reaches FormClosing.
    window.SendMessage(WM_CLOSE);
    EXPECT_TRUE(closing);
}

TEST_F(GestureWindowBaseTest, RotateArgumentConvertsWithTheFixedConstants) {
    // Argument 0 maps exactly to -6.2831853 and 65535 to +6.2831853, so the full 16-bit range
    // spans from minus to plus that constant.
    EXPECT_EQ(GestureWindowBase::GID_ROTATE_ANGLE_FROM_ARGUMENT(0), -6.2831853);
    EXPECT_NEAR(GestureWindowBase::GID_ROTATE_ANGLE_FROM_ARGUMENT(65535), 6.2831853, 1e-12);
    EXPECT_NEAR(GestureWindowBase::GID_ROTATE_ANGLE_FROM_ARGUMENT(RotateAngleToArgument(1.0)), 1.0, 1e-4)
        << "the toolkit's encoding is its inverse";
}

TEST_F(GestureWindowBaseTest, SynthesizedPinchAndTurnRunBeginZoomsRotatesEnd) {
    ProbeWindow window;
    window.Show();
    // Centred on client point 200, 150, with a zoom ending near 200 and a turn of -45 degrees; the
    // checks below use those endpoints.
    TestSupport::Touch::PinchAndTurn(window, {200, 150}, 100, 200, -45, 8);

    const auto handlers = window.Handlers();
    ASSERT_GE(handlers.size(), 4u);
    EXPECT_EQ(handlers.front(), "Begin");
    EXPECT_EQ(handlers.back(), "End");
    std::vector<Call> zooms, rotates;
    for (const auto& c : window.calls) {
        if (c.handler == "Zoom") zooms.push_back(c);
        if (c.handler == "Rotate") rotates.push_back(c);
    }
    ASSERT_GE(zooms.size(), 3u);
    ASSERT_GE(rotates.size(), 3u);
    // The zoom argument never shrinks while the fingers spread, and the last one lies within 2 of
    // 200.
    for (size_t i = 1; i < zooms.size(); ++i) EXPECT_GE(zooms[i].arguments, zooms[i - 1].arguments) << "spreading";
    EXPECT_NEAR(double(zooms.back().arguments), 200, 2);
    // The first rotate carries GF_BEGIN. The last angle must be -pi/4, the -45 degrees of the
    // turn, within 0.03.
    EXPECT_EQ(rotates.front().flags, std::int32_t(GestureWindowBase::GF_BEGIN));
    EXPECT_NEAR(GestureWindowBase::GID_ROTATE_ANGLE_FROM_ARGUMENT(std::int64_t(rotates.back().arguments)),
                -std::numbers::pi / 4, 0.03);
    // Gesture locations are screen coordinates, so the centre is mapped with PointToScreen before
    // comparing, within 1 pixel.
    const Point centre = window.PointToScreen({200, 150});
    EXPECT_NEAR(window.calls.front().location.X, centre.X, 1);
    EXPECT_NEAR(window.calls.front().location.Y, centre.Y, 1);
    EXPECT_TRUE(trace.Lines().empty());
}

TEST_F(GestureWindowBaseTest, TouchpadPinchReachesTheHandlers) {
    ProbeWindow window;
    window.Show();
    TestSupport::Touch::Touchpad(window, TouchpadStep::Begin, 0, {10, 20});
    TestSupport::Touch::Touchpad(window, TouchpadStep::Zoom, -0.5, {10, 20});
    TestSupport::Touch::Touchpad(window, TouchpadStep::End, 0, {10, 20});
    // One touchpad zoom step arrives as three Zoom calls between Begin and End. The middle call's
    // argument must be 128 and its location the client point 10, 20 mapped to the screen.
    EXPECT_EQ(window.Handlers(), (std::vector<std::string>{"Begin", "Zoom", "Zoom", "Zoom", "End"}));
    EXPECT_EQ(window.calls[2].arguments, 128u);
    EXPECT_EQ(window.calls[2].location, window.PointToScreen({10, 20}));
}
