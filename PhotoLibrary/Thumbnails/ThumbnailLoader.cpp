#include "PhotoLibrary/Thumbnails/ThumbnailLoader.h"

#include <algorithm>

#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include "Host/Media/InternalMetadataClassNames.h"
#include "Host/Media/ThumbnailArt.h"
#include "PhotoLibrary/Thumbnails/AsyncThumbnailSource.h"
#include "Toolkit/Application.h"
#include "Toolkit/Exceptions.h"

namespace PhotoLibrary {

namespace {

constexpr int kMaxDefaultThreads = 8;
constexpr int kMaxThreads = 64;

int ResolveThreadCount(int requested) {
    if (requested >= 0) return std::min(requested, kMaxThreads);
    const int hardware = static_cast<int>(std::thread::hardware_concurrency());
    return std::clamp(hardware, 1, kMaxDefaultThreads);
}

// A 4:3 card inside the square of the size class, as the file source draws it.
Toolkit::Size PlaceholderSize(int pixels) { return {pixels, std::max(1, pixels * 3 / 4)}; }

}  // namespace

std::shared_ptr<ThumbnailLoader> ThumbnailLoader::Create(ThumbnailLoaderOptions options) {
    if (options.ThumbnailSize < 1) throw Toolkit::ArgumentOutOfRangeException("options");
    // Workers post to the UI thread; the application object must exist before they do, and only
    // this (UI) thread may create it.
    Toolkit::Application::EnsureInitialized();
    auto loader = std::make_shared<ThumbnailLoader>(PrivateTag{}, std::move(options));
    loader->Start();
    return loader;
}

ThumbnailLoader::ThumbnailLoader(PrivateTag, ThumbnailLoaderOptions options)
    : m_options(std::move(options)),
      m_requestedPixels(ThumbnailCache::RequestedPixels(m_options.ThumbnailSize, m_options.DevicePixelRatio)),
      m_sizeClass(ThumbnailCache::SizeClassFor(m_requestedPixels)),
      m_memory(m_options.MemoryCapacity) {
    if (m_options.UseDiskCache) m_disk.emplace(m_options.CacheRoot, m_options.ApplicationName);
    m_placeholder = Host::ThumbnailArt::CreatePlaceholder(PlaceholderSize(ThumbnailCache::Pixels(m_sizeClass)));
}

ThumbnailLoader::~ThumbnailLoader() { Dispose(); }

void ThumbnailLoader::Start() {
    const int count = ResolveThreadCount(m_options.ThreadCount);
    m_threads.reserve(std::size_t(count));
    for (int i = 0; i < count; ++i) m_threads.emplace_back([this] { WorkerLoop(); });
}

void ThumbnailLoader::Dispose() {
    {
        std::lock_guard lock(m_mutex);
        if (m_disposed) return;
        m_disposed = true;
        m_stopping = true;
    }
    m_wake.notify_all();
    for (std::thread& t : m_threads) {
        if (!t.joinable()) continue;
        if (t.get_id() == std::this_thread::get_id())
            t.detach();  // the last owner let go on a worker: it returns right after this
        else
            t.join();
    }
    {
        std::lock_guard lock(m_mutex);
        m_queue.clear();
        m_pictureQueue.clear();
        m_jobs.clear();
        m_completed.clear();
        m_pendingStores.clear();
        m_running = 0;
    }
    m_memory.Clear();
}

bool ThumbnailLoader::IsDisposed() const {
    std::lock_guard lock(m_mutex);
    return m_disposed;
}

std::string ThumbnailLoader::KeyOf(const std::string& path) {
    return std::filesystem::absolute(std::filesystem::path(path)).lexically_normal().string();
}

std::shared_ptr<AsyncThumbnailSource> ThumbnailLoader::CreateSource(const std::string& path, std::weak_ptr<Host::MediaObjectBase> owner) {
    if (path.empty()) throw Toolkit::ArgumentException("path");
    return std::make_shared<AsyncThumbnailSource>(weak_from_this(), KeyOf(path), std::move(owner));
}

ThumbnailSourceFactory ThumbnailLoader::SourceFactory() {
    return [loader = weak_from_this()](const std::string& path, const std::weak_ptr<Host::MediaObjectBase>& owner)
               -> std::shared_ptr<Host::IThumbnailSource> {
        if (path.empty()) return nullptr;
        return std::make_shared<AsyncThumbnailSource>(loader, KeyOf(path), owner);
    };
}

std::shared_ptr<AsyncThumbnailSource> ThumbnailLoader::Attach(const Host::MediaObjectPtr& object) {
    if (!object) return nullptr;
    const std::string path = object->PathText();
    if (path.empty()) return nullptr;
    auto source = CreateSource(path, object);
    object->SetThumbnailSource(source);
    return source;
}

std::shared_ptr<Toolkit::Bitmap> ThumbnailLoader::Current(const std::string& key) {
    std::lock_guard lock(m_mutex);
    if (m_disposed) return nullptr;
    if (auto picture = m_memory.Get(key)) return picture;
    return m_failedKeys.count(key) ? m_placeholder : nullptr;
}

std::shared_ptr<Toolkit::Bitmap> ThumbnailLoader::Request(const std::string& key, const void* requester,
                                                          std::weak_ptr<Host::MediaObjectBase> owner) {
    {
        // Memory, failures and the job table are checked under one lock: a delivery moves a picture
        // from its job into memory under the same lock, so a request can never miss both.
        std::lock_guard lock(m_mutex);
        if (m_disposed) return nullptr;
        if (auto picture = m_memory.Get(key)) return picture;
        if (m_failedKeys.count(key)) return m_placeholder;

        auto [it, inserted] = m_jobs.try_emplace(key);
        Job& job = it->second;
        auto known = std::find_if(job.requesters.begin(), job.requesters.end(),
                                  [&](const Requester& r) { return r.token == requester; });
        if (known == job.requesters.end())
            job.requesters.push_back({requester, std::move(owner)});
        else if (!owner.expired())
            known->owner = std::move(owner);
        job.withdrawn = false;
        if (job.state != JobState::Queued) return nullptr;  // running or waiting for delivery
        if (!inserted) m_queue.erase(job.sequence);
        job.sequence = ++m_nextSequence;
        m_queue.emplace(job.sequence, key);
    }
    m_wake.notify_one();
    return nullptr;
}

void ThumbnailLoader::Release(const std::string& key, const void* requester) {
    std::lock_guard lock(m_mutex);
    m_memory.Remove(key);
    Withdraw(key, requester);
}

void ThumbnailLoader::Cancel(const std::string& key, const void* requester) {
    std::lock_guard lock(m_mutex);
    Withdraw(key, requester);
}

void ThumbnailLoader::Withdraw(const std::string& key, const void* requester) {
    auto it = m_jobs.find(key);
    if (it == m_jobs.end()) return;
    Job& job = it->second;
    job.requesters.erase(std::remove_if(job.requesters.begin(), job.requesters.end(),
                                        [&](const Requester& r) { return r.token == requester; }),
                         job.requesters.end());
    if (!job.requesters.empty()) return;
    if (job.state == JobState::Queued) {
        m_queue.erase(job.sequence);
        m_jobs.erase(it);
    } else {
        job.withdrawn = true;
    }
}

bool ThumbnailLoader::Refresh(const std::string& key) {
    std::unique_lock lock(m_mutex);
    if (m_disposed) return false;
    if (auto job = m_jobs.find(key); job != m_jobs.end() && job->second.state != JobState::Queued)
        job->second.recheck = true;
    auto known = m_versions.find(key);
    if (known == m_versions.end()) return false;
    const std::optional<ThumbnailFileStamp> remembered = known->second;
    lock.unlock();
    const std::optional<ThumbnailFileStamp> now = ThumbnailCache::StampOf(key);
    if (remembered.has_value() == now.has_value() && (!now || now->IsSameVersion(*remembered))) return false;
    lock.lock();
    known = m_versions.find(key);
    if (known == m_versions.end()) return false;
    m_versions.erase(known);
    m_failedKeys.erase(key);
    m_memory.Remove(key);
    return true;
}

bool ThumbnailLoader::IsLoaded(const std::string& key) const {
    std::lock_guard lock(m_mutex);
    return m_memory.Contains(key) || m_failedKeys.count(key) != 0;
}

bool ThumbnailLoader::IsFailed(const std::string& key) const {
    std::lock_guard lock(m_mutex);
    return m_failedKeys.count(key) != 0;
}

bool ThumbnailLoader::IsPending(const std::string& key) const {
    std::lock_guard lock(m_mutex);
    auto it = m_jobs.find(key);
    return it != m_jobs.end() && it->second.state != JobState::Done;
}

std::size_t ThumbnailLoader::PendingCount() const {
    std::lock_guard lock(m_mutex);
    // Finished pictures still on their way to the UI thread count too: until they arrive the items
    // show nothing, so the work is not done.
    return m_queue.size() + m_running + m_completed.size();
}

std::vector<std::string> ThumbnailLoader::QueuedKeys() const {
    std::lock_guard lock(m_mutex);
    std::vector<std::string> keys;
    keys.reserve(m_queue.size());
    for (const auto& [sequence, key] : m_queue) keys.push_back(key);
    return keys;
}

std::size_t ThumbnailLoader::RunPending(std::size_t maxItems) {
    if (!m_threads.empty()) throw Toolkit::InvalidOperationException("ワーカースレッドがあるときは RunPending を呼び出せません。");
    std::size_t ran = 0;
    std::unique_lock lock(m_mutex);
    while (ran < maxItems && !m_stopping && (!m_pictureQueue.empty() || !m_queue.empty())) {
        if (!m_pictureQueue.empty())
            RunPicture(lock);
        else
            RunOne(lock);
        ++ran;
    }
    while (!m_pendingStores.empty()) StoreOne(lock);
    return ran;
}

int ThumbnailLoaderOptions::ThreadsBesideTheInterface() {
    const int hardware = static_cast<int>(std::thread::hardware_concurrency());
    return std::clamp(hardware - 1, 1, 8);
}

void ThumbnailLoader::WorkerLoop() {
    // Decoding is background work: below the user-interface thread, so keys and paints are served
    // first when the cores are busy. (On Linux the nice value is per thread.)
    setpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid)), WorkerNiceness);
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [this] {
            return m_stopping || !m_queue.empty() || !m_pictureQueue.empty() || !m_pendingStores.empty();
        });
        if (m_stopping) {
            // Pictures already made keep their entries: the next start would decode them again.
            while (!m_pendingStores.empty()) StoreOne(lock);
            return;
        }
        // Someone waits for a picture request (a preview is open); thumbnails can wait a moment.
        if (!m_pictureQueue.empty())
            RunPicture(lock);
        else if (!m_queue.empty() && m_pendingStores.size() < MaximumPendingStores)
            RunOne(lock);
        else
            StoreOne(lock);
    }
}

