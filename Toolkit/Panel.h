#pragma once
// A container: never takes the focus itself, children tab inside it, an optional border drawn
// inside its edges (the client area keeps the full size). BackgroundImage and its layout are the
// control's own.
#include "Toolkit/Control.h"
#include "Toolkit/BorderStyle.h"

namespace Toolkit {


class Panel : public Control {
public:
    Panel();
    using Control::Dispose;

    Toolkit::BorderStyle BorderStyle() const { return m_borderStyle; }
    void SetBorderStyle(Toolkit::BorderStyle value);  // ArgumentOutOfRangeException("value")

protected:
    void OnPaint(PaintEventArgs& e) override;

private:
    Toolkit::BorderStyle m_borderStyle = Toolkit::BorderStyle::None;
};

}  // namespace Toolkit
