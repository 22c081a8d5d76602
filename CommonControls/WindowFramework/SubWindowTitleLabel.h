#pragma once
// The title text of the sub-window frame: one line in the fore colour on a see-through background,
// cut with an ellipsis where the title bar ends. Stand-in until the toolkit's label is merged.
#include "Toolkit/Control.h"

namespace CommonControls {

class SubWindowTitleLabel : public Toolkit::Control {
public:
    SubWindowTitleLabel();
    ~SubWindowTitleLabel() override;

protected:
    void OnPaint(Toolkit::PaintEventArgs& e) override;
    void OnTextChanged(Toolkit::EventArgs& e) override;
    void OnForeColorChanged(Toolkit::EventArgs& e) override;
};

}  // namespace CommonControls
