#include <gtest/gtest.h>

#include <list>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "PhotoLibrary/Thumbnails/ThumbnailMemoryCache.h"
#include "Toolkit/Bitmap.h"

using PhotoLibrary::ThumbnailMemoryCache;

namespace {

// 10 x 10 pictures cost 400 bytes each.
constexpr std::size_t kCost = 400;

std::shared_ptr<Toolkit::Bitmap> Picture(int side = 10) { return std::make_shared<Toolkit::Bitmap>(side, side); }

std::list<std::string> Keys(std::initializer_list<const char*> keys) { return {keys.begin(), keys.end()}; }

}  // namespace

TEST(ThumbnailMemoryCacheTest, EvictsTheLeastRecentlyUsedFirst) {
    ThumbnailMemoryCache cache(3 * kCost);
    EXPECT_EQ(cache.Capacity(), 3 * kCost);
    cache.Put("a", Picture());
    cache.Put("b", Picture());
    cache.Put("c", Picture());
    ASSERT_NE(cache.Get("a"), nullptr);   // handed to the renderer: now the most recent
    ASSERT_NE(cache.Peek("b"), nullptr);  // a look is not a use
    cache.Put("d", Picture());

    EXPECT_FALSE(cache.Contains("b"));
    EXPECT_EQ(cache.KeysByRecency(), Keys({"d", "a", "c"}));
    EXPECT_EQ(cache.Count(), 3u);
    EXPECT_EQ(cache.BytesUsed(), 3 * kCost);

    // Replacing an entry updates its cost and makes it the most recent.
    cache.Put("c", Picture(20));
    EXPECT_EQ(cache.KeysByRecency(), Keys({"c"}));  // 1600 bytes alone exceed the cap of 1200
    EXPECT_EQ(cache.BytesUsed(), 4 * kCost);
}

TEST(ThumbnailMemoryCacheTest, AccountingFollowsPutRemoveAndCapacity) {
    ThumbnailMemoryCache cache(10 * kCost);
    for (const char* key : {"a", "b", "c", "d", "e"}) cache.Put(key, Picture());
    EXPECT_EQ(cache.BytesUsed(), 5 * kCost);

    EXPECT_TRUE(cache.Remove("c"));
    EXPECT_FALSE(cache.Remove("c"));
    cache.Put("d", nullptr);  // a null picture removes the key
    EXPECT_EQ(cache.KeysByRecency(), Keys({"e", "b", "a"}));
    EXPECT_EQ(cache.BytesUsed(), 3 * kCost);

    // Shrinking evicts at once, oldest first.
    cache.SetCapacity(2 * kCost);
    EXPECT_EQ(cache.KeysByRecency(), Keys({"e", "b"}));
    EXPECT_EQ(cache.BytesUsed(), 2 * kCost);

    // Even a cap of nothing keeps the picture used last: the renderer was just told about it.
    cache.SetCapacity(0);
    EXPECT_EQ(cache.KeysByRecency(), Keys({"e"}));
    cache.Put("f", Picture());
    EXPECT_EQ(cache.KeysByRecency(), Keys({"f"}));

    cache.Clear();
    EXPECT_EQ(cache.Count(), 0u);
    EXPECT_EQ(cache.BytesUsed(), 0u);
    EXPECT_EQ(ThumbnailMemoryCache().Capacity(), 256u * 1024 * 1024);
}

TEST(ThumbnailMemoryCacheTest, PicturesHandedOutSurviveEviction) {
    ThumbnailMemoryCache cache(kCost);
    cache.Put("a", Picture());
    auto held = cache.Get("a");
    cache.Put("b", Picture());
    EXPECT_FALSE(cache.Contains("a"));
    ASSERT_NE(held, nullptr);
    EXPECT_EQ(held->Width(), 10);
}

TEST(ThumbnailMemoryCacheTest, ConcurrentUseKeepsTheBooksBalanced) {
    ThumbnailMemoryCache cache(50 * kCost);
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&cache, t] {
            for (int i = 0; i < 500; ++i) {
                const std::string key = std::to_string(t) + "-" + std::to_string(i % 40);
                cache.Put(key, Picture());
                cache.Get(std::to_string((t + 1) % 4) + "-" + std::to_string(i % 40));
                if (i % 7 == 0) cache.Remove(key);
            }
        });
    }
    for (auto& t : threads) t.join();
    EXPECT_LE(cache.BytesUsed(), cache.Capacity());
    EXPECT_EQ(cache.BytesUsed(), cache.Count() * kCost);
    EXPECT_EQ(cache.KeysByRecency().size(), cache.Count());
}
