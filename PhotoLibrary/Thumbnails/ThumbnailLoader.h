#pragma once
// Loads thumbnails of image files on a pool of worker threads and hands them to the UI thread.
//
// Per file, off the UI thread: the shared disk cache (ThumbnailCache) is asked first; on a miss the
// file is decoded at the size class that covers the thumbnail box at the screen's pixel ratio, and
// the result is stored in the disk cache (or, when the file cannot be read, a failure record is, so
// that no program tries it again until the file changes). The finished picture is posted to the UI
// thread (Application::BeginInvoke), where it goes into the memory cache, the owning media objects
// lose their item visual cache (under their lock) so that their grid items render again, and
// ThumbnailReady is raised. The demo coalesces those events into one repaint of the grid view.
//
// A decoded picture is delivered before its disk cache entry is written: encoding the entry costs
// about as much as the decode, and the user waits for the picture, not for the entry. Workers write
// the entries when no request is queued (or once MaximumPendingStores wait), and before they stop.
//
// Order: the newest request is served first. The grid draws its tables far to near, so the items of
// the front table, which the user looks at, ask last and load first. Asking again for a file that
// is still queued moves it to the front instead of queueing it twice.
//
// Failures (missing, unreadable, corrupt, truncated or absurdly large pictures) are remembered in
// memory for the loader's lifetime and on disk per file version; their sources show the placeholder
// card and never ask again, so a broken file cannot make the grid reload in a loop.
//
// Threads: ThreadCount < 0 picks the hardware thread count, at least 1 and at most 8. ThreadCount 0
// starts no thread: queued work runs only when RunPending() is called, which makes tests
// deterministic. Results still travel through the UI thread's queue (Application::DoEvents).
//
// Lifetime: create with Create(); sources hold the loader weakly, so they may outlive it (they then
// show nothing). Dispose() (also run by the destructor) stops and joins the workers without running
// queued work; results still in flight are dropped safely. Media objects are only held weakly: a
// destroyed object is never touched.
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "Host/Media/MediaObjectBase.h"
#include "PhotoLibrary/Media/FileMediaObject.h"
#include "PhotoLibrary/Thumbnails/ThumbnailCache.h"
#include "PhotoLibrary/Thumbnails/ThumbnailMemoryCache.h"
#include "PhotoLibrary/Thumbnails/ThumbnailReadyEventArgs.h"
#include "Toolkit/Bitmap.h"
#include "Toolkit/Event.h"
#include "Toolkit/ImageFile.h"
#include "Toolkit/Object.h"

namespace PhotoLibrary {

class AsyncThumbnailSource;

struct ThumbnailLoaderOptions {
    static constexpr int HardwareThreads = -1;
    // All hardware threads but one (at least one): the user-interface thread keeps a core.
    static int ThreadsBesideTheInterface();
    // < 0: hardware threads (1 to 8); 0: no thread, work runs in RunPending(); > 0: that many (at most 64).
    int ThreadCount = HardwareThreads;
    // The thumbnail box in logical pixels and the screen's device pixel ratio; together they pick
    // the size class (see ThumbnailCache::RequestedPixels and SizeClassFor).
    int ThumbnailSize = 256;
    double DevicePixelRatio = 1.0;
    // The shared disk cache; off, every file is decoded each time it is loaded.
    bool UseDiskCache = true;
    std::filesystem::path CacheRoot;  // empty: ThumbnailCache::DefaultRoot()
    std::string ApplicationName = std::string(ThumbnailCache::DefaultApplicationName);
    std::size_t MemoryCapacity = ThumbnailMemoryCache::DefaultCapacity;
    // Pictures declaring more pixels than this are refused before decoding.
    std::int64_t PixelLimit = Toolkit::ImageFile::DefaultPixelLimit;
};

class ThumbnailLoader : public Toolkit::Object, public std::enable_shared_from_this<ThumbnailLoader> {
    struct PrivateTag {
        explicit PrivateTag() = default;
    };

public:
    // Call on the UI thread (it initialises the application object if needed). Invalid options
    // (ThumbnailSize < 1) throw ArgumentOutOfRangeException("options").
    static std::shared_ptr<ThumbnailLoader> Create(ThumbnailLoaderOptions options = {});
    ThumbnailLoader(PrivateTag, ThumbnailLoaderOptions options);
    ~ThumbnailLoader() override;
    ThumbnailLoader(const ThumbnailLoader&) = delete;
    ThumbnailLoader& operator=(const ThumbnailLoader&) = delete;

