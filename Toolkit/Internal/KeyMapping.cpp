/*
 * Translates between Qt's key, modifier, mouse-button, cursor and drop-action values and the
 * toolkit's enums. Contiguous ranges (letters, digits, F1 to F12) map by their offset from the
 * first member. The other keys map through two tables, kSpecialKeys and kKeypadOperators, which
 * are searched linearly in both directions. Only Shift, Control and Alt travel as modifiers, and
 * the functions hold no state.
 */
#include "Toolkit/Internal/KeyMapping.h"

#include <array>
#include <utility>

namespace Toolkit::Internal {
namespace {

// Pairs one Qt key code with its toolkit key. Several Qt codes can share a toolkit key, and the
// reverse lookup then picks the first entry.
struct KeyPair {
    int qt;
    Keys key;
};

// Keys whose Qt code does not follow from a range below.
constexpr std::array kSpecialKeys = {
    KeyPair{Qt::Key_Backspace, Keys::Back},    KeyPair{Qt::Key_Tab, Keys::Tab},
    KeyPair{Qt::Key_Backtab, Keys::Tab},       KeyPair{Qt::Key_Clear, Keys::Clear},
    KeyPair{Qt::Key_Return, Keys::Enter},      KeyPair{Qt::Key_Enter, Keys::Enter},
    KeyPair{Qt::Key_Shift, Keys::ShiftKey},    KeyPair{Qt::Key_Control, Keys::ControlKey},
    KeyPair{Qt::Key_Alt, Keys::Menu},          KeyPair{Qt::Key_AltGr, Keys::Menu},
    KeyPair{Qt::Key_Pause, Keys::Pause},       KeyPair{Qt::Key_CapsLock, Keys::Capital},
    KeyPair{Qt::Key_Escape, Keys::Escape},     KeyPair{Qt::Key_Space, Keys::Space},
    KeyPair{Qt::Key_PageUp, Keys::PageUp},     KeyPair{Qt::Key_PageDown, Keys::PageDown},
    KeyPair{Qt::Key_End, Keys::End},           KeyPair{Qt::Key_Home, Keys::Home},
    KeyPair{Qt::Key_Left, Keys::Left},         KeyPair{Qt::Key_Up, Keys::Up},
    KeyPair{Qt::Key_Right, Keys::Right},       KeyPair{Qt::Key_Down, Keys::Down},
    KeyPair{Qt::Key_Select, Keys::Select},     KeyPair{Qt::Key_Printer, Keys::Print},
    KeyPair{Qt::Key_Execute, Keys::Execute},   KeyPair{Qt::Key_Print, Keys::PrintScreen},
    KeyPair{Qt::Key_Insert, Keys::Insert},     KeyPair{Qt::Key_Delete, Keys::Delete},
    KeyPair{Qt::Key_Help, Keys::Help},         KeyPair{Qt::Key_Meta, Keys::LWin},
    KeyPair{Qt::Key_Super_L, Keys::LWin},      KeyPair{Qt::Key_Super_R, Keys::RWin},
    KeyPair{Qt::Key_Menu, Keys::Apps},
};

// These operator keys become NumPad keys only when Qt reports the keypad modifier. Without it,
// Key_Plus and the others find no entry in kSpecialKeys and give Keys::None.
constexpr std::array kKeypadOperators = {
    KeyPair{Qt::Key_Asterisk, Keys::Multiply}, KeyPair{Qt::Key_Plus, Keys::Add},
    KeyPair{Qt::Key_Minus, Keys::Subtract},    KeyPair{Qt::Key_Period, Keys::Decimal},
    KeyPair{Qt::Key_Comma, Keys::Separator},   KeyPair{Qt::Key_Slash, Keys::Divide},
};

}  // namespace

Keys KeyCodeFromQt(int qtKey, Qt::KeyboardModifiers modifiers) {
    const bool keypad = modifiers.testFlag(Qt::KeypadModifier);
    // Letters ignore the keypad flag, so Qt::Key_C maps to Keys::A + 2.
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) return Keys(int(Keys::A) + (qtKey - Qt::Key_A));
    // Digits split on the keypad flag. Key_7 with the flag gives NumPad0 + 7, and without it D0 +
    // 7.
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)
        return Keys(int(keypad ? Keys::NumPad0 : Keys::D0) + (qtKey - Qt::Key_0));
    // F13 and above fall outside this range, and since they have no table entry they give
    // Keys::None.
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F12) return Keys(int(Keys::F1) + (qtKey - Qt::Key_F1));
    // Keypad operators are tried before the special keys, so a keypad '+' becomes Keys::Add.
    if (keypad) {
        for (const auto& p : kKeypadOperators)
            if (p.qt == qtKey) return p.key;
    }
    for (const auto& p : kSpecialKeys)
        if (p.qt == qtKey) return p.key;
    return Keys::None;
}

