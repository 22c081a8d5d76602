/*
 * Joins the first and last index of a run with a dash when they differ and draws band, tick and
 * text in Present. Every colour passes through ColorTint first.
 */
#include "Host/Presenters/AxisLabelPresenter.h"

#include <algorithm>

#include "Host/GridModel/GridView3DTable.h"
#include "Host/Presenters/ColorTint.h"
#include "Toolkit/Brush.h"
#include "Toolkit/Font.h"
#include "Toolkit/Graphics.h"
#include "Toolkit/Pen.h"
#include "Toolkit/StringFormat.h"

namespace Host {

std::string AxisLabelPresenter::ColumnLetters(int index) {
    if (index < 0) return {};
    std::string letters;
    // Bijective base 26: A..Z, AA..AZ, BA ...
    for (long long n = static_cast<long long>(index) + 1; n > 0; n = (n - 1) / 26)
        letters.insert(letters.begin(), static_cast<char>('A' + (n - 1) % 26));
    return letters;
}

std::string AxisLabelPresenter::XLabelText(int logicalIndex, const GridView3DTable& table) const {
    return m_xProvider ? m_xProvider(logicalIndex, table) : ColumnLetters(logicalIndex);
}

std::string AxisLabelPresenter::YLabelText(int logicalIndex, const GridView3DTable& table) const {
    return m_yProvider ? m_yProvider(logicalIndex, table) : std::to_string(logicalIndex + 1);
}

void AxisLabelPresenter::PresentX(AxisLabelPresentArgs& e) {
    std::string text = XLabelText(e.LogicalIndexFrom(), e.Table());
    // A run over columns 0 to 2 reads "A–C"; over rows 0 to 2, "1–3".
    if (e.LogicalIndexTo() != e.LogicalIndexFrom()) text += "–" + XLabelText(e.LogicalIndexTo(), e.Table());
    Present(e, text, true);
}

void AxisLabelPresenter::PresentY(AxisLabelPresentArgs& e) {
    std::string text = YLabelText(e.LogicalIndexFrom(), e.Table());
    if (e.LogicalIndexTo() != e.LogicalIndexFrom()) text += "–" + YLabelText(e.LogicalIndexTo(), e.Table());
    Present(e, text, false);
}

void AxisLabelPresenter::Present(AxisLabelPresentArgs& e, const std::string& text, bool horizontal) {
    Toolkit::Graphics& g = e.Graphics();
    const Toolkit::Rectangle r = e.LabelRectangle();
    // An empty rectangle draws nothing, not even the band.
    if (r.Width <= 0 || r.Height <= 0) return;
    const Toolkit::ColorMatrix& m = e.ColorMatrix();
    Toolkit::Color ink = ColorTint::Apply(e.GridLineColor(), m);

    g.FillRectangle(Toolkit::SolidBrush(ColorTint::Apply(m_background, m)), r);
    // A tick closing the run on its far side, so that neighbouring labels read apart.
    Toolkit::Pen pen(ink);
    // Column labels get a vertical tick on their right edge, row labels a horizontal tick on their
    // bottom edge.
    if (horizontal)
        g.DrawLine(pen, r.Right() - 1, r.Y, r.Right() - 1, r.Bottom() - 1);
    else
        g.DrawLine(pen, r.X, r.Bottom() - 1, r.Right() - 1, r.Bottom() - 1);

    // The text scales with the band; below a readable size it is left out.
    float size = horizontal ? r.Height * 0.6f : std::min(r.Width * 0.45f, r.Height * 0.6f);
    if (text.empty() || size < 6.0f) return;
    Toolkit::Font font("MS UI Gothic", size, Toolkit::FontStyle::Regular, Toolkit::GraphicsUnit::Pixel);
    Toolkit::StringFormat format;
    format.Alignment = Toolkit::StringAlignment::Center;
    format.LineAlignment = Toolkit::StringAlignment::Center;
    // A single centred line, cut with an ellipsis when it is longer than the band.
    format.Trimming = Toolkit::StringTrimming::EllipsisCharacter;
    format.FormatFlags = Toolkit::StringFormatFlags::NoWrap;
    g.DrawString(text, font, Toolkit::SolidBrush(ink), Toolkit::RectangleF(r), &format);
}

}  // namespace Host
