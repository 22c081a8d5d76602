/*
 * Tracks pushed and mouse-on for a control that forwards its mouse events here. A left press takes
 * the pointer capture, so later moves, even outside the shape, still reach MouseMove.
 */
#include "CommonControls/Controls/PushStateTracker.h"

namespace CommonControls {

using Toolkit::MouseButtons;

namespace {
// MouseButtons is a flag set: true when any bit of b is in set.
bool Has(MouseButtons set, MouseButtons b) { return (int(set) & int(b)) != 0; }
}  // namespace

bool PushStateTracker::Hover() {
    m_mouseOn = true;
    return true;
}

void PushStateTracker::MouseDown(Toolkit::Control& control, const Toolkit::MouseEventArgs& e) {
    if (Has(e.Button(), MouseButtons::Left)) {
        m_pushed = true;
        control.SetCapture(true);
    } else {
        control.SetCapture(false);
    }
}

bool PushStateTracker::MouseMove(Toolkit::Control& control, const Toolkit::MouseEventArgs& e) {
    const Toolkit::Region* region = control.Region();
    // Without a region or the capture there is no shape to test.
    if (!region || !control.Capture()) return false;
    const bool inside = region->IsVisible(Toolkit::Point{e.X(), e.Y()});
    // Only crossing the shape's edge counts. Pressed inside and moved out, inside is false against
    // pushed true, so both flags drop and a repaint is due.
    if (inside == m_pushed) return false;
    m_pushed = inside;
    m_mouseOn = inside;
    return true;
}

bool PushStateTracker::MouseLeave() {
    m_mouseOn = false;
    return true;
}

void PushStateTracker::MouseUp(Toolkit::Control& control, const Toolkit::MouseEventArgs& e) {
    if (!Has(e.Button(), MouseButtons::Left)) return;
    m_pushed = false;
    control.SetCapture(false);
}

}  // namespace CommonControls
