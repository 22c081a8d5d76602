#pragma once

namespace Toolkit {

// The state of a check mark: check boxes, list rows.
enum class CheckState { Unchecked = 0, Checked = 1, Indeterminate = 2 };

}  // namespace Toolkit
