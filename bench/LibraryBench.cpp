// Loading a photo library from disk: a generated tree of small JPEGs (100 folders; most files carry
// an EXIF capture date, one in ten only its file time), scanned recursively.
//
// - BM_FolderScan: the recursive scan on the scanner's worker thread, batches delivered to this
//   (the user-interface) thread, with and without reading the capture dates. Counter: files/s.
// - BM_LibraryBuild: the grid model built from the scanned files through a GridView3D's factories,
//   fresh (new media objects) and as a rebuild (the builder's objects kept, as when batches arrive).
// - BM_StartToFirstFrame: what a user waits for, driven through the demo's own loader
//   (Demo::LibraryLoader, as the browser window drives it): scan start -> first batch -> model
//   built -> attached to a 1920 x 1080 GridView3D and positioned -> first frame rendered (counters
//   in ms since the start), then the rest of the library as batches arrive, with the real
//   thumbnail loader (cold disk cache) filling the pictures in view and a frame drawn whenever
//   pictures arrived. incremental:1 adds each batch to the shown model in place, a whole build
//   (planned on a worker, swapped in at once) only when the layout changes; incremental:0 builds
//   the whole library again for every batch (also on the worker). days:96 keeps day tables;
//   days:400 turns the library to month tables part way through the scan. The user-interface
//   thread sleeps in its event loop between events (no busy polling); a precise 2 ms timer on it
//   measures the longest gap between two turns of the loop until the library is complete
//   (stall_ms_longest; with the first screenful's pictures after it: _with_pictures; the thread's
//   own processor time in that gap, which a busy machine does not inflate: stall_cpu_ms_longest), and the
//   slowest batch taken (batch_ms_slowest) and attach (attach_ms_slowest) show where a stall comes
//   from. Resident memory: the process's peak (VmHWM), which is one case's figure only when the
//   case runs alone: bench/run-library-bench.sh runs each case in a fresh process and prints the
//   machine's load average beside it.
//
// The tree is generated once per file and day count into the build folder's bench-cache/ (the temporary
// folder when built elsewhere) and reused by later runs; the page cache is warm after generation,
// so these are warm-cache figures. Every case runs one iteration.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <unistd.h>

#include "CommonControls/GridView3D/GridView3D.h"
#include "CommonControls/GridView3D/GridView3DController.h"
#include "LibraryBuildRunner.h"
#include "LibraryLoader.h"
#include "PhotoLibrary/Builders/FolderLibraryBuilder.h"
#include "PhotoLibrary/Builders/FolderScanner.h"
#include "PhotoLibrary/Media/PhotoDateReader.h"
#include "PhotoLibrary/Thumbnails/ThumbnailLoader.h"
#include "Toolkit/Application.h"
#include "Toolkit/Bitmap.h"

namespace {

namespace fs = std::filesystem;
using SteadyClock = std::chrono::steady_clock;
using CommonControls::GridView3D;

constexpr int Folders = 100;
constexpr int CaptureDays = 96;  // under the day-table limit: one table per day (other cases: more days, month tables)

double MsSince(SteadyClock::time_point start) {
    return std::chrono::duration<double, std::milli>(SteadyClock::now() - start).count();
}

std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A line of /proc/self/status ("VmRSS", "VmHWM") in MiB.
double StatusMiB(const char* field) {
    std::FILE* status = std::fopen("/proc/self/status", "r");
    if (!status) return 0;
    char line[256];
    const std::string format = std::string(field) + ": %ld kB";
    long kib = 0;
    while (std::fgets(line, sizeof line, status))
        if (std::sscanf(line, format.c_str(), &kib) == 1) break;
    std::fclose(status);
    return double(kib) / 1024.0;
}

double ResidentMiB() { return StatusMiB("VmRSS"); }

fs::path CacheFolder() {
#ifdef CC_BENCH_CACHE_DIR
    return fs::path(CC_BENCH_CACHE_DIR);
#else
    return fs::temp_directory_path();
#endif
}

// Sleeps in the event loop until something is posted (a batch, a picture, a timer) and handles it.
void WaitForEvents() { QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents); }

// This thread's processor time in ms.
double ThreadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1000.0 + double(t.tv_nsec) / 1e6;
}

