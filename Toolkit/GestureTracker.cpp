/*
 * Builds the GID_BEGIN, GID_ZOOM, GID_ROTATE and GID_END record sequence from either touch
 * contacts or touchpad steps. Both paths share Begin, Zoom, Rotate and End. Begin resets the
 * per-gesture state. Zoom and Rotate hold back their kind until movement passes a threshold, then
 * drop repeated arguments. End closes each started kind with GF_END before GID_END. Each public
 * call returns only the records it produced, which the caller delivers in order.
 */
#include "Toolkit/GestureTracker.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Toolkit {

namespace {

// Rounds to nearest, then clamps to the int16 range of POINTS: 40000.4 becomes 32767.
std::int16_t ToShort(double v) { return std::int16_t(std::clamp(std::lround(v), -32768L, 32767L)); }

POINTS Midpoint(const PointF& a, const PointF& b) {
    return {ToShort((double(a.X) + b.X) / 2.0), ToShort((double(a.Y) + b.Y) / 2.0)};
}

POINTS ToPoints(Point p) { return {ToShort(p.X), ToShort(p.Y)}; }

double Distance(const PointF& a, const PointF& b) { return std::hypot(double(b.X) - a.X, double(b.Y) - a.Y); }

// Screen y grows downwards; the line's angle is measured counter-clockwise as seen.
double LineAngle(const PointF& a, const PointF& b) { return std::atan2(-(double(b.Y) - a.Y), double(b.X) - a.X); }

}  // namespace

// dwSequenceID keeps counting across gestures; only the instance ID changes when a new gesture
// starts.
void GestureTracker::Emit(std::vector<GESTUREINFO>& out, std::uint32_t id, std::uint32_t flags, std::uint64_t arguments) {
    GESTUREINFO info{};
    info.cbSize = sizeof(GESTUREINFO);
    info.dwFlags = flags;
    info.dwID = id;
    info.ptsLocation = m_location;
    info.dwInstanceID = m_instance;
    info.dwSequenceID = ++m_sequence;
    info.ullArguments = arguments;
    out.push_back(info);
}

// m_startDistance is left to the caller, which sets it right after Begin for touch and touchpad
// alike.
void GestureTracker::Begin(std::vector<GESTUREINFO>& out, POINTS location) {
    m_active = true;
    ++m_instance;
    m_location = location;
    m_turned = 0;
    m_scale = 1.0;
    m_zooming = m_rotating = false;
    Emit(out, GID_BEGIN, GF_BEGIN, 0);
}

void GestureTracker::Zoom(std::vector<GESTUREINFO>& out, double distance) {
    const auto argument = std::uint64_t(std::max(0L, std::lround(distance)));
    if (!m_zooming) {
        // Worked: from a 100 px start, 101 is ignored; 102 emits GF_BEGIN carrying 100 and then a
        // plain record carrying 102, so the first zoom step yields two records.
        if (std::abs(distance - m_startDistance) < ZoomStartPixels) return;
        m_zooming = true;
        // The first message carries the distance the zoom is measured against.
        Emit(out, GID_ZOOM, GF_BEGIN, std::uint64_t(std::max(0L, std::lround(m_startDistance))));
    } else if (argument == m_lastZoomArgument) {
        return;
    }
    m_lastZoomArgument = argument;
    Emit(out, GID_ZOOM, 0, argument);
}

void GestureTracker::Rotate(std::vector<GESTUREINFO>& out, double radians) {
    const std::uint64_t argument = RotateAngleToArgument(radians);
    if (!m_rotating) {
        if (std::abs(radians) < RotateStartRadians) return;
        m_rotating = true;
        // The begin record carries the encoded zero angle (32768), the reference the later angles
        // are measured from.
        Emit(out, GID_ROTATE, GF_BEGIN, RotateAngleToArgument(0.0));
    } else if (argument == m_lastRotateArgument) {
        return;
    }
    m_lastRotateArgument = argument;
    Emit(out, GID_ROTATE, 0, argument);
}

std::vector<GESTUREINFO> GestureTracker::End() {
    std::vector<GESTUREINFO> out;
    if (!m_active) return out;
    // The GF_END records repeat the last argument sent; a kind that never passed its threshold
    // gets none.
    if (m_zooming) Emit(out, GID_ZOOM, GF_END, m_lastZoomArgument);
    if (m_rotating) Emit(out, GID_ROTATE, GF_END, m_lastRotateArgument);
    Emit(out, GID_END, GF_END, 0);
    m_active = false;
    return out;
}

std::vector<GESTUREINFO> GestureTracker::UpdateContacts(const std::vector<PointF>& contacts) {
    // Fewer than two contacts end the gesture; with none running, End returns an empty list.
    if (contacts.size() < 2) return End();
    std::vector<GESTUREINFO> out;
    const PointF& a = contacts[0];
    const PointF& b = contacts[1];
    const double angle = LineAngle(a, b);
    // The first update with two contacts only begins: it records the baseline distance and line
    // angle and emits just GID_BEGIN.
    if (!m_active) {
        Begin(out, Midpoint(a, b));
        m_startDistance = Distance(a, b);
        m_lastLineAngle = angle;
        return out;
    }
    m_location = Midpoint(a, b);
    double step = angle - m_lastLineAngle;
    // atan2 jumps by 2π when the line crosses the negative x axis; folding the step into -π..π
    // undoes that. Worked: last 3.1, now -3.1 gives -6.2, plus 2π is about 0.08.
    if (step > std::numbers::pi) step -= 2 * std::numbers::pi;
    if (step < -std::numbers::pi) step += 2 * std::numbers::pi;
    m_lastLineAngle = angle;
    // Clamped to ±2π, the range RotateAngleToArgument encodes.
    m_turned = std::clamp(m_turned + step, -2 * std::numbers::pi, 2 * std::numbers::pi);
    Zoom(out, Distance(a, b));
    Rotate(out, m_turned);
    return out;
}

std::vector<GESTUREINFO> GestureTracker::TouchpadBegin(Point location) {
    std::vector<GESTUREINFO> out;
    // A begin while any gesture runs, touch or touchpad, is ignored and returns nothing.
    if (m_active) return out;
    Begin(out, ToPoints(location));
    m_startDistance = TouchpadStartDistance;
    return out;
}

std::vector<GESTUREINFO> GestureTracker::TouchpadZoom(double scaleDelta, Point location) {
    auto out = TouchpadBegin(location);
    m_location = ToPoints(location);
    // Deltas at or below -1 would make the factor zero or negative and are skipped, as are NaN and
    // infinities. Worked: scale 1 and delta 0.5 give 1.5, a distance of 384; a zoom starts once
    // the scale moves by about 0.8% (2 of 256 px).
    if (std::isfinite(scaleDelta) && scaleDelta > -1.0) m_scale = std::clamp(m_scale * (1.0 + scaleDelta), 1.0 / 64, 64.0);
    Zoom(out, TouchpadStartDistance * m_scale);
    return out;
}

std::vector<GESTUREINFO> GestureTracker::TouchpadRotate(double degrees, Point location) {
    auto out = TouchpadBegin(location);
    m_location = ToPoints(location);
    if (std::isfinite(degrees)) {
        m_turned = std::clamp(m_turned + degrees * std::numbers::pi / 180.0, -2 * std::numbers::pi, 2 * std::numbers::pi);
    }
    Rotate(out, m_turned);
    return out;
}

std::vector<GESTUREINFO> GestureTracker::TouchpadEnd(Point location) {
    if (m_active) m_location = ToPoints(location);
    return End();
}

}  // namespace Toolkit
