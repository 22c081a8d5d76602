// The first screenful of a big folder, as the user of the demo browser waits for it: 3,000 photos of
// 1-2 megapixels (JPEG, EXIF capture dates over 30 days) in one folder, opened with a cold
// thumbnail cache (a fresh cache folder per run), the window 1280 x 800.
//
// - BM_FirstScreenful: from the window shown to every cell of the front table in view showing its
//   real thumbnail, the view standing at its opening position (the newest day). The event loop
//   runs as in the program (it sleeps when idle); a 10 ms timer looks at the cells. Counters, in ms
//   from the window shown: first_photos (the first batch on screen), placed (the opening position
//   taken), scan_done, screenful; the process's CPU time (all threads) until the view was placed
//   and until the screenful was complete, which tells what a quiet machine would need; and the
//   cells that were waited for.
// - BM_ScanOfThePhotos: the folder scan alone, with and without the capture dates.
//
// The folder is generated once under the temporary folder (cc-bench-photos-3000) and reused; the
// page cache is then warm for the files themselves, so this measures the decoding and the order of
// the work, not the disk.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "BrowserWindow.h"
#include "CommonControls/GridView3D/GridView3DController.h"
#include "PhotoLibrary/Builders/FolderScanner.h"
#include "Host/GridModel/GridView3DTable.h"
#include "PhotoLibrary/Media/PhotoDateReader.h"
#include "PhotoLibrary/Thumbnails/AsyncThumbnailSource.h"
#include "PhotoLibrary/Thumbnails/ThumbnailLoader.h"
#include "Toolkit/Application.h"
#include "Toolkit/Bitmap.h"
#include "Toolkit/Timer.h"

namespace {

namespace fs = std::filesystem;
using SteadyClock = std::chrono::steady_clock;

constexpr int PhotoCount = 3000;
constexpr int Days = 30;

// CPU time of the whole process (every thread), in ms.
double ProcessCpuMs() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1000.0 + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1000.0;
}

double MsSince(SteadyClock::time_point start) {
    return std::chrono::duration<double, std::milli>(SteadyClock::now() - start).count();
}

std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A picture with detail everywhere (a smooth one would compress to nothing and decode too fast).
Toolkit::Bitmap MakePicture(int width, int height, int seed) {
    Toolkit::Bitmap bitmap(width, height);
    std::minstd_rand noise(unsigned(seed) + 1);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const int n = int(noise() % 48);
            bitmap.SetPixel(x, y, Toolkit::Color::FromArgb(255, (x * 255 / width + seed * 40 + n) % 256,
                                                            (y * 255 / height + n) % 256, ((x ^ y) + seed * 70) % 256));
        }
    return bitmap;
}

fs::path EnsurePhotos() {
    const fs::path root = fs::temp_directory_path() / ("cc-bench-photos-" + std::to_string(PhotoCount));
    const fs::path marker = root / ".complete";
    if (fs::exists(marker)) return root;
    fs::remove_all(root);
    fs::create_directories(root);
    const fs::path scratch = root / ".scratch";
    fs::create_directories(scratch);

    // A few pictures of 1.2 to 1.9 megapixels, each day's copy carrying that day's capture date.
    const Toolkit::Size sizes[] = {{1280, 960}, {1600, 1200}, {1440, 1080}, {1200, 1200}, {1920, 1000}};
    std::vector<std::string> plain;
    for (int i = 0; i < int(std::size(sizes)); ++i) {
        const fs::path path = scratch / ("plain" + std::to_string(i) + ".jpg");
        MakePicture(sizes[i].Width, sizes[i].Height, i).Save(path.string());
        plain.push_back(path.string());
    }
    std::vector<std::string> dated;
    const auto firstDay = std::chrono::system_clock::from_time_t(1685620800);  // 2023-06-01 12:00 UTC
    for (int day = 0; day < Days; ++day) {
        const fs::path path = scratch / ("dated" + std::to_string(day) + ".jpg");
        fs::copy_file(plain[std::size_t(day) % plain.size()], path);
        PhotoLibrary::PhotoDateReader::WriteCaptureDate(path, firstDay + std::chrono::hours(24 * day));
        dated.push_back(ReadBytes(path));
    }
    fs::remove_all(scratch);
    for (int i = 0; i < PhotoCount; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "IMG_%05d.jpg", i);
        const std::string& bytes = dated[std::size_t(i * 7919 % Days)];
        std::FILE* file = std::fopen((root / name).c_str(), "wb");
        if (!file) throw std::runtime_error("cannot write the benchmark photos under " + root.string());
        std::fwrite(bytes.data(), 1, bytes.size(), file);
        std::fclose(file);
    }
    std::ofstream(marker) << PhotoCount << "\n";
    return root;
}