    void Dispose();
    bool IsDisposed() const;

    // A source for one file. owner is the media object whose item visual cache is removed when the
    // picture arrives (may be empty). An empty path throws ArgumentException("path").
    std::shared_ptr<AsyncThumbnailSource> CreateSource(const std::string& path, std::weak_ptr<Host::MediaObjectBase> owner = {});
    // A factory of this loader's sources for new file objects (FolderLibraryBuilder, FileMediaObject).
    // It holds the loader weakly: after the loader is gone its sources show nothing.
    ThumbnailSourceFactory SourceFactory();
    // Gives a file media object a source of this loader (replacing its current one) and returns it;
    // null, and nothing changed, for a null object or one without a file path.
    std::shared_ptr<AsyncThumbnailSource> Attach(const Host::MediaObjectPtr& object);
    // The key under which a file is loaded and kept: its absolute, normalised path.
    static std::string KeyOf(const std::string& path);

    // The operations behind AsyncThumbnailSource, by key. `requester` only identifies the asker.
    // Current: the picture in memory (marked as used), the placeholder for a failed file, else null.
    std::shared_ptr<Toolkit::Bitmap> Current(const std::string& key);
    // Current, and when that is null the file is queued (or moved to the front of the queue).
    std::shared_ptr<Toolkit::Bitmap> Request(const std::string& key, const void* requester,
                                             std::weak_ptr<Host::MediaObjectBase> owner);
    // Drops the picture from memory and withdraws this requester's request; a request nobody wants
    // any more is removed from the queue, or, already running, finishes without being delivered.
    void Release(const std::string& key, const void* requester);
    // Withdraws the request only (the picture stays in memory).
    void Cancel(const std::string& key, const void* requester);
    // After a rescan: when the file is no longer the version its picture in memory or its failure
    // was made from (other size, modification time or inode; gone or back), both are forgotten so
    // that the next request loads it anew; a load under way is checked again when it finishes.
    // Returns whether anything was forgotten.
    bool Refresh(const std::string& key);
    bool IsLoaded(const std::string& key) const;
    bool IsFailed(const std::string& key) const;
    bool IsPending(const std::string& key) const;

    // A larger picture of a file, for a box of boxPixels logical pixels (a preview): at the size
    // class that covers the box at the loader's device pixel ratio (x-large, 512 pixels, for a
    // 360-pixel box at ratio 1), from the disk cache, else decoded from the file and stored there.
    // It is made on the pool ahead of thumbnails and never enters the memory cache. done runs on
    // the UI thread with the picture, or null when the file cannot be read; it does not run when
    // interest has expired by then (nor is the work done when it expired before it started), nor
    // after Dispose. An empty path throws ArgumentException("path"), boxPixels < 1
    // ArgumentOutOfRangeException("boxPixels").
    void RequestPicture(const std::string& path, int boxPixels, std::weak_ptr<const void> interest,
                        std::function<void(std::shared_ptr<Toolkit::Bitmap>)> done);
    // The size class RequestPicture uses for a box.
    ThumbnailSizeClass PictureSizeClass(int boxPixels) const;

    // Without worker threads only: runs up to maxItems queued requests on the calling thread, newest
    // first, and posts their results to the UI thread. Returns how many ran. With workers it throws
    // InvalidOperationException.
    std::size_t RunPending(std::size_t maxItems = SIZE_MAX);

    // Tests: runs on the worker just before a cache entry is written, with the file's key (the
    // picture has been posted to the UI thread by then). Null removes it.
    static void SetStoreHookForTesting(std::function<void(const std::string& key)> hook);

    int ThreadCount() const { return static_cast<int>(m_threads.size()); }
    // The nice value of the worker threads (lower priority than the user-interface thread).
    static constexpr int WorkerNiceness = 10;
    // Disk cache entries that may wait for an idle moment before a worker writes one first.
    static constexpr std::size_t MaximumPendingStores = 32;
    int RequestedPixels() const { return m_requestedPixels; }
    ThumbnailSizeClass SizeClass() const { return m_sizeClass; }
    const ThumbnailLoaderOptions& Options() const { return m_options; }
    ThumbnailMemoryCache& MemoryCache() { return m_memory; }
    const ThumbnailMemoryCache& MemoryCache() const { return m_memory; }
    // Null when the disk cache is off.
    const ThumbnailCache* DiskCache() const { return m_disk ? &*m_disk : nullptr; }
    // The card shown for files that cannot be loaded (one shared picture).
    const std::shared_ptr<Toolkit::Bitmap>& Placeholder() const { return m_placeholder; }

