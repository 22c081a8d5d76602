#pragma once
// The settings page of the library itself ("基本"): the grid views' depth scroll speed, whether the
// axis description opens when the view is switched, and the skin. Loads the current values when it
// is made; Save() stores them. Choosing another skin hides the window holding the page before the
// switch (the switch repaints every skinned window); the skin is assigned also when it is unchanged.
#include "CommonControls/Controls/ListComboBox.h"
#include "CommonControls/Dialogs/SettingControlBase.h"
#include "Host/Skins/SkinInfo.h"
#include "Toolkit/CheckBox.h"
#include "Toolkit/Label.h"

namespace Host {
class SkinManager;
class CommonGridViewSettings;
class AxisDescriptionWindowSettings;
}  // namespace Host

namespace CommonControls {

class CommonSettingPage : public SettingControlBase {
public:
    // The settings default to the process-wide instances; none is owned.
    CommonSettingPage();
    CommonSettingPage(Host::CommonGridViewSettings& gridSettings, Host::AxisDescriptionWindowSettings& axisSettings,
                      Host::SkinManager& skins);
    ~CommonSettingPage() override;
    using SettingControlBase::Dispose;

    void Save() override;

    Toolkit::Label* ScrollSpeedLabel = nullptr;
    ListComboBox* ScrollSpeed = nullptr;
    Toolkit::CheckBox* ShowAxisDescriptionCheckBox = nullptr;
    Toolkit::Label* SkinLabel = nullptr;
    ListComboBox* SkinComboBox = nullptr;

private:
    void InitializeComponent();
    void LoadValues();

    Host::CommonGridViewSettings& m_gridSettings;
    Host::AxisDescriptionWindowSettings& m_axisSettings;
    Host::SkinManager& m_skins;
    Host::SkinInfoPtr m_selectedSkin;
};

}  // namespace CommonControls