namespace {

std::mutex g_storeHookMutex;
std::function<void(const std::string&)> g_storeHook;

std::function<void(const std::string&)> StoreHook() {
    std::lock_guard lock(g_storeHookMutex);
    return g_storeHook;
}

}  // namespace

void ThumbnailLoader::SetStoreHookForTesting(std::function<void(const std::string& key)> hook) {
    std::lock_guard lock(g_storeHookMutex);
    g_storeHook = std::move(hook);
}

void ThumbnailLoader::StoreOne(std::unique_lock<std::mutex>& lock) {
    PendingStore store = std::move(m_pendingStores.front());
    m_pendingStores.erase(m_pendingStores.begin());
    lock.unlock();
    if (auto hook = StoreHook()) hook(store.stamp.Path);
    // A cache that cannot be written (read-only home, full disk) only costs the next start a decode.
    try {
        m_disk->Store(store.stamp, store.sizeClass, *store.picture, store.original);
    } catch (const std::exception&) {
    }
    store = {};
    lock.lock();
}

void ThumbnailLoader::RunOne(std::unique_lock<std::mutex>& lock) {
    auto next = m_queue.begin();
    const std::string key = next->second;
    m_queue.erase(next);
    m_jobs[key].state = JobState::Running;
    ++m_running;

    lock.unlock();
    std::shared_ptr<Toolkit::Bitmap> picture;
    std::optional<PendingStore> store;
    std::optional<ThumbnailFileStamp> version;
    try {
        picture = Produce(key, m_sizeClass, store, &version);
    } catch (const std::exception&) {
        // Decoders promise not to throw; if one does, the file counts as failed rather than taking
        // a worker (and with it the process) down.
        picture = nullptr;
        store.reset();
    }
    lock.lock();
    if (store) m_pendingStores.push_back(std::move(*store));

    --m_running;
    if (m_stopping) return;  // Dispose clears the table; nothing is delivered any more
    auto it = m_jobs.find(key);
    if (it == m_jobs.end()) return;
    it->second.state = JobState::Done;
    it->second.picture = std::move(picture);
    it->second.version = std::move(version);
    m_completed.push_back(key);
    const bool post = !m_deliveryPosted;
    m_deliveryPosted = true;
    if (post) {
        lock.unlock();
        PostDelivery();
        lock.lock();
    }
}

