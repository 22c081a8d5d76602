#pragma once
// The grid views' shared settings (process-wide). Save() raises SettingsSaving first, so that
// listeners can contribute or re-read their values, then keeps the values.
#include "Toolkit/Event.h"
#include "Toolkit/Object.h"

namespace Host {

// The depth scroll speed as the user chooses it.
enum class ScrlSpeed { Slow = 0, Standard = 1, Fast = 2 };

class CommonGridViewSettings : public Toolkit::Object {
public:
    static constexpr int DefaultDurationTime = 300;

    static CommonGridViewSettings& Instance();

    // Duration of a camera animation, in milliseconds; a negative value throws
    // ArgumentOutOfRangeException("value").
    int CurrentDurationTime() const { return m_currentDurationTime; }
    void SetCurrentDurationTime(int value);

    // The scroll speed is the animation time seen as one of three choices: setting it sets
    // CurrentDurationTime; reading it gives the choice nearest to the current duration. A value outside
    // the enumeration throws ArgumentOutOfRangeException("value").
    static int DurationOf(ScrlSpeed speed);
    ScrlSpeed ScrollSpeed() const;
    void SetScrollSpeed(ScrlSpeed value);

    void Save();
    Toolkit::Event<Toolkit::EventArgs> SettingsSaving;

protected:
    virtual void OnSettingsSaving(Toolkit::EventArgs& e) { SettingsSaving.Raise(this, e); }

private:
    CommonGridViewSettings() = default;
    int m_currentDurationTime = DefaultDurationTime;
};

}  // namespace Host
