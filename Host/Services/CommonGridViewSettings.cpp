#include "Host/Services/CommonGridViewSettings.h"

#include "Toolkit/Exceptions.h"

namespace Host {

CommonGridViewSettings& CommonGridViewSettings::Instance() {
    static CommonGridViewSettings* instance = new CommonGridViewSettings;
    return *instance;
}

void CommonGridViewSettings::SetCurrentDurationTime(int value) {
    if (value < 0) throw Toolkit::ArgumentOutOfRangeException("value");
    m_currentDurationTime = value;
}

void CommonGridViewSettings::Save() { OnSettingsSaving(Toolkit::EventArgs::Empty()); }

}  // namespace Host
