/*
 * Draws one of three state pictures and tracks pointer and left-button flags to choose which one
 * shows. Mouse handlers feed SetFlags, which works out the shown state through ShownState and
 * refreshes only when that state changes. OnPaint uses the Normal picture when the shown state has
 * none. Each picture is painted from a cached clone whose back-colour pixels are made transparent.
 * These clones are kept in m_keyed per state and dropped whenever the picture or the back colour
 * changes.
 */
#include "CommonControls/WindowFramework/SubWindowTitleButton.h"

#include "Toolkit/Graphics.h"

namespace CommonControls {

using Toolkit::ControlStyles;

SubWindowTitleButton::SubWindowTitleButton() {
    // The transparent back colour lets BackColor be see-through behind the picture.
    SetStyle(ControlStyles::SupportsTransparentBackColor | ControlStyles::OptimizedDoubleBuffer, true);
}

SubWindowTitleButton::~SubWindowTitleButton() { Toolkit::Control::Dispose(); }

const std::shared_ptr<Toolkit::Bitmap>& SubWindowTitleButton::Image(TitleButtonState state) const {
    // A shared empty pointer, so an absent state can be returned by reference without dangling.
    static const std::shared_ptr<Toolkit::Bitmap> none;
    auto it = m_images.find(state);
    return it == m_images.end() ? none : it->second;
}

void SubWindowTitleButton::SetImage(TitleButtonState state, std::shared_ptr<Toolkit::Bitmap> image) {
    // Setting the same pointer again does nothing, so the keyed copy and the repaint are both
    // kept.
    if (Image(state) == image) return;
    // A null image removes the entry instead of storing null, so Image reports that state as
    // absent.
    if (image) m_images[state] = std::move(image);
    else m_images.erase(state);
    // The keyed copy was made from the old picture; OnPaint rebuilds it when it is next needed.
    m_keyed.erase(state);
    if (ShownState() == state) Invalidate();
}

void SubWindowTitleButton::SetImages(const std::map<TitleButtonState, std::shared_ptr<Toolkit::Bitmap>>& images) {
    // All three states are visited, so any state absent from `images` is cleared through SetImage
    // with null.
    for (TitleButtonState state : {TitleButtonState::Normal, TitleButtonState::Pushed, TitleButtonState::MouseOn}) {
        auto it = images.find(state);
        SetImage(state, it == images.end() ? nullptr : it->second);
    }
}

TitleButtonState SubWindowTitleButton::ShownState() const {
    // Pushed shows only while the pointer is also over the button; dragging out with the button
    // held shows Normal.
    if (m_pushed && m_over) return TitleButtonState::Pushed;
    if (m_over) return TitleButtonState::MouseOn;
    return TitleButtonState::Normal;
}

void SubWindowTitleButton::PerformClick() {
    // A hidden or disabled button ignores programmatic clicks as well.
    if (!Visible() || !Enabled()) return;
    OnClick(Toolkit::EventArgs::Empty());
}

void SubWindowTitleButton::OnPaint(Toolkit::PaintEventArgs& e) {
    TitleButtonState state = ShownState();
    // A state without its own picture uses Normal's; if Normal has none either, nothing is drawn.
    if (!Image(state)) state = TitleButtonState::Normal;
    if (const auto& image = Image(state)) {
        // operator[] creates an empty slot on first use, which is filled just below.
        auto& keyed = m_keyed[state];
        if (!keyed) {
            keyed = image->Clone();
            // The copy is keyed against the current BackColor, which is why OnBackColorChanged
            // empties the cache.
            keyed->MakeTransparent(BackColor());
        }
        e.Graphics().DrawImage(*keyed, 0, 0);
    }
    Toolkit::Control::OnPaint(e);
}

void SubWindowTitleButton::OnBackColorChanged(Toolkit::EventArgs& e) {
    // Every keyed copy was made against the old colour.
    m_keyed.clear();
    Invalidate();
    Toolkit::Control::OnBackColorChanged(e);
}

void SubWindowTitleButton::SetFlags(bool over, bool pushed) {
    // Shown states are compared, not raw flags. For example, pressing while the pointer is outside
    // changes the flags but still shows Normal, so there is no refresh.
    const TitleButtonState before = ShownState();
    m_over = over;
    m_pushed = pushed;
    if (ShownState() != before) Refresh();
}

void SubWindowTitleButton::OnMouseEnter(Toolkit::EventArgs& e) {
    SetFlags(true, m_pushed);
    Toolkit::Control::OnMouseEnter(e);
}

void SubWindowTitleButton::OnMouseLeave(Toolkit::EventArgs& e) {
    // While the mouse is captured during a press, OnMouseMove tracks whether the pointer is over,
    // so leaving does not clear the flag here.
    if (!Capture()) SetFlags(false, m_pushed);
    Toolkit::Control::OnMouseLeave(e);
}

void SubWindowTitleButton::OnMouseDown(Toolkit::MouseEventArgs& e) {
    // A left press sets both pushed and over; other buttons change nothing.
    if (e.Button() == Toolkit::MouseButtons::Left) SetFlags(true, true);
    Toolkit::Control::OnMouseDown(e);
}

void SubWindowTitleButton::OnMouseMove(Toolkit::MouseEventArgs& e) {
    // While the button is held, over follows whether the pointer is inside the client area,
    // switching the picture between Pushed and Normal.
    if (m_pushed) SetFlags(ClientRectangle().Contains(e.Location()), true);
    Toolkit::Control::OnMouseMove(e);
}

void SubWindowTitleButton::OnMouseUp(Toolkit::MouseEventArgs& e) {
    // Release clears pushed; the button ends in MouseOn if released inside and Normal if released
    // outside.
    if (e.Button() == Toolkit::MouseButtons::Left) SetFlags(ClientRectangle().Contains(e.Location()), false);
    Toolkit::Control::OnMouseUp(e);
}

void SubWindowTitleButton::Dispose(bool disposing) {
    if (disposing) {
        // Pictures and keyed copies are released only on explicit disposal.
        m_images.clear();
        m_keyed.clear();
    }
    Toolkit::Control::Dispose(disposing);
}

}  // namespace CommonControls
