// The 3D screen's compositor on the product's standard scene, against the floor (one fill of the
// frame) and the peer a Qt developer would reach for (QGraphicsView, one QGraphicsPixmapItem per
// thumbnail with smooth transformation), all in one process on the same frames.
//
// Scene: 1920 x 1080, focal length 2000, tables of 8 x 6 cells of 200 (190 px thumbnails, 5 px
// margins, 30 px label bands) standing 400 apart; the camera in front of the first table as the grid
// view places it. Every thumbnail is a distinct 190 x 190 picture. Each iteration is one frame, the
// camera panned a pixel further ("dolly" variants: also moved in depth, so every size changes).
//
// Counters: "x_faster_than_qgv" = peer frame time / our frame time; "x_floor" = our frame time / the
// floor's, all in process CPU time (the machines are shared: wall time swings with the neighbours'
// load). The peer and the floor run first (registration order); when filtered out they are timed
// inline on a few frames.
#include <benchmark/benchmark.h>

#include <QApplication>

#include "Toolkit/Application.h"
#include <QGraphicsLineItem>
#include <QGraphicsPixmapItem>
#include <QGraphicsScene>
#include <QImage>
#include <QPainter>
#include <ctime>
#include <memory>
#include <vector>

#include "Toolkit/Bitmap.h"
#include "Toolkit/PixelAccess.h"
#include "Zenfold/VxCommonObject.h"
#include "Zenfold/VxControl.h"
#include "Zenfold/VxNearObjectHiidenCamera.h"
#include "Zenfold/VxScene.h"
#include "Zenfold/VxScreen.h"

namespace {

using namespace Zenfold;

constexpr int ScreenW = 1920, ScreenH = 1080;
constexpr int Columns = 8, Rows = 6, Cell = 200, Item = 190, Label = 30;
constexpr double Focal = 2000, TableGap = 400;
constexpr double TableW = Cell * Columns + Label, TableH = Cell * Rows + Label;
constexpr int StandardTables = 100;

double RangeFor(int tables) { return 0.2 + Focal + TableGap * (tables - 1) + 1.0; }
// Panning (the common move: paging, following the key cursor) keeps every picture's size; a dolly
// (stepping through the depth stack) changes every size every frame.
enum Move { Pan = 0, Dolly = 1 };
Vx3DPoint CameraAt(std::int64_t frame, Move move = Pan) {
    const double z = move == Dolly ? -Focal + double(frame % 64) * 6.0 : -Focal;
    return {ScreenW * 0.5 - Label + double(frame % 16), Label - ScreenH * 0.5 - double(frame % 7), z};
}

// Distinct, opaque, detailed thumbnails (a gradient and a frame in a colour of their own).
std::vector<std::shared_ptr<const Toolkit::Bitmap>>& Thumbnails() {
    static std::vector<std::shared_ptr<const Toolkit::Bitmap>> thumbs = [] {
        std::vector<std::shared_ptr<const Toolkit::Bitmap>> v;
        const int count = StandardTables * Columns * Rows;
        v.reserve(count);
        for (int i = 0; i < count; ++i) {
            auto b = std::make_shared<Toolkit::Bitmap>(Item, Item, Toolkit::PixelFormat::Format32bppPArgb);
            Toolkit::MutablePixels px = Toolkit::WritePremultipliedPixels(*b);
            const std::uint32_t r = (i * 37) & 255, g = (i * 91) & 255, bl = (i * 53) & 255;
            for (int y = 0; y < Item; ++y)
                for (int x = 0; x < Item; ++x) {
                    bool frame = x < 4 || y < 4 || x >= Item - 4 || y >= Item - 4;
                    std::uint32_t c = frame ? (0xFF000000u | r << 16 | g << 8 | bl)
                                            : (0xFF000000u | ((r + x) & 255) << 16 | ((g + y) & 255) << 8 | ((bl + x + y) & 255));
                    px.Scan0[y * px.Stride + x] = c;
                }
            b->Touch();
            v.push_back(std::move(b));
        }
        return v;
    }();
    return thumbs;
}

// The grid lines of a table, as the table adapter emits them: cell boundaries inside the screen only.
AbstractDrawManagerCollection TableLines(PrepareDrawCallBackArgs& e) {
    AbstractDrawManagerCollection c;
    const Toolkit::Rectangle& p = e.DrawRectangle;
    const double k = p.Width / TableW;
    const int left = p.X + int(Label * k), top = p.Y + int(Label * k), right = p.Right() - 1, bottom = p.Bottom() - 1;
    const Toolkit::Color colour = Toolkit::Color::FromArgb(255, 130, 136, 138);
    c.Reserve(Columns + Rows + 2);
    const int y0 = std::max(top, 0), y1 = std::min(bottom, e.ScreenSize.Height - 1) + 1;
    for (int i = 0; i <= Columns; ++i) {
        int x = i < Columns ? int(Cell * i * k) + left : right;
        if (x < 0) continue;
        if (x >= e.ScreenSize.Width) break;
        c.Add(DrawLineManager{colour, {x, y0}, {x, y1}});
    }
    const int x0 = std::max(left, 0), x1 = std::min(right, e.ScreenSize.Width - 1) + 1;
    for (int j = 0; j <= Rows; ++j) {
        int y = j < Rows ? int(Cell * j * k) + top : bottom;
        if (y < 0) continue;
        if (y >= e.ScreenSize.Height) break;
        c.Add(DrawLineManager{colour, {x0, y + 1}, {x1, y + 1}});
    }
    return c;
}

// Our scene: tables and their items as scene objects, drawn by a screen into a bitmap.
struct ZenfoldScene {
    VxControl control;
    VxScene scene;
    VxNearObjectHiidenCamera camera;
    VxScreen screen;
    std::vector<std::unique_ptr<VxCommonObject>> objects;
    Toolkit::Bitmap frame{ScreenW, ScreenH, Toolkit::PixelFormat::Format32bppPArgb};

