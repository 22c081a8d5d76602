// The gesture functions: error codes of the handle table and the registration, the per-thread last
// error, the rotate-angle encoding, and the arithmetic that turns contacts into gesture records.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <thread>
#include <vector>

#include "Toolkit/Form.h"
#include "Toolkit/Gesture.h"
#include "Toolkit/GestureDelivery.h"
#include "Toolkit/GestureTracker.h"

using namespace Toolkit;

namespace {

// The location has a negative x, so the round trip through the handle shows that signed
// coordinates survive.
GESTUREINFO Record(std::uint32_t id, std::uint64_t arguments) {
    GESTUREINFO info{};
    info.dwID = id;
    info.ullArguments = arguments;
    info.ptsLocation = {-7, 300};
    return info;
}

// A compact view of a record for comparing sequences.
struct Step {
    std::uint32_t id;
    std::uint32_t flags;
    std::uint64_t arguments;
    // Defaulted equality lets gtest compare vectors of Step, and the stream operator prints a
    // failing step readably.
    friend bool operator==(const Step&, const Step&) = default;
    friend std::ostream& operator<<(std::ostream& os, const Step& s) {
        return os << "{id " << s.id << ", flags " << s.flags << ", arg " << s.arguments << "}";
    }
};

// Only id, flags and arguments are kept, so sequences compare without regard to location, sequence
// or instance numbers.
std::vector<Step> Steps(const std::vector<GESTUREINFO>& records) {
    std::vector<Step> out;
    for (const auto& r : records) out.push_back({r.dwID, r.dwFlags, r.ullArguments});
    return out;
}

// Decodes a rotate record's argument back to radians.
double AngleOf(const GESTUREINFO& r) { return RotateAngleFromArgument(r.ullArguments); }

}  // namespace

// A handle opened from a record gives back every field, negative x included. cbSize keeps the
// value the caller set.
TEST(GestureApiTest, HandleTableRefusesUnknownClosedAndMisSizedRequests) {
    const HGESTUREINFO handle = GestureDelivery::OpenHandle(Record(GID_ZOOM, 140));

    GESTUREINFO info{};
    info.cbSize = sizeof(GESTUREINFO);
    ASSERT_TRUE(GetGestureInfo(handle, &info));
    EXPECT_EQ(info.dwID, GID_ZOOM);
    EXPECT_EQ(info.ullArguments, 140u);
    EXPECT_EQ(info.ptsLocation.x, -7);
    EXPECT_EQ(info.ptsLocation.y, 300);
    EXPECT_EQ(info.cbSize, sizeof(GESTUREINFO));

    struct Case {
        const char* name;
        HGESTUREINFO handle;
        std::uint32_t cbSize;
        bool nullRecord;
        std::uint32_t error;
    };
    // The size cases use the other of the two possible structure sizes, 48 or 56, and then one
    // byte more; each must fail with ERROR_INVALID_PARAMETER. A bad handle fails with
    // ERROR_INVALID_HANDLE.
    const Case cases[] = {
        {"never opened", handle + 1, sizeof(GESTUREINFO), false, ERROR_INVALID_HANDLE},
        {"zero", 0, sizeof(GESTUREINFO), false, ERROR_INVALID_HANDLE},
        {"size 0", handle, 0, false, ERROR_INVALID_PARAMETER},
        {"32-bit size on 64-bit", handle, sizeof(GESTUREINFO) == 56 ? 48u : 56u, false, ERROR_INVALID_PARAMETER},
        {"one byte more", handle, sizeof(GESTUREINFO) + 1, false, ERROR_INVALID_PARAMETER},
        {"null record", handle, sizeof(GESTUREINFO), true, ERROR_INVALID_PARAMETER},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The last error is reset before each case, so the value checked comes from this call
        // alone.
        SetLastError(0);
        GESTUREINFO out{};
        out.cbSize = c.cbSize;
        EXPECT_FALSE(GetGestureInfo(c.handle, c.nullRecord ? nullptr : &out));
        EXPECT_EQ(GetLastError(), c.error);
        if (!c.nullRecord) EXPECT_EQ(out.dwID, 0u) << "a refused call writes nothing";
    }

    // Closing succeeds once without touching the last error. A second close, or a read after
    // closing, fails with ERROR_INVALID_HANDLE.
    SetLastError(0);
    EXPECT_TRUE(CloseGestureInfoHandle(handle));
    EXPECT_EQ(GetLastError(), 0u) << "success leaves the last error alone";
    EXPECT_FALSE(CloseGestureInfoHandle(handle));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
    SetLastError(0);
    EXPECT_FALSE(GetGestureInfo(handle, &info));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE) << "a closed handle stays invalid";
    EXPECT_FALSE(GestureDelivery::IsHandleOpen(handle));
}

