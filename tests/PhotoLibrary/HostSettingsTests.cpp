// The host's settings file: every choice survives a save (in this process and in a new one), each
// bad value falls back to its own default, a failed save keeps the previous file, and the scroll
// speed reaches the grid views through the shared grid-view settings.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <functional>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "ThumbnailTestFiles.h"
#include "ChildProcess.h"
#include "FaultyFileWriter.h"
#include "Host/Services/CommonGridViewSettings.h"
#include "PhotoLibrary/Settings/HostSettings.h"
#include "Host/HostTempDir.h"
#include "Toolkit/Exceptions.h"

using PhotoLibrary::HostSettings;
using Toolkit::Rectangle;

namespace {

using HostTest::ReadBytes;

// Each value differs from its default, and some are edge cases for the file format: a negative
// left edge, and a folder path with non-ASCII text and a comma.
HostSettings NonDefaultSettings() {
    HostSettings s;
    s.SetScrollDuration(750);
    s.SetThumbnailTextInfo(true);
    s.SetPopupPreview(false);
    s.SetLastFolder("/home/user/写真/2024, 夏");
    s.SetRecursiveScan(true);
    s.SetWindowBounds(Rectangle(-100, 40, 1400, 900));
    s.SetWindowMaximized(true);
    s.SetSelectedSkin("ナイト");
    return s;
}

// The probe's output for NonDefaultSettings: one key=value line per setting, booleans as 1/0,
// bounds as four comma-separated numbers, and the warning count last.
const char* const kNonDefaultProbeOutput =
    "scrollDuration=750\n"
    "thumbnailTextInfo=1\n"
    "popupPreview=0\n"
    "lastFolder=/home/user/写真/2024, 夏\n"
    "recursiveScan=1\n"
    "windowBounds=-100,40,1400,900\n"
    "windowMaximized=1\n"
    "selectedSkin=ナイト\n"
    "warnings=0\n";

// Most fields are compared with a freshly built HostSettings. The scroll duration is checked
// against the shared grid-view default instead, so the two defaults must stay equal. The folder,
// bounds and skin must be empty or absent.
void ExpectDefaults(const HostSettings& s) {
    const HostSettings defaults;
    EXPECT_EQ(s.ScrollDuration(), Host::CommonGridViewSettings::DefaultDurationTime);
    EXPECT_EQ(s.ThumbnailTextInfo(), defaults.ThumbnailTextInfo());
    EXPECT_EQ(s.PopupPreview(), defaults.PopupPreview());
    EXPECT_EQ(s.LastFolder(), "");
    EXPECT_EQ(s.RecursiveScan(), defaults.RecursiveScan());
    EXPECT_FALSE(s.WindowBounds().has_value());
    EXPECT_EQ(s.WindowMaximized(), defaults.WindowMaximized());
    EXPECT_EQ(s.SelectedSkin(), "");
}

// The first half checks a save followed by a load in this process. The second half has the probe
// executable read the same file in a separate process, so no in-memory state can hide a bad file.
TEST(HostSettingsTest, ChoicesSurviveSaveInThisAndASecondProcess) {
    HostTest::TempDir dir;
    const auto file = dir / "cc-demo.conf";
    ASSERT_TRUE(NonDefaultSettings().Save(file));

    HostSettings loaded;
    loaded.Load(file);
    EXPECT_TRUE(loaded.Warnings().empty());
    EXPECT_EQ(loaded.ScrollDuration(), 750);
    EXPECT_TRUE(loaded.ThumbnailTextInfo());
    EXPECT_FALSE(loaded.PopupPreview());
    EXPECT_EQ(loaded.LastFolder(), "/home/user/写真/2024, 夏");
    EXPECT_TRUE(loaded.RecursiveScan());
    EXPECT_EQ(loaded.WindowBounds(), Rectangle(-100, 40, 1400, 900));
    EXPECT_TRUE(loaded.WindowMaximized());
    EXPECT_EQ(loaded.SelectedSkin(), "ナイト");

    // With --host, the probe loads the file as host settings and prints every value in a fixed
    // order.
    const auto probe = TestSupport::RunChild({CC_SETTINGS_PROBE, "--host", file.string()});
    EXPECT_EQ(probe.ExitCode, 0);
    EXPECT_EQ(probe.Output, kNonDefaultProbeOutput);
}

// The settings start non-default. Loading a file that does not exist must reset every field, not
// leave old values, and produce no warning.
TEST(HostSettingsTest, LoadResetsEverythingAMissingFileDoesNotSet) {
    HostTest::TempDir dir;
    HostSettings settings = NonDefaultSettings();
    settings.Load(dir / "none.conf");
    ExpectDefaults(settings);
    EXPECT_TRUE(settings.Warnings().empty());
}

// The unreadable bytes reject the whole file, so even the well-formed ScrollDuration=900 is
// dropped. This differs from a single bad value, which costs only its own key.
TEST(HostSettingsTest, ACorruptFileGivesDefaultsAndAWarning) {
    HostTest::TempDir dir;
    const auto file = dir.WriteFile("cc-demo.conf", "[GridView]\nScrollDuration=900\n\x01\x02\xFF garbage\n");
    HostSettings settings;
    settings.Load(file);
    ExpectDefaults(settings);
    EXPECT_EQ(settings.Warnings().size(), 1u);
}

// One bad value costs only itself: the others are read, and the warning names its key.
TEST(HostSettingsTest, EachBadValueFallsBackToItsOwnDefault) {
    // Every key sits on its own line below a section header. That lets the loop below find a key
    // by searching for a newline followed by the key name.
    const std::string good =
        "[GridView]\nScrollDuration=750\nThumbnailTextInfo=true\nPopupPreview=false\n"
        "[Browser]\nLastFolder=/photos\nRecursiveScan=true\n"
        "[Window]\nBounds=@Rect(10 20 800 600)\nMaximized=true\n";
    // Each case names the key it breaks, the text that replaces that key's line, and a check that
    // this one field came back as its default.
    struct Case {
        const char* key;   // section/key whose line is replaced
        const char* line;  // the replacement
        std::function<bool(const HostSettings&)> isDefault;
    };
    // Defaults implied here: scroll duration 300, PopupPreview true, and RecursiveScan, Maximized
    // and Bounds false or absent. The four Bounds cases are three @Rect values that Load rejects
    // and one value not written as @Rect.
    const std::vector<Case> cases = {
        {"GridView/ScrollDuration", "ScrollDuration=-5", [](auto& s) { return s.ScrollDuration() == 300; }},
        {"GridView/ScrollDuration", "ScrollDuration=99999", [](auto& s) { return s.ScrollDuration() == 300; }},
        {"GridView/ScrollDuration", "ScrollDuration=fast", [](auto& s) { return s.ScrollDuration() == 300; }},
        {"GridView/ThumbnailTextInfo", "ThumbnailTextInfo=yes please", [](auto& s) { return s.ThumbnailTextInfo() == PhotoLibrary::HostSettings().ThumbnailTextInfo(); }},
        {"GridView/PopupPreview", "PopupPreview=2", [](auto& s) { return s.PopupPreview(); }},
        {"Browser/LastFolder", "LastFolder=relative/photos", [](auto& s) { return s.LastFolder().empty(); }},
        {"Browser/RecursiveScan", "RecursiveScan=@Rect(1 2 3 4)", [](auto& s) { return !s.RecursiveScan(); }},
        {"Window/Bounds", "Bounds=@Rect(10 20 30 30)", [](auto& s) { return !s.WindowBounds(); }},
        {"Window/Bounds", "Bounds=@Rect(10 20 100000 600)", [](auto& s) { return !s.WindowBounds(); }},
        {"Window/Bounds", "Bounds=@Rect(99999 20 800 600)", [](auto& s) { return !s.WindowBounds(); }},
        {"Window/Bounds", "Bounds=10 20 800 600", [](auto& s) { return !s.WindowBounds(); }},
        {"Window/Maximized", "Maximized=", [](auto& s) { return !s.WindowMaximized(); }},
    };
    HostTest::TempDir dir;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        // Strips the section, for example "GridView/ScrollDuration" becomes "ScrollDuration",
        // which is the key as it appears on its line.
        const std::string name = std::string(c.key).substr(std::string(c.key).find('/') + 1);
        std::string text = good;
        // The +1 skips the newline, so `at` is the first character of the key line. Because the
        // search includes "\n", a key name cannot match inside another line's value.
        const std::size_t at = text.find("\n" + name + "=") + 1;
        // Replaces the line up to, but not including, its newline. For example,
        // "ScrollDuration=750" becomes "ScrollDuration=-5".
        text.replace(at, text.find('\n', at) - at, c.line);
        HostSettings settings;
        settings.Load(dir.WriteFile("cc-demo.conf", text));

        EXPECT_TRUE(c.isDefault(settings));
        // Exactly one warning per bad line; a single failure must not trigger a second warning for
        // a related key.
        ASSERT_EQ(settings.Warnings().size(), 1u);
        // The warning must contain the full "section/key" path, not just the key name.
        EXPECT_NE(settings.Warnings()[0].find(c.key), std::string::npos) << settings.Warnings()[0];
        // Every other value still comes from the file.
        if (name != "ScrollDuration") EXPECT_EQ(settings.ScrollDuration(), 750);
        if (name != "LastFolder") EXPECT_EQ(settings.LastFolder(), "/photos");
        if (name != "Bounds") EXPECT_EQ(settings.WindowBounds(), Rectangle(10, 20, 800, 600));
        if (name != "Maximized") EXPECT_TRUE(settings.WindowMaximized());
        if (name != "PopupPreview") EXPECT_FALSE(settings.PopupPreview());
    }
}

