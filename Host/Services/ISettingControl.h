#pragma once
// One page of settings that a service contributes to the settings dialog: its tab caption and the
// control to show.
#include <string>

namespace Toolkit {
class Control;
}

namespace Host {

class ISettingControl {
public:
    virtual ~ISettingControl() = default;
    virtual std::string DisplayName() const = 0;
    virtual Toolkit::Control& Control() = 0;
};

}  // namespace Host
