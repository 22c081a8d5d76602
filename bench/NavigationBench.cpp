// Navigation on the standard scene: a 1920 x 1080 grid view showing 100 tables of 8 x 6 sample items
// (200-pixel cells, the default settings), positioned as the host does it (JumpToInitialPosition).
//
// - BM_CameraAnimation: the frames one camera animation achieves in its wall-clock time (the
//   default 300 ms scroll speed, so 150 ms for the camera). "pan" moves one cell sideways (wheel,
//   cursor keys); "depth" steps one table deeper and back (Alt + wheel), whose camera move is
//   followed by the passed table's slide. Counters: frames per animation and frames per second.
// - BM_PictureMemoryAfterStepping: the memory held by item pictures after stepping from the first to
//   the last table, against what all items would hold if nothing were released. Animations are
//   instant here (duration 0): only where the walk ends matters.
//
// Real time is used on purpose: the frame count is what a user sees.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <memory>

#include "CommonControls/GridView3D/GridView3D.h"
#include "CommonControls/GridView3D/GridView3DController.h"
#include "CommonControls/GridView3D/GridView3DZenfoldItem.h"
#include "Host/Builders/SampleLibraryBuilder.h"
#include "Host/GridModel/GridView3DTableGroup.h"
#include "Host/Services/CommonGridViewSettings.h"

namespace {

using CommonControls::GridView3D;
using CommonControls::GridView3DAnimationSettings;
using CommonControls::GridView3DZenfoldItem;

constexpr int Tables = 100;

struct StandardScene {
    std::unique_ptr<GridView3D> view;
    std::shared_ptr<Host::GridView3DTableGroupList> model;

    explicit StandardScene(bool disposeThumbnails = false) {
        view = std::make_unique<GridView3D>();
        view->SetBounds(0, 0, 1920, 1080);
        view->SetMaximumSize({30 + 8 * 200, 1080});
        view->SetDisplayableItemCountInXByMaximumWidth(8);  // 200-pixel cells, 190-pixel items
        view->SetCanDisposeThumbnailImage(disposeThumbnails);
        Host::SampleLibraryOptions options;
        options.TableCount = Tables;
        options.Columns = 8;
        options.Rows = 6;
        options.VaryTableSizes = false;
        options.SpanningColumns = false;
        Host::SampleLibraryBuilder builder(options);
        model = builder.Build(*view);
        view->AttachTableGroupList(model);
        view->Controller().JumpToInitialPosition(nullptr);
    }
    ~StandardScene() {
        view->AttachTableGroupList(nullptr);
        model.reset();
        view.reset();
    }

    // Bytes of the item pictures held now, and how many items hold one.
    std::pair<std::int64_t, int> PictureMemory() const {
        std::int64_t bytes = 0;
        int items = 0;
        for (Host::GridView3DTable* table : model->AllTables()) {
            for (const auto& each : table->Items()) {
                const auto& image = static_cast<GridView3DZenfoldItem*>(each.get())->ItemImage();
                if (!image) continue;
                bytes += std::int64_t(image->Width()) * image->Height() * 4;
                ++items;
            }
        }
        return {bytes, items};
    }
    int LoadedThumbnails() const {
        int loaded = 0;
        for (Host::GridView3DTable* table : model->AllTables())
            for (const auto& each : table->Items())
                if (each->MediaObject() && each->MediaObject()->ThumbnailSource() &&
                    each->MediaObject()->ThumbnailSource()->IsThumbnailLoaded())
                    ++loaded;
        return loaded;
    }
};

enum Move { Pan = 0, Depth = 1 };

void BM_CameraAnimation(benchmark::State& state) {
    StandardScene scene;
    auto& controller = scene.view->Controller();
    const double durationMs = Host::CommonGridViewSettings::DefaultDurationTime;
    controller.SetAnimationSettings(GridView3DAnimationSettings(GridView3DAnimationSettings::Duration_t(durationMs)));
    const Move move = Move(state.range(0));
    // Warm up: every item renders its picture on its first frame.
    controller.ScrollCells(1, 0);
    controller.ScrollCells(-1, 0);

    std::int64_t animations = 0;
    const std::int64_t framesBefore = controller.AnimationFrameCount();
    const auto start = std::chrono::steady_clock::now();
    bool forward = true;
    for (auto _ : state) {
        if (move == Pan) {
            controller.ScrollCells(forward ? 1 : -1, 0);
            animations += 1;
        } else {
            controller.ScrollZ(forward ? 1 : -1);
            animations += 2;  // the camera, then the passed (or returning) table
        }
        forward = !forward;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const double frames = double(controller.AnimationFrameCount() - framesBefore);
    state.counters["frames_per_animation"] = animations ? frames / double(animations) : 0.0;
    state.counters["fps"] = seconds > 0 ? frames / seconds : 0.0;
    state.counters["animation_ms"] = durationMs / 2;
}

void BM_PictureMemoryAfterStepping(benchmark::State& state) {
    const bool disposeThumbnails = state.range(0) != 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto scene = std::make_unique<StandardScene>(disposeThumbnails);
        auto& controller = scene->view->Controller();
        controller.SetAnimationSettings(GridView3DAnimationSettings(GridView3DAnimationSettings::Duration_t(0)));
        const auto atStart = scene->PictureMemory();
        state.ResumeTiming();

        for (int i = 1; i < Tables; ++i) controller.ScrollZ(1);

        state.PauseTiming();
        const auto atEnd = scene->PictureMemory();
        const double itemBytes = atStart.second ? double(atStart.first) / atStart.second : 0.0;
        state.counters["picture_MiB_at_first_table"] = double(atStart.first) / (1 << 20);
        state.counters["picture_MiB_at_last_table"] = double(atEnd.first) / (1 << 20);
        state.counters["items_with_picture_at_end"] = atEnd.second;
        state.counters["picture_MiB_if_never_released"] = itemBytes * Tables * 48 / (1 << 20);
        state.counters["thumbnails_loaded_at_end"] = scene->LoadedThumbnails();
        scene.reset();
        state.ResumeTiming();
    }
}

BENCHMARK(BM_CameraAnimation)->ArgName("depth")->Arg(Pan)->Arg(Depth)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_PictureMemoryAfterStepping)
    ->ArgName("dispose_thumbnails")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace
