// Settings files: values survive a save and a reload in this process, in a second process and in
// Qt's own INI reader; damaged or unreadable files give defaults and a warning, never a crash or a
// hang; a save that fails anywhere (full disk, fsync, close, rename) leaves the old file exactly as
// it was and no temporary file behind, and says so.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QRect>
#include <QSettings>
#include <QString>
#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "ChildProcess.h"
#include "FaultyFileWriter.h"
#include "Toolkit/Exceptions.h"
#include "Toolkit/SettingsStore.h"
#include "Toolkit/StandardPaths.h"

using Toolkit::Rectangle;
using Toolkit::SettingsStore;
namespace fs = std::filesystem;

namespace {

class SettingsStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("cc-settings-" + std::to_string(::getpid()) + "-" + std::to_string(std::random_device{}()));
        fs::create_directories(dir);
        file = dir / "settings.conf";
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }

    static std::string ReadBytes(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    static void WriteBytes(const fs::path& path, const std::string& bytes) {
        std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    }
    std::vector<std::string> FolderEntries() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    fs::path dir;
    fs::path file;
};

// Strings that each break a naive INI writer somewhere: separators, quotes, Qt's '@' type marker,
// escapes, blanks at the ends, control characters (one followed by a hex digit, which Qt's \x
// escape would swallow), and text beyond ASCII and beyond the 16-bit range.
const std::vector<std::pair<std::string, std::string>> kTrickyStrings = {
    {"empty", ""},
    {"plain", "hello world"},
    {"path", "/home/user/写真/2024"},
    {"comma", "a,b,c"},
    {"semicolon", "value ; not a comment"},
    {"hash", "# not a comment"},
    {"equals", "a=b"},
    {"quotes", "say \"hi\" 'there'"},
    {"backslash", "C:\\Users\\photo\\"},
    {"at", "@Rect(1 2 3 4)"},
    {"doubleAt", "@@twice"},
    {"blanks", "  padded  "},
    {"newlines", "line1\nline2\r\n\ttabbed"},
    {"controlThenHex", std::string("\x01") + "abc" + std::string("\x1f") + "9"},
    {"japanese", "フォトブラウザー"},
    {"emoji", "\xF0\x9F\x93\xB7 camera"},
};

TEST_F(SettingsStoreTest, EveryValueSurvivesSaveAndReload) {
    SettingsStore store;
    for (const auto& [key, value] : kTrickyStrings) store.SetString("Strings/" + key, value);
    store.SetInt("Numbers/min", std::numeric_limits<int>::min());
    store.SetInt("Numbers/max", std::numeric_limits<int>::max());
    store.SetDouble("Numbers/tenth", 0.1);
    store.SetDouble("Numbers/huge", -1.5e300);
    store.SetBool("Flags/on", true);
    store.SetBool("Flags/off", false);
    store.SetRectangle("Window/Bounds", Rectangle(-20, 30, 1200, 800));
    store.SetString("rootKey", "at the top");
    store.SetString("Deep/a/b/c", "nested");
    store.SetString("General/x", "a section called General");
    store.SetString("Odd keys/with space%and é/日本", "escaped key");
    ASSERT_TRUE(store.Save(file)) << store.Save(file).Message;

    SettingsStore loaded;
    loaded.Load(file);
    EXPECT_TRUE(loaded.Warnings().empty()) << loaded.Warnings().front();
    EXPECT_EQ(loaded.Keys(), store.Keys());
    for (const auto& [key, value] : kTrickyStrings) {
        SCOPED_TRACE(key);
        EXPECT_EQ(loaded.GetString("Strings/" + key, "<missing>"), value);
    }
    EXPECT_EQ(loaded.GetInt("Numbers/min", 0), std::numeric_limits<int>::min());
    EXPECT_EQ(loaded.GetInt("Numbers/max", 0), std::numeric_limits<int>::max());
    EXPECT_EQ(loaded.GetDouble("Numbers/tenth", 0), 0.1);
    EXPECT_EQ(loaded.GetDouble("Numbers/huge", 0), -1.5e300);
    EXPECT_TRUE(loaded.GetBool("Flags/on", false));
    EXPECT_FALSE(loaded.GetBool("Flags/off", true));
    EXPECT_EQ(loaded.GetRectangle("Window/Bounds", {}), Rectangle(-20, 30, 1200, 800));
    EXPECT_EQ(loaded.GetString("rootKey"), "at the top");
    EXPECT_EQ(loaded.GetString("Deep/a/b/c"), "nested");
    EXPECT_EQ(loaded.GetString("General/x"), "a section called General");
    EXPECT_EQ(loaded.GetString("Odd keys/with space%and é/日本"), "escaped key");
    EXPECT_TRUE(loaded.Warnings().empty());
    // Saving what was loaded writes the same bytes: nothing drifts from one run to the next.
    EXPECT_EQ(loaded.ToText(), store.ToText());
}