// Each setter throws on a value that Load would reject.
TEST(HostSettingsTest, SettersRejectWhatLoadWouldReject) {
    HostSettings settings;
    EXPECT_THROW(settings.SetScrollDuration(-1), Toolkit::ArgumentOutOfRangeException);
    EXPECT_THROW(settings.SetScrollDuration(HostSettings::MaximumScrollDuration + 1), Toolkit::ArgumentOutOfRangeException);
    EXPECT_THROW(settings.SetLastFolder("photos"), Toolkit::ArgumentException);
    EXPECT_THROW(settings.SetWindowBounds(Rectangle(0, 0, 10, 10)), Toolkit::ArgumentOutOfRangeException);
    // A rejected call must leave the field unchanged. So after four throws, everything is still
    // default.
    ExpectDefaults(settings);
    // nullopt and the empty string are the accepted ways to clear bounds and folder.
    settings.SetWindowBounds(std::nullopt);
    settings.SetLastFolder("");
    EXPECT_FALSE(settings.WindowBounds());
}

// Keys written by another version of the program are carried through a save.
TEST(HostSettingsTest, UnknownKeysAreKept) {
    // Neither the [Future] section nor GridView/Columns is a known key. Only ScrollDuration is
    // changed before saving.
    HostTest::TempDir dir;
    const auto file = dir.WriteFile("cc-demo.conf", "[Future]\nFeature=on\n[GridView]\nScrollDuration=500\nColumns=9\n");
    HostSettings settings;
    settings.Load(file);
    settings.SetScrollDuration(600);
    ASSERT_TRUE(settings.Save(file));
    // With --store, the probe prints the file's raw section/key=value pairs rather than
    // interpreted settings. That makes the kept unknown keys visible.
    const auto probe = TestSupport::RunChild({CC_SETTINGS_PROBE, "--store", file.string()});
    EXPECT_NE(probe.Output.find("Future/Feature=on\n"), std::string::npos) << probe.Output;
    EXPECT_NE(probe.Output.find("GridView/Columns=9\n"), std::string::npos) << probe.Output;
    EXPECT_NE(probe.Output.find("GridView/ScrollDuration=600\n"), std::string::npos) << probe.Output;
}

