/*
 * Stores only the animation duration, and the scroll speed is derived from it. Each speed has a
 * fixed duration (600, 300 and 150 ms with the default of 300), and reading the speed picks the
 * one nearest to the current duration.
 */
#include "Host/Services/CommonGridViewSettings.h"

#include <cstdlib>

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

int CommonGridViewSettings::DurationOf(ScrlSpeed speed) {
    switch (speed) {
    case ScrlSpeed::Slow: return 2 * DefaultDurationTime;
    case ScrlSpeed::Standard: return DefaultDurationTime;
    case ScrlSpeed::Fast: return DefaultDurationTime / 2;
    }
    throw Toolkit::ArgumentOutOfRangeException("value");
}

ScrlSpeed CommonGridViewSettings::ScrollSpeed() const {
    ScrlSpeed best = ScrlSpeed::Standard;
    int bestDistance = -1;
    for (ScrlSpeed s : {ScrlSpeed::Slow, ScrlSpeed::Standard, ScrlSpeed::Fast}) {
        const int distance = std::abs(DurationOf(s) - m_currentDurationTime);
        // Ties go to the earlier choice in the order Slow, Standard, Fast, since only a strictly
        // smaller distance replaces the best. For example, 225 ms is 75 from both 300 and 150, so
        // it reads as Standard.
        if (bestDistance < 0 || distance < bestDistance) {
            best = s;
            bestDistance = distance;
        }
    }
    return best;
}

void CommonGridViewSettings::SetScrollSpeed(ScrlSpeed value) { SetCurrentDurationTime(DurationOf(value)); }

void CommonGridViewSettings::Save() { OnSettingsSaving(Toolkit::EventArgs::Empty()); }

}  // namespace Host
