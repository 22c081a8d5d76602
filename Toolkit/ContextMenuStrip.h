#pragma once
// A menu that pops up at a point (right click), built from its items each time it opens.
#include <memory>

#include "Toolkit/Control.h"
#include "Toolkit/ToolStripItem.h"

namespace Toolkit {

class ContextMenuStrip : public Object, public ToolStripItemOwner {
public:
    ContextMenuStrip();
    ~ContextMenuStrip() override;
    ContextMenuStrip(const ContextMenuStrip&) = delete;
    ContextMenuStrip& operator=(const ContextMenuStrip&) = delete;

    ToolStripItemCollection& Items() { return m_items; }
    const ToolStripItemCollection& Items() const { return m_items; }
    // Pops up at the client point of the control (at the screen point). Opening may cancel it;
    // a menu without items shown is not opened. Returns at once; the choice arrives as a Click.
    void Show(Control& control, Point clientPoint);
    void Show(Point screenPoint);
    void Close();
    bool Visible() const;
    // The control the menu was last shown for (null when shown at a screen point).
    Control* SourceControl() const { return m_source; }
    // The client rectangle of the shown item in the open menu's own coordinates; empty when closed.
    Rectangle GetItemBounds(const ToolStripItem& item) const;

    Event<CancelEventArgs> Opening;
    Event<EventArgs> Opened;
    Event<EventArgs> Closed;

    void ToolStripItemsChanged() override;

protected:
    virtual void OnOpening(CancelEventArgs& e);
    virtual void OnOpened(EventArgs& e);
    virtual void OnClosed(EventArgs& e);

private:
    struct Parts;
    ToolStripItemCollection m_items{*this};
    Control* m_source = nullptr;
    std::unique_ptr<Parts> m_parts;
};

}  // namespace Toolkit