    // Diagnostics and the progress indicator.
    // Requests queued, running or finished but not yet delivered on the UI thread.
    std::size_t PendingCount() const;
    // Files decoded successfully; pictures found in the disk cache; decode attempts that failed
    // (missing files included); failures answered from a remembered disk record without decoding.
    std::uint64_t DecodedCount() const { return m_decoded.load(); }
    std::uint64_t FromCacheCount() const { return m_fromCache.load(); }
    std::uint64_t FailedCount() const { return m_failed.load(); }
    std::uint64_t KnownFailureCount() const { return m_knownFailures.load(); }
    // Queued keys in the order they will be served.
    std::vector<std::string> QueuedKeys() const;

    // Raised on the UI thread when a requested file's picture has arrived in memory (or the file
    // failed). Not raised for requests that were released while running.
    Toolkit::Event<ThumbnailReadyEventArgs> ThumbnailReady;

protected:
    virtual void OnThumbnailReady(ThumbnailReadyEventArgs& e);

private:
    enum class JobState { Queued, Running, Done };
    struct Requester {
        const void* token;
        std::weak_ptr<Host::MediaObjectBase> owner;
    };
    struct Job {
        JobState state = JobState::Queued;
        std::uint64_t sequence = 0;
        std::vector<Requester> requesters;
        bool withdrawn = false;  // every requester left while it ran
        std::shared_ptr<Toolkit::Bitmap> picture;  // null: failed
        std::optional<ThumbnailFileStamp> version;  // the file as it was read; none: missing
        // Refresh came while it ran: at delivery the file is checked again, and a picture of a
        // version no longer there is thrown away and the file loaded anew.
        bool recheck = false;
    };

    // A decoded picture whose disk cache entry is still to be written.
    struct PendingStore {
        ThumbnailFileStamp stamp;
        ThumbnailSizeClass sizeClass;
        std::shared_ptr<Toolkit::Bitmap> picture;
        Toolkit::Size original;
    };
    struct PictureRequest {
        std::string key;
        ThumbnailSizeClass sizeClass;
        std::weak_ptr<const void> interest;
        std::function<void(std::shared_ptr<Toolkit::Bitmap>)> done;
    };

    void Start();
    void WorkerLoop();
    // Writes the oldest pending entry; `lock` is held on entry and exit, released while writing.
    void StoreOne(std::unique_lock<std::mutex>& lock);
    // Runs the oldest picture request; `lock` is held on entry and exit, released while working.
    void RunPicture(std::unique_lock<std::mutex>& lock);
    // Runs the newest queued job; `lock` is held on entry and exit, released while working.
    void RunOne(std::unique_lock<std::mutex>& lock);
    std::shared_ptr<Toolkit::Bitmap> Produce(const std::string& key, ThumbnailSizeClass sizeClass,
                                             std::optional<PendingStore>& store,
                                             std::optional<ThumbnailFileStamp>* version = nullptr);
    void PostDelivery();
    void DeliverCompleted();
    void Withdraw(const std::string& key, const void* requester);

    ThumbnailLoaderOptions m_options;
    int m_requestedPixels;
    ThumbnailSizeClass m_sizeClass;
    std::optional<ThumbnailCache> m_disk;
    ThumbnailMemoryCache m_memory;
    std::shared_ptr<Toolkit::Bitmap> m_placeholder;

    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    std::vector<std::thread> m_threads;
    bool m_stopping = false;
    bool m_disposed = false;
    bool m_deliveryPosted = false;
    std::uint64_t m_nextSequence = 0;
    std::unordered_map<std::string, Job> m_jobs;
    std::map<std::uint64_t, std::string, std::greater<>> m_queue;  // newest first
    std::size_t m_running = 0;
    std::vector<std::string> m_completed;
    std::vector<PendingStore> m_pendingStores;
    std::deque<PictureRequest> m_pictureQueue;
    std::set<std::string> m_failedKeys;
    // The file version each delivered picture or failure was made from (none: the file was missing).
    std::unordered_map<std::string, std::optional<ThumbnailFileStamp>> m_versions;

    std::atomic<std::uint64_t> m_decoded{0};
    std::atomic<std::uint64_t> m_fromCache{0};
    std::atomic<std::uint64_t> m_failed{0};
    std::atomic<std::uint64_t> m_knownFailures{0};
};

}  // namespace PhotoLibrary
