#pragma once
// Private to the toolkit: translations between Qt's input vocabulary and the toolkit's (key codes,
// modifiers, mouse buttons, cursors, drop actions).
#include <QCursor>
#include <QPoint>
#include <QString>
#include <Qt>

#include "Toolkit/ControlEnums.h"
#include "Toolkit/DragDrop.h"
#include "Toolkit/Keys.h"

namespace Toolkit::Internal {

// The key code (no modifier flags) of a Qt key; keypad digits and operators become NumPad keys.
// Keys::None for keys the toolkit has no code for.
Keys KeyCodeFromQt(int qtKey, Qt::KeyboardModifiers modifiers);
Keys ModifiersFromQt(Qt::KeyboardModifiers modifiers);
Qt::KeyboardModifiers ModifiersToQt(Keys keyData);
// The Qt key for a key code (0 when there is none). NumPad keys set *keypad.
int KeyCodeToQt(Keys keyCode, bool* keypad = nullptr);
// The text a key down produces (as a keyboard with a US layout would): letters honour Shift,
// Control + letter gives the control character, Enter "\r", Escape "\x1b", Back "\b", Tab "\t".
QString TextForKey(Keys keyData);

MouseButtons ButtonFromQt(Qt::MouseButton button);
MouseButtons ButtonsFromQt(Qt::MouseButtons buttons);
Qt::MouseButton ButtonToQt(MouseButtons button);
Qt::MouseButtons ButtonsToQt(MouseButtons buttons);

// A wheel turn in the toolkit's terms: Vertical positive away from the user, Horizontal positive
// to the right, 120 per notch.
struct WheelDeltas {
    int Vertical = 0;
    int Horizontal = 0;
};
// Qt's angle delta (x positive to the left) as the toolkit's wheel deltas. On X11, Qt reports a
// wheel turned with Alt held as a horizontal turn; that is carried as the vertical wheel it was, so
// that Alt + wheel reaches the controls.
WheelDeltas WheelDeltasFromQt(const QPoint& angleDelta, Qt::KeyboardModifiers modifiers);

Qt::CursorShape CursorToQt(Cursors cursor);

Qt::DropActions EffectsToQt(DragDropEffects effects);
DragDropEffects EffectsFromQt(Qt::DropActions actions);
Qt::DropAction EffectToQt(DragDropEffects effect);  // the preferred single action
int DragKeyStateFromQt(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers);

}  // namespace Toolkit::Internal