// The file is Qt's IniFormat: Qt's reader sees our values, and we read what Qt writes.
TEST_F(SettingsStoreTest, FilesAreInterchangeableWithQSettings) {
    SettingsStore store;
    for (const auto& [key, value] : kTrickyStrings) store.SetString("Strings/" + key, value);
    store.SetInt("Numbers/int", -42);
    store.SetDouble("Numbers/double", 2.5);
    store.SetBool("Numbers/bool", true);
    store.SetRectangle("Window/Bounds", Rectangle(1, -2, 3, 4));
    store.SetString("General/x", "section");
    store.SetString("top", "root");
    ASSERT_TRUE(store.Save(file));
    {
        QSettings qt(QString::fromStdString(file.string()), QSettings::IniFormat);
        ASSERT_EQ(qt.status(), QSettings::NoError);
        for (const auto& [key, value] : kTrickyStrings) {
            SCOPED_TRACE(key);
            const QVariant v = qt.value(QString::fromStdString("Strings/" + key));
            EXPECT_EQ(v.typeId(), QMetaType::QString);
            EXPECT_EQ(v.toString().toStdString(), value);
        }
        EXPECT_EQ(qt.value("Numbers/int").toInt(), -42);
        EXPECT_EQ(qt.value("Numbers/double").toDouble(), 2.5);
        EXPECT_TRUE(qt.value("Numbers/bool").toBool());
        EXPECT_EQ(qt.value("Window/Bounds").toRect(), QRect(1, -2, 3, 4));
        EXPECT_EQ(qt.value("General/x").toString(), "section");
        EXPECT_EQ(qt.value("top").toString(), "root");
    }

    const fs::path qtFile = dir / "written-by-qt.conf";
    {
        QSettings qt(QString::fromStdString(qtFile.string()), QSettings::IniFormat);
        for (const auto& [key, value] : kTrickyStrings) qt.setValue(QString::fromStdString("Strings/" + key), QString::fromStdString(value));
        qt.setValue("Numbers/int", -42);
        qt.setValue("Numbers/double", 2.5);
        qt.setValue("Numbers/bool", true);
        qt.setValue("Window/Bounds", QRect(1, -2, 3, 4));
        qt.setValue("General/x", "section");
        qt.setValue("top", "root");
        qt.sync();
        ASSERT_EQ(qt.status(), QSettings::NoError);
    }
    SettingsStore loaded;
    loaded.Load(qtFile);
    EXPECT_TRUE(loaded.Warnings().empty()) << loaded.Warnings().front();
    for (const auto& [key, value] : kTrickyStrings) {
        SCOPED_TRACE(key);
        EXPECT_EQ(loaded.GetString("Strings/" + key, "<missing>"), value);
    }
    EXPECT_EQ(loaded.GetInt("Numbers/int", 0), -42);
    EXPECT_EQ(loaded.GetDouble("Numbers/double", 0), 2.5);
    EXPECT_TRUE(loaded.GetBool("Numbers/bool", false));
    EXPECT_EQ(loaded.GetRectangle("Window/Bounds", {}), Rectangle(1, -2, 3, 4));
    EXPECT_EQ(loaded.GetString("General/x"), "section");
    EXPECT_EQ(loaded.GetString("top"), "root");
}

TEST_F(SettingsStoreTest, ASecondProcessReadsWhatWasSaved) {
    SettingsStore store;
    store.SetString("Browser/LastFolder", "/home/user/写真");
    store.SetInt("GridView/ScrollDuration", 450);
    store.SetRectangle("Window/Bounds", Rectangle(10, 20, 800, 600));
    ASSERT_TRUE(store.Save(file));
    // A second save of the same length: a reader that trusts a cache keyed on size and time
    // would still see the first.
    store.SetInt("GridView/ScrollDuration", 451);
    ASSERT_TRUE(store.Save(file));

    const auto probe = TestSupport::RunChild({CC_SETTINGS_PROBE, "--store", file.string()});
    EXPECT_EQ(probe.ExitCode, 0);
    EXPECT_EQ(probe.Output,
              "Browser/LastFolder=/home/user/写真\n"
              "GridView/ScrollDuration=451\n"
              "Window/Bounds=rect:10,20,800,600\n"
              "warnings=0\n");
}

