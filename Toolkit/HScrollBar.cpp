/*
 * Constructs a horizontal ScrollBar sized 80 by 17 and disposes it on destruction.
 */
#include "Toolkit/HScrollBar.h"

namespace Toolkit {

HScrollBar::HScrollBar() : ScrollBar(ScrollOrientation::HorizontalScroll) { SetSize({80, 17}); }
HScrollBar::~HScrollBar() { Dispose(); }

}  // namespace Toolkit
