#include "Zenfold/VxNearObjectHiidenCamera.h"

#include <algorithm>

namespace Zenfold {

VxNearObjectHiidenCamera::~VxNearObjectHiidenCamera() = default;

double VxNearObjectHiidenCamera::GetNearCullDistance() const {
    // Objects behind the camera are never drawn, whatever the hidden distance says.
    if (!m_hidden || !(m_hiddenDistance > 0)) return 0.0;
    return m_hiddenDistance;
}

}  // namespace Zenfold
