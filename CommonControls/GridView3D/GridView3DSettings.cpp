/*
 * Builds a fresh default light for the table and another for the items, so changing one instance's
 * matrices or planes leaves the other unchanged.
 */
#include "CommonControls/GridView3D/GridView3DSettings.h"

namespace CommonControls {

GridView3DSettings::GridView3DSettings() : m_tableLight(CreateDefaultLight()), m_itemLight(CreateDefaultLight()) {}

std::shared_ptr<ViewLight> GridView3DSettings::CreateDefaultLight() {
    auto light = std::make_shared<ViewLight>();
    light->SetAttenuationPitch(200.0);
    // The far plane first: each setter checks the other bound.
    light->SetFarPlane(2400.0);
    for (int i = 0; i < 3; ++i) {
        (*light->FarPlaneColorMatrix())(i, i) = 0.5f;
        (*light->NearPlaneColorMatrix())(i, i) = 0.5f;
    }
    light->SetNearPlane(2400.0);
    return light;
}

}  // namespace CommonControls
