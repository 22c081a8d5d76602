#pragma once
// A line between two screen points drawn over everything else for a moment: a frameless, top-most
// window without a task-bar entry that just covers the line's bounding box. Its black background is
// the transparency key, so only the red one-pixel line shows (the window's shape is the line), and
// it takes no input: clicks beside the line, and on it, reach the window below.
//
// A horizontal or vertical line still gets a window one pixel thick, so that it shows.
#include <utility>

#include "Toolkit/Form.h"

namespace CommonControls {

class LineAnimationWindow : public Toolkit::Form {
public:
    // Pen width of the line in pixels.
    static constexpr int LineSize = 1;

    // Only the window; no line.
    LineAnimationWindow();
    // The window over the box of the line from `from` to `to` (screen coordinates).
    LineAnimationWindow(Toolkit::Point from, Toolkit::Point to);
    ~LineAnimationWindow() override;
    using Toolkit::Form::Dispose;

    Toolkit::Point From() const { return m_from; }
    Toolkit::Point To() const { return m_to; }
    // The line's ends in client coordinates, as painted.
    std::pair<Toolkit::Point, Toolkit::Point> ClientLine() const;
    // Where the window goes for a line: the box of the two points, at least one pixel each way.
    static Toolkit::Rectangle WindowBoundsFor(Toolkit::Point from, Toolkit::Point to);

    // Repaints the line now.
    void LineAnimationDrawLine();

protected:
    void OnPaint(Toolkit::PaintEventArgs& e) override;
    bool ShowWithoutActivation() const override { return true; }

private:
    void InitializeComponent();

    Toolkit::Point m_from;
    Toolkit::Point m_to;
    bool m_hasLine = false;
};

}  // namespace CommonControls
