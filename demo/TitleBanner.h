#pragma once
// The strip at the top of the demo window: the application's name and what is shown.
#include <string>

#include "Toolkit/Control.h"

namespace Demo {

class TitleBanner : public Toolkit::Control {
public:
    TitleBanner();
    void SetSubtitle(const std::string& value);

protected:
    void OnPaint(Toolkit::PaintEventArgs& e) override;

private:
    std::string m_subtitle;
};

}  // namespace Demo