// seenThere starts at 1, so reading 0 proves that the new thread starts with its own cleared last
// error. The error that thread sets does not reach the main thread.
TEST(GestureApiTest, LastErrorBelongsToTheCallingThread) {
    SetLastError(0);
    std::uint32_t seenThere = 1;
    std::uint32_t leftThere = 0;
    std::thread([&] {
        seenThere = GetLastError();
        CloseGestureInfoHandle(0);
        leftThere = GetLastError();
    }).join();
    EXPECT_EQ(seenThere, 0u);
    EXPECT_EQ(leftThere, ERROR_INVALID_HANDLE);
    EXPECT_EQ(GetLastError(), 0u);
}

// Each malformed call must fail with the error in its row. Here 12 is one entry's size and 24 is
// the size of two entries.
TEST(GestureApiTest, SetGestureConfigValidatesAndConfiguresTheWindow) {
    Form form;
    const WindowHandle hwnd = form.Handle();
    const GESTURECONFIG zoomAndRotate[2] = {{GID_ZOOM, GC_ZOOM, 0}, {GID_ROTATE, GC_ROTATE, 0}};
    const GESTURECONFIG unknownId[1] = {{9, 1, 0}};

    // A window made and then disposed leaves a handle that no longer names a live window.
    Form gone;
    const WindowHandle goneHandle = gone.Handle();
    gone.Dispose();

    struct Case {
        const char* name;
        WindowHandle hwnd;
        std::uint32_t reserved;
        std::uint32_t count;
        const GESTURECONFIG* entries;
        std::uint32_t cbSize;
        std::uint32_t error;
    };
    const Case cases[] = {
        {"no window", 0, 0, 2, zoomAndRotate, 12, ERROR_INVALID_WINDOW_HANDLE},
        {"disposed window", goneHandle, 0, 2, zoomAndRotate, 12, ERROR_INVALID_WINDOW_HANDLE},
        {"reserved set", hwnd, 1, 2, zoomAndRotate, 12, ERROR_INVALID_PARAMETER},
        {"no entries", hwnd, 0, 0, zoomAndRotate, 12, ERROR_INVALID_PARAMETER},
        {"null entries", hwnd, 0, 2, nullptr, 12, ERROR_INVALID_PARAMETER},
        {"entry size of two", hwnd, 0, 1, zoomAndRotate, 24, ERROR_INVALID_PARAMETER},
        {"unknown gesture", hwnd, 0, 1, unknownId, 12, ERROR_INVALID_PARAMETER},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetLastError(0);
        EXPECT_FALSE(SetGestureConfig(c.hwnd, c.reserved, c.count, c.entries, c.cbSize));
        EXPECT_EQ(GetLastError(), c.error);
    }
    // None of the refused calls left the window registered.
    EXPECT_FALSE(GestureDelivery::IsRegistered(hwnd)) << "refused calls register nothing";

    // Only rotation is off by default; the window's own list turns it on.
    const GESTURECONFIG zoomOnly[1] = {{GID_ZOOM, GC_ZOOM, 0}};
    ASSERT_TRUE(SetGestureConfig(hwnd, 0, 1, zoomOnly, sizeof(GESTURECONFIG)));
    // Begin, zoom and pan are wanted even though only zoom was listed; rotation needs its own
    // entry.
    EXPECT_TRUE(GestureDelivery::IsWanted(hwnd, GID_BEGIN));
    EXPECT_TRUE(GestureDelivery::IsWanted(hwnd, GID_ZOOM));
    EXPECT_TRUE(GestureDelivery::IsWanted(hwnd, GID_PAN));
    EXPECT_FALSE(GestureDelivery::IsWanted(hwnd, GID_ROTATE));
    ASSERT_TRUE(SetGestureConfig(hwnd, 0, 2, zoomAndRotate, sizeof(GESTURECONFIG)));
    EXPECT_TRUE(GestureDelivery::IsWanted(hwnd, GID_ROTATE));
    // The third field of an entry blocks the gesture, and a later call changes only the gestures
    // it lists.
    const GESTURECONFIG blockPan[1] = {{GID_PAN, 0, GC_PAN}};
    ASSERT_TRUE(SetGestureConfig(hwnd, 0, 1, blockPan, sizeof(GESTURECONFIG)));
    EXPECT_FALSE(GestureDelivery::IsWanted(hwnd, GID_PAN));
    EXPECT_TRUE(GestureDelivery::IsWanted(hwnd, GID_ROTATE)) << "unlisted gestures keep their configuration";
    // Id 0 with GC_ALLGESTURES in the block field blocks every gesture. A registered window still
    // receives begin and end.
    const GESTURECONFIG blockAll[1] = {{0, 0, GC_ALLGESTURES}};
    ASSERT_TRUE(SetGestureConfig(hwnd, 0, 1, blockAll, sizeof(GESTURECONFIG)));
    EXPECT_FALSE(GestureDelivery::IsWanted(hwnd, GID_ZOOM));
    EXPECT_TRUE(GestureDelivery::IsWanted(hwnd, GID_BEGIN)) << "a registered window still hears begin and end";
}

