/*
 * Lays out a panel's children in flow order and drives a Qt scroll bar that appears when
 * AutoScroll is on and the content overflows. OnLayout measures with Arrange at most twice (first
 * in the full client area, then again with the bar's strip taken away), clamps the scroll offset,
 * then places the children with that offset and updates the bar's range, step and placement. The
 * bar's valueChanged signal and the mouse wheel both write m_scroll and relayout. The setters for
 * direction, wrapping and AutoScroll reset the offset to 0. A shared alive flag lets the bar's
 * signal lambda ignore signals that arrive after Dispose.
 */
#include "Toolkit/FlowLayoutPanel.h"

#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyle>
#include <algorithm>

#include "Toolkit/Internal/ControlWidget.h"
#include "Toolkit/Internal/NativeChild.h"

namespace Toolkit {

// The bar is held by QPointer, so it reads as null once Qt deletes it. host places the bar inside
// the panel, alive is shared with the signal lambda, and thickness stays 17 until the style
// reports the real width.
struct FlowLayoutPanel::Native {
    QPointer<QScrollBar> bar;
    Internal::NativeChild* host = nullptr;
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
    int thickness = 17;
};

FlowLayoutPanel::FlowLayoutPanel() : m_native(std::make_unique<Native>()) {
    SetTabStop(false);
    SetSize({200, 100});
    auto* bar = new QScrollBar;
    // The thickness comes from the current style, so OnLayout reserves exactly the strip the bar
    // draws in.
    m_native->thickness = bar->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    m_native->bar = bar;
    m_native->host = new Internal::NativeChild(*this, bar);
    bar->hide();
    auto alive = m_native->alive;
    // The lambda holds its own copy of the alive flag, so a signal after Dispose returns before
    // touching this. A value equal to m_scroll is ignored. OnLayout sets the value with signals
    // blocked, so only user scrolling gets here.
    QObject::connect(bar, &QAbstractSlider::valueChanged, bar, [this, alive](int value) {
        if (!*alive || value == m_scroll) return;
        Internal::Guarded([&] {
            m_scroll = value;
            PerformLayout();
        });
    });
}

FlowLayoutPanel::~FlowLayoutPanel() { Dispose(); }

void FlowLayoutPanel::Dispose(bool disposing) {
    *m_native->alive = false;
    // The alive flag is already false, so a signal emitted while the bar is released is ignored.
    // Clearing the pointer makes ScrollBarVisible and OnLayout treat the bar as gone.
    Internal::ReleaseNative(m_native->bar);
    m_native->bar.clear();
    Control::Dispose(disposing);
}

void FlowLayoutPanel::SetFlowDirection(Toolkit::FlowDirection value) {
    if (value == m_direction) return;
    m_direction = value;
    // A new direction can change which axis scrolls, so the old offset would mean nothing; it
    // restarts at 0.
    m_scroll = 0;
    PerformLayout();
}

void FlowLayoutPanel::SetWrapContents(bool value) {
    if (value == m_wrap) return;
    m_wrap = value;
    m_scroll = 0;
    PerformLayout();
}

void FlowLayoutPanel::SetAutoScroll(bool value) {
    if (value == m_autoScroll) return;
    m_autoScroll = value;
    m_scroll = 0;
    PerformLayout();
}

bool FlowLayoutPanel::ScrollsVertically() const {
    const bool horizontalFlow = m_direction == Toolkit::FlowDirection::LeftToRight || m_direction == Toolkit::FlowDirection::RightToLeft;
    // Example: LeftToRight with wrapping grows in rows downward (true == true, vertical). TopDown
    // without wrapping is one tall column (false == false, vertical). LeftToRight without wrapping
    // is one wide row (horizontal).
    return horizontalFlow == m_wrap;
}

bool FlowLayoutPanel::ScrollBarVisible() const { return m_native->bar && !m_native->bar->isHidden(); }

Point FlowLayoutPanel::AutoScrollPosition() const {
    // Only the scrolling axis is ever non-zero, and it is negated.
    return ScrollsVertically() ? Point{0, -m_scroll} : Point{-m_scroll, 0};
}

void FlowLayoutPanel::SetAutoScrollPosition(Point position) {
    const int wanted = std::max(0, ScrollsVertically() ? position.Y : position.X);
    // With the bar hidden the limit is 0, so any request snaps back to the start. A negative
    // request has already become 0 above.
    const int limit = m_native->bar && ScrollBarVisible() ? m_native->bar->maximum() : 0;
    const int next = std::min(wanted, limit);
    if (next == m_scroll) return;
    m_scroll = next;
    PerformLayout();
}

// Places the visible children within the area (client coordinates, padding applied by the caller's
// area), shifted back by the scroll offset. Returns the extent the content takes.
Toolkit::Size FlowLayoutPanel::Arrange(Toolkit::Size area, int offset, bool apply) {
    const Toolkit::Padding pad = Padding();
    const bool horizontal = m_direction == Toolkit::FlowDirection::LeftToRight || m_direction == Toolkit::FlowDirection::RightToLeft;
    const bool reversed = m_direction == Toolkit::FlowDirection::RightToLeft || m_direction == Toolkit::FlowDirection::BottomUp;
    // Work in flow coordinates: "main" runs along the flow, "cross" across it.
    const int mainStart = horizontal ? pad.Left : pad.Top;
    const int mainLimit = horizontal ? area.Width - pad.Right : area.Height - pad.Bottom;
    int main = mainStart;
    int cross = horizontal ? pad.Top : pad.Left;
    int lineCross = 0;
    int extentMain = mainStart;
    int extentCross = cross;
    for (Control* child : Controls().ToVector()) {
        // The child's own visibility (Visible() is false for all of them while the panel is hidden).
        QWidget* widget = Internal::WidgetOf(*child);
        if (child->IsDisposed() || !widget || widget->isHidden()) continue;
        const Toolkit::Padding m = child->Margin();
        const int mainSize = horizontal ? child->Width() + m.Horizontal() : child->Height() + m.Vertical();
        const int crossSize = horizontal ? child->Height() + m.Vertical() : child->Width() + m.Horizontal();
        // A child wraps only when its line already holds something (main > mainStart), so a child
        // larger than the area still gets a line of its own. Example: area 200 wide, no padding or
        // margins, children 120 and 100 wide. The second would end at 220 > 200, so it starts a
        // new line at cross = the first child's height.
        if (m_wrap && main > mainStart && main + mainSize > mainLimit) {
            main = mainStart;
            cross += lineCross;
            lineCross = 0;
        }
        if (apply) {
            int x, y;
            if (horizontal) {
                // Reversed flows mirror along the main axis: a child spanning main..main+mainSize
                // from the start lands at area.Width - main - mainSize, with its margin applied
                // inside that slot.
                x = reversed ? area.Width - main - mainSize + m.Left : main + m.Left;
                y = cross + m.Top;
            } else {
                x = cross + m.Left;
                y = reversed ? area.Height - main - mainSize + m.Top : main + m.Top;
            }
            // The offset moves the children along the scrolling axis, which is the cross axis for
            // wrapped flows (wrapped rows scroll vertically).
            if (ScrollsVertically()) y -= offset;
            else x -= offset;
            child->SetLocation({x, y});
        }
        main += mainSize;
        lineCross = std::max(lineCross, crossSize);
        extentMain = std::max(extentMain, main);
        extentCross = std::max(extentCross, cross + lineCross);
    }
    // The far padding is added after the loop. With no visible child, both extents are just the
    // padding.
    const int endMain = extentMain + (horizontal ? pad.Right : pad.Bottom);
    const int endCross = extentCross + (horizontal ? pad.Bottom : pad.Right);
    return horizontal ? Toolkit::Size{endMain, endCross} : Toolkit::Size{endCross, endMain};
}

void FlowLayoutPanel::OnLayout(LayoutEventArgs& e) {
    Control::OnLayout(e);
    QScrollBar* bar = m_native->bar;
    const Toolkit::Size client = ClientSize();
    const bool vertical = ScrollsVertically();
    Toolkit::Size area = client;
    m_contentSize = Arrange(area, 0, false);
    bool needBar = m_autoScroll && (vertical ? m_contentSize.Height > client.Height : m_contentSize.Width > client.Width);
    if (needBar) {
        // The bar takes its strip from the area the children flow in.
        if (vertical) area.Width = std::max(0, area.Width - m_native->thickness);
        else area.Height = std::max(0, area.Height - m_native->thickness);
        // Narrowing the area can wrap more lines and so change the content size, so it is measured
        // again in the area that is left.
        m_contentSize = Arrange(area, 0, false);
    }
    const int viewport = vertical ? area.Height : area.Width;
    const int content = vertical ? m_contentSize.Height : m_contentSize.Width;
    // Example: content 500 tall in a 300 viewport gives maxScroll 200. Without the bar it is 0, so
    // turning AutoScroll off snaps the content back.
    const int maxScroll = needBar ? std::max(0, content - viewport) : 0;
    m_scroll = std::clamp(m_scroll, 0, maxScroll);
    Arrange(area, m_scroll, true);
    if (bar) {
        // valueChanged is blocked while range and value are set, so the bar's handler does not
        // start a layout from inside this one.
        const QSignalBlocker block(bar);
        bar->setOrientation(vertical ? Qt::Vertical : Qt::Horizontal);
        bar->setRange(0, maxScroll);
        bar->setPageStep(std::max(1, viewport));
        bar->setSingleStep(16);
        bar->setValue(m_scroll);
        const int t = m_native->thickness;
        // The bar sits along the right edge (vertical) or the bottom edge (horizontal) of whatever
        // size the host has, t pixels thick.
        m_native->host->SetPlacement([vertical, t](QSize size) {
            return vertical ? QRect(size.width() - t, 0, t, size.height()) : QRect(0, size.height() - t, size.width(), t);
        });
        bar->setVisible(needBar);
        if (needBar) bar->raise();
    }
}

void FlowLayoutPanel::OnMouseWheel(MouseEventArgs& e) {
    Control::OnMouseWheel(e);
    if (!ScrollBarVisible()) return;
    // One wheel notch reports a delta of 120, which gives a step of 48 pixels. A positive delta
    // lowers the offset, moving toward the start; -120 moves forward by 48.
    const int step = 3 * 16 * e.Delta() / 120;
    SetAutoScrollPosition(ScrollsVertically() ? Point{0, m_scroll - step} : Point{m_scroll - step, 0});
}

}  // namespace Toolkit
