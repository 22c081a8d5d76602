#pragma once
// One page of a TabControl: a plain container whose Text is its tab's caption.
#include "Toolkit/Control.h"

namespace Toolkit {

class TabPage : public Control {
public:
    TabPage() = default;
    explicit TabPage(const std::string& text) { SetText(text); }
    ~TabPage() override { Dispose(); }
};

}  // namespace Toolkit
