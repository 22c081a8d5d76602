// Capture dates from EXIF, the folder scanner (synchronous and on its worker thread) and the folder
// library built from what it finds.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <sstream>

#include "LibraryTestSupport.h"
#include "ThumbnailTestFiles.h"
#include "PhotoLibrary/Builders/FolderLibraryBuilder.h"
#include "PhotoLibrary/Builders/FolderScanner.h"
#include "Host/GridModel/HeadlessGridView3D.h"
#include "PhotoLibrary/Media/FileThumbnailSource.h"
#include "PhotoLibrary/Media/PhotoDateReader.h"
#include "Host/HostTempDir.h"
#include "Toolkit/Application.h"
#include "Toolkit/Bitmap.h"
#include "Toolkit/Exceptions.h"

namespace fs = std::filesystem;
using Clock = std::chrono::system_clock;
using PhotoLibrary::FolderScanner;
using PhotoLibrary::PhotoDateReader;
using PhotoLibrary::PhotoDateTag;
using PhotoLibrary::ScannedFile;

namespace {

using HostTest::LocalTime;

using HostTest::ReadBytes;

// The bytes of a small real picture in the format of the extension, made once per format.
const std::string& PictureBytes(const std::string& extension) {
    static std::map<std::string, std::string> made;
    auto& bytes = made[extension];
    if (bytes.empty()) {
        HostTest::TempDir scratch;
        Toolkit::Bitmap bitmap(32, 24);
        for (int y = 0; y < 24; ++y)
            for (int x = 0; x < 32; ++x) bitmap.SetPixel(x, y, Toolkit::Color::FromArgb(255, x * 8, y * 10, 90));
        auto path = scratch / ("picture" + extension);
        bitmap.Save(path.string());
        bytes = ReadBytes(path);
    }
    return bytes;
}

fs::path WritePicture(const HostTest::TempDir& dir, const std::string& name) {
    fs::create_directories((dir / name).parent_path());
    return dir.WriteFile(name, PictureBytes(fs::path(name).extension().string() == ".png" ? ".png" : ".jpg"));
}

fs::path WritePhoto(const HostTest::TempDir& dir, const std::string& name, Clock::time_point taken) {
    auto path = WritePicture(dir, name);
    EXPECT_TRUE(PhotoDateReader::WriteCaptureDate(path, taken)) << name;
    return path;
}

std::string Relative(const fs::path& path, const fs::path& root) { return path.lexically_relative(root).string(); }

std::map<std::string, ScannedFile> ByRelativePath(const std::vector<ScannedFile>& files, const fs::path& root) {
    std::map<std::string, ScannedFile> byPath;
    for (const auto& file : files) byPath[Relative(file.Path, root)] = file;
    return byPath;
}

// Everything one run of a scanner raised.
struct ScanRecord {
    std::vector<std::vector<ScannedFile>> batches;
    std::vector<std::size_t> totals;
    int completions = 0;
    std::size_t completedCount = 0;
    std::vector<PhotoLibrary::FolderScanError> errors;

    explicit ScanRecord(FolderScanner& scanner) {
        scanner.BatchFound += [this](Toolkit::Object*, PhotoLibrary::FolderScanBatchEventArgs& e) {
            batches.push_back(e.Files());
            totals.push_back(e.TotalFound());
        };
        scanner.ScanCompleted += [this](Toolkit::Object*, PhotoLibrary::FolderScanCompletedEventArgs& e) {
            ++completions;
            completedCount = e.FileCount();
            errors = e.Errors();
        };
    }
    std::vector<ScannedFile> Files() const {
        std::vector<ScannedFile> all;
        for (const auto& batch : batches) all.insert(all.end(), batch.begin(), batch.end());
        return all;
    }
};

// Pumps the user-interface thread's queue until the condition holds; false if that never happens
// (a bound so that a broken scanner fails the test instead of hanging it).
template <typename Condition>
bool PumpUntil(Condition done) {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!done()) {
        if (std::chrono::steady_clock::now() > giveUp) return false;
        Toolkit::Application::DoEvents();
    }
    return true;
}

