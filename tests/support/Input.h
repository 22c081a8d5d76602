#pragma once
// Real input for tests: Qt mouse, wheel, key and drag events sent through the toolkit's dispatch,
// exactly as the window system's events arrive (the QWidget event path), synchronously.
//
// Points are client coordinates of the control passed in. Mouse events go where the window system
// would send them: to the front-most visible child under the point, or, while a button is held, to
// the control that took the press (implicit capture). Moves without buttons also deliver the enter
// and leave events of the controls the pointer crosses. Key events go to the given control.
//
//   TestSupport::Input::Click(view, {10, 20});
//   TestSupport::Input::KeyPress(view, Keys::Down | Keys::Shift);
//   TestSupport::Input::Drag(view, {5, 5}, {60, 5});
#include <functional>
#include <memory>
#include <vector>

#include "Toolkit/Control.h"
#include "Toolkit/DragDrop.h"
#include "Toolkit/Keys.h"

namespace TestSupport::Input {

using Toolkit::Control;
using Toolkit::Keys;
using Toolkit::MouseButtons;
using Toolkit::Point;

void Press(Control& control, Point point, MouseButtons button = MouseButtons::Left, Keys modifiers = Keys::None);
void Release(Control& control, Point point, MouseButtons button = MouseButtons::Left, Keys modifiers = Keys::None);
void Click(Control& control, Point point, MouseButtons button = MouseButtons::Left, Keys modifiers = Keys::None);
// Press, release, double-click press, release: the sequence the window system delivers.
void DoubleClick(Control& control, Point point, MouseButtons button = MouseButtons::Left, Keys modifiers = Keys::None);
// Moves with the buttons currently held by earlier Press calls.
void Move(Control& control, Point point, Keys modifiers = Keys::None);
// Press at `from`, `steps` moves ending at `to`, release at `to`.
void Drag(Control& control, Point from, Point to, MouseButtons button = MouseButtons::Left, Keys modifiers = Keys::None,
          int steps = 4);
// One wheel event; delta in multiples of 120 per notch, positive away from the user.
void Wheel(Control& control, Point point, int delta, Keys modifiers = Keys::None);
// One wheel event with Qt's angle delta as a platform reports it: x for a horizontal turn (positive
// to the left), y for a vertical one. On X11 a wheel turned with Alt held arrives as {120, 0}.
void Wheel(Control& control, Point point, Point angleDelta, Keys modifiers);
// One wheel event turning sideways (positive: to the left), the shape X11 delivers for a vertical
// wheel turned with Alt held.
void HorizontalWheel(Control& control, Point point, int delta, Keys modifiers = Keys::None);

// keyData is a key code combined with modifier flags (Keys::A | Keys::Control).
void KeyDown(Control& control, Keys keyData);
void KeyUp(Control& control, Keys keyData);
void KeyPress(Control& control, Keys keyData);  // down, then up
// One repeat of a held key, as X11 delivers it: a release and a press, both marked auto-repeat.
void KeyRepeat(Control& control, Keys keyData);

// Drops data from outside onto the control at the point: drag enter, drag move, drop. Returns the
// effect the control accepted (None when it refused).
Toolkit::DragDropEffects Drop(Control& control, Point point, std::shared_ptr<Toolkit::DataObject> data,
                              Toolkit::DragDropEffects allowed = Toolkit::DragDropEffects::Copy, Keys modifiers = Keys::None);

// A drag from outside that crosses the control: drag enter at the first point, a drag move at every
// point, then a drop at the last one (or a leave when `drop` is false). `between(step)` runs after the
// move to path[step] (advance a manual clock there). Returns the effect of the drop (None when the
// control refused it or when there was no drop).
Toolkit::DragDropEffects DropAlong(Control& control, const std::vector<Point>& path,
                                   std::shared_ptr<Toolkit::DataObject> data,
                                   Toolkit::DragDropEffects allowed = Toolkit::DragDropEffects::Copy, bool drop = true,
                                   const std::function<void(int step)>& between = {});

// Forgets held buttons, the capture and the control under the pointer (between tests).
void Reset();

}  // namespace TestSupport::Input
