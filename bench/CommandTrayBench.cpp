// The command tray over 1,000 and 10,000 rows (generated objects with pictures, a shown window):
//
// - BM_TrayRegisterAll: registering every object in one call (the rows arrive through the event).
// - BM_TrayCheckAll: the check-all box, both ways (every row's check and one recount).
// - BM_TraySortColumn: a click on the name column (sort the targets, rebuild the rows).
// - BM_TrayDropHundred: a drop of 100 rows in the middle of the list (move, rebuild).
// - BM_TrayUnregisterAll: taking every object out again.
// - BM_SmallTrayFill: the small tray taking every object of one registration (items with pictures).
// - BM_SmallTrayPaint: painting the small tray's thumbnail view, at the top and at the end of the list.
// Each should grow about linearly with the rows. The objects' pictures are made before the
// measurements (a dragged thumbnail has its picture); the resident memory per row the tray adds is
// reported as a counter of BM_TrayRegisterAll (and per item of BM_SmallTrayFill).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "CommonControls/CommandTray/CommandListSmallWindow.h"
#include "CommonControls/CommandTray/CommandListWindow.h"
#include "Host/Commands/CommandListItemManager.h"
#include "Host/Media/GeneratedMediaObject.h"
#include "Host/Services/ServiceManager.h"
#include "Toolkit/Application.h"
#include "Toolkit/Bitmap.h"

namespace {

long ResidentKiB() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
    return 0;
}

// A shown tray of either size over `rows` generated objects with their pictures, under a service of
// its own.
template <typename Window>
struct TrayScene {
    std::shared_ptr<Host::ServiceBase> service = std::make_shared<Host::ServiceBase>("ベンチ");
    std::vector<Host::MediaObjectPtr> objects;
    std::unique_ptr<Window> window;

    explicit TrayScene(int rows) {
        Toolkit::Application::EnsureInitialized();
        if constexpr (std::is_same_v<Window, CommonControls::CommandListWindow>)
            service->SetCommandListItemManager(std::make_shared<Host::CommandListItemManager>());
        Host::ServiceManager::Services().Add(service);
        Host::ServiceManager::Services().SetSelectedItem(service);
        for (int i = 0; i < rows; ++i)
            objects.push_back(Host::GeneratedMediaObject::Create(i, "photo" + std::to_string(rows - i) + ".jpg"));
        // Dragged thumbnails have their pictures already: made here, outside the measurements.
        for (const auto& obj : objects) obj->ThumbnailSource()->RequestThumbnail();
        window = std::make_unique<Window>();
        window->Show();
    }
    ~TrayScene() {
        window->Dispose();
        window.reset();
        Host::ServiceManager::Services().Remove(service.get());
    }
    Host::CommandTargets& Targets() { return service->CommandTargets(); }
};
using LargeTrayScene = TrayScene<CommonControls::CommandListWindow>;
using SmallTrayScene = TrayScene<CommonControls::CommandListSmallWindow>;

// Registering every object in one call, from none registered; the resident memory it adds per
// object as the counter `perObject`.
template <typename Scene>
void MeasureRegisterAll(benchmark::State& state, Scene& scene, const char* perObject) {
    long before = 0;
    long after = 0;
    for (auto _ : state) {
        state.PauseTiming();
        scene.Targets().Unregister(scene.objects);
        before = ResidentKiB();
        state.ResumeTiming();
        scene.Targets().Register(scene.objects);
        state.PauseTiming();
        after = ResidentKiB();
        state.ResumeTiming();
    }
    state.counters[perObject] = double(after - before) / double(state.range(0));
}

void BM_TrayRegisterAll(benchmark::State& state) {
    LargeTrayScene scene(int(state.range(0)));
    MeasureRegisterAll(state, scene, "KiB_per_row");
}
BENCHMARK(BM_TrayRegisterAll)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_TrayCheckAll(benchmark::State& state) {
    LargeTrayScene scene(int(state.range(0)));
    scene.Targets().Register(scene.objects);
    for (auto _ : state) scene.window->ToggleAllChecks();
}
BENCHMARK(BM_TrayCheckAll)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_TraySortColumn(benchmark::State& state) {
    LargeTrayScene scene(int(state.range(0)));
    scene.Targets().Register(scene.objects);
    for (auto _ : state) scene.window->SortByColumn(0);
}
BENCHMARK(BM_TraySortColumn)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_TrayDropHundred(benchmark::State& state) {
    LargeTrayScene scene(int(state.range(0)));
    scene.Targets().Register(scene.objects);
    const int middle = int(state.range(0)) / 2;
    for (auto _ : state) {
        state.PauseTiming();
        const auto order = scene.Targets().Targets().ToVector();
        std::vector<Host::MediaObjectPtr> moved;
        for (int i = 0; i < 100; ++i) moved.push_back(order[std::size_t(i) * 3]);
        state.ResumeTiming();
        scene.window->DropObjects(moved, middle, false);
    }
}
BENCHMARK(BM_TrayDropHundred)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_TrayUnregisterAll(benchmark::State& state) {
    LargeTrayScene scene(int(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        scene.Targets().Register(scene.objects);
        state.ResumeTiming();
        scene.Targets().Unregister(scene.objects);
    }
}
BENCHMARK(BM_TrayUnregisterAll)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_SmallTrayFill(benchmark::State& state) {
    SmallTrayScene scene(int(state.range(0)));
    MeasureRegisterAll(state, scene, "KiB_per_item");
}
BENCHMARK(BM_SmallTrayFill)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// range(1): 0 paints the first screenful, 1 the last.
void BM_SmallTrayPaint(benchmark::State& state) {
    SmallTrayScene scene(int(state.range(0)));
    scene.Targets().Register(scene.objects);
    auto& view = scene.window->ThumbnailListView();
    if (state.range(1) == 1) view.ScrollBar().SetValue(view.ScrollBar().Maximum());
    Toolkit::Bitmap target(std::max(1, view.Width()), std::max(1, view.Height()));
    for (auto _ : state) view.DrawToBitmap(target, Toolkit::Rectangle(0, 0, target.Width(), target.Height()));
}
BENCHMARK(BM_SmallTrayPaint)->Args({1000, 0})->Args({10000, 0})->Args({1000, 1})->Args({10000, 1})->Unit(benchmark::kMicrosecond);

}  // namespace
