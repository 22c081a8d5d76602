#pragma once
// Input that comes the whole way through Qt's window-system layer (QTest on the control's window),
// not straight to the widget as TestSupport::Input sends it: what a modal window blocks, this input
// is blocked from too. Synchronous. Points are client coordinates of the top-level control given.
#include "Toolkit/Control.h"

namespace TestSupport::WindowSystemInput {

// A left click at the point of the top-level control's window.
void Click(Toolkit::Control& topLevel, Toolkit::Point point);

}  // namespace TestSupport::WindowSystemInput