// The longest gap between two ticks of a precise 2 ms timer on this thread, less the interval: how
// long the thread was away from its event loop at most. On a busy machine that gap includes the
// time the thread waited for a processor; the processor time this thread spent between two ticks
// (LongestCpuMs) is the part that is its own work, whatever the load.
class StallMeter {
public:
    StallMeter() {
        m_timer.setTimerType(Qt::PreciseTimer);
        m_timer.setInterval(2);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            const auto now = SteadyClock::now();
            const double cpu = ThreadCpuMs();
            m_longest = std::max(m_longest, std::chrono::duration<double, std::milli>(now - m_last).count() - 2.0);
            m_longestCpu = std::max(m_longestCpu, cpu - m_lastCpu);
            m_last = now;
            m_lastCpu = cpu;
        });
        m_last = SteadyClock::now();
        m_lastCpu = ThreadCpuMs();
        m_timer.start();
    }
    double LongestMs() const { return std::max(0.0, m_longest); }
    double LongestCpuMs() const { return m_longestCpu; }

private:
    QTimer m_timer;
    SteadyClock::time_point m_last;
    double m_lastCpu = 0;
    double m_longest = 0;
    double m_longestCpu = 0;
};

// The tree for this many files over this many capture days, generated on first use. A marker written
// last tells a complete tree from one a killed run left behind.
fs::path EnsureTree(int count, int captureDays = CaptureDays) {
    const fs::path root = CacheFolder() / ("cc-bench-library-" + std::to_string(count) +
                                           (captureDays == CaptureDays ? std::string() : "-d" + std::to_string(captureDays)));
    const fs::path marker = root / ".complete";
    if (fs::exists(marker)) return root;
    fs::remove_all(root);
    fs::create_directories(root);

    // One 64 x 48 picture, then copies of it carrying different capture dates (exiv2 writes a few
    // dozen files; the tree itself is plain byte copies, which keeps generation to seconds).
    const fs::path scratch = root / ".scratch";
    fs::create_directories(scratch);
    Toolkit::Bitmap bitmap(64, 48);
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 64; ++x) bitmap.SetPixel(x, y, Toolkit::Color::FromArgb(255, x * 4, y * 5, (x + y) * 2));
    const fs::path plainPath = scratch / "plain.jpg";
    bitmap.Save(plainPath.string());
    const std::string plain = ReadBytes(plainPath);
    std::vector<std::string> dated;
    const auto firstDay = std::chrono::system_clock::from_time_t(1672574400);  // 2023-01-01 12:00 UTC
    for (int day = 0; day < captureDays; ++day) {
        const fs::path path = scratch / ("dated" + std::to_string(day) + ".jpg");
        fs::copy_file(plainPath, path);
        PhotoLibrary::PhotoDateReader::WriteCaptureDate(path, firstDay + std::chrono::hours(24 * day + day % 7));
        dated.push_back(ReadBytes(path));
    }
    fs::remove_all(scratch);

    const int perFolder = (count + Folders - 1) / Folders;
    int written = 0;
    for (int f = 0; f < Folders && written < count; ++f) {
        char folderName[32];
        std::snprintf(folderName, sizeof folderName, "event-%03d", f);
        const fs::path folder = root / folderName;
        fs::create_directories(folder);
        // A folder is an event of a day or of a few days in a row.
        const int firstDay = f * captureDays / Folders;
        const int daysHere = std::max(1, (f + 1) * captureDays / Folders - firstDay);
        for (int i = 0; i < perFolder && written < count; ++i, ++written) {
            char name[32];
            std::snprintf(name, sizeof name, "IMG_%05d.jpg", i);
            const std::string& content = i % 10 == 9 ? plain : dated[firstDay + i * daysHere / perFolder];
            std::FILE* file = std::fopen((folder / name).c_str(), "wb");
            if (!file) throw std::runtime_error("cannot write the benchmark tree under " + root.string());
            std::fwrite(content.data(), 1, content.size(), file);
            std::fclose(file);
        }
    }
    std::ofstream(marker) << count << "\n";
    return root;
}

PhotoLibrary::FolderScanOptions RecursiveScan(bool readDates) {
    PhotoLibrary::FolderScanOptions options;
    options.Recursive = true;
    options.ReadPhotoDates = readDates;
    return options;
}

std::vector<PhotoLibrary::ScannedFile> ScanNow(const fs::path& root) {
    PhotoLibrary::FolderScanner scanner(root, RecursiveScan(true));
    std::vector<PhotoLibrary::ScannedFile> files;
    scanner.BatchFound += [&](Toolkit::Object*, PhotoLibrary::FolderScanBatchEventArgs& e) {
        std::move(e.Files().begin(), e.Files().end(), std::back_inserter(files));
    };
    scanner.RunSynchronously();
    return files;
}

std::unique_ptr<GridView3D> MakeView() {
    auto view = std::make_unique<GridView3D>();
    view->SetBounds(0, 0, 1920, 1080);
    view->SetMaximumSize({30 + 8 * 200, 1080});
    view->SetDisplayableItemCountInXByMaximumWidth(8);
    view->SetCanDisposeThumbnailImage(true);
    return view;
}

