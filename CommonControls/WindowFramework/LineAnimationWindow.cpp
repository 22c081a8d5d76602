#include "CommonControls/WindowFramework/LineAnimationWindow.h"

#include <algorithm>

#include "Toolkit/Graphics.h"
#include "Toolkit/Pen.h"

namespace CommonControls {

LineAnimationWindow::LineAnimationWindow() { InitializeComponent(); }

LineAnimationWindow::LineAnimationWindow(Toolkit::Point from, Toolkit::Point to) : m_from(from), m_to(to), m_hasLine(true) {
    InitializeComponent();
    SetBounds(WindowBoundsFor(from, to));
}

LineAnimationWindow::~LineAnimationWindow() { Dispose(); }

void LineAnimationWindow::InitializeComponent() {
    SetName("LineAnimationWindow");
    SetText("LineAnimationWindow");
    SetFormBorderStyle(Toolkit::FormBorderStyle::None);
    SetControlBox(false);
    SetShowInTaskbar(false);
    SetStartPosition(Toolkit::FormStartPosition::Manual);
    SetTopMost(true);
    SetInputTransparent(true);
    SetBackColor(Toolkit::Color::Black());
    SetTransparencyKey(Toolkit::Color::Black());
    SetForeColor(Toolkit::Color::Red());
    SetClientSize({292, 266});
}

Toolkit::Rectangle LineAnimationWindow::WindowBoundsFor(Toolkit::Point from, Toolkit::Point to) {
    const int x = std::min(from.X, to.X), y = std::min(from.Y, to.Y);
    // The plain box of a horizontal or vertical line has no height or width: nothing would show.
    const int width = std::max(1, std::max(from.X, to.X) - x);
    const int height = std::max(1, std::max(from.Y, to.Y) - y);
    return {x, y, width, height};
}

std::pair<Toolkit::Point, Toolkit::Point> LineAnimationWindow::ClientLine() const {
    // From the bounds rather than PointToClient: the line does not depend on where the window
    // manager has placed the window so far.
    const Toolkit::Point origin = Location();
    return {{m_from.X - origin.X, m_from.Y - origin.Y}, {m_to.X - origin.X, m_to.Y - origin.Y}};
}

void LineAnimationWindow::LineAnimationDrawLine() {
    Invalidate();
    Update();
}

void LineAnimationWindow::OnPaint(Toolkit::PaintEventArgs& e) {
    if (m_hasLine) {
        Toolkit::Graphics& g = e.Graphics();
        // Aliased: every pixel of the line is the pure line colour, never a dark edge near the key.
        g.SetSmoothingMode(Toolkit::SmoothingMode::None);
        const auto [a, b] = ClientLine();
        g.DrawLine(Toolkit::Pen(ForeColor(), float(LineSize)), a, b);
    }
    Toolkit::Form::OnPaint(e);
}

}  // namespace CommonControls
