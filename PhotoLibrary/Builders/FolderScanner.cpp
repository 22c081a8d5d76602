#include "PhotoLibrary/Builders/FolderScanner.h"

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <iterator>
#include <mutex>
#include <set>
#include <system_error>
#include <utility>

#include "PhotoLibrary/Builders/ScanDateReader.h"
#include "PhotoLibrary/Media/PhotoDateReader.h"
#include "Toolkit/Application.h"
#include "Toolkit/Exceptions.h"

namespace PhotoLibrary {

namespace fs = std::filesystem;
using SystemClock = std::chrono::system_clock;
using SteadyClock = std::chrono::steady_clock;

namespace {

std::string LowerExtension(const fs::path& path) {
    std::string ext = path.extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return ext;
}

// GIF and BMP carry no EXIF; opening them for a date would only cost time.
bool MayCarryExif(const std::string& lowerExtension) { return lowerExtension != ".gif" && lowerExtension != ".bmp"; }

SystemClock::time_point ModificationTime(const struct stat& st) {
    auto since = std::chrono::seconds(st.st_mtim.tv_sec) + std::chrono::nanoseconds(st.st_mtim.tv_nsec);
    return SystemClock::time_point(std::chrono::duration_cast<SystemClock::duration>(since));
}

}  // namespace

FolderScanner::FolderScanner(fs::path folder, FolderScanOptions options) : m_folder(std::move(folder)), m_options(options) {
    if (m_options.FirstBatchSize < 1 || m_options.BatchSize < 1)
        throw Toolkit::ArgumentOutOfRangeException("options", "1未満は設定できない。");
}

FolderScanner::~FolderScanner() { Dispose(); }

bool FolderScanner::IsImageFile(const fs::path& path) {
    static const std::set<std::string> known = {".jpg", ".jpeg", ".png", ".gif", ".bmp", ".webp", ".tif", ".tiff"};
    return known.count(LowerExtension(path)) != 0;
}

bool FolderScanner::IsHidden(const fs::path& path) {
    std::string name = path.filename().string();
    return !name.empty() && name[0] == '.';
}

void FolderScanner::Start() {
    if (m_disposed) throw Toolkit::ObjectDisposedException("FolderScanner");
    Cancel();
    // Both one-time initialisations must happen here, on the user-interface thread, not lazily on
    // the worker: the application object belongs to this thread and exiv2's set-up is not thread-safe.
    Toolkit::Application::EnsureInitialized();
    PhotoDateReader::Initialize();

    m_channel = std::make_shared<Channel>(Channel{this});
    m_cancel = std::make_shared<std::atomic<bool>>(false);
    m_scanning = true;

    std::weak_ptr<Channel> life = m_channel;
    // Batches found while the user-interface thread is still busy with the last one (rebuilding a
    // model, say) join the one already posted: a slow receiver gets fewer, larger batches instead
    // of a queue of them, each costing it another rebuild.
    struct Mailbox {
        std::mutex mutex;
        std::vector<ScannedFile> files;
        std::size_t totalFound = 0;
        bool posted = false;
    };
    auto mailbox = std::make_shared<Mailbox>();
    Sink sink;
    sink.batch = [life, mailbox](std::vector<ScannedFile> files, std::size_t totalFound) {
        {
            std::lock_guard lock(mailbox->mutex);
            if (mailbox->files.empty())
                mailbox->files = std::move(files);
            else
                std::move(files.begin(), files.end(), std::back_inserter(mailbox->files));
            mailbox->totalFound = totalFound;
            if (std::exchange(mailbox->posted, true)) return;
        }
        Toolkit::Application::BeginInvoke([life, mailbox] {
            std::vector<ScannedFile> taken;
            std::size_t total = 0;
            {
                std::lock_guard lock(mailbox->mutex);
                taken = std::move(mailbox->files);
                mailbox->files.clear();
                total = mailbox->totalFound;
                mailbox->posted = false;
            }
            if (auto channel = life.lock()) channel->owner->DeliverBatch(std::move(taken), total);
        });
    };
    sink.completed = [life](std::size_t fileCount, std::vector<FolderScanError> errors) {
        Toolkit::Application::BeginInvoke([life, fileCount, errors = std::move(errors)]() mutable {
            if (auto channel = life.lock()) channel->owner->DeliverCompletion(fileCount, std::move(errors));
        });
    };
    m_worker = std::thread([folder = m_folder, options = m_options, cancel = m_cancel, background = m_background,
                            sink = std::move(sink)] {
        try {
            Walk(folder, options, *cancel, sink, background.get());
        } catch (const std::exception& ex) {
            // Out of memory or the like (the file system calls report through error codes): end
            // the scan rather than the process, and say why.
            if (!cancel->load()) sink.completed(0, {{folder, ex.what()}});
        }
    });
}

void FolderScanner::RunSynchronously() {
    if (m_disposed) throw Toolkit::ObjectDisposedException("FolderScanner");
    Cancel();
    m_channel = std::make_shared<Channel>(Channel{this});
    auto cancel = std::make_shared<std::atomic<bool>>(false);
    m_cancel = cancel;
    m_scanning = true;

    // A handler may cancel, restart or destroy the scanner: each delivery checks that this run is
    // still the scanner's, and the walk stops on the cancel flag it shares.
    std::weak_ptr<Channel> life = m_channel;
    Sink sink;
    sink.batch = [life](std::vector<ScannedFile> files, std::size_t totalFound) {
        if (auto channel = life.lock()) channel->owner->DeliverBatch(std::move(files), totalFound);
    };
    sink.completed = [life](std::size_t fileCount, std::vector<FolderScanError> errors) {
        if (auto channel = life.lock()) channel->owner->DeliverCompletion(fileCount, std::move(errors));
    };
    // Copies: the walk must not read members of a scanner that a handler destroyed.
    const fs::path folder = m_folder;
    const FolderScanOptions options = m_options;
    Walk(folder, options, *cancel, sink);
}

void FolderScanner::Cancel() {
    if (m_cancel) m_cancel->store(true);
    if (m_worker.joinable()) m_worker.join();
    m_channel.reset();  // batches already posted find no receiver
    m_cancel.reset();
    m_scanning = false;
}

void FolderScanner::Dispose() {
    if (m_disposed) return;
    Cancel();
    m_disposed = true;
    BatchFound.Clear();
    ScanCompleted.Clear();
}

void FolderScanner::OnBatchFound(FolderScanBatchEventArgs& e) { BatchFound.Raise(this, e); }

void FolderScanner::OnScanCompleted(FolderScanCompletedEventArgs& e) { ScanCompleted.Raise(this, e); }

void FolderScanner::DeliverBatch(std::vector<ScannedFile> files, std::size_t totalFound) {
    FolderScanBatchEventArgs e(std::move(files), totalFound);
    OnBatchFound(e);  // may destroy this scanner: nothing after it
}

void FolderScanner::DeliverCompletion(std::size_t fileCount, std::vector<FolderScanError> errors) {
    // The worker posted this as its last act; joining returns at once.
    if (m_worker.joinable()) m_worker.join();
    m_channel.reset();
    m_cancel.reset();
    m_scanning = false;
    FolderScanCompletedEventArgs e(fileCount, std::move(errors));
    OnScanCompleted(e);
}

void FolderScanner::Walk(const fs::path& folder, const FolderScanOptions& options, const std::atomic<bool>& cancel,
                         const Sink& sink, const std::atomic<bool>* background) {
    bool lowered = false;
    auto yieldIfBackground = [&] {
        if (lowered || !background || !background->load()) return;
        lowered = true;
        setpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid)), BackgroundNiceness);
    };
    std::vector<ScannedFile> pending;
    std::vector<FolderScanError> errors;
    std::size_t total = 0;
    bool firstBatch = true;
    auto lastDelivery = SteadyClock::now();

    auto deliver = [&] {
        if (pending.empty()) return;
        total += pending.size();
        sink.batch(std::exchange(pending, {}), total);
        firstBatch = false;
        lastDelivery = SteadyClock::now();
    };
    auto deliverIfDue = [&] {
        const std::size_t size = firstBatch ? options.FirstBatchSize : options.BatchSize;
        const auto delay = firstBatch ? options.FirstBatchDelay : options.BatchDelay;
        if (pending.size() >= size || SteadyClock::now() - lastDelivery >= delay) deliver();
    };

    // Files wait in small chunks for their dates, which are read several at a time.
    constexpr std::size_t kDateChunk = 64;
    const ScanDateReader dates;
    std::vector<std::pair<ScannedFile, bool>> undated;
    auto flushUndated = [&] {
        std::vector<ScannedFile*> wanted;
        for (auto& [file, wantsDate] : undated)
            if (wantsDate) wanted.push_back(&file);
        dates.ReadDates(wanted, cancel, lowered);
        if (cancel.load()) return;
        for (auto& entry : undated) {
            pending.push_back(std::move(entry.first));
            deliverIfDue();
        }
        undated.clear();
    };

    // Folders already read, by device and inode: with links to folders never followed only a
    // bind mount could lead back, but a scan must end whatever the file system looks like.
    std::set<std::pair<dev_t, ino_t>> visited;
    std::vector<fs::path> folders{folder};
    while (!folders.empty() && !cancel.load()) {
        yieldIfBackground();
        fs::path current = std::move(folders.back());
        folders.pop_back();
        struct stat folderStat {};
        if (::stat(current.c_str(), &folderStat) == 0 && !visited.insert({folderStat.st_dev, folderStat.st_ino}).second)
            continue;

        std::error_code ec;
        fs::directory_iterator it(current, ec);
        std::vector<fs::path> subfolders;
        for (; !ec && it != fs::directory_iterator() && !cancel.load(); it.increment(ec)) {
            const fs::path& path = it->path();
            if (IsHidden(path)) continue;
            std::error_code typeEc;
            const fs::file_type type = it->symlink_status(typeEc).type();  // the link itself, not its target
            if (typeEc) continue;
            if (type == fs::file_type::directory) {
                if (options.Recursive) subfolders.push_back(path);
                continue;
            }
            if (type != fs::file_type::regular && type != fs::file_type::symlink) continue;
            if (!IsImageFile(path)) continue;
            struct stat st {};
            if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;  // dangling, or a link to a folder

            ScannedFile file;
            file.Path = path;
            file.Size = static_cast<std::uintmax_t>(st.st_size);
            const auto modified = ModificationTime(st);
            file.WriteTime = std::chrono::file_clock::from_sys(modified);
            file.Date = modified;
            const bool wantsDate = options.ReadPhotoDates && MayCarryExif(LowerExtension(path));
            undated.push_back({std::move(file), wantsDate});
            if (undated.size() >= kDateChunk) flushUndated();
            yieldIfBackground();
        }
        flushUndated();
        if (ec) errors.push_back({current, ec.message()});
        // Depth first, subfolders in name order: related pictures arrive together.
        std::sort(subfolders.begin(), subfolders.end(), std::greater<>());
        for (auto& sub : subfolders) folders.push_back(std::move(sub));
    }
    if (cancel.load()) return;
    deliver();
    sink.completed(total, std::move(errors));
}

}  // namespace PhotoLibrary
