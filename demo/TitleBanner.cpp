/*
 * Paints the whole banner: a fixed bold title at the left, an optional subtitle after it, and an
 * optional status text aligned right, all on one unwrapped, vertically centred line above a
 * separator. Each setter repaints only when its value changes.
 */
#include "TitleBanner.h"

#include <algorithm>

#include "Toolkit/Brush.h"
#include "Toolkit/Graphics.h"
#include "Toolkit/StringFormat.h"

namespace Demo {

TitleBanner::TitleBanner() {
    SetStyle(Toolkit::ControlStyles::AllPaintingInWmPaint | Toolkit::ControlStyles::UserPaint |
                 Toolkit::ControlStyles::OptimizedDoubleBuffer,
             true);
    SetBackColor(Toolkit::Color::FromArgb(24, 28, 34));
    SetForeColor(Toolkit::Color::FromArgb(232, 236, 240));
    SetFont(Toolkit::Font("MS UI Gothic", 15.0f, Toolkit::FontStyle::Bold));
}

void TitleBanner::SetSubtitle(const std::string& value) {
    if (value == m_subtitle) return;
    m_subtitle = value;
    Invalidate();
}

void TitleBanner::SetStatus(const std::string& value) {
    if (value == m_status) return;
    m_status = value;
    Invalidate();
}

void TitleBanner::SetRightInset(int value) {
    if (value == m_rightInset) return;
    m_rightInset = value;
    Invalidate();
}

void TitleBanner::OnPaint(Toolkit::PaintEventArgs& e) {
    Toolkit::Graphics& g = e.Graphics();
    Toolkit::Rectangle area = ClientRectangle();
    // The inset narrows the text area but not the bottom line; the clamp keeps an inset wider than
    // the banner from giving a negative width.
    area.Width = std::max(0, area.Width - m_rightInset);
    Toolkit::StringFormat format;
    format.LineAlignment = Toolkit::StringAlignment::Center;
    format.Trimming = Toolkit::StringTrimming::EllipsisCharacter;
    format.FormatFlags = Toolkit::StringFormatFlags::NoWrap;

    Toolkit::SolidBrush titleBrush(ForeColor());
    const Toolkit::Font& titleFont = Font();
    const std::string title = "フォトブラウザ ― 3D サムネイル グリッド";
    const Toolkit::SizeF titleSize = g.MeasureString(title, titleFont);
    g.DrawString(title, titleFont, titleBrush,
                 Toolkit::RectangleF(12.0f, 0.0f, float(area.Width - 24), float(area.Height)), &format);

    Toolkit::Font subFont("MS UI Gothic", 10.5f);
    float statusWidth = 0.0f;
    if (!m_status.empty()) {
        Toolkit::SolidBrush statusBrush(Toolkit::Color::FromArgb(250, 200, 90));
        // This width, including an 8-pixel gap, is subtracted from the subtitle's room, so the
        // subtitle is cut with an ellipsis before it reaches the status.
        statusWidth = g.MeasureString(m_status, subFont).Width + 8.0f;
        Toolkit::StringFormat right = format;
        right.Alignment = Toolkit::StringAlignment::Far;
        g.DrawString(m_status, subFont, statusBrush, Toolkit::RectangleF(0.0f, 0.0f, float(area.Width - 12), float(area.Height)),
                     &right);
    }
    if (!m_subtitle.empty()) {
        Toolkit::SolidBrush subBrush(Toolkit::Color::FromArgb(150, 190, 210));
        // The subtitle starts 24 pixels after the measured title; for example, a 300-pixel title
        // puts it at x 336. Its width is clamped at zero when the title and status fill the area.
        const float x = 12.0f + titleSize.Width + 24.0f;
        g.DrawString(m_subtitle, subFont, subBrush,
                     Toolkit::RectangleF(x, 0.0f, std::max(0.0f, float(area.Width) - x - 12.0f - statusWidth), float(area.Height)),
                     &format);
    }
    Toolkit::Pen line(Toolkit::Color::FromArgb(60, 70, 82));
    g.DrawLine(line, 0, area.Height - 1, ClientRectangle().Width, area.Height - 1);
}

}  // namespace Demo
