#pragma once
// The axis description window's two settings (settings group "AxisDescriptionWindow"), process-wide.
// The host persists them: it fills the instance at start and writes them back on SettingsSaving.
#include "Toolkit/Event.h"
#include "Toolkit/Object.h"

namespace Host {

class AxisDescriptionWindowSettings : public Toolkit::Object {
public:
    static constexpr const char* GroupName = "AxisDescriptionWindow";
    static constexpr int DefaultAutoCloseTime = 10000;

    static AxisDescriptionWindowSettings& Instance();

    // Whether the host shows the window (the user's choice; default true).
    bool ShowAxisDescriptionWindow() const { return m_showAxisDescriptionWindow; }
    void SetShowAxisDescriptionWindow(bool value) { m_showAxisDescriptionWindow = value; }
    // Milliseconds until the window closes itself (default 10000).
    int AutoCloseTime() const { return m_autoCloseTime; }
    void SetAutoCloseTime(int value) { m_autoCloseTime = value; }

    // Raises SettingsSaving; the values stay in memory.
    void Save() { OnSettingsSaving(Toolkit::EventArgs::Empty()); }
    Toolkit::Event<Toolkit::EventArgs> SettingsSaving;

protected:
    virtual void OnSettingsSaving(Toolkit::EventArgs& e) { SettingsSaving.Raise(this, e); }

private:
    AxisDescriptionWindowSettings() = default;
    bool m_showAxisDescriptionWindow = true;
    int m_autoCloseTime = DefaultAutoCloseTime;
};

}  // namespace Host