    explicit ZenfoldScene(int tables) {
        control.Init(0, nullptr);
        scene.Init(&control);
        camera.Init(&control, CameraAt(0), {}, {}, 1, 40000);
        camera.SetTransProperty(0, Focal);
        scene.AddCamera(&camera);
        screen.Init(&control, 0, VxRGB(0, 0, 0), nullptr, 3);
        screen.AddCamera(&camera);
        auto& thumbs = Thumbnails();
        objects.reserve(std::size_t(tables) * (Columns * Rows + 1));
        std::size_t n = 0;
        for (int t = 0; t < tables; ++t) {
            const double z = TableGap * t;
            auto table = std::make_unique<VxCommonObject>();
            table->Init(&control, {TableW / 2 - Label, Label - TableH / 2, z}, {TableW, TableH}, 1, nullptr,
                        scene.GetObjectList().GetCount());
            table->PrepareDrawCallBackDelegate = TableLines;
            scene.AddObject(table.get());
            objects.push_back(std::move(table));
            for (int y = 0; y < Rows; ++y)
                for (int x = 0; x < Columns; ++x) {
                    auto item = std::make_unique<VxCommonObject>();
                    std::shared_ptr<const Toolkit::Bitmap> thumb = thumbs[n++ % thumbs.size()];
                    item->Init(&control, {Cell / 2.0 + Cell * x, -(Cell / 2.0 + Cell * y), z + 0.1}, {Item, Item}, 1,
                               nullptr, scene.GetObjectList().GetCount());
                    item->PrepareDrawCallBackDelegate = [thumb](PrepareDrawCallBackArgs& e) {
                        AbstractDrawManagerCollection c;
                        c.Add(DrawImageManager{thumb, e.DrawRectangle});
                        return c;
                    };
                    scene.AddObject(item.get());
                    objects.push_back(std::move(item));
                }
        }
    }

