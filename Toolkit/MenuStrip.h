#pragma once
// A strip of menu items, across the top of a window (a menu bar) or stacked vertically (a menu
// shown in place, as in a help window listing the host's commands). Submenus drop down from it.
// With AutoSize it takes the size its items need whenever they change.
#include "Toolkit/HostedControl.h"
#include "Toolkit/ToolStripItem.h"

namespace Toolkit {

enum class ToolStripLayoutStyle { StackWithOverflow = 0, HorizontalStackWithOverflow = 1, VerticalStackWithOverflow = 2, Flow = 3, Table = 4 };

class MenuStrip : public HostedControl, public ToolStripItemOwner {
public:
    MenuStrip();
    ~MenuStrip() override;
    using HostedControl::Dispose;

    ToolStripItemCollection& Items() { return m_items; }
    const ToolStripItemCollection& Items() const { return m_items; }
    // Vertical stacking shows the items one under the other; every other style lays them across.
    ToolStripLayoutStyle LayoutStyle() const { return m_layoutStyle; }
    void SetLayoutStyle(ToolStripLayoutStyle style);
    bool IsVertical() const { return m_layoutStyle == ToolStripLayoutStyle::VerticalStackWithOverflow; }
    bool AutoSize() const { return m_autoSize; }
    void SetAutoSize(bool value);
    // The size the items need.
    Toolkit::Size PreferredSize() const;
    // The client rectangle of the shown item (empty when hidden or not shown).
    Rectangle GetItemBounds(const ToolStripItem& item) const;

    void ToolStripItemsChanged() override;

protected:
    void Dispose(bool disposing) override;

private:
    struct Parts;
    void Rebuild();

    ToolStripItemCollection m_items{*this};
    ToolStripLayoutStyle m_layoutStyle = ToolStripLayoutStyle::HorizontalStackWithOverflow;
    bool m_autoSize = true;
    bool m_rebuilding = false;
    std::unique_ptr<Parts> m_parts;
};

}  // namespace Toolkit
