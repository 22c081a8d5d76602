#pragma once
// Application-wide choices shared by several windows (process-wide).
#include "Toolkit/Event.h"
#include "Toolkit/Object.h"

namespace Host {

class CommonSettings : public Toolkit::Object {
public:
    static CommonSettings& Instance();

    // Whether the depth scroll bar shows its date column.
    bool ViewDateOnDepthPanel() const { return m_viewDateOnDepthPanel; }
    void SetViewDateOnDepthPanel(bool value) { m_viewDateOnDepthPanel = value; }

    // Raises SettingsSaving; the values stay in memory.
    void Save() { OnSettingsSaving(Toolkit::EventArgs::Empty()); }
    Toolkit::Event<Toolkit::EventArgs> SettingsSaving;

protected:
    virtual void OnSettingsSaving(Toolkit::EventArgs& e) { SettingsSaving.Raise(this, e); }

private:
    CommonSettings() = default;
    bool m_viewDateOnDepthPanel = true;
};

}  // namespace Host