Keys ModifiersFromQt(Qt::KeyboardModifiers modifiers) {
    // Meta and the keypad modifier have no flag here, so they are dropped.
    Keys result = Keys::None;
    if (modifiers.testFlag(Qt::ShiftModifier)) result |= Keys::Shift;
    if (modifiers.testFlag(Qt::ControlModifier)) result |= Keys::Control;
    if (modifiers.testFlag(Qt::AltModifier)) result |= Keys::Alt;
    return result;
}

// Reverses ModifiersFromQt for the three flags. Any key-code part of keyData has no effect.
Qt::KeyboardModifiers ModifiersToQt(Keys keyData) {
    Qt::KeyboardModifiers result;
    if (HasFlag(keyData, Keys::Shift)) result |= Qt::ShiftModifier;
    if (HasFlag(keyData, Keys::Control)) result |= Qt::ControlModifier;
    if (HasFlag(keyData, Keys::Alt)) result |= Qt::AltModifier;
    return result;
}

int KeyCodeToQt(Keys keyCode, bool* keypad) {
    const int code = int(KeyCodeOf(keyCode));
    // *keypad is cleared up front so that every return leaves it defined. Only NumPad digits and
    // keypad operators set it.
    if (keypad) *keypad = false;
    if (code >= int(Keys::A) && code <= int(Keys::Z)) return Qt::Key_A + (code - int(Keys::A));
    if (code >= int(Keys::D0) && code <= int(Keys::D9)) return Qt::Key_0 + (code - int(Keys::D0));
    // NumPad digits come back as plain digit keys with *keypad set. For example, NumPad5 gives
    // Qt::Key_5 and true.
    if (code >= int(Keys::NumPad0) && code <= int(Keys::NumPad9)) {
        if (keypad) *keypad = true;
        return Qt::Key_0 + (code - int(Keys::NumPad0));
    }
    if (code >= int(Keys::F1) && code <= int(Keys::F12)) return Qt::Key_F1 + (code - int(Keys::F1));
    // Keypad operators are matched before kSpecialKeys, so Keys::Multiply and its like always
    // report the keypad.
    for (const auto& p : kKeypadOperators) {
        if (int(p.key) == code) {
            if (keypad) *keypad = true;
            return p.qt;
        }
    }
    for (const auto& p : kSpecialKeys)
        if (int(p.key) == code) return p.qt;  // first entry wins (Return for Enter, Tab for Tab)
    // A result of 0 means the key has no Qt code.
    return 0;
}

