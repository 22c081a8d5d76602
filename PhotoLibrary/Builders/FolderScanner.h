#pragma once
// Finds the image files of a folder (and, on request, of its subfolders) on a worker thread and
// hands them to the user-interface thread in batches, each with its capture date.
//
// What is found: files whose extension names a picture format (FolderScanner::IsImageFile), not
// hidden (name starting with '.'), in folders that are not hidden either. Symbolic links to files
// are followed; links to folders are not, so a link loop cannot trap the scan (and a folder reached
// twice, through a bind mount for instance, is read once). Anything else is skipped quietly. A
// folder that cannot be read (the start folder included) is reported in the completion's Errors()
// and the scan goes on with the rest.
//
// Dates: the EXIF capture date where the file has one (PhotoDateReader), else its modification time;
// several files are read at once (ScanDateReader).
//
// Delivery: Start() scans on a worker thread; BatchFound and then ScanCompleted are raised on the
// user-interface thread (posted through Toolkit::Application::BeginInvoke). The first batch goes
// out soon (FirstBatchSize files or FirstBatchDelay, whichever comes first) so the first picture
// shows quickly; later batches are larger, since each one may make the host rebuild its model.
// Batches found before the user-interface thread has taken the last one join it, so a busy receiver
// never has a queue of batches waiting.
// RunSynchronously() scans on the calling thread and raises the same events directly.
//
// Cancel() stops the scan and waits for the worker; after it (and after Dispose() or destruction)
// no further event is raised, even for batches already posted. Handlers may call Cancel(), Start()
// or destroy the scanner.
#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "Toolkit/Event.h"
#include "Toolkit/Object.h"

namespace PhotoLibrary {

struct ScannedFile {
    std::filesystem::path Path;
    std::uintmax_t Size = 0;
    std::filesystem::file_time_type WriteTime;
    // The capture date when DateFromExif, else WriteTime.
    std::chrono::system_clock::time_point Date;
    bool DateFromExif = false;
};

// A folder that could not be read, with the system's reason.
struct FolderScanError {
    std::filesystem::path Path;
    std::string Message;
};

struct FolderScanOptions {
    bool Recursive = false;
    // Off: every date is the file's modification time (no file is opened).
    bool ReadPhotoDates = true;
    std::size_t FirstBatchSize = 200;
    std::chrono::milliseconds FirstBatchDelay{100};
    std::size_t BatchSize = 5000;
    std::chrono::milliseconds BatchDelay{1000};
};

class FolderScanBatchEventArgs : public Toolkit::EventArgs {
public:
    FolderScanBatchEventArgs(std::vector<ScannedFile> files, std::size_t totalFound)
        : m_files(std::move(files)), m_totalFound(totalFound) {}
    // The files of this batch; a handler may move them out.
    std::vector<ScannedFile>& Files() { return m_files; }
    const std::vector<ScannedFile>& Files() const { return m_files; }
    // Files found so far, this batch included.
    std::size_t TotalFound() const { return m_totalFound; }

private:
    std::vector<ScannedFile> m_files;
    std::size_t m_totalFound;
};

class FolderScanCompletedEventArgs : public Toolkit::EventArgs {
public:
    FolderScanCompletedEventArgs(std::size_t fileCount, std::vector<FolderScanError> errors)
        : m_fileCount(fileCount), m_errors(std::move(errors)) {}
    std::size_t FileCount() const { return m_fileCount; }
    const std::vector<FolderScanError>& Errors() const { return m_errors; }

private:
    std::size_t m_fileCount;
    std::vector<FolderScanError> m_errors;
};

class FolderScanner : public Toolkit::Object {
public:
    // Batch sizes below 1 throw ArgumentOutOfRangeException("options").
    explicit FolderScanner(std::filesystem::path folder, FolderScanOptions options = {});
    ~FolderScanner() override;
    FolderScanner(const FolderScanner&) = delete;
    FolderScanner& operator=(const FolderScanner&) = delete;

    const std::filesystem::path& Folder() const { return m_folder; }
    const FolderScanOptions& Options() const { return m_options; }

    // Starts a scan on a worker thread; a scan still running is cancelled first. Must be called on
    // the user-interface thread. Throws ObjectDisposedException after Dispose().
    void Start();
    // Scans on the calling thread, raising the events as it goes; returns when done or cancelled.
    void RunSynchronously();
    // Stops the scan and joins the worker. Nothing is raised afterwards. No effect when idle.
    void Cancel();
    // Cancels and drops every handler. Idempotent.
    void Dispose();

    // Background: the worker runs below the thumbnail workers (nice BackgroundNiceness), for when
    // what is in view matters more than the rest of the folder. Takes effect within a file on the
    // running scan; switching it off takes effect at the next Start() (a thread cannot raise its
    // own priority again). RunSynchronously() ignores it.
    static constexpr int BackgroundNiceness = 15;
    bool Background() const { return m_background->load(); }
    void SetBackground(bool value) { m_background->store(value); }

    // From Start() or RunSynchronously() until ScanCompleted is raised or Cancel().
    bool IsScanning() const { return m_scanning; }
    bool IsDisposed() const { return m_disposed; }

    Toolkit::Event<FolderScanBatchEventArgs> BatchFound;
    Toolkit::Event<FolderScanCompletedEventArgs> ScanCompleted;

    // jpg, jpeg, png, gif, bmp, webp, tif, tiff in any case.
    static bool IsImageFile(const std::filesystem::path& path);
    // The name starts with '.'.
    static bool IsHidden(const std::filesystem::path& path);

protected:
    virtual void OnBatchFound(FolderScanBatchEventArgs& e);
    virtual void OnScanCompleted(FolderScanCompletedEventArgs& e);

private:
    // Lives while one scan may still deliver to this scanner; posted deliveries hold it weakly.
    struct Channel {
        FolderScanner* owner;
    };
    struct Sink {
        std::function<void(std::vector<ScannedFile> files, std::size_t totalFound)> batch;
        std::function<void(std::size_t fileCount, std::vector<FolderScanError> errors)> completed;
    };
    static void Walk(const std::filesystem::path& folder, const FolderScanOptions& options,
                     const std::atomic<bool>& cancel, const Sink& sink, const std::atomic<bool>* background = nullptr);
    void DeliverBatch(std::vector<ScannedFile> files, std::size_t totalFound);
    void DeliverCompletion(std::size_t fileCount, std::vector<FolderScanError> errors);

    std::filesystem::path m_folder;
    FolderScanOptions m_options;
    std::shared_ptr<Channel> m_channel;
    std::shared_ptr<std::atomic<bool>> m_cancel;
    std::shared_ptr<std::atomic<bool>> m_background = std::make_shared<std::atomic<bool>>(false);
    std::thread m_worker;
    bool m_scanning = false;
    bool m_disposed = false;
};

}  // namespace PhotoLibrary
