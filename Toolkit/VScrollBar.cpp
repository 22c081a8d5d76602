/*
 * A vertical scroll bar that starts at 17 by 80.
 */
#include "Toolkit/VScrollBar.h"

namespace Toolkit {

VScrollBar::VScrollBar() : ScrollBar(ScrollOrientation::VerticalScroll) { SetSize({17, 80}); }
VScrollBar::~VScrollBar() { Dispose(); }

}  // namespace Toolkit
