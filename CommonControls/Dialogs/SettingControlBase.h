#pragma once
// The base of setting pages: a control with a tab caption (empty by default) and Save and Cancel
// operations that do nothing here. The page is its own control.
#include <string>

#include "Host/Services/ISettingControl.h"
#include "Toolkit/Control.h"

namespace CommonControls {

class SettingControlBase : public Toolkit::Control, public Host::ISettingControl {
public:
    SettingControlBase();
    ~SettingControlBase() override;
    using Toolkit::Control::Dispose;

    std::string DisplayName() const override { return m_displayName; }
    void SetDisplayName(const std::string& value) { m_displayName = value; }
    Toolkit::Control& Control() override { return *this; }
    virtual void Save() {}
    virtual void Cancel() {}

private:
    std::string m_displayName;
};

}  // namespace CommonControls
