#pragma once
// The library's pictures, compiled in from CommonControls/Resources/Images/ (every file there is
// embedded; names are paths relative to that folder, e.g. "StateImages/round_normal.png").
#include "Toolkit/EmbeddedResources.h"

namespace CommonControls::Resources {

const Toolkit::EmbeddedResources& Images();

}  // namespace CommonControls::Resources
