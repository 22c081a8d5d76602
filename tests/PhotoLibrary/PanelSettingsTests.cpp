// The floating panels' choices in the host's settings file: kept across a save and a load, their
// defaults when missing, and a value of the wrong type falls back alone.
#include <gtest/gtest.h>

#include <fstream>

#include "Host/HostTempDir.h"
#include "PhotoLibrary/Settings/HostSettings.h"

namespace {

using PhotoLibrary::HostSettings;

// Each panel value is set away from its default, saved, and read back without warnings.
TEST(PanelSettingsTest, ChoicesSurviveSaveAndLoad) {
    HostTest::TempDir dir;
    const auto file = dir / "cc-demo.conf";
    HostSettings settings;
    settings.SetShowAxisDescriptionWindow(false);
    settings.SetAxisDescriptionAutoCloseTime(2500);
    settings.SetViewDateOnDepthPanel(false);
    ASSERT_TRUE(settings.Save(file));

    HostSettings loaded;
    loaded.Load(file);
    EXPECT_TRUE(loaded.Warnings().empty());
    EXPECT_FALSE(loaded.ShowAxisDescriptionWindow());
    EXPECT_EQ(loaded.AxisDescriptionAutoCloseTime(), 2500);
    EXPECT_FALSE(loaded.ViewDateOnDepthPanel());

    // Loading a missing file resets all three fields to their defaults.
    loaded.Load(dir / "missing.conf");
    EXPECT_TRUE(loaded.ShowAxisDescriptionWindow());
    EXPECT_EQ(loaded.AxisDescriptionAutoCloseTime(), 10000);
    EXPECT_TRUE(loaded.ViewDateOnDepthPanel());
}

TEST(PanelSettingsTest, AWrongValueFallsBackAloneAndIsKeptAsWritten) {
    HostTest::TempDir dir;
    const auto file = dir / "cc-demo.conf";
    {
        std::ofstream out(file);
        out << "[AxisDescriptionWindow]\nShowAxisDescriptionWindow=false\nAutoCloseTime=soon\n"
               "[DepthScrollBar]\nViewDateOnDepthPanel=false\n";
    }
    HostSettings settings;
    settings.Load(file);
    EXPECT_FALSE(settings.Warnings().empty());
    EXPECT_FALSE(settings.ShowAxisDescriptionWindow());
    // Only the unreadable AutoCloseTime falls back to 10000. Its neighbour in the same section and
    // the key in the other section are still read from the file.
    EXPECT_EQ(settings.AxisDescriptionAutoCloseTime(), 10000);
    EXPECT_FALSE(settings.ViewDateOnDepthPanel());

    ASSERT_TRUE(settings.Save(file));
    std::ifstream in(file);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The save writes the unreadable text back unchanged instead of replacing it with the default.
    EXPECT_NE(text.find("AutoCloseTime=soon"), std::string::npos);
}

}  // namespace