// What the program did not change goes back to the file exactly as it was read, known keys with
// text this version cannot use included; what it changed is written anew.
TEST(HostSettingsTest, WhatTheProgramDidNotChangeIsWrittenBackAsRead) {
    // linesKept is matched against whole lines of the saved file. probeLines is matched against
    // whole lines of the probe's --host output.
    struct Case {
        const char* name;
        std::string file;
        std::function<void(HostSettings&)> change;
        std::vector<std::string> linesKept;     // exactly these lines stay in the saved file
        std::vector<std::string> probeLines;    // and a second process reads these
    };
    const std::vector<Case> cases = {
        {"unknown key", "[GridView]\nColumns = \"9\" ; by another tool\nScrollDuration=500\n", nullptr,
         {"Columns=\"9\" ; by another tool", "ScrollDuration=500"}, {"scrollDuration=500"}},
        {"unknown group with a list", "[Other.Tool]\nRecent=a.jpg, b.jpg\nSize=@Size(3 4)\n", nullptr,
         {"[Other.Tool]", "Recent=a.jpg, b.jpg", "Size=@Size(3 4)"}, {"scrollDuration=300"}},
        {"known key, unreadable value", "[GridView]\nScrollDuration=fast\nPopupPreview=yes\n[Window]\nBounds=@Size(800 600)\n",
         nullptr, {"ScrollDuration=fast", "PopupPreview=yes", "Bounds=@Size(800 600)"}, {"scrollDuration=300"}},
        {"known key the program changed",
         "[GridView]\nScrollDuration=fast\nPopupPreview=yes\n[Window]\nBounds=@Size(800 600)\n",
         [](HostSettings& s) {
             // Changing a key that held unreadable text replaces that text with the new value,
             // written in the program's own form.
             s.SetScrollDuration(900);
             s.SetPopupPreview(false);
             s.SetWindowBounds(Rectangle(10, 20, 800, 600));
         },
         {"ScrollDuration=900", "PopupPreview=false", "Bounds=@Rect(10 20 800 600)"},
         {"scrollDuration=900", "popupPreview=0", "windowBounds=10,20,800,600", "warnings=0"}},
        {"known key changed to a list written as text", "[Browser]\nLastFolder=/a, /b\n",
         [](HostSettings& s) { s.SetLastFolder("/c, /d"); }, {"LastFolder=\"/c, /d\""}, {"lastFolder=/c, /d"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        HostTest::TempDir dir;
        const auto file = dir.WriteFile("cc-demo.conf", c.file);
        HostSettings settings;
        settings.Load(file);
        if (c.change) c.change(settings);
        ASSERT_TRUE(settings.Save(file));
        // The leading newline lets the first line of the file match the "\n" + line + "\n" pattern
        // used for every other line.
        const std::string saved = "\n" + ReadBytes(file);
        for (const auto& line : c.linesKept) EXPECT_NE(saved.find("\n" + line + "\n"), std::string::npos) << line << "\n" << saved;
        const auto probe = TestSupport::RunChild({CC_SETTINGS_PROBE, "--host", file.string()});
        for (const auto& line : c.probeLines)
            EXPECT_NE(("\n" + probe.Output).find("\n" + line + "\n"), std::string::npos) << line << "\n" << probe.Output;
    }
}

// A file that could not be read as settings is kept as a backup, not overwritten at exit.
TEST(HostSettingsTest, ADamagedFileIsKeptBesideTheNewOne) {
    HostTest::TempDir dir;
    const std::string garbage = "\x7f\x45LF not settings\n[[[\n";
    const auto file = dir.WriteFile("cc-demo.conf", garbage);
    HostSettings settings;
    settings.Load(file);
    // The warning shows that Load recognised the damage; this is what triggers the backup on save.
    ASSERT_FALSE(settings.Warnings().empty());
    ASSERT_TRUE(settings.Save(file));
    std::vector<std::string> backups;
    for (const auto& e : std::filesystem::directory_iterator(dir.Path()))
        if (e.path().filename().string().rfind("cc-demo.conf.bak-", 0) == 0) backups.push_back(e.path().string());
    ASSERT_EQ(backups.size(), 1u);
    // Exactly one backup, byte-for-byte the original contents.
    EXPECT_EQ(ReadBytes(backups[0]), garbage);
    const auto probe = TestSupport::RunChild({CC_SETTINGS_PROBE, "--host", file.string()});
    // The newly written file loads cleanly.
    EXPECT_NE(probe.Output.find("warnings=0\n"), std::string::npos) << probe.Output;
}

// The first save creates the baseline file. The second, made through a writer that runs out of
// space, must fail without touching it.
TEST(HostSettingsTest, AFullDiskKeepsThePreviousSettings) {
    HostTest::TempDir dir;
    const auto file = dir / "cc-demo.conf";
    ASSERT_TRUE(NonDefaultSettings().Save(file));
    const std::string before = ReadBytes(file);

    HostSettings changed = NonDefaultSettings();
    changed.SetScrollDuration(100);
    changed.SetLastFolder("/elsewhere");
    TestSupport::FaultyFileWriter writer;
    // Forty bytes is far less than the full settings text, so the write fails partway through.
    writer.DiskSpace = 40;
    const Toolkit::SaveResult result = changed.Save(file, writer);

    EXPECT_FALSE(result);
    // The result message must carry the system's text for ENOSPC so the user sees the cause.
    EXPECT_NE(result.Message.find(std::strerror(ENOSPC)), std::string::npos) << result.Message;
    EXPECT_EQ(ReadBytes(file), before);
    std::vector<std::string> entries;
    for (const auto& e : std::filesystem::directory_iterator(dir.Path())) entries.push_back(e.path().filename().string());
    // The file must be unchanged, and no temporary or partial file may be left beside it.
    EXPECT_EQ(entries, std::vector<std::string>{"cc-demo.conf"});
    const auto probe = TestSupport::RunChild({CC_SETTINGS_PROBE, "--host", file.string()});
    EXPECT_EQ(probe.Output, kNonDefaultProbeOutput);
}

TEST(HostSettingsTest, DefaultPathIsInTheUsersConfigFolder) {
    // The value is copied because setenv may overwrite the string that getenv returned.
    const char* old = std::getenv("XDG_CONFIG_HOME");
    const std::string saved = old ? old : "";
    ::setenv("XDG_CONFIG_HOME", "/tmp/xdg-test", 1);
    EXPECT_EQ(HostSettings::DefaultPath(), std::filesystem::path("/tmp/xdg-test/CommonControls/cc-demo.conf"));
    // Restores the variable, or removes it if it was never set, so later tests see the original
    // environment.
    if (old) ::setenv("XDG_CONFIG_HOME", saved.c_str(), 1);
    else ::unsetenv("XDG_CONFIG_HOME");
}

// The shared grid-view settings carry the scroll speed to every grid view; the host settings give
// it to them and follow changes made elsewhere (a settings dialog saving them).
class ScrollDurationBridgeTest : public ::testing::Test {
protected:
    // The shared settings are a single process-wide instance, so each test restores the duration
    // it found.
    void SetUp() override { saved = shared.CurrentDurationTime(); }
    void TearDown() override { shared.SetCurrentDurationTime(saved); }
    Host::CommonGridViewSettings& shared = Host::CommonGridViewSettings::Instance();
    int saved = 0;
};

TEST_F(ScrollDurationBridgeTest, ApplyingSetsTheDurationAndNotifiesTheGridViews) {
    int durationSeenBySaving = -1;
    auto listener = shared.SettingsSaving.Subscribe(
        [&](Toolkit::Object*, Toolkit::EventArgs&) { durationSeenBySaving = shared.CurrentDurationTime(); });
    HostSettings settings;
    settings.SetScrollDuration(1234);
    settings.ApplyScrollDuration(shared);
    EXPECT_EQ(shared.CurrentDurationTime(), 1234);
    // Seeing 1234 inside the event proves ApplyScrollDuration sets the value before raising the
    // event.
    EXPECT_EQ(durationSeenBySaving, 1234);
}

TEST_F(ScrollDurationBridgeTest, TrackingFollowsSavesWithinRangeUntilTheSubscriptionEnds) {
    HostSettings settings;
    {
        auto tracking = settings.TrackScrollDuration(shared);
        shared.SetCurrentDurationTime(800);
        // Setting the shared value alone does not reach the host settings; only Save does.
        EXPECT_EQ(settings.ScrollDuration(), 300) << "copied before the settings were saved";
        shared.Save();
        EXPECT_EQ(settings.ScrollDuration(), 800);
        shared.SetCurrentDurationTime(HostSettings::MaximumScrollDuration + 1);
        shared.Save();
        // A saved value above MaximumScrollDuration is ignored, so the last accepted value, 800,
        // stays.
        EXPECT_EQ(settings.ScrollDuration(), 800);
    }
    shared.SetCurrentDurationTime(900);
    shared.Save();
    // The subscription ended with its scope, so the save of 900 is no longer followed.
    EXPECT_EQ(settings.ScrollDuration(), 800);
}

}  // namespace
