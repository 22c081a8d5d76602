/*
 * Holds three colour matrices, plus the near plane, far plane and pitch that choose between them.
 * The setters reject null matrices and planes that would cross. GetColorAdjustmentMatrix steps
 * linearly from the near matrix towards the far one.
 */
#include "CommonControls/GridView3D/ViewLight.h"

#include "Toolkit/Exceptions.h"

namespace CommonControls {

ViewLight::ViewLight()
    : m_frontOfNearPlaneColorMatrix(std::make_shared<Toolkit::ColorMatrix>()),
      m_nearPlaneColorMatrix(std::make_shared<Toolkit::ColorMatrix>()),
      m_farPlaneColorMatrix(std::make_shared<Toolkit::ColorMatrix>()) {}

void ViewLight::SetFrontOfNearPlaneColorMatrix(MatrixPtr value) {
    if (!value) throw Toolkit::ArgumentNullException("value");
    m_frontOfNearPlaneColorMatrix = std::move(value);
}

void ViewLight::SetNearPlaneColorMatrix(MatrixPtr value) {
    if (!value) throw Toolkit::ArgumentNullException("value");
    m_nearPlaneColorMatrix = std::move(value);
}

void ViewLight::SetFarPlaneColorMatrix(MatrixPtr value) {
    if (!value) throw Toolkit::ArgumentNullException("value");
    m_farPlaneColorMatrix = std::move(value);
}

// Equal planes are allowed; since both start at 0, raise FarPlane before setting a positive
// NearPlane, or this throws.
void ViewLight::SetNearPlane(double value) {
    if (value > m_farPlane) throw Toolkit::ArgumentOutOfRangeException("value");
    m_nearPlane = value;
}

void ViewLight::SetFarPlane(double value) {
    if (value < m_nearPlane) throw Toolkit::ArgumentOutOfRangeException("value");
    m_farPlane = value;
}

void ViewLight::SetAttenuationPitch(double value) {
    // Rejects NaN too, which keeps the divisions in GetColorAdjustmentMatrix away from zero.
    if (!(value > 0)) throw Toolkit::ArgumentOutOfRangeException("value");
    m_attenuationPitch = value;
}

ViewLight::MatrixPtr ViewLight::GetColorAdjustmentMatrix(double d) const {
    if (d < m_nearPlane) return m_frontOfNearPlaneColorMatrix;
    if (d >= m_farPlane) return m_farPlaneColorMatrix;
    // Both counts truncate: near 100, far 1100 and pitch 250 give 4 steps, and distance 600 gives
    // step 2, exactly halfway between the two matrices; distance 1099 gives step 3, so the far
    // matrix itself appears only from 1100 on.
    const int steps = static_cast<int>((m_farPlane - m_nearPlane) / m_attenuationPitch);
    const int step = static_cast<int>((d - m_nearPlane) / m_attenuationPitch);
    // A span shorter than one pitch has no steps and uses the stored near matrix.
    if (steps <= 0) return m_nearPlaneColorMatrix;

    const Toolkit::ColorMatrix& nearM = *m_nearPlaneColorMatrix;
    const Toolkit::ColorMatrix& farM = *m_farPlaneColorMatrix;
    auto result = std::make_shared<Toolkit::ColorMatrix>();
    const float fStep = static_cast<float>(step);
    const float fSteps = static_cast<float>(steps);
    for (int i = 0; i < 5; ++i) {
        for (int j = 0; j < 5; ++j) {
            const double n = nearM(i, j);
            const double f = farM(i, j);
            (*result)(i, j) = static_cast<float>(n + (f - n) * double(fStep) / double(fSteps));
        }
    }
    return result;
}

bool ViewLight::IsSameColorMatrix(const Toolkit::ColorMatrix& a, const Toolkit::ColorMatrix& b) {
    for (int i = 0; i < 5; ++i)
        for (int j = 0; j < 5; ++j)
            if (a(i, j) != b(i, j)) return false;
    return true;
}

}  // namespace CommonControls
