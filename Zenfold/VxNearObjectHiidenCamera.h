#pragma once
// A camera that can also hide objects close to it: with hiding on, objects at depth
// d <= GetObjectHiddenDistance() are not drawn (nor picked). Hiding is off and the distance 0
// after Init.
#include "Zenfold/VxCamera.h"

namespace Zenfold {

class VxNearObjectHiidenCamera : public VxCamera {
public:
    VxNearObjectHiidenCamera() = default;
    ~VxNearObjectHiidenCamera() override;

    void SetObjectHiddenDistance(double distance) { m_hiddenDistance = distance; }
    double GetObjectHiddenDistance() const { return m_hiddenDistance; }
    void SetObjectHidden(bool hidden) { m_hidden = hidden; }
    bool GetObjectHidden() const { return m_hidden; }

    double GetNearCullDistance() const override;

private:
    double m_hiddenDistance = 0.0;
    bool m_hidden = false;
};

}  // namespace Zenfold