// Options under which batches depend on counts only.
PhotoLibrary::FolderScanOptions CountedBatches(std::size_t first, std::size_t later, bool recursive = true) {
    PhotoLibrary::FolderScanOptions options;
    options.Recursive = recursive;
    options.FirstBatchSize = first;
    options.BatchSize = later;
    options.FirstBatchDelay = options.BatchDelay = std::chrono::hours(24);
    return options;
}

}  // namespace

// --- capture dates -------------------------------------------------------------------------------

TEST(PhotoDateReaderTest, ParsesOnlyRealDatesAndTimes) {
    struct Case {
        const char* text;
        std::optional<Clock::time_point> expected;
    };
    const Case cases[] = {
        {"2023:05:10 14:03:59", LocalTime(2023, 5, 10, 14, 3, 59)},
        {"2024:02:29 00:00:00", LocalTime(2024, 2, 29, 0)},
        {"2023:05:10 14:03:59  ", LocalTime(2023, 5, 10, 14, 3, 59)},
        // What cameras with an unset clock write.
        {"0000:00:00 00:00:00", std::nullopt},
        {"    :  :     :  :  ", std::nullopt},
        {"", std::nullopt},
        // Not on the calendar or the clock.
        {"2023:02:29 12:00:00", std::nullopt},
        {"2023:13:01 12:00:00", std::nullopt},
        {"2023:04:31 12:00:00", std::nullopt},
        {"2023:05:00 12:00:00", std::nullopt},
        {"2023:05:10 24:00:00", std::nullopt},
        {"2023:05:10 12:60:00", std::nullopt},
        // Other shapes.
        {"2023-05-10 14:03:59", std::nullopt},
        {"2023:05:10", std::nullopt},
        {"2023:05:10 14:03:5x", std::nullopt},
        {"2023:05:10T14:03:59", std::nullopt},
        {"+023:05:10 14:03:59", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(PhotoDateReader::ParseDateText(c.text), c.expected);
    }
    // A trailing NUL as exiv2 may hand it over.
    EXPECT_EQ(PhotoDateReader::ParseDateText(std::string_view("2023:05:10 14:03:59\0", 20)), LocalTime(2023, 5, 10, 14, 3, 59));
    EXPECT_EQ(PhotoDateReader::FormatDateText(LocalTime(2021, 1, 2, 3, 4, 5)), "2021:01:02 03:04:05");
}

TEST(PhotoDateReaderTest, TakesTheFirstUsableOfTheThreeTags) {
    struct Case {
        const char* name;
        std::vector<std::pair<PhotoDateTag, std::string>> tags;
        std::optional<Clock::time_point> expected;
    };
    const Case cases[] = {
        {"original only", {{PhotoDateTag::DateTimeOriginal, "2020:01:02 03:04:05"}}, LocalTime(2020, 1, 2, 3, 4, 5)},
        {"digitized only", {{PhotoDateTag::DateTimeDigitized, "2020:01:02 03:04:05"}}, LocalTime(2020, 1, 2, 3, 4, 5)},
        {"image date only", {{PhotoDateTag::ImageDateTime, "2020:01:02 03:04:05"}}, LocalTime(2020, 1, 2, 3, 4, 5)},
        {"original wins",
         {{PhotoDateTag::ImageDateTime, "2022:01:01 00:00:00"},
          {PhotoDateTag::DateTimeDigitized, "2021:01:01 00:00:00"},
          {PhotoDateTag::DateTimeOriginal, "2020:01:01 00:00:00"}},
         LocalTime(2020, 1, 1, 0)},
        {"digitized before image date",
         {{PhotoDateTag::ImageDateTime, "2022:01:01 00:00:00"}, {PhotoDateTag::DateTimeDigitized, "2021:01:01 00:00:00"}},
         LocalTime(2021, 1, 1, 0)},
        {"zero original falls through",
         {{PhotoDateTag::DateTimeOriginal, "0000:00:00 00:00:00"}, {PhotoDateTag::DateTimeDigitized, "2021:06:01 10:00:00"}},
         LocalTime(2021, 6, 1, 10)},
        {"nothing usable", {{PhotoDateTag::DateTimeOriginal, "0000:00:00 00:00:00"}, {PhotoDateTag::ImageDateTime, "garbage"}},
         std::nullopt},
    };
    HostTest::TempDir dir;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto path = WritePicture(dir, std::string(c.name) + ".jpg");
        for (const auto& [tag, text] : c.tags) ASSERT_TRUE(PhotoDateReader::WriteDateText(path, tag, text));
        EXPECT_EQ(PhotoDateReader::ReadCaptureDate(path), c.expected);
    }
    // The writer's own round trip, in a PNG as well.
    auto png = WritePicture(dir, "round.png");
    ASSERT_TRUE(PhotoDateReader::WriteCaptureDate(png, LocalTime(2019, 7, 8, 9, 10, 11)));
    EXPECT_EQ(PhotoDateReader::ReadCaptureDate(png), LocalTime(2019, 7, 8, 9, 10, 11));
}

