/*
 * Helpers shared by the grid view's scene-object tests: the visual-cache metadata key and a point
 * comparison axis by axis.
 */
#pragma once
// Shared pieces of the grid view's scene-object tests.
#include <gtest/gtest.h>

#include <string_view>

#include "Host/Media/InternalMetadataClassNames.h"
#include "Toolkit/Geometry3D.h"

namespace GridViewTest {

inline constexpr std::string_view kVisualCache = Host::InternalMetadataClassNames::GridView3DItemVisualCache;

// Each coordinate is checked on its own within 1e-9, so a wrong axis is reported by itself.
inline void ExpectNear(const Toolkit::Point3D& actual, const Toolkit::Point3D& expected) {
    EXPECT_NEAR(actual.X, expected.X, 1e-9);
    EXPECT_NEAR(actual.Y, expected.Y, 1e-9);
    EXPECT_NEAR(actual.Z, expected.Z, 1e-9);
}

}  // namespace GridViewTest
