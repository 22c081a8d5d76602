#pragma once
// Arguments of the window layer's input, paint and layout events.
#include <string>

#include "Toolkit/Event.h"
#include "Toolkit/Geometry.h"
#include "Toolkit/Keys.h"

namespace Toolkit {

class Control;
class Graphics;

// Mouse events. X and Y are client coordinates of the receiving control; Delta is the wheel
// rotation in multiples of 120 per notch (positive away from the user); Clicks is 1 for a press,
// 2 for the press of a double click and 0 for moves and wheel turns.
class MouseEventArgs : public EventArgs {
public:
    MouseEventArgs(MouseButtons button, int clicks, int x, int y, int delta)
        : m_button(button), m_clicks(clicks), m_x(x), m_y(y), m_delta(delta) {}
    MouseButtons Button() const { return m_button; }
    int Clicks() const { return m_clicks; }
    int X() const { return m_x; }
    int Y() const { return m_y; }
    int Delta() const { return m_delta; }
    Point Location() const { return {m_x, m_y}; }

private:
    MouseButtons m_button;
    int m_clicks;
    int m_x;
    int m_y;
    int m_delta;
};

// Key down and up. KeyData is the key code combined with the modifier flags in force.
class KeyEventArgs : public EventArgs {
public:
    explicit KeyEventArgs(Keys keyData, bool isAutoRepeat = false) : m_keyData(keyData), m_isAutoRepeat(isAutoRepeat) {}
    Keys KeyData() const { return m_keyData; }
    // True for the presses (and releases) the platform repeats while the key is held down.
    bool IsAutoRepeat() const { return m_isAutoRepeat; }
    Keys KeyCode() const { return KeyCodeOf(m_keyData); }
    int KeyValue() const { return int(KeyCodeOf(m_keyData)); }
    Keys Modifiers() const { return ModifiersOf(m_keyData); }
    bool Shift() const { return HasFlag(m_keyData, Keys::Shift); }
    bool Control() const { return HasFlag(m_keyData, Keys::Control); }
    bool Alt() const { return HasFlag(m_keyData, Keys::Alt); }
    bool Handled() const { return m_handled; }
    void SetHandled(bool value) { m_handled = value; }
    // Suppressing the character also marks the key handled, as on the platform.
    bool SuppressKeyPress() const { return m_suppressKeyPress; }
    void SetSuppressKeyPress(bool value) {
        m_suppressKeyPress = value;
        if (value) m_handled = true;
    }

private:
    Keys m_keyData;
    bool m_isAutoRepeat;
    bool m_handled = false;
    bool m_suppressKeyPress = false;
};

// The character produced by a key (after KeyDown, unless that suppressed it).
class KeyPressEventArgs : public EventArgs {
public:
    explicit KeyPressEventArgs(char32_t keyChar) : m_keyChar(keyChar) {}
    char32_t KeyChar() const { return m_keyChar; }
    void SetKeyChar(char32_t c) { m_keyChar = c; }
    bool Handled() const { return m_handled; }
    void SetHandled(bool value) { m_handled = value; }

private:
    char32_t m_keyChar;
    bool m_handled = false;
};

// Painting: the surface of the control's window (or of a DrawToBitmap target) and the area to paint.
class PaintEventArgs : public EventArgs {
public:
    PaintEventArgs(Toolkit::Graphics& graphics, Rectangle clipRectangle) : m_graphics(graphics), m_clip(clipRectangle) {}
    Toolkit::Graphics& Graphics() const { return m_graphics; }
    Rectangle ClipRectangle() const { return m_clip; }

private:
    Toolkit::Graphics& m_graphics;
    Rectangle m_clip;
};

class LayoutEventArgs : public EventArgs {
public:
    LayoutEventArgs(Toolkit::Control* affectedControl, std::string affectedProperty)
        : m_control(affectedControl), m_property(std::move(affectedProperty)) {}
    Toolkit::Control* AffectedControl() const { return m_control; }
    const std::string& AffectedProperty() const { return m_property; }

private:
    Toolkit::Control* m_control;
    std::string m_property;
};

// ControlAdded / ControlRemoved.
class ControlEventArgs : public EventArgs {
public:
    explicit ControlEventArgs(Toolkit::Control& control) : m_control(control) {}
    Toolkit::Control& Control() const { return m_control; }

private:
    Toolkit::Control& m_control;
};

}  // namespace Toolkit