namespace {

// APP2 segments of filler, `total` bytes in all, as a big colour profile or maker block would be.
std::string FillerSegments(std::size_t total) {
    std::string out;
    while (out.size() < total) {
        const std::size_t payload = 60000;
        out += "\xFF\xE2";
        out += char((payload + 2) >> 8);
        out += char((payload + 2) & 0xFF);
        out += std::string(payload, 'x');
    }
    return out;
}

// A JPEG of noise, larger than the head the date reader looks at.
const std::string& LargeJpegBytes() {
    static std::string bytes;
    if (bytes.empty()) {
        HostTest::TempDir scratch;
        Toolkit::Bitmap bitmap(900, 700);
        std::uint32_t seed = 12345;
        for (int y = 0; y < 700; ++y)
            for (int x = 0; x < 900; ++x) {
                seed = seed * 1664525u + 1013904223u;
                bitmap.SetPixel(x, y, Toolkit::Color::FromArgb(255, seed >> 24, (seed >> 16) & 0xFF, (seed >> 8) & 0xFF));
            }
        auto path = scratch / "large.jpg";
        bitmap.Save(path.string());
        bytes = ReadBytes(path);
    }
    return bytes;
}

}  // namespace

// Only the head of a JPEG is read for its date; whatever the layout, the date must be the one the
// whole file gives.
TEST(PhotoDateReaderTest, DateFromTheHeadEqualsTheDateFromTheWholeFile) {
    HostTest::TempDir dir;
    const auto taken = LocalTime(2018, 3, 4, 5, 6, 7);
    auto dated = [&](const std::string& name, const std::string& bytes) {
        auto path = dir.WriteFile(name, bytes);
        EXPECT_TRUE(PhotoDateReader::WriteCaptureDate(path, taken)) << name;
        return ReadBytes(path);
    };
    const std::string small = dated("small.jpg", PictureBytes(".jpg"));
    const std::string large = dated("large.jpg", LargeJpegBytes());
    ASSERT_GT(large.size(), PhotoDateReader::HeadBytes);
    const std::size_t scan = large.find("\xFF\xDA");
    ASSERT_NE(scan, std::string::npos);
    const std::string filler = FillerSegments(PhotoDateReader::HeadBytes + 10000);

    struct Case {
        const char* name;
        std::string bytes;
        std::optional<Clock::time_point> expected;
    };
    const Case cases[] = {
        {"small file, EXIF at the start", small, taken},
        {"large file, EXIF at the start", large, taken},
        {"EXIF after a big segment", large.substr(0, 2) + filler + large.substr(2), taken},
        {"big segment between EXIF and pixels", large.substr(0, scan) + filler + large.substr(scan), taken},
        {"no EXIF", LargeJpegBytes(), std::nullopt},
        {"cut inside the metadata", (large.substr(0, 2) + filler).substr(0, PhotoDateReader::HeadBytes + 100), std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto path = dir.WriteFile(std::string(c.name) + ".jpg", c.bytes);
        EXPECT_EQ(PhotoDateReader::ReadCaptureDateFromWholeFile(path), c.expected);
        EXPECT_EQ(PhotoDateReader::ReadCaptureDate(path), c.expected);
    }
}

TEST(PhotoDateReaderTest, JpegMetadataEndsAtTheStartOfScan) {
    const std::string jpeg = PictureBytes(".jpg");
    const std::size_t scan = jpeg.find("\xFF\xDA");
    ASSERT_NE(scan, std::string::npos);
    struct Case {
        const char* name;
        std::string bytes;
        std::size_t expected;
    };
    const Case cases[] = {
        {"whole picture", jpeg, scan + 2},
        {"cut just after the scan marker", jpeg.substr(0, scan + 2), scan + 2},
        {"cut inside the segments", jpeg.substr(0, scan - 1), 0},
        {"fill bytes before a marker", jpeg.substr(0, 2) + "\xFF\xFF" + jpeg.substr(2), scan + 4},
        {"not a JPEG", "\x89PNG\r\n\x1A\n and more", 0},
        {"end marker before any scan", std::string("\xFF\xD8\xFF\xD9\0\0", 6), 0},
        {"segment length below two", std::string("\xFF\xD8\xFF\xE1\x00\x01\xFF\xDA", 8), 0},
        {"empty", "", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PhotoDateReader::JpegMetadataEnd(reinterpret_cast<const unsigned char*>(c.bytes.data()), c.bytes.size()),
                  c.expected);
    }
}

TEST(PhotoDateReaderTest, FilesWithoutAUsableDateGiveNothingAndNeverThrow) {
    HostTest::TempDir dir;
    const std::string& jpeg = PictureBytes(".jpg");
    const std::pair<const char*, std::string> files[] = {
        {"plain.jpg", jpeg},                                           // a picture without EXIF
        {"text.jpg", "this is not a picture"},
        {"empty.jpg", ""},
        {"truncated.jpg", jpeg.substr(0, 40)},
        {"garbage-app1.jpg", std::string("\xFF\xD8\xFF\xE1\xFF\xFF" "Exif\0\0II*\0\xFF\xFF\xFF\x7F", 20)},
    };
    for (const auto& [name, bytes] : files) {
        SCOPED_TRACE(name);
        auto path = dir.WriteFile(name, bytes);
        EXPECT_EQ(PhotoDateReader::ReadCaptureDate(path), std::nullopt);
    }
    EXPECT_EQ(PhotoDateReader::ReadCaptureDate(dir / "missing.jpg"), std::nullopt);
    EXPECT_EQ(PhotoDateReader::ReadCaptureDate(dir.Path()), std::nullopt);  // a folder
    // Writing fails cleanly too, and leaves a file it cannot handle as it was.
    EXPECT_FALSE(PhotoDateReader::WriteCaptureDate(dir / "text.jpg", LocalTime(2020, 1, 1)));
    EXPECT_EQ(ReadBytes(dir / "text.jpg"), "this is not a picture");
    EXPECT_FALSE(PhotoDateReader::WriteCaptureDate(dir / "missing.jpg", LocalTime(2020, 1, 1)));
    EXPECT_FALSE(fs::exists(dir / "missing.jpg"));
}

// --- scanning ------------------------------------------------------------------------------------

namespace {

// A photo folder as users have them: EXIF dates that run against the file times, a nested folder,
// hidden things, a file that only pretends to be a picture, links (one looping back to the top).
class PhotoTreeTest : public ::testing::Test {
protected:
    void SetUp() override {
        // File times run the other way round from the capture dates.
        Photo("b.jpg", LocalTime(2023, 5, 2, 9), LocalTime(2024, 3, 1));
        Photo("a.jpg", LocalTime(2023, 5, 10, 14), LocalTime(2024, 2, 1));
        Photo("nested/d.JPG", LocalTime(2022, 12, 31, 23, 30), LocalTime(2024, 4, 1));
        Photo("nested/deeper/e.jpeg", LocalTime(2023, 5, 10, 8), LocalTime(2024, 1, 1));
        HostTest::SetFileTime(WritePicture(dir, "c.png"), LocalTime(2023, 6, 1));  // no EXIF: the file time
        HostTest::SetFileTime(dir.WriteFile("text.jpg", "not a picture"), LocalTime(2023, 5, 2, 18));
        // Skipped quietly.
        Photo(".hidden/f.jpg", LocalTime(2023, 5, 10), LocalTime(2023, 5, 10));
        Photo("nested/.g.jpg", LocalTime(2023, 5, 10), LocalTime(2023, 5, 10));
        dir.WriteFile("notes.txt", "x");
        fs::create_directory(dir / "folder.jpg");
        fs::create_directory_symlink(dir.Path(), dir / "nested" / "loop");
        fs::create_directory_symlink(dir / "nested", dir / "linked-folder.jpg");
        fs::create_symlink(dir / "missing.jpg", dir / "dangling.jpg");
        // A link to a picture is a picture.
        fs::create_symlink(dir / "nested" / "d.JPG", dir / "alias.jpg");
    }
    void Photo(const std::string& name, Clock::time_point taken, Clock::time_point fileTime) {
        HostTest::SetFileTime(WritePhoto(dir, name, taken), fileTime);
    }
    std::vector<ScannedFile> ScanNow(bool recursive) {
        FolderScanner scanner(dir.Path(), CountedBatches(1000, 1000, recursive));
        ScanRecord record(scanner);
        scanner.RunSynchronously();
        EXPECT_EQ(record.completions, 1);
        EXPECT_TRUE(record.errors.empty());
        return record.Files();
    }

    HostTest::TempDir dir;
    Host::HeadlessGridView3D view;
};

std::set<std::string> Keys(const std::map<std::string, ScannedFile>& byPath) {
    std::set<std::string> keys;
    for (const auto& entry : byPath) keys.insert(entry.first);
    return keys;
}

}  // namespace

TEST_F(PhotoTreeTest, FindsThePicturesOfTheTreeWithTheirDates) {
    auto found = ByRelativePath(ScanNow(true), dir.Path());
    EXPECT_EQ(Keys(found), (std::set<std::string>{"a.jpg", "alias.jpg", "b.jpg", "c.png", "nested/d.JPG",
                                                  "nested/deeper/e.jpeg", "text.jpg"}));

    struct Expectation {
        const char* path;
        Clock::time_point date;
        bool fromExif;
    };
    const Expectation expectations[] = {
        {"a.jpg", LocalTime(2023, 5, 10, 14), true},
        {"b.jpg", LocalTime(2023, 5, 2, 9), true},
        {"nested/d.JPG", LocalTime(2022, 12, 31, 23, 30), true},
        {"alias.jpg", LocalTime(2022, 12, 31, 23, 30), true},
        {"c.png", LocalTime(2023, 6, 1), false},
        {"text.jpg", LocalTime(2023, 5, 2, 18), false},
    };
    for (const auto& e : expectations) {
        SCOPED_TRACE(e.path);
        const ScannedFile& file = found.at(e.path);
        EXPECT_EQ(file.Date, e.date);
        EXPECT_EQ(file.DateFromExif, e.fromExif);
        EXPECT_EQ(file.Size, fs::file_size(dir / e.path));
        EXPECT_EQ(file.WriteTime, fs::last_write_time(dir / e.path));
    }

    // Not recursive: the top folder only. Without photo dates: file times everywhere.
    EXPECT_EQ(Keys(ByRelativePath(ScanNow(false), dir.Path())),
              (std::set<std::string>{"a.jpg", "alias.jpg", "b.jpg", "c.png", "text.jpg"}));
    PhotoLibrary::FolderScanOptions noExif = CountedBatches(1000, 1000);
    noExif.ReadPhotoDates = false;
    FolderScanner scanner(dir.Path(), noExif);
    ScanRecord record(scanner);
    scanner.RunSynchronously();
    auto plain = ByRelativePath(record.Files(), dir.Path());
    EXPECT_EQ(plain.at("a.jpg").Date, LocalTime(2024, 2, 1));
    EXPECT_FALSE(plain.at("a.jpg").DateFromExif);
}

TEST_F(PhotoTreeTest, UnreadableFoldersAreReportedAndTheScanGoesOn) {
    // A start folder that does not exist is one error, not an exception.
    {
        FolderScanner scanner(dir / "gone", CountedBatches(10, 10));
        ScanRecord record(scanner);
        scanner.RunSynchronously();
        EXPECT_EQ(record.completions, 1);
        EXPECT_TRUE(record.batches.empty());
        ASSERT_EQ(record.errors.size(), 1u);
        EXPECT_EQ(record.errors[0].Path, dir / "gone");
        EXPECT_FALSE(record.errors[0].Message.empty());
    }

    WritePhoto(dir, "locked/x.jpg", LocalTime(2020, 1, 1));
    ::chmod((dir / "locked").c_str(), 0);
    auto scanAndCheck = [&]() -> bool {
        FolderScanner scanner(dir.Path(), CountedBatches(10, 10));
        ScanRecord record(scanner);
        scanner.RunSynchronously();
        auto found = ByRelativePath(record.Files(), dir.Path());
        return record.completions == 1 && record.errors.size() == 1 && record.errors[0].Path == dir / "locked" &&
               !record.errors[0].Message.empty() && found.count("nested/deeper/e.jpeg") == 1 && found.size() == 7 &&
               record.completedCount == 7;
    };
    if (::access((dir / "locked").c_str(), R_OK) != 0) {
        EXPECT_TRUE(scanAndCheck());
    } else {
        // Root reads any folder: check from a child process that has given up root's rights. Forked
        // here ("fast"), not re-run from the start, so that it scans this test's tree and leaves
        // nothing behind that only root could remove.
        GTEST_FLAG_SET(death_test_style, "fast");
        EXPECT_EXIT(
            {
                if (::setgid(65534) != 0 || ::setuid(65534) != 0) std::_Exit(2);
                std::_Exit(scanAndCheck() ? 0 : 1);
            },
            ::testing::ExitedWithCode(0), "");
    }
    ::chmod((dir / "locked").c_str(), 0700);  // so that the folder can be removed
}

TEST_F(PhotoTreeTest, BatchesGrowAfterTheFirstAndAddUpToTheCompletion) {
    FolderScanner scanner(dir.Path(), CountedBatches(2, 3));
    ScanRecord record(scanner);
    scanner.RunSynchronously();
    std::vector<std::size_t> sizes;
    for (const auto& batch : record.batches) sizes.push_back(batch.size());
    EXPECT_EQ(sizes, (std::vector<std::size_t>{2, 3, 2}));
    EXPECT_EQ(record.totals, (std::vector<std::size_t>{2, 5, 7}));
    EXPECT_EQ(record.completions, 1);
    EXPECT_EQ(record.completedCount, 7u);
    EXPECT_FALSE(scanner.IsScanning());
}

TEST_F(PhotoTreeTest, NothingIsRaisedAfterCancelOrDestructionFromAHandler) {
    // Cancel from the first batch.
    {
        FolderScanner scanner(dir.Path(), CountedBatches(1, 1));
        ScanRecord record(scanner);
        scanner.BatchFound += [&](Toolkit::Object*, PhotoLibrary::FolderScanBatchEventArgs&) {
            EXPECT_TRUE(scanner.IsScanning());
            scanner.Cancel();
        };
        scanner.RunSynchronously();
        EXPECT_EQ(record.batches.size(), 1u);
        EXPECT_EQ(record.completions, 0);
        EXPECT_FALSE(scanner.IsScanning());
    }
    // The scanner destroyed by its own handler: the walk stops without touching it again.
    {
        auto scanner = std::make_unique<FolderScanner>(dir.Path(), CountedBatches(1, 1));
        int batches = 0;
        scanner->BatchFound += [&](Toolkit::Object*, PhotoLibrary::FolderScanBatchEventArgs&) {
            ++batches;
            scanner.reset();
        };
        scanner->RunSynchronously();
        EXPECT_EQ(batches, 1);
    }
    // Disposed: no more runs.
    FolderScanner scanner(dir.Path());
    scanner.Dispose();
    scanner.Dispose();
    EXPECT_THROW(scanner.Start(), Toolkit::ObjectDisposedException);
    EXPECT_THROW(scanner.RunSynchronously(), Toolkit::ObjectDisposedException);
    EXPECT_THROW(FolderScanner(dir.Path(), CountedBatches(0, 1)), Toolkit::ArgumentOutOfRangeException);
}

TEST_F(PhotoTreeTest, WorkerThreadDeliversOnTheUserInterfaceThread) {
    const auto expected = Keys(ByRelativePath(ScanNow(true), dir.Path()));

    FolderScanner scanner(dir.Path(), CountedBatches(1, 2));
    ScanRecord record(scanner);
    bool allOnUiThread = true;
    scanner.BatchFound += [&](Toolkit::Object* sender, PhotoLibrary::FolderScanBatchEventArgs&) {
        allOnUiThread &= Toolkit::Application::IsUiThread();
        EXPECT_EQ(sender, &scanner);
    };
    scanner.Start();
    EXPECT_TRUE(scanner.IsScanning());
    ASSERT_TRUE(PumpUntil([&] { return record.completions > 0; }));
    EXPECT_TRUE(allOnUiThread);
    EXPECT_FALSE(scanner.IsScanning());
    EXPECT_EQ(Keys(ByRelativePath(record.Files(), dir.Path())), expected);
    EXPECT_EQ(record.totals.back(), expected.size());
    EXPECT_EQ(record.completedCount, expected.size());

    // Restarted, then cancelled at once, then restarted again: only the last run is heard from.
    ScanRecord second(scanner);
    scanner.Start();
    scanner.Cancel();
    EXPECT_FALSE(scanner.IsScanning());
    scanner.Start();
    ASSERT_TRUE(PumpUntil([&] { return second.completions > 0; }));
    Toolkit::Application::DoEvents();
    EXPECT_EQ(second.completions, 1);
    EXPECT_EQ(second.Files().size(), expected.size());

    // Destroyed while its batches may still be queued: they go nowhere.
    int late = 0;
    {
        FolderScanner doomed(dir.Path(), CountedBatches(1, 1));
        doomed.BatchFound += [&](Toolkit::Object*, PhotoLibrary::FolderScanBatchEventArgs&) { ++late; };
        doomed.Start();
    }
    FolderScanner marker(dir.Path(), CountedBatches(1000, 1000));  // queued after anything the doomed one posted
    ScanRecord markerRecord(marker);
    marker.Start();
    ASSERT_TRUE(PumpUntil([&] { return markerRecord.completions > 0; }));
    EXPECT_EQ(late, 0);

    // Put behind the thumbnail workers halfway through, it still finds everything.
    FolderScanner background(dir.Path(), CountedBatches(1, 1));
    ScanRecord backgroundRecord(background);
    background.BatchFound += [&](Toolkit::Object*, PhotoLibrary::FolderScanBatchEventArgs&) { background.SetBackground(true); };
    background.Start();
    ASSERT_TRUE(PumpUntil([&] { return backgroundRecord.completions > 0; }));
    EXPECT_TRUE(background.Background());
    EXPECT_EQ(Keys(ByRelativePath(backgroundRecord.Files(), dir.Path())), expected);
}

// --- the library built from a scan --------------------------------------------------------------

namespace {

using HostTest::Descriptions;

using HostTest::TableNames;

std::map<std::string, const Host::MediaObjectBase*> ObjectsByPath(const PhotoLibrary::FolderLibraryBuilder& builder) {
    std::map<std::string, const Host::MediaObjectBase*> objects;
    for (const auto& obj : builder.Objects()) objects[obj->PathText()] = obj.get();
    return objects;
}

}  // namespace

TEST_F(PhotoTreeTest, RecursiveLibraryHasDayTablesInCaptureDateOrder) {
    PhotoLibrary::FolderLibraryBuilder builder(dir.Path(), {.Columns = 4, .Recursive = true});
    auto list = builder.Build(view);
    ASSERT_EQ(list->Items().size(), 3u);
    EXPECT_EQ(list->Items()[0]->Name(), "2022年12月");
    EXPECT_EQ(list->Items()[1]->Name(), "2023年5月");
    EXPECT_EQ(list->Items()[2]->Name(), "2023年6月");
    EXPECT_EQ(Descriptions(*list), (std::vector<std::string>{"2022年12月31日", "2023年5月2日", "2023年5月10日", "2023年6月1日"}));
    auto tables = list->AllTables();
    EXPECT_EQ(TableNames(*tables[0]), (std::vector<std::string>{"alias.jpg", "d.JPG"}));
    EXPECT_EQ(TableNames(*tables[1]), (std::vector<std::string>{"b.jpg", "text.jpg"}));
    EXPECT_EQ(TableNames(*tables[2]), (std::vector<std::string>{"e.jpeg", "a.jpg"}));
    EXPECT_EQ(TableNames(*tables[3]), (std::vector<std::string>{"c.png"}));
    EXPECT_EQ(builder.Objects().size(), 7u);
    EXPECT_TRUE(builder.LastScanErrors().empty());

    // The default stays one folder.
    PhotoLibrary::FolderLibraryBuilder flat(dir.Path());
    EXPECT_EQ(flat.Build(view)->ItemCount(), 5u);
}

TEST_F(PhotoTreeTest, RebuildsFromBatchesKeepEveryObject) {
    FolderScanner scanner(dir.Path(), CountedBatches(2, 2));
    ScanRecord record(scanner);
    scanner.RunSynchronously();
    ASSERT_GE(record.batches.size(), 3u);

    int made = 0;
    PhotoLibrary::FolderLibraryBuilder builder(dir.Path(), {.Recursive = true});
    builder.SetThumbnailSourceFactory([&](const std::string& path, const std::weak_ptr<Host::MediaObjectBase>& owner) {
        ++made;
        // The object is handed in while it is made, without a source yet.
        auto object = owner.lock();
        EXPECT_TRUE(object && object->PathText() == path && !object->ThumbnailSource());
        return std::make_shared<PhotoLibrary::FileThumbnailSource>(path, Toolkit::Size(64, 64));
    });

    // The demo's way: rebuild with everything found so far as each batch arrives.
    std::vector<ScannedFile> soFar;
    std::map<std::string, const Host::MediaObjectBase*> first;
    for (const auto& batch : record.batches) {
        soFar.insert(soFar.end(), batch.begin(), batch.end());
        auto list = builder.Build(view, soFar);
        EXPECT_EQ(list->ItemCount(), soFar.size());
        for (const auto& [path, obj] : ObjectsByPath(builder)) {
            auto [it, added] = first.emplace(path, obj);
            EXPECT_EQ(it->second, obj) << path;  // never a second object for a path
        }
    }
    EXPECT_EQ(made, 7);  // one source per new object, none for kept ones
    auto* source = dynamic_cast<PhotoLibrary::FileThumbnailSource*>(builder.Objects()[0]->ThumbnailSource());
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(source->MaxSize(), Toolkit::Size(64, 64));

    // A rescan delivering only part of the folder first: the rest keep their objects meanwhile.
    builder.Build(view, record.batches[0]);
    builder.Build(view, soFar);
    EXPECT_EQ(ObjectsByPath(builder), first);
    // A full synchronous scan gives the same objects too; a changed file keeps its object, which
    // takes the new date.
    HostTest::SetFileTime(dir / "c.png", LocalTime(2023, 6, 2));
    builder.Build(view);
    EXPECT_EQ(ObjectsByPath(builder), first);
    EXPECT_EQ(first.at((dir / "c.png").string())->Date(), LocalTime(2023, 6, 2));

    // Forgotten after RetainOnly: a path seen again is a new object.
    auto aPath = (dir / "a.jpg").string();
    std::vector<ScannedFile> withoutA;
    for (const auto& file : soFar)
        if (file.Path.string() != aPath) withoutA.push_back(file);
    builder.RetainOnly(withoutA);
    builder.Build(view, soFar);
    EXPECT_NE(ObjectsByPath(builder).at(aPath), first.at(aPath));

    // A path delivered twice counts once.
    std::vector<ScannedFile> twice = soFar;
    twice.push_back(soFar.front());
    EXPECT_EQ(builder.Build(view, twice)->ItemCount(), soFar.size());
}
