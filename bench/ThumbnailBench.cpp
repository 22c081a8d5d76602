// Thumbnails per second through ThumbnailLoader, on photo-sized JPEGs generated once per run.
//
// - cold: an empty disk cache, so every file is decoded (scaled JPEG decode) and its PNG entry
//   written, as on the first visit of a folder.
// - warm: every entry already in the disk cache, the memory cache empty, as on the next start.
// Each runs with one worker thread and with the default pool (hardware threads, at most 8). A run
// ends when the UI thread has received every picture (ThumbnailReady), so the hand-over is included.
// Counter: items_per_second (thumbnails).
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QEventLoop>

#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "PhotoLibrary/Thumbnails/AsyncThumbnailSource.h"
#include "PhotoLibrary/Thumbnails/ThumbnailLoader.h"
#include "Toolkit/Application.h"
#include "Toolkit/Bitmap.h"
#include "Toolkit/Brush.h"
#include "Toolkit/Graphics.h"

namespace {

namespace fs = std::filesystem;

constexpr int kPhotos = 24;

// The photos, written on first use and removed at exit.
struct PhotoFolder {
    fs::path root;
    std::vector<std::string> photos;

    PhotoFolder() {
        std::random_device rd;
        root = fs::temp_directory_path() / ("cc-thumbnail-bench-" + std::to_string(rd()));
        fs::create_directories(root / "photos");
        std::mt19937 random(42);
        for (int i = 0; i < kPhotos; ++i) {
            // 1.2 to 2 megapixels, landscape and portrait, with detail so the JPEGs are photo-sized.
            const bool portrait = i % 3 == 0;
            const int w = portrait ? 1000 : 1600 - (i % 4) * 100, h = portrait ? 1500 : 1100 - (i % 4) * 50;
            Toolkit::Bitmap bitmap(w, h, Toolkit::PixelFormat::Format24bppRgb);
            {
                auto g = Toolkit::Graphics::FromImage(bitmap);
                g->Clear(Toolkit::Color::FromArgb(255, 30, 60, 90));
                for (int k = 0; k < 400; ++k) {
                    Toolkit::SolidBrush brush(Toolkit::Color::FromArgb(255, int(random() % 256), int(random() % 256), int(random() % 256)));
                    g->FillEllipse(brush, Toolkit::RectangleF(float(random() % w), float(random() % h), float(20 + random() % 200),
                                                              float(20 + random() % 200)));
                }
            }
            const auto path = root / "photos" / ("photo" + std::to_string(i) + ".jpg");
            bitmap.Save(path.string());
            photos.push_back(path.string());
        }
    }
    ~PhotoFolder() {
        std::error_code ec;
        fs::remove_all(root, ec);
    }
    fs::path CacheRoot(const std::string& name) const { return root / name; }
};

PhotoFolder& Photos() {
    static PhotoFolder folder;
    return folder;
}

// Loads every photo through a fresh loader and waits until the UI thread has them all.
void LoadAll(const fs::path& cacheRoot, int threads) {
    PhotoLibrary::ThumbnailLoaderOptions options;
    options.ThreadCount = threads;
    options.CacheRoot = cacheRoot;
    auto loader = PhotoLibrary::ThumbnailLoader::Create(options);
    std::size_t arrived = 0;
    auto subscription = loader->ThumbnailReady.Subscribe([&](Toolkit::Object*, PhotoLibrary::ThumbnailReadyEventArgs&) { ++arrived; });
    std::vector<std::shared_ptr<PhotoLibrary::AsyncThumbnailSource>> sources;
    for (const auto& photo : Photos().photos) sources.push_back(loader->CreateSource(photo));
    for (auto& s : sources) s->RequestThumbnail();
    // Sleeps in the event loop until the workers post something, so the UI thread does not compete
    // with them for a core.
    while (arrived < sources.size()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

void BM_Thumbnails(benchmark::State& state) {
    const bool warm = state.range(0) != 0;
    const int threads = int(state.range(1));
    const fs::path cacheRoot = Photos().CacheRoot(warm ? "warm-cache" : "cold-cache");
    if (warm) LoadAll(cacheRoot, PhotoLibrary::ThumbnailLoaderOptions::HardwareThreads);
    for (auto _ : state) {
        if (!warm) {
            state.PauseTiming();
            fs::remove_all(cacheRoot);
            state.ResumeTiming();
        }
        LoadAll(cacheRoot, threads);
    }
    state.SetItemsProcessed(state.iterations() * kPhotos);
    state.SetLabel(std::string(warm ? "warm" : "cold") + (threads == 1 ? ", 1 thread" : ", all threads"));
}

BENCHMARK(BM_Thumbnails)
    ->ArgNames({"warm", "threads"})
    ->Args({0, 1})
    ->Args({0, PhotoLibrary::ThumbnailLoaderOptions::HardwareThreads})
    ->Args({1, 1})
    ->Args({1, PhotoLibrary::ThumbnailLoaderOptions::HardwareThreads})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
