// What a skin may set on the floating panels and their image controls, and the numbers it may not.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "CommonControls/Controls/StateImageButton.h"
#include "CommonControls/Controls/StateImageCheckBox.h"
#include "CommonControls/Controls/StateImageRadioButton.h"
#include "CommonControls/Panels/DepthScrollBar.h"
#include "CommonControls/Panels/PanelSkinProperties.h"
#include "Host/Skins/SkinManager.h"
#include "Host/Skins/SkinPropertyRegistry.h"
#include "Toolkit/PictureBox.h"
#include "support/UniqueTempDir.h"

namespace CommonControls::Panels {
namespace {

// A registry gets the generic control properties first, then the panel ones.
TEST(PanelSkinProperties, TheImageControlsAndThePanelsTakeTheirProperties) {
    Host::SkinPropertyRegistry registry;
    registry.RegisterControlProperties();
    PanelSkinProperties::Register(registry);
    StateImageButton button;
    StateImageCheckBox checkBox;
    StateImageRadioButton radio;
    Toolkit::PictureBox picture;
    DepthScrollBar bar;
    Toolkit::Control plain;
    // Image properties resolve only on the image controls. A plain Control has none, and the
    // button has no checked-state images.
    EXPECT_NE(registry.Find(button, "NormalImage"), nullptr);
    EXPECT_NE(registry.Find(button, "DisabledImage"), nullptr);
    EXPECT_NE(registry.Find(checkBox, "CheckedMouseDownImage"), nullptr);
    EXPECT_NE(registry.Find(radio, "SelectedImage"), nullptr);
    EXPECT_NE(registry.Find(picture, "Image"), nullptr);
    EXPECT_EQ(registry.Find(plain, "NormalImage"), nullptr);
    EXPECT_EQ(registry.Find(button, "CheckedNormalImage"), nullptr);

    struct Case { const char* text; bool valid; int value; };
    // 0 and 1000 are the accepted limits. Negatives, values over 1000, units, empty text and a
    // leading space are all rejected.
    const Case cases[] = {{"20", true, 20}, {"0", true, 0}, {"1000", true, 1000}, {"-1", false, 0},
                          {"1001", false, 0}, {"12px", false, 0}, {"", false, 0}, {" 5", false, 0}};
    for (const char* property : {"HorizontalMargin", "VerticalMargin", "VerticalGap"}) {
        // All three margin and gap properties must be registered for the depth bar.
        const auto* set = registry.Find(bar, property);
        ASSERT_NE(set, nullptr) << property;
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(property) + " " + c.text);
            // Each case's text is wrapped in a SkinValue with an empty second argument.
            const Host::SkinValue value(c.text, {});
            if (c.valid) {
                (*set)(bar, value);
                // The getter is picked by property name so the value just set can be read back.
                const int got = std::string(property) == "HorizontalMargin" ? bar.HorizontalMargin()
                                : std::string(property) == "VerticalMargin" ? bar.VerticalMargin()
                                                                             : bar.VerticalGap();
                EXPECT_EQ(got, c.value);
            } else {
                // Rejected text throws SkinValueException from the setter.
                EXPECT_THROW((*set)(bar, value), Host::SkinValueException);
            }
        }
    }
}

TEST(PanelSkinProperties, ASkinSetsTheDepthBarsMargins) {
    TestSupport::UniqueTempDir dir;
    std::filesystem::create_directories(dir / "a");
    // The skin folder holds a skin.txt naming it and a DepthScrollBar.skin that sets two of the
    // bar's properties.
    std::ofstream(dir / "a" / "skin.txt") << "Name = a\n";
    std::ofstream(dir / "a" / "DepthScrollBar.skin") << "$this.VerticalGap = 20\n$this.VerticalMargin = 12\n";
    Host::SkinManager& skins = Host::SkinManager::Instance();
    // Warning echo is turned off for the load.
    skins.SetEchoWarnings(false);
    skins.LoadSkins({dir.Path()});
    // Only one skin was loaded, so it sits at index zero.
    skins.SetSelectedSkin(skins.Skins()[0]);
    {
        // A bar made after the skin is selected picks up the skin's values when it is built.
        DepthScrollBar bar;
        EXPECT_EQ(bar.VerticalGap(), 20);
        EXPECT_EQ(bar.VerticalMargin(), 12);
    }
    // Loading an empty list drops this skin so later tests do not see it.
    skins.LoadSkins({});
}

}  // namespace
}  // namespace CommonControls::Panels