TEST_F(SettingsStoreTest, AMissingFileIsAnEmptyStoreWithoutWarning) {
    SettingsStore store;
    store.SetInt("stale", 1);
    store.Load(dir / "never-written.conf");
    EXPECT_TRUE(store.Keys().empty());
    EXPECT_TRUE(store.Warnings().empty());
    EXPECT_EQ(store.GetInt("stale", 7), 7);
}

// Whatever is at the path, Load returns (no crash, no hang on a FIFO) with an empty store and a
// warning. A partly readable damaged file is not trusted in part.
TEST_F(SettingsStoreTest, DamagedOrUnreadableFilesGiveDefaultsAndAWarning) {
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> make;
    };
    auto bytes = [](std::string content) { return [content](const fs::path& p) { WriteBytes(p, content); }; };
    std::string garbage;
    std::mt19937 random(1234);
    for (int i = 0; i < 4096; ++i) garbage += static_cast<char>(random() & 0xFF);
    const std::vector<Case> cases = {
        {"random bytes", bytes(garbage)},
        {"invalid UTF-8", bytes("[General]\nkept=1\nname=\xC3\x28\n")},
        {"NUL byte", bytes(std::string("[General]\nkept=1\nname=a\0b\n", 26))},
        {"unterminated section", bytes("[General]\nkept=1\n[Grid\nx=1\n")},
        {"line without =", bytes("[General]\nkept=1\nthis is not a setting\n")},
        {"unterminated quote", bytes("[General]\nkept=1\nname=\"open\n")},
        {"empty key", bytes("[General]\nkept=1\n=5\n")},
        {"truncated after backslash", bytes("[General]\nkept=1\nname=abc\\")},
        {"a folder", [](const fs::path& p) { fs::create_directory(p); }},
        {"a FIFO", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }},
        {"a dangling link", [this](const fs::path& p) { fs::create_symlink(dir / "gone", p); }},
        {"too large", bytes("[General]\nkept=1\n" + std::string(SettingsStore::MaxFileSize, ';'))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path path = dir / (std::string("case-") + std::to_string(&c - cases.data()));
        c.make(path);
        SettingsStore store;
        store.Load(path);
        EXPECT_TRUE(store.Keys().empty());
        EXPECT_EQ(store.GetInt("kept", -1), -1);
        EXPECT_EQ(store.Warnings().size(), 1u);
    }
}

TEST_F(SettingsStoreTest, UnreadableFileGivesDefaultsAndAWarning) {
    WriteBytes(file, "[General]\nkept=1\n");
    ::chmod(file.c_str(), 0);
    if (::access(file.c_str(), R_OK) == 0) GTEST_SKIP() << "running with privileges that ignore file modes";
    SettingsStore store;
    store.Load(file);
    EXPECT_TRUE(store.Keys().empty());
    EXPECT_EQ(store.Warnings().size(), 1u);
}

// A value of the wrong type falls back to the getter's default with a warning; only that value.
TEST_F(SettingsStoreTest, WrongTypesFallBackPerValue) {
    SettingsStore store;
    ASSERT_TRUE(store.LoadFromText("[General]\n"
                                   "good=12\n"
                                   "word=abc\n"
                                   "fraction=1.5\n"
                                   "overflow=99999999999\n"
                                   "trailing=12px\n"
                                   "nan=nan\n"
                                   "maybe=maybe\n"
                                   "one=1\n"
                                   "brokenRect=@Rect(1 2 x)\n"
                                   "list=a, b\n"
                                   "bytes=@ByteArray(abc)\n"
                                   "rect=@Rect(1 2 3 4)\n"
                                   "comment=kept ; dropped\n"));
    // A list, a byte array and a rectangle that does not parse are not values the store holds:
    // skipped at load, with a warning each; the other keys stay.
    EXPECT_EQ(store.Warnings().size(), 3u);
    EXPECT_FALSE(store.Contains("list"));
    EXPECT_FALSE(store.Contains("bytes"));
    EXPECT_FALSE(store.Contains("brokenRect"));
    store.ClearWarnings();

    struct IntCase {
        const char* key;
        int expected;
        bool warns;
    };
    for (const IntCase& c : {IntCase{"good", 12, false}, IntCase{"word", -1, true}, IntCase{"fraction", -1, true},
                             IntCase{"overflow", -1, true}, IntCase{"trailing", -1, true}, IntCase{"missing", -1, false},
                             IntCase{"rect", -1, true}}) {
        SCOPED_TRACE(c.key);
        store.ClearWarnings();
        EXPECT_EQ(store.GetInt(c.key, -1), c.expected);
        EXPECT_EQ(store.Warnings().size(), c.warns ? 1u : 0u);
    }
    store.ClearWarnings();
    EXPECT_EQ(store.GetDouble("fraction", 0), 1.5);
    EXPECT_EQ(store.GetDouble("nan", 7.0), 7.0);
    EXPECT_FALSE(store.GetBool("maybe", false));
    EXPECT_TRUE(store.GetBool("one", false));
    EXPECT_EQ(store.GetRectangle("brokenRect", Rectangle(9, 9, 9, 9)), Rectangle(9, 9, 9, 9));
    EXPECT_EQ(store.GetString("rect", "default"), "default");
    EXPECT_EQ(store.Warnings().size(), 3u);
    EXPECT_EQ(store.GetRectangle("rect", {}), Rectangle(1, 2, 3, 4));
    EXPECT_EQ(store.GetString("comment"), "kept");
}

