/*
 * Creates the single settings object on first use and never deletes it.
 */
#include "Host/Services/CommonSettings.h"

namespace Host {

CommonSettings& CommonSettings::Instance() {
    static CommonSettings* instance = new CommonSettings;
    return *instance;
}

}  // namespace Host