// Angles between about -2π and 2π survive the round trip and encode to 16 bits at most. Larger
// magnitudes clamp to 0 or 65535, NaN encodes like 0, and argument 0 decodes to -2π.
TEST(GestureApiTest, RotateArgumentEncodingIsInvertibleAndClamped) {
    for (double angle : {-6.0, -std::numbers::pi, -0.5, 0.0, 0.001, 1.0, std::numbers::pi / 2, 6.0}) {
        SCOPED_TRACE(angle);
        const std::uint64_t arg = RotateAngleToArgument(angle);
        EXPECT_LE(arg, 65535u);
        EXPECT_NEAR(RotateAngleFromArgument(arg), angle, 1e-4);
    }
    EXPECT_EQ(RotateAngleToArgument(-100.0), 0u);
    EXPECT_EQ(RotateAngleToArgument(100.0), 65535u);
    EXPECT_EQ(RotateAngleToArgument(std::nan("")), RotateAngleToArgument(0.0));
    EXPECT_DOUBLE_EQ(RotateAngleFromArgument(0), -6.2831853);
}

// One contact is not a gesture. A second contact gives GID_BEGIN at the midpoint, 150, 100.
TEST(GestureTrackerTest, PinchThenLiftGivesBeginZoomsAndEnd) {
    GestureTracker tracker;
    EXPECT_TRUE(tracker.UpdateContacts({{100, 100}}).empty()) << "one finger is no gesture";
    auto begin = tracker.UpdateContacts({{100, 100}, {200, 100}});
    ASSERT_EQ(Steps(begin), (std::vector<Step>{{GID_BEGIN, GF_BEGIN, 0}}));
    EXPECT_EQ(begin[0].ptsLocation.x, 150);
    EXPECT_EQ(begin[0].ptsLocation.y, 100);

    // One pixel of jitter neither zooms nor turns.
    EXPECT_TRUE(tracker.UpdateContacts({{100, 100}, {201, 100}}).empty());
    // Spread to 120 px apart: the first zoom carries the distance it is measured against.
    auto spread = tracker.UpdateContacts({{90, 100}, {210, 100}});
    // The first zoom, flagged GF_BEGIN, carries the starting distance of 100 before the new 120.
    EXPECT_EQ(Steps(spread), (std::vector<Step>{{GID_ZOOM, GF_BEGIN, 100}, {GID_ZOOM, 0, 120}}));
    EXPECT_TRUE(tracker.UpdateContacts({{90, 100}, {210, 100}}).empty()) << "no change, no message";
    auto more = tracker.UpdateContacts({{80, 200}, {240, 200}});
    EXPECT_EQ(Steps(more), (std::vector<Step>{{GID_ZOOM, 0, 160}}));
    EXPECT_EQ(more[0].ptsLocation.y, 200) << "the location follows the contacts";
    // A third finger changes nothing; lifting to one ends.
    EXPECT_TRUE(tracker.UpdateContacts({{80, 200}, {240, 200}, {5, 5}}).empty());
    auto end = tracker.UpdateContacts({{80, 200}});
    // Lifting to one contact ends the zoom with its last distance, 160, followed by GID_END.
    EXPECT_EQ(Steps(end), (std::vector<Step>{{GID_ZOOM, GF_END, 160}, {GID_END, GF_END, 0}}));
    EXPECT_FALSE(tracker.InGesture());

    // Sequence numbers increase through the gesture; the instance is the gesture's.
    std::uint32_t last = 0;
    // Sequence ids rise strictly across every record of the gesture, and all of them share the
    // begin record's instance id.
    for (const auto* part : {&begin, &spread, &more, &end}) {
        for (const auto& r : *part) {
            EXPECT_GT(r.dwSequenceID, last);
            last = r.dwSequenceID;
            EXPECT_EQ(r.dwInstanceID, begin[0].dwInstanceID);
        }
    }
    // A new two-finger gesture gets a different instance id.
    EXPECT_NE(tracker.UpdateContacts({{0, 0}, {50, 0}})[0].dwInstanceID, begin[0].dwInstanceID);
}