    void Frame(std::int64_t i, int tablesInRange, Move move = Pan) {
        camera.SetRange(unsigned(RangeFor(tablesInRange)));
        camera.SetPos(CameraAt(i, move));
        screen.RenderTo(frame);
    }
};

// The peer: one QGraphicsPixmapItem per thumbnail (smooth), one line item per grid line; the camera
// is emulated by placing and scaling every item from the same projection each frame.
struct QgvScene {
    QGraphicsScene scene;
    struct Thumb {
        QGraphicsPixmapItem* item;
        double x, y, z;  // top-left corner in world units
    };
    struct Line {
        QGraphicsLineItem* item;
        double x0, y0, x1, y1, z;
    };
    std::vector<Thumb> thumbs;
    std::vector<Line> lines;
    QImage frame{ScreenW, ScreenH, QImage::Format_ARGB32_Premultiplied};

    QgvScene() {
        scene.setItemIndexMethod(QGraphicsScene::NoIndex);  // the BSP index costs more while everything moves
        scene.setSceneRect(0, 0, ScreenW, ScreenH);
        auto& bitmaps = Thumbnails();
        std::vector<std::uint32_t> scratch;
        std::size_t n = 0;
        const QPen pen(QColor(130, 136, 138), 0);
        for (int t = 0; t < StandardTables; ++t) {
            const double z = TableGap * t;
            for (int y = 0; y < Rows; ++y)
                for (int x = 0; x < Columns; ++x) {
                    Toolkit::ConstPixels px = Toolkit::ReadPremultipliedPixels(*bitmaps[n++], scratch);
                    QImage view(reinterpret_cast<const uchar*>(px.Scan0), px.Width, px.Height, int(px.Stride * 4),
                                QImage::Format_ARGB32_Premultiplied);
                    auto* item = scene.addPixmap(QPixmap::fromImage(view));
                    item->setTransformationMode(Qt::SmoothTransformation);
                    thumbs.push_back({item, Cell * x + 5.0, -(Cell * y + 5.0), z + 0.1});
                }
            for (int i = 0; i <= Columns; ++i)
                lines.push_back({scene.addLine(QLineF(), pen), double(Cell * i), double(Label), double(Cell * i),
                                 -double(Cell * Rows), z});
            for (int j = 0; j <= Rows; ++j)
                lines.push_back({scene.addLine(QLineF(), pen), -double(Label), -double(Cell * j),
                                 double(Cell * Columns), -double(Cell * j), z});
        }
    }

