// Gesture messages from real input: Qt touch contacts and touchpad gestures become WM_GESTURE
// messages for windows that registered, routed from the control under the gesture to the nearest
// registered window, with the notification first and every handle closed afterwards.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <numbers>
#include <vector>

#include "Touch.h"
#include "Toolkit/Form.h"
#include "Toolkit/Gesture.h"
#include "Toolkit/GestureDelivery.h"
#include "Toolkit/GestureTracker.h"

using namespace Toolkit;
using TestSupport::Touch::TouchpadStep;

namespace {

// One record per gesture message; only the member that matches msg is filled, and the other stays
// value-initialised.
struct Received {
    int msg;
    GESTUREINFO info;  // for WM_GESTURE
    GESTURENOTIFYSTRUCT notify;  // for WM_GESTURENOTIFY
};

// Records the gesture messages it receives; registers at load unless told to wait for the
// notification.
class GestureProbe : public Form {
public:
    // AtLoad registers zoom and rotate when the form loads, OnNotify registers from inside the
    // first WM_GESTURENOTIFY, and Never leaves the window unregistered so it only ever hears
    // notifications.
    enum class Registration { AtLoad, OnNotify, Never };
    // A 400 by 300 client area puts its middle at (200, 150), the centre the pinch tests use.
    explicit GestureProbe(Registration registration) : m_registration(registration) { SetClientSize({400, 300}); }
    ~GestureProbe() override { Dispose(); }

    std::vector<Received> received;
    // Runs after each WM_GESTURE has been recorded, so a handler can act on the window
    // mid-gesture, as the disposal test does.
    std::function<void(const GESTUREINFO&)> onGesture;

    // Gesture IDs in arrival order with notifications skipped, so whole sequences can be compared.
    std::vector<std::uint32_t> Ids() const {
        std::vector<std::uint32_t> ids;
        for (const auto& r : received)
            if (r.msg == WM_GESTURE) ids.push_back(r.info.dwID);
        return ids;
    }
    std::vector<GESTUREINFO> Of(std::uint32_t id) const {
        std::vector<GESTUREINFO> out;
        for (const auto& r : received)
            if (r.msg == WM_GESTURE && r.info.dwID == id) out.push_back(r.info);
        return out;
    }

protected:
    void OnLoad(EventArgs& e) override {
        if (m_registration == Registration::AtLoad) Register();
        Form::OnLoad(e);
    }
    void WndProc(Message& m) override {
        if (m.Msg == WM_GESTURENOTIFY) {
            // The notify structure is copied out of LParam at once, because the record must
            // outlive the message.
            Received r{m.Msg, {}, *reinterpret_cast<const GESTURENOTIFYSTRUCT*>(m.LParam)};
            received.push_back(r);
            // Registering here, before the handler returns, lets the window receive the very
            // gesture that raised this notification.
            if (m_registration == Registration::OnNotify) Register();
            m.Result = 0;
            return;
        }
        if (m.Msg == WM_GESTURE) {
            Received r{m.Msg, {}, {}};
            // cbSize must be set before GetGestureInfo fills the structure.
            r.info.cbSize = sizeof(GESTUREINFO);
            EXPECT_TRUE(GetGestureInfo(m.LParam, &r.info));
            received.push_back(r);
            // Left open on purpose: the toolkit closes what the window does not.
            if (onGesture) onGesture(r.info);
            return;
        }
        Form::WndProc(m);
    }

private:
    void Register() {
        // Only zoom and rotate are configured here, yet the delivery test expects pan to arrive
        // without configuration.
        const GESTURECONFIG configs[2] = {{GID_ZOOM, GC_ZOOM, 0}, {GID_ROTATE, GC_ROTATE, 0}};
        ASSERT_TRUE(SetGestureConfig(Handle(), 0, 2, configs, sizeof(GESTURECONFIG)));
    }
    Registration m_registration;
};

class GestureInputTest : public ::testing::Test {
protected:
    // Clears simulated touch and touchpad state, so contacts left by one test, even one that fails
    // midway, never reach the next.
    void TearDown() override { TestSupport::Touch::Reset(); }
};

}  // namespace