// In memory the store answers as it will after a reload: a double is not an int before a save
// any more than after it.
TEST_F(SettingsStoreTest, TypedValuesConvertAsTheirFileText) {
    SettingsStore store;
    store.SetDouble("d", 2.0);
    store.SetDouble("f", 2.5);
    store.SetInt("i", 3);
    store.SetBool("b", true);
    EXPECT_EQ(store.GetInt("d", 0), 2);
    EXPECT_EQ(store.GetInt("f", 0), 0);
    EXPECT_EQ(store.GetString("i"), "3");
    EXPECT_EQ(store.GetString("b"), "true");
    EXPECT_EQ(store.GetInt("b", 0), 0);
    ASSERT_TRUE(store.Save(file));
    SettingsStore loaded;
    loaded.Load(file);
    for (const char* key : {"d", "f", "i", "b"}) {
        SCOPED_TRACE(key);
        EXPECT_EQ(loaded.GetInt(key, 0), store.GetInt(key, 0));
        EXPECT_EQ(loaded.GetString(key), store.GetString(key));
    }
}

TEST_F(SettingsStoreTest, InvalidKeysAndValuesAreRejected) {
    SettingsStore store;
    for (const char* key : {"", "/lead", "trail/", "double//slash", "bad\xFFutf8"}) {
        SCOPED_TRACE(key);
        EXPECT_THROW(store.SetInt(key, 1), Toolkit::ArgumentException);
    }
    EXPECT_THROW(store.SetString("k", "bad\xC3"), Toolkit::ArgumentException);
    EXPECT_THROW(store.SetDouble("k", std::numeric_limits<double>::quiet_NaN()), Toolkit::ArgumentOutOfRangeException);
    EXPECT_THROW(store.SetDouble("k", std::numeric_limits<double>::infinity()), Toolkit::ArgumentOutOfRangeException);
    EXPECT_TRUE(store.Keys().empty());
}