QString TextForKey(Keys keyData) {
    const Keys code = KeyCodeOf(keyData);
    const bool shift = HasFlag(keyData, Keys::Shift);
    const bool control = HasFlag(keyData, Keys::Control);
    const int c = int(code);
    if (c >= int(Keys::A) && c <= int(Keys::Z)) {
        // Control with a letter gives the control characters 1 to 26, with or without Shift. For
        // example, Control+C gives U+0003.
        if (control) return QString(QChar(char16_t(c - int(Keys::A) + 1)));
        // Only the Shift flag chooses upper case: Shift+A gives "A" and A alone gives "a".
        return QString(QChar(char16_t((shift ? 'A' : 'a') + (c - int(Keys::A)))));
    }
    // Any key that is not a letter gives no text while Control is held, including digits and
    // Enter.
    if (control) return {};
    // Shifted top-row digits produce no text. NumPad digits below give their digit even with Shift
    // held.
    if (c >= int(Keys::D0) && c <= int(Keys::D9) && !shift) return QString(QChar(char16_t('0' + (c - int(Keys::D0)))));
    if (c >= int(Keys::NumPad0) && c <= int(Keys::NumPad9)) return QString(QChar(char16_t('0' + (c - int(Keys::NumPad0)))));
    switch (code) {
        case Keys::Space: return QStringLiteral(" ");
        case Keys::Enter: return QStringLiteral("\r");
        case Keys::Escape: return QStringLiteral("\x1b");
        case Keys::Back: return QStringLiteral("\b");
        // Shift+Tab produces no text.
        case Keys::Tab: return shift ? QString() : QStringLiteral("\t");
        case Keys::Multiply: return QStringLiteral("*");
        case Keys::Add: return QStringLiteral("+");
        case Keys::Subtract: return QStringLiteral("-");
        case Keys::Divide: return QStringLiteral("/");
        case Keys::Decimal: return QStringLiteral(".");
        // Keys::Separator gives no text, like every other key not listed.
        default: return {};
    }
}

// The back and forward buttons are the toolkit's XButton1 and XButton2. Any other Qt button maps
// to None.
MouseButtons ButtonFromQt(Qt::MouseButton button) {
    switch (button) {
        case Qt::LeftButton: return MouseButtons::Left;
        case Qt::RightButton: return MouseButtons::Right;
        case Qt::MiddleButton: return MouseButtons::Middle;
        case Qt::BackButton: return MouseButtons::XButton1;
        case Qt::ForwardButton: return MouseButtons::XButton2;
        default: return MouseButtons::None;
    }
}

MouseButtons ButtonsFromQt(Qt::MouseButtons buttons) {
    MouseButtons result = MouseButtons::None;
    // Only these five buttons are tested, so any other Qt button in the set is left out.
    for (Qt::MouseButton b : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton, Qt::BackButton, Qt::ForwardButton})
        if (buttons.testFlag(b)) result = result | ButtonFromQt(b);
    return result;
}

Qt::MouseButton ButtonToQt(MouseButtons button) {
    // Expects a single button. A combination of flags matches no case and gives Qt::NoButton.
    switch (button) {
        case MouseButtons::Left: return Qt::LeftButton;
        case MouseButtons::Right: return Qt::RightButton;
        case MouseButtons::Middle: return Qt::MiddleButton;
        case MouseButtons::XButton1: return Qt::BackButton;
        case MouseButtons::XButton2: return Qt::ForwardButton;
        default: return Qt::NoButton;
    }
}

Qt::MouseButtons ButtonsToQt(MouseButtons buttons) {
    Qt::MouseButtons result;
    // Tests each flag separately, which is why combinations work here but not in ButtonToQt.
    for (MouseButtons b : {MouseButtons::Left, MouseButtons::Right, MouseButtons::Middle, MouseButtons::XButton1, MouseButtons::XButton2})
        if (HasFlag(buttons, b)) result |= ButtonToQt(b);
    return result;
}

WheelDeltas WheelDeltasFromQt(const QPoint& angleDelta, Qt::KeyboardModifiers modifiers) {
    // With Alt held and no vertical part, Qt's (120,0) comes back as Vertical 120 and Horizontal
    // 0. A delta with a nonzero y is not rewritten, even with Alt held.
    if ((modifiers & Qt::AltModifier) && angleDelta.y() == 0) return {angleDelta.x(), 0};
    // Otherwise y becomes Vertical and x is negated for Horizontal. For example, (-120,0) gives
    // Vertical 0 and Horizontal 120.
    return {angleDelta.y(), -angleDelta.x()};
}

