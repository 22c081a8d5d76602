#pragma once
// Owner drawing of list items: measuring (variable heights) and drawing.
#include <functional>

#include "Toolkit/Color.h"
#include "Toolkit/Event.h"
#include "Toolkit/Font.h"
#include "Toolkit/Geometry.h"

namespace Toolkit {

class Graphics;

enum class DrawMode { Normal = 0, OwnerDrawFixed = 1, OwnerDrawVariable = 2 };

enum class DrawItemState : int {
    None = 0, Selected = 1, Grayed = 2, Disabled = 4, Checked = 8, Focus = 16, Default = 32, HotLight = 64,
    Inactive = 128, NoAccelerator = 256, NoFocusRect = 512, ComboBoxEdit = 4096,
};
inline DrawItemState operator|(DrawItemState a, DrawItemState b) { return DrawItemState(int(a) | int(b)); }
inline bool HasFlag(DrawItemState value, DrawItemState flag) {
    return (int(value) & int(flag)) == int(flag) && flag != DrawItemState::None;
}

// Asks the height (and width) of one item of a list drawn with variable heights.
class MeasureItemEventArgs : public EventArgs {
public:
    MeasureItemEventArgs(Toolkit::Graphics& graphics, int index, int itemHeight, int itemWidth)
        : m_graphics(graphics), m_index(index), m_itemHeight(itemHeight), m_itemWidth(itemWidth) {}
    Toolkit::Graphics& Graphics() const { return m_graphics; }
    int Index() const { return m_index; }
    int ItemHeight() const { return m_itemHeight; }
    void SetItemHeight(int value) { m_itemHeight = value; }
    int ItemWidth() const { return m_itemWidth; }
    void SetItemWidth(int value) { m_itemWidth = value; }

private:
    Toolkit::Graphics& m_graphics;
    int m_index;
    int m_itemHeight;
    int m_itemWidth;
};

// Draws one item. Bounds are in the coordinates of the list's drawing area (inside its border).
// BackColor and ForeColor are the selection colours for a selected item.
class DrawItemEventArgs : public EventArgs {
public:
    DrawItemEventArgs(Toolkit::Graphics& graphics, Toolkit::Font font, Rectangle bounds, int index, DrawItemState state,
                      Color foreColor, Color backColor, std::function<void()> drawFocus)
        : m_graphics(graphics), m_font(std::move(font)), m_bounds(bounds), m_index(index), m_state(state),
          m_foreColor(foreColor), m_backColor(backColor), m_drawFocus(std::move(drawFocus)) {}
    Toolkit::Graphics& Graphics() const { return m_graphics; }
    const Toolkit::Font& Font() const { return m_font; }
    Rectangle Bounds() const { return m_bounds; }
    int Index() const { return m_index; }  // -1 when the list is empty and only the focus is drawn
    DrawItemState State() const { return m_state; }
    Color ForeColor() const { return m_foreColor; }
    Color BackColor() const { return m_backColor; }
    // Fills Bounds with BackColor.
    void DrawBackground() const;
    // The platform's focus rectangle, when the item has the focus.
    void DrawFocusRectangle() const {
        if (m_drawFocus && HasFlag(m_state, DrawItemState::Focus)) m_drawFocus();
    }

private:
    Toolkit::Graphics& m_graphics;
    Toolkit::Font m_font;
    Rectangle m_bounds;
    int m_index;
    DrawItemState m_state;
    Color m_foreColor;
    Color m_backColor;
    std::function<void()> m_drawFocus;
};

}  // namespace Toolkit
