#include "Zenfold/VxControl.h"

namespace Zenfold {

void VxControl::Init(int /*flags*/, void* /*reserved*/) { m_initialized = true; }

}  // namespace Zenfold
