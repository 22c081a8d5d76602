/*
 * Starts with a default settings record and rejects a null replacement, so Settings never returns
 * null.
 */
#include "CommonControls/GridView3D/GridView3DSceneContext.h"

#include "Toolkit/Exceptions.h"

namespace CommonControls {

GridView3DSceneContext::GridView3DSceneContext() : m_settings(std::make_shared<GridView3DSettings>()) {}

void GridView3DSceneContext::SetSettings(std::shared_ptr<GridView3DSettings> value) {
    if (!value) throw Toolkit::ArgumentNullException("value");
    m_settings = std::move(value);
}

}  // namespace CommonControls
