#pragma once
// Arguments of the list view's events.
#include <functional>

#include "Toolkit/Color.h"
#include "Toolkit/Event.h"
#include "Toolkit/Font.h"
#include "Toolkit/Geometry.h"
#include "Toolkit/Keys.h"
#include "Toolkit/CheckState.h"

namespace Toolkit {

class ColumnHeader;
class Graphics;
class ListViewItem;


// What a drawn part is showing (flags).
enum class ListViewItemStates : int {
    None = 0, Selected = 1, Grayed = 2, Checked = 8, Focused = 16, Default = 32, Hot = 64, Marked = 128,
    Indeterminate = 256, ShowKeyboardCues = 512,
};
inline ListViewItemStates operator|(ListViewItemStates a, ListViewItemStates b) { return ListViewItemStates(int(a) | int(b)); }
inline bool HasFlag(ListViewItemStates value, ListViewItemStates flag) {
    return (int(value) & int(flag)) == int(flag) && flag != ListViewItemStates::None;
}

// Before a row's check changes: NewValue may be changed (set it back to CurrentValue to refuse).
class ItemCheckEventArgs : public EventArgs {
public:
    ItemCheckEventArgs(int index, CheckState newValue, CheckState currentValue)
        : m_index(index), m_newValue(newValue), m_currentValue(currentValue) {}
    int Index() const { return m_index; }
    CheckState NewValue() const { return m_newValue; }
    void SetNewValue(CheckState value) { m_newValue = value; }
    CheckState CurrentValue() const { return m_currentValue; }

private:
    int m_index;
    CheckState m_newValue;
    CheckState m_currentValue;
};

class ItemCheckedEventArgs : public EventArgs {
public:
    explicit ItemCheckedEventArgs(ListViewItem& item) : m_item(item) {}
    ListViewItem& Item() const { return m_item; }

private:
    ListViewItem& m_item;
};

class ColumnClickEventArgs : public EventArgs {
public:
    explicit ColumnClickEventArgs(int column) : m_column(column) {}
    int Column() const { return m_column; }

private:
    int m_column;
};

class ColumnWidthChangedEventArgs : public EventArgs {
public:
    explicit ColumnWidthChangedEventArgs(int columnIndex) : m_columnIndex(columnIndex) {}
    int ColumnIndex() const { return m_columnIndex; }

private:
    int m_columnIndex;
};

// The user pulls a row away with a button held: the handler usually starts DoDragDrop.
class ItemDragEventArgs : public EventArgs {
public:
    ItemDragEventArgs(MouseButtons button, ListViewItem* item) : m_button(button), m_item(item) {}
    MouseButtons Button() const { return m_button; }
    ListViewItem* Item() const { return m_item; }

private:
    MouseButtons m_button;
    ListViewItem* m_item;
};

// Painting one column header of an owner-drawn list view. Bounds are in the header's coordinates
// (the header strip starts at the list view's top-left corner). Nothing is drawn for the section
// unless the handler draws it, calls DrawBackground/DrawText, or sets DrawDefault.
class DrawListViewColumnHeaderEventArgs : public EventArgs {
public:
    struct Defaults {
        std::function<void()> background;
        std::function<void()> text;
        // The background in a look the handler chooses (hot, pressed) instead of the pointer's.
        std::function<void(bool hot, bool pressed)> backgroundLook;
    };
    DrawListViewColumnHeaderEventArgs(Toolkit::Graphics& graphics, Rectangle bounds, int columnIndex,
                                      ColumnHeader* header, ListViewItemStates state, Color foreColor,
                                      Color backColor, Toolkit::Font font, Defaults defaults)
        : m_graphics(graphics), m_bounds(bounds), m_columnIndex(columnIndex), m_header(header), m_state(state),
          m_foreColor(foreColor), m_backColor(backColor), m_font(std::move(font)), m_defaults(std::move(defaults)) {}
    Toolkit::Graphics& Graphics() const { return m_graphics; }
    Rectangle Bounds() const { return m_bounds; }
    int ColumnIndex() const { return m_columnIndex; }
    ColumnHeader* Header() const { return m_header; }
    // Hot while the pointer is over the section, Selected while it is pressed.
    ListViewItemStates State() const { return m_state; }
    Color ForeColor() const { return m_foreColor; }
    Color BackColor() const { return m_backColor; }
    const Toolkit::Font& Font() const { return m_font; }
    bool DrawDefault() const { return m_drawDefault; }
    void SetDrawDefault(bool value) { m_drawDefault = value; }
    // The platform's look for the section's background, and for its caption.
    void DrawBackground() const { if (m_defaults.background) m_defaults.background(); }
    void DrawText() const { if (m_defaults.text) m_defaults.text(); }
    void DrawBackground(bool hot, bool pressed) const {
        if (m_defaults.backgroundLook) m_defaults.backgroundLook(hot, pressed);
    }

private:
    Toolkit::Graphics& m_graphics;
    Rectangle m_bounds;
    int m_columnIndex;
    ColumnHeader* m_header;
    ListViewItemStates m_state;
    Color m_foreColor;
    Color m_backColor;
    Toolkit::Font m_font;
    Defaults m_defaults;
    bool m_drawDefault = false;
};

}  // namespace Toolkit