// The contacts sit 50 px either side of 150, 100 along the angle. Their y is subtracted, so the
// turn is counter-clockwise on a y-down screen, and the 100 px distance never changes. The total
// turn must reach 210°, about 3.665 rad, without wrapping.
TEST(GestureTrackerTest, TurnIsCountedCounterClockwiseAcrossTheHalfTurn) {
    GestureTracker tracker;
    tracker.UpdateContacts({{100, 100}, {200, 100}});
    // Turn the line in 30° steps counter-clockwise (as seen, y down) through 210°: past ±π the line's
    // angle wraps, the turn must not.
    std::vector<GESTUREINFO> rotates;
    for (int deg = 30; deg <= 210; deg += 30) {
        const double a = deg * std::numbers::pi / 180;
        const PointF c(150, 100);
        auto r = tracker.UpdateContacts({{float(c.X - 50 * std::cos(a)), float(c.Y + 50 * std::sin(a))},
                                         {float(c.X + 50 * std::cos(a)), float(c.Y - 50 * std::sin(a))}});
        for (const auto& x : r) {
            EXPECT_NE(x.dwID, GID_ZOOM) << "the distance did not change";
            if (x.dwID == GID_ROTATE) rotates.push_back(x);
        }
    }
    ASSERT_GE(rotates.size(), 2u);
    EXPECT_EQ(rotates.front().dwFlags, GF_BEGIN);
    EXPECT_NEAR(AngleOf(rotates.front()), 0.0, 1e-3);
    EXPECT_NEAR(AngleOf(rotates.back()), 210 * std::numbers::pi / 180, 1e-3);
    auto end = tracker.End();
    // End repeats the last rotate argument with GF_END, then adds GID_END.
    EXPECT_EQ(Steps(end), (std::vector<Step>{{GID_ROTATE, GF_END, rotates.back().ullArguments}, {GID_END, GF_END, 0}}));
}

// Touchpad steps have no contacts. A zoom of 0.25 scales the nominal start distance d by 1.25, and
// -0.2 then multiplies by 0.8, which returns it to d.
TEST(GestureTrackerTest, TouchpadScalesTheNominalDistanceAndAddsTurns) {
    GestureTracker tracker;
    auto begin = tracker.TouchpadBegin({640, 360});
    ASSERT_EQ(Steps(begin), (std::vector<Step>{{GID_BEGIN, GF_BEGIN, 0}}));
    EXPECT_EQ(begin[0].ptsLocation.x, 640);
    const int d = GestureTracker::TouchpadStartDistance;
    EXPECT_EQ(Steps(tracker.TouchpadZoom(0.25, {640, 360})),
              (std::vector<Step>{{GID_ZOOM, GF_BEGIN, std::uint64_t(d)}, {GID_ZOOM, 0, std::uint64_t(d * 5 / 4)}}));
    EXPECT_EQ(Steps(tracker.TouchpadZoom(-0.2, {640, 360})), (std::vector<Step>{{GID_ZOOM, 0, std::uint64_t(d)}}));
    // Rotation steps are in degrees and add up: 30 gives π/6, then -45 leaves -15°, which is
    // -π/12.
    auto turn = tracker.TouchpadRotate(30, {641, 360});
    ASSERT_EQ(turn.size(), 2u);
    EXPECT_EQ(turn[0].dwFlags, GF_BEGIN);
    EXPECT_NEAR(AngleOf(turn[1]), std::numbers::pi / 6, 1e-3);
    auto back = tracker.TouchpadRotate(-45, {641, 360});
    ASSERT_EQ(back.size(), 1u);
    EXPECT_NEAR(AngleOf(back[0]), -std::numbers::pi / 12, 1e-3);
    // Nonsense steps (a scale to nothing, not-a-number) change nothing.
    EXPECT_TRUE(tracker.TouchpadZoom(-1.0, {641, 360}).empty());
    EXPECT_TRUE(tracker.TouchpadRotate(std::nan(""), {641, 360}).empty());
    auto end = tracker.TouchpadEnd({650, 370});
    // Ending with both zoom and rotate active yields three records, the last being GID_END at the
    // given point.
    ASSERT_EQ(end.size(), 3u);
    EXPECT_EQ(end[2].dwID, GID_END);
    EXPECT_EQ(end[2].ptsLocation.x, 650);
    EXPECT_TRUE(tracker.TouchpadEnd({0, 0}).empty()) << "nothing to end twice";
    // A step without a begin starts the gesture itself.
    auto implicit = tracker.TouchpadZoom(0.5, {10, 10});
    ASSERT_FALSE(implicit.empty());
    EXPECT_EQ(implicit[0].dwID, GID_BEGIN);
}
