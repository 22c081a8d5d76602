/*
 * Checks how ViewLight turns a distance into a colour matrix, and how its setters guard their
 * values. A default light and the two lights from GridView3DSettings are asked for matrices at
 * chosen distances. One configured light shows the stepped blend between the near-plane and
 * far-plane matrices. The plane, pitch and matrix setters are shown to throw on bad input and to
 * leave the earlier value in place when they do. IsSameColorMatrix serves as the
 * element-by-element comparison.
 */
#include <gtest/gtest.h>

#include "CommonControls/GridView3D/GridView3DSettings.h"
#include "CommonControls/GridView3D/ViewLight.h"
#include "Toolkit/Exceptions.h"

using CommonControls::GridView3DSettings;
using CommonControls::ViewLight;
using Toolkit::ColorMatrix;

namespace {

// Halves only the red, green and blue diagonal entries of a default ColorMatrix. The tests use it
// as the far-plane matrix and as the expected far result.
std::shared_ptr<ColorMatrix> HalfBrightness() {
    auto m = std::make_shared<ColorMatrix>();
    for (int i = 0; i < 3; ++i) (*m)(i, i) = 0.5f;
    return m;
}

}  // namespace

TEST(ViewLight, DefaultLightAnswersFarMatrixFromZeroOnAndFrontMatrixBefore) {
    ViewLight light;
    // With the default planes, the far-plane matrix comes back already at distance zero. Only a
    // negative distance, as at -0.5 below, gets the front-of-near-plane matrix.
    for (double d : {0.0, 1.0, 5000.0}) {
        SCOPED_TRACE(d);
        EXPECT_EQ(light.GetColorAdjustmentMatrix(d), light.FarPlaneColorMatrix());
    }
    EXPECT_EQ(light.GetColorAdjustmentMatrix(-0.5), light.FrontOfNearPlaneColorMatrix());
}

TEST(ViewLight, SettingsLightsAreIdentityBefore2400AndHalfBrightnessFrom2400) {
    GridView3DSettings settings;
    // Both settings lights switch at 2400. Up to 2399.99 the matrix is identity, and from 2400 on
    // it equals HalfBrightness.
    for (const auto& light : {settings.TableLight(), settings.ItemLight()}) {
        EXPECT_TRUE(light->GetColorAdjustmentMatrix(0.0)->IsIdentity());
        EXPECT_TRUE(light->GetColorAdjustmentMatrix(2399.99)->IsIdentity());
        auto far = light->GetColorAdjustmentMatrix(2400.0);
        EXPECT_TRUE(ViewLight::IsSameColorMatrix(*far, *HalfBrightness()));
        EXPECT_FLOAT_EQ((*far)(3, 3), 1.0f) << "alpha is untouched";
    }
    // This compares the two light pointers, so TableLight and ItemLight must be separate objects.
    EXPECT_NE(settings.TableLight(), settings.ItemLight()) << "each light owns its matrices";
}

TEST(ViewLight, InterpolatesInWholeSteps) {
    ViewLight light;
    light.SetFarPlane(1000);
    light.SetNearPlane(0);
    light.SetAttenuationPitch(200);
    light.SetFarPlaneColorMatrix(HalfBrightness());

    struct Case { double distance; float diagonal; };
    // Before blending, the distance is rounded down to a multiple of the pitch, 200. So 450
    // becomes 400, which is 0.4 of the way to the far plane, and the diagonal is 1 − 0.4 × 0.5 =
    // 0.8. The distance 999 becomes 800 and gives 0.6, 199 becomes 0 and gives 1.0, and 1000
    // reaches the far plane and gives its 0.5.
    const Case cases[] = {{0, 1.0f}, {199, 1.0f}, {450, 0.8f}, {599, 0.8f}, {999, 0.6f}, {1000, 0.5f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.distance);
        auto m = light.GetColorAdjustmentMatrix(c.distance);
        for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ((*m)(i, i), c.diagonal);
        EXPECT_FLOAT_EQ((*m)(3, 3), 1.0f);
        // An off-diagonal entry stays 0, because neither end matrix sets it.
        EXPECT_FLOAT_EQ((*m)(0, 1), 0.0f);
    }
}

TEST(ViewLight, PlanesKeepTheirOrderAndRejectBadValuesWithoutChange) {
    ViewLight light;
    light.SetFarPlane(100);
    light.SetNearPlane(50);
    // Setting near to 150 would pass the far plane at 100, and setting far to 10 would fall below
    // the near plane at 50. Both calls throw, and both planes keep their values.
    EXPECT_THROW(light.SetNearPlane(150), Toolkit::ArgumentOutOfRangeException);
    EXPECT_THROW(light.SetFarPlane(10), Toolkit::ArgumentOutOfRangeException);
    EXPECT_EQ(light.NearPlane(), 50);
    EXPECT_EQ(light.FarPlane(), 100);

    // Widening goes far plane first.
    light.SetFarPlane(300);
    // Setting near to 200 first would have thrown against the old far plane of 100, so the far
    // plane is widened first.
    light.SetNearPlane(200);
    EXPECT_EQ(light.NearPlane(), 200);

    for (double pitch : {0.0, -1.0}) {
        SCOPED_TRACE(pitch);
        try {
            light.SetAttenuationPitch(pitch);
            FAIL() << "expected a range error";
        } catch (const Toolkit::ArgumentOutOfRangeException& e) {
            EXPECT_EQ(e.ParamName(), "value");
        }
    }
    // The rejected pitches leave the pitch at its default of 1, which this light never changed.
    EXPECT_EQ(light.AttenuationPitch(), 1.0);
}

TEST(ViewLight, NullMatricesAreRejected) {
    ViewLight light;
    auto before = light.NearPlaneColorMatrix();
    // Every matrix setter throws on null, and the stored near-plane pointer stays the same object.
    EXPECT_THROW(light.SetNearPlaneColorMatrix(nullptr), Toolkit::ArgumentNullException);
    EXPECT_THROW(light.SetFarPlaneColorMatrix(nullptr), Toolkit::ArgumentNullException);
    EXPECT_THROW(light.SetFrontOfNearPlaneColorMatrix(nullptr), Toolkit::ArgumentNullException);
    EXPECT_EQ(light.NearPlaneColorMatrix(), before);
}

TEST(ViewLight, SameMatrixComparesEveryElement) {
    ColorMatrix a, b;
    EXPECT_TRUE(ViewLight::IsSameColorMatrix(a, b));
    // A single element off the diagonal is enough to make the matrices differ, so the check covers
    // all elements.
    b(4, 2) = 0.25f;
    EXPECT_FALSE(ViewLight::IsSameColorMatrix(a, b));
}
