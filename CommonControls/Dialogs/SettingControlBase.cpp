/*
 * The destructor disposes the control; construction adds nothing beyond the base.
 */
#include "CommonControls/Dialogs/SettingControlBase.h"

namespace CommonControls {

SettingControlBase::SettingControlBase() = default;

SettingControlBase::~SettingControlBase() { Dispose(); }

}  // namespace CommonControls
