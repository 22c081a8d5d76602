#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Host/Media/FileMediaObject.h"
#include "Host/Media/FileThumbnailSource.h"
#include "Host/Media/GeneratedMediaObject.h"
#include "Host/Media/GeneratedThumbnailSource.h"
#include "Host/Media/InternalMetadataClassNames.h"
#include "Host/Media/MediaObjectSet.h"
#include "Host/Services/PropertyProvider.h"
#include "HostTempDir.h"
#include "Toolkit/Bitmap.h"
#include "Toolkit/Exceptions.h"

using Host::InternalMetadataClassNames;
using Host::MediaObjectPtr;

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

Host::FileThumbnailSource& FileSource(Host::MediaObjectBase& obj) {
    auto* source = dynamic_cast<Host::FileThumbnailSource*>(obj.ThumbnailSource());
    EXPECT_NE(source, nullptr);
    return *source;
}

}  // namespace

TEST(MediaObjectBaseTest, MetadataAddReplaceRemove) {
    auto obj = Host::GeneratedMediaObject::Create(1);
    const auto name = InternalMetadataClassNames::GridView3DItemVisualCache;
    EXPECT_FALSE(obj->ContainsMetadata(name));
    EXPECT_FALSE(obj->GetMetadata(name).has_value());

    obj->AddMetadata(name, 7);
    obj->AddMetadata(name, std::string("replaced"));  // one entry per name
    EXPECT_TRUE(obj->ContainsMetadata(name));
    EXPECT_EQ(obj->MetadataCount(), 1u);
    EXPECT_EQ(std::any_cast<std::string>(obj->GetMetadata(name)), "replaced");

    EXPECT_TRUE(obj->RemoveMetadata(name));
    EXPECT_FALSE(obj->RemoveMetadata(name));
    EXPECT_FALSE(obj->ContainsMetadata(name));

    // The lock is recursive: the renderer's check-then-add runs under it.
    std::lock_guard lock(obj->Lock());
    if (!obj->ContainsMetadata(name)) obj->AddMetadata(name, 1);
    EXPECT_TRUE(obj->ContainsMetadata(name));
}

TEST(MediaObjectSetTest, KeepsOrderAndIdentity) {
    auto a = Host::GeneratedMediaObject::Create(1), b = Host::GeneratedMediaObject::Create(2),
         c = Host::GeneratedMediaObject::Create(3);
    auto twinOfA = Host::GeneratedMediaObject::Create(1);  // same number, another object
    Host::MediaObjectSet set;
    EXPECT_TRUE(set.Add(b));
    EXPECT_TRUE(set.Add(a));
    EXPECT_TRUE(set.Add(c));
    EXPECT_FALSE(set.Add(a));
    EXPECT_FALSE(set.Contains(twinOfA));
    EXPECT_EQ(set.ToVector(), (std::vector<MediaObjectPtr>{b, a, c}));
    EXPECT_EQ(set.IndexOf(c.get()), 2);

    Host::MediaObjectSet copy = set;  // independent of the original
    EXPECT_TRUE(set.Remove(a.get()));
    EXPECT_FALSE(set.Remove(a.get()));
    EXPECT_TRUE(copy.Contains(a));
    EXPECT_EQ(copy.Count(), 3u);

    EXPECT_TRUE(copy.MoveTo(c.get(), 0));
    EXPECT_EQ(copy.ToVector(), (std::vector<MediaObjectPtr>{c, b, a}));
    EXPECT_TRUE(copy.MoveTo(c.get(), 99));
    EXPECT_EQ(copy.ToVector(), (std::vector<MediaObjectPtr>{b, a, c}));
    EXPECT_TRUE(copy.Remove(b.get()));  // the index survived the moves
    EXPECT_EQ(copy.ToVector(), (std::vector<MediaObjectPtr>{a, c}));

    EXPECT_THROW(set.Add(nullptr), Toolkit::ArgumentNullException);
}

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
        auto obj = Host::FileMediaObject::Create(c.path);
        std::shared_ptr<Toolkit::Bitmap> thumbnail;
        ASSERT_NO_THROW(thumbnail = obj->GetThumbnail());
        ASSERT_NE(thumbnail, nullptr);
        EXPECT_GT(thumbnail->Width(), 0);
        EXPECT_TRUE(FileSource(*obj).IsPlaceholder());
        EXPECT_FALSE(FileSource(*obj).LastError().empty());
    }
}