void ThumbnailLoader::RequestPicture(const std::string& path, int boxPixels, std::weak_ptr<const void> interest,
                                     std::function<void(std::shared_ptr<Toolkit::Bitmap>)> done) {
    if (path.empty()) throw Toolkit::ArgumentException("path");
    if (boxPixels < 1) throw Toolkit::ArgumentOutOfRangeException("boxPixels");
    {
        std::lock_guard lock(m_mutex);
        if (m_disposed) return;
        m_pictureQueue.push_back({KeyOf(path), PictureSizeClass(boxPixels), std::move(interest), std::move(done)});
    }
    m_wake.notify_one();
}

ThumbnailSizeClass ThumbnailLoader::PictureSizeClass(int boxPixels) const {
    return ThumbnailCache::SizeClassFor(ThumbnailCache::RequestedPixels(boxPixels, m_options.DevicePixelRatio));
}

void ThumbnailLoader::RunPicture(std::unique_lock<std::mutex>& lock) {
    PictureRequest request = std::move(m_pictureQueue.front());
    m_pictureQueue.pop_front();
    if (request.interest.expired()) return;  // the asker has moved on
    lock.unlock();
    std::shared_ptr<Toolkit::Bitmap> picture;
    std::optional<PendingStore> store;
    try {
        picture = Produce(request.key, request.sizeClass, store);
    } catch (const std::exception&) {
        picture = nullptr;  // as for thumbnails: a failed file, not a dead worker
        store.reset();
    }
    std::weak_ptr<ThumbnailLoader> weak = weak_from_this();
    Toolkit::Application::BeginInvoke([weak, picture = std::move(picture), interest = std::move(request.interest),
                                       done = std::move(request.done)]() mutable {
        auto self = weak.lock();
        if (!self || self->IsDisposed() || interest.expired()) return;
        done(std::move(picture));
    });
    lock.lock();
    if (store) m_pendingStores.push_back(std::move(*store));
}

