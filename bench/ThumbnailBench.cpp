// Thumbnails per second through ThumbnailLoader, on camera-like JPEGs: photo detail (shapes, edges,
// fine noise), quality 90, an EXIF block with the capture date, in two sets: "2MP" (1.9-2 MP, the
// size the per-core target is set for) and "camera" (3, 6 and 12 MP). The photos are generated once
// into the build folder's bench-cache/ (the temporary folder when built elsewhere) and reused.
//
// - cold: an empty disk cache, so every file is decoded (scaled JPEG decode) and its PNG entry
//   written, as on the first visit of a folder.
// - warm: every entry already in the disk cache, the memory cache empty, as on the next start.
// Each runs with one worker thread and with the default pool (hardware threads, at most 8). A run
// ends when the UI thread has received every picture (ThumbnailReady), so the hand-over is included;
// the UI thread sleeps in its event loop meanwhile. Counters: items_per_second (wall time) and
// per_core_per_s (thumbnails per second of process CPU time, every thread counted: the figure that
// a busy shared machine disturbs least). Print the load average beside them.
#include <benchmark/benchmark.h>

#include <QColor>
#include <QCoreApplication>
#include <QEventLoop>
#include <QImage>
#include <QImageWriter>
#include <QPainter>

#include <unistd.h>

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "PhotoLibrary/Media/PhotoDateReader.h"
#include "PhotoLibrary/Thumbnails/AsyncThumbnailSource.h"
#include "PhotoLibrary/Thumbnails/ThumbnailLoader.h"
#include "Toolkit/Application.h"

namespace {

namespace fs = std::filesystem;

fs::path CacheFolder() {
#ifdef CC_BENCH_CACHE_DIR
    return fs::path(CC_BENCH_CACHE_DIR);
#else
    return fs::temp_directory_path();
#endif
}

double ProcessCpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto seconds = [](const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// A picture with the kind of detail a photo has: soft shapes, hard edges and sensor-like noise.
QImage CameraLikePicture(int w, int h, std::mt19937& random) {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(QColor(90, 120, 150));
    {
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        const int shapes = 60 + w * h / 40000;
        for (int k = 0; k < shapes; ++k) {
            p.setPen(QPen(QColor(int(random() % 256), int(random() % 256), int(random() % 256)), 1 + random() % 4));
            p.setBrush(QColor(int(random() % 256), int(random() % 256), int(random() % 256)));
            const int size = 10 + int(random() % std::max(20u, unsigned(w / 6)));
            if (k % 3 == 0)
                p.drawRect(int(random() % w), int(random() % h), size, size / 2 + 1);
            else
                p.drawEllipse(int(random() % w), int(random() % h), size, size);
        }
    }
    for (int y = 0; y < h; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < w; ++x) {
            const int n = int(random() % 17) - 8;
            const QRgb c = line[x];
            line[x] = qRgb(std::clamp(qRed(c) + n, 0, 255), std::clamp(qGreen(c) + n, 0, 255), std::clamp(qBlue(c) + n, 0, 255));
        }
    }
    return image;
}

struct PhotoSet {
    std::string name;
    std::vector<std::string> photos;
};

// The set's photos, generated on first use; a marker written last tells a complete set.
PhotoSet MakeSet(const std::string& name, const std::vector<std::pair<int, int>>& sizes, int copies) {
    PhotoSet set{name, {}};
    const fs::path folder = CacheFolder() / ("cc-bench-thumbnail-photos-" + name);
    const fs::path marker = folder / ".complete";
    const bool complete = fs::exists(marker);
    if (!complete) {
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    std::mt19937 random(42);
    int index = 0;
    for (int copy = 0; copy < copies; ++copy)
        for (const auto& [w, h] : sizes) {
            const fs::path path = folder / ("IMG_" + std::to_string(1000 + index++) + ".jpg");
            set.photos.push_back(path.string());
            if (complete) continue;
            QImageWriter writer(QString::fromStdString(path.string()), "jpeg");
            writer.setQuality(90);
            writer.write(CameraLikePicture(w, h, random));
            PhotoLibrary::PhotoDateReader::WriteCaptureDate(
                path, std::chrono::system_clock::from_time_t(1700000000 + index * 3600));
        }
    if (!complete) std::ofstream(marker) << set.photos.size() << "\n";
    return set;
}

const PhotoSet& Set(bool camera) {
    static const PhotoSet twoMp = MakeSet("2MP", {{1600, 1200}, {1200, 1600}, {1920, 1080}}, 8);
    static const PhotoSet cameraSized = MakeSet("camera", {{2048, 1536}, {3000, 2000}, {4000, 3000}, {2000, 3000}}, 3);
    return camera ? cameraSized : twoMp;
}

// Loads every photo through a fresh loader and waits until the UI thread has them all.
void LoadAll(const PhotoSet& set, const fs::path& cacheRoot, int threads) {
    PhotoLibrary::ThumbnailLoaderOptions options;
    options.ThreadCount = threads;
    options.CacheRoot = cacheRoot;
    auto loader = PhotoLibrary::ThumbnailLoader::Create(options);
    std::size_t arrived = 0;
    auto subscription = loader->ThumbnailReady.Subscribe([&](Toolkit::Object*, PhotoLibrary::ThumbnailReadyEventArgs&) { ++arrived; });
    std::vector<std::shared_ptr<PhotoLibrary::AsyncThumbnailSource>> sources;
    for (const auto& photo : set.photos) sources.push_back(loader->CreateSource(photo));
    for (auto& s : sources) s->RequestThumbnail();
    // Sleeps in the event loop until the workers post something, so the UI thread does not compete
    // with them for a core.
    while (arrived < sources.size()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

void BM_Thumbnails(benchmark::State& state) {
    const bool warm = state.range(0) != 0;
    const int threads = int(state.range(1));
    const bool camera = state.range(2) != 0;
    const PhotoSet& set = Set(camera);
    const fs::path cacheRoot = CacheFolder() / ("cc-bench-thumbnail-cache-" + std::to_string(::getpid()) + "-" + set.name);
    fs::remove_all(cacheRoot);
    if (warm) LoadAll(set, cacheRoot, PhotoLibrary::ThumbnailLoaderOptions::HardwareThreads);
    double cpu = 0;
    for (auto _ : state) {
        if (!warm) {
            state.PauseTiming();
            fs::remove_all(cacheRoot);
            state.ResumeTiming();
        }
        const double before = ProcessCpuSeconds();
        LoadAll(set, cacheRoot, threads);
        cpu += ProcessCpuSeconds() - before;
    }
    fs::remove_all(cacheRoot);
    const double items = double(state.iterations()) * double(set.photos.size());
    state.SetItemsProcessed(std::int64_t(items));
    state.counters["per_core_per_s"] = cpu > 0 ? items / cpu : 0.0;
    state.SetLabel(set.name + (warm ? ", warm" : ", cold") + (threads == 1 ? ", 1 thread" : ", all threads"));
}

BENCHMARK(BM_Thumbnails)
    ->ArgNames({"warm", "threads", "camera"})
    ->ArgsProduct({{0, 1}, {1, PhotoLibrary::ThumbnailLoaderOptions::HardwareThreads}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
