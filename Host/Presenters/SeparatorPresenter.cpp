/*
 * Builds the three separator bitmaps on the first image request and keeps them for later calls.
 * EnsureImages draws all three into locals and assigns the members only at the end. Each accessor
 * returns a shared pointer to the same bitmap every time, so callers share one set of images.
 */
#include "Host/Presenters/SeparatorPresenter.h"

#include <algorithm>

#include "Toolkit/Brush.h"
#include "Toolkit/Graphics.h"
#include "Toolkit/Pen.h"

namespace Host {

using Toolkit::Color;
using Toolkit::Rectangle;

namespace {

// Multiplies each channel by k, truncating and clamping to 0..255 and keeping alpha.
Color Shade(Color c, double k) {
    auto s = [&](int v) { return std::clamp(static_cast<int>(v * k), 0, 255); };
    return Color::FromArgb(c.A(), s(c.R()), s(c.G()), s(c.B()));
}

}  // namespace

// Widths below 8 are raised to 8, so the caps and both middle halves keep some width.
SeparatorPresenter::SeparatorPresenter(Color accent, int width) : m_accent(accent), m_width(std::max(8, width)) {}

void SeparatorPresenter::EnsureImages() {
    // A set m_top means all three images exist, because they are assigned together.
    if (m_top) return;
    // The default width 256 gives caps 32 high; the minimum width 8 gives 4.
    const int capHeight = std::max(4, m_width / 8);
    const Color bright = Shade(m_accent, 1.25), body = m_accent, dark = Shade(m_accent, 0.45);

    // Top cap: a bright rim fading into the body colour.
    auto top = std::make_shared<Toolkit::Bitmap>(m_width, capHeight);
    {
        auto g = Toolkit::Graphics::FromImage(*top);
        g->FillRectangle(Toolkit::LinearGradientBrush(Rectangle(0, 0, m_width, capHeight), bright, body,
                                                      Toolkit::LinearGradientMode::Vertical),
                         Rectangle(0, 0, m_width, capHeight));
        // A 2-pixel rim near the top edge, brighter still at 1.6 times the accent.
        g->DrawLine(Toolkit::Pen(Shade(m_accent, 1.6), 2.0f), 0, 1, m_width - 1, 1);
    }
    // Middle: constant along its height (it is stretched), darker towards both sides.
    auto middle = std::make_shared<Toolkit::Bitmap>(m_width, 4);
    {
        auto g = Toolkit::Graphics::FromImage(*middle);
        // With an odd width the right half takes the extra pixel.
        int half = m_width / 2;
        g->FillRectangle(Toolkit::LinearGradientBrush(Rectangle(0, 0, half, 4), Shade(body, 0.7), body,
                                                      Toolkit::LinearGradientMode::Horizontal),
                         Rectangle(0, 0, half, 4));
        g->FillRectangle(Toolkit::LinearGradientBrush(Rectangle(half, 0, m_width - half, 4), body, Shade(body, 0.7),
                                                      Toolkit::LinearGradientMode::Horizontal),
                         Rectangle(half, 0, m_width - half, 4));
    }
    // Bottom cap: the body fading into a dark foot.
    auto bottom = std::make_shared<Toolkit::Bitmap>(m_width, capHeight);
    {
        auto g = Toolkit::Graphics::FromImage(*bottom);
        g->FillRectangle(Toolkit::LinearGradientBrush(Rectangle(0, 0, m_width, capHeight), body, dark,
                                                      Toolkit::LinearGradientMode::Vertical),
                         Rectangle(0, 0, m_width, capHeight));
    }
    // Each Graphics ends with its block, before the bitmaps are stored.
    m_top = std::move(top);
    m_middle = std::move(middle);
    m_bottom = std::move(bottom);
}

std::shared_ptr<Toolkit::Bitmap> SeparatorPresenter::ImageTop() {
    EnsureImages();
    return m_top;
}

std::shared_ptr<Toolkit::Bitmap> SeparatorPresenter::ImageMiddle() {
    EnsureImages();
    return m_middle;
}

std::shared_ptr<Toolkit::Bitmap> SeparatorPresenter::ImageBottom() {
    EnsureImages();
    return m_bottom;
}

}  // namespace Host