std::shared_ptr<Toolkit::Bitmap> ThumbnailLoader::Produce(const std::string& key, ThumbnailSizeClass sizeClass,
                                                          std::optional<PendingStore>& store,
                                                          std::optional<ThumbnailFileStamp>* version) {
    const auto stamp = ThumbnailCache::StampOf(key);
    if (version) *version = stamp;
    if (!stamp) {
        ++m_failed;
        return nullptr;
    }
    const bool cacheable = m_disk && !m_disk->Contains(stamp->Path);
    if (cacheable) {
        if (auto cached = m_disk->Lookup(*stamp, sizeClass)) {
            ++m_fromCache;
            return std::shared_ptr<Toolkit::Bitmap>(std::move(cached));
        }
        if (m_disk->HasFailure(*stamp)) {
            ++m_knownFailures;
            return nullptr;
        }
    }
    const int pixels = ThumbnailCache::Pixels(sizeClass);
    Toolkit::Size original;
    std::string error;
    Toolkit::ImageReadStatus status = Toolkit::ImageReadStatus::Failed;
    auto decoded = Toolkit::ImageFile::DecodeScaled(stamp->Path, {pixels, pixels}, m_options.PixelLimit, &original,
                                                    &error, &status);
    if (!decoded) {
        ++m_failed;
        // A file that changed while it was read (still being copied in, rewritten) is not broken: no
        // failure record for other programs; the rescan its change causes loads it again.
        if (cacheable && status != Toolkit::ImageReadStatus::NotReady) m_disk->StoreFailure(*stamp);
        return nullptr;
    }
    ++m_decoded;
    std::shared_ptr<Toolkit::Bitmap> picture(std::move(decoded));
    // The entry is written from its own copy, after the delivery: the delivered picture belongs to the UI thread.
    if (cacheable) store = PendingStore{*stamp, sizeClass, std::shared_ptr<Toolkit::Bitmap>(picture->Clone()), original};
    return picture;
}