TEST(FileMediaObjectTest, DecodesAtThumbnailSizeAndReloadsAfterRelease) {
    HostTest::TempDir dir;
    auto path = WriteImage(dir, "wide.png", 800, 400);
    auto obj = Host::FileMediaObject::Create(path);
    EXPECT_EQ(obj->DisplayName(), "wide.png");
    EXPECT_EQ(obj->PathText(), path);
    EXPECT_EQ(obj->PixelSize(), Toolkit::Size(800, 400));
    EXPECT_GT(obj->FileSize(), 0u);

    auto& source = FileSource(*obj);
    EXPECT_FALSE(source.IsThumbnailLoaded());
    auto first = obj->GetThumbnail();
    ASSERT_NE(first, nullptr);
    EXPECT_FALSE(source.IsPlaceholder());
    EXPECT_LE(first->Width(), Host::FileThumbnailSource::DefaultThumbnailSize);
    EXPECT_NEAR(static_cast<double>(first->Width()) / first->Height(), 2.0, 0.05);  // aspect kept
    EXPECT_EQ(obj->GetThumbnail(), first);  // cached, not decoded again
    EXPECT_EQ(source.LoadCount(), 1);

    obj->ReleaseThumbnail();
    EXPECT_FALSE(source.IsThumbnailLoaded());
    EXPECT_EQ(source.CurrentThumbnail(), nullptr);
    EXPECT_GT(first->Width(), 0);  // a picture handed out before stays usable
    auto second = obj->GetThumbnail();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(source.LoadCount(), 2);
    EXPECT_EQ(second->GetSize(), first->GetSize());
}

TEST(FileMediaObjectTest, PropertyTextsDescribeTheFile) {
    HostTest::TempDir dir;
    auto obj = Host::FileMediaObject::Create(WriteImage(dir, "photo.png", 40, 30));
    auto items = Host::PropertyProvider().GetTextItems(obj.get());
    ASSERT_EQ(items.size(), 4u);
    EXPECT_EQ(items[0].Description, "名前: photo.png");
    EXPECT_TRUE(items[0].IsImportant);
    EXPECT_EQ(items[1].Description.rfind("日付: ", 0), 0u);
    EXPECT_EQ(items[2].Description.rfind("サイズ: ", 0), 0u);
    EXPECT_EQ(items[3].Description, "大きさ: 40 x 30");
    EXPECT_TRUE(Host::PropertyProvider().GetTextItems(nullptr).empty());

    EXPECT_EQ(Host::PropertyProvider::FormatFileSize(812), "812 バイト");
    EXPECT_EQ(Host::PropertyProvider::FormatFileSize(3 * 1024 * 1024 + 400 * 1024), "3.4 MB");
}

TEST(GeneratedMediaObjectTest, PicturesDifferPerObjectAndAreDrawnLazily) {
    auto one = Host::GeneratedMediaObject::Create(1);
    auto two = Host::GeneratedMediaObject::Create(2);
    EXPECT_EQ(one->DisplayName(), "サンプル 1");
    auto* source = dynamic_cast<Host::GeneratedThumbnailSource*>(one->ThumbnailSource());
    ASSERT_NE(source, nullptr);
    EXPECT_FALSE(source->IsThumbnailLoaded());  // nothing drawn until asked: 100,000 objects stay cheap

    auto a = one->GetThumbnail(), b = two->GetThumbnail();
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(a->GetSize(), one->PictureSize());
    // The backgrounds differ in colour.
    EXPECT_NE(a->GetPixel(2, 2), b->GetPixel(2, 2));

    one->ReleaseThumbnail();
    EXPECT_FALSE(source->IsThumbnailLoaded());
    one->GetThumbnail();
    EXPECT_EQ(source->LoadCount(), 2);

    // Shapes vary in aspect too.
    EXPECT_EQ(Host::GeneratedMediaObject::Create(2)->PictureSize(), Toolkit::Size(192, 256));
    EXPECT_EQ(Host::GeneratedMediaObject::Create(3)->PictureSize(), Toolkit::Size(224, 224));
}