TEST_F(GestureInputTest, TwoFingerPinchAndTurnBecomeGestureMessages) {
    GestureProbe form(GestureProbe::Registration::AtLoad);
    form.Show();
    // Baseline count, so handles already open before the gesture do not upset the final
    // comparison.
    const int openBefore = GestureDelivery::OpenHandleCount();

    // Contacts centred on (200, 150) start 100 apart and end 180 apart after a 60° turn, as the
    // assertions below check; the last argument is not checked here.
    TestSupport::Touch::PinchAndTurn(form, {200, 150}, 100, 180, 60, 6);

    const auto ids = form.Ids();
    // At least GID_BEGIN, two messages between, and GID_END.
    ASSERT_GE(ids.size(), 4u);
    EXPECT_EQ(ids.front(), GID_BEGIN);
    EXPECT_EQ(ids.back(), GID_END);
    ASSERT_EQ(form.received.front().msg, WM_GESTURENOTIFY) << "the notification comes before the gesture";

    const auto zooms = form.Of(GID_ZOOM);
    ASSERT_GE(zooms.size(), 3u);
    // The first zoom carries GF_BEGIN.
    EXPECT_EQ(zooms.front().dwFlags, GF_BEGIN);
    // The tolerance of 2 absorbs rounding of contact positions to whole pixels.
    EXPECT_NEAR(double(zooms.front().ullArguments), 100, 2);
    EXPECT_NEAR(double(zooms.back().ullArguments), 180, 2) << "the zoom argument is the contacts' distance";
    const auto rotates = form.Of(GID_ROTATE);
    ASSERT_GE(rotates.size(), 2u);
    // 60° is 60·π/180, about 1.047 radians; 0.03 radians is under 2°.
    EXPECT_NEAR(RotateAngleFromArgument(rotates.back().ullArguments), 60 * std::numbers::pi / 180, 0.03);

    // Locations are the screen point between the contacts; the target is the form itself.
    const Point centre = form.PointToScreen({200, 150});
    // Compared with the screen point rather than client coordinates, within one pixel.
    const auto begin = form.Of(GID_BEGIN).front();
    EXPECT_NEAR(begin.ptsLocation.x, centre.X, 1);
    EXPECT_NEAR(begin.ptsLocation.y, centre.Y, 1);
    EXPECT_EQ(begin.hwndTarget, form.Handle());
    EXPECT_EQ(GestureDelivery::OpenHandleCount(), openBefore) << "every handle closed";
}

TEST_F(GestureInputTest, TouchpadGestureBecomesGestureMessages) {
    GestureProbe form(GestureProbe::Registration::AtLoad);
    form.Show();
    // All four steps share pointer (50, 60), so every message should carry the same location.
    TestSupport::Touch::Touchpad(form, TouchpadStep::Begin, 0, {50, 60});
    TestSupport::Touch::Touchpad(form, TouchpadStep::Zoom, 0.5, {50, 60});
    TestSupport::Touch::Touchpad(form, TouchpadStep::Rotate, -90, {50, 60});
    TestSupport::Touch::Touchpad(form, TouchpadStep::End, 0, {50, 60});

    // The zoom and rotate steps each yield two messages of their kind, and the End step sends one
    // more zoom and one more rotate before GID_END.
    EXPECT_EQ(form.Ids(), (std::vector<std::uint32_t>{GID_BEGIN, GID_ZOOM, GID_ZOOM, GID_ROTATE, GID_ROTATE, GID_ZOOM,
                                                      GID_ROTATE, GID_END}));
    const auto zooms = form.Of(GID_ZOOM);
    // A zoom step of 0.5 grows the tracker's start distance by half: a start of 200 would give
    // 300. Integer arithmetic on both sides allows an exact comparison.
    EXPECT_EQ(zooms[1].ullArguments, std::uint64_t(GestureTracker::TouchpadStartDistance * 3 / 2));
    // -90° is -π/2 radians.
    EXPECT_NEAR(RotateAngleFromArgument(form.Of(GID_ROTATE)[1].ullArguments), -std::numbers::pi / 2, 1e-3);
    const Point pointer = form.PointToScreen({50, 60});
    // Touchpad locations are compared exactly, unlike the touch test's one-pixel tolerance.
    EXPECT_EQ(zooms[1].ptsLocation.x, pointer.X);
    EXPECT_EQ(zooms[1].ptsLocation.y, pointer.Y);
}

TEST_F(GestureInputTest, OnlyRegisteredWindowsReceiveGestures) {
    // Never registered: the notification is all it hears.
    GestureProbe quiet(GestureProbe::Registration::Never);
    quiet.Show();
    // Both touch and touchpad input reach the unregistered window.
    TestSupport::Touch::PinchAndTurn(quiet, {200, 150}, 100, 160, 30);
    TestSupport::Touch::Touchpad(quiet, TouchpadStep::Zoom, 0.5, {50, 60});
    TestSupport::Touch::Touchpad(quiet, TouchpadStep::End, 0, {50, 60});
    // Empty IDs but a non-empty record: everything the window received was WM_GESTURENOTIFY.
    EXPECT_TRUE(quiet.Ids().empty());
    ASSERT_FALSE(quiet.received.empty());

    // Registers while answering the notification: receives the very gesture that asked.
    GestureProbe late(GestureProbe::Registration::OnNotify);
    late.Show();
    TestSupport::Touch::PinchAndTurn(late, {200, 150}, 100, 160, 30);
    const auto ids = late.Ids();
    ASSERT_FALSE(ids.empty());
    // GID_BEGIN is kept, so registering during the notification takes effect before the first
    // gesture message is sent.
    EXPECT_EQ(ids.front(), GID_BEGIN);
    EXPECT_EQ(ids.back(), GID_END);
}

