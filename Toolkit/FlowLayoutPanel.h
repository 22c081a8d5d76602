#pragma once
// A stock flow layout panel: places its children one after another in collection order (index 0
// first), each with its margins, along FlowDirection, starting a new row (or column) when the next
// child would cross the edge and WrapContents is on. Invisible children take no place.
//
// With AutoScroll, content that does not fit brings up a scroll bar across the way the content
// grows (vertical for wrapped rows and for unwrapped columns, horizontal otherwise); the scroll
// position moves the children, the wheel scrolls.
#include <memory>

#include "Toolkit/Control.h"

namespace Toolkit {

enum class FlowDirection { LeftToRight = 0, TopDown = 1, RightToLeft = 2, BottomUp = 3 };

class FlowLayoutPanel : public Control {
public:
    FlowLayoutPanel();
    ~FlowLayoutPanel() override;
    using Control::Dispose;

    Toolkit::FlowDirection FlowDirection() const { return m_direction; }
    void SetFlowDirection(Toolkit::FlowDirection value);
    bool WrapContents() const { return m_wrap; }
    void SetWrapContents(bool value);
    bool AutoScroll() const { return m_autoScroll; }
    void SetAutoScroll(bool value);
    // How far the content is scrolled, as the platform reports it: (-x, -y).
    Point AutoScrollPosition() const;
    // Scrolls to the position (positive offsets), kept within the content.
    void SetAutoScrollPosition(Point position);
    // The size the children take, margins and padding included (unscrolled).
    Toolkit::Size ContentSize() const { return m_contentSize; }
    // Whether the scroll bar is shown now.
    bool ScrollBarVisible() const;

protected:
    void OnLayout(LayoutEventArgs& e) override;
    void OnMouseWheel(MouseEventArgs& e) override;
    void Dispose(bool disposing) override;

private:
    struct Native;
    bool ScrollsVertically() const;
    Toolkit::Size Arrange(Toolkit::Size area, int offset, bool apply);

    Toolkit::FlowDirection m_direction = Toolkit::FlowDirection::LeftToRight;
    bool m_wrap = true;
    bool m_autoScroll = false;
    int m_scroll = 0;
    Toolkit::Size m_contentSize;
    std::unique_ptr<Native> m_native;
};

}  // namespace Toolkit
