#pragma once
// A vertical stock scroll bar (Minimum at the top).
#include "Toolkit/ScrollBar.h"

namespace Toolkit {

class VScrollBar : public ScrollBar {
public:
    VScrollBar();
    ~VScrollBar() override;
};

}  // namespace Toolkit
