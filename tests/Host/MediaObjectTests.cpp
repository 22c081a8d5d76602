/*
 * Checks media objects and the ordered set that holds them. A media object keeps one metadata
 * value per name behind a lock that the same thread can take again. The set keeps insertion order
 * and compares objects by identity. Generated objects draw a distinct picture, but only when one
 * is first requested. Each test builds its own objects through GeneratedMediaObject::Create, so
 * the tests share no state.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Host/Media/GeneratedMediaObject.h"
#include "Host/Media/GeneratedThumbnailSource.h"
#include "Host/Media/InternalMetadataClassNames.h"
#include "Host/Media/MediaObjectSet.h"
#include "Toolkit/Bitmap.h"
#include "Toolkit/Exceptions.h"

using Host::InternalMetadataClassNames;
using Host::MediaObjectPtr;

TEST(MediaObjectBaseTest, MetadataAddReplaceRemove) {
    auto obj = Host::GeneratedMediaObject::Create(1);
    const auto name = InternalMetadataClassNames::GridView3DItemVisualCache;
    EXPECT_FALSE(obj->ContainsMetadata(name));
    EXPECT_FALSE(obj->GetMetadata(name).has_value());

    obj->AddMetadata(name, 7);
    // Adding under a name that already exists overwrites the value, even with another stored type,
    // so the count stays 1 and any_cast must ask for std::string, not int.
    obj->AddMetadata(name, std::string("replaced"));  // one entry per name
    EXPECT_TRUE(obj->ContainsMetadata(name));
    EXPECT_EQ(obj->MetadataCount(), 1u);
    EXPECT_EQ(std::any_cast<std::string>(obj->GetMetadata(name)), "replaced");

    // Remove reports whether an entry existed, so the second call on the same name returns false.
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
    // Membership goes by pointer identity, so an object built with the same number as a is still
    // absent.
    EXPECT_FALSE(set.Contains(twinOfA));
    // ToVector gives insertion order b, a, c, not creation or number order; the rejected second
    // Add of a left the order unchanged.
    EXPECT_EQ(set.ToVector(), (std::vector<MediaObjectPtr>{b, a, c}));
    EXPECT_EQ(set.IndexOf(c.get()), 2);

    Host::MediaObjectSet copy = set;  // independent of the original
    EXPECT_TRUE(set.Remove(a.get()));
    EXPECT_FALSE(set.Remove(a.get()));
    EXPECT_TRUE(copy.Contains(a));
    EXPECT_EQ(copy.Count(), 3u);

    // MoveTo takes c out of position 2 and reinserts it at 0, giving c, b, a.
    EXPECT_TRUE(copy.MoveTo(c.get(), 0));
    EXPECT_EQ(copy.ToVector(), (std::vector<MediaObjectPtr>{c, b, a}));
    // An index past the end is accepted and places the object last: from c, b, a the result is b,
    // a, c.
    EXPECT_TRUE(copy.MoveTo(c.get(), 99));
    EXPECT_EQ(copy.ToVector(), (std::vector<MediaObjectPtr>{b, a, c}));
    EXPECT_TRUE(copy.Remove(b.get()));  // the index survived the moves
    EXPECT_EQ(copy.ToVector(), (std::vector<MediaObjectPtr>{a, c}));

    EXPECT_THROW(set.Add(nullptr), Toolkit::ArgumentNullException);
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
    // The drawn bitmap has exactly the size the object reports through PictureSize.
    EXPECT_EQ(a->GetSize(), one->PictureSize());
    // The backgrounds differ in colour.
    EXPECT_NE(a->GetPixel(2, 2), b->GetPixel(2, 2));

    // Releasing drops the drawn bitmap; the next GetThumbnail draws again, which LoadCount shows
    // as a second load.
    one->ReleaseThumbnail();
    EXPECT_FALSE(source->IsThumbnailLoaded());
    one->GetThumbnail();
    EXPECT_EQ(source->LoadCount(), 2);

    // Shapes vary in aspect too.
    EXPECT_EQ(Host::GeneratedMediaObject::Create(2)->PictureSize(), Toolkit::Size(192, 256));
    EXPECT_EQ(Host::GeneratedMediaObject::Create(3)->PictureSize(), Toolkit::Size(224, 224));
}
