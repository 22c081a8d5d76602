/*
 * A control that draws its text at its top-left corner in the fore colour with no background fill,
 * so whatever lies behind shows through. FitToText sizes the control by measuring the text on a
 * 1×1 scratch bitmap. Text or font changes invalidate it so it repaints.
 */
#include "CommonControls/WindowFramework/StatusTextLabel.h"

#include <cmath>

#include "Toolkit/Brush.h"
#include "Toolkit/Graphics.h"
#include "Toolkit/Bitmap.h"

namespace CommonControls {

StatusTextLabel::StatusTextLabel() {
    SetStyle(Toolkit::ControlStyles::SupportsTransparentBackColor | Toolkit::ControlStyles::UserPaint, true);
    SetBackColor(Toolkit::Color::Transparent());
    SetTabStop(false);
}

void StatusTextLabel::FitToText() {
    // Measuring only needs a Graphics object, so a 1×1 bitmap is enough.
    Toolkit::Bitmap probe(1, 1);
    auto g = Toolkit::Graphics::FromImage(probe);
    const Toolkit::SizeF size = g->MeasureString(Text(), Font());
    // Both sizes are rounded up so the text is never clipped. For example, 100.2 × 15.6 becomes
    // 101 × 16.
    SetSize({int(std::ceil(size.Width)), int(std::ceil(size.Height))});
}

void StatusTextLabel::OnPaint(Toolkit::PaintEventArgs& e) {
    Toolkit::SolidBrush brush(ForeColor());
    e.Graphics().DrawString(Text(), Font(), brush, Toolkit::PointF(0.0f, 0.0f));
    Toolkit::Control::OnPaint(e);
}

void StatusTextLabel::OnTextChanged(Toolkit::EventArgs& e) {
    Invalidate();
    Toolkit::Control::OnTextChanged(e);
}

void StatusTextLabel::OnFontChanged(Toolkit::EventArgs& e) {
    Invalidate();
    Toolkit::Control::OnFontChanged(e);
}

}  // namespace CommonControls