// A save that fails at any step leaves the previous file byte-identical, removes its temporary
// file and says what failed, and a fresh process still reads the previous values.
TEST_F(SettingsStoreTest, AFailedSaveKeepsThePreviousFile) {
    SettingsStore store;
    store.SetString("Browser/LastFolder", "/photos/2023");
    store.SetInt("GridView/ScrollDuration", 300);
    ASSERT_TRUE(store.Save(file));
    const std::string before = ReadBytes(file);

    // The next contents are long enough to need several writes.
    for (int i = 0; i < 4000; ++i) store.SetString("History/item" + std::to_string(i), "/photos/folder/" + std::to_string(i));
    store.SetString("Browser/LastFolder", "/photos/2024");
    const std::size_t size = store.ToText().size();
    ASSERT_GT(size, 64u * 1024u);

    struct Case {
        const char* name;
        std::function<void(TestSupport::FaultyFileWriter&)> setUp;
        const char* inMessage;
    };
    const std::vector<Case> cases = {
        {"disk full at once", [](auto& w) { w.DiskSpace = 0; }, "write"},
        {"disk full mid-way", [size](auto& w) { w.DiskSpace = size / 2; }, "write"},
        {"disk full one byte short", [size](auto& w) { w.DiskSpace = size - 1; }, "write"},
        {"disk full after short writes", [size](auto& w) {
             w.DiskSpace = size - 10;
             w.LargestWrite = 4000;
         }, "write"},
        {"cannot create", [](auto& w) { w.OpenError = EACCES; }, "open"},
        {"fsync fails", [](auto& w) { w.SyncError = EIO; }, "fsync"},
        {"close fails", [](auto& w) { w.CloseError = EDQUOT; }, "close"},
        {"rename fails", [](auto& w) { w.RenameError = EXDEV; }, "rename"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestSupport::FaultyFileWriter writer;
        c.setUp(writer);
        const Toolkit::SaveResult result = store.Save(file, writer);
        EXPECT_FALSE(result.Succeeded);
        EXPECT_NE(result.Message.find(c.inMessage), std::string::npos) << result.Message;
        EXPECT_NE(result.Message.find(file.string()), std::string::npos) << result.Message;
        EXPECT_EQ(ReadBytes(file), before);
        EXPECT_EQ(FolderEntries(), std::vector<std::string>{"settings.conf"});
    }

    const auto probe = TestSupport::RunChild({CC_SETTINGS_PROBE, "--store", file.string()});
    EXPECT_EQ(probe.ExitCode, 0);
    EXPECT_EQ(probe.Output, "Browser/LastFolder=/photos/2023\nGridView/ScrollDuration=300\nwarnings=0\n");
}

// Text the store cannot use (lists, other types, anything another tool wrote) goes back to the
// file as it was read, in its group, until the program sets that key.
TEST_F(SettingsStoreTest, TextItCannotUseIsWrittenBackAsRead) {
    const std::string original =
        "[General]\nname = \"quoted, with comma\" ; a remark\n\n"
        "[Other]\nlist=a, b, c\nbytes=@ByteArray(\\0\\x1)\nsize=@Size(3 4)\n";
    WriteBytes(file, original);
    SettingsStore store;
    store.Load(file);
    EXPECT_FALSE(store.Contains("Other/list"));
    EXPECT_TRUE(store.ContainsEntry("Other/list"));
    store.SetInt("Other/count", 3);
    ASSERT_TRUE(store.Save(file));
    EXPECT_EQ(ReadBytes(file),
              "[General]\nname=\"quoted, with comma\" ; a remark\n\n"
              "[Other]\nbytes=@ByteArray(\\0\\x1)\ncount=3\nlist=a, b, c\nsize=@Size(3 4)\n");

    store.Load(file);
    store.SetString("Other/list", "one");
    store.Remove("Other/size");
    ASSERT_TRUE(store.Save(file));
    const auto probe = TestSupport::RunChild({CC_SETTINGS_PROBE, "--store", file.string()});
    EXPECT_NE(probe.Output.find("Other/list=one\n"), std::string::npos) << probe.Output;
    EXPECT_EQ(ReadBytes(file).find("size="), std::string::npos);
    EXPECT_NE(ReadBytes(file).find("bytes=@ByteArray(\\0\\x1)\n"), std::string::npos);
}

// Whatever loads is written back as a fixed point: saving what a saved text loads gives that text
// again, whatever stray blanks and carriage returns the original held.
TEST_F(SettingsStoreTest, SavedTextReadsBackToTheSameText) {
    const std::string cases[] = {
        "a=x\r\r\n",         "a=x \r\n",          "a=x\r \r\n",   "a=x\ry\n",
        "\r[s]\r\nk=1\n",    "k\r=v\n",           "[s]\nk=\"q\r\"\n", "a=1\r\n\r\r\nb=2",
        "[General]\nx\\y=1\n[x]\nz=2\n",          "[%General]\nk=1\n", "a=\t\r\"x\" ; c\r\n",
    };
    for (const std::string& text : cases) {
        SettingsStore first;
        if (!first.LoadFromText(text)) continue;
        const std::string saved = first.ToText();
        SettingsStore second;
        ASSERT_TRUE(second.LoadFromText(saved)) << testing::PrintToString(text);
        EXPECT_EQ(second.Keys(), first.Keys()) << testing::PrintToString(text);
        EXPECT_EQ(second.ToText(), saved) << testing::PrintToString(text);
    }
}

// A damaged file is copied beside itself before the first save replaces it; a later damaged file
// in the same second gets a backup of its own; when the copy cannot be made nothing is replaced.
TEST_F(SettingsStoreTest, ADamagedFileIsBackedUpBeforeItIsReplaced) {
    const std::time_t when = 1700000000;
    std::tm local {};
    ::localtime_r(&when, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    const std::string backup = std::string("settings.conf.bak-") + stamp;

    const std::string garbage1 = "this is [not an ini file\n\x01\x02";
    WriteBytes(file, garbage1);
    SettingsStore store;
    store.Load(file);
    ASSERT_FALSE(store.Warnings().empty());
    store.SetInt("A/b", 1);
    {
        TestSupport::FaultyFileWriter writer;
        writer.OpenError = EACCES;
        const Toolkit::SaveResult refused = store.Save(file, writer, when);
        EXPECT_FALSE(refused);
        EXPECT_NE(refused.Message.find(file.string()), std::string::npos) << refused.Message;
        EXPECT_EQ(ReadBytes(file), garbage1);
        EXPECT_EQ(FolderEntries(), std::vector<std::string>{"settings.conf"});
    }
    ASSERT_TRUE(store.Save(file, Toolkit::FileWriter::Default(), when));
    EXPECT_EQ(ReadBytes(dir / backup), garbage1);
    EXPECT_EQ(ReadBytes(file), "[A]\nb=1\n");
    // The file is ours now: saving again makes no second backup.
    ASSERT_TRUE(store.Save(file, Toolkit::FileWriter::Default(), when + 5));
    EXPECT_EQ(FolderEntries(), (std::vector<std::string>{"settings.conf", backup}));

    const std::string garbage2 = "second = \"unterminated\n";
    WriteBytes(file, garbage2);
    store.Load(file);
    ASSERT_FALSE(store.Warnings().empty());
    ASSERT_TRUE(store.Save(file, Toolkit::FileWriter::Default(), when));
    EXPECT_EQ(ReadBytes(dir / backup), garbage1);
    EXPECT_EQ(ReadBytes(dir / (backup + "-2")), garbage2);
    EXPECT_EQ(FolderEntries(), (std::vector<std::string>{"settings.conf", backup, backup + "-2"}));
}

// Partial writes are legal and must not end or truncate a save.
TEST_F(SettingsStoreTest, ShortWritesAreContinued) {
    SettingsStore store;
    for (int i = 0; i < 50; ++i) store.SetString("Items/item" + std::to_string(i), "value " + std::to_string(i));
    TestSupport::FaultyFileWriter writer;
    writer.LargestWrite = 7;
    ASSERT_TRUE(store.Save(file, writer));
    EXPECT_EQ(ReadBytes(file), store.ToText());
}

TEST_F(SettingsStoreTest, SavingKeepsModeAndLinksAndCreatesTheFolder) {
    // A folder that does not exist yet (the first run).
    SettingsStore store;
    store.SetInt("v", 1);
    const fs::path nested = dir / "config" / "CommonControls" / "app.conf";
    ASSERT_TRUE(store.Save(nested));
    EXPECT_EQ(ReadBytes(nested), store.ToText());

    // A private file stays private.
    ASSERT_TRUE(store.Save(file));
    ::chmod(file.c_str(), 0600);
    store.SetInt("v", 2);
    ASSERT_TRUE(store.Save(file));
    struct stat info {};
    ASSERT_EQ(::stat(file.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    // A settings file linked from elsewhere (a dotfiles folder) stays a link; its target changes.
    const fs::path link = dir / "link.conf";
    fs::create_symlink(file, link);
    store.SetInt("v", 3);
    ASSERT_TRUE(store.Save(link));
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(ReadBytes(file), store.ToText());
}

class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : m_name(name) {
        if (const char* old = std::getenv(name)) m_old = old;
        if (value) ::setenv(name, value, 1);
        else ::unsetenv(name);
    }
    ~ScopedEnv() {
        if (m_old) ::setenv(m_name, m_old->c_str(), 1);
        else ::unsetenv(m_name);
    }

private:
    const char* m_name;
    std::optional<std::string> m_old;
};

TEST(StandardPathsTest, ConfigFolderFollowsTheBaseDirectoryRules) {
    struct Case {
        const char* xdg;
        const char* expected;
    };
    ScopedEnv home("HOME", "/home/tester");
    for (const Case& c : {Case{"/custom/config", "/custom/config/Org/App"}, Case{nullptr, "/home/tester/.config/Org/App"},
                          Case{"", "/home/tester/.config/Org/App"}, Case{"relative/dir", "/home/tester/.config/Org/App"}}) {
        SCOPED_TRACE(c.xdg ? c.xdg : "(unset)");
        ScopedEnv xdg("XDG_CONFIG_HOME", c.xdg);
        EXPECT_EQ(Toolkit::StandardPaths::AppConfigLocation("Org", "App"), fs::path(c.expected));
    }
}

}  // namespace