void BM_FolderScan(benchmark::State& state) {
    const int count = int(state.range(0));
    const bool readDates = state.range(1) != 0;
    const fs::path root = EnsureTree(count);
    std::size_t found = 0, batches = 0;
    double seconds = 0;
    for (auto _ : state) {
        PhotoLibrary::FolderScanner scanner(root, RecursiveScan(readDates));
        bool done = false;
        found = batches = 0;
        scanner.BatchFound += [&](Toolkit::Object*, PhotoLibrary::FolderScanBatchEventArgs& e) {
            found += e.Files().size();
            ++batches;
        };
        scanner.ScanCompleted += [&](Toolkit::Object*, PhotoLibrary::FolderScanCompletedEventArgs&) { done = true; };
        const auto start = SteadyClock::now();
        scanner.Start();
        while (!done) WaitForEvents();
        seconds += MsSince(start) / 1000.0;
    }
    state.counters["files"] = double(found);
    state.counters["batches"] = double(batches);
    state.counters["files_per_s"] = seconds > 0 ? double(found) * double(state.iterations()) / seconds : 0.0;
}

void BM_LibraryBuild(benchmark::State& state) {
    const int count = int(state.range(0));
    const bool rebuild = state.range(1) != 0;
    const auto files = ScanNow(EnsureTree(count));
    auto view = MakeView();
    PhotoLibrary::FolderLibraryBuilder builder(EnsureTree(count), {.Recursive = true});
    if (rebuild) builder.Build(*view, files);  // the objects exist already
    std::size_t tables = 0;
    for (auto _ : state) {
        std::unique_ptr<Host::GridView3DTableGroupList> list;
        if (rebuild) {
            list = builder.Build(*view, files);
        } else {
            PhotoLibrary::FolderLibraryBuilder fresh(EnsureTree(count), {.Recursive = true});
            list = fresh.Build(*view, files);
        }
        tables = list->TableCount();
        state.PauseTiming();
        list.reset();
        state.ResumeTiming();
    }
    state.counters["files"] = double(files.size());
    state.counters["tables"] = double(tables);
}

