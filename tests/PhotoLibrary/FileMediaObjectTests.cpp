/*
 * Tests a file-backed media object. Every unreadable file still yields a non-empty placeholder
 * thumbnail and an error text instead of an exception. A readable image is decoded once, at no
 * more than the default thumbnail size with its aspect kept, cached until it is released, and
 * decoded again afterwards. The property provider turns the object into four description lines.
 * WriteImage makes real image files through the toolkit bitmap, and FileSource reaches the
 * object's thumbnail source so the tests can read its load state.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Host/HostTempDir.h"
#include "Host/Services/PropertyProvider.h"
#include "PhotoLibrary/Media/FileMediaObject.h"
#include "PhotoLibrary/Media/FileThumbnailSource.h"
#include "Toolkit/Bitmap.h"

namespace {

// A real image file of the given size, written through the toolkit.
std::string WriteImage(const HostTest::TempDir& dir, const std::string& name, int width, int height) {
    Toolkit::Bitmap bitmap(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) bitmap.SetPixel(x, y, Toolkit::Color::FromArgb(255, x % 256, y % 256, 90));
    auto path = (dir / name).string();
    bitmap.Save(path);
    return path;
}

PhotoLibrary::FileThumbnailSource& FileSource(Host::MediaObjectBase& obj) {
    // The cast gives null when the object's thumbnail source is of another type; the check records
    // that as a test failure.
    auto* source = dynamic_cast<PhotoLibrary::FileThumbnailSource*>(obj.ThumbnailSource());
    EXPECT_NE(source, nullptr);
    return *source;
}

}  // namespace

TEST(FileMediaObjectTest, UnreadableFilesGivePlaceholdersNotExceptions) {
    HostTest::TempDir dir;
    struct Case {
        const char* name;
        std::string path;
    };
    const Case cases[] = {
        {"missing file", (dir / "missing.jpg").string()},
        {"corrupt jpeg", dir.WriteFile("corrupt.jpg", "\xFF\xD8\xFF\xE0 not really a jpeg").string()},
        {"empty png", dir.WriteFile("empty.png", "").string()},
        {"text named png", dir.WriteFile("notes.png", "hello, this is text").string()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto obj = PhotoLibrary::FileMediaObject::Create(c.path);
        std::shared_ptr<Toolkit::Bitmap> thumbnail;
        // The assignment sits inside ASSERT_NO_THROW, so an exception from decoding fails this
        // case and stops it before the null check.
        ASSERT_NO_THROW(thumbnail = obj->GetThumbnail());
        ASSERT_NE(thumbnail, nullptr);
        EXPECT_GT(thumbnail->Width(), 0);
        // The placeholder flag and a non-empty LastError together show the failure was recorded
        // rather than a decoded picture handed out.
        EXPECT_TRUE(FileSource(*obj).IsPlaceholder());
        EXPECT_FALSE(FileSource(*obj).LastError().empty());
    }
}

TEST(FileMediaObjectTest, DecodesAtThumbnailSizeAndReloadsAfterRelease) {
    HostTest::TempDir dir;
    auto path = WriteImage(dir, "wide.png", 800, 400);
    auto obj = PhotoLibrary::FileMediaObject::Create(path);
    EXPECT_EQ(obj->DisplayName(), "wide.png");
    EXPECT_EQ(obj->PathText(), path);
    EXPECT_EQ(obj->PixelSize(), Toolkit::Size(800, 400));
    EXPECT_GT(obj->FileSize(), 0u);

    auto& source = FileSource(*obj);
    // Create decodes nothing; loading starts at the first GetThumbnail.
    EXPECT_FALSE(source.IsThumbnailLoaded());
    auto first = obj->GetThumbnail();
    ASSERT_NE(first, nullptr);
    EXPECT_FALSE(source.IsPlaceholder());
    EXPECT_LE(first->Width(), PhotoLibrary::FileThumbnailSource::DefaultThumbnailSize);
    // An 800 x 400 image is 2:1, so the thumbnail's width over height must stay within 0.05 of 2,
    // whatever rounding the scaling does.
    EXPECT_NEAR(static_cast<double>(first->Width()) / first->Height(), 2.0, 0.05);  // aspect kept
    EXPECT_EQ(obj->GetThumbnail(), first);  // cached, not decoded again
    // The second GetThumbnail returned the same pointer without a second load.
    EXPECT_EQ(source.LoadCount(), 1);

    obj->ReleaseThumbnail();
    EXPECT_FALSE(source.IsThumbnailLoaded());
    EXPECT_EQ(source.CurrentThumbnail(), nullptr);
    // The test still holds its own shared pointer, so the bitmap outlives the source dropping its
    // reference.
    EXPECT_GT(first->Width(), 0);  // a picture handed out before stays usable
    auto second = obj->GetThumbnail();
    ASSERT_NE(second, nullptr);
    // After a release, the next request decodes again, so the count reaches 2 at the same size.
    EXPECT_EQ(source.LoadCount(), 2);
    EXPECT_EQ(second->GetSize(), first->GetSize());
}

TEST(FileMediaObjectTest, PropertyTextsDescribeTheFile) {
    HostTest::TempDir dir;
    auto obj = PhotoLibrary::FileMediaObject::Create(WriteImage(dir, "photo.png", 40, 30));
    auto items = Host::PropertyProvider().GetTextItems(obj.get());
    ASSERT_EQ(items.size(), 4u);
    EXPECT_EQ(items[0].Description, "名前: photo.png");
    EXPECT_TRUE(items[0].IsImportant);
    EXPECT_EQ(items[1].Description.rfind("日付: ", 0), 0u);
    EXPECT_EQ(items[2].Description.rfind("サイズ: ", 0), 0u);
    EXPECT_EQ(items[3].Description, "大きさ: 40 x 30");
    // A null object gives no items at all.
    EXPECT_TRUE(Host::PropertyProvider().GetTextItems(nullptr).empty());

    EXPECT_EQ(Host::PropertyProvider::FormatFileSize(812), "812 バイト");
    // 3 * 1024 * 1024 + 400 * 1024 bytes is 3.390625 MB, shown with one decimal as 3.4; 812 stays
    // in bytes.
    EXPECT_EQ(Host::PropertyProvider::FormatFileSize(3 * 1024 * 1024 + 400 * 1024), "3.4 MB");
}