    void Frame(std::int64_t i, int tablesInRange, Move move = Pan) {
        const Vx3DPoint cam = CameraAt(i, move);
        const double range = RangeFor(tablesInRange);
        for (Thumb& t : thumbs) {
            const double d = t.z - cam.m_dZ;
            const bool shown = d > 0 && d <= range;
            t.item->setVisible(shown);
            if (!shown) continue;
            const double k = Focal / d;
            t.item->setPos(ScreenW / 2 + (t.x - cam.m_dX) * k, ScreenH / 2 - (t.y - cam.m_dY) * k);
            t.item->setScale(k);
            t.item->setZValue(-d);
        }
        for (Line& l : lines) {
            const double d = l.z - cam.m_dZ;
            const bool shown = d > 0 && d <= range;
            l.item->setVisible(shown);
            if (!shown) continue;
            const double k = Focal / d;
            l.item->setLine(ScreenW / 2 + (l.x0 - cam.m_dX) * k, ScreenH / 2 - (l.y0 - cam.m_dY) * k,
                            ScreenW / 2 + (l.x1 - cam.m_dX) * k, ScreenH / 2 - (l.y1 - cam.m_dY) * k);
            l.item->setZValue(-d + 0.01);
        }
        frame.fill(Qt::black);
        QPainter painter(&frame);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        scene.render(&painter, QRectF(0, 0, ScreenW, ScreenH), QRectF(0, 0, ScreenW, ScreenH));
    }
};

double g_floorSeconds = 0;
double g_peerSeconds[2][StandardTables + 1] = {};

void Floor(QImage& frame) {
    frame.fill(Qt::black);
    benchmark::DoNotOptimize(frame.constBits());
}

double CpuNow() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

template <typename F>
double TimeFrames(int frames, F&& f) {
    f(-1);  // warm-up
    const double start = CpuNow();
    for (int i = 0; i < frames; ++i) f(i);
    return (CpuNow() - start) / frames;
}

QgvScene& Peer() {
    static QgvScene peer;
    return peer;
}

double PeerSeconds(int tables, Move move) {
    double& s = g_peerSeconds[move][tables];
    if (s == 0) s = TimeFrames(5, [&](int i) { Peer().Frame(i + 1, tables, move); });
    return s;
}

double FloorSeconds() {
    if (g_floorSeconds == 0) {
        QImage frame(ScreenW, ScreenH, QImage::Format_ARGB32_Premultiplied);
        g_floorSeconds = TimeFrames(200, [&](int) { Floor(frame); });
    }
    return g_floorSeconds;
}

void Report(benchmark::State& state, double ourSeconds, int tables, Move move) {
    state.counters["x_faster_than_qgv"] = PeerSeconds(tables, move) / ourSeconds;
    state.counters["x_floor"] = ourSeconds / FloorSeconds();
}

void BM_Floor(benchmark::State& state) {
    QImage frame(ScreenW, ScreenH, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) Floor(frame);
    g_floorSeconds = TimeFrames(200, [&](int) { Floor(frame); });
}

// Arguments: tables in range, move.
void BM_QGraphicsView(benchmark::State& state) {
    const int tables = int(state.range(0));
    const Move move = Move(state.range(1));
    QgvScene& peer = Peer();
    std::int64_t i = 0;
    const double start = CpuNow();
    for (auto _ : state) peer.Frame(i++, tables, move);
    g_peerSeconds[move][tables] =
        (CpuNow() - start) / double(i);
}

void BM_Zenfold(benchmark::State& state) {
    const int tables = int(state.range(0));
    const Move move = Move(state.range(1));
    static ZenfoldScene scene(StandardTables);
    std::int64_t i = 0;
    scene.Frame(i++, tables, move);  // warm the scaled copies, as any frame after the first finds them
    const double start = CpuNow();
    for (auto _ : state) scene.Frame(i++, tables, move);
    const double seconds = (CpuNow() - start) / double(i - 1);
    const FrameStatistics& s = scene.screen.GetLastFrameStatistics();
    state.counters["drawn_objects"] = s.ObjectsDrawn;
    state.counters["culled_managers"] = s.ManagersCulled;
    state.counters["Mpx_painted"] = double(s.PixelsPainted) / 1e6;
    Report(state, seconds, tables, move);
}

// 100,000 items in the model, 100 tables of them in range: should cost what the 100-table scene costs.
void BM_Zenfold_Model100k(benchmark::State& state) {
    static ZenfoldScene scene((100000 + Columns * Rows - 1) / (Columns * Rows));
    std::int64_t i = 0;
    scene.Frame(i++, StandardTables);
    const double start = CpuNow();
    for (auto _ : state) scene.Frame(i++, StandardTables);
    const double seconds = (CpuNow() - start) / double(i - 1);
    state.counters["model_objects"] = double(scene.objects.size());
    Report(state, seconds, StandardTables, Pan);
}

BENCHMARK(BM_Floor)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QGraphicsView)
    ->ArgNames({"tables", "dolly"})
    ->Args({1, Pan})->Args({10, Pan})->Args({100, Pan})->Args({100, Dolly})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Zenfold)
    ->ArgNames({"tables", "dolly"})
    ->Args({1, Pan})->Args({10, Pan})->Args({100, Pan})->Args({100, Dolly})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Zenfold_Model100k)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    Toolkit::Application::Initialize(argc, argv);  // one GUI application for the toolkit and the peer
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
