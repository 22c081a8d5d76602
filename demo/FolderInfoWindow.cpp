/*
 * Paints the window's four rows from the stored FolderInfo: a bold caption in a fixed 84-pixel
 * column beside a value filling the remaining width, cut with an ellipsis instead of wrapping.
 * SetInfo and every resize invalidate the window, so the rows are redrawn with new text or width.
 */
#include "FolderInfoWindow.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "Toolkit/Brush.h"
#include "Toolkit/Graphics.h"
#include "Toolkit/StringFormat.h"

namespace Demo {

FolderInfoWindow::FolderInfoWindow() : CommonControls::SubWindowBase(false) {
    SetName("FolderInfoWindow");
    SetControlBox(true);
    SetMaximizeBox(true);
    SetSizeGripStyle(Toolkit::SizeGripStyle::Show);
    SetShowInTaskbar(false);
    SetStartPosition(Toolkit::FormStartPosition::CenterParent);
    SetClientSize({360, 170});
    SetText("情報");
    SetForeColor(Toolkit::Color::FromArgb(28, 36, 52));
}

FolderInfoWindow::~FolderInfoWindow() { Dispose(); }

void FolderInfoWindow::SetInfo(const FolderInfo& info) {
    m_info = info;
    Invalidate();
}

void FolderInfoWindow::OnResize(Toolkit::EventArgs& e) {
    // The value column's width follows the client width, so a resize must repaint every row.
    Invalidate();
    CommonControls::SubWindowBase::OnResize(e);
}

void FolderInfoWindow::OnPaint(Toolkit::PaintEventArgs& e) {
    Toolkit::Graphics& g = e.Graphics();
    const std::vector<std::pair<std::string, std::string>> rows = {
        {"フォルダー", m_info.folder.empty() ? "(サンプル)" : m_info.folder},
        {"写真", std::to_string(m_info.photos) + " 枚"},
        {"日付の表", std::to_string(m_info.tables)},
        {"選択", std::to_string(m_info.selected) + " 枚"},
    };
    const Toolkit::Font caption("MS UI Gothic", 12.0f, Toolkit::FontStyle::Bold, Toolkit::GraphicsUnit::Pixel);
    const Toolkit::Font value("MS UI Gothic", 12.0f, Toolkit::FontStyle::Regular, Toolkit::GraphicsUnit::Pixel);
    Toolkit::SolidBrush ink(ForeColor());
    Toolkit::StringFormat format;
    format.Trimming = Toolkit::StringTrimming::EllipsisCharacter;
    format.FormatFlags = Toolkit::StringFormatFlags::NoWrap;
    // Rows start 38 pixels down and step 24, so the fourth row's top is at 38 + 3 × 24 = 110.
    const int top = 22 + 16, lineHeight = 24, labelWidth = 84, margin = 14;
    // Clamped at zero for narrow windows; at the initial width of 360 the value column gets 360 −
    // 28 − 84 = 248 pixels.
    const int valueWidth = std::max(0, ClientSize().Width - margin * 2 - labelWidth);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const float y = float(top + int(i) * lineHeight);
        g.DrawString(rows[i].first, caption, ink, Toolkit::RectangleF(float(margin), y, float(labelWidth), 18.0f), &format);
        g.DrawString(rows[i].second, value, ink,
                     Toolkit::RectangleF(float(margin + labelWidth), y, float(valueWidth), 18.0f), &format);
    }
    // The base class paints after the rows have been drawn.
    CommonControls::SubWindowBase::OnPaint(e);
}

}  // namespace Demo
