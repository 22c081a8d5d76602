#pragma once
// A horizontal stock scroll bar (Minimum at the left).
#include "Toolkit/ScrollBar.h"

namespace Toolkit {

class HScrollBar : public ScrollBar {
public:
    HScrollBar();
    ~HScrollBar() override;
};

}  // namespace Toolkit
