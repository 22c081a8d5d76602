// The remembered views of the folders browsed last: they survive the settings file, the list stays
// short and most recent first, and whatever a damaged file says falls back to "no saved view".
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "PhotoLibrary/Settings/FolderViewHistory.h"
#include "PhotoLibrary/Settings/HostSettings.h"
#include "Host/HostTempDir.h"
#include "Toolkit/Exceptions.h"

using PhotoLibrary::FolderViewHistory;
using PhotoLibrary::FolderViewRecord;
using PhotoLibrary::HostSettings;

namespace {

// Record fills every field with a non-ASCII name, a comma in the cursor name and camera values
// whose fractions .5 and .25 are exact in binary, so a round trip through the file must give equal
// records.
FolderViewRecord Record(const std::string& folder, int table = 3) {
    FolderViewRecord r;
    r.Folder = folder;
    r.FrontItem = folder + "/写真 1.jpg";
    r.FrontTable = table;
    r.CameraX = 512.5;
    r.CameraY = -288.25;
    r.CursorItem = folder + "/photo, 2.jpg";
    return r;
}

TEST(FolderViewHistory, ViewsSurviveTheSettingsFileBesideTheOtherSettings) {
    HostTest::TempDir dir;
    HostSettings saved;
    saved.SetRecursiveScan(true);
    saved.FolderViews().Remember(Record("/photos/old"));
    saved.FolderViews().Remember(Record("/photos/new", 7));
    ASSERT_TRUE(saved.Save(dir / "cc-demo.conf"));

    HostSettings loaded;
    loaded.Load(dir / "cc-demo.conf");
    // Google Test streams the message only on failure, so front() is read only when a warning
    // exists.
    EXPECT_TRUE(loaded.Warnings().empty()) << loaded.Warnings().front();
    EXPECT_TRUE(loaded.RecursiveScan());
    ASSERT_EQ(loaded.FolderViews().Records().size(), 2u);
    // The folder remembered last comes first.
    EXPECT_EQ(loaded.FolderViews().Records()[0], Record("/photos/new", 7));
    EXPECT_EQ(loaded.FolderViews().Records()[1], Record("/photos/old"));
}

TEST(FolderViewHistory, KeepsTheMostRecentFoldersOncePerFolder) {
    FolderViewHistory history;
    // Capacity + 1 folders are remembered, so the first one, /f0, is pushed out.
    for (int i = 0; i <= FolderViewHistory::Capacity; ++i) history.Remember(Record("/f" + std::to_string(i)));
    ASSERT_EQ(history.Records().size(), std::size_t(FolderViewHistory::Capacity));
    EXPECT_EQ(history.Records().front().Folder, "/f" + std::to_string(FolderViewHistory::Capacity));
    EXPECT_FALSE(history.Find("/f0")) << "the oldest goes first";

    // /f3 is already held, so the count stays at Capacity while its record moves to the front with
    // table 9.
    history.Remember(Record("/f3", 9));  // again: moves to the front, replacing its older view
    EXPECT_EQ(history.Records().size(), std::size_t(FolderViewHistory::Capacity));
    EXPECT_EQ(history.Records().front(), Record("/f3", 9));
    EXPECT_EQ(history.Find("/f3")->FrontTable, 9);

    // A relative folder is refused with an exception instead of being stored.
    EXPECT_THROW(history.Remember(Record("relative/folder")), Toolkit::ArgumentException);
}

TEST(FolderViewHistory, AFolderIsFoundUnderAnySpellingOfItsPath) {
    HostTest::TempDir dir;
    std::filesystem::create_directories(dir / "photos");
    std::filesystem::create_directory_symlink(dir / "photos", dir / "link");
    FolderViewHistory history;
    history.Remember(Record(FolderViewHistory::KeyOf(dir / "photos")));
    // A trailing slash, a step through .. and a symbolic link must all lead to the key KeyOf gave.
    for (const std::filesystem::path& spelling :
         {dir / "photos", dir / "photos/", dir / "photos/../photos", dir / "link"}) {
        SCOPED_TRACE(spelling.string());
        EXPECT_TRUE(history.Find(spelling));
    }
    EXPECT_FALSE(history.Find(dir / "other"));
}

TEST(FolderViewHistory, ABadEntryInTheFileIsDroppedWholeAndTheOthersKept) {
    struct Case {
        const char* name;
        const char* lines;  // the damaged entry's fields after its folder
    };
    // Each case damages only the second entry; the last one repeats the folder /good of the first
    // entry, and that repeat counts as bad too.
    const Case cases[] = {
        {"relative folder", "Folder=photos\nFrontItem=/p/a.jpg\nFrontTable=1\n"},
        {"relative photo", "Folder=/p\nFrontItem=a.jpg\nFrontTable=1\n"},
        {"no front photo", "Folder=/p\nFrontTable=1\n"},
        {"negative table", "Folder=/p\nFrontItem=/p/a.jpg\nFrontTable=-4\n"},
        {"table not a number", "Folder=/p\nFrontItem=/p/a.jpg\nFrontTable=three\n"},
        {"camera not a number", "Folder=/p\nFrontItem=/p/a.jpg\nFrontTable=1\nCameraX=nan\n"},
        {"camera far away", "Folder=/p\nFrontItem=/p/a.jpg\nFrontTable=1\nCameraY=1e300\n"},
        {"cursor relative", "Folder=/p\nFrontItem=/p/a.jpg\nFrontTable=1\nCursorItem=b.jpg\n"},
        {"same folder twice", "Folder=/good\nFrontItem=/good/x.jpg\nFrontTable=1\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HostTest::TempDir dir;
        {
            std::ofstream out(dir / "cc-demo.conf");
            // The first entry is valid in every case and must survive alone.
            out << "[FolderView1]\nFolder=/good\nFrontItem=/good/a.jpg\nFrontTable=2\nCameraX=10\nCameraY=-20\n"
                   "CursorItem=/good/b.jpg\n\n[FolderView2]\n"
                << c.lines;
        }
        HostSettings settings;
        settings.Load(dir / "cc-demo.conf");
        ASSERT_EQ(settings.FolderViews().Records().size(), 1u);
        EXPECT_EQ(settings.FolderViews().Records()[0].FrontItem, "/good/a.jpg");
        // A dropped entry leaves a warning in the settings.
        EXPECT_FALSE(settings.Warnings().empty());
    }
}

}  // namespace
