#pragma once
// Turns contact positions (a touch screen) or a touchpad's pinch and turn steps into the gesture
// records of one window's gestures (Gesture.h describes the sequence and the arguments). Pure
// arithmetic: the caller feeds it and delivers the records it returns, in order.
#include <cstdint>
#include <vector>

#include "Toolkit/Geometry.h"
#include "Toolkit/Gesture.h"

namespace Toolkit {

class GestureTracker {
public:
    // The distance a touchpad pinch starts from (it has no contacts to measure).
    static constexpr int TouchpadStartDistance = 256;
    // Contact movement below these does not start a zoom or a rotation.
    static constexpr int ZoomStartPixels = 2;
    static constexpr double RotateStartRadians = 0.05;

    // The contacts now down, in screen coordinates, in the order they came down. Two or more start a
    // gesture (the first two count); fewer end it.
    std::vector<GESTUREINFO> UpdateContacts(const std::vector<PointF>& contacts);

    // A touchpad's steps: the scale changed by the factor (1 + scaleDelta), the fingers turned by
    // the angle (counter-clockwise positive), each at the pointer's screen location. Steps without a
    // begin start the gesture.
    std::vector<GESTUREINFO> TouchpadBegin(Point location);
    std::vector<GESTUREINFO> TouchpadZoom(double scaleDelta, Point location);
    std::vector<GESTUREINFO> TouchpadRotate(double degrees, Point location);
    std::vector<GESTUREINFO> TouchpadEnd(Point location);

    // Ends a running gesture (contacts cancelled, window gone).
    std::vector<GESTUREINFO> End();

    bool InGesture() const { return m_active; }
    std::uint32_t InstanceId() const { return m_instance; }

private:
    void Begin(std::vector<GESTUREINFO>& out, POINTS location);
    void Zoom(std::vector<GESTUREINFO>& out, double distance);
    void Rotate(std::vector<GESTUREINFO>& out, double radians);
    void Emit(std::vector<GESTUREINFO>& out, std::uint32_t id, std::uint32_t flags, std::uint64_t arguments);

    bool m_active = false;
    std::uint32_t m_instance = 0;
    std::uint32_t m_sequence = 0;
    POINTS m_location{};
    // Touch: the contacts' distance and line angle at the start, the angle last seen (to unwind
    // turns past ±π) and the angle turned so far.
    double m_startDistance = 0;
    double m_lastLineAngle = 0;
    double m_turned = 0;
    // Touchpad: the scale so far.
    double m_scale = 1.0;
    bool m_zooming = false;
    bool m_rotating = false;
    std::uint64_t m_lastZoomArgument = 0;
    std::uint64_t m_lastRotateArgument = 0;
};

}  // namespace Toolkit
