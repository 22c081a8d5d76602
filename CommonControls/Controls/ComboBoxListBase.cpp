/*
 * Sizes the drop-down 300 by 300 with a 1 by 1 minimum and disposes it when destroyed.
 */
#include "CommonControls/Controls/ComboBoxListBase.h"

namespace CommonControls {

ComboBoxListBase::ComboBoxListBase() {
    SetMinimumSize({1, 1});
    SetSize({300, 300});
}

ComboBoxListBase::~ComboBoxListBase() { Dispose(); }

}  // namespace CommonControls