TEST_F(GestureInputTest, GestureOverAChildReachesTheRegisteredWindowWithTheChildAsTarget) {
    GestureProbe form(GestureProbe::Registration::AtLoad);
    auto& child = form.Controls().Add(std::make_unique<Control>());
    // The child sits at (100, 50), 200 by 200, inside the 400 by 300 form.
    child.SetBounds(100, 50, 200, 200);
    form.Show();

    // Contacts in the child's coordinates; the point between them lies on the child.
    TestSupport::Touch::PinchAndTurn(child, {100, 100}, 60, 120, 0);
    // (100, 100) in the child is (200, 150) in the form; the contacts go from 60 to 120 apart with
    // no turn, and the messages arrive at the form, not the child.
    const auto begins = form.Of(GID_BEGIN);
    ASSERT_EQ(begins.size(), 1u);
    // hwndTarget names the control under the gesture, while the registered form is the one that
    // receives the message.
    EXPECT_EQ(begins[0].hwndTarget, child.Handle());
    EXPECT_FALSE(form.Of(GID_ZOOM).empty());
}

TEST_F(GestureInputTest, DeliveryRoutesAndClosesHandlesWithoutInput) {
    GestureProbe form(GestureProbe::Registration::AtLoad);
    auto& child = form.Controls().Add(std::make_unique<Control>());
    // The stranger has no tie to the form and never registers.
    Form stranger;
    form.Show();
    const int openBefore = GestureDelivery::OpenHandleCount();

    GESTUREINFO zoom{};
    zoom.dwID = GID_ZOOM;
    zoom.ullArguments = 77;
    // The child never registered; delivery succeeds by walking up to the form.
    EXPECT_TRUE(GestureDelivery::Deliver(child, zoom));
    EXPECT_FALSE(GestureDelivery::Deliver(stranger, zoom)) << "nobody registered";
    GESTUREINFO pan{};
    pan.dwID = GID_PAN;
    EXPECT_TRUE(GestureDelivery::Deliver(form, pan)) << "pan is on by default";
    // The failed delivery to the stranger added nothing to the form's record.
    ASSERT_EQ(form.Ids(), (std::vector<std::uint32_t>{GID_ZOOM, GID_PAN}));
    // The argument passes through unchanged.
    EXPECT_EQ(form.Of(GID_ZOOM)[0].ullArguments, 77u);
    EXPECT_EQ(form.Of(GID_ZOOM)[0].hwndTarget, child.Handle());
    // Deliver closes every handle it opens, including the ones the probe leaves open.
    EXPECT_EQ(GestureDelivery::OpenHandleCount(), openBefore);

    // The notification walks up from the target to the registered window.
    EXPECT_EQ(GestureDelivery::Notify(child, {1, 2}, 5), &form);
    EXPECT_EQ(GestureDelivery::Notify(stranger, {1, 2}, 5), nullptr);
    ASSERT_FALSE(form.received.empty());
    // The last record comes from the successful Notify call; the stranger's call reached no probe.
    const auto& n = form.received.back().notify;
    EXPECT_EQ(n.cbSize, sizeof(GESTURENOTIFYSTRUCT));
    EXPECT_EQ(n.hwndTarget, child.Handle());
    // The instance ID 5 passes through unchanged.
    EXPECT_EQ(n.dwInstanceID, 5u);
}

TEST_F(GestureInputTest, WindowDisposedByItsHandlerMidGestureEndsQuietly) {
    // Held in a unique_ptr so the handler can destroy it with reset().
    auto form = std::make_unique<GestureProbe>(GestureProbe::Registration::AtLoad);
    form->Show();
    // The contact calls go through this pointer, because form itself is reset inside the handler.
    GestureProbe* raw = form.get();
    raw->onGesture = [&](const GESTUREINFO& info) {
        if (info.dwID == GID_ZOOM) form.reset();
    };
    const int openBefore = GestureDelivery::OpenHandleCount();
    // Two contacts 100 apart start the gesture.
    TestSupport::Touch::Contacts(*raw, {{1, {150, 150}}, {2, {250, 150}}});
    TestSupport::Touch::Contacts(*raw, {{1, {100, 150}}, {2, {300, 150}}});  // zooms: the handler destroys the form
    // Null proves the handler ran on a zoom and destroyed the form.
    EXPECT_EQ(form, nullptr);
    // Handles opened for the messages sent to the disposed form are still closed.
    EXPECT_EQ(GestureDelivery::OpenHandleCount(), openBefore);
    TestSupport::Touch::Reset();  // the fingers leave a window that is gone
}
