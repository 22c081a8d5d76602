// The skin lookup: reading skin folders and resource files, converting values, applying them to
// controls through the property registry, choosing the skin, and surviving broken skins.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "Host/Skins/SkinManager.h"
#include "Host/Skins/SkinPicturePath.h"
#include "Host/Skins/SkinPropertyRegistry.h"
#include "Host/Skins/SkinResourceManager.h"
#include "Host/Skins/SkinTextFile.h"
#include "Toolkit/Bitmap.h"
#include "Toolkit/Exceptions.h"
#include "Toolkit/Form.h"
#include "support/UniqueTempDir.h"

namespace {

namespace fs = std::filesystem;

// The shipped skins are found relative to the test data folder: two levels up, then demo/skins.
const fs::path kShippedSkins = fs::path(CC_TEST_DATA) / ".." / ".." / "demo" / "skins";
// A fixed set of broken skin files, read by SkinCorruptionTest.
const fs::path kBrokenSkin = fs::path(CC_TEST_DATA) / "skins" / "broken";

// Binary mode writes CR LF and BOM bytes exactly as given, and the parent folders are created
// first so that nested skin paths work.
void WriteText(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// Fills a bitmap, 8 by 6 by default, with one colour and saves it, so any pixel can be checked
// against that colour.
void WritePicture(const fs::path& path, Toolkit::Color color, Toolkit::Size size = {8, 6}) {
    fs::create_directories(path.parent_path());
    Toolkit::Bitmap bitmap(size.Width, size.Height);
    for (int y = 0; y < size.Height; ++y)
        for (int x = 0; x < size.Width; ++x) bitmap.SetPixel(x, y, color);
    bitmap.Save(path.string());
}

// Writes skin.txt with the Name line and a resource file named after the window class plus .skin,
// then returns a SkinInfo for the folder.
Host::SkinInfo MakeSkin(const fs::path& folder, const std::string& name, const std::string& windowFile,
                        const std::string& resources) {
    WriteText(folder / "skin.txt", "Name = " + name + "\n");
    WriteText(folder / (windowFile + ".skin"), resources);
    return Host::SkinInfo(name, folder);
}

// A window with one named child, as skinned windows are.
struct SkinnedForm {
    Toolkit::Form form;
    Toolkit::Control* panel = nullptr;
    // The child is named UpperPanel so that keys with that prefix reach it, and its bounds of 1,
    // 2, 30, 40 show whether a Size or Location was applied.
    SkinnedForm() {
        auto child = std::make_unique<Toolkit::Control>();
        child->SetName("UpperPanel");
        child->SetBounds(1, 2, 30, 40);
        // The form owns the child; panel keeps a raw pointer to it.
        panel = &form.Controls().Add(std::move(child));
    }
};

TEST(SkinTextFileTest, KeepsGoodLinesAndWarnsAboutTheRest) {
    struct Case {
        const char* text;
        std::vector<std::pair<std::string, std::string>> entries;
        size_t warnings;
    };
    // Each case gives the text, the expected entries in order and the warning count. Comments and
    // blank lines are skipped and values are trimmed. A UTF-8 BOM and CR LF line ends are
    // accepted. Only the first = splits key from value, and a repeated key keeps the last value
    // while warning once.
    const Case cases[] = {
        {"a.B = 1\n# comment\n\n  c.D=  two words \n", {{"a.B", "1"}, {"c.D", "two words"}}, 0},
        {"\xEF\xBB\xBFx.Y = 1\r\nz.W = 2\r\n", {{"x.Y", "1"}, {"z.W", "2"}}, 0},
        {"no equals sign\nok.K = v", {{"ok.K", "v"}}, 1},
        {"= value without key\n", {}, 1},
        {"a.B = \xC3\x28\nb.C = 1", {{"b.C", "1"}}, 1},                 // invalid UTF-8
        {"a.B = 1\na.B = 2\n", {{"a.B", "2"}}, 1},                     // the last value counts
        {"a.B = x = y", {{"a.B", "x = y"}}, 0},
        {"", {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Host::SkinTextFile file;
        file.Parse(c.text, "test");
        ASSERT_EQ(file.Entries().size(), c.entries.size());
        for (size_t i = 0; i < c.entries.size(); ++i) {
            EXPECT_EQ(file.Entries()[i].Key, c.entries[i].first);
            EXPECT_EQ(file.Entries()[i].Value, c.entries[i].second);
        }
        EXPECT_EQ(file.Warnings().size(), c.warnings);
    }
}

TEST(SkinTextFileTest, EmbeddedNulIsNotText) {
    Host::SkinTextFile file;
    // The explicit length of 17 keeps the NUL inside the string, where a char pointer would end at
    // it. The line holding the NUL is dropped with a warning.
    file.Parse(std::string("a.B = x\0y\nb.C = 1", 17), "test");
    ASSERT_EQ(file.Entries().size(), 1u);
    EXPECT_EQ(file.Entries()[0].Key, "b.C");
    EXPECT_EQ(file.Warnings().size(), 1u);
}

TEST(SkinTextFileTest, RefusesWhatIsNotASmallRegularFile) {
    TestSupport::UniqueTempDir dir;
    // 2000 bytes, against the limit of 1000 passed to Load below.
    WriteText(dir / "big.skin", std::string(2000, 'x'));
    fs::create_directory(dir / "folder.skin");
    // Opening a FIFO for reading with no writer would wait; the link to it must be refused the
    // same way.
    ASSERT_EQ(::mkfifo((dir / "fifo.skin").c_str(), 0600), 0);
    fs::create_symlink(dir / "fifo.skin", dir / "link-to-fifo.skin");
    for (const char* name : {"big.skin", "folder.skin", "fifo.skin", "link-to-fifo.skin", "missing.skin"}) {
        SCOPED_TRACE(name);
        Host::SkinTextFile file;
        // Each refused file gives false and a non-empty Error; missing.skin was never created.
        EXPECT_FALSE(file.Load(dir / name, 1000));  // a FIFO must not block here
        EXPECT_FALSE(file.Error().empty());
    }
}

TEST(SkinValueTest, ConvertsGoodTextAndRejectsBadText) {
    using Host::SkinValue;
    // No skin folder is given, so these values cannot name pictures.
    auto value = [](const char* text) { return SkinValue(text, {}); };
    EXPECT_EQ(value(" 12 , -3 ").AsPoint(), Toolkit::Point(12, -3));
    EXPECT_EQ(value("300, 70").AsSize(), Toolkit::Size(300, 70));
    EXPECT_EQ(value("#102030").AsColor(), Toolkit::Color::FromArgb(255, 0x10, 0x20, 0x30));
    EXPECT_EQ(value("#80102030").AsColor(), Toolkit::Color::FromArgb(0x80, 0x10, 0x20, 0x30));
    // Three numbers are red, green and blue; four put alpha first.
    EXPECT_EQ(value("1, 2, 3").AsColor(), Toolkit::Color::FromArgb(1, 2, 3));
    EXPECT_EQ(value("4, 1, 2, 3").AsColor(), Toolkit::Color::FromArgb(4, 1, 2, 3));
    EXPECT_EQ(value("white").AsColor(), Toolkit::Color::White());
    EXPECT_TRUE(value("True").AsBool());
    EXPECT_FALSE(value("0").AsBool());
    EXPECT_EQ(value("Stretch").AsImageLayout(), Toolkit::ImageLayout::Stretch);
    const Toolkit::Font font = value("MS UI Gothic, 12, Bold").AsFont();
    EXPECT_EQ(font.Name(), "MS UI Gothic");
    EXPECT_FLOAT_EQ(font.Size(), 12.0f);
    EXPECT_TRUE(font.Bold());

    struct Bad {
        const char* text;
        const char* as;
    };
    // Each text must throw for its conversion. The cases cover wrong part counts, words where
    // numbers belong, numbers out of range such as 20000 for a point or 9000 for a size, negative
    // or fractional sizes, short or non-hex colours, channels above 255, unknown words, and fonts
    // with a zero, NaN, huge or unknown style part. A picture name also fails, since there is no
    // folder.
    const Bad bad[] = {
        {"12", "point"},         {"1, 2, 3", "point"},     {"x, 2", "point"},      {"99999999999, 1", "point"},
        {"20000, 1", "point"},   {"-1, 5", "size"},        {"9000, 10", "size"},   {"5", "size"},
        {"1.5, 2", "size"},
        {"#12345", "color"},     {"#GGHHII", "color"},     {"256, 0, 0", "color"}, {"no colour", "color"},
        {"yes", "bool"},         {"", "bool"},             {"Sideways", "layout"}, {"Gothic", "font"},
        {"Gothic, 0", "font"},   {"Gothic, nan", "font"},  {"Gothic, 1e30", "font"}, {"Gothic, 9, Wavy", "font"},
        {"picture.png", "picture"},
    };
    for (const Bad& b : bad) {
        SCOPED_TRACE(std::string(b.as) + ": " + b.text);
        const SkinValue v(b.text, {});
        const std::string as = b.as;
        // Dispatches on the target type, so that every conversion goes through the same throw
        // check.
        auto convert = [&] {
            if (as == "point") v.AsPoint();
            else if (as == "size") v.AsSize();
            else if (as == "color") v.AsColor();
            else if (as == "bool") v.AsBool();
            else if (as == "layout") v.AsImageLayout();
            else if (as == "font") v.AsFont();
            else v.AsPicture();
        };
        EXPECT_THROW(convert(), Host::SkinValueException);
    }
}

TEST(SkinPicturePathTest, OnlyFilesInsideTheSkinFolder) {
    TestSupport::UniqueTempDir dir;
    const fs::path skin = dir / "skin";
    WritePicture(skin / "art" / "ok.png", Toolkit::Color::Red());
    WritePicture(dir / "secret.png", Toolkit::Color::Blue());
    // escape.png links out of the skin, inside.png links within it, and up links to the parent
    // folder, so the result depends on where each link really leads.
    fs::create_symlink(dir / "secret.png", skin / "escape.png");
    fs::create_symlink(skin / "art" / "ok.png", skin / "inside.png");
    fs::create_directory_symlink(dir.Path(), skin / "up");
    struct Case {
        std::string name;
        bool allowed;
    };
    // Only a relative, forward-slash path without .. that ends at a regular file inside the folder
    // is allowed. Backslashes, absolute paths, folders, missing files and the empty name are
    // refused.
    const Case cases[] = {
        {"art/ok.png", true},
        {"./art/ok.png", true},
        {"inside.png", true},                       // a link that stays inside
        {"../secret.png", false},
        {"art/../../secret.png", false},
        {"art/../art/ok.png", false},               // no ".." at all, even when it would stay inside
        {(dir / "secret.png").string(), false},     // absolute
        {"escape.png", false},                      // a link out of the folder
        {"up/secret.png", false},                   // through a linked folder
        {"art\\ok.png", false},
        {"art", false},                             // a folder
        {"missing.png", false},
        {"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        const auto resolved = Host::SkinPicturePath::Resolve(skin, c.name, &error);
        // On refusal the error explains why, and it is printed if the expectation fails.
        EXPECT_EQ(resolved.has_value(), c.allowed) << error;
        if (!c.allowed) {
            EXPECT_FALSE(error.empty());
            // SkinValue::AsPicture applies the same check and throws for every refused name.
            EXPECT_THROW(Host::SkinValue(c.name, skin).AsPicture(), Host::SkinValueException);
        }
    }
    EXPECT_EQ(Host::SkinValue("art/ok.png", skin).AsPicture()->GetPixel(0, 0), Toolkit::Color::Red());
}

TEST(SkinResourceManagerTest, AppliesTheObjectsKeysInFileOrderAndLeavesTheRest) {
    TestSupport::UniqueTempDir dir;
    WritePicture(dir / "a" / "back.png", Toolkit::Color::Green());
    // Keys are an object name, a dot and a property; $this names the form itself.
    const Host::SkinInfo skin = MakeSkin(dir / "a", "A", "TestWindow",
                                         "UpperPanel.Size = 50, 60\n"
                                         "UpperPanel.Location = 5, 6\n"
                                         "UpperPanel.BackColor = #112233\n"
                                         "$this.BackgroundImage = back.png\n"
                                         "$this.Text = スキン\n"
                                         "UpperPanelX.Size = 1, 1\n");  // another object: untouched
    SkinnedForm w;
    w.panel->SetForeColor(Toolkit::Color::Yellow());
    Host::SkinResourceManager resources("TestWindow", skin);
    ASSERT_TRUE(resources.HasResources());
    // Only keys whose prefix matches the given name exactly are applied, so UpperPanelX is left
    // alone.
    resources.ApplyResources(*w.panel, "UpperPanel");
    resources.ApplyResources(w.form, "$this");
    // Size and then Location, in file order, give bounds of 5, 6, 50, 60.
    EXPECT_EQ(w.panel->Bounds(), Toolkit::Rectangle(5, 6, 50, 60));
    EXPECT_EQ(w.panel->BackColor(), Toolkit::Color::FromArgb(0x11, 0x22, 0x33));
    EXPECT_EQ(w.panel->ForeColor(), Toolkit::Color::Yellow());  // no key: kept
    ASSERT_TRUE(w.form.BackgroundImage());
    EXPECT_EQ(w.form.BackgroundImage()->GetPixel(1, 1), Toolkit::Color::Green());
    EXPECT_EQ(w.form.Text(), "スキン");
    EXPECT_TRUE(resources.Warnings().empty());
}

TEST(SkinResourceManagerTest, ASkinWithoutTheClassChangesNothingQuietly) {
    TestSupport::UniqueTempDir dir;
    // The skin has only OtherWindow.skin, so a manager for TestWindow finds no file.
    const Host::SkinInfo skin = MakeSkin(dir / "a", "A", "OtherWindow", "UpperPanel.Size = 50, 60\n");
    SkinnedForm w;
    Host::SkinResourceManager resources("TestWindow", skin);
    resources.ApplyResources(*w.panel, "UpperPanel");
    EXPECT_FALSE(resources.HasResources());
    // The panel keeps its 30 by 40 and no warning is produced.
    EXPECT_EQ(w.panel->Size(), Toolkit::Size(30, 40));
    EXPECT_TRUE(resources.Warnings().empty());
}

// A control type of another layer with a property of its own.
class BadgeControl : public Toolkit::Control {
public:
    // Set only by the BadgeImage handler registered in the test below.
    std::shared_ptr<Toolkit::Bitmap> badge;
    // Set only by the Level handler; stays 0 until a key reaches it.
    int level = 0;
};

TEST(SkinPropertyRegistryTest, OtherTypesRegisterTheirOwnProperties) {
    TestSupport::UniqueTempDir dir;
    WritePicture(dir / "a" / "badge.png", Toolkit::Color::Red());
    const Host::SkinInfo skin = MakeSkin(dir / "a", "A", "W",
                                         "Badge.BadgeImage = badge.png\nBadge.Level = 3\nPlain.BadgeImage = badge.png\n"
                                         "Badge.Size = 9, 9\n");
    Host::SkinPropertyRegistry registry;
    // Registers the base Control properties, such as Size, which BadgeControl inherits.
    registry.RegisterControlProperties();
    registry.Register<BadgeControl>("BadgeImage", [](BadgeControl& c, const Host::SkinValue& v) { c.badge = v.AsPicture(); });
    // AsInt accepts 0 to 5, so the value 3 passes.
    registry.Register<BadgeControl>("Level", [](BadgeControl& c, const Host::SkinValue& v) { c.level = v.AsInt(0, 5); });
    // Registered again: replaces the first.
    registry.Register<BadgeControl>("Level", [](BadgeControl& c, const Host::SkinValue& v) { c.level = 10 * v.AsInt(0, 5); });

    BadgeControl badge;
    Toolkit::Control plain;
    // The registry is passed in, so this manager looks keys up in it.
    Host::SkinResourceManager resources("W", skin, registry);
    resources.ApplyResources(badge, "Badge");
    resources.ApplyResources(plain, "Plain");
    ASSERT_TRUE(badge.badge);
    // The value 3, through the replacing handler, gives 10 × 3 = 30.
    EXPECT_EQ(badge.level, 30);
    EXPECT_EQ(badge.Size(), Toolkit::Size(9, 9));  // the base type's properties still apply
    // A plain control has no such property: skipped with a warning that names the key.
    ASSERT_EQ(resources.Warnings().size(), 1u);
    EXPECT_NE(resources.Warnings()[0].find("Plain.BadgeImage"), std::string::npos);
    // An empty property name is rejected.
    EXPECT_THROW(registry.Register<BadgeControl>("", [](BadgeControl&, const Host::SkinValue&) {}), Toolkit::ArgumentException);
}

TEST(SkinManagerTest, FindsSkinsAndFallsBackToTheDefault) {
    TestSupport::UniqueTempDir dir;
    // a-plain is listed before b-night in Skins(). d-noname has no Name line and e-empty has no
    // skin.txt. The Night in second repeats an earlier name and is not added.
    WriteText(dir / "root" / "b-night" / "skin.txt", "Name = Night\n");
    WriteText(dir / "root" / "a-plain" / "skin.txt", "Name = Plain\n");
    WriteText(dir / "root" / "c-std" / "skin.txt", "Name = Standard\nDefault = true\n");
    WriteText(dir / "root" / "d-noname" / "skin.txt", "Colour = red\n");
    fs::create_directories(dir / "root" / "e-empty");
    WriteText(dir / "second" / "x" / "skin.txt", "Name = Night\n");  // a name found before

    Host::SkinManager manager;
    // Warnings are still collected in Warnings(), just not echoed.
    manager.SetEchoWarnings(false);
    int changes = 0;
    auto counting = manager.SelectedSkinChanged.Subscribe([&](Toolkit::Object* sender, Toolkit::EventArgs&) {
        EXPECT_EQ(sender, &manager);
        ++changes;
    });
    manager.LoadSkins({dir / "root", dir / "missing", dir / "second"});
    ASSERT_EQ(manager.Skins().size(), 3u);
    EXPECT_EQ(manager.Skins()[0]->Name(), "Plain");
    EXPECT_EQ(manager.Skins()[1]->Name(), "Night");
    // SkinAssembly is the folder the skin came from: the first Night found, not the one in second.
    EXPECT_EQ(manager.Skins()[1]->SkinAssembly(), dir / "root" / "b-night");
    EXPECT_EQ(manager.Warnings().size(), 2u);  // the two folders without a name
    ASSERT_TRUE(manager.SelectedSkin());
    // Default = true selects Standard once loading ends, which raises one change event.
    EXPECT_EQ(manager.SelectedSkin()->Name(), "Standard");
    EXPECT_EQ(changes, 1);

    EXPECT_TRUE(manager.SelectSkinByName("Night"));
    EXPECT_EQ(manager.SelectedSkin()->Name(), "Night");
    EXPECT_EQ(changes, 2);
    EXPECT_TRUE(manager.SelectSkinByName("Night"));
    EXPECT_EQ(changes, 2);  // no change, no event
    // A saved choice that is no longer installed.
    EXPECT_FALSE(manager.SelectSkinByName("Retired"));
    // An unknown name returns false and falls back to the default skin, and that counts as a
    // change.
    EXPECT_EQ(manager.SelectedSkin()->Name(), "Standard");
    EXPECT_EQ(changes, 3);

    // Standard is the last of three, so the next skin wraps to Plain.
    EXPECT_EQ(manager.NextSkin()->Name(), "Plain");  // wraps after the last
    manager.SetSelectedSkin(manager.Skins()[0]);
    EXPECT_EQ(manager.NextSkin()->Name(), "Night");
    EXPECT_THROW(manager.SetSelectedSkin(nullptr), Toolkit::ArgumentNullException);
    // A skin with a known name but another folder is not one of the loaded skins and is refused.
    EXPECT_THROW(manager.SetSelectedSkin(std::make_shared<Host::SkinInfo>("Plain", dir / "elsewhere")),
                 Toolkit::ArgumentException);

    // Reloaded: the choice stays when its name is still there.
    manager.SetSelectedSkin(manager.Skins()[1]);
    // Reloading keeps Night selected because a skin of that name is loaded again.
    manager.LoadSkins({dir / "root"});
    EXPECT_EQ(manager.SelectedSkin()->Name(), "Night");
    // With no skins there is neither a selection nor a next skin.
    manager.SetSkins({});
    EXPECT_FALSE(manager.SelectedSkin());
    EXPECT_FALSE(manager.NextSkin());
}

TEST(SkinManagerTest, TheShippedSkinsLoadCleanly) {
    Host::SkinManager manager;
    manager.SetEchoWarnings(false);
    manager.LoadSkins({kShippedSkins});
    // Two shipped skins, with スタンダード selected as the default.
    ASSERT_EQ(manager.Skins().size(), 2u);
    EXPECT_EQ(manager.SelectedSkin()->Name(), "スタンダード");
    std::vector<std::shared_ptr<Toolkit::Bitmap>> banners;
    for (const Host::SkinInfoPtr& skin : manager.Skins()) {
        SCOPED_TRACE(skin->Name());
        SkinnedForm w;
        auto banner = std::make_unique<Toolkit::Control>();
        banner->SetName("TitlePanel");
        Toolkit::Control& title = w.form.Controls().Add(std::move(banner));
        Host::SkinResourceManager resources("BrowserWindow", *skin);
        ASSERT_TRUE(resources.HasResources());
        resources.ApplyResources(title, "TitlePanel");
        resources.ApplyResources(w.form, "$this");
        // On failure the first warning is printed.
        EXPECT_TRUE(resources.Warnings().empty()) << resources.Warnings().front();
        ASSERT_TRUE(title.BackgroundImage());
        banners.push_back(title.BackgroundImage());
    }
    // Two looks, not one picture twice.
    EXPECT_NE(banners[0]->GetPixel(5, 5), banners[1]->GetPixel(5, 5));
}

// Applies every key of a skin's BrowserWindow file to a form like the browser's; must not throw.
std::vector<std::string> ApplyBrowserSkin(const Host::SkinInfo& skin) {
    // Applies the title, upper, lower and side panels and then the form, gathering every warning
    // in one list; LowerPanel and SidePanel are added only so their keys have a target.
    SkinnedForm w;
    auto banner = std::make_unique<Toolkit::Control>();
    banner->SetName("TitlePanel");
    Toolkit::Control& title = w.form.Controls().Add(std::move(banner));
    Host::SkinResourceManager resources("BrowserWindow", skin);
    resources.ApplyResources(title, "TitlePanel");
    resources.ApplyResources(*w.panel, "UpperPanel");
    for (const char* name : {"LowerPanel", "SidePanel"}) {
        auto other = std::make_unique<Toolkit::Control>();
        other->SetName(name);
        resources.ApplyResources(w.form.Controls().Add(std::move(other)), name);
    }
    // $this is applied last, after all the child panels.
    resources.ApplyResources(w.form, "$this");
    return resources.Warnings();
}

TEST(SkinCorruptionTest, TheFixedCorpusGivesWarningsNotCrashes) {
    const Host::SkinInfo skin("Broken", kBrokenSkin);
    const std::vector<std::string> warnings = ApplyBrowserSkin(skin);
    // Every broken line of the corpus is reported, each naming its key or line.
    for (const char* expected : {"passwd", "UpperPanel.Size", "$this.BackColor", ":4:", "truncated.png", "bomb.png",
                                 "notapicture.png", "hostname", "TitlePanel.NoSuchProperty", "UpperPanel.Font",
                                 "UpperPanel.Location", "UpperPanel.Visible", "TitlePanel.ForeColor", "TitlePanel.BackColor",
                                 ":16:", ":17:", ":18:"}) {
        // Each expected fragment, whether a key, a file name or a :line: marker, must appear in at
        // least one warning.
        const bool found = std::any_of(warnings.begin(), warnings.end(),
                                       [&](const std::string& w) { return w.find(expected) != std::string::npos; });
        EXPECT_TRUE(found) << "no warning mentions " << expected;
    }
}

TEST(SkinCorruptionTest, RandomMutationsOfAGoodFileGiveWarningsNotCrashes) {
    TestSupport::UniqueTempDir dir;
    // Starts from the night skin's BrowserWindow file and its banner picture.
    const fs::path good = kShippedSkins / "night";
    std::ifstream in(good / "BrowserWindow.skin", std::ios::binary);
    const std::string original((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_FALSE(original.empty());
    const fs::path folder = dir / "mutant";
    fs::create_directories(folder);
    fs::copy_file(good / "banner.png", folder / "banner.png");
    std::ifstream pictureIn(good / "banner.png", std::ios::binary);
    const std::string picture((std::istreambuf_iterator<char>(pictureIn)), std::istreambuf_iterator<char>());

    // Characters that matter to the parser or to UTF-8, used as replacement bytes.
    const char interesting[] = {'=', '.', ',', '#', '\n', '\0', '/', '\xff', '\xc3', '-', '9', ' '};
    // A fixed seed makes every run mutate the same way, so a failing round can be repeated.
    std::mt19937 random(20241214);
    int warned = 0;
    for (int round = 0; round < 300; ++round) {
        std::string text = original;
        // One to six edits per round.
        const int edits = 1 + int(random() % 6);
        // The loop stops if the edits empty the text, since positions are taken modulo its size.
        for (int e = 0; e < edits && !text.empty(); ++e) {
            const size_t at = random() % text.size();
            // Each edit either replaces a byte with one of the listed characters, erases 1 to 8
            // bytes, inserts a copy of 1 to 12 bytes from elsewhere, or writes a random byte.
            switch (random() % 4) {
                case 0: text[at] = interesting[random() % sizeof interesting]; break;
                case 1: text.erase(at, 1 + random() % 8); break;
                case 2: text.insert(at, text.substr(random() % text.size(), 1 + random() % 12)); break;
                default: text[at] = char(random()); break;
            }
        }
        WriteText(folder / "BrowserWindow.skin", text);
        // Every few rounds the picture is cut short too.
        if (round % 10 == 0) WriteText(folder / "banner.png", picture.substr(0, random() % picture.size()));
        else if (round % 10 == 1) WriteText(folder / "banner.png", picture);
        SCOPED_TRACE("round " + std::to_string(round));
        std::vector<std::string> warnings;
        // Applying must never throw; a throw ends the test at this round.
        ASSERT_NO_THROW(warnings = ApplyBrowserSkin(Host::SkinInfo("Mutant", folder)));
        if (!warnings.empty()) ++warned;
    }
    // More than 50 of the 300 rounds must report at least one warning.
    EXPECT_GT(warned, 50);  // the mutations do break things, and that is reported
}

}  // namespace
