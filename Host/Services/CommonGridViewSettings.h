#pragma once
// The grid views' shared settings (process-wide). Save() raises SettingsSaving first, so that
// listeners can contribute or re-read their values, then keeps the values.
#include "Toolkit/Event.h"
#include "Toolkit/Object.h"

namespace Host {

class CommonGridViewSettings : public Toolkit::Object {
public:
    static constexpr int DefaultDurationTime = 300;

    static CommonGridViewSettings& Instance();

    // Duration of a camera animation, in milliseconds; a negative value throws
    // ArgumentOutOfRangeException("value").
    int CurrentDurationTime() const { return m_currentDurationTime; }
    void SetCurrentDurationTime(int value);

    void Save();
    Toolkit::Event<Toolkit::EventArgs> SettingsSaving;

protected:
    virtual void OnSettingsSaving(Toolkit::EventArgs& e) { SettingsSaving.Raise(this, e); }

private:
    CommonGridViewSettings() = default;
    int m_currentDurationTime = DefaultDurationTime;
};

}  // namespace Host
