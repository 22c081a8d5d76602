#pragma once
// A stock split container: two panels separated by a bar the user drags to share the space.
//
// Orientation Vertical puts the panels side by side (the bar is vertical); Horizontal stacks them.
// SplitterDistance is the length of Panel1 along the split; it is kept within the panels' minimum
// sizes whenever the container is large enough for both. When the container is resized, FixedPanel
// decides which panel keeps its length: Panel1, Panel2, or (None) both scale in proportion.
#include "Toolkit/Control.h"
#include "Toolkit/SplitterPanel.h"

namespace Toolkit {

enum class Orientation { Horizontal = 0, Vertical = 1 };
enum class FixedPanel { None = 0, Panel1 = 1, Panel2 = 2 };

class SplitContainer : public Control {
public:
    SplitContainer();
    ~SplitContainer() override;
    using Control::Dispose;

    SplitterPanel& Panel1() const { return *m_panel1; }
    SplitterPanel& Panel2() const { return *m_panel2; }

    Toolkit::Orientation Orientation() const { return m_orientation; }
    void SetOrientation(Toolkit::Orientation value);
    int SplitterDistance() const { return m_distance; }
    // ArgumentOutOfRangeException("value") when negative; otherwise kept within the minimum sizes.
    void SetSplitterDistance(int value);
    int SplitterWidth() const { return m_splitterWidth; }
    void SetSplitterWidth(int value);  // ArgumentOutOfRangeException("value") below 1
    int Panel1MinSize() const { return m_panel1MinSize; }
    void SetPanel1MinSize(int value);  // ArgumentOutOfRangeException("value") when negative
    int Panel2MinSize() const { return m_panel2MinSize; }
    void SetPanel2MinSize(int value);  // ArgumentOutOfRangeException("value") when negative
    Toolkit::FixedPanel FixedPanel() const { return m_fixedPanel; }
    void SetFixedPanel(Toolkit::FixedPanel value) { m_fixedPanel = value; }
    bool IsSplitterFixed() const { return m_splitterFixed; }
    void SetIsSplitterFixed(bool value) { m_splitterFixed = value; }
    // The bar between the panels, in client coordinates.
    Rectangle SplitterRectangle() const;

    // Raised after the splitter distance changed (by code, by a drag or by a resize).
    Event<EventArgs> SplitterMoved;

protected:
    virtual void OnSplitterMoved(EventArgs& e);
    void OnMouseDown(MouseEventArgs& e) override;
    void OnMouseMove(MouseEventArgs& e) override;
    void OnMouseUp(MouseEventArgs& e) override;
    void OnLayout(LayoutEventArgs& e) override;

private:
    int Length() const;
    int Clamp(int distance) const;
    void ApplyDistance(int distance, bool remember);
    void PlacePanels();
    void UpdateCursor();

    SplitterPanel* m_panel1 = nullptr;
    SplitterPanel* m_panel2 = nullptr;
    Toolkit::Orientation m_orientation = Toolkit::Orientation::Vertical;
    Toolkit::FixedPanel m_fixedPanel = Toolkit::FixedPanel::None;
    int m_distance = 50;
    int m_splitterWidth = 4;
    int m_panel1MinSize = 25;
    int m_panel2MinSize = 25;
    bool m_splitterFixed = false;
    // What the last resize must keep: Panel1's share of the length, Panel2's length.
    double m_ratio = 1.0 / 3.0;
    int m_panel2Length = 0;
    int m_lastLength = 0;
    bool m_dragging = false;
    int m_dragOffset = 0;
};

}  // namespace Toolkit