// The cells of the front table in view, and whether all of them show their real picture.
struct Screenful {
    int cells = 0;
    bool complete = false;
};

Screenful LookAtTheScreen(Demo::BrowserWindow& window) {
    Screenful s;
    const Host::GridView3DTable* front = window.GridView().Controller().FrontTable();
    if (!front) return s;
    const Toolkit::Rectangle area = window.GridView().Controller().GetVisibilityPhysicalArea();
    s.complete = true;
    for (const auto& item : front->Items()) {
        if (!area.Contains(item->PhysicalPosition())) continue;
        ++s.cells;
        auto* source = item->MediaObject() ? dynamic_cast<PhotoLibrary::AsyncThumbnailSource*>(item->MediaObject()->ThumbnailSource()) : nullptr;
        if (!source || !source->IsThumbnailLoaded() || source->IsPlaceholder()) s.complete = false;
    }
    s.complete = s.complete && s.cells > 0;
    return s;
}

void BM_FirstScreenful(benchmark::State& state) {
    const fs::path photos = EnsurePhotos();
    for (auto _ : state) {
        state.PauseTiming();
        std::random_device rd;
        const fs::path cache = fs::temp_directory_path() / ("cc-bench-thumbnails-" + std::to_string(rd()));
        Demo::BrowserOptions options;
        options.folder = photos;
        options.thumbnailCacheRoot = cache;  // cold: nothing made yet
        options.clientSize = {1280, 800};
        options.watchFolder = false;
        options.popupPreview = false;
        auto window = std::make_unique<Demo::BrowserWindow>(options);
        state.ResumeTiming();

        const auto start = SteadyClock::now();
        const double cpuStart = ProcessCpuMs();
        window->Show();
        Toolkit::Application::DoEvents();
        window->LoadLibrary();

        double firstPhotos = -1, placed = -1, scanDone = -1, screenful = -1, cpuPlaced = -1, cpuScreenful = -1;
        int cells = 0;
        Toolkit::Timer look(10);
        look.Tick += [&](Toolkit::Object*, Toolkit::EventArgs&) {
            const double now = MsSince(start);
            if (firstPhotos < 0 && window->Model() && window->Model()->ItemCount() > 0) firstPhotos = now;
            if (placed < 0 && window->Placement().IsDone()) {
                placed = now;
                cpuPlaced = ProcessCpuMs() - cpuStart;
            }
            if (scanDone < 0 && window->Model() && window->Model()->ItemCount() == PhotoCount) scanDone = now;
            if (screenful < 0 && placed >= 0) {
                const Screenful s = LookAtTheScreen(*window);
                cells = s.cells;
                if (s.complete) {
                    screenful = now;
                    cpuScreenful = ProcessCpuMs() - cpuStart;
                }
            }
            if ((screenful >= 0 && scanDone >= 0) || now > 120000) {
                look.Stop();
                Toolkit::Application::Exit();
            }
        };
        look.Start();
        Toolkit::Application::Run();
        state.SetIterationTime(screenful / 1000.0);

        state.counters["first_photos_ms"] = firstPhotos;
        state.counters["placed_ms"] = placed;
        state.counters["screenful_ms"] = screenful;
        state.counters["scan_done_ms"] = scanDone;
        state.counters["cells"] = cells;
        state.counters["cpu_placed_ms"] = cpuPlaced;
        state.counters["cpu_screenful_ms"] = cpuScreenful;
        if (PhotoLibrary::ThumbnailLoader* loader = window->Thumbnails()) state.counters["decoded"] = double(loader->DecodedCount());

        state.PauseTiming();
        window.reset();
        std::error_code ec;
        fs::remove_all(cache, ec);
        state.ResumeTiming();
    }
}

// The scan of the same folder alone (on the scanner's worker, batches to this thread), with and
// without reading the capture dates: the scan decides the opening position.
void BM_ScanOfThePhotos(benchmark::State& state) {
    const fs::path photos = EnsurePhotos();
    PhotoLibrary::FolderScanOptions options;
    options.ReadPhotoDates = state.range(0) != 0;
    for (auto _ : state) {
        PhotoLibrary::FolderScanner scanner(photos, options);
        std::size_t found = 0;
        bool done = false;
        scanner.BatchFound += [&](Toolkit::Object*, PhotoLibrary::FolderScanBatchEventArgs& e) { found += e.Files().size(); };
        scanner.ScanCompleted += [&](Toolkit::Object*, PhotoLibrary::FolderScanCompletedEventArgs&) { done = true; };
        scanner.Start();
        while (!done) Toolkit::Application::DoEvents();
        state.counters["files"] = double(found);
    }
}

BENCHMARK(BM_ScanOfThePhotos)->ArgName("exif")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_FirstScreenful)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

}  // namespace