void ThumbnailLoader::PostDelivery() {
    // The loader may be gone by the time the UI thread runs this; the weak reference then expires
    // and the results are dropped with it.
    std::weak_ptr<ThumbnailLoader> weak = weak_from_this();
    Toolkit::Application::BeginInvoke([weak] {
        if (auto self = weak.lock()) self->DeliverCompleted();
    });
}

void ThumbnailLoader::DeliverCompleted() {
    struct Delivery {
        std::string key;
        std::shared_ptr<Toolkit::Bitmap> picture;
        bool failed;
        std::vector<std::weak_ptr<Host::MediaObjectBase>> owners;
    };
    std::vector<Delivery> deliveries;
    bool requeued = false;
    {
        std::lock_guard lock(m_mutex);
        m_deliveryPosted = false;
        if (m_disposed) return;
        for (const std::string& key : m_completed) {
            auto it = m_jobs.find(key);
            if (it == m_jobs.end() || it->second.state != JobState::Done) continue;
            if (it->second.recheck) {
                const std::optional<ThumbnailFileStamp> now = ThumbnailCache::StampOf(key);
                const std::optional<ThumbnailFileStamp>& made = it->second.version;
                const bool same = now.has_value() == made.has_value() && (!now || now->IsSameVersion(*made));
                if (!same && it->second.withdrawn) {
                    m_jobs.erase(it);  // nobody waits, and what was made is of no version still there
                    continue;
                }
                if (!same) {
                    // Made from a file that has been replaced since: load it again for the same askers.
                    Job& job = it->second;
                    job.state = JobState::Queued;
                    job.picture.reset();
                    job.version.reset();
                    job.recheck = false;
                    job.sequence = ++m_nextSequence;
                    m_queue.emplace(job.sequence, key);
                    requeued = true;
                    continue;
                }
            }
            Job job = std::move(it->second);
            m_jobs.erase(it);
            const bool failed = job.picture == nullptr;
            // A failure is remembered even when nobody waits for it any more: it would fail again.
            if (failed) m_failedKeys.insert(key);
            m_versions[key] = job.version;
            if (job.withdrawn) continue;
            if (!failed) m_memory.Put(key, job.picture);
            Delivery d{key, failed ? m_placeholder : job.picture, failed, {}};
            for (Requester& r : job.requesters) d.owners.push_back(std::move(r.owner));
            deliveries.push_back(std::move(d));
        }
        m_completed.clear();
    }
    if (requeued) m_wake.notify_one();

    for (Delivery& d : deliveries) {
        if (IsDisposed()) return;  // a handler disposed the loader
        std::vector<Host::MediaObjectPtr> objects;
        for (const auto& weakOwner : d.owners) {
            Host::MediaObjectPtr object = weakOwner.lock();
            if (!object || std::find(objects.begin(), objects.end(), object) != objects.end()) continue;
            {
                std::lock_guard objectLock(object->Lock());
                object->RemoveMetadata(Host::InternalMetadataClassNames::GridView3DItemVisualCache);
            }
            objects.push_back(std::move(object));
        }
        ThumbnailReadyEventArgs e(d.key, d.picture, d.failed, std::move(objects));
        OnThumbnailReady(e);
    }
}

void ThumbnailLoader::OnThumbnailReady(ThumbnailReadyEventArgs& e) { ThumbnailReady.Raise(this, e); }

}  // namespace PhotoLibrary