void BM_StartToFirstFrame(benchmark::State& state) {
    const int count = int(state.range(0));
    const bool incremental = state.range(1) != 0;
    const int days = int(state.range(2));
    const fs::path root = EnsureTree(count, days);
    const fs::path thumbnailCache = CacheFolder() / ("cc-bench-library-thumbnails-" + std::to_string(::getpid()));
    for (auto _ : state) {
        fs::remove_all(thumbnailCache);
        auto view = MakeView();
        PhotoLibrary::ThumbnailLoaderOptions loaderOptions;
        loaderOptions.ThreadCount = PhotoLibrary::ThumbnailLoaderOptions::ThreadsBesideTheInterface();
        loaderOptions.CacheRoot = thumbnailCache;
        auto loader = PhotoLibrary::ThumbnailLoader::Create(loaderOptions);
        std::size_t pictures = 0;
        bool repaint = false;
        SteadyClock::time_point repaintDue;
        // As the demo does: pictures arriving within 40 ms share one frame.
        auto ready = loader->ThumbnailReady.Subscribe([&](Toolkit::Object*, PhotoLibrary::ThumbnailReadyEventArgs&) {
            ++pictures;
            if (!std::exchange(repaint, true)) repaintDue = SteadyClock::now() + std::chrono::milliseconds(40);
        });
        auto repaintIsDue = [&] { return repaint && SteadyClock::now() >= repaintDue; };
        Toolkit::Bitmap frame(1920, 1080);
        int frames = 0;
        auto draw = [&] {
            view->DrawToBitmap(frame, view->ClientRectangle());  // asks the loader for what is in view
            repaint = false;
            ++frames;
        };

        // The demo's loader: batches grow the shown model, a change of layout is built on a worker.
        PhotoLibrary::FolderLibraryBuilder builder(root, {.Recursive = true});
        builder.SetThumbnailSourceFactory(loader->SourceFactory());
        std::shared_ptr<Host::GridView3DTableGroupList> model;
        bool complete = false;
        double firstShownMs = 0, slowestAttachMs = 0;
        const auto start = SteadyClock::now();
        Demo::LibraryLoader::Handlers handlers;
        handlers.Replace = [&](std::shared_ptr<Host::GridView3DTableGroupList> next) {
            const auto attachStart = SteadyClock::now();
            if (!model) {
                view->AttachTableGroupList(next);
                view->Controller().JumpToInitialPosition(nullptr);
            } else {
                // Where the user looks survives the rebuild: the objects are the same.
                Host::GridViewState where = view->SaveState();
                view->AttachTableGroupList(next);
                view->RestoreState(where);
            }
            model = std::move(next);
            slowestAttachMs = std::max(slowestAttachMs, MsSince(attachStart));
            if (firstShownMs == 0) firstShownMs = MsSince(start);
        };
        // As the demo does: the grown model shows with the next frame, in a turn of its own.
        handlers.Grown = [&] {
            repaint = true;
            repaintDue = SteadyClock::now();
        };
        handlers.Completed = [&] { complete = true; };
        Demo::LibraryLoader library(*view, builder, std::make_unique<Demo::ThreadBuildRunner>(), std::move(handlers));
        library.SetGrowInPlace(incremental);
        PhotoLibrary::FolderScanner scanner(root, builder.ScanOptions());
        double slowestBatchMs = 0, slowestBatchCpuMs = 0;
        std::size_t firstBatchFiles = 0;
        int batches = 0;
        scanner.BatchFound += [&](Toolkit::Object*, PhotoLibrary::FolderScanBatchEventArgs& e) {
            if (batches++ == 0) {
                firstBatchFiles = e.Files().size();
                state.counters["first_batch_ms"] = MsSince(start);
            }
            const auto batchStart = SteadyClock::now();
            const double batchCpu = ThreadCpuMs();
            library.TakeBatch(std::move(e.Files()));
            slowestBatchMs = std::max(slowestBatchMs, MsSince(batchStart));
            slowestBatchCpuMs = std::max(slowestBatchCpuMs, ThreadCpuMs() - batchCpu);
        };
        scanner.ScanCompleted += [&](Toolkit::Object*, PhotoLibrary::FolderScanCompletedEventArgs&) {
            state.counters["scan_done_ms"] = MsSince(start);
            library.CompleteScan();
        };

        StallMeter stalls;
        library.BeginScan(false);
        scanner.Start();
        while (!model) WaitForEvents();
        state.counters["first_shown_ms"] = firstShownMs;
        draw();
        state.counters["first_frame_ms"] = MsSince(start);

        // The rest: batches join the model as they come, one frame for the pictures that arrived meanwhile.
        while (!complete) {
            WaitForEvents();
            if (repaintIsDue()) draw();
        }
        draw();
        state.counters["full_library_ms"] = MsSince(start);
        const double stallDuringLoad = stalls.LongestMs(), stallCpuDuringLoad = stalls.LongestCpuMs();
        // The pictures of the first screenful, for the figures' sake (not part of the load time).
        const auto giveUp = SteadyClock::now() + std::chrono::seconds(15);
        while (loader->PendingCount() > 0 && SteadyClock::now() < giveUp) {
            WaitForEvents();
            if (repaintIsDue()) draw();
        }
        state.counters["pictures_in_view_ms"] = MsSince(start);
        state.counters["stall_ms_longest"] = stallDuringLoad;
        state.counters["stall_cpu_ms_longest"] = stallCpuDuringLoad;
        state.counters["stall_ms_longest_with_pictures"] = stalls.LongestMs();
        state.counters["batch_ms_slowest"] = slowestBatchMs;
        state.counters["batch_cpu_ms_slowest"] = slowestBatchCpuMs;
        state.counters["attach_ms_slowest"] = slowestAttachMs;
        state.counters["batches"] = batches;
        state.counters["first_batch_files"] = double(firstBatchFiles);
        state.counters["whole_builds"] = library.WholeBuilds();
        state.counters["growths"] = library.Growths();
        state.counters["frames"] = frames;
        state.counters["pictures"] = double(pictures);
        state.counters["items"] = double(model->ItemCount());
        state.counters["tables"] = double(model->TableCount());
        state.counters["rss_MiB_loaded"] = ResidentMiB();
        state.counters["rss_MiB_peak"] = StatusMiB("VmHWM");

        state.PauseTiming();
        library.Dispose();
        view->AttachTableGroupList(nullptr);
        model.reset();
        view.reset();
        loader->Dispose();
        fs::remove_all(thumbnailCache);
        state.ResumeTiming();
    }
}

BENCHMARK(BM_FolderScan)
    ->ArgNames({"files", "exif"})
    ->Args({10000, 0})->Args({10000, 1})->Args({100000, 0})->Args({100000, 1})
    ->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(BM_LibraryBuild)
    ->ArgNames({"files", "rebuild"})
    ->Args({10000, 0})->Args({10000, 1})->Args({100000, 0})->Args({100000, 1})
    ->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(BM_StartToFirstFrame)
    ->ArgNames({"files", "incremental", "days"})
    ->Args({10000, 0, 96})->Args({10000, 1, 96})->Args({100000, 0, 96})->Args({100000, 1, 96})
    ->Args({100000, 0, 400})->Args({100000, 1, 400})
    ->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

}  // namespace
