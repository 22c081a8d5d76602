#pragma once
// Keeps the screen saver away while a show runs. Inhibit asks once and remembers the answer;
// Release gives back only what Inhibit obtained, so a screen saver the user had switched off stays
// off.
#include <string>

namespace CommonControls {

class IScreenSaverSwitch {
public:
    virtual ~IScreenSaverSwitch() = default;
    // False when inhibition cannot be had (no desktop service); the show runs anyway.
    virtual bool Inhibit(const std::string& reason) = 0;
    virtual void Release() = 0;
};

}  // namespace CommonControls