Qt::CursorShape CursorToQt(Cursors cursor) {
    switch (cursor) {
        // Default and Arrow both give the arrow. Further down, HSplit maps to SplitV and VSplit to
        // SplitH.
        case Cursors::Default:
        case Cursors::Arrow: return Qt::ArrowCursor;
        case Cursors::Hand: return Qt::PointingHandCursor;
        case Cursors::SizeAll: return Qt::SizeAllCursor;
        case Cursors::SizeNWSE: return Qt::SizeFDiagCursor;
        case Cursors::SizeNESW: return Qt::SizeBDiagCursor;
        case Cursors::SizeWE: return Qt::SizeHorCursor;
        case Cursors::SizeNS: return Qt::SizeVerCursor;
        case Cursors::No: return Qt::ForbiddenCursor;
        case Cursors::WaitCursor: return Qt::WaitCursor;
        case Cursors::AppStarting: return Qt::BusyCursor;
        case Cursors::IBeam: return Qt::IBeamCursor;
        case Cursors::Cross: return Qt::CrossCursor;
        case Cursors::UpArrow: return Qt::UpArrowCursor;
        case Cursors::Help: return Qt::WhatsThisCursor;
        case Cursors::HSplit: return Qt::SplitVCursor;
        case Cursors::VSplit: return Qt::SplitHCursor;
        case Cursors::Blank: return Qt::BlankCursor;
    }
    // This is reached only for a value outside the listed enumerators.
    return Qt::ArrowCursor;
}

Qt::DropActions EffectsToQt(DragDropEffects effects) {
    Qt::DropActions result;
    // Only Copy, Move and Link carry over, and any other effect flag is dropped.
    if (HasFlag(effects, DragDropEffects::Copy)) result |= Qt::CopyAction;
    if (HasFlag(effects, DragDropEffects::Move)) result |= Qt::MoveAction;
    if (HasFlag(effects, DragDropEffects::Link)) result |= Qt::LinkAction;
    return result;
}

DragDropEffects EffectsFromQt(Qt::DropActions actions) {
    DragDropEffects result = DragDropEffects::None;
    if (actions.testFlag(Qt::CopyAction)) result = result | DragDropEffects::Copy;
    if (actions.testFlag(Qt::MoveAction)) result = result | DragDropEffects::Move;
    if (actions.testFlag(Qt::LinkAction)) result = result | DragDropEffects::Link;
    return result;
}

Qt::DropAction EffectToQt(DragDropEffects effect) {
    // Picks one action in the order Copy, Move, Link. Copy|Move gives CopyAction, and no flag
    // gives IgnoreAction.
    if (HasFlag(effect, DragDropEffects::Copy)) return Qt::CopyAction;
    if (HasFlag(effect, DragDropEffects::Move)) return Qt::MoveAction;
    if (HasFlag(effect, DragDropEffects::Link)) return Qt::LinkAction;
    return Qt::IgnoreAction;
}

// Only left, right and middle buttons and Shift, Control and Alt are carried. Back, forward and
// Meta add no bits.
int DragKeyStateFromQt(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers) {
    int state = 0;
    if (buttons.testFlag(Qt::LeftButton)) state |= DragKeyState::LeftButton;
    if (buttons.testFlag(Qt::RightButton)) state |= DragKeyState::RightButton;
    if (buttons.testFlag(Qt::MiddleButton)) state |= DragKeyState::MiddleButton;
    if (modifiers.testFlag(Qt::ShiftModifier)) state |= DragKeyState::Shift;
    if (modifiers.testFlag(Qt::ControlModifier)) state |= DragKeyState::Control;
    if (modifiers.testFlag(Qt::AltModifier)) state |= DragKeyState::Alt;
    return state;
}

}  // namespace Toolkit::Internal
