/*
 * Splits the client area into two panels along the orientation, with a splitter bar
 * m_splitterWidth thick at m_distance. Every change of distance goes through ApplyDistance. It
 * clamps to the minimum sizes, optionally records the ratio and Panel2's length, moves the panels,
 * and raises SplitterMoved only when the distance really changed. OnLayout uses the recorded
 * values to keep Panel1, Panel2 or the ratio fixed when the container is resized. The mouse
 * handlers drag the splitter.
 */
#include "Toolkit/SplitContainer.h"

#include <algorithm>
#include <cmath>

#include "Toolkit/Exceptions.h"

namespace Toolkit {

SplitContainer::SplitContainer() {
    SetTabStop(false);
    SuspendLayout();
    m_panel1 = &Controls().Add(std::make_unique<SplitterPanel>());
    m_panel2 = &Controls().Add(std::make_unique<SplitterPanel>());
    m_panel1->SetName("Panel1");
    m_panel2->SetName("Panel2");
    SetSize({150, 100});
    // Seeds the last length, Panel2's length and the ratio, so the first resize in OnLayout has
    // values to work from.
    m_lastLength = Length();
    m_panel2Length = m_lastLength - m_distance - m_splitterWidth;
    m_ratio = double(m_distance) / m_lastLength;
    ResumeLayout(false);
    PlacePanels();
    UpdateCursor();
}

SplitContainer::~SplitContainer() { Dispose(); }

int SplitContainer::Length() const {
    const Toolkit::Size size = ClientSize();
    return m_orientation == Toolkit::Orientation::Vertical ? size.Width : size.Height;
}

// With Length 100, width 4 and both minimums 25, high is 71, so 90 becomes 71 and 10 becomes 25.
// If the minimums cannot both fit (Length 40 gives high 11), they are ignored and the bar is only
// kept inside the area.
int SplitContainer::Clamp(int distance) const {
    const int high = Length() - m_panel2MinSize - m_splitterWidth;
    if (high < m_panel1MinSize) return std::max(0, std::min(distance, Length() - m_splitterWidth));
    return std::clamp(distance, m_panel1MinSize, high);
}

Rectangle SplitContainer::SplitterRectangle() const {
    const Toolkit::Size size = ClientSize();
    if (m_orientation == Toolkit::Orientation::Vertical) return {m_distance, 0, m_splitterWidth, size.Height};
    return {0, m_distance, size.Width, m_splitterWidth};
}

void SplitContainer::SetOrientation(Toolkit::Orientation value) {
    if (value == m_orientation) return;
    m_orientation = value;
    // Taken on the new axis, so the next OnLayout does not mistake the switch for a resize.
    m_lastLength = Length();
    UpdateCursor();
    ApplyDistance(m_distance, true);
    PlacePanels();
}

void SplitContainer::SetSplitterDistance(int value) {
    if (value < 0) throw ArgumentOutOfRangeException("value");
    ApplyDistance(value, true);
}

void SplitContainer::SetSplitterWidth(int value) {
    if (value < 1) throw ArgumentOutOfRangeException("value");
    if (value == m_splitterWidth) return;
    m_splitterWidth = value;
    ApplyDistance(m_distance, true);
    PlacePanels();
}

void SplitContainer::SetPanel1MinSize(int value) {
    if (value < 0) throw ArgumentOutOfRangeException("value");
    m_panel1MinSize = value;
    ApplyDistance(m_distance, true);
}

void SplitContainer::SetPanel2MinSize(int value) {
    if (value < 0) throw ArgumentOutOfRangeException("value");
    m_panel2MinSize = value;
    ApplyDistance(m_distance, true);
}

void SplitContainer::ApplyDistance(int distance, bool remember) {
    const int clamped = Clamp(distance);
    const int length = Length();
    // Layout passes remember=false, so a resize does not overwrite the ratio and Panel2 length it
    // restores from. A zero length is skipped to avoid dividing by zero.
    if (remember && length > 0) {
        m_ratio = double(clamped) / length;
        m_panel2Length = length - clamped - m_splitterWidth;
    }
    // The ratio is still recorded above, but an unchanged distance moves nothing and raises no
    // event.
    if (clamped == m_distance) return;
    m_distance = clamped;
    PlacePanels();
    OnSplitterMoved(EventArgs::Empty());
}

void SplitContainer::PlacePanels() {
    if (!m_panel1 || !m_panel2) return;
    const Toolkit::Size size = ClientSize();
    const int second = m_distance + m_splitterWidth;
    if (m_orientation == Toolkit::Orientation::Vertical) {
        m_panel1->SetBounds(0, 0, m_distance, size.Height);
        m_panel2->SetBounds(second, 0, std::max(0, size.Width - second), size.Height);
    } else {
        m_panel1->SetBounds(0, 0, size.Width, m_distance);
        m_panel2->SetBounds(0, second, size.Width, std::max(0, size.Height - second));
    }
}

void SplitContainer::UpdateCursor() {
    SetCursor(m_orientation == Toolkit::Orientation::Vertical ? Cursors::VSplit : Cursors::HSplit);
}

void SplitContainer::OnLayout(LayoutEventArgs& e) {
    Control::OnLayout(e);
    const int length = Length();
    // Ratio 0.3 at length 200 gives 60. With Panel2 kept at 46 and width 4, it gives 150.
    // ApplyDistance still clamps either result.
    if (length != m_lastLength && m_lastLength > 0) {
        int distance = m_distance;
        switch (m_fixedPanel) {
            case Toolkit::FixedPanel::Panel1: break;
            case Toolkit::FixedPanel::Panel2: distance = length - m_panel2Length - m_splitterWidth; break;
            case Toolkit::FixedPanel::None: distance = int(std::lround(m_ratio * length)); break;
        }
        // Set before ApplyDistance, so a layout nested inside it sees no change in length.
        m_lastLength = length;
        ApplyDistance(distance, false);
    }
    m_lastLength = length;
    PlacePanels();
}

void SplitContainer::OnMouseDown(MouseEventArgs& e) {
    Control::OnMouseDown(e);
    if (m_splitterFixed || e.Button() != MouseButtons::Left) return;
    if (!SplitterRectangle().Contains(e.Location())) return;
    m_dragging = true;
    // Keeps the grabbed point under the pointer: with the bar at 100 and a click at 102, the
    // offset is 2, so moving to 150 puts the bar at 148.
    m_dragOffset = (m_orientation == Toolkit::Orientation::Vertical ? e.X() : e.Y()) - m_distance;
}

void SplitContainer::OnMouseMove(MouseEventArgs& e) {
    Control::OnMouseMove(e);
    if (!m_dragging) return;
    const int along = m_orientation == Toolkit::Orientation::Vertical ? e.X() : e.Y();
    ApplyDistance(along - m_dragOffset, true);
}

void SplitContainer::OnMouseUp(MouseEventArgs& e) {
    Control::OnMouseUp(e);
    // Any button release ends the drag.
    m_dragging = false;
}

void SplitContainer::OnSplitterMoved(EventArgs& e) { SplitterMoved.Raise(this, e); }

}  // namespace Toolkit
