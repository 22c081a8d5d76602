/*
 * Creates the single settings object on the first call to Instance and never deletes it, so it
 * stays usable at exit.
 */
#include "Host/Services/AxisDescriptionWindowSettings.h"

namespace Host {

AxisDescriptionWindowSettings& AxisDescriptionWindowSettings::Instance() {
    static AxisDescriptionWindowSettings* instance = new AxisDescriptionWindowSettings;
    return *instance;
}

}  // namespace Host
