#pragma once
// A one-line text on a transparent background, sized to its text: the notices of the status windows.
#include "Toolkit/Control.h"

namespace CommonControls {

class StatusTextLabel : public Toolkit::Control {
public:
    StatusTextLabel();
    // Sizes the label to its text in its font.
    void FitToText();

protected:
    void OnPaint(Toolkit::PaintEventArgs& e) override;
    void OnTextChanged(Toolkit::EventArgs& e) override;
    void OnFontChanged(Toolkit::EventArgs& e) override;
};

}  // namespace CommonControls
