#pragma once
// One of the two panels of a SplitContainer; the container sets its bounds.
#include "Toolkit/Control.h"

namespace Toolkit {

class SplitterPanel : public Control {
public:
    SplitterPanel() = default;
    ~SplitterPanel() override { Dispose(); }
};

}  // namespace Toolkit
