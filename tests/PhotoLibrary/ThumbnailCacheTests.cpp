/*
 * Tests for a thumbnail cache: how file paths become URIs and entry names, how a requested size
 * picks a size class, where the default root comes from, and how entries and failure records are
 * written, checked and rejected. The ThumbnailCacheTest fixture builds a cache named "cc-tests"
 * under a fresh temporary folder. Its helpers give each test a file stamp and a small bitmap with
 * one marked pixel. Most tests take a stamp, call Store or StoreFailure, and then check the result
 * with Lookup or HasFailure, sometimes damaging the files on disk in between.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "PhotoLibrary/Thumbnails/ThumbnailCache.h"
#include "PngChunkList.h"
#include "Host/HostTempDir.h"
#include "ThumbnailTestFiles.h"
#include "Toolkit/Exceptions.h"
#include "Toolkit/ImageFile.h"

using PhotoLibrary::ThumbnailCache;
using PhotoLibrary::ThumbnailSizeClass;
namespace fs = std::filesystem;

namespace {

// Masking with 0777 keeps only the permission bits, dropping the file-type and special bits, so
// results compare directly against values like 0600. The stat struct starts zeroed, so a failed
// stat records a non-fatal failure and returns 0.
unsigned Mode(const fs::path& path) {
    struct stat st {};
    EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
    return st.st_mode & 0777;
}

// Scans the entries in order and returns the first match. A missing key yields "<absent>", which
// fails any comparison with a readable value instead of matching an empty one.
std::string TextOf(const Toolkit::ImageTextEntries& text, const std::string& key) {
    for (const auto& [k, v] : text)
        if (k == key) return v;
    return "<absent>";
}

// Restores an environment variable when the test ends.
class EnvGuard {
public:
    // The old value is copied into a std::string because the pointer returned by getenv may not
    // survive later setenv calls. m_old stays empty when the variable was unset.
    explicit EnvGuard(const char* name) : m_name(name) {
        if (const char* v = std::getenv(name)) m_old = v;
    }
    // If the variable was unset before the test, it is removed again, so a test that sets a
    // previously absent variable leaves nothing behind.
    ~EnvGuard() {
        if (m_old)
            setenv(m_name, m_old->c_str(), 1);
        else
            unsetenv(m_name);
    }
    // A null value unsets the variable, which lets the test tables use nullptr for the "unset"
    // case. A non-null value always overwrites.
    void Set(const char* value) {
        if (value)
            setenv(m_name, value, 1);
        else
            unsetenv(m_name);
    }

private:
    // Only the pointer is kept, so the name must outlive the guard. Here every name is a string
    // literal.
    const char* m_name;
    std::optional<std::string> m_old;
};

// Members initialize in declaration order, so dir exists before root and cache are built from it.
// root is not created here, which lets the tests see Store create the folders with their modes.
class ThumbnailCacheTest : public ::testing::Test {
protected:
    HostTest::TempDir dir;
    fs::path root = dir / "cache" / "thumbnails";
    ThumbnailCache cache{root, "cc-tests"};

    // A missing stamp records a failure but returns a default stamp, so the rest of the test still
    // runs and reports its own failures.
    PhotoLibrary::ThumbnailFileStamp Stamp(const fs::path& path) {
        auto stamp = ThumbnailCache::StampOf(path);
        EXPECT_TRUE(stamp.has_value()) << path;
        return stamp.value_or(PhotoLibrary::ThumbnailFileStamp{});
    }
    // Pixel (3, 4) gets a distinct colour so a later Lookup can show that the stored pixels came
    // back unchanged. The defaults 256×192 fit the large class.
    std::unique_ptr<Toolkit::Bitmap> Thumb(int w = 256, int h = 192) {
        auto bitmap = std::make_unique<Toolkit::Bitmap>(w, h, Toolkit::PixelFormat::Format24bppRgb);
        bitmap->SetPixel(3, 4, Toolkit::Color::FromArgb(255, 200, 10, 20));
        return bitmap;
    }
};

}  // namespace

TEST(ThumbnailCacheNamingTest, EntryNameIsMd5OfTheUri) {
    EXPECT_EQ(ThumbnailCache::EntryName("file:///home/jens/photos/me.png"), "c6ee772d9e49320e97ec29a7eb5b1697.png");
    EXPECT_EQ(ThumbnailCache::FileUri("/home/jens/photos/me.png"), "file:///home/jens/photos/me.png");
}

// Each path is checked both for its URI and for the entry name derived from it. An escaping
// difference therefore shows up in both places.
TEST(ThumbnailCacheNamingTest, FileUriAndEntryNameAreTheOnesOtherDesktopProgramsUse) {
    // URIs escaped as GLib's g_filename_to_uri does (!$&'()*+,=:@ kept; space, ';', '#', '%', '?',
    // control and non-ASCII bytes encoded) and their MD5s, both worked out outside this code.
    struct Case {
        const char* path;
        const char* uri;
        const char* entry;
    } cases[] = {
        {"/home/user/Pictures/My Photo (1).jpg", "file:///home/user/Pictures/My%20Photo%20(1).jpg",
         "db0bf860a6c246d6cfb3acec227dae81.png"},
        {"/tmp/a;b.jpg", "file:///tmp/a%3Bb.jpg", "686251495c63f3ec8cf4eaf86c3ab656.png"},
        {"/tmp/a#b%c.jpg", "file:///tmp/a%23b%25c.jpg", "62b898b3958833dd50dc54f42bf57128.png"},
        {"/tmp/1+1=2.jpg", "file:///tmp/1+1=2.jpg", "4bf4778f8d8d407fcae9ff5e0f56ea23.png"},
        {"/tmp/\xE5\x86\x99\xE7\x9C\x9F/\xE7\x8C\xAB.jpg", "file:///tmp/%E5%86%99%E7%9C%9F/%E7%8C%AB.jpg",
         "9e33f8af84cd5e3c66f6db5a3797a15d.png"},
        {"/tmp/!$&'()*+,=:@-._~.png", "file:///tmp/!$&'()*+,=:@-._~.png", "7d0e8960dab98e91313d5597f8b725cc.png"},
        {"/tmp/a?b.jpg", "file:///tmp/a%3Fb.jpg", "88f4e586b273764b029c3a3a573dea2d.png"},
        {"/tmp/tab\tnew.png", "file:///tmp/tab%09new.png", "ee53bda6b14a731dc8f8c9257ead4f60.png"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(ThumbnailCache::FileUri(c.path), c.uri);
        EXPECT_EQ(ThumbnailCache::EntryName(ThumbnailCache::FileUri(c.path)), c.entry);
    }
    // Dot segments are resolved without touching the disk: /tmp/x/./y/../z.png becomes
    // /tmp/x/z.png.
    EXPECT_EQ(ThumbnailCache::FileUri("/tmp/x/./y/../z.png"), "file:///tmp/x/z.png");
    // Relative paths name the file under the working folder.
    EXPECT_EQ(ThumbnailCache::FileUri("rel/p.png"), ThumbnailCache::FileUri(fs::current_path() / "rel" / "p.png"));
}

// The requested pixels are the box times the ratio, for example 128 × 1.25 = 160. The cases show
// 128 still maps to normal but 160 maps to large, and 256 × 1.5 = 384 maps to x-large. 800 × 2 =
// 1600 exceeds every listed threshold and stays in xx-large. A zero or negative ratio counts as 1,
// so 256 stays 256.
TEST(ThumbnailCacheNamingTest, SizeClassIsTheSmallestCoveringTheRequestedPixels) {
    struct Case {
        int box;
        double ratio;
        int requested;
        ThumbnailSizeClass sizeClass;
        const char* folder;
    } cases[] = {
        {100, 1.0, 100, ThumbnailSizeClass::Normal, "normal"},
        {128, 1.0, 128, ThumbnailSizeClass::Normal, "normal"},
        {128, 1.25, 160, ThumbnailSizeClass::Large, "large"},
        {256, 1.0, 256, ThumbnailSizeClass::Large, "large"},
        {256, 1.5, 384, ThumbnailSizeClass::XLarge, "x-large"},
        {256, 2.0, 512, ThumbnailSizeClass::XLarge, "x-large"},
        {512, 2.0, 1024, ThumbnailSizeClass::XXLarge, "xx-large"},
        {800, 2.0, 1600, ThumbnailSizeClass::XXLarge, "xx-large"},
        {256, 0.0, 256, ThumbnailSizeClass::Large, "large"},   // no ratio known: 1
        {256, -2.0, 256, ThumbnailSizeClass::Large, "large"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.box) + " x " + std::to_string(c.ratio));
        const int requested = ThumbnailCache::RequestedPixels(c.box, c.ratio);
        EXPECT_EQ(requested, c.requested);
        EXPECT_EQ(ThumbnailCache::SizeClassFor(requested), c.sizeClass);
        EXPECT_EQ(ThumbnailCache::FolderName(c.sizeClass), c.folder);
    }
}

// HOME is fixed so the fallback root is predictable. Both guards restore their variables when the
// test ends. An absolute XDG_CACHE_HOME gets "thumbnails" appended. An unset, relative or empty
// value falls back to HOME/.cache/thumbnails. The default-constructed cache must report the same
// root.
TEST(ThumbnailCacheNamingTest, DefaultRootFollowsXdgCacheHome) {
    EnvGuard xdg("XDG_CACHE_HOME");
    EnvGuard home("HOME");
    home.Set("/home/jens");
    struct Case {
        const char* xdg;
        const char* root;
    } cases[] = {
        {"/var/cache/jens", "/var/cache/jens/thumbnails"},
        {nullptr, "/home/jens/.cache/thumbnails"},
        {"relative/cache", "/home/jens/.cache/thumbnails"},  // relative values are to be ignored
        {"", "/home/jens/.cache/thumbnails"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.xdg ? c.xdg : "(unset)");
        xdg.Set(c.xdg);
        EXPECT_EQ(ThumbnailCache::DefaultRoot(), fs::path(c.root));
        EXPECT_EQ(ThumbnailCache().Root(), fs::path(c.root));
    }
}

// The application name becomes a folder under the fail folder, so empty, ".", ".." and names
// containing a slash are refused with ArgumentException.
TEST(ThumbnailCacheNamingTest, ApplicationNameMustBeOneFolder) {
    for (const char* bad : {"", ".", "..", "a/b"}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(ThumbnailCache("/tmp/thumbs", bad), Toolkit::ArgumentException);
    }
}

// The photo's mtime is pinned to 1600000000 so Thumb::MTime can be compared as an exact string.
TEST_F(ThumbnailCacheTest, StoreWritesAPrivateEntryWithTheStandardKeys) {
    const auto photo = HostTest::WritePhoto(dir / "me.png", 400, 300);
    HostTest::SetFileTime(photo, std::chrono::system_clock::from_time_t(1'600'000'000));
    const auto stamp = Stamp(photo);
    ASSERT_EQ(stamp.MTime, 1'600'000'000);

    std::string error;
    // The size pair is the source image's width and height, stored as text keys. The error string
    // is filled on failure and printed with the assertion.
    ASSERT_TRUE(cache.Store(stamp, ThumbnailSizeClass::Large, *Thumb(), {400, 300}, &error)) << error;

    const fs::path entry = root / "large" / ThumbnailCache::EntryName(ThumbnailCache::FileUri(photo));
    EXPECT_EQ(cache.EntryPath(stamp.Uri, ThumbnailSizeClass::Large), entry);
    ASSERT_TRUE(fs::is_regular_file(entry));
    EXPECT_EQ(Mode(entry), 0600u);
    // The cache root and each size-class folder are created private (0700), and the entry itself
    // is 0600.
    EXPECT_EQ(Mode(root), 0700u);
    EXPECT_EQ(Mode(root / "large"), 0700u);
    // The temporary file was renamed into place, not left behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(root / "large"), fs::directory_iterator()), 1);

    Toolkit::ImageTextEntries text;
    auto stored = Toolkit::ImageFile::ReadWithText(entry.string(), &text);
    ASSERT_NE(stored, nullptr);
    // The bitmap is stored at the size it was given, 256×192, not rescaled to the 400×300 source.
    EXPECT_EQ(stored->GetSize(), Toolkit::Size(256, 192));
    EXPECT_EQ(TextOf(text, "Thumb::URI"), ThumbnailCache::FileUri(photo));
    EXPECT_EQ(TextOf(text, "Thumb::MTime"), "1600000000");
    EXPECT_EQ(TextOf(text, "Thumb::Size"), std::to_string(fs::file_size(photo)));
    EXPECT_EQ(TextOf(text, "Thumb::Image::Width"), "400");
    EXPECT_EQ(TextOf(text, "Thumb::Image::Height"), "300");

    auto found = cache.Lookup(stamp, ThumbnailSizeClass::Large);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->GetPixel(3, 4), Toolkit::Color::FromArgb(255, 200, 10, 20));
    // Other size classes are separate entries.
    EXPECT_EQ(cache.Lookup(stamp, ThumbnailSizeClass::Normal), nullptr);
}

// The folder name is padded with 120 characters so the URI is long. The path also contains a
// space, parentheses, ';' and '#' so the URI escaping is exercised too.
TEST_F(ThumbnailCacheTest, EveryKeyIsAPlainTextChunkEvenForALongPath) {
    // Other programs read only tEXt; a long URI must not end up compressed in a zTXt chunk.
    const fs::path folder = dir / ("a folder with a rather long name, " + std::string(120, 'n')) / "My Photo (1)";
    fs::create_directories(folder);
    const auto photo = HostTest::WritePhoto(folder / "picture; taken #1.png", 300, 200);
    const auto stamp = Stamp(photo);
    // Guards the premise: if the URI were not over 200 characters, the chunk checks below would
    // prove nothing about long values.
    ASSERT_GT(stamp.Uri.size(), 200u);
    ASSERT_TRUE(cache.Store(stamp, ThumbnailSizeClass::Normal, *Thumb(128, 85), {300, 200}));

    const auto chunks = TestSupport::PngChunkList(cache.EntryPath(stamp.Uri, ThumbnailSizeClass::Normal));
    ASSERT_FALSE(chunks.empty());
    std::map<std::string, std::string> text;
    for (const auto& chunk : chunks) {
        EXPECT_NE(chunk.Type, "zTXt");
        EXPECT_NE(chunk.Type, "iTXt");
        if (chunk.Type == "tEXt") {
            const std::string key = TestSupport::PngTextKey(chunk);
            // A tEXt chunk holds the keyword, one null byte, then the text. Skipping the key
            // length plus one leaves just the value.
            text[key] = std::string(chunk.Data.begin() + std::ptrdiff_t(key.size() + 1), chunk.Data.end());
        }
    }
    EXPECT_EQ(text["Thumb::URI"], stamp.Uri);
    EXPECT_EQ(text["Thumb::MTime"], std::to_string(stamp.MTime));
    EXPECT_EQ(text["Thumb::Size"], std::to_string(stamp.Size));
    EXPECT_EQ(text["Thumb::Image::Width"], "300");
    EXPECT_EQ(text["Thumb::Image::Height"], "200");
    EXPECT_NE(cache.Lookup(stamp, ThumbnailSizeClass::Normal), nullptr);
}

// Each case starts from an empty cache folder and the photo's base mtime, applies its damage, and
// then must see a miss. A Store over the damaged file must then succeed and be found again, so no
// bad entry blocks a rewrite.
TEST_F(ThumbnailCacheTest, InvalidEntriesAreMissesAndGetOverwritten) {
    const auto photo = HostTest::WritePhoto(dir / "a.jpg", 320, 240);
    const auto other = HostTest::WritePhoto(dir / "b.jpg", 320, 240, 1);
    const auto base = std::chrono::system_clock::from_time_t(1'700'000'000);
    HostTest::SetFileTime(photo, base);
    const fs::path entry = cache.EntryPath(ThumbnailCache::FileUri(photo), ThumbnailSizeClass::Large);

    struct Case {
        const char* name;
        std::function<void()> damage;
    } cases[] = {
        {"no entry", [] {}},
        {"stale mtime",
         [&] {
             // The entry is stored with the base mtime, then the photo is moved 5 seconds later,
             // so the stored Thumb::MTime no longer matches the file.
             ASSERT_TRUE(cache.Store(Stamp(photo), ThumbnailSizeClass::Large, *Thumb()));
             HostTest::SetFileTime(photo, base + std::chrono::seconds(5));
         }},
        {"another file's entry",
         [&] {
             ASSERT_TRUE(cache.Store(Stamp(other), ThumbnailSizeClass::Large, *Thumb()));
             // The copied file is a valid entry, but its Thumb::URI names the other file, so it
             // must not count for this photo.
             fs::copy_file(cache.EntryPath(Stamp(other).Uri, ThumbnailSizeClass::Large), entry,
                           fs::copy_options::overwrite_existing);
         }},
        {"garbage bytes", [&] { std::ofstream(entry, std::ios::binary) << "this is not a PNG"; }},
        {"truncated entry",
         [&] {
             ASSERT_TRUE(cache.Store(Stamp(photo), ThumbnailSizeClass::Large, *Thumb()));
             // Cutting the file to 60 bytes leaves a PNG that starts correctly but cannot be fully
             // read.
             fs::resize_file(entry, 60);
         }},
        {"no Thumb::MTime",
         [&] {
             // A readable PNG with the right URI but no Thumb::MTime key must still be a miss.
             auto bytes = Toolkit::ImageFile::EncodePng(*Thumb(), {{"Thumb::URI", Stamp(photo).Uri}});
             std::ofstream(entry, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
         }},
        {"non-numeric Thumb::MTime",
         [&] {
             // The trailing "x" checks that an MTime is rejected unless the whole value is
             // numeric, not accepted because of its numeric prefix.
             auto bytes = Toolkit::ImageFile::EncodePng(
                 *Thumb(), {{"Thumb::URI", Stamp(photo).Uri}, {"Thumb::MTime", std::to_string(Stamp(photo).MTime) + "x"}});
             std::ofstream(entry, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(root);
        fs::create_directories(entry.parent_path());
        // Needed because the stale-mtime case moves the photo's time forward, and that change
        // would otherwise carry into the following cases.
        HostTest::SetFileTime(photo, base);
        c.damage();
        EXPECT_EQ(cache.Lookup(Stamp(photo), ThumbnailSizeClass::Large), nullptr);
        ASSERT_TRUE(cache.Store(Stamp(photo), ThumbnailSizeClass::Large, *Thumb()));
        EXPECT_NE(cache.Lookup(Stamp(photo), ThumbnailSizeClass::Large), nullptr);
    }
}

TEST_F(ThumbnailCacheTest, FailureRecordsAreKeptPerFileVersion) {
    // The file holds no picture data. StoreFailure only needs the stamp, so this content never has
    // to be decoded.
    const auto broken = dir.WriteFile("broken.jpg", "not a picture");
    const auto base = std::chrono::system_clock::from_time_t(1'650'000'000);
    HostTest::SetFileTime(broken, base);
    EXPECT_FALSE(cache.HasFailure(Stamp(broken)));

    ASSERT_TRUE(cache.StoreFailure(Stamp(broken)));
    const fs::path record = root / "fail" / "cc-tests" / ThumbnailCache::EntryName(ThumbnailCache::FileUri(broken));
    EXPECT_EQ(cache.FailurePath(Stamp(broken).Uri), record);
    ASSERT_TRUE(fs::is_regular_file(record));
    EXPECT_EQ(Mode(record), 0600u);
    // Failure records sit in a private folder per application name under root/fail.
    EXPECT_EQ(Mode(root / "fail" / "cc-tests"), 0700u);
    Toolkit::ImageTextEntries text;
    ASSERT_NE(Toolkit::ImageFile::ReadWithText(record.string(), &text), nullptr);
    EXPECT_EQ(TextOf(text, "Thumb::URI"), ThumbnailCache::FileUri(broken));
    EXPECT_EQ(TextOf(text, "Thumb::MTime"), "1650000000");
    EXPECT_TRUE(cache.HasFailure(Stamp(broken)));

    // A changed file deserves another try; another application's records are its own.
    HostTest::SetFileTime(broken, base + std::chrono::seconds(1));
    EXPECT_FALSE(cache.HasFailure(Stamp(broken)));
    // The time is restored first, so the miss from the other cache can only come from its
    // different application name.
    HostTest::SetFileTime(broken, base);
    EXPECT_FALSE(ThumbnailCache(root, "another-app").HasFailure(Stamp(broken)));
}

// Contains is true only for files under the cache root. The thumbnails-other case requires that a
// sibling folder whose name merely starts with the root's name is not treated as inside.
TEST_F(ThumbnailCacheTest, FilesInsideTheCacheAreNeverCached) {
    fs::create_directories(root / "large");
    const auto inside = HostTest::WritePhoto(root / "large" / "stray.png", 64, 48);
    EXPECT_TRUE(cache.Contains(inside));
    EXPECT_FALSE(cache.Contains(dir / "photo.png"));
    EXPECT_FALSE(cache.Contains(dir / "cache" / "thumbnails-other" / "x.png"));

    std::string error;
    // Both Store and StoreFailure refuse such a file. Store also fills in an error, and the folder
    // afterwards still holds only the stray file.
    EXPECT_FALSE(cache.Store(Stamp(inside), ThumbnailSizeClass::Large, *Thumb(), {}, &error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(cache.StoreFailure(Stamp(inside)));
    EXPECT_EQ(std::distance(fs::directory_iterator(root / "large"), fs::directory_iterator()), 1);
}

TEST_F(ThumbnailCacheTest, AnUnwritableCacheReportsFailure) {
    // A file where the cache folder should be: every store fails cleanly.
    fs::create_directories(root.parent_path());
    // A regular file sits where the root folder should be, so no folder can be created beneath it.
    std::ofstream(root) << "in the way";
    const auto photo = HostTest::WritePhoto(dir / "p.png", 64, 48);
    std::string error;
    EXPECT_FALSE(cache.Store(Stamp(photo), ThumbnailSizeClass::Large, *Thumb(), {}, &error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(cache.StoreFailure(Stamp(photo)));
    // With no usable cache folder, Lookup reports a plain miss rather than failing.
    EXPECT_EQ(cache.Lookup(Stamp(photo), ThumbnailSizeClass::Large), nullptr);
}

// Only regular files get a stamp: a missing path and a directory both give none.
TEST(ThumbnailCacheStampTest, OnlyRegularFilesHaveAStamp) {
    HostTest::TempDir dir;
    EXPECT_FALSE(ThumbnailCache::StampOf(dir / "missing.jpg").has_value());
    EXPECT_FALSE(ThumbnailCache::StampOf(dir.Path()).has_value());
    const auto file = dir.WriteFile("x.jpg", "12345");
    auto stamp = ThumbnailCache::StampOf(file);
    ASSERT_TRUE(stamp.has_value());
    // The size is the byte length of the content, 5 for "12345". Path keeps the string as given,
    // and Uri matches FileUri for the same file.
    EXPECT_EQ(stamp->Size, 5u);
    EXPECT_EQ(stamp->Path, file.string());
    EXPECT_EQ(stamp->Uri, ThumbnailCache::FileUri(file));
}
