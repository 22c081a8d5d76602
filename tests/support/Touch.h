#pragma once
// Touch-screen and touchpad input for tests, through Qt's real delivery (the window system's touch
// path for contacts; a native gesture event sent to the window for the touchpad), synchronously.
// The control's window must be shown. Points are client coordinates of the control passed in.
//
//   TestSupport::Touch::Contacts(form, {{1, {100, 100}}, {2, {200, 100}}});   // two fingers down
//   TestSupport::Touch::Contacts(form, {{1, {90, 100}}, {2, {210, 100}}});    // spread them
//   TestSupport::Touch::Contacts(form, {});                                   // lift both
#include <utility>
#include <vector>

#include "Toolkit/Control.h"

namespace TestSupport::Touch {

using Toolkit::Control;
using Toolkit::Point;

// The contacts now down (id, point): new ids are pressed, known ids moved, missing ids released.
void Contacts(Control& control, const std::vector<std::pair<int, Point>>& down);

// Two fingers: down at `startDistance` apart on a horizontal line through `centre`, then `steps`
// moves to `endDistance` apart and turned by `turnDegrees` (counter-clockwise as seen), then lifted.
void PinchAndTurn(Control& control, Point centre, int startDistance, int endDistance, double turnDegrees, int steps = 6);

enum class TouchpadStep { Begin, Zoom, Rotate, End };
// One touchpad gesture event at the point: Zoom's value is the scale change (0.1: 10 % larger),
// Rotate's the angle in degrees (counter-clockwise positive); Begin and End ignore it.
void Touchpad(Control& control, TouchpadStep step, double value, Point point);

// Lifts every contact left down (between tests).
void Reset();

}  // namespace TestSupport::Touch
