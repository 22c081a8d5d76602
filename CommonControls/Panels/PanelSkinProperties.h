#pragma once
// The skinnable properties of the floating panels and of the image controls they carry: the images
// of StateImageButton, StateImageCheckBox and StateImageRadioButton, the picture of a PictureBox,
// and the depth bar's margins. Registered into the process-wide registry by every panel's
// constructor (RegisterOnce), or into any registry (tests).
namespace Host {
class SkinPropertyRegistry;
}

namespace CommonControls::Panels {

class PanelSkinProperties {
public:
    PanelSkinProperties() = delete;

    static void Register(Host::SkinPropertyRegistry& registry);
    // Into Host::SkinPropertyRegistry::Instance(), once per process.
    static void RegisterOnce();
};

}  // namespace CommonControls::Panels
