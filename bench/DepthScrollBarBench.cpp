// The depth bar over 100, 1,000 and 10,000 tables (4 x 2 sample items each, a 640 x 480 grid view):
//
// - BM_DepthBarPaint: one paint of the depth view. It walks only the rows it can reach, so 10,000
//   tables should cost about what 100 do (the visible-range frame still looks at each row's flag).
// - BM_DepthBarHoverRowChange: the pointer moves between two adjacent rows: a hit test and a
//   synchronous repaint per move (real mouse events through Qt into the depth view).
// - BM_DepthBarSetTableInfoList: taking the contents of the whole model.
// - BM_DepthBarScrollFollowUp: what the bar does on the grid's Scroll event (find the front
//   table's row, make it visible, repaint).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

#include <memory>

#include "CommonControls/GridView3D/GridView3D.h"
#include "CommonControls/GridView3D/GridView3DController.h"
#include "CommonControls/Panels/DepthScrollBar.h"
#include "Host/Builders/SampleLibraryBuilder.h"
#include "Host/GridModel/GridView3DContents.h"
#include "Toolkit/Application.h"
#include "Toolkit/Bitmap.h"

namespace {

using CommonControls::GridView3D;
using CommonControls::Panels::DepthScrollBar;

struct DepthScene {
    std::unique_ptr<GridView3D> view;
    std::shared_ptr<Host::GridView3DTableGroupList> model;
    std::unique_ptr<DepthScrollBar> bar;
    Host::GridView3DContents contents;

    explicit DepthScene(int tables) {
        view = std::make_unique<GridView3D>();
        view->SetBounds(0, 0, 640, 480);
        Host::SampleLibraryOptions options;
        options.TableCount = tables;
        options.Columns = 4;
        options.Rows = 2;
        options.VaryTableSizes = false;
        options.SpanningColumns = false;
        Host::SampleLibraryBuilder builder(options);
        model = builder.Build(*view);
        view->AttachTableGroupList(model);
        view->Controller().JumpToInitialPosition(nullptr);
        contents = Host::GridView3DContents::FromTableGroupList(model.get());
        bar = std::make_unique<DepthScrollBar>();
        bar->SetLocation({700, 50});
        bar->SetGridView3D(view.get());
        bar->SetTableInfoList(contents);
        bar->Show();
        Toolkit::Application::DoEvents();
    }
    ~DepthScene() {
        bar.reset();
        view->AttachTableGroupList(nullptr);
        model.reset();
        view.reset();
    }
};

void BM_DepthBarPaint(benchmark::State& state) {
    DepthScene scene(static_cast<int>(state.range(0)));
    auto& depthView = scene.bar->DepthView();
    Toolkit::Bitmap target(depthView.Width(), depthView.Height());
    for (auto _ : state) depthView.DrawToBitmap(target, Toolkit::Rectangle(0, 0, target.Width(), target.Height()));
}
BENCHMARK(BM_DepthBarPaint)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_DepthBarHoverRowChange(benchmark::State& state) {
    DepthScene scene(static_cast<int>(state.range(0)));
    auto& depthView = scene.bar->DepthView();
    const Toolkit::Point a = depthView.PointToScreen({50, scene.bar->RowY(1)});
    const Toolkit::Point b = depthView.PointToScreen({50, scene.bar->RowY(2)});
    QWidget* widget = QApplication::widgetAt(QPoint(a.X, a.Y));
    if (!widget) {
        state.SkipWithError("the depth view is not under its own rows");
        return;
    }
    bool flip = false;
    for (auto _ : state) {
        const Toolkit::Point p = flip ? a : b;
        flip = !flip;
        const QPointF global(p.X, p.Y);
        const QPointF local = widget->mapFromGlobal(global);
        QMouseEvent move(QEvent::MouseMove, local, global, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(widget, &move);
    }
    state.counters["row"] = scene.bar->CurrentRow();
}
BENCHMARK(BM_DepthBarHoverRowChange)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_DepthBarSetTableInfoList(benchmark::State& state) {
    DepthScene scene(static_cast<int>(state.range(0)));
    for (auto _ : state) scene.bar->SetTableInfoList(scene.contents);
}
BENCHMARK(BM_DepthBarSetTableInfoList)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_DepthBarScrollFollowUp(benchmark::State& state) {
    DepthScene scene(static_cast<int>(state.range(0)));
    for (auto _ : state) scene.view->RaiseScrollEvent();
}
BENCHMARK(BM_DepthBarScrollFollowUp)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
