#pragma once
// A distance-dependent colour filter: for a distance from the camera it answers the colour matrix
// with which a table or an item is drawn, so that far tables look dimmer. Between the near and the
// far plane the colour changes in whole steps of AttenuationPitch, not continuously.
#include <memory>

#include "Toolkit/ColorMatrix.h"
#include "Toolkit/Object.h"

namespace CommonControls {

class ViewLight : public Toolkit::Object {
public:
    using MatrixPtr = std::shared_ptr<Toolkit::ColorMatrix>;

    ViewLight();

    const MatrixPtr& FrontOfNearPlaneColorMatrix() const { return m_frontOfNearPlaneColorMatrix; }
    void SetFrontOfNearPlaneColorMatrix(MatrixPtr value);  // null: ArgumentNullException("value")
    const MatrixPtr& NearPlaneColorMatrix() const { return m_nearPlaneColorMatrix; }
    void SetNearPlaneColorMatrix(MatrixPtr value);
    const MatrixPtr& FarPlaneColorMatrix() const { return m_farPlaneColorMatrix; }
    void SetFarPlaneColorMatrix(MatrixPtr value);

    double NearPlane() const { return m_nearPlane; }
    void SetNearPlane(double value);  // above FarPlane: ArgumentOutOfRangeException("value")
    double FarPlane() const { return m_farPlane; }
    void SetFarPlane(double value);   // below NearPlane: ArgumentOutOfRangeException("value")
    double AttenuationPitch() const { return m_attenuationPitch; }
    void SetAttenuationPitch(double value);  // <= 0: ArgumentOutOfRangeException("value")

    // The matrix for a distance. Before the near plane and from the far plane on, the stored
    // matrices themselves are returned; in between a new interpolated one.
    MatrixPtr GetColorAdjustmentMatrix(double distanceToCamera) const;

    // All 25 elements equal.
    static bool IsSameColorMatrix(const Toolkit::ColorMatrix& matrix1, const Toolkit::ColorMatrix& matrix2);

private:
    MatrixPtr m_frontOfNearPlaneColorMatrix;
    MatrixPtr m_nearPlaneColorMatrix;
    MatrixPtr m_farPlaneColorMatrix;
    double m_nearPlane = 0.0;
    double m_farPlane = 0.0;
    double m_attenuationPitch = 1.0;
};

}  // namespace CommonControls
