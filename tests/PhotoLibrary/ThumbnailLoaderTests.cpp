/*
 * Exercises the thumbnail loader end to end. Sources are made for photo files, either directly or
 * by attaching media objects, and their requests queue newest first. The queue is worked either by
 * hand through RunPending or by a worker pool, and results reach sources, objects and the
 * ThumbnailReady event only when the UI thread's queue is pumped. Every loader built through the
 * fixture shares one cache root in a temporary directory and logs its ready events into one list.
 * Later loaders in a test therefore see the disk entries and failure records that earlier ones
 * left behind.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <future>
#include <utility>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "PhotoLibrary/Builders/FolderLibraryBuilder.h"
#include "PhotoLibrary/Media/FileMediaObject.h"
#include "Host/Media/InternalMetadataClassNames.h"
#include "PhotoLibrary/Thumbnails/AsyncThumbnailSource.h"
#include "PhotoLibrary/Thumbnails/ThumbnailLoader.h"
#include "Host/HostTempDir.h"
#include "ThumbnailTestFiles.h"
#include "Toolkit/Application.h"
#include "Toolkit/Exceptions.h"

using PhotoLibrary::AsyncThumbnailSource;
using Host::InternalMetadataClassNames;
using PhotoLibrary::ThumbnailCache;
using PhotoLibrary::ThumbnailLoader;
using PhotoLibrary::ThumbnailSizeClass;
namespace fs = std::filesystem;

namespace {

// One ThumbnailReady event as the fixture saw it: the normalised path, whether it failed, how many
// media objects were still attached at delivery, and the delivered bitmap's size, or an empty size
// when the event carried no bitmap.
struct ReadyRecord {
    std::string path;
    bool failed;
    std::size_t objects;
    Toolkit::Size size;
};

// Each test gets a fresh temporary directory. Every loader made through NewLoader points at the
// same cache root under it and appends to the same ready list, so a test can compare one loader's
// work against a later loader's disk cache.
class ThumbnailLoaderTest : public ::testing::Test {
protected:
    HostTest::TempDir dir;
    fs::path cacheRoot = dir / "thumbs";
    // Appended to by the handler of every loader made through NewLoader; tests inspect or clear it
    // after pumping with Deliver.
    std::vector<ReadyRecord> ready;
    // Keeps each returned subscription for the fixture's lifetime, including those of loaders
    // reset inside a test.
    std::vector<Toolkit::Subscription> subscriptions;

    // The tests pass 0 to work the queue by hand with RunPending. With a positive count (2 below)
    // the loader reports that many threads and RunPending throws. Options are fixed at creation,
    // which is why the size tests build one loader per case.
    PhotoLibrary::ThumbnailLoaderOptions Options(int threads = 0) {
        PhotoLibrary::ThumbnailLoaderOptions options;
        options.ThreadCount = threads;
        options.CacheRoot = cacheRoot;
        options.ApplicationName = "cc-tests";
        return options;
    }
    // The recorder is subscribed before the loader is handed out, so no ready event from it is
    // missed. The handler captures this, which ties its use to the fixture's lifetime.
    std::shared_ptr<ThumbnailLoader> NewLoader(PhotoLibrary::ThumbnailLoaderOptions options) {
        auto loader = ThumbnailLoader::Create(std::move(options));
        subscriptions.push_back(loader->ThumbnailReady.Subscribe([this](Toolkit::Object*, PhotoLibrary::ThumbnailReadyEventArgs& e) {
            // Objects().size() counts the media objects still attached at delivery; it is 0 when
            // the object died while its source lived on.
            ready.push_back({e.Path(), e.Failed(), e.Objects().size(), e.Thumbnail() ? e.Thumbnail()->GetSize() : Toolkit::Size()});
        }));
        return loader;
    }
    std::shared_ptr<ThumbnailLoader> NewLoader(int threads = 0) { return NewLoader(Options(threads)); }

    // Writes a generated photo of the given pixel size and returns its path; a different seed
    // gives different content under another name.
    std::string Photo(const std::string& name, int width = 1600, int height = 1200, int seed = 0) {
        return HostTest::WritePhoto(dir / name, width, height, seed).string();
    }
    // Plants an empty bitmap under the grid's visual-cache metadata key, so a test can see the
    // loader remove it when a real thumbnail or the placeholder is delivered.
    static Host::MediaObjectPtr WithVisualCache(Host::MediaObjectPtr object) {
        object->AddMetadata(InternalMetadataClassNames::GridView3DItemVisualCache, std::shared_ptr<Toolkit::Bitmap>());
        return object;
    }
    // Results travel through the UI thread's queue, as they do from worker threads.
    static void Deliver() { Toolkit::Application::DoEvents(); }

    // Ready paths in delivery order, used to check the order in which the queue was served.
    std::vector<std::string> ReadyPaths() const {
        std::vector<std::string> paths;
        for (const auto& r : ready) paths.push_back(r.path);
        return paths;
    }
};

bool HasVisualCache(const Host::MediaObjectPtr& object) {
    return object->ContainsMetadata(InternalMetadataClassNames::GridView3DItemVisualCache);
}

}  // namespace

// Until Deliver runs the posted result, the object, the source and the event show nothing.
// RunPending decodes on this thread, yet the hand-over itself happens only on the UI queue.
TEST_F(ThumbnailLoaderTest, ArrivalFillsMemoryDropsTheVisualCacheAndRaisesReady) {
    auto loader = NewLoader();
    auto object = WithVisualCache(PhotoLibrary::FileMediaObject::Create(Photo("a.jpg")));
    auto source = loader->Attach(object);
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(object->ThumbnailSource(), source.get());

    EXPECT_EQ(object->GetThumbnail(), nullptr);  // nothing yet: the presenter draws a neutral card
    EXPECT_EQ(loader->PendingCount(), 1u);
    EXPECT_TRUE(source->IsPending());
    // RunPending returns how many requests it processed, here the single attached one.
    EXPECT_EQ(loader->RunPending(), 1u);
    // Decoded, but not handed over before the UI thread takes it.
    EXPECT_TRUE(HasVisualCache(object));
    EXPECT_EQ(source->CurrentThumbnail(), nullptr);
    EXPECT_TRUE(ready.empty());

    // Pumping the UI queue is the step that installs the picture, removes the visual cache and
    // raises ThumbnailReady.
    Deliver();
    EXPECT_FALSE(HasVisualCache(object));
    ASSERT_EQ(ready.size(), 1u);
    EXPECT_EQ(ready[0].path, source->Path());
    EXPECT_FALSE(ready[0].failed);
    EXPECT_EQ(ready[0].objects, 1u);
    auto picture = source->CurrentThumbnail();
    ASSERT_NE(picture, nullptr);
    // A 1600x1200 photo fitted to 256 on its long side keeps 4:3: 256 wide and 256*1200/1600 = 192
    // high.
    EXPECT_EQ(picture->GetSize(), Toolkit::Size(256, 192));
    EXPECT_EQ(object->GetThumbnail(), picture);
    EXPECT_TRUE(source->IsThumbnailLoaded());
    EXPECT_FALSE(source->IsPlaceholder());
    EXPECT_EQ(loader->PendingCount(), 0u);
    EXPECT_EQ(loader->DecodedCount(), 1u);
    EXPECT_EQ(loader->FromCacheCount(), 0u);
    // The decode is also stored on disk in the large class folder, named by the entry name of the
    // file's URI.
    EXPECT_TRUE(fs::is_regular_file(cacheRoot / "large" / ThumbnailCache::EntryName(ThumbnailCache::FileUri(source->Path()))));
}

// The class is picked from box times pixel ratio, and the bitmap is made at that class's size
// rather than the exact request. 128x1 = 128 gives normal (128x96). 128x2 = 256 gives large
// (256x192). 256x1.5 = 384 exceeds 256 and needs x-large (512x384).
TEST_F(ThumbnailLoaderTest, SizeClassFollowsTheBoxAndThePixelRatio) {
    const auto photo = Photo("p.jpg");
    struct Case {
        int box;
        double ratio;
        const char* folder;
        Toolkit::Size size;
    } cases[] = {
        {128, 1.0, "normal", {128, 96}},
        {128, 2.0, "large", {256, 192}},
        {256, 1.5, "x-large", {512, 384}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.folder);
        auto options = Options();
        options.ThumbnailSize = c.box;
        options.DevicePixelRatio = c.ratio;
        // A fresh loader per case, since box and ratio come only from the options given at
        // creation.
        auto loader = NewLoader(options);
        auto source = loader->CreateSource(photo);
        source->RequestThumbnail();
        loader->RunPending();
        Deliver();
        ASSERT_NE(source->CurrentThumbnail(), nullptr);
        EXPECT_EQ(source->CurrentThumbnail()->GetSize(), c.size);
        EXPECT_TRUE(fs::is_regular_file(cacheRoot / c.folder / ThumbnailCache::EntryName(ThumbnailCache::FileUri(photo))));
    }
}

TEST_F(ThumbnailLoaderTest, ASecondLoaderUsesTheDiskCacheUntilTheFileChanges) {
    // Three shapes, 1600x1200, 900x600 and 600x900, with different seeds so each file has its own
    // content.
    std::vector<std::string> photos = {Photo("a.jpg"), Photo("b.png", 900, 600, 1), Photo("c.jpg", 600, 900, 2)};
    {
        auto first = NewLoader();
        std::vector<std::shared_ptr<AsyncThumbnailSource>> sources;
        for (const auto& p : photos) sources.push_back(first->CreateSource(p));
        for (auto& s : sources) s->RequestThumbnail();
        first->RunPending();
        Deliver();
        EXPECT_EQ(first->DecodedCount(), 3u);
    }

    // The second loader starts with empty memory, so all three answers come from the disk entries
    // the first one wrote, with no decode.
    auto second = NewLoader();
    std::vector<std::shared_ptr<AsyncThumbnailSource>> sources;
    for (const auto& p : photos) sources.push_back(second->CreateSource(p));
    for (auto& s : sources) s->RequestThumbnail();
    second->RunPending();
    Deliver();
    EXPECT_EQ(second->DecodedCount(), 0u);
    EXPECT_EQ(second->FromCacheCount(), 3u);
    ASSERT_NE(sources[2]->CurrentThumbnail(), nullptr);
    // 600x900 fitted to 256 on the long side: the width is 256*600/900 = 170.67, expected as 171.
    EXPECT_EQ(sources[2]->CurrentThumbnail()->GetSize(), Toolkit::Size(171, 256));

    // The file is replaced (new content, newer time): its entry is stale and gets regenerated.
    const auto before = fs::last_write_time(photos[0]);
    // New content at 1200x1200, then the modification time is pushed 10 seconds past the old one,
    // so the stored stamp no longer matches and the entry counts as stale.
    HostTest::WritePhoto(photos[0], 1200, 1200, 7);
    fs::last_write_time(photos[0], before + std::chrono::seconds(10));
    auto third = NewLoader();
    auto source = third->CreateSource(photos[0]);
    source->RequestThumbnail();
    third->RunPending();
    Deliver();
    EXPECT_EQ(third->DecodedCount(), 1u);
    EXPECT_EQ(third->FromCacheCount(), 0u);
    ASSERT_NE(source->CurrentThumbnail(), nullptr);
    // A square source fits to 256x256.
    EXPECT_EQ(source->CurrentThumbnail()->GetSize(), Toolkit::Size(256, 256));
    // The regenerated entry is stored under the file's current stamp, so a lookup by that stamp
    // finds it.
    auto stamp = ThumbnailCache::StampOf(photos[0]);
    EXPECT_NE(ThumbnailCache(cacheRoot).Lookup(*stamp, ThumbnailSizeClass::Large), nullptr);
}

TEST_F(ThumbnailLoaderTest, BrokenFilesShowThePlaceholderAndAreNotRetried) {
    struct Case {
        const char* name;
        std::string path;
        bool onDisk;  // a failure record can be kept (the file exists)
    } cases[] = {
        {"truncated JPEG", HostTest::WriteTruncatedJpeg(dir, "cut.jpg").string(), true},
        {"huge declared size", HostTest::WriteHugeDeclaredPng(dir, "huge.png", 100000, 100000).string(), true},
        {"text named .jpg", dir.WriteFile("notes.jpg", "shopping list: milk, eggs\n").string(), true},
        {"empty file", dir.WriteFile("empty.jpg", "").string(), true},
        {"missing file", (dir / "gone.jpg").string(), false},
    };
    // All five cases go through one loader. Each object gets the planted visual cache and starts
    // without a thumbnail.
    auto loader = NewLoader();
    std::vector<Host::MediaObjectPtr> objects;
    for (const auto& c : cases) {
        objects.push_back(WithVisualCache(PhotoLibrary::FileMediaObject::Create(c.path)));
        loader->Attach(objects.back());
        EXPECT_EQ(objects.back()->GetThumbnail(), nullptr);
    }
    // RunPending counts failed requests too: all five were processed.
    EXPECT_EQ(loader->RunPending(), std::size(cases));
    Deliver();
    EXPECT_EQ(loader->FailedCount(), std::size(cases));
    EXPECT_EQ(loader->DecodedCount(), 0u);
    ASSERT_EQ(ready.size(), std::size(cases));

    // Built with the same root and application name the loaders were given, so its failure paths
    // are the ones they write.
    ThumbnailCache disk(cacheRoot, "cc-tests");
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].name);
        // Attach set the object's source to an AsyncThumbnailSource; the cast recovers it to query
        // placeholder state.
        auto* source = dynamic_cast<AsyncThumbnailSource*>(objects[i]->ThumbnailSource());
        ASSERT_NE(source, nullptr);
        EXPECT_TRUE(source->IsPlaceholder());
        // Every failure resolves to the loader's one placeholder bitmap (the shared pointers
        // compare equal), not to a copy per file.
        EXPECT_EQ(source->CurrentThumbnail(), loader->Placeholder());
        EXPECT_FALSE(HasVisualCache(objects[i]));
        auto record = std::find_if(ready.begin(), ready.end(), [&](const ReadyRecord& r) { return r.path == source->Path(); });
        ASSERT_NE(record, ready.end());
        EXPECT_TRUE(record->failed);
        // Asking again answers from memory: no new request, no decode.
        EXPECT_EQ(objects[i]->GetThumbnail(), loader->Placeholder());
        // Only files that exist get a failure record. The missing file has none, so a later
        // session tries it again.
        EXPECT_EQ(fs::exists(disk.FailurePath(ThumbnailCache::FileUri(cases[i].path))), cases[i].onDisk);
    }
    EXPECT_EQ(loader->PendingCount(), 0u);
    // The placeholder has the size a 4:3 thumbnail has in this configuration, 256x192.
    EXPECT_EQ(loader->Placeholder()->GetSize(), Toolkit::Size(256, 192));
    // Placeholders take no room in the memory cache.
    EXPECT_EQ(loader->MemoryCache().Count(), 0u);

    // The next session trusts the failure records instead of decoding again.
    auto next = NewLoader();
    // A new loader on the same cache root, with fresh sources for the same five paths.
    std::vector<std::shared_ptr<AsyncThumbnailSource>> again;
    for (const auto& c : cases) again.push_back(next->CreateSource(c.path));
    for (auto& s : again) s->RequestThumbnail();
    next->RunPending();
    Deliver();
    // Four files have records and are answered from them without decoding. The missing file is
    // tried again and fails, giving a FailedCount of 1; all five still end as placeholders.
    EXPECT_EQ(next->KnownFailureCount(), 4u);
    EXPECT_EQ(next->FailedCount(), 1u);  // only the missing file, which has no record
    for (auto& s : again) EXPECT_TRUE(s->IsPlaceholder());
}

TEST_F(ThumbnailLoaderTest, PixelLimitRefusesPicturesBeforeDecoding) {
    // The limit looks at the declared size: a perfectly good photo above it is refused like a
    // hostile header would be, one below it loads.
    auto options = Options();
    // The declared 1600x1200 = 1,920,000 pixels exceed this limit and are refused. 1000x1000 =
    // 1,000,000 equals it and still loads, so the limit itself is allowed.
    options.PixelLimit = 1'000'000;
    auto loader = NewLoader(options);
    auto big = loader->CreateSource(Photo("big.jpg", 1600, 1200));
    auto small = loader->CreateSource(Photo("small.png", 1000, 1000, 1));
    big->RequestThumbnail();
    small->RequestThumbnail();
    loader->RunPending();
    Deliver();
    EXPECT_TRUE(big->IsPlaceholder());
    EXPECT_FALSE(small->IsPlaceholder());
    EXPECT_EQ(small->CurrentThumbnail()->GetSize(), Toolkit::Size(256, 256));
}

TEST_F(ThumbnailLoaderTest, NewestRequestIsServedFirstAndRepeatsMoveToTheFront) {
    auto loader = NewLoader();
    std::vector<std::shared_ptr<AsyncThumbnailSource>> s;
    for (const char* name : {"a.jpg", "b.jpg", "c.jpg", "d.jpg"}) s.push_back(loader->CreateSource(Photo(name, 320, 240)));
    for (auto& source : s) source->RequestThumbnail();
    // Served last in, first out: d, c, b, a.
    EXPECT_EQ(loader->QueuedKeys(), (std::vector<std::string>{s[3]->Path(), s[2]->Path(), s[1]->Path(), s[0]->Path()}));

    // Asking again for a queued file moves it to the front without adding a second entry, and
    // repeating the request changes nothing more.
    s[1]->RequestThumbnail();
    s[1]->RequestThumbnail();
    const std::vector<std::string> expected{s[1]->Path(), s[3]->Path(), s[2]->Path(), s[0]->Path()};
    EXPECT_EQ(loader->QueuedKeys(), expected);
    EXPECT_EQ(loader->PendingCount(), 4u);

    // RunPending(1) processes at most one request, the one at the front, and leaves the rest
    // queued.
    EXPECT_EQ(loader->RunPending(1), 1u);
    Deliver();
    EXPECT_EQ(ReadyPaths(), std::vector<std::string>{s[1]->Path()});
    EXPECT_EQ(loader->PendingCount(), 3u);
    loader->RunPending();
    Deliver();
    EXPECT_EQ(ReadyPaths(), expected);
    EXPECT_EQ(loader->DecodedCount(), 4u);
}

TEST_F(ThumbnailLoaderTest, ReleaseDropsThePictureAndWithdrawsTheRequest) {
    auto loader = NewLoader();
    const auto a = Photo("a.jpg", 320, 240), b = Photo("b.jpg", 320, 240), c = Photo("c.jpg", 320, 240);
    auto sa = loader->CreateSource(a), sb = loader->CreateSource(b), sc = loader->CreateSource(c);
    // Same path, so sb and sbTwin share one key and one queue entry.
    auto sbTwin = loader->CreateSource(b);  // another object showing the same file

    // Queued: a released request is removed, unless someone else still wants the file.
    sa->RequestThumbnail();
    sb->RequestThumbnail();
    sbTwin->RequestThumbnail();
    // Three requests but two keys, because b and its twin share one.
    EXPECT_EQ(loader->QueuedKeys().size(), 2u);
    sa->ReleaseThumbnail();
    // The twin still wants b, so b's entry stays; a had no other holder and is withdrawn before
    // any decode.
    sb->ReleaseThumbnail();
    EXPECT_EQ(loader->QueuedKeys(), std::vector<std::string>{sb->Path()});

    // Finished but not yet delivered: released, it is kept on disk only.
    sc->RequestThumbnail();
    loader->RunPending();
    // c is decoded and posted, then released before Deliver. It is neither installed nor
    // announced, yet it still counts as decoded and stays in the disk cache.
    sc->ReleaseThumbnail();
    Deliver();
    EXPECT_EQ(ReadyPaths(), std::vector<std::string>{sb->Path()});
    EXPECT_FALSE(sc->IsThumbnailLoaded());
    // Two decodes, b and c; a never ran.
    EXPECT_EQ(loader->DecodedCount(), 2u);
    EXPECT_FALSE(sa->IsThumbnailLoaded());

    // Loaded: released from memory; asked again it comes back from the disk cache.
    ASSERT_NE(sb->CurrentThumbnail(), nullptr);
    // sb already released earlier, so the twin is the last holder, and its release drops b from
    // memory.
    sbTwin->ReleaseThumbnail();
    EXPECT_FALSE(sb->IsThumbnailLoaded());
    // RequestThumbnail returns a bitmap only when one is in memory. Here it returns null and
    // queues a request, which the disk cache answers.
    EXPECT_EQ(sb->RequestThumbnail(), nullptr);
    loader->RunPending();
    Deliver();
    EXPECT_NE(sb->CurrentThumbnail(), nullptr);
    EXPECT_EQ(loader->FromCacheCount(), 1u);
    EXPECT_EQ(loader->DecodedCount(), 2u);
}

TEST_F(ThumbnailLoaderTest, MemoryCapEvictsTheLeastRecentlyShownAndReloadsFromDisk) {
    auto options = Options();
    // Room for exactly two 256x192 thumbnails at 4 bytes per pixel: 2 * 49,152 * 4 = 393,216
    // bytes.
    options.MemoryCapacity = 2 * 256 * 192 * 4;
    auto loader = NewLoader(options);
    auto load = [&](const std::shared_ptr<AsyncThumbnailSource>& s) {
        s->RequestThumbnail();
        loader->RunPending();
        Deliver();
    };
    auto sa = loader->CreateSource(Photo("a.jpg", 800, 600));
    auto sb = loader->CreateSource(Photo("b.jpg", 800, 600, 1));
    auto sc = loader->CreateSource(Photo("c.jpg", 800, 600, 2));
    load(sa);
    load(sb);
    ASSERT_NE(sa->CurrentThumbnail(), nullptr);  // drawn again: a is now more recent than b
    // Adding c goes over the cap, so the least recently shown, b, is evicted. a survives because
    // reading its CurrentThumbnail counted as showing it.
    load(sc);
    EXPECT_TRUE(sa->IsThumbnailLoaded());
    EXPECT_FALSE(sb->IsThumbnailLoaded());
    // a and c fill the cap exactly.
    EXPECT_EQ(loader->MemoryCache().BytesUsed(), options.MemoryCapacity);

    // b comes back from its disk entry: one cache hit and no fourth decode.
    load(sb);
    EXPECT_NE(sb->CurrentThumbnail(), nullptr);
    EXPECT_EQ(loader->FromCacheCount(), 1u);
    EXPECT_EQ(loader->DecodedCount(), 3u);
}

TEST_F(ThumbnailLoaderTest, DestroyedObjectsAreNeverTouched) {
    auto loader = NewLoader();
    // The object dies while its request is queued, its source kept alive elsewhere.
    auto object = WithVisualCache(PhotoLibrary::FileMediaObject::Create(Photo("a.jpg", 320, 240)));
    // keptSource keeps this source alive after its object is reset.
    auto keptSource = loader->Attach(object);
    // Asking the object for its thumbnail queues the request through its source.
    object->GetThumbnail();
    object.reset();

    // The object and its only source die: the request goes with them.
    auto gone = PhotoLibrary::FileMediaObject::Create(Photo("b.jpg", 320, 240));
    loader->Attach(gone);
    gone->GetThumbnail();
    EXPECT_EQ(loader->PendingCount(), 2u);
    gone.reset();
    // Destroying gone, whose source nobody else holds, withdraws its request.
    EXPECT_EQ(loader->PendingCount(), 1u);

    loader->RunPending();
    Deliver();
    ASSERT_EQ(ready.size(), 1u);
    // The surviving request still delivers, but reaches no objects: the dead one is not touched.
    EXPECT_EQ(ready[0].objects, 0u);
    EXPECT_NE(keptSource->CurrentThumbnail(), nullptr);
}

TEST_F(ThumbnailLoaderTest, ShutdownDropsQueuedWorkAndLateResults) {
    auto loader = NewLoader();
    std::vector<std::shared_ptr<AsyncThumbnailSource>> sources;
    for (int i = 0; i < 3; ++i) sources.push_back(loader->CreateSource(Photo("p" + std::to_string(i) + ".jpg", 320, 240, i)));
    for (auto& s : sources) s->RequestThumbnail();
    loader->RunPending(1);  // one result is on its way to the UI thread
    loader->Dispose();
    // Dispose can be called twice.
    loader->Dispose();
    EXPECT_TRUE(loader->IsDisposed());
    // The result posted before Dispose is dropped when the queue is pumped: no event is raised.
    Deliver();
    EXPECT_TRUE(ready.empty());
    // Work done before Dispose stays counted. Afterwards the queue is empty, RunPending does
    // nothing, and requests return null without queuing.
    EXPECT_EQ(loader->DecodedCount(), 1u);
    EXPECT_EQ(loader->PendingCount(), 0u);
    EXPECT_EQ(loader->RunPending(), 0u);
    EXPECT_EQ(sources[0]->RequestThumbnail(), nullptr);
    EXPECT_EQ(loader->PendingCount(), 0u);

    // A loader destroyed with a delivery posted: the late result finds nobody and is dropped.
    auto short_lived = NewLoader();
    // The same file as sources[1], on a new loader with its own source.
    auto source = short_lived->CreateSource(sources[1]->Path());
    source->RequestThumbnail();
    short_lived->RunPending();
    // The last reference goes while the result is still posted, so the loader is destroyed before
    // delivery.
    short_lived.reset();
    Deliver();
    EXPECT_TRUE(ready.empty());
    // Sources outliving their loader answer "nothing".
    EXPECT_EQ(source->RequestThumbnail(), nullptr);
    // The orphaned source reports nothing loaded.
    EXPECT_EQ(source->CurrentThumbnail(), nullptr);
    EXPECT_FALSE(source->IsThumbnailLoaded());
    // Releasing through an orphaned source is still callable.
    source->ReleaseThumbnail();
}

TEST_F(ThumbnailLoaderTest, ShutdownOfARunningPoolJoinsItsWorkers) {
    auto loader = NewLoader(2);
    EXPECT_EQ(loader->ThreadCount(), 2);
    // With worker threads the queue belongs to the pool, so working it by hand throws
    // InvalidOperationException.
    EXPECT_THROW(loader->RunPending(), Toolkit::InvalidOperationException);
    std::vector<std::shared_ptr<AsyncThumbnailSource>> sources;
    const auto photo = Photo("p.jpg", 640, 480);
    // Thirty copies of one photo under different names give thirty separate keys for the two
    // workers.
    for (int i = 0; i < 30; ++i) {
        const auto copy = dir / ("p" + std::to_string(i) + ".jpg");
        fs::copy_file(photo, copy);
        sources.push_back(loader->CreateSource(copy.string()));
    }
    for (auto& s : sources) s->RequestThumbnail();
    loader.reset();  // the destructor stops and joins the workers; queued work is not run
    Deliver();
    EXPECT_TRUE(ready.empty());
    // Each source answers null once its loader is gone.
    for (auto& s : sources) EXPECT_EQ(s->RequestThumbnail(), nullptr);
}

TEST_F(ThumbnailLoaderTest, APoolLoadsEverythingEndToEnd) {
    std::vector<Host::MediaObjectPtr> objects;
    for (int i = 0; i < 12; ++i) objects.push_back(WithVisualCache(PhotoLibrary::FileMediaObject::Create(Photo("p" + std::to_string(i) + ".jpg", 1200, 900, i))));
    // One unreadable file among twelve photos, so each session ends with exactly one failure.
    objects.push_back(WithVisualCache(PhotoLibrary::FileMediaObject::Create(dir.WriteFile("bad.jpg", "garbage").string())));

    auto runSession = [&](const char* name) {
        SCOPED_TRACE(name);
        ready.clear();
        auto loader = NewLoader(2);
        for (auto& o : objects) {
            // The first session removed the visual cache, so it is planted again. Attach gives the
            // object a source from this loader, and GetThumbnail queues its request.
            WithVisualCache(o);
            loader->Attach(o);
            o->GetThumbnail();
        }
        // Wait on the condition, pumping the UI queue; the bound only keeps a broken build from hanging.
        for (long i = 0; i < 20'000'000 && ready.size() < objects.size(); ++i) {
            Deliver();
            std::this_thread::yield();
        }
        EXPECT_EQ(ready.size(), objects.size());
        EXPECT_EQ(loader->PendingCount(), 0u);
        for (auto& o : objects) {
            EXPECT_FALSE(HasVisualCache(o));
            EXPECT_NE(o->GetThumbnail(), nullptr);
        }
        // Twelve thumbnails are in memory; the bad file's placeholder takes no slot.
        EXPECT_EQ(loader->MemoryCache().Count(), objects.size() - 1);
        return loader;
    };
    // A cold session decodes all twelve and writes one failure record. The warm session that
    // follows finds all twelve on disk and trusts that record.
    auto first = runSession("cold");
    EXPECT_EQ(first->DecodedCount(), 12u);
    EXPECT_EQ(first->FailedCount(), 1u);
    first.reset();
    auto second = runSession("warm");
    EXPECT_EQ(second->DecodedCount(), 0u);
    EXPECT_EQ(second->FromCacheCount(), 12u);
    EXPECT_EQ(second->KnownFailureCount(), 1u);
}

// A cold thumbnail reaches the screen before its cache entry is encoded and written; the entry,
// written afterwards, still appears whole (no partial file under its name, no temporary left).
TEST_F(ThumbnailLoaderTest, ThePictureArrivesBeforeItsCacheEntryWhichIsWrittenWhole) {
    const std::string photo = Photo("first.jpg", 1600, 1200, 3);
    // The store hook runs on the worker before the cache entry is written. It counts itself, then
    // blocks until the promise is released, holding the worker between delivery and store.
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    std::atomic<int> storesWaiting{0};
    ThumbnailLoader::SetStoreHookForTesting([&, released](const std::string&) {
        ++storesWaiting;
        released.wait();
    });
    auto loader = NewLoader(1);
    // Whatever happens below, the worker is let go before the loader joins it.
    struct Cleanup {
        std::promise<void>& release;
        bool released = false;
        void Release() {
            if (!std::exchange(released, true)) release.set_value();
        }
        ~Cleanup() {
            Release();
            ThumbnailLoader::SetStoreHookForTesting(nullptr);
        }
    } cleanup{release};
    // Pumps the UI queue until done holds or the bound runs out, then returns the final check so
    // the caller can assert on it.
    auto pumpUntil = [&](auto done) {
        for (long i = 0; i < 20'000'000 && !done(); ++i) {
            Deliver();
            std::this_thread::yield();
        }
        return done();
    };

    auto source = loader->CreateSource(photo);
    source->RequestThumbnail();
    // Both must hold: the picture was delivered, and the worker sits inside the store hook.
    ASSERT_TRUE(pumpUntil([&] { return ready.size() == 1 && storesWaiting.load() == 1; }));
    ASSERT_NE(source->CurrentThumbnail(), nullptr);
    const Toolkit::Size delivered = source->CurrentThumbnail()->GetSize();
    const auto stamp = ThumbnailCache::StampOf(photo);
    ASSERT_TRUE(stamp);
    const ThumbnailCache cache(cacheRoot);
    const fs::path entry = cache.EntryPath(stamp->Uri, ThumbnailSizeClass::Large);
    EXPECT_FALSE(fs::exists(entry)) << "the picture waited for its cache entry";

    cleanup.Release();
    // Once released, the worker writes the entry; pumping waits until the file exists.
    ASSERT_TRUE(pumpUntil([&] { return fs::exists(entry); }));
    loader->Dispose();  // joins the worker: nothing is being written any more
    const auto cached = cache.Lookup(*stamp, ThumbnailSizeClass::Large);
    ASSERT_NE(cached, nullptr);
    EXPECT_EQ(cached->GetSize(), delivered);
    std::vector<std::string> names;
    // The class folder holds only the entry itself: no temporary file is left beside it.
    for (const auto& file : fs::directory_iterator(entry.parent_path())) names.push_back(file.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>{entry.filename().string()});
}

TEST_F(ThumbnailLoaderTest, ArgumentsAndAttachEdges) {
    auto options = Options();
    options.ThumbnailSize = 0;
    // A zero box is rejected at creation.
    EXPECT_THROW(ThumbnailLoader::Create(options), Toolkit::ArgumentOutOfRangeException);
    auto loader = NewLoader();
    EXPECT_THROW(loader->CreateSource(""), Toolkit::ArgumentException);
    // Attaching null returns null instead of throwing.
    EXPECT_EQ(loader->Attach(nullptr), nullptr);
    // Default options pick a thread count between 1 and 8.
    EXPECT_GE(ThumbnailLoader::Create(PhotoLibrary::ThumbnailLoaderOptions{})->ThreadCount(), 1);
    EXPECT_LE(ThumbnailLoader::Create(PhotoLibrary::ThumbnailLoaderOptions{})->ThreadCount(), 8);
    // Paths are normalised into one key, so two spellings share one request and one picture.
    const auto photo = Photo("a.jpg", 320, 240);
    auto s1 = loader->CreateSource(photo);
    // The spelling with "." and "sub/.." normalises to the same key as the plain path.
    auto s2 = loader->CreateSource((dir / "." / "sub" / ".." / "a.jpg").string());
    EXPECT_EQ(s1->Path(), s2->Path());
    s1->RequestThumbnail();
    s2->RequestThumbnail();
    // Both requests share the one key, so only one is pending.
    EXPECT_EQ(loader->PendingCount(), 1u);
}

TEST_F(ThumbnailLoaderTest, PicturesForALargerBoxComeSharpFromTheFileThenFromTheDiskCache) {
    const std::string photo = Photo("big.jpg", 1600, 1200);
    struct Case {
        double ratio;
        ThumbnailSizeClass sizeClass;
        Toolkit::Size size;
    } cases[] = {
        {1.0, ThumbnailSizeClass::XLarge, {512, 384}},   // a 360-pixel preview
        {2.0, ThumbnailSizeClass::XXLarge, {1024, 768}},  // the same on a high-density screen
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ratio);
        auto options = Options();
        options.DevicePixelRatio = c.ratio;
        auto loader = NewLoader(options);
        // At ratio 1, 360 exceeds large's 256, so x-large (512x384) is used. At ratio 2 the
        // request is 720 pixels, so xx-large (1024x768) is used.
        EXPECT_EQ(loader->PictureSizeClass(360), c.sizeClass);
        // The loader reads whether the caller still wants the picture from this pointer's
        // lifetime; it is kept alive here.
        auto interest = std::make_shared<int>(0);
        std::vector<std::shared_ptr<Toolkit::Bitmap>> got;
        loader->RequestPicture(photo, 360, interest, [&](std::shared_ptr<Toolkit::Bitmap> p) { got.push_back(std::move(p)); });
        EXPECT_EQ(loader->PendingCount(), 0u);  // not a thumbnail: the progress does not count it
        EXPECT_EQ(loader->RunPending(), 1u);
        EXPECT_TRUE(got.empty());  // delivered on the UI thread
        Deliver();
        ASSERT_EQ(got.size(), 1u);
        ASSERT_NE(got[0], nullptr);
        EXPECT_EQ(got[0]->GetSize(), c.size);
        // The delivered width covers the requested pixel count for the box and ratio.
        EXPECT_GE(got[0]->Width(), ThumbnailCache::RequestedPixels(360, c.ratio));
        EXPECT_EQ(loader->MemoryCache().Count(), 0u);  // thumbnails only in memory
        auto stamp = ThumbnailCache::StampOf(photo);
        // The picture is stored on disk under its class, which a second loader then reads.
        EXPECT_NE(ThumbnailCache(cacheRoot, "cc-tests").Lookup(*stamp, c.sizeClass), nullptr);

        // Asked again (another loader): from the disk cache, not decoded.
        auto again = NewLoader(options);
        // The shared got vector takes the second delivery at index 1.
        again->RequestPicture(photo, 360, interest, [&](std::shared_ptr<Toolkit::Bitmap> p) { got.push_back(std::move(p)); });
        again->RunPending();
        Deliver();
        EXPECT_EQ(again->DecodedCount(), 0u);
        EXPECT_EQ(again->FromCacheCount(), 1u);
        ASSERT_EQ(got.size(), 2u);
        ASSERT_NE(got[1], nullptr);
        EXPECT_EQ(got[1]->GetSize(), c.size);
    }
}

TEST_F(ThumbnailLoaderTest, PictureRequestsGoFirstAndNobodyIsCalledOnceInterestIsGone) {
    auto loader = NewLoader();
    const std::string a = Photo("a.jpg", 800, 600), b = Photo("b.jpg", 800, 600, 1);
    auto thumb = loader->CreateSource(a);
    thumb->RequestThumbnail();
    int calls = 0;
    std::shared_ptr<Toolkit::Bitmap> missing = std::make_shared<Toolkit::Bitmap>(1, 1);
    auto interest = std::make_shared<int>(0);
    // Requested after the thumbnail for a was queued; the file does not exist.
    loader->RequestPicture((dir / "missing.jpg").string(), 360, interest, [&](std::shared_ptr<Toolkit::Bitmap> p) {
        ++calls;
        missing = std::move(p);
    });
    EXPECT_EQ(loader->RunPending(1), 1u);  // the picture request ran before the queued thumbnail
    // The thumbnail request for a is still queued behind the picture request.
    EXPECT_TRUE(loader->IsPending(ThumbnailLoader::KeyOf(a)));
    Deliver();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(missing, nullptr);  // unreadable: null, no placeholder

    // Interest gone before the work started: no work, no call.
    auto gone = std::make_shared<int>(0);
    loader->RequestPicture(b, 360, gone, [&](std::shared_ptr<Toolkit::Bitmap>) { ++calls; });
    // Interest is dropped before RunPending reaches the request.
    gone.reset();
    const auto decodedBefore = loader->DecodedCount();
    loader->RunPending(1);
    Deliver();
    // The front request was skipped because its interest expired, so the decode count does not
    // move.
    EXPECT_EQ(loader->DecodedCount(), decodedBefore);
    // Interest gone while the picture travelled to the UI thread: no call either.
    auto late = std::make_shared<int>(0);
    loader->RequestPicture(b, 360, late, [&](std::shared_ptr<Toolkit::Bitmap>) { ++calls; });
    loader->RunPending(1);
    // Interest is dropped after the work ran but before Deliver, so the posted result finds no one
    // to call.
    late.reset();
    Deliver();
    EXPECT_EQ(calls, 1);
    // Nor after Dispose.
    auto kept = std::make_shared<int>(0);
    loader->RequestPicture(b, 360, kept, [&](std::shared_ptr<Toolkit::Bitmap>) { ++calls; });
    loader->RunPending(1);
    // Disposed with the result posted; the call count stays at 1.
    loader->Dispose();
    Deliver();
    EXPECT_EQ(calls, 1);

    auto live = NewLoader();
    // Picture requests are checked like sources: an empty path and a zero box both throw.
    EXPECT_THROW(live->RequestPicture("", 360, kept, [](std::shared_ptr<Toolkit::Bitmap>) {}), Toolkit::ArgumentException);
    EXPECT_THROW(live->RequestPicture(b, 0, kept, [](std::shared_ptr<Toolkit::Bitmap>) {}), Toolkit::ArgumentOutOfRangeException);
}

namespace {

// A 64x48, 24-bit image of one colour, so the centre pixel of any thumbnail made from it shows
// that colour.
void WriteSolidPicture(const fs::path& path, Toolkit::Color color) {
    Toolkit::Bitmap bitmap(64, 48, Toolkit::PixelFormat::Format24bppRgb);
    Toolkit::Graphics::FromImage(bitmap)->Clear(color);
    bitmap.Save(path.string());
}

}  // namespace

// A file replaced by another picture under the same name (and a broken file mended in place) shows
// the new picture after a rescan, not what the loader remembered of the old file.
TEST_F(ThumbnailLoaderTest, ARescanLoadsFilesThatChangedSinceTheirPictureWasMade) {
    // Two hours back, so the later "+1 minute" times are still in the past and differ from the
    // first.
    const auto then = std::chrono::system_clock::now() - std::chrono::hours(2);
    const fs::path photo = dir / "photo.png";
    const fs::path broken = dir / "broken.png";
    WriteSolidPicture(photo, Toolkit::Color::FromArgb(255, 255, 0, 0));
    HostTest::SetFileTime(photo, then);
    dir.WriteFile("broken.png", "not a picture");
    HostTest::SetFileTime(broken, then);

    auto loader = NewLoader();
    // Photo dates are not read. The builder gets the loader's source factory, so each scanned
    // object receives a source from this loader.
    PhotoLibrary::FolderLibraryBuilder builder(dir.Path(), {.ReadPhotoDates = false});
    builder.SetThumbnailSourceFactory(loader->SourceFactory());
    // Finds the scanned object for a path and returns its thumbnail source, or null when none
    // matches.
    auto sourceOf = [](const std::vector<std::shared_ptr<PhotoLibrary::FileMediaObject>>& objects, const fs::path& path) {
        for (const auto& object : objects)
            if (object->PathText() == path.string()) return object->ThumbnailSource();
        return static_cast<Host::IThumbnailSource*>(nullptr);
    };
    // Runs one request through the hand-worked queue and returns what the source then holds.
    auto load = [&](Host::IThumbnailSource* source) {
        source->RequestThumbnail();
        loader->RunPending();
        Deliver();
        return source->CurrentThumbnail();
    };
    // Reads the centre pixel, which for a solid picture gives its colour.
    auto centre = [](const std::shared_ptr<Toolkit::Bitmap>& picture) {
        return picture->GetPixel(picture->Width() / 2, picture->Height() / 2);
    };

    auto first = builder.Scan();
    auto picture = load(sourceOf(first, photo));
    ASSERT_TRUE(picture);
    EXPECT_EQ(centre(picture).R(), 255);
    load(sourceOf(first, broken));
    auto* firstBroken = dynamic_cast<AsyncThumbnailSource*>(sourceOf(first, broken));
    ASSERT_TRUE(firstBroken);
    EXPECT_TRUE(firstBroken->IsPlaceholder());
    // Nothing changed yet: the pictures stay.
    EXPECT_FALSE(dynamic_cast<AsyncThumbnailSource*>(sourceOf(first, photo))->Refresh());
    EXPECT_FALSE(firstBroken->Refresh());

    // Same names with new content, and modification times one minute later.
    WriteSolidPicture(photo, Toolkit::Color::FromArgb(255, 0, 0, 255));
    HostTest::SetFileTime(photo, then + std::chrono::minutes(1));
    WriteSolidPicture(broken, Toolkit::Color::FromArgb(255, 0, 255, 0));
    HostTest::SetFileTime(broken, then + std::chrono::minutes(1));

    // The rescan yields sources that load the new content. Blue replaces red, and the mended file
    // is no longer a placeholder despite its earlier failure.
    auto second = builder.Scan();
    picture = load(sourceOf(second, photo));
    ASSERT_TRUE(picture);
    EXPECT_EQ(centre(picture).B(), 255);
    EXPECT_EQ(centre(picture).R(), 0);
    picture = load(sourceOf(second, broken));
    ASSERT_TRUE(picture);
    EXPECT_FALSE(dynamic_cast<AsyncThumbnailSource*>(sourceOf(second, broken))->IsPlaceholder());
    EXPECT_EQ(centre(picture).G(), 255);
}

// A photo still being written when its thumbnail is made: a placeholder now, no failure record on
// disk, no retry in a loop; once the file is complete the rescan its change causes loads it.
TEST_F(ThumbnailLoaderTest, AFileThatChangesWhileItIsReadIsNotRecordedAsBroken) {
    const auto then = std::chrono::system_clock::now() - std::chrono::hours(2);
    const fs::path photo = dir / "arriving.png";
    WriteSolidPicture(photo, Toolkit::Color::FromArgb(255, 255, 0, 0));
    HostTest::SetFileTime(photo, then);
    const auto readStamp = PhotoLibrary::ThumbnailCache::StampOf(photo.string());  // the version being read
    ASSERT_TRUE(readStamp);

    auto loader = NewLoader();
    PhotoLibrary::FolderLibraryBuilder builder(dir.Path(), {.ReadPhotoDates = false});
    builder.SetThumbnailSourceFactory(loader->SourceFactory());
    bool truncated = false;
    // On the first read chunk of this path the hook shrinks the file to 64 bytes, so the decode
    // sees the file change under it; every later call, and other paths, pass through.
    Toolkit::ImageFile::SetReadChunkHookForTesting([&](const std::string& path, std::int64_t) {
        if (truncated || path != photo.string()) return;
        truncated = true;
        fs::resize_file(photo, 64);  // the writer started over
    });
    auto first = builder.Scan();
    ASSERT_EQ(first.size(), 1u);
    auto* source = dynamic_cast<AsyncThumbnailSource*>(first.front()->ThumbnailSource());
    ASSERT_TRUE(source);
    source->RequestThumbnail();
    loader->RunPending();
    Deliver();
    // Clears the read hook so other reads proceed untouched.
    Toolkit::ImageFile::SetReadChunkHookForTesting({});
    ASSERT_TRUE(truncated);
    EXPECT_TRUE(source->IsPlaceholder());
    EXPECT_EQ(loader->RunPending(), 0u);  // nothing queued again by itself
    // No failure record is kept for the stamp that was read, because the file changed during the
    // read.
    EXPECT_FALSE(PhotoLibrary::ThumbnailCache(cacheRoot, "cc-tests").HasFailure(*readStamp));

    // The complete file with a later time makes the next scan load it: green at the centre.
    WriteSolidPicture(photo, Toolkit::Color::FromArgb(255, 0, 255, 0));
    HostTest::SetFileTime(photo, then + std::chrono::minutes(1));
    auto second = builder.Scan();
    ASSERT_EQ(second.size(), 1u);
    second.front()->ThumbnailSource()->RequestThumbnail();
    loader->RunPending();
    Deliver();
    auto picture = second.front()->ThumbnailSource()->CurrentThumbnail();
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->GetPixel(picture->Width() / 2, picture->Height() / 2).G(), 255);
}

// A file replaced while its picture is being made: the picture of the old file is not kept, the
// new file is loaded for the same asker.
TEST_F(ThumbnailLoaderTest, AFileReplacedWhileItLoadsIsLoadedAgain) {
    const auto then = std::chrono::system_clock::now() - std::chrono::hours(2);
    const fs::path photo = dir / "photo.png";
    WriteSolidPicture(photo, Toolkit::Color::FromArgb(255, 255, 0, 0));
    HostTest::SetFileTime(photo, then);
    auto loader = NewLoader();
    auto object = WithVisualCache(PhotoLibrary::FileMediaObject::Create(photo.string()));
    auto source = loader->Attach(object);

    // Nothing is in memory yet, so RequestThumbnail returns null and queues the request.
    EXPECT_EQ(source->RequestThumbnail(), nullptr);
    ASSERT_EQ(loader->RunPending(), 1u);  // made, not yet delivered
    // The file is replaced after the decode but before delivery; Refresh sees the new stamp.
    WriteSolidPicture(photo, Toolkit::Color::FromArgb(255, 0, 255, 0));
    HostTest::SetFileTime(photo, then + std::chrono::minutes(1));
    source->Refresh();
    Deliver();
    // The stale result is discarded on delivery, and the request is queued again for the same
    // source.
    EXPECT_EQ(source->CurrentThumbnail(), nullptr);
    EXPECT_TRUE(source->IsPending());
    ASSERT_EQ(loader->RunPending(), 1u);
    Deliver();
    auto picture = source->CurrentThumbnail();
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->GetPixel(picture->Width() / 2, picture->Height() / 2).G(), 255);
    EXPECT_EQ(picture->GetPixel(picture->Width() / 2, picture->Height() / 2).R(), 0);
    // The visual cache goes only when the new picture arrives.
    EXPECT_FALSE(HasVisualCache(object));
}
